/*
 * Runs dialogs and message boxes without a user. A test gives a StrictResponder a handler or an
 * answer first, because the modal call that follows returns only when the box is closed. While it
 * runs, the handler works the dialog through a DialogDriver, and NameProc notes what it receives
 * in the global g_seen and ends the dialog. The tests then compare the returned button, g_seen and
 * the record in qxwin::ShownModals. SetUp registers the templates, makes the owner window and
 * resets g_seen before each DialogTest.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/headless.h"
#include "tests/support/strict_responder.h"

namespace {

// Also part of the text expected from Describe below, so the two must change together.
constexpr UINT kNameDialog = 6151;
constexpr int kNameEdit = 4140;

// A fixed number, not a loaded module. Registration and every dialog call must pass the same value
// for the templates to be found.
HINSTANCE Module() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x4B00)); }

// The order matters: it is the tab order and the order of the recorded texts. The label has no
// WS_TABSTOP, so the edit is the first stop.
const qxwin::DialogItemTemplate kNameItems[] = {
    {"Static", "&Name:", 0xFFFF, WS_VISIBLE, 0, 7, 7, 40, 8},
    {"Edit", "", kNameEdit, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 50, 7, 100, 12},
    {"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 50, 30, 50, 14},
    {"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 104, 30, 50, 14},
};
const qxwin::DialogResource kDialogs[] = {
    {kNameDialog, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 160, 50, "Clip Name", 8,
     "MS Sans Serif", kNameItems},
};
const qxwin::ResourceTables kTables{.dialogs = kDialogs};

// What the dialog procedure saw.
struct Seen {
    std::vector<UINT> messages;
    std::string text;
    // Starts as true, so finding it false proves that the handler ran and saw the owner disabled.
    bool ownerEnabled = true;
    HWND owner = nullptr;
    // When false, NameProc ignores IDCANCEL and the dialog does not end itself.
    bool endOnCancel = true;
} g_seen;

INT_PTR CALLBACK NameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_SETFONT || message == WM_INITDIALOG) g_seen.messages.push_back(message);
    // TRUE for WM_INITDIALOG lets the system place the focus; FALSE for other messages leaves them
    // to the default handling.
    if (message != WM_COMMAND) return message == WM_INITDIALOG;
    char text[64];
    // Read before EndDialog, on each WM_COMMAND whichever control sent it, so the last text is
    // kept after the controls are gone. At most 63 characters fit.
    GetDlgItemTextA(dialog, kNameEdit, text, sizeof text);
    g_seen.text = text;
    if (LOWORD(wParam) == IDOK || (LOWORD(wParam) == IDCANCEL && g_seen.endOnCancel)) EndDialog(dialog, LOWORD(wParam));
    return TRUE;
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        qxwin::RegisterResources(Module(), &kTables);
        owner_ = CreateWindowExA(0, "Static", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr,
                                 Module(), nullptr);
        g_seen = Seen{};
        g_seen.owner = owner_;
    }
    void TearDown() override { qxwin::UnregisterResources(Module()); }

    // Returns what NameProc passed to EndDialog, or -1 when the dialog cannot be made.
    INT_PTR Run() { return DialogBoxParamA(Module(), MAKEINTRESOURCEA(kNameDialog), owner_, NameProc, 0); }

    qxtest::StrictResponder responder_;
    HWND owner_ = nullptr;
};

TEST_F(DialogTest, HandlerTypesAndPressesOkAndTheProcedureSeesTheText) {
    HWND shown = nullptr;
    responder_.HandleDialog([&](qxwin::DialogDriver& dialog) {
        shown = dialog.Dialog();
        // The owner is disabled only while the modal call runs, so this has to be read inside the
        // handler.
        g_seen.ownerEnabled = IsWindowEnabled(g_seen.owner) != FALSE;
        EXPECT_EQ(dialog.Text(IDOK), "OK");
        dialog.Type(kNameEdit, "Orders");
        dialog.Click(IDOK);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(g_seen.text, "Orders");
    // The template has DS_SETFONT, so the font message arrives before WM_INITDIALOG.
    EXPECT_EQ(g_seen.messages, (std::vector<UINT>{WM_SETFONT, WM_INITDIALOG}));
    EXPECT_FALSE(g_seen.ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_FALSE(IsWindow(shown));
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    EXPECT_EQ(qxwin::ShownModals()[0].Describe(), "dialog 6151 \"Clip Name\"");
    EXPECT_EQ(qxwin::ShownModals()[0].texts[0], "&Name:");
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
    // Pairs a driver key with the button it should press: Enter finds the BS_DEFPUSHBUTTON item,
    // Escape sends IDCANCEL.
    struct Case {
        void (qxwin::DialogDriver::*press)();
        INT_PTR result;
    };
    for (const Case& c : {Case{&qxwin::DialogDriver::PressEnter, IDOK}, Case{&qxwin::DialogDriver::PressEscape, IDCANCEL}}) {
        responder_.HandleDialog([&](qxwin::DialogDriver& dialog) { (dialog.*c.press)(); });
        EXPECT_EQ(Run(), c.result);
    }
}

TEST_F(DialogTest, TheItemFunctions) {
    responder_.HandleDialog([](qxwin::DialogDriver& driver) {
        HWND dialog = driver.Dialog();
        BOOL translated = TRUE;
        // An empty edit also gives 0; only the translated flag tells that from a typed 0.
        EXPECT_EQ(GetDlgItemInt(dialog, kNameEdit, &translated, FALSE), 0u);
        EXPECT_FALSE(translated);
        SetDlgItemInt(dialog, kNameEdit, 17, FALSE);
        EXPECT_EQ(GetDlgItemInt(dialog, kNameEdit, &translated, FALSE), 17u);
        EXPECT_TRUE(translated);
        SetDlgItemTextA(dialog, kNameEdit, "-5");
        EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, kNameEdit, &translated, TRUE)), -5);
        // Read as unsigned, the minus sign makes "-5" no number at all.
        GetDlgItemInt(dialog, kNameEdit, &translated, FALSE);
        EXPECT_FALSE(translated);
        EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), driver.Item(kNameEdit));
        // The search wraps: forward from Cancel, the last stop, it reaches the edit, and backward
        // from the edit it reaches Cancel.
        EXPECT_EQ(GetNextDlgTabItem(dialog, driver.Item(IDCANCEL), FALSE), driver.Item(kNameEdit));
        EXPECT_EQ(GetNextDlgTabItem(dialog, driver.Item(kNameEdit), TRUE), driver.Item(IDCANCEL));
        EXPECT_EQ(GetFocus(), driver.Item(kNameEdit));  // WM_INITDIALOG answered TRUE
        // "MS Sans Serif" 8 at 96 pixels per inch: an 11-pixel font, 5 pixels wide.
        RECT rect{4, 8, 8, 16};
        // Horizontal units are quarters of the character width and vertical ones eighths of its
        // height: 8 * 5 / 4 = 10 and 16 * 11 / 8 = 22.
        EXPECT_TRUE(MapDialogRect(dialog, &rect));
        EXPECT_EQ(rect.left, 5);
        EXPECT_EQ(rect.top, 11);
        EXPECT_EQ(rect.right, 10);
        EXPECT_EQ(rect.bottom, 22);
        driver.Click(IDCANCEL);
    });
    EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(DialogTest, MissingTemplateFails) {
    // A modal failure is -1, which no button id uses; the modeless call answers null instead.
    EXPECT_EQ(DialogBoxParamA(Module(), MAKEINTRESOURCEA(1), owner_, NameProc, 0), -1);
    EXPECT_EQ(CreateDialogParamA(Module(), MAKEINTRESOURCEA(1), owner_, NameProc, 0), nullptr);
}

TEST_F(DialogTest, ModelessDialogLivesUntilDestroyed) {
    HWND dialog = CreateDialogParamA(Module(), MAKEINTRESOURCEA(kNameDialog), owner_, NameProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner_);
    EXPECT_TRUE(EndDialog(dialog, IDOK));
    EXPECT_TRUE(IsWindow(dialog));  // EndDialog only marks the result
    DestroyWindow(dialog);
    // Only modal boxes are recorded, so a modeless dialog leaves the list empty.
    EXPECT_TRUE(qxwin::ShownModals().empty());
}

// Without a responder every modal takes its default answer: a dialog that will not end on
// IDCANCEL is ended all the same.
TEST_F(DialogTest, LenientRunsCancel) {
    qxwin::InstallResponder(nullptr);
    EXPECT_EQ(Run(), IDCANCEL);
    g_seen.endOnCancel = false;
    EXPECT_EQ(Run(), IDCANCEL);
    // The second button of Yes, No, Cancel is No, so the default answer follows MB_DEFBUTTON2 and
    // not the Cancel button.
    EXPECT_EQ(MessageBoxA(owner_, "Save?", "Painter", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    // Puts the fixture's responder back before teardown.
    qxwin::InstallResponder(&responder_);
}

TEST(MessageBoxTest, AnsweredByTheResponderAndRecorded) {
    qxtest::StrictResponder responder;
    responder.AnswerMessageBox(IDYES);
    EXPECT_EQ(MessageBoxA(nullptr, "Save changes?", "Window", MB_YESNO | MB_ICONQUESTION), IDYES);
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    EXPECT_EQ(qxwin::ShownModals()[0].text, "Save changes?");
    EXPECT_EQ(qxwin::ShownModals()[0].style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
}

// Has its own responder, whose whole life lies inside the macro that expects the failure.
void ShowUnansweredBox() {
    qxtest::StrictResponder responder;
    MessageBoxA(nullptr, "The object could not be saved.", "Window", MB_OK);
}

void AnswerWithAMissingButton() {
    qxtest::StrictResponder responder;
    responder.AnswerMessageBox(IDYES);
    // The refused IDYES falls back to OK. This check must hold, because EXPECT_NONFATAL_FAILURE
    // accepts exactly one failure.
    EXPECT_EQ(MessageBoxA(nullptr, "Done.", "Window", MB_OKCANCEL), IDOK);
}

TEST(MessageBoxTest, AnUnansweredBoxFailsAStrictTestNamingIt) {
    EXPECT_NONFATAL_FAILURE(ShowUnansweredBox(), "message box \"Window\": \"The object could not be saved.\"");
    // The 6 in the message is the value of IDYES.
    EXPECT_NONFATAL_FAILURE(AnswerWithAMissingButton(), "has no button 6");
}

}  // namespace
