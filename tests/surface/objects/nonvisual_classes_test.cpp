#include "tests/support/design_object_fixture.h"

#include "framework/module/com_helpers.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxvm/class_builder.h"
#include "surface/objects/nonvisual_classes.h"

#include <string>

namespace {

using namespace qxtest;

class NonVisualClassesTest : public ObjectTest {
protected:
    // The factory's object of the code bound to a fresh instance of the class.
    void InitFrom(CQXWS_Object* object, TypeId id) {
        RuntimeInstance* instance = QXVM_CreateInstance(Table(), id);
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(object->InitFromInstance(instance, FALSE, QXVM_NONE_ID, QXVM_NO_GROUP, QXVM_NONE_ID), S_OK);
        QXVM_DestroyInstance(Table(), instance);
    }
};

struct ClassCase {
    WORD code;
    bool marked;        // a top-level non-visual object from construction on
    bool instanceText;  // keeps the instance's name text
};

// Every class of the family: the OLE object classes are marked by their base but read nothing
// from the instance, the menu is neither.
const ClassCase kClasses[] = {
    {QXVM_CLASS_INET, true, true},
    {QXVM_CLASS_INTERNETRESULT, true, true},
    {QXVM_CLASS_TORVANORB, true, true},
    {QXVM_CLASS_MENU, false, false},
    {QXVM_CLASS_MAILSESSION, true, true},
    {QXVM_CLASS_MESSAGE, true, true},
    {QXVM_CLASS_OLEOBJECT, true, false},
    {QXVM_CLASS_OLETXNOBJECT, true, false},
    {QXVM_CLASS_OLESTORAGE, true, true},
    {QXVM_CLASS_OLESTREAM, true, true},
    {QXVM_CLASS_PIPELINE, true, true},
    {QXVM_CLASS_PROFILING, true, true},
    {QXVM_CLASS_RUNTIMEERROR, true, true},
    {QXVM_CLASS_PROXY, true, true},
    {QXVM_CLASS_SSLCALLBACK, true, true},
    {QXVM_CLASS_SSLSERVICEPROVIDER, true, true},
    {QXVM_CLASS_SERVICE, true, true},
    {QXVM_CLASS_TRANSACTION, true, true},
    {QXVM_CLASS_TRACEFILE, true, true},
    {QXVM_CLASS_THROWABLE, true, true},
    {QXVM_CLASS_TIMING, true, true},
    {QXVM_CLASS_TRANSACTIONSERVER, true, true},
    {QXVM_CLASS_TRACETREE, true, true},
};

TEST_F(NonVisualClassesTest, MarkAndInstanceTextOfAMainObject) {
    for (const ClassCase& c : kClasses) {
        std::string name = "n_main_" + std::to_string(c.code);
        qxvm::ClassBuilder own(Table(), "n.qxl", name.c_str(), c.code);
        ObjectRef object(Make(c.code));
        ASSERT_NE(object.object, nullptr) << c.code;
        EXPECT_EQ((object->FrameFlags & QXWS_FRAME_NON_VISUAL) != 0, c.marked) << c.code;
        InitFrom(object.object, own.Main());
        EXPECT_EQ(std::string(object->Texts().InstanceName), c.instanceText ? name : "") << c.code;
        EXPECT_EQ((object->FrameFlags & QXWS_FRAME_NON_VISUAL) != 0, c.marked) << c.code;
    }
}

// Binding clears the mark of an object nested in another class; a class that reads its
// instance does not put it back, but still takes the text.
TEST_F(NonVisualClassesTest, ANestedObjectKeepsItsTextWithoutTheMark) {
    qxvm::ClassBuilder window(Table(), "w.qxl", "w_main", QXVM_CLASS_WINDOW);
    struct Case {
        WORD code;
        const char* name;
        const char* instanceName;
    };
    const Case kCases[] = {
        {QXVM_CLASS_TRANSACTION, "t_1", "t_1"},
        {QXVM_CLASS_OLEOBJECT, "ole_1", ""},
        {QXVM_CLASS_OLESTORAGE, "stg_1", "stg_1"},
    };
    for (const Case& c : kCases) {
        TypeId nested = window.AddControl(c.name, c.code);
        ObjectRef object(Make(c.code));
        InitFrom(object.object, nested);
        EXPECT_STREQ(object->Texts().InstanceName, c.instanceName);
        EXPECT_EQ(object->FrameFlags & QXWS_FRAME_NON_VISUAL, 0u) << c.name;
    }
}

// The six reported values become read-only where listed; a missing one is skipped, other
// entries stay editable and nothing is added.
TEST_F(NonVisualClassesTest, ARuntimeErrorShowsItsReportedValuesReadOnly) {
    CQX_IfacePtr<CQXDEV_PropertyList> list = CQX_IfacePtr<CQXDEV_PropertyList>::Adopt(new CQXDEV_PropertyList());
    const char* kListed[] = {"Number", "Text", "RoutineName", "Class", "Line", "ClassDefinition"};
    for (const char* name : kListed) {
        IQXWS_PropertyEntry* entry = nullptr;
        ASSERT_EQ(list->AddProperty(QX_MakeString(name).Get(), QX_MakeString("Group=General").Get(), &entry), S_OK);
        entry->Release();
    }
    ObjectRef object(Make(QXVM_CLASS_RUNTIMEERROR));
    EXPECT_EQ(object->DescribeProperties(list.Get(), FALSE), S_OK);

    ASSERT_EQ(list->Count(), std::size(kListed));
    EXPECT_EQ(list->Find("ObjectName"), nullptr);
    for (const char* name : {"Number", "Text", "RoutineName", "Class", "Line"})
        EXPECT_FALSE(list->Find(name)->IsEnabled()) << name;
    EXPECT_TRUE(list->Find("ClassDefinition")->IsEnabled());
}

}  // namespace
