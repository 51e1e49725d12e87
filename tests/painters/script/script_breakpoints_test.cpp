// The script view's breakpoints: the markers of the shown script's breakpoints in the editor's
// margin, the store the views of one context share, the commands and the context menu's
// breakpoint items.
#include <gtest/gtest.h>

#include "framework/painter/command_ids.h"
#include "platform/qxscr/breakpoint_service.h"
#include "platform/qxvm/memory.h"
#include "platform/win32/headless.h"
#include "tests/painters/script/script_view_fixture.h"
#include "tests/support/strict_responder.h"

namespace {

// Set stores breakpoints under this class and event, and Show puts the same pair into the view. A
// breakpoint counts as shown only while both match, which is why tests use kShownEvent + 1 for one
// that belongs elsewhere.
constexpr TypeId kShownClass = 0x80010002;
constexpr WORD kShownEvent = 5;

// The constructor leaves every test with one view on a three-line event script and an enabled
// editor. A test that needs a second view calls Show(Make()) again.
class ScriptBreakpointsTest : public qxtest::ScriptViewTest {
protected:
    ScriptBreakpointsTest() { view = Show(Make()); }
    // The fields are written directly instead of opening a script, so the class needs no entry in
    // the class table. The text has three lines, hence the three characters the tests expect from
    // Glyphs.
    CQXWS_ScriptView* Show(CQXWS_ScriptView* shown) {
        shown->currentClassId = kShownClass;
        shown->currentRoutine = kShownEvent;
        shown->scriptMode = QXWS_MODE_EVENT;
        shown->scriptViewFlag = TRUE;
        shown->editor->Enable(TRUE);
        shown->editor->SetText("one\ntwo\nthree");
        return shown;
    }
    // Goes through the view's service, not through a command, so neither the caret nor the shown
    // script matters. Lines count from 1, and enabled 0 stores a disabled breakpoint.
    void Set(CQXWS_ScriptView* on, DWORD line, WORD routine = kShownEvent, DWORD enabled = 1) {
        on->breakpointService->SetBreakpoint(kShownClass, routine, line, enabled, 0, 0, 0, Context(), 1);
    }
    // The cast holds only while the view's service is a CQXSCR_BreakpointService; nothing checks
    // it at run time.
    static qxscr::BreakpointStore& StoreOf(CQXWS_ScriptView* on) {
        return static_cast<CQXSCR_BreakpointService*>(on->breakpointService.Get())->Store();
    }
    // The line's glyph as the session runner prints it: 'B', 'b' or ' '.
    static char Glyph(CQXWS_ScriptView* on, size_t line) {
        // Breakpoint lines count from 1 and the model's from 0, hence line - 1. The marker is read
        // as two DWORDs: the first says whether there is a breakpoint, the second whether it is
        // enabled. So {1, 1} gives 'B', {1, 0} gives 'b', and a null marker or a first value of 0
        // gives a blank.
        const auto* marker = static_cast<const DWORD*>(EditorOf(on)->Model().LineData(line - 1));
        return marker == nullptr || marker[0] == 0 ? ' ' : marker[1] != 0 ? 'B' : 'b';
    }
    // One character for each line of the model, so a comparison checks the line count too: " B "
    // means three lines with only the second marked.
    static std::string Glyphs(CQXWS_ScriptView* on) {
        std::string glyphs;
        for (size_t line = 1; line <= EditorOf(on)->Model().LineCount(); ++line) glyphs += Glyph(on, line);
        return glyphs;
    }
    void CaretTo(LONG line) { view->editor->SetCaretLine(line, 1); }
    // The items of the menu the view shows for the command (0: the whole context menu).
    qxwin::ModalRecord ShownMenu(UINT command) {
        // The answer must be set before the call below, which opens the menu.
        responder.PickMenuCommand(0);
        view->QXWS_ShowScriptContextMenu(command);
        EXPECT_FALSE(qxwin::ShownModals().empty());
        // EXPECT does not leave the function, so the empty case is handled again here; back() on
        // an empty list would be undefined.
        return qxwin::ShownModals().empty() ? qxwin::ModalRecord{} : qxwin::ShownModals().back();
    }
    static bool Grayed(const qxwin::ModalRecord& menu, UINT command) {
        // A command that is not in the menu fails the test by itself, so the false returned after
        // the loop cannot pass for an item that is present and enabled.
        for (const qxwin::ModalMenuItem& item : menu.menuItems)
            if (item.command == command) return (item.state & MF_GRAYED) != 0;
        ADD_FAILURE() << "no command " << command;
        return false;
    }

