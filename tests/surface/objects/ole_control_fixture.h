// The window painter of ControlClassTest with helpers for OLE controls: a live OLE control,
// the gauge given to its OLE object as the Insert Object dialog's choice, its BinaryKey.
#pragma once

#include <string>

#include "platform/ole/server_resources.h"
#include "surface/objects/ole_control_objects.h"
#include "tests/support/control_class_fixture.h"

namespace qxtest {

class OleControlObjectTest : public ControlClassTest {
protected:
    CQXWS_OleContainerObject* LiveOle(WORD typeCode) { return static_cast<CQXWS_OleContainerObject*>(Live(typeCode)); }
    static void GiveGauge(CQXWS_OleContainerObject* control) {
        QXVM_OlePending pending{};
        pending.ClassId = CLSID_QXGaugeControl;
        ASSERT_EQ(QXVM_OleLoadStorage(control->OleObject(), &pending, 0), S_OK);
    }
    static std::string Key(const CQXWS_OleContainerObject* control) {
        const char* key = control->OleRecord()->BinaryKey;
        return key != nullptr ? key : "(none)";
    }
};

}  // namespace qxtest
