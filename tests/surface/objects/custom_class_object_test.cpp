#include "framework/controls/selection.h"
#include "framework/module/com_helpers.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxvm/class_builder.h"
#include "surface/objects/custom_class_object.h"
#include "surface/objects/object_factory.h"
#include "tests/support/controls_painter_fixture.h"

#include <string>

namespace {

using namespace qxtest;

// A non-visual user object painter. The custom classes: n_plain (not auto-instantiated),
// n_auto (auto-instantiated) and n_child (derived from n_auto, so auto-instantiated without a
// choice); w_host holds an n_plain as an instance variable.
class CustomClassObjectTest : public ControlsPainterTest {
protected:
    void SetUp() override {
        painter_ = Open(QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_NONVISUAL);
        qxvm::ClassBuilder plain(Table(), "n.qxl", "n_plain", QXVM_CLASS_NONVISUALOBJECT);
        plain.SetDescriptor(plain.Main(), "QL_TorvanProject", "p_orders");
        qxvm::ClassBuilder automatic(Table(), "n.qxl", "n_auto", QXVM_CLASS_NONVISUALOBJECT);
        automatic.SetAutoInstantiate(automatic.Main(), true);
        plain_ = plain.Main();
        auto_ = automatic.Main();
        child_ = qxvm::ClassBuilder::Inheriting(Table(), "n.qxl", "n_child", auto_).Main();
        qxvm::ClassBuilder host(Table(), "w.qxl", "w_host", QXVM_CLASS_WINDOW);
        nested_ = host.AddInheritedControl("n_1", plain_, host.Main());
    }
    void TearDown() override { Close(); }

    ClassTableRecord* Table() { return Context()->ClassTable; }

    // The factory's object of the class, bound to an instance of it; with paint it is the
    // painted object (the control list holds it), else the caller releases it.
    CQXWS_CustomClassObject* Make(TypeId id, bool paint) {
        CQXWS_Object* made = nullptr;
        EXPECT_EQ(QXWS_CreateObjectForType(QXVM_CLASS_NONVISUALOBJECT, painter_->serviceContainer.Get(), &made), S_OK);
        auto* object = dynamic_cast<CQXWS_CustomClassObject*>(made);
        EXPECT_NE(object, nullptr);
        RuntimeInstance* instance = QXVM_CreateInstance(Table(), id);
        EXPECT_EQ(object->InitFromInstance(instance, FALSE, QXVM_NONE_ID, QXVM_NO_GROUP, QXVM_NONE_ID), S_OK);
        QXVM_DestroyInstance(Table(), instance);
        if (paint) {
            QXVM_ListAppend(painter_->ControlList, object);
            painter_->PaintedObject = object;
        }
        return object;
    }

    CQX_IfacePtr<CQXDEV_PropertyList> list_ = CQX_IfacePtr<CQXDEV_PropertyList>::Adopt(new CQXDEV_PropertyList());
    TestControlsPainter* painter_ = nullptr;
    TypeId plain_ = QXVM_NONE_ID, auto_ = QXVM_NONE_ID, child_ = QXVM_NONE_ID, nested_ = QXVM_NONE_ID;
};

// The class's value, whether it may change (not when the ancestor is auto-instantiated) and
// the kind mark: a main object is a custom class, a nested one carries no mark.
TEST_F(CustomClassObjectTest, ReadInstanceTakesTheValueTheChoiceAndTheKind) {
    struct Case {
        TypeId* id;
        DWORD autoInstantiate;
        DWORD editable;
        DWORD kind;
    };
    const Case kCases[] = {
        {&plain_, 0, 1, QXWS_FRAME_CUSTOM_CLASS},
        {&auto_, 1, 1, QXWS_FRAME_CUSTOM_CLASS},
        {&child_, 1, 0, QXWS_FRAME_CUSTOM_CLASS},
        {&nested_, 0, 1, 0},
    };
    for (const Case& c : kCases) {
        CQXWS_CustomClassObject* object = Make(*c.id, false);
        std::string name = object->Name();
        EXPECT_EQ(object->Main().AutoInstantiate, c.autoInstantiate) << name;
        EXPECT_EQ(object->Main().AutoInstantiateEditable, c.editable) << name;
        EXPECT_EQ(object->FrameFlags & (QXWS_FRAME_CUSTOM_CLASS | QXWS_FRAME_NON_VISUAL), c.kind) << name;
        EXPECT_STREQ(object->Texts().InstanceName, name.c_str());
        object->Release();
    }
}

// AutoInstantiate shows the value, read-only without a choice; the project entry is the main
// object's only and shows the class's project.
TEST_F(CustomClassObjectTest, DescribePropertiesAddsAutoInstantiateAndForTheMainObjectTheProject) {
    struct Case {
        TypeId* id;
        bool paint;
        const char* shown;
        bool enabled;
        const char* project;  // null: no project entry
    };
    const Case kCases[] = {
        {&plain_, true, "0", true, "p_orders"},
        {&child_, true, "1", false, ""},
        {&plain_, false, "0", true, nullptr},
    };
    for (const Case& c : kCases) {
        list_->RemoveAllEntries();
        CQXWS_CustomClassObject* object = Make(*c.id, c.paint);
        std::string name = object->Name();
        EXPECT_EQ(object->DescribeProperties(list_.Get(), FALSE), S_OK);
        CQXDEV_PropertyEntry* entry = list_->Find("AutoInstantiate");
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->Value(), c.shown) << name;
        EXPECT_EQ(entry->IsEnabled(), c.enabled) << name;
        EXPECT_EQ(entry->Description().Text(), "Group=General\tOrder=100\tStyle=Boolean\tLabel=AutoInstantiate");
        CQXDEV_PropertyEntry* project = list_->Find("TorvanProject");
        EXPECT_EQ(project != nullptr, c.project != nullptr) << name;
        EXPECT_EQ(object->ProjectEntry() != nullptr, c.project != nullptr) << name;
        if (project != nullptr) {
            EXPECT_EQ(project->Value(), c.project) << name;
        }
        if (!c.paint) object->Release();
    }
}