    qxtest::StrictResponder responder;
    CQXWS_ScriptView* view = nullptr;
};

TEST_F(ScriptBreakpointsTest, OnlyTheShownScriptsBreakpointsAreMarked) {
    Set(view, 2);
    Set(view, 3, kShownEvent + 1);
    EXPECT_EQ(Glyphs(view), " B ");
    EXPECT_EQ(QXVM_ListOp5042(view->breakpointList), 2u) << "the other event's breakpoint stays listed";
    EXPECT_EQ(view->ShownBreakpoints().size(), 1u);
}

TEST_F(ScriptBreakpointsTest, TheViewsOfOneContextShareTheStore) {
    CQXWS_ScriptView* other = Show(Make());
    // Set through the second view, yet the first one shows the marker without being refreshed by
    // the test.
    Set(other, 1);
    EXPECT_EQ(Glyphs(view), "B  ");
    EXPECT_EQ(&StoreOf(view), &StoreOf(other));
    QXSCR_BreakpointRecord* breakpoint = view->ShownBreakpointAt(1);
    ASSERT_NE(breakpoint, nullptr);
    // Writing the record directly tells no view, so the glyph stays 'B' until a change is
    // reported. That lets the two reports below be told apart by their window alone.
    breakpoint->enabled = 0;
    // A change reported from this view's own window is not taken again; another's is.
    BreakpointChange own{view->window, breakpoint, 3};
    view->OnBreakpointChange(&own);
    EXPECT_EQ(Glyphs(view), "B  ");
    BreakpointChange fromOther{other->window, breakpoint, 3};
    view->OnBreakpointChange(&fromOther);
    EXPECT_EQ(Glyphs(view), "b  ") << "disabling turns the circle into a ring";
}

TEST_F(ScriptBreakpointsTest, TheCommandsInsertClearEnableAndDisable) {
    CaretTo(2);
    view->ExecViewCommand(QXWS_CMD_ENABLE_BREAKPOINT);
    EXPECT_EQ(Glyphs(view), "   ") << "Enable Breakpoint without one does nothing";
    view->ExecViewCommand(QXWS_CMD_TOGGLE_BREAKPOINT);
    EXPECT_EQ(Glyphs(view), " B ");
    // The same command works both ways: the first call turns 'B' into 'b', the second turns it
    // back. The record stays in the store throughout, with only its enabled field changing.
    view->ExecViewCommand(QXWS_CMD_ENABLE_BREAKPOINT);
    EXPECT_EQ(Glyphs(view), " b ");
    EXPECT_EQ(StoreOf(view).Find(kShownClass, kShownEvent, 2)->enabled, 0u);
    view->ExecViewCommand(QXWS_CMD_ENABLE_BREAKPOINT);
    EXPECT_EQ(Glyphs(view), " B ");
    // On a line that has a breakpoint, the toggle removes the record itself, not just its marker.
    view->ExecViewCommand(QXWS_CMD_TOGGLE_BREAKPOINT);
    EXPECT_EQ(Glyphs(view), "   ");
    EXPECT_TRUE(StoreOf(view).Records().empty());
}

TEST_F(ScriptBreakpointsTest, AnEmptyEditorHoldsNoBreakpoint) {
    view->editor->SetText("");
    // With no text there is no line to name, so the answer is -1 and the toggle below stores
    // nothing.
    EXPECT_EQ(view->BreakpointLineAt(1, 0), -1);
    view->ExecViewCommand(QXWS_CMD_TOGGLE_BREAKPOINT);
    EXPECT_TRUE(StoreOf(view).Records().empty());
}

TEST_F(ScriptBreakpointsTest, ClearAllLeavesNoGlyphAndEmptiesTheStore) {
    Set(view, 1);
    Set(view, 3);
    // A breakpoint of another event has no glyph here, so only the store and the list can show
    // that clearing reaches beyond the shown script.
    Set(view, 2, kShownEvent + 1);
    view->ClearBreakpoints();
    EXPECT_EQ(Glyphs(view), "   ");
    EXPECT_TRUE(StoreOf(view).Records().empty());
    EXPECT_EQ(QXVM_ListOp5042(view->breakpointList), 0u);
}

// An object a line holds, counting its references.
class LineObject final : public IUnknown {
public:
    // COM asks for a null out pointer when the interface is refused.
    HRESULT QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++references; }
    // Never deletes, so the objects can live on the stack and their counts can still be read after
    // the last holder has let go.
    ULONG Release() override { return --references; }
    ULONG references = 1;
};

