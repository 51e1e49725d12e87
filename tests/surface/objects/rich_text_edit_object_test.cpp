/*
 * Checks which property changes give a rich text edit control a new window and which are just
 * stored. The tests set a property by name, compare the window handle before and after, and read
 * the result from the definition, the record in Extension1 or the attribute flags. The bars, the
 * background colour and PopMenu replace the window, while WordWrap and HScrollBar leave it.
 * Handles and the record are therefore fetched again after a setter and not kept across it.
 */
#include "tests/support/control_class_fixture.h"

#include "framework/module/com_helpers.h"
#include "platform/qxvm/rich_text_record.h"
#include "platform/win32/headless.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/rich_text_edit_object.h"

#include <vector>

namespace {

using namespace qxtest;

// The class keeps its Init_ settings under the names without the prefix.
class RichTextEditObjectTest : public ControlClassTest {
protected:
    // The temporary string lives until the end of the full expression, so the name stays valid for
    // the whole call.
    static HRESULT SetFlag(CQXWS_Object* rich, const char* name, BOOL value) {
        return rich->SetBooleanProperty(QX_MakeString(name).Get(), value);
    }
    // Looks the record up on each call, because a setter may have put a new one in Extension1.
    static RichTextDefinitionExtension* Record(CQXWS_Object* rich) {
        return static_cast<RichTextDefinitionExtension*>(rich->Definition->Extension1);
    }
    // Lists the direct children from the top of the Z order down; windows nested deeper are left
    // out.
    static std::vector<HWND> Children(HWND window) {
        std::vector<HWND> children;
        for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            children.push_back(child);
        return children;
    }
};

// A bar turned on gives a new window with a child window for it, every child disabled.
TEST_F(RichTextEditObjectTest, ABarTurnedOnReCreatesTheWindowWithItsChildrenDisabled) {
    struct Case {
        const char* name;
        size_t bars;
    };
    const Case cases[] = {{"RulerBar", 1}, {"TabBar", 2}, {"ToolBar", 3}};
    // The bars add up on this one control: one after RulerBar, two after TabBar, three after
    // ToolBar.
    CQXWS_Object* rich = Live(QXVM_CLASS_RICHTEXTEDIT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND old = rich->Definition->Window;
        ASSERT_EQ(SetFlag(rich, c.name, TRUE), S_OK);
        HWND made = rich->Definition->Window;
        ASSERT_NE(made, old);
        EXPECT_FALSE(IsWindow(old));
        const std::vector<HWND> children = Children(made);
        // A minimum, so that child windows other than the bars do not fail the test.
        EXPECT_GE(children.size(), c.bars);
        for (HWND child : children) EXPECT_FALSE(IsWindowEnabled(child));
    }
}

// WordWrap, the scroll bar settings and a border style while Border is off leave the window.
TEST_F(RichTextEditObjectTest, SettingsOutsideTheRecordKeepTheWindow) {
    CQXWS_Object* rich = Live(QXVM_CLASS_RICHTEXTEDIT);
    ASSERT_EQ(SetFlag(rich, "Modified", TRUE), S_OK);  // the design-time style
    // Taken after Modified is set, so that whatever that call does to the window does not count.
    HWND window = rich->Definition->Window;
    ASSERT_EQ(SetFlag(rich, "WordWrap", FALSE), S_OK);
    void* found = nullptr;
    ASSERT_EQ(rich->PropertyCollection()->FindMember(QX_MakeString("WordWrap").Get(), IID_IQXWS_Property, &found), S_OK);
    auto wordWrap = CQX_IfacePtr<IQXWS_Property>::Adopt(static_cast<IQXWS_Property*>(found));
    EXPECT_EQ(rich->GetPropertyBool(wordWrap.Get()), FALSE);  // kept for saving
    EXPECT_EQ(rich->Definition->Window, window);

    ASSERT_EQ(SetFlag(rich, "HScrollBar", TRUE), S_OK);
    // The setting shows up in the attribute flags, while WS_HSCROLL stays out of the definition's
    // style.
    EXPECT_NE(rich->AttributeFlags & 0x2000u, 0u);
    EXPECT_EQ(rich->Definition->Window, window);
    EXPECT_EQ(rich->Definition->Style & WS_HSCROLL, 0u);

    ASSERT_EQ(rich->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Border), FALSE), S_OK);
    // Turning the border off may itself replace the window, so the handle is read again before the
    // border style is tried.
    HWND unbordered = rich->Definition->Window;
    // The call succeeds although nothing visible follows: with Border off the definition keeps
    // border style 0.
    ASSERT_EQ(rich->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::BorderStyle), 6), S_OK);
    EXPECT_EQ(rich->Definition->BorderStyle, 0u);
    EXPECT_EQ(rich->Definition->Window, unbordered);
}

