/*
 * Checks that the push button, check box, radio button and group box objects keep four things in
 * step: the style bits and extension record of the definition, the object's own flags and the live
 * window. Properties go in through the setters, and the tests then read the result back from the
 * definition, the record or the window itself. Some tests walk a table of steps on one object, so
 * each row starts from the state the row before it left and the order of rows matters; others make
 * a new control for each row. Painter fields that a new control picks up are set before the
 * control is made. The last suite compares the size of newly placed controls with their size in
 * dialog units.
 */
#include "tests/support/control_class_fixture.h"

#include "framework/controls/selection.h"
#include "framework/painter/command_ids.h"
#include "platform/qxvm/button_edit_records.h"
#include "platform/win32/headless.h"
#include "surface/objects/check_box_object.h"
#include "surface/objects/command_button_object.h"
#include "surface/objects/control_style_steps.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using namespace qxtest;

// The kind is a number in the low four bits, not a set of independent flags, so it is compared as
// a whole after masking: BS_DEFPUSHBUTTON is 1, BS_AUTO3STATE 6, BS_GROUPBOX 7.
constexpr DWORD kButtonKindBits = 0xF;

class ButtonObjectsTest : public ControlClassTest {
protected:
    static void SetFlag(CQXWS_Object* object, QXWS_PropertyAtom name, BOOL value) {
        // A failed setter is recorded but does not stop the caller, so the remaining steps of a
        // table still run.
        EXPECT_EQ(object->SetBooleanProperty(QXWS_Atom(name), value), S_OK);
    }
    // ApplyStyle as a style property change calls it: with a copy of the definition.
    static void Restyle(CQXWS_Object* object) {
        // The copy keeps the state from before the change, while the object's own definition
        // already holds the new one. It belongs to this helper and goes back through
        // FreeDefinition. A failed ASSERT leaves only this helper, not the test that called it.
        ControlDefinition* before = nullptr;
        ASSERT_EQ(object->DuplicateDefinition(&before), S_OK);
        EXPECT_EQ(object->ApplyStyle(before), S_OK);
        object->FreeDefinition(before);
    }
    static size_t Sent(UINT message, HWND window) {
        const auto& trace = qxwin::MessageTrace();
        // Counts one message for one window, since the trace may also hold messages sent to other
        // windows.
        return size_t(std::count_if(trace.begin(), trace.end(), [&](const qxwin::TracedMessage& traced) {
            return traced.message == message && traced.window == window;
        }));
    }
};

TEST_F(ButtonObjectsTest, DefaultMakesADefaultPushButtonAndOffClearsIt) {
    CQXWS_Object* button = Live(QXVM_CLASS_COMMANDBUTTON);
    // The pointer is fetched once and read after each step, so the test relies on the setters
    // writing into this record in place.
    const auto* record = static_cast<const CommandButtonDefinitionExtension*>(button->Definition->Extension1);
    ASSERT_NE(record, nullptr);
    struct Step {
        QXWS_PropertyAtom name;
        BOOL value;
        DWORD kind;
        DWORD cancel, isDefault;
    };
    // Default alone decides the kind. Cancel changes only its own word: after the third row the
    // kind is back to BS_PUSHBUTTON while Cancel is still 1.
    const Step steps[] = {
        {QXWS_PropertyAtom::Default, TRUE, BS_DEFPUSHBUTTON, 0, 1},
        {QXWS_PropertyAtom::Cancel, TRUE, BS_DEFPUSHBUTTON, 1, 1},
        {QXWS_PropertyAtom::Default, FALSE, BS_PUSHBUTTON, 1, 0},
        {QXWS_PropertyAtom::Cancel, FALSE, BS_PUSHBUTTON, 0, 0},
    };
    for (const Step& step : steps) {
        SetFlag(button, step.name, step.value);
        EXPECT_EQ(button->Definition->Style & kButtonKindBits, step.kind);
        // The window's style is read separately, because a change to the definition alone would
        // leave the button on the surface looking as before.
        EXPECT_EQ(DWORD(GetWindowLongA(button->Definition->Window, GWL_STYLE)) & kButtonKindBits, step.kind);
        EXPECT_EQ(record->Cancel, step.cancel);
        EXPECT_EQ(record->Default, step.isDefault);
    }
}

// A kind put into the style, the two flags expected once it is read, and the kind expected once
// those flags are written back.
struct CheckStyleCase {
    DWORD style;
    bool automatic, threeState;
    DWORD written;
};

