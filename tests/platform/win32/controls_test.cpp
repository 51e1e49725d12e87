/*
 * Drives the standard controls (list box, edit, button, combo box, scroll bar) by messages, as a
 * program would, and checks both their state and what they tell their parent. A fixture creates
 * one parent window per test, and the controls made under it report there by WM_COMMAND. The tests
 * read the recorded messages back as notification codes, clearing the record where only later ones
 * should count. Choices made by a person go through the UserChoose functions, because changes made
 * by message are expected to stay silent in lists and combo boxes. The clipboard is covered too,
 * through the edit controls and through its change of owner.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/combo_box_control.h"
#include "platform/win32/control_support.h"
#include "platform/win32/list_box_control.h"
#include "platform/win32/headless.h"
#include "tests/support/strict_responder.h"
#include "tests/support/window_test.h"

namespace {

// Standard controls under a recording parent.
class ControlTest : public qxtest::WindowTest {
protected:
    // The base class is set up first, before its Make is used. The call is qualified because the
    // Make below hides the inherited one.
    void SetUp() override {
        WindowTest::SetUp();
        parent_ = WindowTest::Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 400, 300});
    }
    // The notification codes the parent got by WM_COMMAND since the last ClearReceived.
    std::vector<WORD> Codes() const {
        // The high word of wParam is the notification code; the low word is the control's id,
        // which is dropped here.
        std::vector<WORD> codes;
        for (const qxtest::ReceivedMessage& m : Received({WM_COMMAND})) codes.push_back(HIWORD(m.wParam));
        return codes;
    }
    // The windows told by WM_DESTROYCLIPBOARD since the last ClearReceived.
    std::vector<HWND> ToldOfEmptying() const {
        std::vector<HWND> windows;
        for (const qxtest::ReceivedMessage& m : Received({WM_DESTROYCLIPBOARD})) windows.push_back(m.window);
        return windows;
    }
    // Every control gets id 10 and the same 100 by 100 place, so the codes recorded do not tell
    // which control sent them. A test with several controls has to keep them apart itself.
    HWND Make(const char* className, DWORD style, const char* text = "") {
        return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 100, parent_,
                               reinterpret_cast<HMENU>(10), nullptr, nullptr);
    }
    // LB_GETTEXT is not told the size of the buffer, so entries must stay shorter than 64
    // characters.
    static std::string Item(HWND list, int index) {
        char text[64] = "";
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    static LRESULT Add(HWND list, const char* text) {
        return SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }

    qxtest::StrictResponder responder_;
    HWND parent_ = nullptr;
};

// Entries that differ only in case keep the order they were added in: "alpha" goes after "Alpha",
// "Beta" after "beta". "ALPHA" therefore lands at index 2, behind both of its equals.
TEST_F(ControlTest, SortedListInsertsIgnoringCase) {
    HWND list = Make("ListBox", LBS_SORT);
    for (const char* text : {"beta", "Alpha", "gamma", "alpha", "Beta"}) Add(list, text);
    std::vector<std::string> items;
    for (int i = 0; i < 5; ++i) items.push_back(Item(list, i));
    EXPECT_EQ(items, (std::vector<std::string>{"Alpha", "alpha", "beta", "Beta", "gamma"}));
    EXPECT_EQ(Add(list, "ALPHA"), 2);
}

// The index given is the one before the first entry looked at, and -1 starts at the top. After 3,
// the last entry, the search for "b" wraps to 0 and finds "Banana" at 1. After 1, "banana" goes
// all the way round and finds the starting entry itself.
TEST_F(ControlTest, SelectStringSearchesByPrefixFromTheNextItemAndWraps) {
    HWND list = Make("ListBox", 0);
    for (const char* text : {"apple", "Banana", "apricot", "cherry"}) Add(list, text);
    struct Case {
        int after;
        const char* prefix;
        LRESULT found;
    };
    for (const Case& c : {Case{-1, "AP", 0}, Case{0, "ap", 2}, Case{2, "ap", 0}, Case{3, "b", 1}, Case{1, "banana", 1},
                          Case{-1, "kiwi", LB_ERR}}) {
        EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(c.after), reinterpret_cast<LPARAM>(c.prefix)), c.found)
            << c.after << " " << c.prefix;
        if (c.found != LB_ERR) {
            EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), c.found);
        }
    }
    // The exact search still ignores case but wants the whole entry, so the prefix "apr" finds
    // nothing.
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("APRICOT")), 2);
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("apr")), LB_ERR);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(ControlTest, ListNotifiesOnlyAPersonsChoiceAndOnlyWithNotify) {
    for (DWORD style : {DWORD{0}, DWORD{LBS_NOTIFY}}) {
        ClearReceived();
        HWND list = Make("ListBox", style);
        Add(list, "one");
        Add(list, "two");
        EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 1, 0), 1);
        // An index past the end answers LB_ERR and also clears the selection, as the next line
        // checks.
        EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 5, 0), LB_ERR);
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
        EXPECT_TRUE(Codes().empty());
        // Stands for a person's click: the same change of selection as LB_SETCURSEL makes, but
        // reported to the parent if the list has LBS_NOTIFY.
        EXPECT_TRUE(qxwin::UserChooseListItem(list, 0));
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(Codes(), style ? std::vector<WORD>{LBN_SELCHANGE} : std::vector<WORD>{});
        // The answer is the number of entries left. The entry deleted was the selected one, so no
        // selection remains.
        EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 0, 0), 1);
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
        EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 3, 0), LB_ERR);
    }
}

// Setting the text of a single-line field is reported like typing; for a multi-line field it is
// silent. A typed character is reported by both and marks the field as modified.
TEST_F(ControlTest, SetTextChangesOnlySingleLineEdits) {
    struct Case {
        DWORD style;
        std::vector<WORD> codes;
    };
    for (const Case& c : {Case{0, {EN_UPDATE, EN_CHANGE}}, Case{ES_MULTILINE, {}}}) {
        HWND edit = Make("Edit", c.style);
        ClearReceived();
        SetWindowTextA(edit, "text");
        EXPECT_EQ(Codes(), c.codes);
        ClearReceived();
        SendMessageA(edit, EM_SETSEL, 4, 4);
        SendMessageA(edit, WM_CHAR, '!', 0);
        EXPECT_EQ(Codes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
        EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
    }
}

TEST_F(ControlTest, EditLinesLimitAndSelection) {
    HWND edit = Make("Edit", ES_MULTILINE, "first\r\nsecond\r\nx");
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, 1, 0), 7);
    EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, 3, 0), -1);
    // EM_LINELENGTH takes a character position, not a line number: position 8 lies in "second",
    // which has 6 characters.
    EXPECT_EQ(SendMessageA(edit, EM_LINELENGTH, 8, 0), 6);
    // EM_GETLINE reads the buffer's capacity from its first word, which must be filled in before
    // each call. The text copied is not relied on to end in a NUL, so the string is built from the
    // length answered.
    char line[16] = {};
    *reinterpret_cast<WORD*>(line) = sizeof line;
    EXPECT_EQ(SendMessageA(edit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 6);
    EXPECT_EQ(std::string(line, 6), "second");

    HWND single = Make("Edit", 0, "abcdef");
    SendMessageA(single, EM_LIMITTEXT, 8, 0);
    // The ends are given in reverse; EM_GETSEL answers them in order, 1 and 4.
    SendMessageA(single, EM_SETSEL, 4, 1);
    DWORD start = 0, end = 0;
    SendMessageA(single, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 4u);
    // Replacing "bcd" leaves three characters, and the limit of 8 leaves room for five more, so
    // the '6' is dropped.
    SendMessageA(single, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("123456"));
    char text[16];
    GetWindowTextA(single, text, sizeof text);
    EXPECT_STREQ(text, "a12345ef");  // cut at the limit
    // Read-only stops typing, so the 'z' below changes nothing.
    SendMessageA(single, EM_SETREADONLY, TRUE, 0);
    SendMessageA(single, WM_CHAR, 'z', 0);
    GetWindowTextA(single, text, sizeof text);
    EXPECT_STREQ(text, "a12345ef");
}

// One step of undo: the last replacement, or the last run of typing (Backspace and Delete at
// its caret included); an undo of an undo redoes. Setting the text, or replacing without undo,
// leaves nothing to undo.
TEST_F(ControlTest, EditUndoesItsLastStepAndUndoingAgainRedoes) {
    // Sends each character as WM_CHAR, control characters included: '\b' acts as Backspace and
    // '\r' as Enter.
    auto type = [](HWND edit, const char* keys) {
        for (const char* key = keys; *key != '\0'; ++key) SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(*key), 0);
    };
    auto replace = [](HWND edit, BOOL canUndo, const char* text) {
        SendMessageA(edit, EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
    };
    // Each case starts from a fresh field. `changed` is the text after the change and again after
    // the redo; `undone` is the text in between.
    struct Case {
        const char* name;
        DWORD style;
        std::function<void(HWND)> change;  // made with the caret at the end of "hello"
        const char* changed;
        const char* undone;  // nullptr: nothing to undo
    };
    // In the second case "ab", Backspace and "c" give "helloac", and one undo takes back the whole
    // run. In the third, Backspace eats into text from before the run, and the undo must bring
    // "lo" back.
    const Case cases[] = {
        {"typing is one step", 0, [&](HWND e) { type(e, " you"); }, "hello you", "hello"},
        {"backspace within the run", 0, [&](HWND e) { type(e, "ab\bc"); }, "helloac", "hello"},
        {"backspace over older text", 0, [&](HWND e) { type(e, "\b\b"); }, "hel", "hello"},
        {"delete after the run", 0,
         [&](HWND e) {
             // Typing gives "hXello", and Delete at the caret takes the 'e'. Both belong to one
             // step, so a single undo restores "hello".
             SendMessageA(e, EM_SETSEL, 1, 1);
             type(e, "X");
             SendMessageA(e, WM_KEYDOWN, VK_DELETE, 0);
         },
         "hXllo", "hello"},
        {"typing over a selection", 0,
         [&](HWND e) {
             // Replaces "hell" and keeps the 'o'; the undo must bring back the selected text as
             // well as remove the 'J'.
             SendMessageA(e, EM_SETSEL, 0, 4);
             type(e, "J");
         },
         "Jo", "hello"},
        {"a replacement that can be undone", 0,
         [&](HWND e) {
             // Typing and the replacement are two steps and only the last is kept: the undo takes
             // back the 'Y' but leaves the '!' typed before it.
             type(e, "!");
             SendMessageA(e, EM_SETSEL, 0, 1);
             replace(e, TRUE, "Y");
         },
         "Yello!", "hello!"},
        {"the paste after typing is its own step", ES_MULTILINE,
         [&](HWND e) {
             // Enter adds "\r\n", so the text is 7 characters long and position 7 is its end. The
             // copy of "he" changes no text; the paste starts a step of its own, so the undo
             // leaves the line break in place.
             type(e, "\r");
             SendMessageA(e, EM_SETSEL, 0, 2);
             SendMessageA(e, WM_COPY, 0, 0);
             SendMessageA(e, EM_SETSEL, 7, 7);
             SendMessageA(e, WM_PASTE, 0, 0);
         },
         "hello\r\nhe", "hello\r\n"},
        {"cut", 0,
         [&](HWND e) {
             // Takes "el", positions 1 up to but not including 3. A cut is undone like any other
             // replacement.
             SendMessageA(e, EM_SETSEL, 1, 3);
             SendMessageA(e, WM_CUT, 0, 0);
         },
         "hlo", "hello"},
        {"a replacement without undo", 0, [&](HWND e) { type(e, "ab"); replace(e, FALSE, "c"); }, "helloabc", nullptr},
        {"set text", 0, [&](HWND e) { type(e, "ab"); SetWindowTextA(e, "new"); }, "new", nullptr},
        {"emptied", 0, [&](HWND e) { type(e, "ab"); SendMessageA(e, EM_EMPTYUNDOBUFFER, 0, 0); }, "helloab", nullptr},
    };
    char text[32];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND edit = Make("Edit", c.style, "hello");
        // The text a field is created with is no step to undo.
        EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
        SendMessageA(edit, EM_SETSEL, 5, 5);
        c.change(edit);
        GetWindowTextA(edit, text, sizeof text);
        EXPECT_STREQ(text, c.changed);
        EXPECT_EQ(SendMessageA(edit, EM_CANUNDO, 0, 0), c.undone != nullptr);
        // Clears the modified flag and the recorded codes left by the change itself, so that what
        // is checked below comes from the undo alone.
        SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
        ClearReceived();
        SendMessageA(edit, EM_UNDO, 0, 0);
        GetWindowTextA(edit, text, sizeof text);
        EXPECT_STREQ(text, c.undone != nullptr ? c.undone : c.changed);
        // With nothing to undo, EM_UNDO must leave the text as it is and send no notification.
        if (c.undone == nullptr) {
            EXPECT_TRUE(Codes().empty());
        } else {
            EXPECT_EQ(Codes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
            EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
            EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
            SendMessageA(edit, WM_UNDO, 0, 0);  // redoes
            GetWindowTextA(edit, text, sizeof text);
            EXPECT_STREQ(text, c.changed);
        }
        DestroyWindow(edit);
    }
}

// Ctrl+Z typed into the field undoes; the text put back is selected. A multi-line field answers
// whether anything was undone, a single-line one always TRUE.
TEST_F(ControlTest, CtrlZUndoesAndSelectsWhatComesBack) {
    HWND edit = Make("Edit", 0, "name");
    // 0 to -1 selects the whole text, so the 'x' replaces all of "name".
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_CHAR, 'x', 0);
    // 0x1A is the character that Ctrl+Z produces. It has to act as a command and not be inserted.
    SendMessageA(edit, WM_CHAR, 0x1A, 0);
    char text[16];
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "name");
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The selection covers exactly the four characters put back.
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u);
    SendMessageA(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_TRUE(SendMessageA(edit, EM_UNDO, 0, 0));
    HWND lines = Make("Edit", ES_MULTILINE, "");
    EXPECT_FALSE(SendMessageA(lines, EM_UNDO, 0, 0));
    SendMessageA(lines, WM_CHAR, 'a', 0);
    EXPECT_TRUE(SendMessageA(lines, EM_UNDO, 0, 0));
}

// A line break of a multi-line field is "\r\n": Backspace after it and Delete before it take
// both characters.
TEST_F(ControlTest, BackspaceAndDeleteTakeALineBreakWhole) {
    struct Case {
        const char* text;
        DWORD caret;
        WPARAM key;  // '\b' typed, or VK_DELETE pressed
        const char* left;
    };
    // Position 4 in "ab\r\ncd" is just after the break and position 2 just before it. With two
    // breaks in a row, only the one next to the caret goes. The last case, at position 5, has an
    // ordinary character before the caret and loses just that one.
    for (const Case& c : {Case{"ab\r\ncd", 4, '\b', "abcd"}, Case{"ab\r\ncd", 2, VK_DELETE, "abcd"},
                          Case{"a\r\n\r\nb", 5, '\b', "a\r\nb"}, Case{"ab\r\n", 4, '\b', "ab"}, Case{"ab\r\ncd", 5, '\b', "ab\r\nd"}}) {
        SCOPED_TRACE(c.text);
        HWND edit = Make("Edit", ES_MULTILINE, c.text);
        SendMessageA(edit, EM_SETSEL, c.caret, c.caret);
        // Backspace arrives as a character, while Delete produces none and is seen only as a key
        // press.
        SendMessageA(edit, c.key == '\b' ? WM_CHAR : WM_KEYDOWN, c.key, 0);
        char text[16];
        GetWindowTextA(edit, text, sizeof text);
        EXPECT_STREQ(text, c.left);
        // The undo must put back both characters of the break, not just one.
        SendMessageA(edit, EM_UNDO, 0, 0);
        GetWindowTextA(edit, text, sizeof text);
        EXPECT_STREQ(text, c.text);
        DestroyWindow(edit);
    }
}

// The case styles convert typed and set text alike; ES_NUMBER lets only digits be typed.
TEST_F(ControlTest, EditStylesShapeWhatGoesIn) {
    struct Case {
        DWORD style;
        const char* set;
        const char* typed;
        const char* shown;
    };
    // ES_NUMBER filters typing only: "4a2.-" typed leaves "42", but the 'x' in the set text "7x"
    // stays.
    for (const Case& c : {Case{ES_UPPERCASE, "MiXed ", "ab", "MIXED AB"}, Case{ES_LOWERCASE, "MiXed ", "AB", "mixed ab"},
                          Case{ES_NUMBER, "", "4a2.-", "42"}, Case{ES_NUMBER, "7x", "9", "7x9"}}) {
        SCOPED_TRACE(c.typed);
        HWND edit = Make("Edit", c.style, "");
        SetWindowTextA(edit, c.set);
        // A position past the end is brought back to the end, so 32 puts the caret after the text,
        // whatever its length.
        SendMessageA(edit, EM_SETSEL, 32, 32);
        for (const char* key = c.typed; *key != '\0'; ++key) SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(*key), 0);
        char text[32];
        GetWindowTextA(edit, text, sizeof text);
        EXPECT_STREQ(text, c.shown);
        DestroyWindow(edit);
    }
}

// A field without a limit, or given 0, takes the most its kind allows: a multi-line field more.
TEST_F(ControlTest, EditLimitsByKind) {
    constexpr LRESULT kSingleLine = 0x7FFFFFFE, kMultiLine = 0xFFFFFFFF;
    struct Case {
        DWORD style;
        std::optional<WPARAM> limit;
        LRESULT answered;
    };
    // With no limit in the case, EM_LIMITTEXT is not sent and the limit from creation is read. 0
    // asks for the maximum rather than for an empty field, and 12 is kept as given.
    for (const Case& c : {Case{0, std::nullopt, kSingleLine}, Case{0, 0, kSingleLine}, Case{ES_MULTILINE, std::nullopt, kMultiLine},
                          Case{ES_MULTILINE, 0, kMultiLine}, Case{ES_MULTILINE, 12, 12}}) {
        SCOPED_TRACE(c.style);
        HWND edit = Make("Edit", c.style, "");
        if (c.limit) SendMessageA(edit, EM_LIMITTEXT, *c.limit, 0);
        EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), c.answered);
        DestroyWindow(edit);
    }
}

TEST_F(ControlTest, CopyAndPasteGoThroughTheClipboard) {
    HWND from = Make("Edit", 0, "hello world");
    HWND to = Make("Edit", 0, "");
    SendMessageA(from, EM_SETSEL, 0, 5);
    SendMessageA(from, WM_CUT, 0, 0);
    // The field that cut the text becomes the clipboard's owner, not its parent.
    EXPECT_EQ(GetClipboardOwner(), from);
    SendMessageA(to, WM_PASTE, 0, 0);
    char text[32];
    GetWindowTextA(to, text, sizeof text);
    EXPECT_STREQ(text, "hello");
    GetWindowTextA(from, text, sizeof text);
    // The cut took only the five letters, so the space stays behind.
    EXPECT_STREQ(text, " world");
}

TEST_F(ControlTest, AutoBoxesToggleBeforeTheClickIsTold) {
    HWND box = Make("Button", BS_AUTOCHECKBOX);
    SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_TRUE(Codes().empty());
    // BM_CLICK acts like a person's click: the checked box becomes unchecked and the parent gets
    // BN_CLICKED, which setting the check by message did not send.
    SendMessageA(box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(Codes(), std::vector<WORD>{BN_CLICKED});
    HWND push = Make("Button", BS_PUSHBUTTON);
    // A push button has no check state, so the request is ignored.
    SendMessageA(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(ControlTest, ComboShowsTheSelectionInItsEditAndTellsOnlyTyping) {
    HWND combo = Make("ComboBox", CBS_DROPDOWN);
    for (const char* text : {"red", "green"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // Typing has to go to the inner edit field. Its parent is the combo box, and the recording
    // parent hears of the typing in the combo box's own codes.
    HWND edit = GetWindow(combo, GW_CHILD);
    ASSERT_NE(edit, nullptr);
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    char text[16];
    GetWindowTextA(combo, text, sizeof text);
    EXPECT_STREQ(text, "green");
    EXPECT_TRUE(Codes().empty());
    SendMessageA(edit, WM_CHAR, 's', 0);
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_EDITUPDATE, CBN_EDITCHANGE}));
    ClearReceived();
    EXPECT_TRUE(qxwin::UserChooseComboItem(combo, 0));
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELENDOK}));
    // The search begins after index 0, so "green" is tried first and fails; it then comes back
    // round to "red".
    EXPECT_EQ(SendMessageA(combo, CB_SELECTSTRING, 0, reinterpret_cast<LPARAM>("R")), 0);  // wraps to itself
}

// A drop-down list shows only its entries: WM_SETTEXT is refused and changes nothing; the
// other kinds show the text in their edit field.
TEST_F(ControlTest, OnlyCombosWithAnEditFieldTakeText) {
    struct Case {
        DWORD kind;
        LRESULT answered;
        const char* shown;
    };
    for (const Case& c : {Case{CBS_DROPDOWNLIST, CB_ERR, "green"}, Case{CBS_DROPDOWN, TRUE, "teal"}, Case{CBS_SIMPLE, TRUE, "teal"}}) {
        SCOPED_TRACE(c.kind);
        HWND combo = Make("ComboBox", c.kind);
        for (const char* text : {"red", "green"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendMessageA(combo, CB_SETCURSEL, 1, 0);
        EXPECT_EQ(SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("teal")), c.answered);
        char text[16];
        GetWindowTextA(combo, text, sizeof text);
        EXPECT_STREQ(text, c.shown);
        // Text that matches no entry does not clear the selection: "green" stays selected even
        // where "teal" is shown.
        EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
        DestroyWindow(combo);
    }
}

// A combo box whose list drops down is as high as its edit field, at creation and after a font
// change; a simple one keeps its height.
TEST_F(ControlTest, DroppingComboSizesItselfToItsEditField) {
    LOGFONTA large{};
    // A negative height asks for characters of that size, here 30 pixels, which makes the items
    // taller than with the default font.
    large.lfHeight = -30;
    HFONT font = CreateFontIndirectA(&large);
    for (DWORD kind : {DWORD(CBS_DROPDOWN), DWORD(CBS_DROPDOWNLIST), DWORD(CBS_SIMPLE)}) {
        SCOPED_TRACE(kind);
        HWND combo = Make("ComboBox", kind);
        const int edges = 2 * GetSystemMetrics(SM_CYEDGE);
        // The expected height is one item, 2 pixels more, and the edge at top and bottom. The 100
        // asked for at creation holds only for the width, except in a simple combo box.
        const int fitted = qxwin::ItemHeight(combo) + 2 + edges;
        RECT place{};
        GetWindowRect(combo, &place);
        EXPECT_EQ(place.right - place.left, 100);
        EXPECT_EQ(place.bottom - place.top, kind == CBS_SIMPLE ? 100 : fitted);

        ClearReceived();
        SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        GetWindowRect(combo, &place);
        const int refitted = qxwin::ItemHeight(combo) + 2 + edges;
        // Makes sure the new font really changed the item height; otherwise the size check below
        // would pass without any resizing.
        EXPECT_GT(refitted, fitted);
        EXPECT_EQ(place.bottom - place.top, kind == CBS_SIMPLE ? 100 : refitted);
        DestroyWindow(combo);
    }
    // The combo boxes use the font without owning it, so it is deleted only after the last of them
    // is gone.
    DeleteObject(font);
}

TEST_F(ControlTest, EmptyingTheClipboardTellsThePreviousOwnerFirst) {
    HWND other = Make("Static", 0);
    ASSERT_TRUE(OpenClipboard(parent_));
    EmptyClipboard();
    // A successful SetClipboardData hands the block to the system, so the test must not free it.
    SetClipboardData(CF_TEXT, GlobalAlloc(GMEM_MOVEABLE, 4));
    CloseClipboard();
    EXPECT_TRUE(ToldOfEmptying().empty());
    ASSERT_TRUE(OpenClipboard(other));
    // Only one window can have the clipboard open, so this fails until `other` closes it.
    EXPECT_FALSE(OpenClipboard(parent_));
    EmptyClipboard();
    // Opening alone does not change the owner. EmptyClipboard tells the old owner and then makes
    // the window that has the clipboard open the new one.
    EXPECT_EQ(ToldOfEmptying(), std::vector<HWND>{parent_});
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardOwner(), other);
    CloseClipboard();

    ASSERT_TRUE(OpenClipboard(parent_));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, GlobalAlloc(GMEM_MOVEABLE, 4));
    EXPECT_EQ(EnumClipboardFormats(0), static_cast<UINT>(CF_TEXT));
    EXPECT_FALSE(qxwin::EmptyClipboardFromAnotherProgram());  // still open
    CloseClipboard();
    // Drops what the emptying just above may have recorded, so that only the one from outside is
    // counted.
    ClearReceived();
    EXPECT_TRUE(qxwin::EmptyClipboardFromAnotherProgram());
    EXPECT_EQ(ToldOfEmptying(), std::vector<HWND>{parent_});
    // Emptying from another program leaves no window here as owner.
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);  // not open
}

TEST_F(ControlTest, ScrollPositionsStayInTheRange) {
    SetScrollRange(parent_, SB_VERT, 0, 100, FALSE);
    // The mask names only the page, so the zeros given for the range and position are ignored and
    // the range 0 to 100 stands.
    SCROLLINFO info{sizeof info, SIF_PAGE, 0, 0, 20, 0, 0};
    SetScrollInfo(parent_, SB_VERT, &info, FALSE);
    EXPECT_EQ(SetScrollPos(parent_, SB_VERT, 500, FALSE), 0);
    // The last position is the one where the page still fits: 100 - 20 + 1 = 81. The 0 answered by
    // the call above is the position before it.
    EXPECT_EQ(GetScrollPos(parent_, SB_VERT), 81);
    HWND bar = Make("ScrollBar", SBS_VERT);
    SendMessageA(bar, SBM_SETRANGE, 10, 20);
    // 5 lies below the range 10 to 20 and is raised to its lower end.
    SendMessageA(bar, SBM_SETPOS, 5, FALSE);
    EXPECT_EQ(SendMessageA(bar, SBM_GETPOS, 0, 0), 10);
}

}  // namespace