// A change is applied and recorded; Undo brings back the value, the entry and the selection
// of the time of the change, Redo the other ones.
TEST_F(CustomClassObjectTest, UndoOfAnAutoInstantiateChangeRestoresValueEntryAndSelection) {
    auto* control = new CQXWS_Object(painter_->serviceContainer.Get());
    control->BindingFlags |= QXWS_BIND_OWN_GROUP;
    QXVM_ListAppend(painter_->ControlList, control);
    CQXWS_CustomClassObject* object = Make(plain_, true);
    ASSERT_EQ(object->DescribeProperties(list_.Get(), FALSE), S_OK);
    QXWS_UtilSelectObject(painter_, control, {.select = true});
    painter_->Modified = 0;

    IQXWS_PropertyEntry* entry = object->AutoInstantiateEntry();
    entry->SetBool(TRUE);
    EXPECT_EQ(object->ApplyProperty(list_.Get(), entry, FALSE), S_OK);
    EXPECT_EQ(object->Main().AutoInstantiate, 1u);
    EXPECT_EQ(painter_->Modified, 1u);
    QXWS_UtilDeselectAll(painter_, FALSE);

    struct Step {
        HRESULT (IQXWS_UndoManager::*run)();
        DWORD value;
        const char* shown;
        bool selected;
    };
    const Step kSteps[] = {{&IQXWS_UndoManager::Undo, 0, "0", true}, {&IQXWS_UndoManager::Redo, 1, "1", false}};
    for (const Step& step : kSteps) {
        EXPECT_EQ((painter_->undoManager.Get()->*step.run)(), S_OK);
        EXPECT_EQ(object->Main().AutoInstantiate, step.value);
        EXPECT_EQ(list_->Find("AutoInstantiate")->Value(), step.shown);
        EXPECT_EQ(QXWS_UtilIsSelected(painter_, control), step.selected) << step.value;
    }
    IQXVM_String* description = nullptr;
    ASSERT_EQ(painter_->undoManager->GetUndoDescription(&description), S_OK);
    EXPECT_EQ(QX_TextOf(QX_Adopt(description).Get()), "Property Change");
}

// Without memory for the unit the change still happens, unrecorded.
TEST_F(CustomClassObjectTest, AChangeWithoutAnUndoUnitIsStillApplied) {
    CQXWS_CustomClassObject* object = Make(plain_, true);
    ASSERT_EQ(object->DescribeProperties(list_.Get(), FALSE), S_OK);
    painter_->undoManager->Clear();
    object->AutoInstantiateEntry()->SetBool(TRUE);
    qxvm::FailAllocationAt(1);
    object->ApplyProperty(list_.Get(), object->AutoInstantiateEntry(), FALSE);
    qxvm::FailAllocationAt(0);
    EXPECT_EQ(object->Main().AutoInstantiate, 1u);
    BOOL canUndo = TRUE;
    painter_->undoManager->CanUndo(&canUndo);
    EXPECT_FALSE(canUndo);
}

// The project text becomes the class's attribute and marks the painter modified.
TEST_F(CustomClassObjectTest, AProjectChangeIsStoredAsTheClassAttribute) {
    CQXWS_CustomClassObject* object = Make(plain_, true);
    ASSERT_EQ(object->DescribeProperties(list_.Get(), FALSE), S_OK);
    painter_->Modified = 0;
    object->ProjectEntry()->SetText(QX_MakeString("p_billing").Get());
    EXPECT_EQ(object->ApplyProperty(list_.Get(), object->ProjectEntry(), FALSE), S_OK);
    EXPECT_EQ(painter_->Modified, 1u);
    auto attributes = QueryAs<IQXWS_AttributeSet>(object->PropertyCollection());
    IQXVM_String* value = nullptr;
    ASSERT_EQ(attributes->GetAttribute(QX_MakeString("QL_TorvanProject").Get(), &value), S_OK);
    EXPECT_EQ(QX_TextOf(QX_Adopt(value).Get()), "p_billing");
}

}  // namespace
