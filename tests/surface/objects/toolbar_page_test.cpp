/*
 * Drives the toolbar property page of a window object through a modal property sheet and checks
 * what it leaves behind. The fixture opens a painter, builds a window object from a class made on
 * the spot and makes it the painted object. A test fills the window's toolbar copies first,
 * because the page starts from them, then runs the sheet with a handler that types, clicks and
 * ends it, and compares the copies afterwards. The last test follows accepted values further, into
 * the definition's extension, the written source lines and the undo manager.
 */
#include "surface/objects/toolbar_page.h"

#include "framework/module/module_startup.h"
#include "platform/qxsys/services_log.h"
#include "platform/qxvm/class_builder.h"
#include "platform/win32/headless.h"
#include "resources/resource_ids.h"
#include "surface/objects/window_object.h"
#include "surface/source_values.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/strict_responder.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

using namespace qxtest;
using Atom = QXWS_PropertyAtom;

// The ToolBar page of a painted window in a sheet built as the environment builds it: from the
// module's template 6131, with the window painter as the page's parameter.
class ToolbarPageTest : public ControlsPainterTest {
protected:
    // The painter is declared before builder_, so Open() has run by the time Context() is asked
    // for the class table.
    ToolbarPageTest() : painter(Open()), builder_(Context()->ClassTable, "tb.qxl", "w_tb", QXVM_CLASS_WINDOW) {
        window = new CQXWS_WindowObject(painter->serviceContainer.Get());
        RuntimeInstance* instance = QXVM_CreateInstance(Context()->ClassTable, builder_.Main());
        EXPECT_EQ(window->InitFromInstance(instance, FALSE, QXVM_NONE_ID, builder_.Group(), builder_.Main()), S_OK);
        QXVM_DestroyInstance(Context()->ClassTable, instance);
        // The instance served only to initialise the window and was destroyed just above, so the
        // definition must not keep a pointer to it.
        window->Definition->Instance = nullptr;
        // The page is handed the painter alone, so the window has to be reachable from it before a
        // sheet runs.
        QXVM_ListAppend(painter->ControlList, window);
        painter->PaintedObject = window;
    }
    ~ToolbarPageTest() override { Close(); }

    // Runs the sheet with the page; the handler drives it and must end it. A message box the
    // page shows meanwhile is answered with the button.
    void RunSheet(const std::function<void(qxwin::SheetDriver&)>& handler, int boxButton = 0) {
        // PSP_HASHELP enables the Help button, which one of the tests presses.
        PROPSHEETPAGEA page{sizeof page, PSP_HASHELP, g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_DIALOG_TOOLBAR_PAGE),
                            nullptr, nullptr, QXWS_DlgTBProc, reinterpret_cast<LPARAM>(painter), nullptr, nullptr};
        PROPSHEETHEADERA header{};
        header.dwSize = sizeof header;
        // With PSH_PROPSHEETPAGE the header's ppsp is read as an array of page structures; without
        // it the same field would be taken for page handles.
        header.dwFlags = PSH_PROPSHEETPAGE;
        header.hwndParent = painter->Window();
        header.pszCaption = "Window";
        header.nPages = 1;
        header.ppsp = &page;
        // The answers are set up before PropertySheetA, which is modal and returns only after the
        // handler has ended the sheet.
        responder_.HandleSheet(handler);
        // Zero is no button id (IDOK is 1), so it can stand for a run in which no message box is
        // expected.
        if (boxButton != 0) responder_.AnswerMessageBox(boxButton);
        PropertySheetA(&header);
    }
    // Visibility is left out; a test that depends on it sets ToolbarVisibleCopy itself.
    void SetCopies(LONG x, LONG y, LONG width, LONG height, LONG alignment) {
        window->ToolbarXCopy = x;
        window->ToolbarYCopy = y;
        window->ToolbarWidthCopy = width;
        window->ToolbarHeightCopy = height;
        window->ToolbarAlignmentCopy = alignment;
    }
    // The order is x, y, width, height, alignment, visible, and expected vectors must follow it.
    std::vector<LONG> Copies() const {
        return {window->ToolbarXCopy, window->ToolbarYCopy, window->ToolbarWidthCopy, window->ToolbarHeightCopy,
                window->ToolbarAlignmentCopy, LONG(window->ToolbarVisibleCopy)};
    }

    TestControlsPainter* painter;
    CQXWS_WindowObject* window = nullptr;
    StrictResponder responder_;

private:
    qxvm::ClassBuilder builder_;
};

