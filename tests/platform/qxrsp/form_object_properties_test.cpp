/*
 * Checks the property collections that stand for single objects of a rowsheet: text, column, line
 * and others. A creator makes a collection for an object's name, a member is looked up in it, and
 * setting the member's value sends a Modify text to the rowsheet, from which later reads get their
 * answer. The rowsheet's state and its record of Modify texts are shared through one handle, so
 * they are reset around each test. The tests also follow a change through the property list, the
 * undo manager and the notification sinks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qxdev/property_members.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_testing.h"
#include "platform/qxrsp/form_object_properties.h"
#include "tests/framework/types/type_info_fixture.h"

namespace {

using qxtest::Str;
using qxtest::TextOf;

// t_1 has no tag, which the checks for an absent value need. The names e_1, b_1, c_1 and gone used
// below are not defined here: a collection and its members can be had without the object, and only
// reading or writing a value needs it.
constexpr char kSyntax[] =
    "table(column=(type=char(10) name=id) column=(type=char(40) name=cust_name))\r\n"
    "text(name=t_1 band=header x=1 y=2 width=30 height=10 text='Id' alignment=2 color=0)\r\n"
    "column(name=cust_name band=detail id=2 x=40 y=2 width=60 height=10 tabsequence=10 color=0)\r\n"
    "line(name=l_1 band=footer x1=0 y1=1 x2=90 y2=1 pen.width=1)\r\n";

// A sink that counts the changes it is told of, by the member's name.
class CountingSink final : public CQX_ComObject<IQXWS_PropertyNotifySink> {
public:
    HRESULT Slot03(IQXWS_Property*) override { return S_OK; }
    HRESULT MarkModifiedOnNotify(IQXWS_Property*) override { return S_OK; }
    HRESULT OnPropertyChanged(IQXWS_Property* property) override {
        IQXVM_String* name = nullptr;
        // GetName hands over a reference, so the name is copied into heard before it is released.
        property->GetName(&name);
        heard.push_back(TextOf(name));
        name->Release();
        return S_OK;
    }
    HRESULT Slot06(IQXWS_Property*) override { return S_OK; }
    HRESULT Slot07(IQXWS_Property*) override { return S_OK; }
    HRESULT Slot08(IQXWS_Property*) override { return S_OK; }
    // Kept in the order of the calls with repeats, so a test can check both the sequence and the
    // count.
    std::vector<std::string> heard;
};

class FormObjectProperties : public qxtest::TypeInfoTest {
protected:
    // The base is set up first and torn down last. A syntax that is not accepted fails the
    // assertion here, and the test body is then not run.
    void SetUp() override {
        TypeInfoTest::SetUp();
        qxrse::Reset();
        ASSERT_TRUE(qxrse::SetSyntax(rowsheet, kSyntax));
    }
    void TearDown() override {
        qxrse::Reset();
        TypeInfoTest::TearDown();
    }

    // The collection arrives with a reference that the returned pointer takes over. If the creator
    // fails, the test is marked failed and the pointer is empty.
    qxtest::CollectionPtr Make(QXRSP_PropertiesCreator create, const char* name) {
        IQXWS_PropertyCollection* made = nullptr;
        EXPECT_EQ(create(container_.Get(), rowsheet, name, &made), S_OK);
        return qxtest::CollectionPtr::Adopt(made);
    }
    // Gives an empty pointer when the collection has no such member. The cast from void* is right
    // only because the interface asked for is the very one cast to.
    CQX_IfacePtr<IQXWS_PropertyValue> Value(IQXWS_PropertyCollection* collection, const char* member) {
        void* found = nullptr;
        if (FAILED(collection->FindMember(Str(member).Get(), IID_IQXWS_PropertyValue, &found))) found = nullptr;
        return CQX_IfacePtr<IQXWS_PropertyValue>::Adopt(static_cast<IQXWS_PropertyValue*>(found));
    }
    std::string Read(IQXWS_PropertyCollection* collection, const char* member) {
        auto value = qxtest::As<IQXWS_Property>(Value(collection, member).Get(), IID_IQXWS_Property);
        IQXVM_String* text = nullptr;
        if (!value || FAILED(value->GetValue(&text))) return "<none>";
        std::string answer = TextOf(text);
        text->Release();
        return answer;
    }
    // Holds the texts sent since the last reset, so a caller that wants only its own compares the
    // size before and after.
    std::vector<std::string> Modified() { return qxrse::ModifyTexts(rowsheet); }

    // No window is created for this handle; it only identifies the rowsheet to the calls that
    // share it. It must not be null, since the creators refuse a null rowsheet.
    HWND rowsheet = reinterpret_cast<HWND>(0x61);
};

// Each value is written as the rowsheet takes it and read back as it was given; a value of the
// wrong kind or one the rowsheet refuses sends nothing that stays and leaves the value.
TEST_F(FormObjectProperties, WritesModifyTextsAndReadsTheValuesBack) {
    // The cases run in order on one rowsheet, and later ones see earlier changes: the refused
    // alignment "right!" reads back the 1 set just before it, not the 2 of the syntax.
    const struct {
        QXRSP_PropertiesCreator create;
        const char* object;
        const char* member;
        // Numbers are sent bare and texts in double quotes, with a ~ put before each ~ and each
        // single quote. So a~'b becomes a~~ and ~'b, sent as a~~~'b.
        const char* value;
        // E_FAIL comes about in two ways: "wide" is no number and is stopped before anything is
        // sent, while gone.x2=40 is sent and then refused by the rowsheet.
        HRESULT result;
        const char* sent;  // the Modify text, "" for none
        const char* readBack;
    } kCases[] = {
        {QXRSP_CreateTextProperties, "t_1", "X", "30", S_OK, "t_1.x=30", "30"},
        {QXRSP_CreateTextProperties, "t_1", "Text", "it's", S_OK, "t_1.text=\"it~'s\"", "it's"},
        {QXRSP_CreateTextProperties, "t_1", "Text", "a~'b", S_OK, "t_1.text=\"a~~~'b\"", "a~'b"},
        {QXRSP_CreateTextProperties, "t_1", "Text", "x~~", S_OK, "t_1.text=\"x~~~~\"", "x~~"},
        {QXRSP_CreateTextProperties, "t_1", "Alignment", "1", S_OK, "t_1.alignment=1", "1"},
        {QXRSP_CreateTextProperties, "t_1", "Alignment", "right!", E_FAIL, "", "1"},
        {QXRSP_CreateTextProperties, "t_1", "Width", "wide", E_FAIL, "", "30"},
        {QXRSP_CreateTextProperties, "t_1", "font.face", "Arial", S_OK, "t_1.font.face=\"Arial\"", "Arial"},
        {QXRSP_CreateEditColumnProperties, "cust_name", "color", "255", S_OK, "cust_name.color=255", "255"},
        {QXRSP_CreateEditColumnProperties, "cust_name", "TabSequence", "20", S_OK, "cust_name.tabsequence=20", "20"},
        {QXRSP_CreateLineProperties, "l_1", "X2", "40", S_OK, "l_1.x2=40", "40"},
        {QXRSP_CreateLineProperties, "gone", "X2", "40", E_FAIL, "gone.x2=40", "<none>"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.object) + "." + c.member + " = " + c.value);
        qxtest::CollectionPtr collection = Make(c.create, c.object);
        auto value = Value(collection.Get(), c.member);
        ASSERT_TRUE(value);
        const size_t before = Modified().size();
        EXPECT_EQ(value->SetValue(Str(c.value).Get()), c.result);
        const std::vector<std::string> sent = Modified();
        EXPECT_EQ(sent.size() > before ? sent.back() : "", c.sent);
        EXPECT_EQ(Read(collection.Get(), c.member), c.readBack);
    }
}

// The members of each kind, its edit style's among a column's; an attribute the object lacks
// has no value.
TEST_F(FormObjectProperties, EachKindHasItsMembers) {
    const struct {
        QXRSP_PropertiesCreator create;
        const char* object;
        const char* member;
        bool present;
    } kCases[] = {
        {QXRSP_CreateTextProperties, "t_1", "Alignment", true},
        {QXRSP_CreateTextProperties, "t_1", "TabSequence", false},
        {QXRSP_CreateLineProperties, "l_1", "X1", true},
        {QXRSP_CreateLineProperties, "l_1", "Width", false},
        {QXRSP_CreateOvalProperties, "e_1", "brush.hatch", true},
        {QXRSP_CreatePictureProperties, "b_1", "invert", true},
        {QXRSP_CreateComputeProperties, "c_1", "Expression", true},
        {QXRSP_CreateEditColumnProperties, "cust_name", "Edit.CodeTable", true},
        {QXRSP_CreateEditColumnProperties, "cust_name", "ddlb.Sorted", false},
        {QXRSP_CreateDdlbColumnProperties, "cust_name", "ddlb.ShowList", true},
        {QXRSP_CreateDdrsColumnProperties, "cust_name", "ddrs.Limit", true},
        {QXRSP_CreateCheckBoxColumnProperties, "cust_name", "Checkbox.LeftText", true},
        {QXRSP_CreateRadioButtonsColumnProperties, "cust_name", "radiobuttons.Columns", true},
        {QXRSP_CreateEditMaskColumnProperties, "cust_name", "Editmask.Spin", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.object) + "." + c.member);
        // The temporary collection lives until the end of this statement, so the bare pointer
        // passed to Value stays valid during the lookup.
        EXPECT_EQ(static_cast<bool>(Value(Make(c.create, c.object).Get(), c.member)), c.present);
    }
    // The member Tag exists, as the property list below shows; it is the value that is lacking.
    EXPECT_EQ(Read(Make(QXRSP_CreateTextProperties, "t_1").Get(), "Tag"), "<none>");
    IQXWS_PropertyCollection* none = nullptr;
    EXPECT_EQ(QXRSP_CreateTextProperties(container_.Get(), nullptr, "t_1", &none), E_INVALIDARG);
    EXPECT_EQ(none, nullptr);
}

// The property list shows the members with the types of the painter's service and writes
// through them.
TEST_F(FormObjectProperties, ThePropertyListShowsTheMembersWithTheirTypes) {
    qxtest::CollectionPtr text = Make(QXRSP_CreateTextProperties, "t_1");
    // A null entry closes the array of collections.
    IQXWS_PropertyCollection* objects[] = {text.Get(), nullptr};
    const std::vector<CQXDEV_PropertyMembers> rows = CQXDEV_PropertyMembers::Shared(objects);
    // The pointer leads into rows, so it is good only as long as that vector is.
    auto row = [&](const char* name) -> const CQXDEV_PropertyMembers* {
        for (const auto& shown : rows)
            if (shown.Name() == name) return &shown;
        return nullptr;
    };
    ASSERT_NE(row("X"), nullptr);
    EXPECT_EQ(row("X")->TypeName(), "long");
    EXPECT_EQ(row("X")->ValueText(), "1");
    ASSERT_NE(row("Text"), nullptr);
    EXPECT_EQ(row("Text")->TypeName(), "string");
    EXPECT_EQ(row("Text")->ValueText(), "Id");
    EXPECT_TRUE(row("Text")->Write("Id:"));
    EXPECT_EQ(Read(text.Get(), "Text"), "Id:");
    ASSERT_NE(row("Tag"), nullptr);
    EXPECT_EQ(row("Tag")->ValueText(), "");
}

// Each change is one undo step, undone and redone in the rowsheet and told to the sinks of every
// collection of the object.
TEST_F(FormObjectProperties, ChangesUndoRedoAndReachEverySink) {
    // Changes are made through the first collection while the sink listens on the second, so a
    // notice shows that it crossed from one to the other.
    qxtest::CollectionPtr first = Make(QXRSP_CreateTextProperties, "t_1");
    qxtest::CollectionPtr second = Make(QXRSP_CreateTextProperties, "t_1");
    // The test keeps its own reference until the last line, so heard can still be read after
    // Unadvise.
    auto* sink = new CountingSink;
    auto source = qxtest::As<IQXWS_NotifySource>(Value(second.Get(), "color").Get(), IID_IQXWS_NotifySource);
    DWORD_PTR cookie = 0;
    ASSERT_EQ(source->Advise(IID_IQXWS_PropertyNotifySink, sink, &cookie), S_OK);
    auto color = Value(first.Get(), "color");
    ASSERT_EQ(color->SetValue(Str("255").Get()), S_OK);
    ASSERT_EQ(color->SetLong(65280), S_OK);
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"color", "color"}));
    EXPECT_EQ(undo_->Undo(), S_OK);
    EXPECT_EQ(Read(first.Get(), "color"), "255");
    EXPECT_EQ(undo_->Undo(), S_OK);
    EXPECT_EQ(Read(first.Get(), "color"), "0");
    // Two undos went from 65280 to 255 to 0 and used up the history, so each change made exactly
    // one step.
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(sink->heard.size(), 4u);
    EXPECT_EQ(undo_->Redo(), S_OK);
    EXPECT_EQ(Read(second.Get(), "color"), "255");
    EXPECT_EQ(source->Unadvise(cookie), S_OK);
    EXPECT_EQ(color->SetValue(Str("1").Get()), S_OK);
    // Two changes, two undos and one redo make 5; the change after Unadvise is not heard.
    EXPECT_EQ(sink->heard.size(), 5u);
    sink->Release();
}

}  // namespace
