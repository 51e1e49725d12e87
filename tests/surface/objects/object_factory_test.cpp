#include "tests/support/design_object_fixture.h"

#include "platform/qxvm/class_builder.h"
#include "surface/objects/system_objects.h"

#include <map>

namespace {

using namespace qxtest;

template <typename Class>
bool Is(CQXWS_Object* object) {
    return dynamic_cast<Class*>(object) != nullptr;
}

using ClassCheck = bool (*)(CQXWS_Object*);

// The codes whose classes are built, with the class each must give.
const std::map<WORD, ClassCheck> kBuilt = {
    {16492, &Is<CQXWS_ApplicationObject>},
    {16499, &Is<CQXWS_DataStoreObject>},
    {16502, &Is<CQXWS_DynamicDescriptionAreaObject>},
    {16503, &Is<CQXWS_DynamicStagingAreaObject>},
    {16504, &Is<CQXWS_ErrorObject>},
    {16521, &Is<CQXWS_Type16521Object>},
    {16570, &Is<CQXWS_Type16570Object>},
    {16573, &Is<CQXWS_ConnectionObject>},
    {16614, &Is<CQXWS_ContextKeywordObject>},
    {16616, &Is<CQXWS_ContextInformationObject>},
    {16618, &Is<CQXWS_ErrorLoggingObject>},
    {16621, &Is<CQXWS_CorbaUnionObject>},
    {16627, &Is<CQXWS_AdoResultSetObject>},
    {16630, &Is<CQXWS_ExceptionObject>},
    {16635, &Is<CQXWS_ExceptionObject>},
};

// The codes with a design-time class that comes later.
const WORD kPending[] = {
    16483, 16491, 16498, 16500, 16501, 16506, 16507, 16511, 16512, 16513, 16514, 16515, 16517, 16518, 16519,
    16520, 16523, 16524, 16525, 16526, 16527, 16528, 16529, 16530, 16531, 16532, 16534, 16536, 16538, 16539,
    16543, 16544, 16545, 16546, 16547, 16548, 16549, 16550, 16551, 16553, 16554, 16555, 16556, 16557, 16558,
    16559, 16574, 16580, 16589, 16591, 16612, 16613, 16615, 16617, 16619, 16624, 16625, 16626, 16629, 16631,
};

class ObjectFactoryTest : public ObjectTest {};

TEST_F(ObjectFactoryTest, EveryCodeGivesItsClassAPendingRefusalOrNothing) {
    auto* untouched = reinterpret_cast<CQXWS_Object*>(static_cast<INT_PTR>(0x5A5A));
    for (WORD code = 16480; code <= 16640; ++code) {
        CQXWS_Object* made = untouched;
        HRESULT result = QXWS_CreateObjectForType(code, Container(), &made);
        auto built = kBuilt.find(code);
        if (built != kBuilt.end()) {
            ASSERT_EQ(result, S_OK) << code;
            ASSERT_NE(made, nullptr) << code;
            EXPECT_TRUE(built->second(made)) << code;
            made->Release();
        } else if (std::find(std::begin(kPending), std::end(kPending), code) != std::end(kPending)) {
            EXPECT_EQ(result, E_NOTIMPL) << code;
            EXPECT_EQ(made, nullptr) << code;
        } else {
            EXPECT_EQ(result, S_OK) << code;
            EXPECT_EQ(made, untouched) << code;
        }
    }
}

TEST_F(ObjectFactoryTest, PairedCodesShareOneCreateFunction) {
    const WORD kPairs[][2] = {{16527, 16554}, {16528, 16555}, {16529, 16556}, {16630, 16635}};
    for (const auto& pair : kPairs) {
        EXPECT_NE(QXWS_FindObjectCreator(pair[0]), nullptr) << pair[0];
        EXPECT_EQ(QXWS_FindObjectCreator(pair[0]), QXWS_FindObjectCreator(pair[1])) << pair[0];
    }
    for (WORD code : {16482, 16522, 16636})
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
    const Case kCases[] = {
        {16492, QXWS_FRAME_VISIBLE, QXVM_CLASS_NONE},
        {16504, QXWS_FRAME_VISIBLE | QXWS_FRAME_NON_VISUAL, QXVM_CLASS_NONE},
        {16499, QXWS_FRAME_VISIBLE | QXWS_FRAME_NON_VISUAL, 16499},
        {16521, QXWS_FRAME_VISIBLE | QXWS_FRAME_NON_VISUAL, QXVM_CLASS_NONE},
        {16573, QXWS_FRAME_VISIBLE | QXWS_FRAME_NON_VISUAL, QXVM_CLASS_NONE},
        {16570, QXWS_FRAME_VISIBLE | QXWS_FRAME_NON_VISUAL, QXVM_CLASS_NONE},
    };
    for (const Case& c : kCases) {
        ObjectRef object(Make(c.code));
        ASSERT_NE(object.object, nullptr) << c.code;
        EXPECT_EQ(object->FrameFlags, c.frameFlags) << c.code;
        EXPECT_EQ(object->TypeCode, c.typeCode) << c.code;
    }
}

TEST_F(ObjectFactoryTest, DataObjectOfADataStoreIsAcceptedWithoutEffect) {
    ObjectRef store(Make(16499));
    ASSERT_EQ(store->InitNew(FALSE, QXVM_NONE_ID, QXVM_NO_GROUP, QXVM_NONE_ID), S_OK);
    Painter()->Modified = 0;
    DWORD attributes = store->AttributeFlags, binding = store->BindingFlags, frame = store->FrameFlags;
    std::string instanceText = Text(store->InstanceText), name = store->Name;

    IQXVM_String* value = nullptr;
    ASSERT_EQ(QXVM_NewString("d_orders", &value), S_OK);
    EXPECT_EQ(store->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::DataObject), value), S_OK);
    value->Release();

    EXPECT_EQ(store->AttributeFlags, attributes);
    EXPECT_EQ(store->BindingFlags, binding);
    EXPECT_EQ(store->FrameFlags, frame);
    EXPECT_EQ(Text(store->InstanceText), instanceText);
    EXPECT_EQ(store->Name, name);
    EXPECT_EQ(Painter()->Modified, 1u);  // the change itself was recorded
}

