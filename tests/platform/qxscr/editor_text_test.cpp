/*
 * Tests the editor's text model without a window: edits, caret and selection, line ends,
 * double-byte characters, data tied to lines, and tab display. A place is a line and a byte
 * column, both from 0, while an offset counts through the whole text with each line break as two
 * bytes. Most tests walk a table, giving each row a fresh EditorText so that no state passes
 * between rows. SetText comes first, since places, offsets and line data refer to the text it
 * sets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/qxscr/editor_text.h"
#include "tests/support/code_page_scope.h"

namespace {

using qxscr::CaretMove;
using qxscr::EditorText;
using qxscr::TextPlace;

// One edit from a caret without a selection. Caret and anchor are both compared afterwards: they
// are equal when nothing is selected, and the anchor stays behind when a move extends the
// selection, as {0, 1} and {0, 2} after Shift+Left.
struct EditCase {
    const char* name;
    const char* text;
    TextPlace caret;
    // An edit may hold checks of its own, as the two rows do where deleting must return false.
    std::function<void(EditorText&)> edit;
    const char* expectedText;  // CR LF line ends
    TextPlace expectedCaret;
    TextPlace expectedAnchor;
};

TEST(EditorText, EditsAndCaretMovesGiveTheirTextAndPlaces) {
    const EditCase cases[] = {
        {"typing inserts at the caret", "ab", {0, 1}, [](EditorText& t) { t.ReplaceSelection("x"); }, "axb", {0, 2}, {0, 2}},
        {"Enter splits the line", "abcd", {0, 2}, [](EditorText& t) { t.ReplaceSelection("\n"); }, "ab\r\ncd", {1, 0}, {1, 0}},
        {"Backspace at column 0 joins", "ab\r\ncd", {1, 0}, [](EditorText& t) { t.DeleteBackward(); }, "abcd", {0, 2}, {0, 2}},
        {"Delete at a line's end joins", "ab\ncd", {0, 2}, [](EditorText& t) { t.DeleteForward(); }, "abcd", {0, 2}, {0, 2}},
        {"Backspace at the start does nothing", "ab", {0, 0}, [](EditorText& t) { EXPECT_FALSE(t.DeleteBackward()); }, "ab", {0, 0}, {0, 0}},
        {"Delete at the end does nothing", "ab", {0, 2}, [](EditorText& t) { EXPECT_FALSE(t.DeleteForward()); }, "ab", {0, 2}, {0, 2}},
        {"Home", "  abc", {0, 4}, [](EditorText& t) { t.MoveCaret(CaretMove::LineStart, false, 1); }, "  abc", {0, 0}, {0, 0}},
        {"End", "abc\nd", {0, 1}, [](EditorText& t) { t.MoveCaret(CaretMove::LineEnd, false, 1); }, "abc\r\nd", {0, 3}, {0, 3}},
        {"Shift+Left selects", "abc", {0, 2}, [](EditorText& t) { t.MoveCaret(CaretMove::Left, true, 1); }, "abc", {0, 1}, {0, 2}},
        {"Shift+Down selects to the next line", "abc\nde", {0, 3}, [](EditorText& t) { t.MoveCaret(CaretMove::Down, true, 1); },
         "abc\r\nde", {1, 2}, {0, 3}},
        {"Right at a line's end goes to the next", "a\nb", {0, 1}, [](EditorText& t) { t.MoveCaret(CaretMove::Right, false, 1); },
         "a\r\nb", {1, 0}, {1, 0}},
        {"Backspace over a selection deletes it", "abcd", {0, 3},
         [](EditorText& t) {
             // Passing true leaves the anchor at column 3, so columns 1 to 3, "bc", are selected
             // and one Backspace removes both characters.
             t.PlaceCaret({0, 1}, true);
             t.DeleteBackward();
         },
         "ad", {0, 1}, {0, 1}},
        {"a pasted text of lines", "ab", {0, 1}, [](EditorText& t) { t.ReplaceSelection("1\r\n2\r3"); }, "a1\r\n2\r\n3b", {2, 1}, {2, 1}},
        {"Page Down by the page", "1\n2\n3\n4", {0, 0}, [](EditorText& t) { t.MoveCaret(CaretMove::PageDown, false, 2); },
         "1\r\n2\r\n3\r\n4", {2, 0}, {2, 0}},
    };
    for (const EditCase& test : cases) {
        SCOPED_TRACE(test.name);
        EditorText text;
        text.SetText(test.text);
        text.PlaceCaret(test.caret, false);
        test.edit(text);
        EXPECT_EQ(text.Text(), test.expectedText);
        EXPECT_EQ(text.Caret(), test.expectedCaret);
        EXPECT_EQ(text.Anchor(), test.expectedAnchor);
    }
}

TEST(EditorText, LineEndsOfEveryFormReadAsOneAndOffsetsCountCrLfAsTwo) {
    const struct {
        const char* text;
        // LF CR is no pair, so "\n\r" makes two breaks and three lines. A break at the very end
        // opens an empty last line. The row with \0 reaches SetText as a C string and so ends
        // after "a".
        size_t lines;
    } cases[] = {{"", 1}, {"a\nb", 2}, {"a\rb", 2}, {"a\r\nb", 2}, {"a\n\rb", 3}, {"a\r\n", 2}, {"a\0b", 1}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        EditorText text;
        text.SetText(test.text);
        EXPECT_EQ(text.LineCount(), test.lines);
        // The length must agree with the text as given out, with CR LF ends, whatever form was
        // read in.
        EXPECT_EQ(text.TextLength(), text.Text().size());
    }
    EditorText text;
    text.SetText("ab\ncd");
    // "ab" is 2, the line break 2 more and "c" another 1, which makes 5.
    EXPECT_EQ(text.OffsetOf({1, 1}), 5u);
    EXPECT_EQ(text.PlaceOf(3), (TextPlace{0, 2}));  // inside the CR LF: the line's end
    EXPECT_EQ(text.PlaceOf(99), (TextPlace{1, 2}));
    // Offsets 1 and 5 bound the selection and the end is not included, so it runs from "b" through
    // the line break to "c".
    text.Select(1, 5);
    EXPECT_EQ(text.SelectedText(), "b\r\nc");
}

TEST(EditorText, DoubleClickSelectsTheWordOrTheOneCharacter) {
    EditorText text;
    text.SetText("beep(my_x)");
    // Column 6 is the "y" inside my_x; the underscore counts as part of the word, the parentheses
    // do not.
    text.SelectWordAt({0, 6});
    EXPECT_EQ(text.SelectedText(), "my_x");
    text.SelectWordAt({0, 4});
    EXPECT_EQ(text.SelectedText(), "(");
}

}  // namespace

namespace {

TEST(EditorText, TheCaretNeverStopsInsideADoubleByteCharacter) {
    // In code page 932 the byte 0x82 leads a two-byte character, so 0x82 0xA0 is one character at
    // columns 1 and 2.
    qxtest::CodePageScope doubleByte(932);
    EditorText text;
    // The literal is split before "b" because b is a hex digit and would otherwise be read as part
    // of the \xA0 escape.
    text.SetText("a\x82\xA0" "b\n\x82");  // a lone lead byte ends the second line
    text.PlaceCaret({0, 3}, false);
    // From column 3 one step left passes both bytes and lands on column 1.
    text.MoveCaret(CaretMove::Left, false, 1);
    EXPECT_EQ(text.Caret(), (TextPlace{0, 1}));
    text.PlaceCaret({0, 2}, false);  // asked for the trail byte: the character's start
    EXPECT_EQ(text.Caret(), (TextPlace{0, 1}));
    text.PlaceCaret({1, 0}, false);
    // A lead byte with no trail byte after it counts as a character of one byte, so the caret
    // moves by one and Backspace then deletes just that byte.
    text.MoveCaret(CaretMove::Right, false, 1);
    EXPECT_EQ(text.Caret(), (TextPlace{1, 1}));
    text.DeleteBackward();
    EXPECT_EQ(text.Text(), "a\x82\xA0" "b\r\n");
}

// Each line's data stays with its text as lines come and go.
TEST(EditorText, LineDataFollowsItsLine) {
    // Only the addresses of these integers matter: they mark lines, and nullptr stands for a line
    // without data.
    int first = 1, second = 2, third = 3;
    struct Case {
        const char* name;
        std::function<void(EditorText&)> edit;
        std::vector<void*> expected;
    };
    // The text is "one", "two", "six" with CR LF between, so offsets 5 to 10 in the third row
    // cover "two" and its line break. In the fourth row that same line vanishes by joining, and
    // its data goes with it.
    const Case cases[] = {
        {"a line break typed before a line pushes it down", [](EditorText& t) { t.PlaceCaret({1, 0}, false); t.ReplaceSelection("x\n"); },
         {&first, nullptr, &second, &third}},
        {"a line break inside a line keeps the data above", [](EditorText& t) { t.PlaceCaret({1, 1}, false); t.ReplaceSelection("\n"); },
         {&first, &second, nullptr, &third}},
        {"a whole line deleted takes its data", [](EditorText& t) { t.Select(5, 10); t.ReplaceSelection(""); },
         {&first, &third}},
        {"joining two lines keeps the first's", [](EditorText& t) { t.PlaceCaret({0, 3}, false); t.DeleteForward(); },
         {&first, &third}},
        {"a new text clears all", [](EditorText& t) { t.SetText("x\ny"); }, {nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        EditorText text;
        text.SetText("one\ntwo\nsix");
        text.SetLineData(0, &first);
        text.SetLineData(1, &second);
        text.SetLineData(2, &third);
        c.edit(text);
        // The count must be right before the loop, which asks for the data of each expected line
        // by its index.
        ASSERT_EQ(text.LineCount(), c.expected.size()) << c.name;
        for (size_t line = 0; line < c.expected.size(); ++line) EXPECT_EQ(text.LineData(line), c.expected[line]) << c.name << " line " << line;
    }
    EditorText text;
    EXPECT_FALSE(text.SetLineData(1, &first)) << "no such line";
    EXPECT_EQ(text.LineData(1), nullptr);
}

// A tab is shown as the blanks to the next tab stop: a byte's shown column, the byte a shown
// column falls on (a column inside a tab's blanks, or past the line, as the editor places the
// caret there) and the line as drawn.
TEST(EditorText, TabsAreShownUpToTheNextTabStop) {
    // Stops are 4 columns apart: in "ab\tc" the tab at column 2 fills columns 2 and 3, so "c" is
    // shown at 4. In "abcd\te" the tab starts on a stop and takes four blanks, which puts "e" at
    // 8.
    struct Case {
        const char* line;
        size_t column;
        size_t shown;
    };
    const Case cases[] = {
        {"\tb = 1", 0, 0}, {"\tb = 1", 1, 4}, {"\tb = 1", 2, 5}, {"ab\tc", 2, 2}, {"ab\tc", 3, 4},
        {"abcd\te", 5, 8}, {"\t\t", 2, 8},   {"x", 3, 3},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(qxscr::ShownColumn(test.line, test.column), test.shown) << test.line << " " << test.column;
        // The way back is exact here because each shown column in the table is where a byte starts
        // or lies past the line's end.
        EXPECT_EQ(qxscr::ColumnAtShown(test.line, test.shown), test.column) << test.line << " " << test.shown;
    }
    EXPECT_EQ(qxscr::ColumnAtShown("\tb", 2), 0u);  // inside the tab's blanks: the tab itself
    EXPECT_EQ(qxscr::ShownLine("\tb = 1"), "    b = 1");
    // The last tab starts at shown column 5 and needs three blanks to reach 8.
    EXPECT_EQ(qxscr::ShownLine("ab\tc\t"), "ab  c   ");
}

}  // namespace