// The view's window destroyed: each line's object released once and its holder deleted, the
// markers gone; the editor's lines keep nothing.
TEST_F(ScriptBreakpointsTest, TheLinesObjectsAndMarkersGoWithTheViewsWindow) {
    Set(view, 2);
    LineObject first, third;
    // Taken after the breakpoint is set and before the holders are allocated, so the later
    // comparison counts the holders alone.
    const size_t blocksBefore = qxvm::LiveBlockCount();
    // Line objects are addressed from 0, so these are the first and third lines, while Set above
    // names the second line as 2.
    for (auto [line, object] : {std::pair<LONG, LineObject*>{0, &first}, {2, &third}}) {
        auto* holder = static_cast<QXSCR_LineObject*>(QXVM_New(sizeof(QXSCR_LineObject)));
        // This reference belongs to the holder: the count goes from 1 to 2 here and must be back
        // at 1 after clearing.
        object->AddRef();
        holder->object = object;
        ASSERT_EQ(view->editor->SetLineObject(line, holder), S_OK);
    }
    CQX_IfacePtr<IQXSCR_Editor> editor = view->editor;
    view->ClearLineObjects();
    EXPECT_EQ(first.references, 1u);
    EXPECT_EQ(third.references, 1u);
    EXPECT_EQ(qxvm::LiveBlockCount(), blocksBefore) << "both holders deleted";
    for (LONG line = 0; line < 3; ++line) {
        // Starts from a non-null value, so the null found below must have been written by
        // GetLineObject.
        QXSCR_LineObject* holder = reinterpret_cast<QXSCR_LineObject*>(1);
        EXPECT_EQ(editor->GetLineObject(line, &holder), S_OK);
        EXPECT_EQ(holder, nullptr) << line;
    }
    auto* holder = static_cast<QXSCR_LineObject*>(QXVM_New(sizeof(QXSCR_LineObject)));
    first.AddRef();
    holder->object = &first;
    // Index 1 is the line that also carries the breakpoint, so the 'B' checked next shows that an
    // object and a marker can share a line.
    editor->SetLineObject(1, holder);
    EXPECT_EQ(Glyph(view, 2), 'B');
    // The view is not used after this; only the test's own object is read.
    Discard(view);
    EXPECT_EQ(first.references, 1u) << "released when the window went";
}