TEST_F(ButtonObjectsTest, CheckBoxReadsTheButtonKindsBitGroupsAndWritesThemBack) {
    const CheckStyleCase cases[] = {
        {BS_CHECKBOX, false, false, BS_CHECKBOX},     {BS_AUTOCHECKBOX, true, false, BS_AUTOCHECKBOX},
        {BS_3STATE, false, true, BS_3STATE},          {BS_AUTO3STATE, true, true, BS_AUTO3STATE},
        {BS_GROUPBOX, true, true, BS_AUTO3STATE},  // 7 has both groups' bits
    };
    for (const CheckStyleCase& c : cases) {
        SCOPED_TRACE(c.style);
        CQXWS_Object* box = Make(QXVM_CLASS_CHECKBOX);
        // Only the kind is replaced; the other style bits stay as the new control has them.
        box->Definition->Style = (box->Definition->Style & ~kButtonKindBits) | c.style;
        ASSERT_EQ(box->ReadDefinition(box->Definition), S_OK);
        EXPECT_EQ((box->AttributeFlags & QXWS_ATTR_AUTOMATIC) != 0, c.automatic);
        EXPECT_EQ((box->BindingFlags & QXWS_BIND_THREE_STATE) != 0, c.threeState);
        // Reading turned the kind into two flags, and this turns them back into a kind. The row
        // with 7 therefore does not return as it went in: both flags are set, and together they
        // give 6.
        Restyle(box);
        EXPECT_EQ(box->Definition->Style & kButtonKindBits, c.written);
    }
}

TEST_F(ButtonObjectsTest, CheckedWinsOverTheThirdStateAndOnlyItsWordIsKept) {
    CQXWS_Object* box = Live(QXVM_CLASS_CHECKBOX);
    const auto* record = static_cast<const CheckBoxDefinitionExtension*>(box->Definition->Extension1);
    ASSERT_NE(record, nullptr);
    struct Step {
        QXWS_PropertyAtom name;
        BOOL value;
        LRESULT state;
        DWORD checked, thirdState;
    };
    // The third row shows that the third state is remembered outside the record: its word fell to
    // 0 when Checked was set, yet clearing Checked brings back BST_INDETERMINATE and the word 1
    // without setting ThirdState again.
    const Step steps[] = {
        {QXWS_PropertyAtom::ThirdState, TRUE, BST_INDETERMINATE, 0, 1},
        {QXWS_PropertyAtom::Checked, TRUE, BST_CHECKED, 1, 0},
        {QXWS_PropertyAtom::Checked, FALSE, BST_INDETERMINATE, 0, 1},
        {QXWS_PropertyAtom::ThirdState, FALSE, BST_UNCHECKED, 0, 0},
    };
    for (const Step& step : steps) {
        SetFlag(box, step.name, step.value);
        EXPECT_EQ(SendMessageA(box->Definition->Window, BM_GETCHECK, 0, 0), step.state);
        EXPECT_EQ(record->Checked, step.checked);
        EXPECT_EQ(record->ThirdState, step.thirdState);
    }
}

// A colour is no style: the live window takes the colour and keeps its style.
TEST_F(ButtonObjectsTest, ColourChangesRecolourWithoutRestyling) {
    for (WORD type : {QXVM_CLASS_CHECKBOX, QXVM_CLASS_RADIOBUTTON, QXVM_CLASS_GROUPBOX}) {
        SCOPED_TRACE(type);
        CQXWS_Object* box = Live(type);
        HWND window = box->Definition->Window;
        const DWORD style = box->Definition->Style;
        // The trace covers just the setter, so messages from making the window are not counted.
        qxwin::StartMessageTrace();
        EXPECT_EQ(box->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::TextColor), 0x0000FF), S_OK);
        qxwin::StopMessageTrace();
        EXPECT_EQ(box->Definition->TextColor, 0x0000FFu);
        EXPECT_EQ(box->Definition->Window, window);  // not made again
        EXPECT_EQ(box->Definition->Style, style);
        EXPECT_EQ(Sent(BM_SETSTYLE, window), 0u);
    }
}

