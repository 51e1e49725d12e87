/*
 * Tests the single-line and multi-line edits, with the edit mask joining in for the default sizes.
 * Properties fall into two groups: those kept in the record leave the window alone, while those
 * that are window styles make it anew, with its place among the siblings depending on the class.
 * The tests therefore note the window and style first, call a setter, then compare the definition,
 * the flags, the real window and the painter's state. The last tests follow the accelerator from
 * the definition into the property list entry that belongs to the edit.
 */
#include "tests/support/control_class_fixture.h"

#include "framework/module/com_helpers.h"
#include "framework/painter/command_ids.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxvm/button_edit_records.h"
#include "platform/win32/headless.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/edit_objects.h"

#include <algorithm>
#include <vector>

namespace {

using namespace qxtest;

class EditObjectsTest : public ControlClassTest {
protected:
    // Only for multi-line edits, as the cast is unchecked and the single-line class has a
    // different record.
    static const MultiLineEditDefinitionExtension* MultiRecord(CQXWS_Object* edit) {
        return static_cast<const MultiLineEditDefinitionExtension*>(edit->Definition->Extension1);
    }
    // The parent's children from the top of the z-order down.
    std::vector<HWND> Siblings() {
        // GW_CHILD is the topmost child and GW_HWNDNEXT steps downwards, so index 0 is the front
        // window.
        std::vector<HWND> order;
        for (HWND child = GetWindow(Parent(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            order.push_back(child);
        return order;
    }
};

TEST_F(EditObjectsTest, TabStopsAreStoredCountFirstWithoutTouchingTheWindow) {
    struct Case {
        const char* text;
        std::vector<LONG> stored;
    };
    // The first number stored is the count of tab stops after it: "{8, 16}" becomes 2, 8, 16, and
    // an empty list is a lone 0 rather than a null pointer.
    const Case cases[] = {
        {"{8, 16}", {2, 8, 16}},
        {"{8, x, 24}", {1, 8}},  // a malformed list keeps what was read before the fault
        {"{}", {0}},
    };
    CQXWS_Object* edit = Live(QXVM_CLASS_MULTILINEEDIT);
    HWND window = edit->Definition->Window;
    const DWORD style = edit->Definition->Style;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The malformed list succeeds as well; the caller gets no error for the part that was
        // dropped.
        EXPECT_EQ(edit->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::TabStop), QX_MakeString(c.text).Get()), S_OK);
        // Fetched in each round, because storing a new list may replace the array.
        const LONG* tabs = MultiRecord(edit)->TabStop;
        ASSERT_NE(tabs, nullptr);
        // The array carries no length besides its first number, so the test reads just as many
        // values as it expects.
        EXPECT_EQ(std::vector<LONG>(tabs, tabs + c.stored.size()), c.stored);
        EXPECT_EQ(edit->Definition->Window, window);
        EXPECT_EQ(edit->Definition->Style, style);
    }
}

// Limit, DisplayOnly and IgnoreDefaultButton are no styles: the window stays, the limit reaches it.
TEST_F(EditObjectsTest, RecordPropertiesKeepTheWindow) {
    struct Case {
        WORD type;
        QXWS_PropertyAtom name;
        LONG value;
    };
    const Case cases[] = {
        {QXVM_CLASS_SINGLELINEEDIT, QXWS_PropertyAtom::Limit, 20},
        {QXVM_CLASS_MULTILINEEDIT, QXWS_PropertyAtom::Limit, 300},
        {QXVM_CLASS_SINGLELINEEDIT, QXWS_PropertyAtom::DisplayOnly, 1},
        {QXVM_CLASS_MULTILINEEDIT, QXWS_PropertyAtom::IgnoreDefaultButton, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << int(c.name));
        CQXWS_Object* edit = Live(c.type);
        HWND window = edit->Definition->Window;
        if (c.name == QXWS_PropertyAtom::Limit) {
            // The setter takes a 16-bit value, so limits in the table have to stay within SHORT.
            EXPECT_EQ(edit->SetIntegerProperty(QXWS_Atom(c.name), SHORT(c.value)), S_OK);
            // Reads the limit as the first LONG of the record, which lets one line serve both edit
            // classes. Moving Limit away from the front of either record would break this.
            EXPECT_EQ(*static_cast<const LONG*>(edit->Definition->Extension1), c.value);
            EXPECT_EQ(SendMessageA(window, EM_GETLIMITTEXT, 0, 0), c.value);
        } else {
            EXPECT_EQ(edit->SetBooleanProperty(QXWS_Atom(c.name), TRUE), S_OK);
        }
        EXPECT_EQ(edit->Definition->Window, window);
        EXPECT_TRUE(IsWindow(window));
    }
    // A newly made edit starts with DisplayOnly off, whatever was set on the edits in the loop.
    const auto* single = static_cast<const SingleLineEditDefinitionExtension*>(Make(QXVM_CLASS_SINGLELINEEDIT)->Definition->Extension1);
    EXPECT_EQ(single->DisplayOnly, 0u);
}

TEST_F(EditObjectsTest, AlignmentSetsTheStyleAndThePaintersAlignmentButton) {
    CQXWS_Object* edit = Live(QXVM_CLASS_MULTILINEEDIT);
    struct Step {
        SHORT alignment;
        UINT button;
        DWORD style;
    };
    // Left comes last on purpose of coverage: it has no style bit, so the step from right to left
    // shows that the old bit is cleared and not merely added to.
    const Step steps[] = {
        {1, QXWS_CMD_ALIGN_TEXT_CENTER, ES_CENTER}, {2, QXWS_CMD_ALIGN_TEXT_RIGHT, ES_RIGHT}, {0, QXWS_CMD_ALIGN_TEXT_LEFT, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.alignment);
        EXPECT_EQ(edit->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::Alignment), step.alignment), S_OK);
        EXPECT_EQ(painter->CurrentAlign, step.button);
        // Masking with both bits catches a leftover: going from centre (1) to right (2) must give
        // 2, not 3.
        EXPECT_EQ(edit->Definition->Style & (ES_CENTER | ES_RIGHT), step.style);
        EXPECT_EQ(DWORD(GetWindowLongA(edit->Definition->Window, GWL_STYLE)) & (ES_CENTER | ES_RIGHT), step.style);
    }
    EXPECT_EQ(edit->AttributeFlags & (QXWS_ATTR_ALIGN_CENTER | QXWS_ATTR_ALIGN_RIGHT), 0u);
}