TEST_F(ScriptBreakpointsTest, EditsAndUndoKeepEveryBreakpoint) {
    Set(view, 1);
    Set(view, 3);
    view->editor->SetSelection(0, 5);  // "one" and its line end
    view->ExecEditCommand(QXWS_CMD_CUT);
    EXPECT_EQ(Glyphs(view), "B ") << "the markers follow the breakpoints' lines";
    EXPECT_EQ(StoreOf(view).Records().size(), 2u);
    EXPECT_EQ(StoreOf(view).ClearedMarkers() > 0, true) << "a cleared marker is only a notice";
    view->editor->SetText("one\ntwo\nthree");
    view->RemarkBreakpoints();
    EXPECT_EQ(Glyphs(view), "B B");
}

TEST_F(ScriptBreakpointsTest, AnotherScriptShownMarksItsOwn) {
    Set(view, 2);
    view->currentRoutine = kShownEvent + 1;
    // Changing the routine field does not touch the markers; this call drops those of the old
    // script and sets those of the new one.
    view->QXWS_RefreshBreakpointMarkers();
    EXPECT_EQ(Glyphs(view), "   ");
    view->currentRoutine = kShownEvent;
    view->QXWS_RefreshBreakpointMarkers();
    EXPECT_EQ(Glyphs(view), " B ");
    view->scriptMode = QXWS_MODE_VARIABLES;
    // The old markers are taken away first, so the check is that the refresh puts none back in
    // this mode.
    view->ClearLineMarkers();
    view->QXWS_RefreshBreakpointMarkers();
    EXPECT_EQ(Glyphs(view), "   ") << "declare sections show no markers";
}

// The context menu's breakpoint items by the caret line's breakpoint.
TEST_F(ScriptBreakpointsTest, TheContextMenuNamesTheCaretLinesBreakpoint) {
    Set(view, 1, kShownEvent, 0);
    Set(view, 2);
    struct Case {
        LONG line;
        const char* insertText;
        const char* enableText;
        bool enableGrayed;
    };
    const Case kCases[] = {
        {1, "Clear Breakpoint", "Enable Breakpoint", false},
        {2, "Clear Breakpoint", "Disable Breakpoint", false},
        {3, "Insert Breakpoint", "Enable Breakpoint", true},
    };
    for (const Case& c : kCases) {
        CaretTo(c.line);
        const qxwin::ModalRecord menu = ShownMenu(0);
        for (const qxwin::ModalMenuItem& item : menu.menuItems) {
            if (item.command == QXWS_CMD_TOGGLE_BREAKPOINT) {
                EXPECT_EQ(item.text, c.insertText) << c.line;
                EXPECT_EQ(item.state & MF_GRAYED, 0u) << c.line;
            }
            if (item.command == QXWS_CMD_ENABLE_BREAKPOINT) {
                EXPECT_EQ(item.text, c.enableText) << c.line;
                EXPECT_EQ((item.state & MF_GRAYED) != 0, c.enableGrayed) << c.line;
            }
        }
    }
    EXPECT_EQ(QXVM_ListOp5042(view->breakpointList), 2u) << "the list is reported afresh, once each";
}

TEST_F(ScriptBreakpointsTest, AnAncestorsScriptGraysTheItemsThatWrite) {
    // A selection and copied text are set up first, so the round with FALSE finds the items
    // enabled and only the ancestor flag can gray them in the other round.
    view->editor->SetSelection(0, 3);
    view->editor->Copy();
    for (BOOL ancestor : {FALSE, TRUE}) {
        view->ancestorDisplay = ancestor;
        const qxwin::ModalRecord menu = ShownMenu(0);
        for (UINT command : {40236u, QXWS_CMD_DELETE, 40244u, QXWS_CMD_COMMENT_SELECTION, QXWS_CMD_UNCOMMENT_SELECTION,
                             QXWS_CMD_REPLACE})
            EXPECT_EQ(Grayed(menu, command), ancestor != FALSE) << command;
        for (UINT command : {40235u, QXWS_CMD_FIND, QXWS_CMD_REVERT_SCRIPT})
            EXPECT_FALSE(Grayed(menu, command)) << command;
        EXPECT_EQ(Grayed(ShownMenu(QXWS_CMD_PASTE_STATEMENT), QXWS_CMD_PASTE_STATEMENT_FIRST), ancestor != FALSE);
    }
}

