/*
 * Runs dialog objects as modal and modeless dialogs and as a property sheet page. The window
 * procedures tie an object to its window at WM_INITDIALOG, and from then on messages reach its
 * DialogProc, where NameDialog records them. The responder plays the user, so its script has to be
 * set before the call that opens the dialog. The fixture registers the dialog template for each
 * test and supplies the windows that can own a dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/module/dialog_base.h"
#include "platform/host/context_record.h"
#include "platform/win32/property_sheet_manager.h"
#include "tests/support/strict_responder.h"

namespace {

constexpr UINT kTemplate = 6141;
constexpr int kEdit = 4151;

HINSTANCE Module() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x4C00)); }

const qxwin::DialogItemTemplate kItems[] = {
    {"Edit", "", kEdit, WS_VISIBLE | WS_TABSTOP, 0, 5, 5, 80, 12},
    {"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 5, 20, 40, 14},
};
// DS_SETFONT makes the dialog manager send WM_SETFONT before WM_INITDIALOG, which gives the tests
// a message that arrives before the object is bound.
const qxwin::DialogResource kDialogs[] = {
    {kTemplate, DS_SETFONT | WS_POPUP | WS_CAPTION, 0, 0, 0, 100, 40, "Rename", 8, "MS Sans Serif", kItems},
};
const qxwin::ResourceTables kTables{.dialogs = kDialogs};

class NameDialog : public CQX_Dialog {
public:
    explicit NameDialog(ContextRecord* context) : CQX_Dialog(context, Module()) { templateId = kTemplate; }
    BOOL DialogProc(UINT message, WPARAM wParam, LPARAM) override {
        // Recorded before any handling, so the first entry tells which message reached the object
        // first.
        messages.push_back(message);
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            char buffer[32];
            // Read before EndDialog, while the edit control still exists.
            GetDlgItemTextA(window, kEdit, buffer, sizeof buffer);
            text = buffer;
            EndDialog(window, IDOK);
            return TRUE;
        }
        // TRUE at WM_INITDIALOG lets the dialog manager set the focus; FALSE for other messages
        // leaves them to the default handling.
        return message == WM_INITDIALOG;
    }
    std::vector<UINT> messages;
    std::string text;
};

class DialogBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        qxwin::RegisterResources(Module(), &kTables);
        frame_ = CreateWindowExA(0, "Static", "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr, nullptr, nullptr, nullptr);
        owner_ = CreateWindowExA(0, "Static", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        // DialogOwner stays null here, so the frame is the owner unless a test sets another
        // window.
        context_ = ContextRecord{};
        context_.FrameWindow = frame_;
    }
    void TearDown() override { qxwin::UnregisterResources(Module()); }

    qxtest::StrictResponder responder_;
    HWND frame_ = nullptr;
    HWND owner_ = nullptr;
    ContextRecord context_{};
};

TEST_F(DialogBaseTest, ModalRunBindsAtInitDialogAndReturnsTheEndResult) {
    NameDialog dialog(&context_);
    // DoModal does not return until the dialog has ended, so the user's steps are handed over
    // beforehand.
    responder_.HandleDialog([](qxwin::DialogDriver& driver) {
        driver.Type(kEdit, "w_orders");
        driver.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.text, "w_orders");
    ASSERT_FALSE(dialog.messages.empty());
    EXPECT_EQ(dialog.messages.front(), static_cast<UINT>(WM_INITDIALOG));  // WM_SETFONT never reached it
    EXPECT_EQ(qxwin::ShownModals().back().owner, frame_);
}

TEST_F(DialogBaseTest, MessagesBeforeInitDialogAnswerFalseUnbound) {
    HWND dialog = CreateWindowExA(0, "#32770", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    NameDialog object(&context_);
    // Before WM_INITDIALOG there is no object to pass the message to. The procedure answers FALSE
    // and binds nothing.
    EXPECT_EQ(QX_DialogBoxProc(dialog, WM_SETFONT, 0, 0), FALSE);
    EXPECT_EQ(CQX_Dialog::FromDialog(dialog), nullptr);
    EXPECT_TRUE(object.messages.empty());
    // At WM_INITDIALOG a page receives the address of its PROPSHEETPAGE rather than its own
    // parameter, so the object has to be fetched from the lParam inside that record.
    PROPSHEETPAGEA page{sizeof page, 0, nullptr, nullptr, nullptr, nullptr, QX_PropertyPageProc,
                        reinterpret_cast<LPARAM>(&object), nullptr, nullptr};
    EXPECT_EQ(QX_PropertyPageProc(dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&page)), TRUE);
    EXPECT_EQ(CQX_Dialog::FromDialog(dialog), &object);
    EXPECT_EQ(object.window, dialog);
    // The window is still bound to the object, which goes out of scope when the test ends, so the
    // window is destroyed first.
    DestroyWindow(dialog);
}

TEST_F(DialogBaseTest, OwnerIsTheDialogOwnerElseTheFrame) {
    NameDialog dialog(&context_);
    EXPECT_EQ(dialog.OwnerWindow(), frame_);
    // Changed after the dialog object was made: the owner is looked up at the call, not stored at
    // construction.
    context_.DialogOwner = owner_;
    EXPECT_EQ(dialog.OwnerWindow(), owner_);
    dialog.CreateModeless();
    ASSERT_NE(dialog.window, nullptr);
    EXPECT_EQ(GetWindow(dialog.window, GW_OWNER), owner_);
    // The template lacks WS_VISIBLE, so CreateModeless has to show the window itself.
    EXPECT_TRUE(IsWindowVisible(dialog.window));
    DestroyWindow(dialog.window);  // the object must outlive its dialog
}

// A page object: refuses an empty name on apply, keeping the sheet open on it.
class NamePage : public NameDialog {
public:
    using NameDialog::NameDialog;
    BOOL DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Notifications are kept apart from the other messages, so they do not appear in the
        // messages list.
        if (message != WM_NOTIFY) return NameDialog::DialogProc(message, wParam, lParam);
        auto* notify = reinterpret_cast<const PSHNOTIFY*>(lParam);
        notifications.push_back(notify->hdr.code);
        if (notify->hdr.code != PSN_APPLY) return FALSE;
        char buffer[32];
        GetDlgItemTextA(window, kEdit, buffer, sizeof buffer);
        text = buffer;
        // A dialog procedure's return value just says that the message was handled; the answer to
        // PSN_APPLY travels in DWLP_MSGRESULT. An empty text gives PSNRET_INVALID, which keeps the
        // sheet open.
        SetWindowLongPtrA(window, DWLP_MSGRESULT, text.empty() ? PSNRET_INVALID : PSNRET_NOERROR);
        return TRUE;
    }
    std::vector<UINT> notifications;
};

TEST_F(DialogBaseTest, PageObjectsServeASheetThroughThePageProcedure) {
    NamePage page(&context_);
    PROPSHEETPAGEA record{sizeof record, PSP_HASHELP, Module(), MAKEINTRESOURCEA(kTemplate), nullptr, nullptr,
                          QX_PropertyPageProc, reinterpret_cast<LPARAM>(&page), nullptr, nullptr};
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    // Tells the sheet to read ppsp as an array of page records instead of page handles.
    header.dwFlags = PSH_PROPSHEETPAGE;
    header.hwndParent = page.OwnerWindow();
    header.hInstance = Module();
    header.pszCaption = "Options";
    header.nPages = 1;
    header.ppsp = &record;
    // The first OK meets an empty name and is refused, so the sheet must still be open. After
    // "w_main" is typed, the second OK closes it.
    responder_.HandleSheet([&](qxwin::SheetDriver& sheet) {
        EXPECT_EQ(page.window, qxwin::SheetPageWindow(sheet.Sheet(), 0));
        sheet.PressOk();
        EXPECT_FALSE(sheet.Ended());
        sheet.Page().Type(kEdit, "w_main");
        sheet.PressOk();
    });
    EXPECT_EQ(QXVM_PropertySheet(&header), 1);
    EXPECT_EQ(page.text, "w_main");
    EXPECT_EQ(page.messages.front(), static_cast<UINT>(WM_INITDIALOG));
    // PSN_SETACTIVE comes when the page is shown. The two presses of OK then send PSN_KILLACTIVE
    // and PSN_APPLY each, the first pair ending in the refusal.
    EXPECT_EQ(page.notifications,
              (std::vector<UINT>{PSN_SETACTIVE, PSN_KILLACTIVE, PSN_APPLY, PSN_KILLACTIVE, PSN_APPLY}));
    EXPECT_EQ(qxwin::ShownModals().back().owner, frame_);
}

}  // namespace
