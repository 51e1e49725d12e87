// CQXWS_CheckBoxObject: the design-time object of a check box. Its button properties are flags
// of the object (Automatic, Checked and LeftText in AttributeFlags; ThirdState, ThreeState and
// RightToLeft in BindingFlags) from which the live window's button style and check state are
// rebuilt; Checked and ThirdState are also kept in the definition's check box record.
//
// Ownership: as the control object; the check box record is the definition's first extension.
#pragma once

#include "surface/objects/control_object.h"

// BindingFlags of a check box.
enum QXWS_CheckBoxFlag : DWORD {
    QXWS_BIND_THIRD_STATE = 0x1,
    QXWS_BIND_THREE_STATE = 0x4,
};

class CQXWS_CheckBoxObject : public CQXWS_ControlObject {
public:
    explicit CQXWS_CheckBoxObject(IQXWS_ServiceContainer* container);

    // Restyles the live window only when its styles change; the check state is always set.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
};
