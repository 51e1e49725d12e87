/*
 * Drives the quickfill provider through its public calls and checks which items it offers, how
 * they are classed and who owns what. Make builds a provider with two sets of option bits;
 * SetScope, SetArguments, ParseLocals and the refresh calls change its items, and Query reads a
 * text up to the caret and fills a Lists. The Lists carries the enumerators from one query to the
 * next, so tests that reuse one are checking what the engine does with lists the caller already
 * holds. The lists come back whole, and narrowing them to the typed word is left to the caller.
 */
#include "tests/painters/script/quickfill_fixture.h"

#include "framework/types/member_object.h"
#include "tests/support/allocation_walk.h"
#include "tests/support/code_page_scope.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace qxtest;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Quickfill : public QuickfillTest {};

// The word "i" decides whether there is something to offer, not what the lists contain, so of_add
// and ue_go are returned although neither begins with it.
TEST_F(Quickfill, APartialNameOffersTheClassListsAndGlobals) {
    Make();
    Lists partial;
    Query(partial, "return i");
    ASSERT_EQ(partial.result, S_OK);
    EXPECT_STREQ(partial.word, "i");
    EXPECT_EQ(partial.typed, 1);
    EXPECT_EQ(partial.trailing, -1);
    EXPECT_TRUE(Holds(partial.variables, "ii_count")) << Names(partial.variables);
    EXPECT_TRUE(Holds(partial.variables, "si_total"));
    EXPECT_TRUE(Holds(partial.variables, "gs_user"));
    EXPECT_TRUE(Holds(partial.functions, "of_add")) << Names(partial.functions);
    EXPECT_TRUE(Holds(partial.events, "ue_go")) << Names(partial.events);
}

// Private members are offered only to the class that declares them; hidden ones never.
TEST_F(Quickfill, PrivateMembersOfAnotherClassAndHiddenOnesAreNotOffered) {
    Make();
    Lists lists;
    Query(lists, "i");
    // ii_secret is offered because main_ is the class being edited. Below, of_public shows that
    // the other class's functions are reached, so the absence of of_private comes from its access
    // and not from a list that was never filled.
    EXPECT_TRUE(Holds(lists.variables, "ii_secret")) << Names(lists.variables);
    EXPECT_FALSE(Holds(lists.variables, "__ii_hidden"));
    EXPECT_TRUE(Holds(lists.functions, "of_public")) << Names(lists.functions);
    EXPECT_FALSE(Holds(lists.functions, "of_private"));
}

TEST_F(Quickfill, ResetWithoutAClassIsRefusedAndKeepsTheLists) {
    Make();
    // The class id is checked before the old items are dropped, so a refused Reset leaves a
    // provider that still answers. The last line shows that the same provider then takes a real
    // class.
    EXPECT_EQ(provider_->Reset(kAllQuickfill, kAllQuickfillType, QXVM_NONE_ID), E_INVALIDARG);
    Lists lists;
    Query(lists, "ii");
    EXPECT_TRUE(Holds(lists.variables, "ii_count")) << Names(lists.variables);
    EXPECT_EQ(provider_->Reset(kAllQuickfill, kAllQuickfillType, main_), S_OK);
}

TEST_F(Quickfill, AQueryThatCannotRunChangesNoOutput) {
    Make();
    struct Case {
        const char* text;
        DWORD caret;
        HRESULT result;
    };
    // Having nothing before the caret is an ordinary answer, whether the caret is at 0 or the text
    // is empty with a caret of 3. A missing text is an error.
    const Case cases[] = {{"ii", 0, S_OK}, {"", 3, S_OK}, {nullptr, 1, E_UNEXPECTED}};
    for (const Case& c : cases) {
        Lists lists;
        Query(lists, c.text, c.caret);
        EXPECT_EQ(lists.result, c.result) << (c.text ? c.text : "null");
        // These are the values a new Lists starts with, which is why each row uses its own: a
        // later query on a used Lists could not tell untouched from written.
        EXPECT_EQ(lists.variables, nullptr);
        EXPECT_EQ(lists.unchanged, -1);
        EXPECT_EQ(lists.typed, -2);
    }
}