TEST_F(ButtonObjectsTest, NewBoxesTakeThePlainColoursAndLeftTextFromTheRightAlignment) {
    // Both colour pairs get distinct values, so a control that took the wrong pair would show it.
    // They must be set before Make, which is where a new control takes them.
    painter->StyleBarColors[4] = 0x00C0C0C0;  // the plain controls' background
    painter->StyleBarColors[5] = 0x00000080;  // and text
    painter->StyleBarColors[0] = 0x00FFFFFF;  // the input controls' pair is not theirs
    painter->StyleBarColors[1] = 0x00FF0000;
    struct Case {
        WORD type;
        UINT align;
        bool leftText;
    };
    // Right alignment alone is not enough for left text: the group box ignores it, and centred or
    // unset alignment gives none.
    const Case cases[] = {
        {QXVM_CLASS_CHECKBOX, QXWS_CMD_ALIGN_TEXT_RIGHT, true},   {QXVM_CLASS_CHECKBOX, QXWS_CMD_ALIGN_TEXT_CENTER, false},
        {QXVM_CLASS_RADIOBUTTON, QXWS_CMD_ALIGN_TEXT_RIGHT, true}, {QXVM_CLASS_RADIOBUTTON, 0, false},
        {QXVM_CLASS_GROUPBOX, QXWS_CMD_ALIGN_TEXT_RIGHT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " align " << c.align);
        painter->CurrentAlign = c.align;
        CQXWS_Object* box = Make(c.type, TRUE);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Definition->BackColor, 0x00C0C0C0u);
        EXPECT_EQ(box->Definition->TextColor, 0x00000080u);
        EXPECT_EQ((box->AttributeFlags & QXWS_ATTR_LEFT_TEXT) != 0, c.leftText);
        EXPECT_EQ((box->Definition->Style & BS_LEFTTEXT) != 0, c.leftText);
    }
}

TEST_F(ButtonObjectsTest, RadioButtonKeepsAManualKindAndChecksWithoutAWindow) {
    CQXWS_Object* radio = Make(QXVM_CLASS_RADIOBUTTON);
    // Puts in the manual kind, 4, in place of whatever the new control has; reading it must leave
    // the automatic flag clear, or Restyle would write an automatic kind.
    radio->Definition->Style = (radio->Definition->Style & ~kButtonKindBits) | BS_RADIOBUTTON;
    ASSERT_EQ(radio->ReadDefinition(radio->Definition), S_OK);
    EXPECT_EQ(radio->AttributeFlags & QXWS_ATTR_AUTOMATIC, 0u);
    Restyle(radio);
    EXPECT_EQ(radio->Definition->Style & kButtonKindBits, DWORD(BS_RADIOBUTTON));

    // Taken after Restyle, so the comparison below shows that checking touches the flag and the
    // record but not the style.
    const DWORD style = radio->Definition->Style;
    SetFlag(radio, QXWS_PropertyAtom::Checked, TRUE);
    EXPECT_NE(radio->AttributeFlags & QXWS_ATTR_CHECKED, 0u);
    EXPECT_EQ(static_cast<const RadioButtonDefinitionExtension*>(radio->Definition->Extension1)->Checked, 1u);
    EXPECT_EQ(radio->Definition->Style, style);
    EXPECT_EQ(radio->Definition->Window, nullptr);
}

struct RightToLeftCase {
    WORD type;
    bool remade;  // the window is made again for the new style
};

TEST_F(ButtonObjectsTest, RightToLeftMirrorsTheButtonAndRemakesOnlyAGroupBox) {
    const RightToLeftCase cases[] = {
        {QXVM_CLASS_GROUPBOX, true}, {QXVM_CLASS_CHECKBOX, false}, {QXVM_CLASS_RADIOBUTTON, false}};
    for (const RightToLeftCase& c : cases) {
        SCOPED_TRACE(c.type);
        CQXWS_Object* box = Live(c.type);
        // The screen rectangle is taken once, before either change, so a window made again must
        // return to the same place and size both times.
        RECT placed{};
        GetWindowRect(box->Definition->Window, &placed);
        const DWORD kind = box->Definition->Style & kButtonKindBits;
        for (BOOL on : {TRUE, FALSE}) {
            // Read anew on each pass, because a group box has a different window after the first
            // one.
            HWND before = box->Definition->Window;
            SetFlag(box, QXWS_PropertyAtom::RightToLeft, on);
            HWND now = box->Definition->Window;
            ASSERT_NE(now, nullptr);
            EXPECT_TRUE(IsWindow(now));
            EXPECT_EQ(now != before, c.remade);
            // A replaced window must be destroyed, not just dropped from the definition; a kept
            // one must still exist.
            EXPECT_EQ(c.remade, !IsWindow(before));
            // The mask 0x20F is the four kind bits plus BS_RIGHT, 0x200. A group box, kind 7,
            // reads 0x207 while mirrored and 0x007 afterwards.
            EXPECT_EQ(box->Definition->Style & 0x20F, kind | (on ? BS_RIGHT : 0));
            EXPECT_EQ(box->Definition->ExStyle & WS_EX_RTLREADING, on ? DWORD(WS_EX_RTLREADING) : 0u);
            EXPECT_EQ(DWORD(GetWindowLongA(now, GWL_STYLE)) & 0x20F, kind | (on ? BS_RIGHT : 0));
            EXPECT_EQ(CQX_Wnd::FromWindow(now), box);  // the design-time procedure is attached
            RECT place{};
            GetWindowRect(now, &place);
            EXPECT_TRUE(EqualRect(&place, &placed));
        }
    }
}