// Attribute 2 of the instance becomes InstanceText; a nested class is not marked top-level.
TEST_F(ObjectFactoryTest, Type16570KeepsTheInstanceTextAndMarksOnlyTopLevelObjects) {
    qxvm::ClassBuilder own(Table(), "n.qxl", "n_probe", 16570);
    own.Set(own.Main(), "\x01Text", "probe text");  // the system attribute 2
    qxvm::ClassBuilder window(Table(), "w.qxl", "w_host", 16500);
    TypeId nested = window.AddControl("n_inner", 16570);
    window.Set(nested, "\x01Text", "inner text");

    struct Case {
        TypeId id;
        const char* instanceName;
        const char* instanceText;
        bool marked;
    };
    const Case kCases[] = {{own.Main(), "n_probe", "probe text", true}, {nested, "n_inner", "inner text", false}};
    for (const Case& c : kCases) {
        ObjectRef object(Make(16570));
        RuntimeInstance* instance = QXVM_CreateInstance(Table(), c.id);
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(object->InitFromInstance(instance, FALSE, QXVM_NONE_ID, QXVM_NO_GROUP, QXVM_NONE_ID), S_OK);
        QXVM_DestroyInstance(Table(), instance);
        EXPECT_STREQ(object->InstanceName, c.instanceName);
        EXPECT_EQ(Text(object->InstanceText), c.instanceText);
        EXPECT_EQ((object->FrameFlags & QXWS_FRAME_NON_VISUAL) != 0, c.marked) << c.instanceName;
    }
}

}  // namespace