TEST_F(EditObjectsTest, TextCaseReadsLowerFirstAndWritesOneCase) {
    for (WORD type : {QXVM_CLASS_SINGLELINEEDIT, QXVM_CLASS_MULTILINEEDIT}) {
        SCOPED_TRACE(type);
        CQXWS_Object* edit = Make(type);
        // Sets both case styles at once, a contradiction that reading has to settle in favour of
        // lower case.
        edit->Definition->Style |= ES_LOWERCASE | ES_UPPERCASE;
        ASSERT_EQ(edit->ReadDefinition(edit->Definition), S_OK);
        EXPECT_NE(edit->AttributeFlags & QXWS_ATTR_LOWER_CASE, 0u);
        EXPECT_EQ(edit->AttributeFlags & QXWS_ATTR_UPPER_CASE, 0u);
        // Pairs of TextCase value and expected style. The first step starts with both style bits
        // still set in the definition, so it also shows that the setter removes the lower-case
        // bit.
        const SHORT cases[][2] = {{1, ES_UPPERCASE}, {2, ES_LOWERCASE}, {0, 0}};
        for (const auto& [textCase, style] : cases) {
            EXPECT_EQ(edit->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::TextCase), textCase), S_OK);
            EXPECT_EQ(edit->Definition->Style & (ES_LOWERCASE | ES_UPPERCASE), DWORD(style));
        }
    }
}

TEST_F(EditObjectsTest, BorderStyleWaitsForTheBorder) {
    CQXWS_Object* edit = Live(QXVM_CLASS_SINGLELINEEDIT);
    ASSERT_EQ(edit->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Border), FALSE), S_OK);
    EXPECT_EQ(edit->Definition->BorderStyle, 0u);
    EXPECT_EQ(edit->AttributeFlags & QXWS_ATTR_BORDER, 0u);
    HWND window = edit->Definition->Window;
    const DWORD style = edit->Definition->Style;

    // Accepted but held back: with no border, neither the definition, the style nor the window may
    // change.
    EXPECT_EQ(edit->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::BorderStyle), 6), S_OK);
    EXPECT_EQ(edit->Definition->BorderStyle, 0u);
    EXPECT_EQ(edit->Definition->Window, window);
    EXPECT_EQ(edit->Definition->Style, style);

    // Cleared so that the border bit seen below can only come from turning Border on.
    painter->StyleBarRefresh = 0;
    ASSERT_EQ(edit->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Border), TRUE), S_OK);
    EXPECT_EQ(edit->Definition->BorderStyle, 6u);  // the value BorderStyle holds
    EXPECT_NE(edit->AttributeFlags & QXWS_ATTR_BORDER, 0u);
    EXPECT_NE(painter->StyleBarRefresh & QXWS_STYLE_BAR_BORDER, 0u);
    EXPECT_TRUE(IsWindow(edit->Definition->Window));
}

