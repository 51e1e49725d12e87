/*
 * Checks the factory that turns a class code into a design object. The table kBuilt pairs the
 * codes that must yield an object with a test for its C++ class, and two tests run on it: one
 * walks the whole code range and the other makes each creation fail. A class added to the factory
 * therefore needs an entry here, or the range walk reports an object where it expects none. The
 * remaining tests look at what an object knows before it is bound, at the data store's DataObject
 * property and at the text that the class of code 16570 takes from its instance.
 */
#include "tests/support/design_object_fixture.h"

#include "platform/qxvm/class_builder.h"
#include "surface/objects/check_box_object.h"
#include "surface/objects/command_button_object.h"
#include "surface/objects/custom_class_object.h"
#include "surface/objects/draw_objects.h"
#include "surface/objects/drop_down_list_box_objects.h"
#include "surface/objects/edit_mask_object.h"
#include "surface/objects/edit_objects.h"
#include "surface/objects/graph_object.h"
#include "surface/objects/group_box_object.h"
#include "surface/objects/rowsheet_control_object.h"
#include "surface/objects/list_box_objects.h"
#include "surface/objects/list_view_object.h"
#include "surface/objects/picture_objects.h"
#include "surface/objects/range_objects.h"
#include "surface/objects/rich_text_edit_object.h"
#include "surface/objects/nonvisual_classes.h"
#include "surface/objects/radio_button_object.h"
#include "surface/objects/static_text_objects.h"
#include "surface/objects/system_objects.h"
#include "surface/objects/tab_object.h"
#include "surface/objects/tree_view_object.h"
#include "surface/objects/ole_control_objects.h"
#include "surface/objects/user_object.h"
#include "surface/objects/window_object.h"

#include <map>

