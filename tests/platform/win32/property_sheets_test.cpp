/*
 * Runs modal property sheets from start to end and checks which notifications their pages receive,
 * in which order, and what PropertySheetA returns. The fixture registers dialog and string tables
 * under a module handle and binds each page record to a script through lParam. The page procedure
 * records what it is told in that script and answers from it. A test sets the answers, then runs
 * the sheet with a handler that drives it while PropertySheetA is still on the stack, and checks
 * the scripts afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/headless.h"
#include "tests/support/strict_responder.h"

namespace {

constexpr UINT kGeneralPage = 6107;
constexpr UINT kFontPage = 6108;
constexpr UINT kIconPage = 6109;
constexpr UINT kFontTitle = 50341;
constexpr UINT kSheetTitle = 50374;
constexpr int kSizeEdit = 4160;

// The handle is only a number used as a key. Registration, page records and header must all use
// the same one, or the templates and titles are not found.
HINSTANCE Module() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x4D00)); }

const qxwin::DialogItemTemplate kPageItems[] = {
    {"Edit", "", kSizeEdit, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 7, 7, 60, 12},
};
// The second page's caption is there to be overridden: its record has PSP_USETITLE, so the tab
// must read "Text Font". The first page has no such flag and takes "General" from its template.
const qxwin::DialogResource kDialogs[] = {
    {kGeneralPage, DS_SETFONT | WS_CHILD | WS_CAPTION, 0, 0, 0, 200, 120, "General", 8, "MS Sans Serif", kPageItems},
    {kFontPage, DS_SETFONT | WS_CHILD | WS_CAPTION, 0, 0, 0, 220, 100, "Unused caption", 8, "MS Sans Serif", kPageItems},
    {kIconPage, DS_SETFONT | WS_CHILD | WS_CAPTION, 0, 0, 0, 180, 140, "Icon", 8, "MS Sans Serif", kPageItems},
};
const qxwin::StringResource kStrings[] = {{kFontTitle, "Text Font"}, {kSheetTitle, "Options"}};
const qxwin::ResourceTables kTables{.strings = kStrings, .dialogs = kDialogs};

// What one page does and what it was told; bound through the page record's lParam.
struct PageScript {
    // Returned for PSN_KILLACTIVE, where a nonzero result keeps the page active. Tests flip it
    // while the sheet is running.
    bool refuseLeave = false;
    LRESULT applyAnswer = PSNRET_NOERROR;
    std::vector<UINT> codes;          // PSN_ codes in order, WM_INITDIALOG as 0
    std::vector<LPARAM> applyParams;  // PSHNOTIFY.lParam of each PSN_APPLY
    // Kept to compare addresses after the sheet has closed; it is not to be read through then.
    const PROPSHEETPAGEA* initRecord = nullptr;
    // Stays null until WM_INITDIALOG, so tests take null to mean that the page was never made.
    HWND window = nullptr;
};

// Finds the page's script, logs the notification and sends back the scripted answer. The script
// comes from the record on WM_INITDIALOG and from the window's user data on later messages.
INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* record = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        auto* script = reinterpret_cast<PageScript*>(record->lParam);
        // Only WM_INITDIALOG carries the record, so the script pointer is stored in the window for
        // the messages that follow.
        SetWindowLongPtrA(page, DWLP_USER, record->lParam);
        script->initRecord = record;
        script->window = page;
        script->codes.push_back(0);
        return TRUE;
    }
    auto* script = reinterpret_cast<PageScript*>(GetWindowLongPtrA(page, DWLP_USER));
    // Messages can arrive before WM_INITDIALOG has stored the script, so null is an expected state
    // here.
    if (script == nullptr || message != WM_NOTIFY) return FALSE;
    auto* notify = reinterpret_cast<const PSHNOTIFY*>(lParam);
    script->codes.push_back(notify->hdr.code);
    // Zero lets a page be left and equals PSNRET_NOERROR, so it suits the notifications that have
    // no scripted answer.
    LRESULT answer = 0;
    if (notify->hdr.code == PSN_KILLACTIVE) answer = script->refuseLeave;
    if (notify->hdr.code == PSN_APPLY) {
        script->applyParams.push_back(notify->lParam);
        answer = script->applyAnswer;
    }
    // A dialog procedure's return value only says that the message was handled. The answer itself
    // travels in DWLP_MSGRESULT, without which a refusal would not reach the sheet.
    SetWindowLongPtrA(page, DWLP_MSGRESULT, answer);
    return TRUE;
}

class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        qxwin::RegisterResources(Module(), &kTables);
        owner_ = CreateWindowExA(0, "Static", "Painter", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                                 nullptr, Module(), nullptr);
        records_ = {
            Record(kGeneralPage, PSP_HASHELP, nullptr, &scripts_[0]),
            Record(kFontPage, PSP_USETITLE, MAKEINTRESOURCEA(kFontTitle), &scripts_[1]),
            Record(kIconPage, PSP_HASHELP | PSP_USETITLE, "Icon File", &scripts_[2]),
        };
        header_ = PROPSHEETHEADERA{};
        header_.dwSize = sizeof header_;
        header_.dwFlags = PSH_PROPSHEETPAGE;
        header_.hwndParent = owner_;
        header_.hInstance = Module();
        header_.pszCaption = MAKEINTRESOURCEA(kSheetTitle);
        header_.nPages = static_cast<UINT>(records_.size());
        // The header points into the vector's storage. Tests may edit records in place, but adding
        // one could move them and leave this pointer dangling.
        header_.ppsp = records_.data();
    }
    void TearDown() override { qxwin::UnregisterResources(Module()); }

    static PROPSHEETPAGEA Record(UINT id, DWORD flags, LPCSTR title, PageScript* script) {
        return PROPSHEETPAGEA{sizeof(PROPSHEETPAGEA), flags, Module(), MAKEINTRESOURCEA(id), nullptr, title,
                              PageProc, reinterpret_cast<LPARAM>(script), nullptr, nullptr};
    }

    INT_PTR Run(qxwin::SheetHandler handler) {
        // The handler has to be in place first: PropertySheetA is modal and returns only when the
        // sheet has ended, so the handler must press OK or Cancel.
        responder_.HandleSheet(std::move(handler));
        return PropertySheetA(&header_);
    }

    qxtest::StrictResponder responder_;
    HWND owner_ = nullptr;
    PageScript scripts_[3];
    std::vector<PROPSHEETPAGEA> records_;
    PROPSHEETHEADERA header_{};
};

TEST_F(PropertySheetTest, PagesAreMadeOnFirstActivationAndOkAppliesEveryMadePage) {
    header_.nStartPage = 1;
    std::vector<UINT> codesWhenShown;
    // Page 1 opens first and page 0 is made when it is selected. Page 2 is never visited, so it
    // has no window and gets no notifications, not even on OK.
    INT_PTR result = Run([&](qxwin::SheetDriver& sheet) {
        EXPECT_EQ(sheet.CurrentPage(), 1);
        EXPECT_EQ(scripts_[0].window, nullptr);
        EXPECT_EQ(scripts_[2].window, nullptr);
        EXPECT_TRUE(sheet.SelectPage(0));
        EXPECT_FALSE(IsWindowVisible(scripts_[1].window));
        EXPECT_TRUE(IsWindowVisible(scripts_[0].window));
        sheet.Page().Type(kSizeEdit, "12");
        EXPECT_EQ(GetParent(scripts_[0].window), sheet.Sheet());
        sheet.PressOk();
    });
    EXPECT_EQ(result, 1);
    // Each made page gets PSN_KILLACTIVE once: page 1 when page 0 is selected, page 0 when OK is
    // pressed. PSN_APPLY then goes to both, including the hidden one.
    EXPECT_EQ(scripts_[1].codes, (std::vector<UINT>{0, PSN_SETACTIVE, PSN_KILLACTIVE, PSN_APPLY}));
    EXPECT_EQ(scripts_[0].codes, (std::vector<UINT>{0, PSN_SETACTIVE, PSN_KILLACTIVE, PSN_APPLY}));
    EXPECT_TRUE(scripts_[2].codes.empty());
    // The notification's lParam is TRUE for OK and FALSE for Apply, which lets a page tell whether
    // the sheet is closing.
    EXPECT_EQ(scripts_[0].applyParams, (std::vector<LPARAM>{TRUE}));
    // WM_INITDIALOG carries the sheet's copy of the record, with the caller's lParam.
    EXPECT_NE(scripts_[0].initRecord, &records_[0]);
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    const qxwin::ModalRecord& shown = qxwin::ShownModals()[0];
    EXPECT_EQ(shown.kind, qxwin::ModalKind::PropertySheet);
    EXPECT_EQ(shown.caption, "Options");
    EXPECT_EQ(shown.owner, owner_);
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"General", "Text Font", "Icon File"}));
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(PropertySheetTest, APageThatRefusesToBeLeftKeepsTheSheetOpenOnIt) {
    scripts_[0].refuseLeave = true;
    INT_PTR result = Run([&](qxwin::SheetDriver& sheet) {
        EXPECT_FALSE(sheet.SelectPage(2));
        EXPECT_EQ(sheet.CurrentPage(), 0);
        EXPECT_EQ(scripts_[2].window, nullptr);
        // OK asks the active page for leave before applying anything, so the refusal ends the
        // attempt there. This is why only one apply is counted at the end, from the second press.
        sheet.PressOk();
        EXPECT_FALSE(sheet.Ended());
        EXPECT_EQ(sheet.CurrentPage(), 0);
        EXPECT_TRUE(IsWindowVisible(sheet.Sheet()));
        scripts_[0].refuseLeave = false;
        sheet.PressOk();
        EXPECT_TRUE(sheet.Ended());
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(scripts_[0].applyParams.size(), 1u);
}

TEST_F(PropertySheetTest, AnInvalidApplyStopsAndShowsThatPage) {
    scripts_[0].applyAnswer = PSNRET_INVALID;
    INT_PTR result = Run([&](qxwin::SheetDriver& sheet) {
        // All three pages are visited so that each exists and would be applied. The sheet is on
        // page 2 when OK is pressed, and page 0, applied first, pulls it back.
        ASSERT_TRUE(sheet.SelectPage(1));
        ASSERT_TRUE(sheet.SelectPage(2));
        sheet.PressOk();
        EXPECT_FALSE(sheet.Ended());
        EXPECT_EQ(sheet.CurrentPage(), 0);
        EXPECT_TRUE(IsWindowVisible(scripts_[0].window));
        EXPECT_FALSE(IsWindowVisible(scripts_[2].window));
        EXPECT_TRUE(scripts_[1].applyParams.empty());  // the pages after it are not applied
        sheet.PressCancel();
    });
    EXPECT_EQ(result, 0);
    // Cancel reaches each made page, hidden or not. All three were made, so no list of codes is
    // empty here.
    for (const PageScript& script : scripts_) EXPECT_EQ(script.codes.back(), PSN_RESET);
}

TEST_F(PropertySheetTest, ChangedPagesEnableApplyWhichAppliesWithoutClosing) {
    INT_PTR result = Run([&](qxwin::SheetDriver& sheet) {
        EXPECT_FALSE(sheet.IsApplyEnabled());
        PropSheet_Changed(sheet.Sheet(), scripts_[0].window);
        EXPECT_TRUE(sheet.IsApplyEnabled());
        PropSheet_UnChanged(sheet.Sheet(), scripts_[0].window);
        EXPECT_FALSE(sheet.IsApplyEnabled());
        PropSheet_Changed(sheet.Sheet(), scripts_[0].window);
        sheet.PressApply();
        EXPECT_FALSE(sheet.Ended());
        EXPECT_FALSE(sheet.IsApplyEnabled());
        EXPECT_EQ(scripts_[0].applyParams, (std::vector<LPARAM>{FALSE}));
        // Help goes to the active page, whose record carries PSP_HASHELP.
        sheet.PressHelp();
        EXPECT_EQ(scripts_[0].codes.back(), PSN_HELP);
        sheet.PressCancel();
    });
    EXPECT_EQ(result, 1);  // applied before it was cancelled
}

// The strip of page tabs among the sheet's children.
HWND TabStrip(HWND sheet) {
    // Walks the direct children and compares class names, as the page dialogs and buttons are
    // children of the sheet too. Gives null if no tab control is among them.
    for (HWND child = GetWindow(sheet, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = "";
        GetClassNameA(child, name, sizeof name);
        if (std::string(name) == WC_TABCONTROLA) return child;
    }
    return nullptr;
}

// Clicks the middle of a tab. The rectangle is in the strip's client coordinates and is converted
// to a screen point for the mouse.
void ClickTab(HWND strip, int index) {
    RECT rect{};
    SendMessageA(strip, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    // Moves the clock past the double-click time so that two clicks in a row count as separate
    // single clicks.
    qxwin::AdvanceClock(GetDoubleClickTime() + 1);
    qxwin::Click(qxwin::MouseButton::Left, qxwin::ScreenPoint(strip, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
}

TEST_F(PropertySheetTest, AClickOnAPageTabChangesPageUnlessTheActivePageRefuses) {
    Run([&](qxwin::SheetDriver& sheet) {
        HWND strip = TabStrip(sheet.Sheet());
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(SendMessageA(strip, TCM_GETITEMCOUNT, 0, 0), 3);
        ClickTab(strip, 2);
        EXPECT_EQ(sheet.CurrentPage(), 2);
        EXPECT_TRUE(IsWindowVisible(scripts_[2].window));
        EXPECT_FALSE(IsWindowVisible(scripts_[0].window));

        scripts_[2].refuseLeave = true;
        ClickTab(strip, 1);
        EXPECT_EQ(sheet.CurrentPage(), 2);
        EXPECT_EQ(SendMessageA(strip, TCM_GETCURSEL, 0, 0), 2);
        // The refusal comes before the target page is made, so page 1 still has no window.
        EXPECT_EQ(scripts_[1].window, nullptr);

        scripts_[2].refuseLeave = false;
        EXPECT_TRUE(sheet.SelectPage(0));  // the driver's choice shows on the strip too
        EXPECT_EQ(SendMessageA(strip, TCM_GETCURSEL, 0, 0), 0);
        sheet.PressCancel();
    });
}

TEST_F(PropertySheetTest, TitlePrefixAndStartPageByTitle) {
    header_.dwFlags |= PSH_PROPTITLE | PSH_USEPSTARTPAGE;
    // This member shares its storage with nStartPage, and the flag above makes it a title to look
    // up. "Icon File" is the third page, index 2.
    header_.pStartPage = "Icon File";
    Run([&](qxwin::SheetDriver& sheet) {
        EXPECT_EQ(sheet.CurrentPage(), 2);
        EXPECT_EQ(sheet.PageTitle(1), "Text Font");
        sheet.PressCancel();
    });
    EXPECT_EQ(qxwin::ShownModals().back().caption, "Properties for Options");
}

TEST_F(PropertySheetTest, SheetsThatCannotBeMadeAnswerMinusOne) {
    // No template has this id. The sheet fails although this page would be made only when visited,
    // and page 0's empty log shows that the failure comes before any page is initialised.
    records_[2].pszTemplate = MAKEINTRESOURCEA(9999);
    EXPECT_EQ(PropertySheetA(&header_), -1);
    records_[2].pszTemplate = MAKEINTRESOURCEA(kIconPage);
    // Without PSH_PROPSHEETPAGE the page pointer is taken as an array of page handles, which these
    // records are not.
    header_.dwFlags = 0;
    EXPECT_EQ(PropertySheetA(&header_), -1);
    EXPECT_TRUE(qxwin::ShownModals().empty());
    EXPECT_TRUE(scripts_[0].codes.empty());
}

}  // namespace