// A style change makes the window again: a multi-line edit keeps its place among its siblings,
// a single-line edit comes to the top; both keep their tab stops, texts and the design-time
// procedure.
TEST_F(EditObjectsTest, RemadeWindowsTakeTheirClassesPlaceAmongSiblings) {
    struct Case {
        WORD type;
        QXWS_PropertyAtom name;
        bool onTop;
    };
    const Case cases[] = {{QXVM_CLASS_MULTILINEEDIT, QXWS_PropertyAtom::VScrollBar, false},
                          {QXVM_CLASS_SINGLELINEEDIT, QXWS_PropertyAtom::Password, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Live(QXVM_CLASS_COMMANDBUTTON);
        CQXWS_Object* edit = Live(c.type);
        // One button is made before the edit and one after it, so the edit lies between siblings
        // and a change of its place can be noticed.
        Live(QXVM_CLASS_COMMANDBUTTON);
        std::vector<HWND> before = Siblings();
        HWND old = edit->Definition->Window;
        const size_t place = size_t(std::find(before.begin(), before.end(), old) - before.begin());
        // If the edit were in front already, the onTop case would pass without the window having
        // moved.
        ASSERT_GT(place, 0u);  // not on top already

        ASSERT_EQ(edit->SetBooleanProperty(QXWS_Atom(c.name), TRUE), S_OK);
        HWND made = edit->Definition->Window;
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made, old);
        EXPECT_FALSE(IsWindow(old));
        // The new handle must lead back to the same object, or messages to the window would miss
        // the design-time procedure.
        EXPECT_EQ(CQX_Wnd::FromWindow(made), edit);
        std::vector<HWND> after = Siblings();
        // An equal count means that the old window was removed and exactly one took its place.
        ASSERT_EQ(after.size(), before.size());
        if (c.onTop) {
            EXPECT_EQ(after.front(), made);
        } else {
            EXPECT_EQ(after[place], made);
        }
        for (HWND window : after) EXPECT_TRUE(IsWindow(window));
        for (HWND window : after) SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

TEST_F(EditObjectsTest, ADisabledSingleLineEditIsRemadeDisabledAndOnlyOnce) {
    CQXWS_Object* edit = Live(QXVM_CLASS_SINGLELINEEDIT);
    ASSERT_EQ(edit->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Enabled), FALSE), S_OK);
    // Password is a window style, so this forces a new window while the edit is disabled. The
    // disabled state has to come from the definition, as the old window is gone.
    ASSERT_EQ(edit->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Password), TRUE), S_OK);
    HWND made = edit->Definition->Window;
    EXPECT_FALSE(IsWindowEnabled(made));
    EXPECT_NE(edit->Definition->Style & WS_DISABLED, 0u);
    // A change that gives the same styles keeps the window.
    ASSERT_EQ(edit->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Limit), 5), S_OK);
    EXPECT_EQ(edit->Definition->Window, made);
}

TEST_F(EditObjectsTest, TheEditNeverTakesTheFocusAndShowsItsAccelerator) {
    CQXWS_Object* edit = Live(QXVM_CLASS_MULTILINEEDIT);
    HWND window = edit->Definition->Window;
    // The trace covers just the one WM_SETFOCUS, so unrelated messages cannot disturb the check.
    qxwin::StartMessageTrace();
    SendMessageA(window, WM_SETFOCUS, 0, 0);
    qxwin::StopMessageTrace();
    const auto& trace = qxwin::MessageTrace();
    // A standard edit that handles WM_SETFOCUS tells its parent with WM_COMMAND, carrying
    // EN_SETFOCUS in the high word of wParam. No such message means that the edit's own focus
    // handling did not run.
    EXPECT_TRUE(std::none_of(trace.begin(), trace.end(), [](const qxwin::TracedMessage& traced) {
        return traced.message == WM_COMMAND && HIWORD(traced.wParam) == EN_SETFOCUS;
    }));

    CQXDEV_PropertyList list;
    // Written directly into the definition, so the description has to pick it up from there; the
    // later setter call then shows that the entry follows without a new description.
    edit->Definition->Accelerator = 'm';
    EXPECT_EQ(edit->DescribeProperties(&list, FALSE), S_OK);
    ASSERT_NE(list.Find("Accelerator"), nullptr);
    EXPECT_EQ(list.Find("Accelerator")->Value(), "m");
    EXPECT_EQ(edit->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Accelerator), 'q'), S_OK);
    EXPECT_EQ(edit->Definition->Accelerator, DWORD('q'));
    EXPECT_EQ(list.Find("Accelerator")->Value(), "q");
}