namespace {

using namespace qxtest;

// Gives each class a check of the same signature, so that plain function pointers can sit in one
// map. A dynamic_cast also accepts classes derived from the one named, so the check proves the
// family rather than the exact type.
template <typename Class>
bool Is(CQXWS_Object* object) {
    return dynamic_cast<Class*>(object) != nullptr;
}

using ClassCheck = bool (*)(CQXWS_Object*);

// The codes whose classes are built, with the class each must give.
const std::map<WORD, ClassCheck> kBuilt = {
    {QXVM_CLASS_APPLICATION, &Is<CQXWS_ApplicationObject>},
    {QXVM_CLASS_DATASTORE, &Is<CQXWS_DataStoreObject>},
    {QXVM_CLASS_DYNAMICDESCRIPTIONAREA, &Is<CQXWS_DynamicDescriptionAreaObject>},
    {QXVM_CLASS_DYNAMICSTAGINGAREA, &Is<CQXWS_DynamicStagingAreaObject>},
    {QXVM_CLASS_ERROR, &Is<CQXWS_ErrorObject>},
    {QXVM_CLASS_WINDOW, &Is<CQXWS_WindowObject>},
    {QXVM_CLASS_SYSCLASS16521, &Is<CQXWS_Type16521Object>},
    {QXVM_CLASS_SYSCLASS16570, &Is<CQXWS_Type16570Object>},
    {QXVM_CLASS_CONNECTION, &Is<CQXWS_ConnectionObject>},
    {QXVM_CLASS_CONTEXTKEYWORD, &Is<CQXWS_ContextKeywordObject>},
    {QXVM_CLASS_CONTEXTINFORMATION, &Is<CQXWS_ContextInformationObject>},
    {QXVM_CLASS_ERRORLOGGING, &Is<CQXWS_ErrorLoggingObject>},
    {QXVM_CLASS_CORBAUNION, &Is<CQXWS_CorbaUnionObject>},
    {QXVM_CLASS_ADORESULTSET, &Is<CQXWS_AdoResultSetObject>},
    {QXVM_CLASS_EXCEPTION, &Is<CQXWS_ExceptionObject>},
    {QXVM_CLASS_SYSCLASS16635, &Is<CQXWS_ExceptionObject>},
    {QXVM_CLASS_TRANSACTION, &Is<CQXWS_TransactionObject>},
    {QXVM_CLASS_MESSAGE, &Is<CQXWS_MessageObject>},
    {QXVM_CLASS_MAILSESSION, &Is<CQXWS_MailSessionObject>},
    {QXVM_CLASS_PIPELINE, &Is<CQXWS_PipelineObject>},
    {QXVM_CLASS_OLEOBJECT, &Is<CQXWS_OleObjectObject>},
    {QXVM_CLASS_OLESTORAGE, &Is<CQXWS_OleStorageObject>},
    {QXVM_CLASS_OLESTREAM, &Is<CQXWS_OleStreamObject>},
    {QXVM_CLASS_OLETXNOBJECT, &Is<CQXWS_OleTxnObjectObject>},
    {QXVM_CLASS_MENU, &Is<CQXWS_MenuObject>},
    {QXVM_CLASS_PROXY, &Is<CQXWS_ProxyObject>},
    {QXVM_CLASS_PROFILING, &Is<CQXWS_ProfilingObject>},
    {QXVM_CLASS_TRACETREE, &Is<CQXWS_TraceTreeObject>},
    {QXVM_CLASS_TRACEFILE, &Is<CQXWS_TraceFileObject>},
    {QXVM_CLASS_INTERNETRESULT, &Is<CQXWS_InternetResultObject>},
    {QXVM_CLASS_SERVICE, &Is<CQXWS_ServiceObject>},
    {QXVM_CLASS_INET, &Is<CQXWS_InetObject>},
    {QXVM_CLASS_TRANSACTIONSERVER, &Is<CQXWS_TransactionServerObject>},
    {QXVM_CLASS_TIMING, &Is<CQXWS_TimingObject>},
    {QXVM_CLASS_TORVANORB, &Is<CQXWS_TorvanOrbObject>},
    {QXVM_CLASS_SSLSERVICEPROVIDER, &Is<CQXWS_SSLServiceProviderObject>},
    {QXVM_CLASS_SSLCALLBACK, &Is<CQXWS_SSLCallbackObject>},
    {QXVM_CLASS_THROWABLE, &Is<CQXWS_ThrowableObject>},
    {QXVM_CLASS_RUNTIMEERROR, &Is<CQXWS_RuntimeErrorObject>},
    {QXVM_CLASS_NONVISUALOBJECT, &Is<CQXWS_CustomClassObject>},
    {QXVM_CLASS_STATICTEXT, &Is<CQXWS_StaticTextObject>},
    {QXVM_CLASS_CHECKBOX, &Is<CQXWS_CheckBoxObject>},
    {QXVM_CLASS_COMMANDBUTTON, &Is<CQXWS_CommandButtonObject>},
    {QXVM_CLASS_GROUPBOX, &Is<CQXWS_GroupBoxObject>},
    {QXVM_CLASS_ROWSHEET, &Is<CQXWS_RowSheetControlObject>},
    {QXVM_CLASS_GRAPH, &Is<CQXWS_GraphObject>},
    {QXVM_CLASS_LISTBOX, &Is<CQXWS_ListBoxObject>},
    {QXVM_CLASS_PICTURELISTBOX, &Is<CQXWS_PictureListBoxObject>},
    {QXVM_CLASS_TREEVIEW, &Is<CQXWS_TreeViewObject>},
    {QXVM_CLASS_LISTVIEW, &Is<CQXWS_ListViewObject>},
    {QXVM_CLASS_EDITMASK, &Is<CQXWS_EditMaskObject>},
    {QXVM_CLASS_PICTURE, &Is<CQXWS_PictureObject>},
    {QXVM_CLASS_PICTUREHYPERLINK, &Is<CQXWS_PictureHyperLinkObject>},
    {QXVM_CLASS_PICTUREBUTTON, &Is<CQXWS_PictureButtonObject>},
    {QXVM_CLASS_HPROGRESSBAR, &Is<CQXWS_ProgressBarObject>},
    {QXVM_CLASS_VPROGRESSBAR, &Is<CQXWS_ProgressBarObject>},
    {QXVM_CLASS_HSCROLLBAR, &Is<CQXWS_ScrollBarObject>},
    {QXVM_CLASS_VSCROLLBAR, &Is<CQXWS_ScrollBarObject>},
    {QXVM_CLASS_HTRACKBAR, &Is<CQXWS_TrackBarObject>},
    {QXVM_CLASS_VTRACKBAR, &Is<CQXWS_TrackBarObject>},
    {QXVM_CLASS_RICHTEXTEDIT, &Is<CQXWS_RichTextEditObject>},
    {QXVM_CLASS_DROPDOWNLISTBOX, &Is<CQXWS_DropDownListBoxObject>},
    {QXVM_CLASS_DROPDOWNPICTURELISTBOX, &Is<CQXWS_DropDownPictureListBoxObject>},
    {QXVM_CLASS_MULTILINEEDIT, &Is<CQXWS_MultiLineEditObject>},
    {QXVM_CLASS_RADIOBUTTON, &Is<CQXWS_RadioButtonObject>},
    {QXVM_CLASS_SINGLELINEEDIT, &Is<CQXWS_SingleLineEditObject>},
    {QXVM_CLASS_STATICHYPERLINK, &Is<CQXWS_StaticHyperLinkObject>},
    {QXVM_CLASS_LINE, &Is<CQXWS_LineObject>},
    {QXVM_CLASS_OVAL, &Is<CQXWS_OvalObject>},
    {QXVM_CLASS_RECTANGLE, &Is<CQXWS_RectangleObject>},
    {QXVM_CLASS_ROUNDRECTANGLE, &Is<CQXWS_RoundRectangleObject>},
    {QXVM_CLASS_TAB, &Is<CQXWS_TabObject>},
    {QXVM_CLASS_USEROBJECT, &Is<CQXWS_UserObjectObject>},
    {QXVM_CLASS_OLECONTROL, &Is<CQXWS_OleControlObject>},
    {QXVM_CLASS_OLECUSTOMCONTROL, &Is<CQXWS_OleCustomControlObject>},
};

// Adds nothing to ObjectTest; a type of its own groups these tests under their own suite name.
class ObjectFactoryTest : public ObjectTest {};

TEST_F(ObjectFactoryTest, EveryCodeGivesItsClassOrNothing) {
    // An address that is compared but never followed. It differs from null and from any object
    // made, so the test can tell whether the factory wrote to the out pointer.
    auto* untouched = reinterpret_cast<CQXWS_Object*>(static_cast<INT_PTR>(0x5A5A));
    // Every code of the table's range and a few beyond it on either side.
    for (WORD code = QXVM_CLASS_BASEOBJECT; code <= QXVM_CLASS_SYSCLASS16635 + 5; ++code) {
        CQXWS_Object* made = untouched;
        HRESULT result = QXWS_CreateObjectForType(code, Container(), &made);
        auto built = kBuilt.find(code);
        if (built != kBuilt.end()) {
            // Stops the test at the first wrong code, because the lines below call through the
            // pointer.
            ASSERT_EQ(result, S_OK) << code;
            ASSERT_NE(made, nullptr) << code;
            EXPECT_TRUE(built->second(made)) << code;
            // Each object made belongs to the caller, so it is released before the next code is
            // tried.
            made->Release();
        } else {
            // A code without a class is no error: the call answers S_OK and leaves the out pointer
            // as it was. Success alone thus proves no object, and a caller has to set its pointer
            // to null beforehand to notice.
            EXPECT_EQ(result, S_OK) << code;
            EXPECT_EQ(made, untouched) << code;
        }
    }
}

TEST_F(ObjectFactoryTest, PairedCodesShareOneCreateFunction) {
    // The horizontal and vertical form of a control share a class, and SYSCLASS16635 shares that
    // of the exception, as the entries of kBuilt show.
    const WORD kPairs[][2] = {{QXVM_CLASS_HPROGRESSBAR, QXVM_CLASS_VPROGRESSBAR},
                              {QXVM_CLASS_HSCROLLBAR, QXVM_CLASS_VSCROLLBAR},
                              {QXVM_CLASS_HTRACKBAR, QXVM_CLASS_VTRACKBAR},
                              {QXVM_CLASS_EXCEPTION, QXVM_CLASS_SYSCLASS16635}};
    for (const auto& pair : kPairs) {
        // Needed beside the comparison below, since two codes that are both unknown would give
        // equal null pointers and pass.
        EXPECT_NE(QXWS_FindObjectCreator(pair[0]), nullptr) << pair[0];
        EXPECT_EQ(QXWS_FindObjectCreator(pair[0]), QXWS_FindObjectCreator(pair[1])) << pair[0];
    }
    // Besides the structure, these are the codes that directly follow two built ones, so a lookup
    // that is off by one or matches the nearest code is caught.
    const WORD kWithout[] = {QXVM_CLASS_STRUCTURE, QXVM_CLASS_SYSCLASS16521 + 1, QXVM_CLASS_SYSCLASS16635 + 1};
    for (WORD code : kWithout)
        EXPECT_EQ(QXWS_FindObjectCreator(code), nullptr) << code;
}

// Non-visual classes are marked as top-level objects at construction, except the application;
// the data store knows its type code before it is bound.
TEST_F(ObjectFactoryTest, ConstructorBitsOfTheSystemClasses) {
    struct Case {
        WORD code;
        DWORD frameFlags;
        WORD typeCode;
    };
    // All six start out visible, the non-visual ones too. Their type code stays QXVM_CLASS_NONE
    // until they are bound, apart from the data store's.
    const Case kCases[] = {
        {QXVM_CLASS_APPLICATION, QXWS_FRAME_VISIBLE, QXVM_CLASS_NONE},
        {QXVM_CLASS_ERROR, QXWS_FRAME_VISIBLE | QXWS_FRAME_NON_VISUAL, QXVM_CLASS_NONE},
        {QXVM_CLASS_DATASTORE, QXWS_FRAME_VISIBLE | QXWS_FRAME_NON_VISUAL, QXVM_CLASS_DATASTORE},
        {QXVM_CLASS_SYSCLASS16521, QXWS_FRAME_VISIBLE | QXWS_FRAME_NON_VISUAL, QXVM_CLASS_NONE},
        {QXVM_CLASS_CONNECTION, QXWS_FRAME_VISIBLE | QXWS_FRAME_NON_VISUAL, QXVM_CLASS_NONE},
        {QXVM_CLASS_SYSCLASS16570, QXWS_FRAME_VISIBLE | QXWS_FRAME_NON_VISUAL, QXVM_CLASS_NONE},
    };
    for (const Case& c : kCases) {
        ObjectRef object(Make(c.code));
        ASSERT_NE(object.object, nullptr) << c.code;
        // The whole word is compared, not single bits, so a constructor that sets one flag more
        // fails too.
        EXPECT_EQ(object->FrameFlags, c.frameFlags) << c.code;
        EXPECT_EQ(object->TypeCode, c.typeCode) << c.code;
    }
}

TEST_F(ObjectFactoryTest, DataObjectOfADataStoreIsAcceptedWithoutEffect) {
    ObjectRef store(Make(QXVM_CLASS_DATASTORE));
    ASSERT_EQ(store->InitNew(FALSE, QXVM_NONE_ID, QXVM_NO_GROUP, QXVM_NONE_ID), S_OK);
    // Reset after InitNew, so that the 1 found at the end can come from the property change alone.
    Painter()->Modified = 0;
    // The state is copied before the set and compared after it; the strings are copies too, so a
    // changed text in the object cannot alter the reference.
    DWORD attributes = store->AttributeFlags, binding = store->BindingFlags, frame = store->FrameFlags;
    std::string instanceText = Text(store->Main().InstanceText), name = store->Name();

    IQXVM_String* value = nullptr;
    ASSERT_EQ(QXVM_NewString("d_orders", &value), S_OK);
    EXPECT_EQ(store->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::DataObject), value), S_OK);
    // The caller's reference is given up before the checks, so they look at the store without the
    // string being kept alive from here.
    value->Release();

    EXPECT_EQ(store->AttributeFlags, attributes);
    EXPECT_EQ(store->BindingFlags, binding);
    EXPECT_EQ(store->FrameFlags, frame);
    EXPECT_EQ(Text(store->Main().InstanceText), instanceText);
    EXPECT_EQ(store->Name(), name);
    EXPECT_EQ(Painter()->Modified, 1u);  // the change itself was recorded
}

