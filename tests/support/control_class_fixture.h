// A window painter of a started host, its window open in a painter frame, for tests of the
// design-time control classes: Bind gives an object a control class of its own inside a test
// window class and binds it to an instance of that class, as opening or placing does; the
// painter window is the parent of the live controls. The instances stay until the objects bound
// to them are released (a definition's texts belong to its instance), and both go before the
// painter closes; the test fails when a design-time object is left alive.
#pragma once

#include "platform/qxvm/class_builder.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/design_object_fixture.h"

#include <string>
#include <vector>

namespace qxtest {

class ControlClassTest : public ControlsPainterTest {
protected:
    ControlClassTest() : painter(Open()), window_(Context()->ClassTable, "w.qxl", "w_test", QXVM_CLASS_WINDOW) {}
    ~ControlClassTest() override {
        for (CQXWS_Object* object : objects_) object->Release();
        for (RuntimeInstance* instance : instances_) QXVM_DestroyInstance(Table(), instance);
        Close();
        EXPECT_EQ(CQXWS_Object::LiveObjectCount(), liveObjects_);
    }

    IQXWS_ServiceContainer* Container() { return painter->serviceContainer.Get(); }
    ClassTableRecord* Table() { return Context()->ClassTable; }
    HWND Parent() { return painter->Window(); }

    // Binds the object (its TypeCode set) to a new control class of its type; with
    // pushInitialValues the object takes the values of a control the user just placed.
    HRESULT Bind(CQXWS_Object* object, BOOL pushInitialValues = FALSE) {
        objects_.push_back(object);
        std::string name = "ctl_" + std::to_string(objects_.size());
        TypeId control = window_.AddControl(name.c_str(), object->TypeCode);
        RuntimeInstance* instance = QXVM_CreateInstance(Table(), control);
        if (instance == nullptr) return E_FAIL;
        instances_.push_back(instance);
        return object->InitFromInstance(instance, pushInitialValues, QXVM_NONE_ID, QXVM_NO_GROUP, QXVM_NONE_ID);
    }
    // The factory's object of the type, bound to a class of that type (a class serving two
    // types learns which from its class); null when the factory makes none.
    CQXWS_Object* Make(WORD type, BOOL pushInitialValues = FALSE) {
        CQXWS_Object* made = nullptr;
        QXWS_CreateObjectForType(type, Container(), &made);
        if (made == nullptr) return nullptr;
        made->TypeCode = type;
        EXPECT_EQ(Bind(made, pushInitialValues), S_OK);
        return made;
    }
    // The same with its live window under the painter window.
    CQXWS_Object* Live(WORD type) {
        CQXWS_Object* object = Make(type);
        EXPECT_NE(object, nullptr);
        if (object != nullptr) {
            EXPECT_EQ(object->CreateControlWindow(Parent()), S_OK);
        }
        return object;
    }

    TestControlsPainter* painter;

private:
    qxvm::ClassBuilder window_;
    std::vector<CQXWS_Object*> objects_;
    std::vector<RuntimeInstance*> instances_;
    LONG liveObjects_ = CQXWS_Object::LiveObjectCount();
};

}  // namespace qxtest