TEST_F(Quickfill, AfterADotTheQualifierTypesMembersAreOffered) {
    Make();
    Lists lists;
    Query(lists, "cb_ok.");
    ASSERT_EQ(lists.result, S_OK);
    // An empty word after a dot still offers the whole lists, unlike an empty word elsewhere. The
    // missing ii_count shows that the qualifier's type takes the place of the edited class and is
    // not added to it.
    EXPECT_STREQ(lists.word, "");
    EXPECT_TRUE(Holds(lists.variables, "Text")) << Names(lists.variables);
    EXPECT_TRUE(Holds(lists.variables, "Visible"));
    EXPECT_FALSE(Holds(lists.variables, "ii_count"));
    EXPECT_TRUE(Holds(lists.functions, "of_ok_only")) << Names(lists.functions);
    EXPECT_TRUE(Holds(lists.events, "ue_ok_only")) << Names(lists.events);
}

// The second query after the same variable and a dot keeps the caller's enumerators.
TEST_F(Quickfill, TwoQueriesAfterTheSameQualifierReportTheListsUnchanged) {
    Make();
    Lists lists;
    Query(lists, "cb_ok.");
    EXPECT_EQ(lists.unchanged, FALSE);
    // A borrowed pointer, kept only to compare identity; the Lists holds the reference.
    IEnumUnknown* first = lists.variables;
    ASSERT_NE(first, nullptr);
    Query(lists, "cb_ok.");
    EXPECT_EQ(lists.unchanged, TRUE);
    EXPECT_EQ(lists.variables, first);
    // Typing on after the dot changes the word but not the qualifier, so the same lists serve and
    // only the word and its length are reported anew.
    Query(lists, "cb_ok.Te");
    EXPECT_EQ(lists.unchanged, TRUE);
    EXPECT_STREQ(lists.word, "Te");
    EXPECT_EQ(lists.typed, 2);
}

TEST_F(Quickfill, AWordNoItemBeginsWithReleasesEveryEnumerator) {
    Make();
    Lists lists;
    Query(lists, "i");
    ASSERT_NE(lists.variables, nullptr);
    // The same Lists goes in again, still holding enumerators from "i". They must be released and
    // set to null, and unchanged must be FALSE, or the caller would go on showing the old items.
    Query(lists, "zzq");
    EXPECT_EQ(lists.variables, nullptr);
    EXPECT_EQ(lists.functions, nullptr);
    EXPECT_EQ(lists.events, nullptr);
    EXPECT_EQ(lists.unchanged, FALSE);
}

// Each option bit lets its list in; cleared, the list stays out.
TEST_F(Quickfill, TheOptionBitsChooseTheLists) {
    // The first mask chooses the kinds of item, the second what may follow a dot. A row expects
    // which lists arrive and one name that the variables list must hold.
    struct Case {
        DWORD quickfill;
        DWORD quickfillType;
        const char* text;
        const char* variable;  // null: no variables list
        bool functions;
        bool events;
    };
    // kAnyVariable removes the variables list as a whole, while kInstances takes out one kind and
    // leaves si_total. After a dot, clearing kDotMethods drops functions and events but keeps
    // "Text", and clearing kDotAny drops all three lists. kOnlyAfterDot silences the plain "o" and
    // leaves "cb_ok." working.
    const Case cases[] = {
        {kAllQuickfill, kAllQuickfillType, "o", "ii_count", true, true},
        {kAllQuickfill & ~quickfill::kFunctions, kAllQuickfillType, "o", "ii_count", false, true},
        {kAllQuickfill & ~quickfill::kEvents, kAllQuickfillType, "u", "ii_count", true, false},
        {kAllQuickfill & ~quickfill::kAnyVariable, kAllQuickfillType, "o", nullptr, true, true},
        {kAllQuickfill & ~quickfill::kInstances, kAllQuickfillType, "o", "si_total", true, true},
        {kAllQuickfill, kAllQuickfillType & ~quickfill::kDotMethods, "cb_ok.", "Text", false, false},
        {kAllQuickfill, kAllQuickfillType & ~quickfill::kDotAny, "cb_ok.", nullptr, false, false},
        {kAllQuickfill | quickfill::kOnlyAfterDot, kAllQuickfillType, "o", nullptr, false, false},
        {kAllQuickfill | quickfill::kOnlyAfterDot, kAllQuickfillType, "cb_ok.", "Text", true, true},
    };
    for (const Case& c : cases) {
        // The options are given at creation, so each row needs a new provider.
        Make(c.quickfill, c.quickfillType);
        Lists lists;
        Query(lists, c.text);
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.quickfill) + " " + std::to_string(c.quickfillType));
        if (c.variable == nullptr) {
            EXPECT_EQ(lists.variables, nullptr) << Names(lists.variables);
        } else {
            EXPECT_TRUE(Holds(lists.variables, c.variable)) << Names(lists.variables);
        }
        EXPECT_EQ(lists.functions != nullptr, c.functions) << Names(lists.functions);
        EXPECT_EQ(lists.events != nullptr, c.events) << Names(lists.events);
    }
    // The table's row without instances proves only that si_total stays; this query proves that
    // ii_count is gone.
    Make(kAllQuickfill & ~quickfill::kInstances, kAllQuickfillType);
    Lists lists;
    Query(lists, "i");
    EXPECT_FALSE(Holds(lists.variables, "ii_count")) << Names(lists.variables);
}

