/*
 * Feeds short pieces of script to the quickfill engine and checks what it reads from them: the
 * locals a text declares, the word and qualifier before the caret, and the text a picked item
 * inserts. ParseLocals and SetArguments put named items into the provider, Query reads the text up
 * to a caret and fills a Lists, and GetInsertText then turns one listed item into text plus the
 * counts of characters to replace. Those counts build on the word found by the preceding query, so
 * a query comes before a pick.
 */
#include "tests/painters/script/quickfill_fixture.h"

#include "platform/qxvm/class_table.h"

#include <algorithm>
#include <sstream>

namespace {

using namespace qxtest;

class QuickfillParse : public QuickfillTest {
protected:
    // Splits at white space, sorts and joins with single blanks, so "t:string a:integer" becomes
    // "a:integer t:string". It relies on names and types holding no blanks themselves.
    static std::string Sorted(const std::string& words) {
        std::vector<std::string> all;
        std::istringstream in(words);
        for (std::string word; in >> word;) all.push_back(word);
        std::sort(all.begin(), all.end());
        std::string joined;
        for (const std::string& word : all) joined += (joined.empty() ? "" : " ") + word;
        return joined;
    }
    // The locals the text declares, "name:type" in name order (the list keeps no order).
    std::string Locals(const char* text) {
        // Text that declares nothing may answer E_FAIL and is still a valid case here, so
        // E_UNEXPECTED alone counts as a failure.
        EXPECT_EQ(provider_->ParseLocals(text) == E_UNEXPECTED, false);
        Lists lists;
        // The word "x" is just a way to get at the variables list. The engine returns the list
        // whole and not cut down to the word, which is how locals named a, b or price come back.
        Query(lists, "x");
        std::string locals;
        IUnknown* item = nullptr;
        IEnumUnknown* variables = lists.variables;
        if (variables == nullptr) return locals;
        while (variables->Next(1, &item, nullptr) == S_OK) {
            // Set anew for each item, so that a kind left unwritten cannot pass for the kind of
            // the item before.
            LONG kind = -1;
            provider_->GetItemKind(item, &kind);
            if (kind == QUICKFILL_ITEM_LOCAL) {
                void* type = nullptr;
                auto variable = As<IQXWS_Property>(item, IID_IQXWS_Property);
                variable->QueryTypeInterface(IID_IQXWS_PropertyCollection, &type);
                locals += (locals.empty() ? "" : " ") + NameOf(item) + ":" +
                          TypeNameOf(static_cast<IQXWS_PropertyCollection*>(type));
                // QueryTypeInterface hands out a reference of its own. It is dropped after the
                // type's name has been read from it.
                if (type != nullptr) static_cast<IUnknown*>(type)->Release();
            }
            item->Release();
        }
        return Sorted(locals);
    }
};

TEST_F(QuickfillParse, LocalDeclarationsNameTheirTypes) {
    struct Case {
        const char* text;
        const char* locals;
    };
    // An array bound, a precision or an initial value is no part of the type, and a statement such
    // as "x = a + b" declares nothing. When a name is declared twice the later type wins: "integer
    // s" and then "string s" leave s:string. A comment that never ends must yield nothing and not
    // run past the text.
    const Case cases[] = {
        {"integer a, b[3], c = 1", "a:integer b:integer c:integer"},
        {"decimal{2} price", "price:decimal"},
        {"string s\r\nstring s", "s:string"},
        {"integer s\r\nstring s", "s:string"},
        {"integer a; x = a + b\r\nstring t", "a:integer t:string"},
        {"ab", ""},
        {"int", ""},
        {"integer /* unterminated", ""},
        {"if a then\r\nlong n\r\nend if", "n:long"},
    };
    // One provider serves all the rows, so each parse also has to clear the locals of the row
    // before: price must not bring a, b and c with it.
    Make();
    for (const Case& c : cases) EXPECT_EQ(Locals(c.text), c.locals) << c.text;
    // Two characters are too few to parse and count as success; the third character is what starts
    // the parser.
    EXPECT_EQ(provider_->ParseLocals("ab"), S_OK);
    EXPECT_EQ(provider_->ParseLocals("abc"), E_FAIL) << "three characters are parsed; they declare nothing";
}

// A local named like an instance variable takes its place until the lists are rebuilt.
TEST_F(QuickfillParse, ALocalReplacesAnItemOfTheSameNameAndAnotherType) {
    Make();
    EXPECT_EQ(Locals("string ii_count"), "ii_count:string");
    // Rebuilding from the class drops the local and brings the instance variable back under the
    // same name, so the kind below is INSTANCE again.
    ASSERT_EQ(provider_->RefreshVariables(main_, kAllQuickfill), S_OK);
    Lists lists;
    Query(lists, "ii_c");
    CQX_IfacePtr<IUnknown> item = ItemNamed(lists.variables, "ii_count");
    LONG kind = -1;
    provider_->GetItemKind(item.Get(), &kind);
    EXPECT_EQ(kind, QUICKFILL_ITEM_INSTANCE);
}

// The context before the caret: the qualifier's type, the word and whether anything completes.
TEST_F(QuickfillParse, TheContextBeforeTheCaret) {
    struct Case {
        const char* text;
        const char* qualifier;
        const char* word;
        bool none;
    };
    // Eleven open parentheses are too deep for the qualifier to be found, while the three in the
    // last row are not. The string is a variable of its own because the table keeps only a pointer
    // into it.
    const std::string deep = "x = " + std::string(11, '(') + "cb_ok.";
    const Case cases[] = {
        {"window lv_x\r\nlv_x.", "window", "", false},
        {"window lv_x\r\nlv_x.Te", "window", "Te", false},
        {"this.cb_ok.", "cb_ok", "", false},
        {"this.cb_ok.Te", "cb_ok", "Te", false},
        {"x = cb_ok.", "cb_ok", "", false},
        {"of_get(1).", "", "", true},
        {"ai_a.", "", "", true},
        {"integer x", "", "", true},
        {"if ", "", "", true},
        {"x =  ", "", "", true},
        {"12", "", "", true},
        {"w_main::op", "", "", true},
        {"super.", "", "", true},
        {"super::ab", "", "ab", false},
        {"return ii", "", "ii", false},
        {"if", "", "", true},
        {deep.c_str(), "", "", true},
        {"x = (((cb_ok.", "cb_ok", "", false},
    };
    Make();
    // Both calls prepare names the table uses: lv_x has a class type and completes after a dot,
    // whereas the argument ai_a has none, so "ai_a." offers nothing.
    provider_->ParseLocals("window lv_x");
    provider_->SetArguments(main_, ofAdd_, kAllQuickfill);
    for (const Case& c : cases) {
        if (std::string(c.text).find("lv_x") != std::string::npos) provider_->ParseLocals(c.text);
        BOOL none = -1;
        BOOL typed = -1;
        BOOL unchanged = -1;
        // No row expects "?", so a buffer the parser leaves untouched fails the comparison.
        char word[128] = "?";
        const DWORD caret = DWORD(std::strlen(c.text));
        EXPECT_EQ(Engine()->ParseContext(c.text, 0, caret, &none, &typed, &unchanged, sizeof word, word), S_OK);
        EXPECT_EQ(bool(none), c.none) << c.text;
        EXPECT_STREQ(word, c.word) << c.text;
        // The typed flag says whether the word has characters: set for "this.cb_ok.Te", clear for
        // "this.cb_ok." although both can complete.
        EXPECT_EQ(bool(typed), c.word[0] != '\0') << c.text;
        EXPECT_EQ(TypeNameOf(Engine()->LastParse().qualifier.Get()), c.none ? "" : c.qualifier) << c.text;
    }
}

TEST_F(QuickfillParse, TheTypedAndTrailingLengthsCountTheWordAroundTheCaret) {
    Make();
    struct Case {
        const char* text;
        DWORD caret;
        const char* word;
        LONG typed;
        LONG trailing;
    };
    // The trailing count is one less than the characters after the caret. In "return ii_count" the
    // word starts at 7, so caret 9 gives 2 typed characters, and the 6 of "_count" give 5; with
    // nothing after the caret it is -1. A caret of 99 is cut to the text's length of 9.
    const Case cases[] = {
        {"return ii_count", 9, "ii_count", 2, 5},
        {"return ii", 9, "ii", 2, -1},
        {"return ii", 99, "ii", 2, -1},
    };
    for (const Case& c : cases) {
        Lists lists;
        Query(lists, c.text, c.caret);
        EXPECT_STREQ(lists.word, c.word) << c.text;
        EXPECT_EQ(lists.typed, c.typed) << c.text;
        EXPECT_EQ(lists.trailing, c.trailing) << c.text;
    }
}

// The insert text of each kind of item, and the characters it replaces around the caret.
TEST_F(QuickfillParse, InsertTextsFollowTheItemsKind) {
    Make();
    provider_->SetArguments(main_, ofAdd_, kAllQuickfill);
    struct Case {
        const char* text;
        const char* pick;
        IEnumUnknown* Lists::*list;
        const char* insert;
        LONG before;
        LONG after;
    };
    // A function brings its arguments as comments to be filled in. An event gets the word "event"
    // in front unless the text already has it there, in either case and followed by blanks or
    // tabs, so "event ue_g" does not become "event event ue_go()".
    const Case cases[] = {
        {"return ai_", "ai_b", &Lists::variables, "ai_b", 3, -1},
        {"x = of_a", "of_add", &Lists::functions, "of_add(/*integer ai_a*/, /*integer ai_b*/)", 4, -1},
        {"event ue_g", "ue_go", &Lists::events, "ue_go()", 4, -1},
        {"EVENT \t ue_g", "ue_go", &Lists::events, "ue_go()", 4, -1},
        {"ue_g", "ue_go", &Lists::events, "event ue_go()", 4, -1},
        {"x = ue_g", "ue_go", &Lists::events, "event ue_go()", 4, -1},
    };
    for (const Case& c : cases) {
        Lists lists;
        Query(lists, c.text);
        CQX_IfacePtr<IUnknown> item = ItemNamed(lists.*c.list, c.pick);
        ASSERT_TRUE(item) << c.text << ": " << Names(lists.*c.list);
        char* insert = nullptr;
        // -1 is a real result here, so the counts start at -9 to show that they were written.
        LONG before = -9;
        LONG after = -9;
        const DWORD caret = DWORD(std::strlen(c.text));
        ASSERT_EQ(provider_->GetInsertText(item.Get(), c.text, caret, &insert, &before, &after), S_OK) << c.text;
        EXPECT_STREQ(insert, c.insert) << c.text;
        EXPECT_EQ(before, c.before) << c.text;
        EXPECT_EQ(after, c.after) << c.text;
        // The insert text is allocated from the class table's context and belongs to the caller,
        // who frees it there.
        QXVM_ContextFree(table_, insert);
        EXPECT_EQ(Engine()->LastParse().typedLength, 0) << "the parse state is cleared";
    }
}

// A text item made outside the engine, which has no member behind it to build an insert text from.
struct TemplateItem final : CQX_ComObject<IQXWS_TextItem> {
    HRESULT GetText(IQXVM_String** text) override { return QXVM_NewString("if  then\r\nend if", text); }
};

TEST_F(QuickfillParse, InsertTextsOfOtherItemsAreRefused) {
    Make();
    auto* statement = new TemplateItem();
    char* insert = nullptr;
    LONG before = -9;
    EXPECT_EQ(provider_->GetInsertText(statement, "if", 2, &insert, &before, nullptr), E_UNEXPECTED);
    // A refusal leaves the outputs as the caller set them, so there is nothing to free.
    EXPECT_EQ(insert, nullptr);
    EXPECT_EQ(before, -9);
    EXPECT_EQ(provider_->GetInsertText(nullptr, "if", 2, &insert, &before, nullptr), E_POINTER);
    statement->Release();
}

// The caret of the insert moved since the query: the replaced counts follow it, the event
// look-back never reads before the text.
TEST_F(QuickfillParse, InsertCountsFollowAMovedCaretAndStayInTheText) {
    Make();
    Lists lists;
    Query(lists, "ue_g");
    CQX_IfacePtr<IUnknown> item = ItemNamed(lists.events, "ue_go");
    ASSERT_TRUE(item);
    char* insert = nullptr;
    LONG before = -9;
    LONG after = -9;
    // The word began at 0 in the query, and the caret now stands at 5, so 5 characters are
    // replaced and not the 4 typed at query time.
    ASSERT_EQ(provider_->GetInsertText(item.Get(), "ue_go", 5, &insert, &before, &after), S_OK);
    EXPECT_STREQ(insert, "event ue_go()");
    EXPECT_EQ(before, 5) << "the character typed since the query is replaced too";
    EXPECT_EQ(after, -1);
    QXVM_ContextFree(table_, insert);
    Query(lists, "x = ue_g");
    // The query put the word's start at 4, but this text has one character and the caret is cut to
    // 1. The count stops at 0 instead of going negative.
    ASSERT_EQ(provider_->GetInsertText(item.Get(), "u", 99, &insert, &before, &after), S_OK);
    EXPECT_STREQ(insert, "event ue_go()") << "the word's start lies past the shorter text";
    EXPECT_EQ(before, 0);
    QXVM_ContextFree(table_, insert);
}

TEST_F(QuickfillParse, NoContextListsHoldArgumentsLocalsAndTheClassMembers) {
    Make();
    Lists lists;
    // No caret is given: locals come from the text, arguments from the routine and the rest from
    // the class.
    ASSERT_EQ(provider_->BuildNoContextLists("integer li_n\r\n", main_, main_, ofAdd_, &lists.variables,
                                             &lists.functions, &lists.events),
              S_OK);
    for (const char* name : {"ai_a", "ai_b", "li_n", "ii_count"})
        EXPECT_TRUE(Holds(lists.variables, name)) << name << ": " << Names(lists.variables);
    EXPECT_FALSE(Holds(lists.variables, "si_total")) << "shared variables are no context's";
    EXPECT_TRUE(Holds(lists.functions, "of_add")) << Names(lists.functions);
    EXPECT_TRUE(Holds(lists.events, "ue_go")) << Names(lists.events);
}

}  // namespace