TEST_F(ScriptBreakpointsTest, AGlobalFunctionOrADeclareSectionGraysWhatItCannotHold) {
    // Checked in event mode first, so the graying below comes from the change of mode.
    EXPECT_FALSE(Grayed(ShownMenu(QXWS_CMD_PASTE_STATEMENT), QXWS_CMD_PASTE_STATEMENT_FIRST));
    view->scriptMode = QXWS_MODE_VARIABLES;
    for (UINT command : {QXWS_CMD_PASTE_STATEMENT_FIRST, 4749u,
                         QXWS_CMD_PASTE_TRY_CATCH}) EXPECT_TRUE(Grayed(ShownMenu(QXWS_CMD_PASTE_STATEMENT),
                         command)) << command;
    const qxwin::ModalRecord sections = ShownMenu(0);
    EXPECT_TRUE(Grayed(sections, QXWS_CMD_TOGGLE_BREAKPOINT)) << "declare sections hold no breakpoints";
}

TEST_F(ScriptBreakpointsTest, APasteStatementSelectsItsFirstPlaceholderAndNextMarkerWalks) {
    view->editor->SetText("x");
    view->editor->SelectAll();
    view->PasteStatement(50090);
    DWORD start = 0, end = 0;
    view->editor->GetSelection(&start, &end);
    EXPECT_EQ(view->EditorText(), "if /*condition*/ then\r\n\t/*action*/\r\nend if\r\n");
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(3u, 16u));
    EXPECT_EQ(view->SelectNextMarker(), 1);
    view->editor->GetSelection(&start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(24u, 34u)) << "/*action*/";
    EXPECT_EQ(view->SelectNextMarker(), 0) << "none ahead";
    view->editor->GetSelection(&start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(24u, 34u)) << "the selection stays";
}

TEST_F(ScriptBreakpointsTest, TheHostsCommandTables) {
    // The lookup goes one way: 40244 gives the paste command, while asking with the paste command
    // gives 0.
    EXPECT_EQ(view->GetHostCommandTable(18, 40244), QXWS_CMD_PASTE);
    EXPECT_EQ(view->GetHostCommandTable(18, QXWS_CMD_PASTE), 0);
    WORD words[32] = {};
    EXPECT_EQ(view->GetHostCommandTable(0, reinterpret_cast<LPARAM>(words)), 19);
    EXPECT_EQ(words[18], 1);
    EXPECT_EQ(view->GetHostCommandTable(16, reinterpret_cast<LPARAM>(words)), 21);
    EXPECT_EQ(words[19], 40243);
    view->objectKind = QXWS_SCRIPT_MENU;
    EXPECT_EQ(view->GetHostCommandTable(17, reinterpret_cast<LPARAM>(words)), 1);
    EXPECT_EQ(words[0], 1284);
}

// The shown class (no class of the table) has no ancestor with a script of the event.
TEST_F(ScriptBreakpointsTest, AncestorScriptWithoutAnAncestorSaysSoAndChangesNothing) {
    view->editor->SetModified(FALSE);
    // Kept from before the call, to show that a failed search leaves the pane's caption alone.
    const std::string caption = pane.caption;
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(view->ShowAncestorScript(), 1);
    ASSERT_FALSE(qxwin::ShownModals().empty());
    EXPECT_EQ(qxwin::ShownModals().back().text, "This event does not exist in any ancestor");
    EXPECT_FALSE(view->ancestorDisplay);
    EXPECT_TRUE(view->backStack.empty());
    EXPECT_EQ(pane.caption, caption);
    EXPECT_EQ(view->ShowDescendantScript(), 1) << "nothing to step back to";
    EXPECT_EQ(view->EditorText(), "one\r\ntwo\r\nthree");
}

}  // namespace
