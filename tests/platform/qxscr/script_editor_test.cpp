/*
 * Drives the script editor control as a person and as a program would, in a simulated window
 * system. The fixture creates the editor in a parent window and gives it a recording site. Keys
 * and clicks go in through the qxwin helpers; the results are read back through the editor's
 * interface, window messages, the site's reports, the window's display list or the print record.
 * Input is followed by a pump before its results are checked. Dialogs and message boxes block
 * their caller, so their answers are registered beforehand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qxscr/qxscr.h"
#include "platform/qxscr/script_editor.h"
#include "platform/qxvm/print_job_testing.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/graphics_testing.h"
#include "platform/win32/headless.h"
#include "tests/support/printed_output.h"
#include "tests/support/strict_responder.h"
#include "tests/support/window_test.h"

namespace {

// An editor site that keeps the key reports and counts the other calls.
class RecordingSite final : public CQX_ComObject<IQXWS_EditorSite> {
public:
    // One KeyEvent call. The defaulted comparison lets whole report lists be compared at once.
    struct Report {
        UINT message;
        WPARAM key;
        BOOL selected;
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> reports;
    // Counts TextModified calls, so tests can tell how many changes were announced.
    int modified = 0;

    HRESULT StateChanged(DWORD) override { return S_OK; }
    HRESULT Activated() override { return S_OK; }
    HRESULT FocusChanged() override { return S_OK; }
    HRESULT ContextMenu() override { return S_OK; }
    HRESULT TextModified() override { ++modified; return S_OK; }
    HRESULT CodeAssist() override { return 1; }
    HRESULT RelayQuery(DWORD, DWORD, DWORD, DWORD, DWORD*) override { return S_OK; }
    HRESULT GoTo(DWORD, EntryLocation*, DWORD*) override { return S_OK; }
    HRESULT KeyEvent(UINT message, WPARAM key, BOOL selected) override {
        reports.push_back({message, key, selected});
        return S_OK;
    }
    HRESULT ClearUndo() override { return S_OK; }
    HRESULT ShowStatus(const char*) override { return S_OK; }
    HRESULT DrawMarginGlyph(const DWORD*, HDC, DWORD, int, DWORD, DWORD) override { return S_OK; }
    HRESULT PreviewKey(UINT, WPARAM, BOOL*) override { return S_OK; }
    HRESULT Reserved(DWORD, DWORD) override { return S_OK; }
    HRESULT ShareSetting0(DWORD) override { return S_OK; }
    HRESULT ShareSetting1(DWORD) override { return S_OK; }
    HRESULT ShareSetting2(DWORD) override { return S_OK; }
    HRESULT ShareSetting3(DWORD) override { return S_OK; }
    HRESULT ShareSetting4(DWORD, DWORD) override { return S_OK; }
    HRESULT ShareSetting5(DWORD, DWORD) override { return S_OK; }
    HRESULT ShareSetting6(DWORD, DWORD) override { return S_OK; }
    HRESULT ShareSetting7(DWORD, DWORD, DWORD, DWORD) override { return S_OK; }
    HRESULT ScriptPresenceChanged(DWORD) override { return S_OK; }
};

class ScriptEditorTest : public qxtest::WindowTest {
protected:
    // The context's heap must exist before the editor is made. The window gets a fixed size so
    // that column and line positions can be worked out, and the site is set before activation so
    // that it is there for the first key.
    void SetUp() override {
        WindowTest::SetUp();
        context.Heap = QXVM_HeapCreate();
        parent = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 400, 300});
        IQXSCR_Editor* made = nullptr;
        ASSERT_EQ(QXSCR_CreateEditor(&context, parent, 1, 0, 0, 0, FALSE, 0, 0, &made), S_OK);
        editor = CQX_IfacePtr<IQXSCR_Editor>::Adopt(made);
        // Window() belongs to the implementing class and not to the interface, hence the cast.
        window = static_cast<CQXSCR_Editor*>(made)->Window();
        MoveWindow(window, 0, 0, 400, 300, TRUE);
        editor->SetSite(site);
        editor->Enable(TRUE);
        editor->Activate();
        qxwin::Pump();
    }
    // Takes things down from the inside out: the control, the editor reference, the fixture's own
    // reference to the site, and only then the heap from which the editor's texts were handed out.
    void TearDown() override {
        editor->DestroyControl();
        editor.Reset();
        site->Release();
        QXVM_HeapDestroy(context.Heap);
        WindowTest::TearDown();
    }
    // The metrics of the editor's font, which place its columns and lines.
    TEXTMETRICA FixedFontMetrics() const {
        HDC dc = GetDC(window);
        // The old font goes back into the device context before it is released; a stock font is
        // not deleted.
        HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(window, dc);
        return metrics;
    }
    // GetText hands out a string on the context's heap, so it is copied and freed here, and
    // callers can compare without owning anything.
    std::string Text() {
        char* text = nullptr;
        editor->GetText(nullptr, &text);
        std::string copy = text != nullptr ? text : "";
        QXVM_HeapFree(context.Heap, text);
        return copy;
    }
    // Control stays down while the key is pressed, so the editor sees a chord. The pump lets
    // queued messages finish before the caller looks at the result.
    void Chord(UINT key) {
        qxwin::KeyDown(VK_CONTROL);
        qxwin::PressKey(key);
        qxwin::KeyUp(VK_CONTROL);
        qxwin::Pump();
    }
    void Shifted(UINT key) {
        qxwin::KeyDown(VK_SHIFT);
        qxwin::PressKey(key);
        qxwin::KeyUp(VK_SHIFT);
        qxwin::Pump();
    }
    // Used with TextDrawingsSince: take the mark, cause a redraw, then count the text operations
    // added after it.
    size_t DrawingMark() { return qxwin::WindowDisplayList(window)->Mark(); }
    size_t TextDrawingsSince(size_t mark) {
        return qxwin::WindowDisplayList(window)->Since(mark, [](const qxwin::DrawOp& op) { return op.kind == qxwin::DrawKind::Text; }).size();
    }

    ContextRecord context{};
    HWND parent = nullptr;
    HWND window = nullptr;
    RecordingSite* site = new RecordingSite;
    CQX_IfacePtr<IQXSCR_Editor> editor;
};

TEST_F(ScriptEditorTest, TypingReportsEachKeyAndTheWindowAnswersItsReaders) {
    qxwin::TypeText("ab");
    qxwin::PressKey(VK_RETURN);
    qxwin::TypeText("c");
    qxwin::Pump();
    EXPECT_EQ(Text(), "ab\r\nc");
    // Key-down messages are reported too, so the characters are picked out before the comparison.
    const std::vector<RecordingSite::Report> chars = [&] {
        std::vector<RecordingSite::Report> only;
        for (const auto& report : site->reports)
            if (report.message == WM_CHAR) only.push_back(report);
        return only;
    }();
    EXPECT_EQ(chars, (std::vector<RecordingSite::Report>{{WM_CHAR, 'a', FALSE}, {WM_CHAR, 'b', FALSE}, {WM_CHAR, '\r', FALSE}, {WM_CHAR, 'c', FALSE}}));
    // One for each of a, b, Enter and c: the line break counts as a single change.
    EXPECT_EQ(site->modified, 4);
    char buffer[16] = {};
    // WM_GETTEXT returns the number of characters copied without the closing null: "ab", CR, LF
    // and "c" make 5.
    EXPECT_EQ(SendMessageA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 5);
    EXPECT_STREQ(buffer, "ab\r\nc");
    EXPECT_EQ(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0), 5);
    EXPECT_NE(SendMessageA(window, EM_GETMODIFY, 0, 0), 0);
    DWORD line = 0, column = 0;
    SendMessageA(window, QXSCR_EM_GETCARET, reinterpret_cast<WPARAM>(&line), reinterpret_cast<LPARAM>(&column));
    EXPECT_EQ(line, 2u);
    EXPECT_EQ(column, 2u);
}

TEST_F(ScriptEditorTest, CaretLinesAreZeroBasedOutAndOneBasedInAndSelectionsCountCrLf) {
    editor->SetText("one\ntwo\nthree");
    editor->SetCaretLine(3, 2);
    char* lineText = nullptr;
    LONG line = -1, column = -1;
    editor->GetCaretLine(&lineText, &line, &column);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 2);
    EXPECT_STREQ(lineText, "three");
    QXVM_HeapFree(context.Heap, lineText);
    // In "one\r\ntwo" offset 2 is the "e" and offset 6 the "w", so the selection holds "e", the
    // line break and "t". Replacing it joins the two lines into "on-wo".
    editor->SetSelection(2, 6);
    DWORD start = 0, end = 0;
    editor->GetSelection(&start, &end);
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 6u);
    editor->ReplaceSelection("-");
    EXPECT_EQ(Text(), "on-wo\r\nthree");
}

// The chord's key report announces the change: the paste adds no report of its own.
TEST_F(ScriptEditorTest, CutCopyAndPasteGoThroughTheClipboardAfterTheirKeyReport) {
    editor->SetText("hello world");
    editor->SetSelection(0, 5);
    Chord('C');
    // An empty selection at offset 11, the text's end, serves as a caret for the paste.
    editor->SetSelection(11, 11);
    // Drops the reports of the copy chord, so that the list below holds the paste chord alone.
    site->reports.clear();
    Chord('V');
    EXPECT_EQ(Text(), "hello worldhello");
    // 0x16 is the control character that Ctrl+V produces.
    EXPECT_EQ(site->reports, (std::vector<RecordingSite::Report>{
                                 {WM_KEYDOWN, VK_CONTROL, FALSE}, {WM_KEYDOWN, 'V', FALSE}, {WM_CHAR, 0x16, FALSE}}));
    // Offsets 5 to 11 hold " world" with its leading blank, which the last paste puts back at the
    // end.
    editor->SetSelection(5, 11);
    Chord('X');
    EXPECT_EQ(Text(), "hellohello");
    editor->SetSelection(10, 10);
    Chord('V');
    EXPECT_EQ(Text(), "hellohello world");
}

TEST_F(ScriptEditorTest, BackspaceOverASelectionReportsTheSelection) {
    editor->SetText("abc");
    editor->SetSelection(0, 2);
    site->reports.clear();
    qxwin::PressKey(VK_BACK);
    qxwin::Pump();
    ASSERT_FALSE(site->reports.empty());
    // The report carries the state before the key acts: the selection is still there, though the
    // text checked next has already lost it.
    EXPECT_EQ(site->reports.front(), (RecordingSite::Report{WM_KEYDOWN, VK_BACK, TRUE}));
    EXPECT_EQ(Text(), "c");
}

TEST_F(ScriptEditorTest, ReadOnlyRefusesTypingAndPastingWithABeep) {
    editor->SetText("x");
    editor->SetSelection(0, 1);
    // Copied while the editor is still writable, so the paste below has text to offer and is
    // refused for being read-only, not for an empty clipboard.
    Chord('C');
    editor->SetReadOnly(TRUE);
    qxwin::ClearBeeps();
    qxwin::TypeText("a");
    Chord('V');
    EXPECT_EQ(Text(), "x");
    // One beep for the typed character and one for the paste.
    EXPECT_EQ(qxwin::Beeps().size(), 2u);
    EXPECT_NE(GetWindowLongPtrA(window, GWL_STYLE) & QXSCR_ES_READONLY, 0);
}

TEST_F(ScriptEditorTest, ShiftWithTheArrowsExtendsTheSelection) {
    editor->SetText("abc\ndef");
    editor->SetCaretLine(1, 2);
    // The anchor stays at offset 1. Down goes to column 2 of the second line and End to its end: 3
    // for "abc", 2 for the break and 3 for "def" make 8.
    Shifted(VK_DOWN);
    Shifted(VK_END);
    DWORD start = 0, end = 0;
    editor->GetSelection(&start, &end);
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 8u);
}

TEST_F(ScriptEditorTest, ATypedCharacterRedrawsItsLineOnly) {
    editor->SetText("one\ntwo\nthree\nfour");
    qxwin::Pump();
    // Finishes the painting still due from SetText, so that the mark separates it from the redraw
    // caused by typing.
    UpdateWindow(window);
    const size_t mark = DrawingMark();
    qxwin::TypeText("x");
    qxwin::Pump();
    UpdateWindow(window);
    // One text operation means that one line was drawn; the other three must not be repainted.
    EXPECT_EQ(TextDrawingsSince(mark), 1u);
}

// Scrolled across, a line shows from its first column in view at the margin's edge, up to the
// right edge; the margin keeps no text, and a line ending before the first column in view
// draws none.
TEST_F(ScriptEditorTest, AScrolledLineDrawsTheColumnsInViewFromTheMarginsEdge) {
    std::string longLine;
    // Builds 80 characters, which must be more than the window can show, or nothing would scroll.
    for (int tens = 0; tens < 8; ++tens) longLine += "0123456789";
    editor->SetText((longLine + "\nab").c_str());
    qxwin::PressKey(VK_END);
    qxwin::Pump();
    UpdateWindow(window);
    RECT client{};
    GetClientRect(window, &client);
    const TEXTMETRICA metrics = FixedFontMetrics();
    const size_t columns = size_t((client.right - CQXSCR_Editor::kMarginWidth) / metrics.tmAveCharWidth);
    // The caret stands after the last character, at column 80. With room for 46 columns, say, the
    // first in view is 35, and columns 35 to 80 are shown. The text drawn is then the 45
    // characters from 35 on.
    const size_t firstShown = longLine.size() - columns + 1;  // the caret's column is the last in view
    std::vector<std::string> texts;
    for (const qxwin::DrawOp* op : qxwin::WindowDisplayList(window)->Since(0, [](const qxwin::DrawOp& op) {
             return op.kind == qxwin::DrawKind::Text;
         })) {
        EXPECT_EQ(op->Points().front().x, CQXSCR_Editor::kMarginWidth);
        texts.emplace_back(op->Text());
    }
    // A single entry also shows that the short line "ab" drew nothing, as it ends left of the
    // first column in view.
    EXPECT_EQ(texts, std::vector<std::string>{longLine.substr(firstShown)});
}

// A full history gives its oldest step's room to each new one: the steps kept undo as they
// were made, whatever lines the step they replaced held.
TEST_F(ScriptEditorTest, ItsOwnUndoKeepsTheLastHundredChanges) {
    editor->SetText("one\ntwo\nthree");
    editor->SetCaretLine(2, 4);
    // Each character is one step. With the five that follow there are 105, so the first five x
    // steps fall out of the history of 100.
    qxwin::TypeText(std::string(100, 'x'));
    editor->SetCaretLine(1, 4);
    qxwin::TypeText(std::string(5, 'y'));
    qxwin::Pump();
    for (int step = 0; step < 5; ++step) EXPECT_EQ(editor->Undo(), S_OK);
    // The five y steps go first, being the newest.
    EXPECT_EQ(Text(), "one\r\ntwo" + std::string(100, 'x') + "\r\nthree");
    for (int step = 0; step < 95; ++step) EXPECT_EQ(editor->Undo(), S_OK);
    // The remaining 95 steps take away 95 of the 100 x; the five whose steps were dropped stay for
    // good.
    EXPECT_EQ(Text(), "one\r\ntwo" + std::string(5, 'x') + "\r\nthree");
    EXPECT_EQ(editor->Undo(), S_FALSE);
}

TEST_F(ScriptEditorTest, AClickPlacesTheCaretAndADoubleClickSelectsAWord) {
    editor->SetText("beep(1)\nsecond line");
    RECT client{};
    GetClientRect(window, &client);
    const TEXTMETRICA metrics = FixedFontMetrics();
    // A point just inside column 8, the "i" of "line", at half the height of the second line.
    const int x = CQXSCR_Editor::kMarginWidth + metrics.tmAveCharWidth * 8 + 1;
    const int y = metrics.tmHeight + metrics.tmHeight / 2;
    qxwin::DoubleClick(qxwin::MouseButton::Left, qxwin::ScreenPoint(window, x, y));
    qxwin::Pump();
    DWORD start = 0, end = 0;
    editor->GetSelection(&start, &end);
    // The second line starts at offset 9, after "beep(1)" and its break. "line" begins 7 further
    // on, at 16, and ends at 20.
    EXPECT_EQ(start, 16u);
    EXPECT_EQ(end, 20u);
}

}  // namespace

// The edits the view makes for undo and redo: lines from 0, columns from 1, DeleteText's last
// column included and reaching past the line's end into its line break.
TEST_F(ScriptEditorTest, ProgramEditsChangeTheTextAtTheirPlace) {
    struct Case {
        const char* before;
        std::function<HRESULT(IQXSCR_Editor*)> edit;
        const char* after;
    };
    // In "abcdef" columns 2 to 4 are "bcd". In "ab" column 3 is the line break, so deleting 1 to 3
    // removes the whole line, and column 0 works like column 1. InsertLine takes only the given
    // length, so "new line" with 3 inserts "new"; a line number past the end appends.
    // RemoveLineBreak on the last line changes nothing.
    const Case kCases[] = {
        {"abcdef", [](IQXSCR_Editor* e) { return e->DeleteText(0, 2, 4); }, "aef"},
        {"ab\ncd", [](IQXSCR_Editor* e) { return e->DeleteText(0, 1, 3); }, "cd"},
        {"ab\ncd", [](IQXSCR_Editor* e) { return e->DeleteText(1, 0, 1); }, "ab\r\nd"},
        {"abc", [](IQXSCR_Editor* e) { return e->InsertText(0, 2, "XY"); }, "aXYbc"},
        {"abc", [](IQXSCR_Editor* e) { return e->InsertText(0, 4, "\rd"); }, "abc\r\nd"},
        {"one\ntwo", [](IQXSCR_Editor* e) { return e->InsertLine(1, "new line", 3); }, "one\r\nnew\r\ntwo"},
        {"one", [](IQXSCR_Editor* e) { return e->InsertLine(5, "end", 3); }, "one\r\nend"},
        {"one\ntwo\nsix", [](IQXSCR_Editor* e) { return e->RemoveLineBreak(1); }, "one\r\ntwosix"},
        {"one", [](IQXSCR_Editor* e) { return e->RemoveLineBreak(0); }, "one"},
    };
    for (const Case& c : kCases) {
        editor->SetText(c.before);
        c.edit(editor.Get());
        EXPECT_EQ(Text(), c.after) << c.before;
    }
    // Edits made by a program must not show up as keys at the site.
    EXPECT_TRUE(site->reports.empty());
}

TEST_F(ScriptEditorTest, CommentLinesMarksTheSelectedLinesAndTakesTheMarksAwayAgain) {
    editor->SetText("a\nb\nc\nd");
    editor->SetSelection(0, 7);  // from line 1 into line 3
    EXPECT_EQ(editor->CommentLines(TRUE), S_OK);
    EXPECT_EQ(Text(), "//a\r\n//b\r\n//c\r\nd");
    EXPECT_EQ(editor->CommentLines(FALSE), S_OK);
    EXPECT_EQ(Text(), "a\r\nb\r\nc\r\nd");
    // No marks are left to take away, so the call says S_FALSE and, as the count below shows,
    // announces no change.
    EXPECT_EQ(editor->CommentLines(FALSE), S_FALSE);
    EXPECT_EQ(site->modified, 2);
    // Without a selection the caret's line.
    editor->SetCaretLine(4, 1);
    editor->CommentLines(TRUE);
    EXPECT_EQ(Text(), "a\r\nb\r\nc\r\n//d");
}

TEST_F(ScriptEditorTest, ItsOwnUndoTakesBackEachChangeAPersonMade) {
    editor->SetText("x");
    // Starts as TRUE so that the check proves CanUndo wrote FALSE.
    BOOL can = TRUE;
    editor->CanUndo(&can);
    EXPECT_FALSE(can);
    // SetText leaves the caret at the start, so the typed characters stand before the "x".
    qxwin::TypeText("ab");
    qxwin::PressKey(VK_BACK);
    qxwin::Pump();
    EXPECT_EQ(Text(), "ax");
    editor->CanUndo(&can);
    EXPECT_TRUE(can);
    // Three steps, newest first: the Backspace, the "b" and the "a". SetText itself is no step, so
    // a fourth undo finds nothing.
    for (const char* expected : {"abx", "ax", "x"}) {
        EXPECT_EQ(editor->Undo(), S_OK);
        EXPECT_EQ(Text(), expected);
    }
    EXPECT_EQ(editor->Undo(), S_FALSE);
}

// Each change keeps only the lines it touched: line breaks typed and joined, lines cut in one
// go and comments come back one by one, and the data of a line no change
// touched stays on it.
TEST_F(ScriptEditorTest, ItsOwnUndoPutsBackTheLinesOfEachChange) {
    editor->SetText("one\ntwo\nthree\nfour");
    int marker = 0;
    // Marks the line "four", index 3. The edits below move it up and down but never touch it.
    editor->SetLineData(3, &marker);
    editor->SetCaretLine(2, 4);
    // Enter after "two" opens an empty line, "x" is typed there, and Backspace from its start
    // joins it back, giving "twox". Home only moves the caret and makes no step.
    qxwin::PressKey(VK_RETURN);
    qxwin::TypeText("x");
    qxwin::PressKey(VK_HOME);
    qxwin::PressKey(VK_BACK);
    qxwin::Pump();
    // Offsets 0 to 8 cover "one", its break and "two", so the cut leaves "x" as the first line.
    editor->SetSelection(0, 8);  // from line 1 into line 2
    editor->Cut();
    editor->SetCaretLine(1, 1);
    editor->CommentLines(TRUE);
    // Five steps in reverse: comment, cut, join, the "x", Enter.
    for (const char* expected : {"x\r\nthree\r\nfour", "one\r\ntwox\r\nthree\r\nfour",
                                 "one\r\ntwo\r\nx\r\nthree\r\nfour", "one\r\ntwo\r\n\r\nthree\r\nfour",
                                 "one\r\ntwo\r\nthree\r\nfour"}) {
        EXPECT_EQ(editor->Undo(), S_OK);
        EXPECT_EQ(Text(), expected);
    }
    void* data = nullptr;
    // The line is back at index 3 and must still carry its marker.
    editor->GetLineData(3, &data);
    EXPECT_EQ(data, &marker);
    EXPECT_EQ(editor->Undo(), S_FALSE);
}

// A program's edit since the person's last change leaves the history without a place to undo
// to: it is dropped and the text stays.
TEST_F(ScriptEditorTest, ItsOwnUndoAfterAProgramsEditDropsTheHistory) {
    editor->SetText("one\ntwo");
    qxwin::TypeText("x");
    qxwin::Pump();
    // Puts "y" and a line break before "two" without going through the keyboard, so the recorded
    // step for "x" no longer matches the text.
    editor->InsertText(1, 1, "y\nz");
    EXPECT_EQ(editor->Undo(), S_FALSE);
    EXPECT_EQ(Text(), "xone\r\ny\r\nztwo");
    BOOL can = TRUE;
    editor->CanUndo(&can);
    EXPECT_FALSE(can);
}

// Find, Find Next and Replace All answer their dialogs; the search dialog is busy only while open.
TEST_F(ScriptEditorTest, SearchDialogsFindSelectAndReplace) {
    qxtest::StrictResponder responder;
    editor->SetText("Beep(1)\nbeep(2)\nbeep(3)");
    DWORD busyInside = 0;
    // Runs while Find is still waiting on its dialog, the only time at which the search state can
    // be read as busy.
    responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
        editor->GetSearchState(&busyInside);
        dialog.Type(qxscr::kWhatItem, "beep");
        dialog.Check(qxscr::kMatchCaseItem, true);
        dialog.Click(qxscr::kSearchFindNext);
    });
    EXPECT_EQ(editor->Find(), S_OK);
    EXPECT_EQ(busyInside, 1u);
    DWORD start = 0, end = 0, busy = 1;
    editor->GetSelection(&start, &end);
    // The first line takes 7 characters and its break 2, so the second "beep" starts at 9.
    EXPECT_EQ(std::pair(start, end), std::pair(9u, 13u));  // the case of "Beep" differs
    editor->GetSearchState(&busy);
    EXPECT_EQ(busy, 0u);
    // No dialog this time: the word and the case setting of the last search are used again, and
    // the match on the third line is found.
    EXPECT_EQ(editor->FindNext(), S_OK);
    editor->GetSelection(&start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(18u, 22u));
    // Only the replacement is typed. The word to find is carried over from the earlier search, and
    // with case matching off "Beep" is replaced as well.
    responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
        dialog.Check(qxscr::kMatchCaseItem, false);
        dialog.Type(qxscr::kWithItem, "ring");
        dialog.Click(qxscr::kSearchReplaceAll);
    });
    EXPECT_EQ(editor->Replace(), S_OK);
    EXPECT_EQ(Text(), "ring(1)\r\nring(2)\r\nring(3)");
    responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
        dialog.Type(qxscr::kLineItem, "2");
        dialog.Click(IDOK);
    });
    EXPECT_EQ(editor->GoToLineDialog(), S_OK);
    DWORD line = 0, column = 0;
    SendMessageA(window, QXSCR_EM_GETCARET, reinterpret_cast<WPARAM>(&line), reinterpret_cast<LPARAM>(&column));
    EXPECT_EQ(std::pair(line, column), std::pair(2u, 1u));
}

namespace {

// The editor's one Options page shows the message option bits; it has no second or third page.
TEST_F(ScriptEditorTest, TheOptionsPageShowsTheMessageOptions) {
    // Zeroed, so that a page the editor declines can be recognised by its size still being 0.
    PROPSHEETPAGEA pages[3] = {};
    DWORD result = 0;
    DWORD second = 0;
    char optionText[260] = "";
    // Two of the four option bits are set, and the boxes read below must show the same two: the
    // first and the last.
    ASSERT_EQ(editor->CreateOptionsPage(0, 0, 0, 0, 0, qxscr::kShowCompilerWarnings | qxscr::kShowObsoleteMessages, optionText,
                                        &result, &pages[0]),
              S_OK);
    EXPECT_EQ(editor->CreateOptionsPage1(&result, &pages[1]), S_FALSE);
    EXPECT_EQ(editor->CreateOptionsPage2(optionText, 1, &result, &pages[2], &second, 0, 0), S_FALSE);
    EXPECT_EQ(pages[1].dwSize, 0u);
    qxtest::StrictResponder responder;
    std::vector<bool> checked;
    responder.HandleSheet([&](qxwin::SheetDriver& sheet) {
        EXPECT_EQ(sheet.PageTitle(0), "Messages");
        for (UINT item : {qxscr::kCompilerWarningsItem, qxscr::kDatabaseWarningsItem, qxscr::kInformationMessagesItem,
                          qxscr::kObsoleteMessagesItem})
            checked.push_back(sheet.Page().IsChecked(static_cast<int>(item)));
        sheet.PressCancel();
    });
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    // With this flag ppsp is read as an array of page structures instead of page handles. One page
    // is counted, so the empty entries behind it are not used.
    header.dwFlags = PSH_PROPSHEETPAGE;
    header.hwndParent = parent;
    header.pszCaption = "Options";
    header.nPages = 1;
    header.ppsp = pages;
    // PropertySheet returns 0 when the sheet is cancelled, as the handler does.
    EXPECT_EQ(PropertySheetA(&header), 0);
    EXPECT_EQ(checked, (std::vector<bool>{true, false, false, true}));
}

}  // namespace

namespace {

// The lines of each printed page in order, a page's runs joined per line.
std::vector<std::vector<std::string>> PrintedLines(const qxvm::PrintRecord& record) {
    std::vector<std::vector<std::string>> pages;
    for (const qxvm::PrintedPage& page : record.pages) {
        std::vector<std::string> lines;
        // No run is expected at -1, so the first run of a page opens a line; without one, back()
        // would be called on an empty vector.
        LONG lastY = -1;
        for (const qxvm::PrintedText& run : page.texts) {
            // Runs are joined as long as their height stays the same, which relies on the runs of
            // a line following one another in the record.
            if (run.y != lastY) lines.emplace_back();
            lines.back() += run.text;
            lastY = run.y;
        }
        pages.push_back(lines);
    }
    return pages;
}

}  // namespace

TEST_F(ScriptEditorTest, PrintPutsTheHeaderAndPageNumberAboveTheLinesOfEveryPage) {
    struct Case {
        int lines;
        size_t pages;
    };
    // The short script fits on one page; 150 lines need three and so cross two page breaks.
    for (const Case& printCase : {Case{2, 1}, Case{150, 3}}) {
        qxtest::PrintingScope printing;
        std::string script;
        // The std::string in the middle turns the whole sum into string concatenation. No break
        // follows the last line, so no empty line is printed at the end.
        for (int n = 1; n <= printCase.lines; ++n) script += (n > 1 ? "\r\n" : "") + std::string("li_x = ") + std::to_string(n);
        editor->SetText(script.c_str());
        ASSERT_EQ(editor->Print("Script - f_sum() returns integer"), S_OK);
        std::shared_ptr<const qxvm::PrintRecord> record = qxvm::LastPrintRecord();
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->closed);
        // The job is titled "Script" although the header printed on the pages is the whole string
        // passed in.
        EXPECT_EQ(record->title, "Script");
        const auto pages = PrintedLines(*record);
        ASSERT_EQ(pages.size(), printCase.pages) << printCase.lines;
        // Counts on across the pages, so a line lost or repeated at a page break fails the
        // comparison.
        int next = 1;
        for (size_t page = 0; page < pages.size(); ++page) {
            // The header, the page number and at least one script line, so no page comes out
            // without script text.
            ASSERT_GE(pages[page].size(), 3u);
            EXPECT_EQ(pages[page][0], "Script - f_sum() returns integer");
            EXPECT_EQ(pages[page][1], "Page " + std::to_string(page + 1));
            for (size_t line = 2; line < pages[page].size(); ++line) EXPECT_EQ(pages[page][line], "li_x = " + std::to_string(next++));
        }
        EXPECT_EQ(next, printCase.lines + 1) << "every line printed once";
        const LONG bodyTop = record->pages[0].texts[2].y;
        EXPECT_EQ(bodyTop, 3 * 167) << "an empty line under the page number";
    }
}

TEST_F(ScriptEditorTest, APrintThatCannotBeWrittenSaysSoAndLeavesNoFile) {
    qxtest::PrintingScope printing(false);
    qxtest::StrictResponder responder;
    // Registered before printing, because the message box must be answered for Print to return.
    responder.AnswerMessageBox(IDOK);
    // The folder in the middle of the path does not exist, so the file cannot be created.
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "no such folder of the editor" / "s.pdf";
    qxvm::SetNextPrintDestination(missing.string());
    editor->SetText("return 1");
    // Forgets message boxes shown earlier, so that the count of one below belongs to this print.
    qxwin::ClearShownModals();
    EXPECT_EQ(editor->Print("Script"), E_FAIL);
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    EXPECT_EQ(qxwin::ShownModals()[0].text, "The script could not be printed: its print file could not be written.");
    EXPECT_FALSE(std::filesystem::exists(missing));
}
