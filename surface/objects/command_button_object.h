// CQXWS_CommandButtonObject: the design-time object of a push button. It keeps the button's
// Default and Cancel properties in its flags and in the definition's button record, and makes
// the live window a default push button when Default is on.
//
// Ownership: as the control object; the button record is the definition's first extension.
#pragma once

#include "surface/objects/control_object.h"

// AttributeFlags of a command button.
enum QXWS_CommandButtonFlag : DWORD {
    QXWS_ATTR_DEFAULT_BUTTON = 0x4,
    QXWS_ATTR_CANCEL_BUTTON = 0x8,
};

class CQXWS_CommandButtonObject : public CQXWS_ControlObject {
public:
    explicit CQXWS_CommandButtonObject(IQXWS_ServiceContainer* container);

    // Rebuilds the button record and the style from the flags; the live window is restyled.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
};