// The scope object's events and functions go when another object becomes the scope.
TEST_F(Quickfill, SetScopeForAnotherControlLeavesNothingOfTheFirst) {
    Make();
    // With the control as scope its own members are offered without a qualifier, as they would be
    // in one of its scripts.
    ASSERT_EQ(provider_->SetScope(cbOk_, kAllQuickfill), S_OK);
    {
        Lists lists;
        Query(lists, "o");
        EXPECT_TRUE(Holds(lists.functions, "of_ok_only")) << Names(lists.functions);
        EXPECT_TRUE(Holds(lists.events, "ue_ok_only")) << Names(lists.events);
    }
    // The new scope has to take out what the old one added and nothing else: of_add comes from the
    // class and must survive the change.
    ASSERT_EQ(provider_->SetScope(sleName_, kAllQuickfill), S_OK);
    Lists lists;
    Query(lists, "o");
    EXPECT_FALSE(Holds(lists.functions, "of_ok_only")) << Names(lists.functions);
    EXPECT_FALSE(Holds(lists.events, "ue_ok_only")) << Names(lists.events);
    EXPECT_TRUE(Holds(lists.functions, "of_add")) << "the class's own stay";
}

TEST_F(Quickfill, SetArgumentsListsTheRoutinesArgumentsAsArgumentItems) {
    Make();
    ASSERT_EQ(provider_->SetArguments(main_, ofAdd_, kAllQuickfill), S_OK);
    Lists lists;
    Query(lists, "return ai");
    EXPECT_TRUE(Holds(lists.variables, "ai_a")) << Names(lists.variables);
    EXPECT_TRUE(Holds(lists.variables, "ai_b"));
    CQX_IfacePtr<IUnknown> argument = ItemNamed(lists.variables, "ai_b");
    LONG kind = -1;
    EXPECT_EQ(provider_->GetItemKind(argument.Get(), &kind), S_OK);
    EXPECT_EQ(kind, QUICKFILL_ITEM_ARGUMENT);
    // An argument has no type: nothing completes after it and a dot.
    Lists dot;
    Query(dot, "ai_a.");
    EXPECT_EQ(dot.variables, nullptr);
    // Setting the same routine again has to replace its arguments, not append them.
    ASSERT_EQ(provider_->SetArguments(main_, ofAdd_, kAllQuickfill), S_OK);
    Lists again;
    Query(again, "ai_a");
    // The first and the last position of the name agree unless it stands there twice.
    EXPECT_EQ(Names(again.variables).find("ai_a"), Names(again.variables).rfind("ai_a")) << "listed once";
}

// A text item of the script view reports its own kind; so do the engine's items.
struct TextItemStub final : CQX_ComObject<IQXWS_TextItem> {
    HRESULT GetText(IQXVM_String** text) override { return QXVM_NewString("if", text); }
};

