// The design-time objects of the static texts: CQXWS_StaticTextObject and
// CQXWS_StaticHyperLinkObject. The live window is an owner-drawn button that the run-time draws
// from the definition's static text record; the objects keep that record in step with the
// properties and restyle the window in place, never making it again. A hyperlink is a static
// text that starts with the hyperlink colour and pointer and keeps its own copy of its URL.
//
// Ownership: as the control object; the static text record is the definition's first
// extension. A hyperlink's URL text, copied onto the painter heap when the definition is read,
// is the object's; copies of the definition share it.
#pragma once

#include "surface/objects/control_object.h"

class CQXWS_StaticTextObject : public CQXWS_ControlObject {
public:
    explicit CQXWS_StaticTextObject(IQXWS_ServiceContainer* container);

    // Restyles the window in place; border, frame and colours follow the record.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;

protected:
    CQXWS_StaticTextObject(IQXWS_ServiceContainer* container, WORD typeCode);
};

class CQXWS_StaticHyperLinkObject : public CQXWS_StaticTextObject {
public:
    explicit CQXWS_StaticHyperLinkObject(IQXWS_ServiceContainer* container);
    // Frees the object's copy of the URL.
    ~CQXWS_StaticHyperLinkObject() override;

    HRESULT ReadDefinition(ControlDefinition* definition) override;
    // The static text's values, then the hyperlink colour and pointer; S_OK.
    HRESULT PushInitialValues() override;
};