TEST_F(RichTextEditObjectTest, BackColorIsStoredTwiceAndReCreates) {
    CQXWS_Object* rich = Live(QXVM_CLASS_RICHTEXTEDIT);
    HWND window = rich->Definition->Window;
    // Cleared first, so that the colours bit found below can only come from this change.
    painter->StyleBarRefresh = 0;
    // Three different components make a swapped channel show: RGB(1, 2, 3) is 0x00030201.
    ASSERT_EQ(rich->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::BackColor), LONG(RGB(1, 2, 3))), S_OK);
    EXPECT_EQ(rich->Definition->BackColor, RGB(1, 2, 3));
    EXPECT_EQ(Record(rich)->BackColor, RGB(1, 2, 3));
    EXPECT_NE(rich->Definition->Window, window);
    EXPECT_NE(painter->StyleBarRefresh & QXWS_STYLE_BAR_COLOURS, 0u);
}

// A document name is the object's own copy and moves with every new record; an empty one is none.
TEST_F(RichTextEditObjectTest, DocumentNameMovesAlongAndAnEmptyOneIsNone) {
    CQXWS_Object* rich = Live(QXVM_CLASS_RICHTEXTEDIT);
    ASSERT_EQ(rich->SetStringProperty(QX_MakeString("DocumentName").Get(), QX_MakeString("a.rtf").Get()), S_OK);
    ASSERT_NE(Record(rich)->DocumentName, nullptr);
    EXPECT_STREQ(Record(rich)->DocumentName, "a.rtf");
    HWND window = rich->Definition->Window;
    // PopMenu just serves to force a new window here; the name has to come through the change.
    ASSERT_EQ(SetFlag(rich, "PopMenu", FALSE), S_OK);
    EXPECT_NE(rich->Definition->Window, window);
    EXPECT_STREQ(Record(rich)->DocumentName, "a.rtf");
    ASSERT_EQ(rich->SetStringProperty(QX_MakeString("DocumentName").Get(), QX_MakeString("").Get()), S_OK);
    EXPECT_EQ(Record(rich)->DocumentName, nullptr);
}

TEST_F(RichTextEditObjectTest, NumbersAndFlagsReachTheRecord) {
    CQXWS_Object* rich = Live(QXVM_CLASS_RICHTEXTEDIT);
    // More than 16 bits hold: cut to a SHORT, 100000 would arrive as -31072.
    ASSERT_EQ(rich->SetLongProperty(QX_MakeString("LeftMargin").Get(), 100000), S_OK);
    EXPECT_EQ(Record(rich)->LeftMargin, 100000);
    // A negative number checks the sign, since widening without it would give 65534.
    ASSERT_EQ(rich->SetIntegerProperty(QX_MakeString("UndoDepth").Get(), -2), S_OK);
    EXPECT_EQ(Record(rich)->UndoDepth, -2);
    ASSERT_EQ(SetFlag(rich, "DisplayOnly", TRUE), S_OK);
    EXPECT_EQ(Record(rich)->DisplayOnly, 1u);
}

}  // namespace