TEST_F(Quickfill, EveryItemReportsTheKindOfItsCategory) {
    Make();
    provider_->SetArguments(main_, ofAdd_, kAllQuickfill);
    provider_->ParseLocals("integer li_count\r\n");
    struct Case {
        const char* name;
        IEnumUnknown* Lists::*list;
        LONG kind;
    };
    const Case cases[] = {
        {"li_count", &Lists::variables, QUICKFILL_ITEM_LOCAL},   {"ai_a", &Lists::variables, QUICKFILL_ITEM_ARGUMENT},
        {"ii_count", &Lists::variables, QUICKFILL_ITEM_INSTANCE}, {"si_total", &Lists::variables, QUICKFILL_ITEM_SHARED},
        {"gs_user", &Lists::variables, QUICKFILL_ITEM_GLOBAL},   {"of_add", &Lists::functions, QUICKFILL_ITEM_FUNCTION},
        {"ue_go", &Lists::events, QUICKFILL_ITEM_EVENT},
    };
    for (const Case& c : cases) {
        Lists found;
        // The whole name is the typed word, so something in the lists begins with it and the query
        // cannot come back empty.
        Query(found, std::string("x = ") + c.name);
        CQX_IfacePtr<IUnknown> item = ItemNamed(found.*c.list, c.name);
        ASSERT_TRUE(item) << c.name << ": " << Names(found.*c.list);
        LONG kind = -1;
        EXPECT_EQ(provider_->GetItemKind(item.Get(), &kind), S_OK);
        EXPECT_EQ(kind, c.kind) << c.name;
    }
    Lists dot;
    Query(dot, "cb_ok.");
    // The same sort of member counts as a field when it is reached through a qualifier, and as an
    // instance variable when it belongs to the edited class.
    CQX_IfacePtr<IUnknown> field = ItemNamed(dot.variables, "Text");
    LONG kind = -1;
    provider_->GetItemKind(field.Get(), &kind);
    EXPECT_EQ(kind, QUICKFILL_ITEM_FIELD);
    auto* text = new TextItemStub();
    kind = -1;
    provider_->GetItemKind(text, &kind);
    EXPECT_EQ(kind, QUICKFILL_ITEM_TEXT);
    kind = -1;
    // An object that is neither a text item nor one of the engine's other categories falls through
    // to LOCAL, here a bare string.
    provider_->GetItemKind(Str("plain").Get(), &kind);
    EXPECT_EQ(kind, QUICKFILL_ITEM_LOCAL);
    text->Release();
}

// The engine's own parts (its lists and strings) are made whole or not at all. The lists it
// fills from the classes skip an item that cannot be made, so the walk runs with no list on.
TEST_F(Quickfill, CreateMakesTheWholeEngineOrNothing) {
    Make();  // the class's type object is made once before the walk
    // The fixture's provider goes first, so that the walk deals with the engine it makes itself
    // and no other.
    provider_.Attach(nullptr);
    WalkAllocationFailures<CQX_IfacePtr<IUnknown>>("CQXWS_QuickfillProvider::Create", [&](CQX_IfacePtr<IUnknown>& made) {
        IQXWS_QuickfillProvider* provider = nullptr;
        HRESULT result = CQXWS_QuickfillProvider::Create(container_.Get(), nullptr, &context_, main_, 0, 0, &provider);
        // Takes over the reference from Create without adding one. If Create fails and leaves
        // provider null, made stays empty, which is the "nothing" the test asks for.
        made.Attach(provider);
        return result;
    });
}

TEST_F(Quickfill, TheEngineAnswersOnlyItsMainInterface) {
    Make();
    void* asked = nullptr;
    // The editor's sink is part of the same object but is not handed out by QueryInterface;
    // CQXWS_QuickfillProvider::From is the way to it.
    EXPECT_EQ(provider_->QueryInterface(IID_IQXWS_QuickfillEditorSink, &asked), E_NOINTERFACE);
    EXPECT_EQ(provider_->QueryInterface(IID_IUnknown, &asked), S_OK);
    // A successful QueryInterface adds a reference, which would otherwise keep the engine alive
    // after the test.
    static_cast<IUnknown*>(asked)->Release();
    EXPECT_EQ(provider_->Reserved10(nullptr), E_NOTIMPL);
    EXPECT_EQ(provider_->Reserved11(nullptr), E_NOTIMPL);
}

}  // namespace