// A refused value keeps the sheet on the page with that edit selected, and stores nothing.
TEST_F(ToolbarPageTest, AValueThatIsNoToolbarNumberIsRefusedAtTheFirstSuchEdit) {
    // In the first row both edits are bad and X is the one reported; in the second 3 passes, so
    // the check moves on to Y. 40000 is above 32767, and 99999999999 does not even fit in 32 bits.
    const struct {
        const char* x;
        const char* y;
        int refused;  // the edit reported
    } kCases[] = {
        {"-1", "-5", QXWS_IDC_TOOLBAR_X},
        {"3", "40000", QXWS_IDC_TOOLBAR_Y},
        {"99999999999", "0", QXWS_IDC_TOOLBAR_X},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.x);
        SetCopies(1, 2, 3, 4, 0);
        const std::vector<LONG> before = Copies();
        // The record of shown modals grows over the cases, so each case counts from where it
        // began.
        const size_t shown = qxwin::ShownModals().size();
        RunSheet([&](qxwin::SheetDriver& sheet) {
            sheet.Page().Type(QXWS_IDC_TOOLBAR_X, c.x);
            sheet.Page().Type(QXWS_IDC_TOOLBAR_Y, c.y);
            sheet.PressOk();
            EXPECT_FALSE(sheet.Ended());
            HWND edit = sheet.Page().Item(c.refused);
            EXPECT_EQ(GetFocus(), edit);
            DWORD start = 0, end = 0;
            // A selection from 0 to the text's length covers the whole entry, so the next typing
            // replaces it.
            SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 0u);
            EXPECT_EQ(end, DWORD(GetWindowTextLengthA(edit)));
            // The refused OK left the sheet open, so the handler has to end it here or
            // PropertySheetA would not return.
            sheet.PressCancel();
        }, IDOK);
        ASSERT_EQ(qxwin::ShownModals().size(), shown + 2);  // the sheet, then one message box
        const qxwin::ModalRecord& box = qxwin::ShownModals().back();
        EXPECT_EQ(box.text, "This is not a valid number.");
        EXPECT_EQ(box.caption, "Window");
        EXPECT_EQ(box.style & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        EXPECT_EQ(Copies(), before);
    }
}

// Alignment 7 matches none of the choices, so the page falls back to Top, and OK stores that
// choice as 1 in place of the 7. Help is pressed first, which leaves the sheet open and only adds
// its context to the service log.
TEST_F(ToolbarPageTest, AnAlignmentOutsideTheValuesShowsTopAndAppliesTop) {
    SetCopies(0, 0, 0, 0, 7);
    RunSheet([&](qxwin::SheetDriver& sheet) {
        EXPECT_TRUE(sheet.Page().IsChecked(QXWS_IDC_TOOLBAR_TOP));
        EXPECT_FALSE(sheet.Page().IsChecked(QXWS_IDC_TOOLBAR_LEFT));
        sheet.PressHelp();
        sheet.PressOk();
    });
    EXPECT_EQ(window->ToolbarAlignmentCopy, 1);
    const auto& log = qxsys::ServiceLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "help: context 251"), log.end());
}

// The applied settings reach the window's properties, its definition and its source lines in
// one undo step.
TEST_F(ToolbarPageTest, AnAcceptedApplyWritesTheWindowsToolbarPropertiesInOneStep) {
    SetCopies(0, 0, 0, 0, 1);
    window->ToolbarVisibleCopy = 1;
    RunSheet([&](qxwin::SheetDriver& sheet) {
        EXPECT_EQ(sheet.Page().Text(QXWS_IDC_TOOLBAR_X), "0");
        sheet.Page().Type(QXWS_IDC_TOOLBAR_X, "12");
        sheet.Page().Type(QXWS_IDC_TOOLBAR_HEIGHT, "34");
        sheet.Page().Check(QXWS_IDC_TOOLBAR_VISIBLE, false);
        // Picking Float clears Top, as the alignment buttons exclude each other.
        sheet.Page().Click(QXWS_IDC_TOOLBAR_FLOAT);
        EXPECT_FALSE(sheet.Page().IsChecked(QXWS_IDC_TOOLBAR_TOP));
        sheet.PressOk();
    });
    // X and height are the typed 12 and 34, Y and width keep their 0, Float is stored as 4 and the
    // cleared check box as 0.
    EXPECT_EQ(Copies(), (std::vector<LONG>{12, 0, 0, 34, 4, 0}));
    const WindowDefinitionExtension* stored = window->Extension();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(std::vector<LONG>({stored->ToolbarX, stored->ToolbarHeight, stored->ToolbarAlignment,
                                 LONG(stored->ToolbarVisible)}),
              std::vector<LONG>({12, 34, 4, 0}));
    void* found = nullptr;
    ASSERT_EQ(window->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &found), S_OK);
    auto type = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(static_cast<IQXWS_PropertyCollection*>(found));
    std::string lines;
    QXWS_WriteInitialValues(FALSE, type.Get(), lines);
    // The line end is part of the searched text, so that a value such as 120 could not pass for
    // 12.
    EXPECT_NE(lines.find("integer ToolbarX = 12\r\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("integer ToolbarHeight = 34\r\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("ToolbarVisible = false\r\n"), std::string::npos) << lines;
    // One step takes every change back.
    ASSERT_EQ(painter->undoManager->Undo(), S_OK);
    // These are the definition's values from before the Apply: position and height 0, alignment 1,
    // visible 1.
    EXPECT_EQ(std::vector<LONG>({stored->ToolbarX, stored->ToolbarHeight, stored->ToolbarAlignment,
                                 LONG(stored->ToolbarVisible)}),
              std::vector<LONG>({0, 0, 1, 1}));
}

}  // namespace
