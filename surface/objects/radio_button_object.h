// CQXWS_RadioButtonObject: the design-time object of a radio button. Automatic, Checked and
// LeftText are flags of AttributeFlags and RightToLeft one of BindingFlags; the live button's
// style and check state are rebuilt from them, and Checked is also kept in the definition's
// radio button record. Unlike the other controls it sets no control-kind frame flag.
//
// Ownership: as the control object; the radio button record is the definition's first
// extension, its second is the run-time's and only copied.
#pragma once

#include "surface/objects/control_object.h"

class CQXWS_RadioButtonObject : public CQXWS_ControlObject {
public:
    explicit CQXWS_RadioButtonObject(IQXWS_ServiceContainer* container);

    // Restyles the live window only when its styles change; the check state is always set.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
};