// Moving a group box through its X carries the radio buttons lying in it, unless they are
// selected; one outside it stays.
TEST_F(ButtonObjectsTest, AGroupBoxMovedByItsXCarriesItsUnselectedRadioButtons) {
    // The values are property units, which the setters convert to pixels for the definition. The
    // checks below therefore compare definition positions with each other and not with these
    // numbers.
    auto place = [](CQXWS_Object* control, SHORT x, SHORT y, SHORT width, SHORT height) {
        for (auto [name, value] : {std::pair{QXWS_PropertyAtom::Width, width}, std::pair{QXWS_PropertyAtom::Height, height},
                                   std::pair{QXWS_PropertyAtom::XPosition, x}, std::pair{QXWS_PropertyAtom::Y, y}})
            EXPECT_EQ(control->SetIntegerProperty(QXWS_Atom(name), value), S_OK);
    };
    CQXWS_Object* box = Live(QXVM_CLASS_GROUPBOX);
    place(box, 40, 40, 200, 200);
    CQXWS_Object* carried = Live(QXVM_CLASS_RADIOBUTTON);
    CQXWS_Object* selected = Live(QXVM_CLASS_RADIOBUTTON);
    CQXWS_Object* outside = Live(QXVM_CLASS_RADIOBUTTON);
    place(carried, 60, 60, 60, 20);
    place(selected, 60, 100, 60, 20);
    place(outside, 400, 60, 60, 20);
    // Radio buttons stand before the group box in the control list; the list holds a reference.
    // The controls are the painted window's own, as opening it binds them.
    Paint(painter, "w_test", "w.qxl");
    for (CQXWS_Object* control : {carried, selected, outside, box}) {
        control->BindingFlags |= QXWS_BIND_OWN_GROUP;
        control->AddRef();
        QXVM_ListAppend(painter->ControlList, control);
    }
    QXWS_UtilSelectObject(painter, selected, {.select = true});
    ASSERT_TRUE(QXWS_UtilIsSelected(painter, selected));
    // Starting positions are read after all setup, so the differences below come from the one
    // move.
    const LONG boxX = box->Definition->X;
    const LONG carriedX = carried->Definition->X, selectedX = selected->Definition->X, outsideX = outside->Definition->X;

    EXPECT_EQ(box->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::XPosition), 100), S_OK);
    // The distance is measured in pixels on the box itself, since 40 to 100 property units need
    // not be 60 pixels. It must be above zero, or a box that never moved would pass as having
    // carried its button.
    const LONG moved = box->Definition->X - boxX;
    ASSERT_GT(moved, 0);
    EXPECT_EQ(carried->Definition->X, carriedX + moved);
    EXPECT_EQ(selected->Definition->X, selectedX);
    EXPECT_EQ(outside->Definition->X, outsideX);
}

class NewControlSizesTest : public ControlClassTest {};

// A placed control gets its class's size in dialog units of its own font.
TEST_F(NewControlSizesTest, EachClassTakesItsDefaultSizeInDialogUnits) {
    struct Case {
        WORD type;
        LONG width, height;  // dialog units
    };
    // A button of 50 by 14 units is twelve and a half average characters wide and one and three
    // quarter character heights high, so the pixel size depends on the font.
    const Case cases[] = {
        {QXVM_CLASS_COMMANDBUTTON, 50, 14}, {QXVM_CLASS_CHECKBOX, 50, 10},    {QXVM_CLASS_RADIOBUTTON, 50, 10},
        {QXVM_CLASS_GROUPBOX, 60, 50},      {QXVM_CLASS_SINGLELINEEDIT, 50, 14}, {QXVM_CLASS_MULTILINEEDIT, 60, 50},
        {QXVM_CLASS_STATICTEXT, 50, 8},     {QXVM_CLASS_STATICHYPERLINK, 50, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CQXWS_Object* control = Make(c.type, TRUE);
        ASSERT_NE(control, nullptr);
        LONG width = 0, height = 0;
        static_cast<CQXWS_VisualObject*>(control)->DefaultSizeFromDialogUnits(c.width, c.height, &width, &height);
        EXPECT_EQ(control->Definition->Width, QXVM_PixelsToUnits(width, QXVM_UNITS_TO_PIXELS_X));
        EXPECT_EQ(control->Definition->Height, QXVM_PixelsToUnits(height, QXVM_UNITS_TO_PIXELS_Y));
    }
}

}  // namespace