// Attribute 2 of the instance becomes InstanceText; a nested class is not marked top-level.
TEST_F(ObjectFactoryTest, Type16570KeepsTheInstanceTextAndMarksOnlyTopLevelObjects) {
    qxvm::ClassBuilder own(Table(), "n.qxl", "n_probe", QXVM_CLASS_SYSCLASS16570);
    // The hex escape ends before the T, which is no hex digit, so the name is the byte 1 followed
    // by "Text".
    own.Set(own.Main(), "\x01Text", "probe text");  // the system attribute 2
    qxvm::ClassBuilder window(Table(), "w.qxl", "w_host", QXVM_CLASS_WINDOW);
    // Same class code as n_probe, but nested in a window, so the place of the class is what
    // decides about the mark.
    TypeId nested = window.AddControl("n_inner", QXVM_CLASS_SYSCLASS16570);
    window.Set(nested, "\x01Text", "inner text");

    struct Case {
        TypeId id;
        const char* instanceName;
        const char* instanceText;
        bool marked;
    };
    // Both cases take over name and text; they differ in the mark alone, which the nested n_inner
    // must not carry.
    const Case kCases[] = {{own.Main(), "n_probe", "probe text", true}, {nested, "n_inner", "inner text", false}};
    for (const Case& c : kCases) {
        ObjectRef object(Make(QXVM_CLASS_SYSCLASS16570));
        RuntimeInstance* instance = QXVM_CreateInstance(Table(), c.id);
        ASSERT_NE(instance, nullptr);
        // Reported without leaving the test, so the instance is still destroyed on the next line.
        EXPECT_EQ(object->InitFromInstance(instance, FALSE, QXVM_NONE_ID, QXVM_NO_GROUP, QXVM_NONE_ID), S_OK);
        // The instance goes before the texts are read, so the object must have them from a source
        // that outlives it.
        QXVM_DestroyInstance(Table(), instance);
        EXPECT_STREQ(object->Texts().InstanceName, c.instanceName);
        EXPECT_EQ(Text(object->Main().InstanceText), c.instanceText);
        EXPECT_EQ((object->FrameFlags & QXWS_FRAME_NON_VISUAL) != 0, c.marked) << c.instanceName;
    }
}

// A create function that cannot allocate its object answers E_FAIL with a null object.
TEST_F(ObjectFactoryTest, AFailedAllocationGivesNoObject) {
    Container();  // the painter and its services exist before the failure is armed
    // Runs over the codes that have a class, since the others allocate nothing and answer S_OK.
    for (const auto& [code, check] : kBuilt) {
        auto* untouched = reinterpret_cast<CQXWS_Object*>(static_cast<INT_PTR>(0x5A5A));
        CQXWS_Object* made = untouched;
        LONG live = CQXWS_Object::LiveObjectCount();
        // The next allocation fails, which is the object itself. The failure is armed afresh for
        // each code and lifted right after the call.
        qxvm::FailAllocationAt(1);
        EXPECT_EQ(QXWS_CreateObjectForType(code, Container(), &made), E_FAIL) << code;
        qxvm::FailAllocationAt(0);
        // The failed creation must write null, in contrast to an unknown code, where the out
        // pointer keeps its old value.
        EXPECT_EQ(made, nullptr) << code;
        // An unchanged count shows that no half-built object stays registered as live.
        EXPECT_EQ(CQXWS_Object::LiveObjectCount(), live) << code;
    }
}

}  // namespace