TEST_F(EditObjectsTest, NewEditsTakeTheInputColoursAndTheControlsBorder) {
    // Entry 0 is the background and entry 1 the text colour, as the checks on the new edits show.
    painter->StyleBarColors[0] = 0x00FFFFF0;
    painter->StyleBarColors[1] = 0x00000010;
    painter->StyleBarBorders[0] = 3;  // no choice for an edit: it gets the 3D lowered border
    // Each class's own size: 50 x 14 dialog units for a single-line edit or an edit mask, 60 x 50
    // for a multi-line edit.
    struct Case {
        WORD type;
        LONG width, height;
    };
    // The expected pixels are twice the dialog units in both directions: 50 x 14 gives 100 x 28,
    // and 60 x 50 gives 120 x 100.
    for (const Case& c : {Case{QXVM_CLASS_SINGLELINEEDIT, 100, 28}, Case{QXVM_CLASS_MULTILINEEDIT, 120, 100},
                          Case{QXVM_CLASS_EDITMASK, 100, 28}}) {
        SCOPED_TRACE(c.type);
        CQXWS_Object* edit = Make(c.type, TRUE);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->Definition->BackColor, 0x00FFFFF0u);
        EXPECT_EQ(edit->Definition->TextColor, 0x00000010u);
        // The style bar's 3 is not taken over; 5 is the lowered border put in its place.
        EXPECT_EQ(edit->Definition->BorderStyle, 5u);
        EXPECT_NE(edit->AttributeFlags & QXWS_ATTR_BORDER, 0u);
        EXPECT_EQ(edit->Definition->Width, c.width);
        EXPECT_EQ(edit->Definition->Height, c.height);
    }
}

// Each edit shows its own accelerator in the entry of its own last description: a change of
// another edit's, described or not, leaves it as it is.
TEST_F(EditObjectsTest, EachEditShowsItsOwnAcceleratorInItsOwnEntry) {
    CQXWS_Object* first = Live(QXVM_CLASS_SINGLELINEEDIT);
    CQXWS_Object* second = Live(QXVM_CLASS_SINGLELINEEDIT);
    const NameAtom accelerator = QXWS_Atom(QXWS_PropertyAtom::Accelerator);
    first->Definition->Accelerator = 'a';
    second->Definition->Accelerator = 'b';
    CQXDEV_PropertyList firstList, secondList;
    ASSERT_EQ(first->DescribeProperties(&firstList, FALSE), S_OK);
    ASSERT_NE(firstList.Find("Accelerator"), nullptr);
    // The second edit has no entry yet. Its change must not land in the first edit's entry, which
    // would happen if the entry were shared by the class.
    EXPECT_EQ(second->SetIntegerProperty(accelerator, 'c'), S_OK);  // never described
    EXPECT_EQ(firstList.Find("Accelerator")->Value(), "a");

    ASSERT_EQ(second->DescribeProperties(&secondList, FALSE), S_OK);
    EXPECT_EQ(secondList.Find("Accelerator")->Value(), "c");
    // Now both edits have an entry, and the change has to reach the first list only.
    EXPECT_EQ(first->SetIntegerProperty(accelerator, 'd'), S_OK);
    EXPECT_EQ(firstList.Find("Accelerator")->Value(), "d");
    EXPECT_EQ(secondList.Find("Accelerator")->Value(), "c");

    // Described among several, an edit lets its entry go and adds none.
    CQXDEV_PropertyList several;
    ASSERT_EQ(first->DescribeProperties(&several, TRUE), S_OK);
    EXPECT_EQ(several.Find("Accelerator"), nullptr);
    EXPECT_EQ(first->SetIntegerProperty(accelerator, 'e'), S_OK);
    // The setter stored 'e', yet the old list still shows "d", because the description among
    // several cut the tie to that entry.
    EXPECT_EQ(firstList.Find("Accelerator")->Value(), "d");
}

}  // namespace