namespace {

using namespace qxtest;

// A word compared with the items' names: letters fold only in single bytes, and a double-byte
// character is compared whole (its trail byte is no letter to fold).
TEST_F(Quickfill, AWordBeginsANameByTheMultiByteRule) {
    Make();
    IQXVM_Collection* items = nullptr;
    ASSERT_EQ(QXVM_NewCollection(&items), S_OK);
    IQXWS_Property* member = nullptr;
    ASSERT_EQ(CQXWS_MemberObject::Create(container_.Get(), nullptr, nullptr, Str("\x82\x41x").Get(), nullptr, &member),
              S_OK);
    // The collection keeps its own reference, so the test gives up the one from Create straight
    // away.
    items->Append(member);
    member->Release();
    IEnumUnknown* walk = nullptr;
    items->NewEnum(&walk);
    struct Case {
        UINT codePage;
        const char* word;
        bool begins;
    };
    // The name starts with the bytes 82 41. In code page 1252 these are two characters, and 61
    // matches 41 as the same letter in lower case. In 932 the byte 82 leads a double-byte
    // character, so 82 61 is a different one and does not match; the single X after 82 41 folds as
    // usual. An empty word begins nothing.
    const Case cases[] = {
        {1252, "\x82\x61", true},
        {932, "\x82\x61", false},
        {932, "\x82\x41X", true},
        {1252, "", false},
    };
    for (const Case& c : cases) {
        CodePageScope page(c.codePage);
        EXPECT_EQ(Engine()->AnyItemStartsWith(c.word, walk, nullptr, nullptr), c.begins) << c.codePage << " " << c.word;
        // The collection has one item, so Next can succeed only if AnyItemStartsWith put the walk
        // back, whether or not it found a match.
        IUnknown* first = nullptr;
        EXPECT_EQ(walk->Next(1, &first, nullptr), S_OK) << "the walk is reset to its start";
        if (first != nullptr) first->Release();
        // The check above has itself used up the item; without this the next row would search an
        // empty remainder.
        walk->Reset();
    }
    walk->Release();
    items->Release();
}

}  // namespace

namespace {

using namespace qxtest;

// What a person gets, as the script view will show it: the items that begin with the typed word,
// in the engine's order, and the text once one is picked.
class QuickfillRoad : public QuickfillTest {
protected:
    // Does the narrowing that the engine leaves to its caller: names are compared without regard
    // to case over the length of the word, so an empty word keeps them all. The order is
    // variables, functions, events.
    static std::vector<std::string> Offered(const Lists& lists) {
        std::vector<std::string> offered;
        for (IEnumUnknown* items : {lists.variables, lists.functions, lists.events}) {
            if (items == nullptr) continue;
            IUnknown* item = nullptr;
            // The enumerators are shared with the other helpers and keep their position, so the
            // walk is reset before and after use.
            items->Reset();
            while (items->Next(1, &item, nullptr) == S_OK) {
                const std::string name = NameOf(item);
                if (_strnicmp(name.c_str(), lists.word, std::strlen(lists.word)) == 0) offered.push_back(name);
                item->Release();
            }
            items->Reset();
        }
        return offered;
    }
    // The text after picking the item of that name: the typed word and what follows it replaced.
    std::string Pick(const Lists& lists, const std::string& text, const char* name) {
        CQX_IfacePtr<IUnknown> item;
        for (IEnumUnknown* items : {lists.variables, lists.functions, lists.events})
            if (!item && items != nullptr) item = ItemNamed(items, name);
        // Neither marker can be mistaken for a script, so a failed pick shows its cause in the
        // comparison.
        if (!item) return "<not offered>";
        char* insert = nullptr;
        LONG before = 0;
        LONG after = 0;
        if (FAILED(provider_->GetInsertText(item.Get(), text.c_str(), DWORD(text.size()), &insert, &before, &after)))
            return "<refused>";
        // before counts back from the caret, which is the end of the text here; after is one less
        // than the characters to drop behind it. For "return ai" and ai_b, before is 2 and after
        // is -1, so "return " is kept, ai_b follows and nothing remains behind.
        std::string result = text.substr(0, text.size() - size_t(before)) + insert + text.substr(text.size() + size_t(after + 1));
        QXVM_ContextFree(table_, insert);
        return result;
    }
};

TEST_F(QuickfillRoad, ArgumentsLocalsAndMembersAfterADotCompleteAndPickingGivesTheText) {
    Make();
    provider_->SetArguments(main_, ofAdd_, kAllQuickfill);
    {
        Lists lists;
        Query(lists, "return ai");
        EXPECT_EQ(Offered(lists), (std::vector<std::string>{"ai_a", "ai_b"}));
        EXPECT_EQ(Pick(lists, "return ai", "ai_b"), "return ai_b");
    }
    {
        Lists lists;
        Query(lists, "cb_ok.Te");
        const std::vector<std::string> offered = Offered(lists);
        EXPECT_NE(std::find(offered.begin(), offered.end(), "Text"), offered.end());
        for (const std::string& name : offered) EXPECT_EQ(_strnicmp(name.c_str(), "Te", 2), 0) << name;
        EXPECT_EQ(Pick(lists, "cb_ok.Te", "Text"), "cb_ok.Text");
    }
    {
        const std::string script = "integer li_count\r\nli_";
        // The locals are read from the whole script, with the unfinished "li_" on its last line.
        // That fragment must neither spoil the declaration nor be offered as a local itself.
        provider_->ParseLocals(script.c_str());
        Lists lists;
        Query(lists, script);
        EXPECT_EQ(Offered(lists), (std::vector<std::string>{"li_count"}));
        EXPECT_EQ(Pick(lists, script, "li_count"), "integer li_count\r\nli_count");
    }
    {
        Lists lists;
        Query(lists, "x = of_a");
        EXPECT_EQ(Pick(lists, "x = of_a", "of_add"), "x = of_add(/*integer ai_a*/, /*integer ai_b*/)");
    }
}

}  // namespace

