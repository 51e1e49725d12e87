// A controls painter of a started host for design-time object tests: the module attached (its
// string table), a painter of the chosen kind with its service container and type-information
// service, classes built into the context's class table, and leak checks of the design-time
// objects and instances when the test ends.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/module/module_startup.h"
#include "surface/objects/object_factory.h"
#include "tests/support/host_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace qxtest {

// Holds one reference on a design-time object.
struct ObjectRef {
    ObjectRef() = default;
    explicit ObjectRef(CQXWS_Object* made) : object(made) {}
    ObjectRef(const ObjectRef&) = delete;
    ObjectRef& operator=(const ObjectRef&) = delete;
    ~ObjectRef() { Reset(); }
    void Reset() {
        if (object != nullptr) object->Release();
        object = nullptr;
    }
    CQXWS_Object* operator->() const { return object; }
    CQXWS_Object* object = nullptr;
};

class ObjectTest : public HostTest {
protected:
    static HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7900)); }

    ObjectTest() { EXPECT_TRUE(DllMain(TestInstance(), DLL_PROCESS_ATTACH, nullptr)); }
    ~ObjectTest() override {
        delete painter_;
        EXPECT_EQ(CQXWS_Object::LiveObjectCount(), liveObjects_);
        EXPECT_EQ(qxvm::LiveInstanceCount(), liveInstances_);
        DllMain(TestInstance(), DLL_PROCESS_DETACH, nullptr);
    }

    CQXWS_ControlPainter* Painter(UINT kind = QXWS_PAINTER_WINDOW) {
        if (painter_ == nullptr) {
            painter_ = new CQXWS_ControlPainter(Context());
            painter_->PainterKind = kind;
        }
        return painter_;
    }
    IQXWS_ServiceContainer* Container() { return Painter()->serviceContainer.Get(); }
    ClassTableRecord* Table() { return Context()->ClassTable; }

    // The factory's object for the code (null when it makes none).
    CQXWS_Object* Make(WORD code) {
        CQXWS_Object* made = nullptr;
        QXWS_CreateObjectForType(code, Container(), &made);
        return made;
    }

    std::string Text(const char* text) { return text != nullptr ? text : "<null>"; }

private:
    CQXWS_ControlPainter* painter_ = nullptr;
    LONG liveObjects_ = CQXWS_Object::LiveObjectCount();
    size_t liveInstances_ = qxvm::LiveInstanceCount();
};

}  // namespace qxtest
