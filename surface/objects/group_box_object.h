// CQXWS_GroupBoxObject: the design-time object of a group box. Its one button property is the
// right-to-left layout (BindingFlags), which a button window does not take in place: the live
// window is made again when it changes.
//
// Ownership: as the control object; a group box has no extension record.
#pragma once

#include "surface/objects/control_object.h"

class CQXWS_GroupBoxObject : public CQXWS_ControlObject {
public:
    explicit CQXWS_GroupBoxObject(IQXWS_ServiceContainer* container);

    // Re-creates the live window when its styles change; border and colours are refreshed.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
};