namespace {

using namespace qxtest;

// The class's members hold the painted object's values and the property list's sinks: the
// engine reads them as they are and never has the class make them again.
TEST_F(Quickfill, TheClassKeepsItsMembersAndTheirValuesWhileTheEngineReadsThem) {
    // The member is found and given its value before the provider exists, so creation is covered
    // as well as the rebuilds.
    CollectionPtr main = ClassType(main_);
    void* found = nullptr;
    ASSERT_EQ(main->FindMember(Str("ii_count").Get(), IID_IQXWS_Property, &found), S_OK);
    CQX_IfacePtr<IQXWS_Property> member;
    // FindMember returns a reference that the pointer takes over, and so does the second lookup
    // below.
    member.Attach(static_cast<IQXWS_Property*>(found));
    auto value = As<IQXWS_PropertyValue>(member.Get(), IID_IQXWS_PropertyValue);
    ASSERT_EQ(value->SetValue(Str("5").Get()), S_OK);
    Make();
    // Each of these three calls builds items from the class again, and each would lose the value
    // if it made the class create new members.
    provider_->RefreshVariables(main_, kAllQuickfill);
    provider_->RefreshRoutines(main_, kAllQuickfill);
    provider_->Reset(kAllQuickfill, kAllQuickfillType, main_);
    Lists lists;
    Query(lists, "ii");
    ASSERT_EQ(main->FindMember(Str("ii_count").Get(), IID_IQXWS_Property, &found), S_OK);
    CQX_IfacePtr<IQXWS_Property> after;
    after.Attach(static_cast<IQXWS_Property*>(found));
    // Comparing the object itself catches a replacement that happens to carry the same value.
    EXPECT_EQ(after.Get(), member.Get());
    IQXVM_String* text = nullptr;
    ASSERT_EQ(after->GetValue(&text), S_OK);
    EXPECT_EQ(TextOf(text), "5");
    text->Release();
    // The list offers the class's own member object, not a copy of it.
    EXPECT_EQ(ItemNamed(lists.variables, "ii_count").Get(), static_cast<IUnknown*>(member.Get()));
}

}  // namespace

namespace {

using namespace qxtest;

// The editor holds the engine's sink: the engine lives while the editor holds it, goes once the
// editor revokes the sink or goes itself, and nothing of it is left behind (the fixture counts).
TEST_F(Quickfill, TheEditorHoldsTheSinkUntilItRevokesItOrGoes) {
    // The first round ends the engine by revoking the sink, the second by letting the editor go
    // with the sink still registered.
    for (bool revoke : {true, false}) {
        HWND parent = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        IQXSCR_Editor* editor = nullptr;
        ASSERT_EQ(QXSCR_CreateEditor(&context_, parent, 1, 0, 0, 0, FALSE, 0, 0, &editor), S_OK);
        IQXWS_QuickfillProvider* engine = nullptr;
        ASSERT_EQ(CQXWS_QuickfillProvider::Create(container_.Get(), editor, &context_, main_, kAllQuickfill,
                                                  kAllQuickfillType, &engine),
                  S_OK);
        // A borrowed pointer into the engine. It stays good after the Release below because the
        // editor still holds a reference.
        IQXWS_QuickfillEditorSink* sink = CQXWS_QuickfillProvider::From(engine);
        // Release returns what is left: the test's reference is gone and one remains.
        EXPECT_EQ(engine->Release(), 1u) << "the editor's reference";
        EXPECT_EQ(sink->Slot03(nullptr), E_NOTIMPL);
        if (revoke) {
            // The revoke gives back the last reference, so neither sink nor engine may be used
            // after this.
            EXPECT_EQ(editor->RevokeService(sink), S_OK);
        }
        // The control is destroyed before the last editor reference, and the parent window goes
        // after both.
        editor->DestroyControl();
        editor->Release();
        DestroyWindow(parent);
    }
}

}  // namespace
