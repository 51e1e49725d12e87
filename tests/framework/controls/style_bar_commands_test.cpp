// The style bar's commands on real controls of a painted window, and the menu states and
// style-bar refresh at WM_INITMENU.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/selection.h"
#include "framework/module/com_helpers.h"
#include "framework/types/member_interfaces.h"
#include "framework/types/type_interfaces.h"
#include "framework/painter/command_ids.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/headless.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/visual_object.h"
#include "tests/support/painted_surface_fixture.h"

namespace {

// A test first describes its controls on the window's class with AddOf, then BuildAndSelect turns
// that description into live objects, so AddOf must come before it. Commands then go in as window
// messages, and the outcome is read from the objects, the undo manager and the menu.
class StyleBarCommandsTest : public qxtest::PaintedSurfaceTest {
protected:
    // The rectangle holds pixel edges, not a size: {10, 10, 110, 30} gives a control 100 wide and
    // 20 high. Each measure is converted to units, with 1 passed for horizontal and 2 for vertical
    // ones, and set as decimal text.
    void AddOf(const char* name, WORD typeCode, RECT place) {
        qxvm::ClassBuilder& window = WindowClass();
        TypeId control = window.AddControl(name, typeCode);
        const struct {
            const char* property;
            LONG value;
        } kPlace[] = {{"X", QXVM_PixelsToUnits(place.left, 1)},
                      {"Y", QXVM_PixelsToUnits(place.top, 2)},
                      {"Width", QXVM_PixelsToUnits(place.right - place.left, 1)},
                      {"Height", QXVM_PixelsToUnits(place.bottom - place.top, 2)}};
        for (const auto& p : kPlace) window.Set(control, p.property, std::to_string(p.value).c_str());
    }
    // A null name builds the window and selects nothing, giving null back. A name that is not
    // found also gives null, so the caller would fail at its first use of the control.
    CQXWS_Object* BuildAndSelect(const char* name) {
        Build();
        CQXWS_Object* control = name != nullptr ? Control(name) : nullptr;
        if (control != nullptr) QXWS_SelectObject(painter, control, TRUE);
        // Clearing comes last, so the undo counts in a test cover only what the test does itself.
        painter->undoManager->Clear();
        return control;
    }
    // SendMessageA returns after the command has been handled, so a test can check the result on
    // its next line. The id goes in the low word and the notification code in the high word; a
    // control's notification also passes its window.
    LRESULT Command(UINT id, UINT code = 0, HWND from = nullptr) {
        return SendMessageA(painter->Window(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(from));
    }
    // Undoes every step there is; the number of steps undone.
    int UndoAll() {
        int steps = 0;
        // The limit ends the loop even if undoing never empties the list, so a result of 10 means
        // ten or more.
        while (CanUndo() && steps < 10) {
            painter->undoManager->Undo();
            ++steps;
        }
        return steps;
    }
    // The value text of an object's property, "" without one.
    static std::string Value(CQXWS_Object* object, const char* name) {
        // Each pointer handed out is adopted at once, so every return path releases it. A failure
        // and an empty value both give "", which a caller cannot tell apart.
        void* found = nullptr;
        if (FAILED(object->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &found)) || found == nullptr) return "";
        auto properties = QX_Adopt(static_cast<IQXWS_PropertyCollection*>(found));
        void* member = nullptr;
        if (FAILED(properties->FindMember(QX_MakeString(name).Get(), IID_IQXWS_Property, &member)) || member == nullptr)
            return "";
        IQXVM_String* value = nullptr;
        // The adopted property is a temporary that lives until the end of this condition, long
        // enough for GetValue; the string is adopted separately below.
        if (FAILED(QX_Adopt(static_cast<IQXWS_Property*>(member))->GetValue(&value))) return "";
        return QX_TextOf(QX_Adopt(value).Get());
    }
    HMENU Menu() { return QXSYS_GetPainterMenu(Context(), painter->Window()); }
    // GetMenuState returns -1 for an id the menu lacks, which has every bit set, so a missing item
    // also reads as grayed.
    bool Grayed(UINT id) { return (GetMenuState(Menu(), id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
    void InitMenu() { SendMessageA(painter->Window(), WM_INITMENU, reinterpret_cast<WPARAM>(Menu()), 0); }
};

TEST_F(StyleBarCommandsTest, ABoxBorderOnASingleLineEditIsOnePropertyChangeStep) {
    AddOf("sle_1", QXVM_CLASS_SINGLELINEEDIT, {10, 10, 110, 30});
    CQXWS_Object* edit = BuildAndSelect("sle_1");
    // Starting from no border makes the box a real change whatever the control was built with. The
    // step this may record is cleared, leaving only the box command to be counted.
    Command(QXWS_CMD_BORDER_NONE);
    painter->undoManager->Clear();

    Command(QXWS_CMD_BORDER_BOX);
    EXPECT_EQ(edit->Definition->BorderStyle, 2u);
    EXPECT_NE(edit->AttributeFlags & QXWS_ATTR_BORDER, 0u);
    EXPECT_EQ(UndoDescription(), "Property Change");
    // The border code and the attribute bit change together, so a single undo has to take the bit
    // back.
    EXPECT_EQ(UndoAll(), 1);
    EXPECT_EQ(edit->AttributeFlags & QXWS_ATTR_BORDER, 0u);
}

// A window takes only no border, box and resize; with nothing selected the painted window is
// what the commands change.
TEST_F(StyleBarCommandsTest, TheWindowTakesOnlyItsOwnBorderCodesAndAColourWhenNothingIsSelected) {
    BuildAndSelect(nullptr);
    const DWORD flags = main->AttributeFlags;
    Command(QXWS_CMD_BORDER_UNDERLINE);
    EXPECT_EQ(main->AttributeFlags, flags);
    EXPECT_FALSE(CanUndo());

    // WM_NOTIFY passes a pointer to an NMHDR, so the header must be the first member, with the
    // colour directly behind it.
    struct {
        NMHDR hdr;
        COLORREF colour;
    } notify{{nullptr, 700, static_cast<UINT>(-1001)}, 0x00336699};
    SendMessageA(painter->Window(), WM_NOTIFY, 700, reinterpret_cast<LPARAM>(&notify));
    // The property's text is the colour in decimal: 0x00336699 reads "3368601".
    EXPECT_EQ(Value(main, "BackColor"), std::to_string(0x00336699));
    EXPECT_EQ(UndoDescription(), "Property Change");
}

TEST_F(StyleBarCommandsTest, RightAlignmentOfACheckBoxSetsLeftTextAndTheButtonsShowIt) {
    AddOf("cbx_1", QXVM_CLASS_CHECKBOX, {10, 10, 110, 30});
    CQXWS_Object* box = BuildAndSelect("cbx_1");
    Command(QXWS_CMD_ALIGN_TEXT_RIGHT);
    // A check box keeps right alignment as its left-text attribute.
    EXPECT_NE(box->AttributeFlags & QXWS_ATTR_LEFT_TEXT, 0u);

    // A wrong value is planted on purpose: only a refresh that reads the control again can turn it
    // back to right. The flag asks for that refresh, and it must be cleared once done.
    painter->CurrentAlign = QXWS_CMD_ALIGN_TEXT_LEFT;
    painter->StyleBarRefresh |= QXWS_STYLE_BAR_ALIGNMENT;
    InitMenu();
    EXPECT_EQ(painter->CurrentAlign, QXWS_CMD_ALIGN_TEXT_RIGHT);
    EXPECT_EQ(QXSYS_GetCommandState(Context(), painter->Window(), QXWS_CMD_ALIGN_TEXT_RIGHT), kCommandChecked);
    EXPECT_EQ(painter->StyleBarRefresh & QXWS_STYLE_BAR_ALIGNMENT, 0u);
}

// Ctrl+B, Ctrl+I and Ctrl+U reach the frame as the toggles' commands: each toggle starts from
// the selected control's own font (the bar is brought up to date first), changes only its
// attribute, and a disabled command changes nothing.
TEST_F(StyleBarCommandsTest, TheFontKeysToggleTheSelectedControlsOwnFont) {
    AddOf("st_1", QXVM_CLASS_STATICTEXT, {10, 10, 110, 30});
    CQXWS_Object* text = BuildAndSelect("st_1");
    // The font is edited directly, which records no undo step. Bold at the start means the first
    // toggle must give normal weight; one starting from a plain font would give bold. The
    // character set and pitch are there to show that a toggle carries them over.
    text->Definition->Font.Edit([](LOGFONTA& f) {
        f.lfWeight = FW_BOLD;
        f.lfCharSet = OEM_CHARSET;
        f.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    });
    QXWS_SelectObject(painter, text, TRUE);
    // The high word of 1 marks the command as coming from an accelerator, and it goes to the
    // painter's parent, as a key press would.
    auto key = [&](UINT command) { SendMessageA(GetParent(painter->Window()), WM_COMMAND, MAKEWPARAM(command, 1), 0); };
    key(QXWS_CMD_STYLE_BOLD);
    EXPECT_EQ(text->Definition->Font->lfWeight, FW_NORMAL);
    EXPECT_EQ(UndoDescription(), "Property Change");
    key(QXWS_CMD_STYLE_ITALIC);
    const LOGFONTA& font = text->Definition->Font;
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_EQ(font.lfCharSet, OEM_CHARSET);
    EXPECT_EQ(font.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
    QXSYS_SetCommandState(Context(), painter->Window(), QXWS_CMD_STYLE_UNDERLINE, kCommandDisabled);
    key(QXWS_CMD_STYLE_UNDERLINE);
    EXPECT_EQ(text->Definition->Font->lfUnderline, 0);
    // Bold and italic make one step each; the disabled underline adds none.
    EXPECT_EQ(UndoAll(), 2);
}

TEST_F(StyleBarCommandsTest, OnlyWhatDiffersFromTheControlsFontIsApplied) {
    AddOf("st_1", QXVM_CLASS_STATICTEXT, {10, 10, 110, 30});
    CQXWS_Object* text = BuildAndSelect("st_1");
    // This is a copy, so changing it below leaves the control's font alone until SetFont is
    // called.
    LOGFONTA font = text->Definition->Font;
    painter->SetFont(font);
    EXPECT_FALSE(CanUndo());  // an equal font records nothing
    font.lfItalic = 1;
    painter->SetFont(font);
    EXPECT_EQ(text->Definition->Font->lfItalic, 1);
    EXPECT_EQ(UndoAll(), 1);

    // Drawn in the system font, the control shows the measured height on the bar.
    text->Definition->Font.Edit([](LOGFONTA& f) { f.lfHeight = -1; });
    painter->StyleBarRefresh |= QXWS_STYLE_BAR_FONT;
    InitMenu();
    LOGFONTA shown{};
    ASSERT_TRUE(QXSYS_GetStyleBarFont(Context(), painter->Window(), &shown));
    // No font is selected into this DC, so the metrics are those of the font it comes with. The
    // bar must show that height in place of the stored -1.
    HDC dc = GetDC(painter->PainterWindow);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    ReleaseDC(painter->PainterWindow, dc);
    EXPECT_EQ(shown.lfHeight, metrics.tmHeight);
    EXPECT_STREQ(shown.lfFaceName, "System");
}

TEST_F(StyleBarCommandsTest, TextBoxEditsOfOneControlMergeIntoOneStep) {
    AddButton("cb_1", {10, 10, 90, 34});
    CQXWS_Object* button = BuildAndSelect("cb_1");
    HWND box = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, painter->Window(), nullptr,
                               nullptr, nullptr);
    // The box was created without an id, so the test sends EN_CHANGE itself under the style bar's
    // id. Three edits, "O", "OK" and "OK!", must leave one step to undo.
    for (const char* typed : {"O", "OK", "OK!"}) {
        SetWindowTextA(box, typed);
        Command(QXWS_CMD_STYLE_BAR_TEXT, EN_CHANGE, box);
    }
    EXPECT_STREQ(button->Definition->Text, "OK!");
    EXPECT_EQ(UndoAll(), 1);

    painter->StyleBarTextUpdating = 1;  // the bar being filled changes nothing
    SetWindowTextA(box, "no");
    Command(QXWS_CMD_STYLE_BAR_TEXT, EN_CHANGE, box);
    EXPECT_FALSE(CanUndo());
    // The flag is lowered again so that the next check rests on the equal text alone.
    painter->StyleBarTextUpdating = 0;
    SetWindowTextA(box, button->Definition->Text);  // nor does a box showing the control's own text
    Command(QXWS_CMD_STYLE_BAR_TEXT, EN_CHANGE, box);
    EXPECT_FALSE(CanUndo());
    DestroyWindow(box);
}

TEST_F(StyleBarCommandsTest, SaveIsGrayedUntilTheWindowChanges) {
    BuildAndSelect(nullptr);
    // The flag is set by hand, so the two menu states differ only by it. Insert Event staying
    // enabled shows that the menu is not grayed as a whole.
    painter->Modified = 0;
    InitMenu();
    EXPECT_TRUE(Grayed(QXWS_CMD_SAVE_WINDOW));
    EXPECT_FALSE(Grayed(QXWS_CMD_INSERT_EVENT));
    painter->Modified = 1;
    InitMenu();
    EXPECT_FALSE(Grayed(QXWS_CMD_SAVE_WINDOW));
    char caption[256] = {};
    GetWindowTextA(GetParent(painter->Window()), caption, sizeof caption);
    EXPECT_NE(std::string(caption).find("w_main"), std::string::npos) << caption;
}

// Custom Colors is not built yet and says so; a cancelled Options sheet changes nothing either.
TEST_F(StyleBarCommandsTest, CommandsNotBuiltYetSaySoAndChangeNothing) {
    BuildAndSelect(nullptr);
    qxwin::ClearShownModals();
    // The answer is prepared before the command, because the call returns only after the modal box
    // has closed.
    responder.AnswerMessageBox(IDOK);
    Command(QXWS_CMD_CUSTOM_COLORS);
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    EXPECT_EQ(qxwin::ShownModals()[0].text, "This command is not available yet.");
    // Emptying the record makes the Options sheet entry 0 and the only one counted.
    qxwin::ClearShownModals();
    responder.HandleSheet([](qxwin::SheetDriver& sheet) { sheet.PressCancel(); });
    Command(QXWS_CMD_OPTIONS);
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    EXPECT_EQ(qxwin::ShownModals()[0].caption, "Options");
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(painter->Modified, 0u);
}

}  // namespace
