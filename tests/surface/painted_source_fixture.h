// A window painter of a started host whose painted object and controls are bound to classes
// made with the class builder, listed as opening lists them (every control before the painted
// object), and the texts the source writer handed to the run-time, read back by class.
#pragma once

#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/class_model.h"
#include "framework/types/type_info_service.h"
#include "platform/qxvm/runtime_instance.h"
#include "surface/objects/object_root.h"
#include "tests/platform/qxcmp/expected_sources.h"
#include "tests/support/controls_painter_fixture.h"

#include <string>
#include <vector>

namespace qxtest {

// FrameFlags of a painted window: its kind and the MDI frame type.
constexpr DWORD kMainWindow = QXWS_FRAME_WINDOW, kMdiFrame = 0x4;
// BindingFlags of a control inherited from the ancestor.
constexpr DWORD kInheritedControl = QXWS_BIND_INHERITED;

// "a/b/c" as the lines "a", "b", "c", each ended by CR LF.
inline std::string Lines(const std::string& slashed) {
    std::string text;
    size_t start = 0;
    for (size_t slash; (slash = slashed.find('/', start)) != std::string::npos; start = slash + 1)
        text += slashed.substr(start, slash - start) + "\r\n";
    return text + slashed.substr(start) + "\r\n";
}

class PaintedSourceTest : public ControlsPainterTest {
public:  // the case tables' painting functions use the fixture
    std::string Library() const { return (directory / "app.qxl").string(); }

    // Opens a window painter whose painted object is bound to the class.
    CQXWS_Object* PaintWindow(TypeId main, DWORD frameFlags = kMainWindow, UINT kind = QXWS_PAINTER_WINDOW) {
        painter = Open(kind);
        painted = Bind(main, nullptr);
        painted->FrameFlags |= frameFlags;
        if (QXVM_LockGroup(Table(), painted->GroupId, 1)) painted->LockedGroup = painted->GroupId;
        return painted;
    }
    // A control of the painted object's class (or of the parent's), listed before the painted
    // object.
    CQXWS_Object* AddControl(TypeId id, DWORD bindingFlags = 0, CQXWS_Object* parent = nullptr) {
        CQXWS_Object* control = Bind(id, parent != nullptr ? parent : painted);
        control->BindingFlags |= bindingFlags;
        return control;
    }

    std::string Forward(WORD group) {
        qxvm::Group* found = qxvm::ModelOf(Table()).FindGroup(group);
        return found != nullptr && found->forwardSource ? std::string(found->forwardSource->view()) : "<none>";
    }
    std::string Declaration(TypeId id) { return Text(Source(id).Get(qxvm::HandedSource::kDeclaration)); }
    std::string Create(TypeId id) { return Text(Source(id).Get(qxvm::HandedSource::kCreate)); }
    std::string Destroy(TypeId id) { return Text(Source(id).Get(qxvm::HandedSource::kDestroy)); }
    ClassTableRecord* Table() { return Context()->ClassTable; }

    TestControlsPainter* painter = nullptr;
    CQXWS_Object* painted = nullptr;

private:
    CQXWS_Object* Bind(TypeId id, CQXWS_Object* parent) {
        auto* object = new CQXWS_Object(painter->serviceContainer.Get());
        object->ParentObject = parent;
        LoadValues(object, id);
        QXVM_LIST list = painter->ControlList;
        if (painted == nullptr || list->last == nullptr) {
            QXVM_ListAppend(list, object);
        } else {
            list->cursor = list->last;  // before the painted object
            QXVM_ListInsert(list, object);
        }
        if (parent == nullptr) painter->PaintedObject = object;
        return object;
    }
    // As opening does: the object takes its class's values from an instance, and the type object
    // of its ancestor class (which its counterpart in the ancestor binds) those of the ancestor.
    void LoadValues(CQXWS_Object* object, TypeId id) {
        RuntimeInstance* instance = QXVM_CreateInstance(Table(), id);
        ASSERT_NE(instance, nullptr);
        object->BindInstance(instance, QXVM_NONE_ID, QXVM_GroupWord(id), QXVM_NONE_ID);
        QXVM_DestroyInstance(Table(), instance);
        TypeWithValues(QXVM_GetAncestorClass(Table(), id));
    }

public:
    // The painter's type object of the class, holding the values of an instance of the class.
    CQX_IfacePtr<IQXWS_PropertyCollection> TypeWithValues(TypeId id) {
        void* found = nullptr;
        EXPECT_EQ(painter->serviceContainer->QueryService(IID_IQXWS_TypeInfoService, &found), S_OK);
        auto service = CQX_IfacePtr<IQXWS_TypeInfoService>::Adopt(static_cast<IQXWS_TypeInfoService*>(found));
        IQXWS_PropertyCollection* type = nullptr;
        EXPECT_EQ(service->GetTypeObject(id, &type), S_OK);
        auto held = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(type);
        if (!held || FAILED(type->QueryInterface(IID_IQXWS_ClassInstance, &found))) return held;
        auto loader = CQX_IfacePtr<IQXWS_ClassInstance>::Adopt(static_cast<IQXWS_ClassInstance*>(found));
        RuntimeInstance* instance = QXVM_CreateInstance(Table(), id);
        EXPECT_NE(instance, nullptr);
        CQXWS_NotifyGuardScope guard;
        loader->LoadFromInstance(instance);
        QXVM_DestroyInstance(Table(), instance);
        return held;
    }

private:
    qxvm::HandedSource& Source(TypeId id) {
        static qxvm::HandedSource none;
        qxvm::ClassRecord* record = qxvm::ModelOf(Table()).Find(id);
        return record != nullptr ? record->source : none;
    }
    static std::string Text(std::optional<std::string_view> text) { return text ? std::string(*text) : "<none>"; }
};

}  // namespace qxtest
