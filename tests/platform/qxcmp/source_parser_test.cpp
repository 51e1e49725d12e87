/*
 * Runs small source texts through ParseSource and checks the object it returns, or the fault it
 * reports instead. A parsed source lists type blocks, scripts, routines, sections and global
 * lines; a block's properties, members, events and descriptors are asked for through the source,
 * and most of a block's parts are references that source->Text turns into characters, so the
 * source must outlive them. Several tests join the texts of the source's units again and expect
 * the input back byte for byte. On a fault the result is empty and SourceFault carries the line
 * and the words.
 */
#include <gtest/gtest.h>

#include "platform/qxcmp/source_parser.h"

#include <string>

namespace {

using qxcmp::ObjectSource;
using qxcmp::ParseSource;
using qxcmp::SourceFault;

// Ends each line with "\r\n", the last one too, so the line numbers the tests expect are the
// positions in the list, counted from 1. A list item is a C string and so cannot carry a zero
// byte.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

std::string Block(const char* body) {
    return "type cb_1 from commandbutton within w_main\r\n" + std::string(body) + "\r\nend type\r\n";
}

// Each property value form, as the run-time text it becomes.
TEST(SourceParser, ReadsEveryValueForm) {
    struct ValueCase {
        const char* line;
        const char* name;
        const char* value;
        // A letter for the form of the value, as the rows pair them: n number, b boolean, e
        // enumerated, s string, d date, t time, T date and time, a array.
        char kind;
        bool array = false;
        const char* typeName = nullptr;  // checked when given
    };
    // Quotes go and tilde escapes are resolved in a plain string, so ~r~n becomes a line end and
    // ~~ one tilde. Booleans are put in lower case, while numbers such as 0x1F and 2.5E+3 keep
    // their spelling. In an array the elements stay escaped but are put in double quotes and lose
    // the blanks between them: 'it~'s' becomes "it's", as a single quote needs no tilde there.
    // Date and time are joined by one blank, and a leading "this." is dropped from the name,
    // though "this Count" takes "this" as a type.
    const ValueCase cases[] = {
        {"integer X = 37", "X", "37", 'n'},
        {"integer X = -4", "X", "-4", 'n'},
        {"real r = 1.5e-3", "r", "1.5e-3", 'n'},
        {"boolean Enabled = FALSE", "Enabled", "false", 'b'},
        {"borderstyle BorderStyle = stylelowered!", "BorderStyle", "stylelowered!", 'e'},
        {"string Text = \"Say ~\"hi~\"~r~n~ttab ~~ end\"", "Text", "Say \"hi\"\r\n\ttab ~ end", 's'},
        {"string Tag = ''", "Tag", "", 's'},
        {"date d = Date(\"2024-02-29\")", "d", "2024-02-29", 'd'},
        {"time t = Time(\"13:05:00.000000\")", "t", "13:05:00.000000", 't'},
        {"datetime dt = DateTime(Date(\"2024-02-29\"), Time(\"13:05:00.000000\"))", "dt",
         "2024-02-29 13:05:00.000000", 'T'},
        {"string items[] = {\"a\",\"b,c\"}", "items", "{\"a\",\"b,c\"}", 'a', true},
        // String elements stay escaped whichever quotes they had: the array is read as a literal.
        {"string items[] = {\"a~\"q\",'it~'s',\"t~~~n\"}", "items", "{\"a~\"q\",\"it's\",\"t~~~n\"}", 'a', true},
        {"integer tabs[] = {1, 2, 3}", "tabs", "{1,2,3}", 'a', true},
        {"long BackColor=268435456", "BackColor", "268435456", 'n'},
        {"FaceName=\"Arial\"", "FaceName", "Arial", 's'},
        {"Category.DispAttr.FontCharSet=Ansi!", "Category.DispAttr.FontCharSet", "Ansi!", 'e'},
        {"this.Text = \"&Open~tCtrl+O\"", "Text", "&Open\tCtrl+O", 's'},
        // Parts written apart are put together as the run-time writes them.
        {"long Delta = - 4", "Delta", "-4", 'n'},
        {"borderstyle BorderStyle = stylebox !", "BorderStyle", "stylebox!", 'e'},
        {"Category . DispAttr.FontCharSet=Ansi!", "Category.DispAttr.FontCharSet", "Ansi!", 'e'},
        {"decimal { 2 , 1 } Rate = 1.5", "Rate", "1.5", 'n', false, "decimal{2,1}"},
        {"string Text = &\r\n\"joined &\r\nvalue\"", "Text", "joined value", 's'},
        // The common "TYPE NAME = VALUE" form, with the type kept as written.
        {"string Title = \"a~~b\" // a note", "Title", "a~b", 's', false, "string"},
        {"this Count = 5", "Count", "5", 'n', false, "this"},
        {"ulong Mask = 0x1F", "Mask", "0x1F", 'n', false, "ulong"},
        {"global Count = 5", "Count", "5", 'n', false, "global"},
        {"real Rate = 2.5E+3", "Rate", "2.5E+3", 'n', false, "real"},
        {"string Tag = 'it~'s'", "Tag", "it's", 's', false, "string"},
    };
    for (const ValueCase& c : cases) {
        SourceFault fault;
        // The text passed in is a temporary that is gone after this statement, so the Text calls
        // below rely on the result keeping what it refers to.
        auto source = ParseSource(Block(c.line), 1, fault);
        // The ASSERT forms leave the whole test at the first failure, which keeps the indexing
        // below within bounds but also skips the rows that follow.
        ASSERT_TRUE(source) << c.line << ": " << fault.text;
        ASSERT_EQ(source->blocks.size(), 1u);
        ASSERT_EQ(source->Properties(source->blocks[0]).size(), 1u) << c.line;
        const auto& property = source->Properties(source->blocks[0])[0];
        EXPECT_EQ(source->Text(property.name), c.name) << c.line;
        EXPECT_EQ(source->Text(property.value), c.value) << c.line;
        EXPECT_EQ(property.kind, c.kind) << c.line;
        EXPECT_EQ(property.array, c.array) << c.line;
        // Rows without a type name leave it unchecked, which is not the same as expecting an empty
        // one.
        if (c.typeName != nullptr) {
            EXPECT_EQ(source->Text(property.typeName), c.typeName) << c.line;
        }
        EXPECT_EQ(property.line, 2) << c.line;
    }
}

TEST(SourceParser, ReadsArrayDeclarationsWithoutValueMembersAndDescriptors) {
    SourceFault fault;
    // Three kinds of declaration stand in one block: an array without a value, a plain variable,
    // and cb_1 cb_1, whose type and name are the same word. That last one is listed as a member
    // and not as a property.
    std::string text = Lines({
        "global type n_counter from nonvisualobject autoinstantiate descriptor \"qx_nvo\" = \"true\"  "
        "descriptor \"note\" = \"a ~\"b~\"\" ",
        "string Names[]",
        "cb_1 cb_1",
        "integer ii_count",
        "end type",
    });
    auto source = ParseSource(text, 1, fault);
    ASSERT_TRUE(source) << fault.line << ": " << fault.text;
    const auto& block = source->blocks.at(0);
    EXPECT_TRUE(block.global);
    EXPECT_TRUE(block.autoinstantiate);
    const auto descriptors = source->Descriptors(block);
    ASSERT_EQ(descriptors.size(), 2u);
    EXPECT_EQ(descriptors[0], (std::pair<std::string, std::string>{"qx_nvo", "true"}));
    // Descriptor values are unescaped like strings, so a ~"b~" reads as a "b".
    EXPECT_EQ(descriptors[1].second, "a \"b\"");
    const auto properties = source->Properties(block);
    // Names and ii_count are the two; the cb_1 line is not counted here.
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_TRUE(properties[0].array);
    // A declaration without a value is told apart by this flag, since the text of an absent value
    // reads as empty, just as that of '' does.
    EXPECT_FALSE(properties[0].hasValue);
    EXPECT_EQ(source->Text(properties[1].typeName), "integer");
    ASSERT_EQ(source->Members(block).size(), 1u);
    EXPECT_EQ(source->Text(source->Members(block)[0]), "cb_1");
    // The block's text runs from its header to the line end after "end type", which here is the
    // whole input.
    EXPECT_EQ(source->Text(block.text), text);
}

TEST(SourceParser, ReadsEveryEventForm) {
    struct EventCase {
        const char* line;
        const char* name;
        const char* eventId;
        const char* returnType;
        size_t arguments;
        // Built from the last argument only. Bounds come last, so an argument without them leaves
        // a blank at the end, as in "1 string as_b ".
        const char* lastArgument;  // "pass type name bounds"
        const char* throws;
        bool external;
    };
    // The pass number is 1 for a ref argument and 0 for a plain one. A word after the name without
    // parentheses is the event id, and array bounds and a precision such as decimal{2} are kept
    // with their brackets. The clauses after the arguments may stand alone or together, with
    // throws before External.
    const EventCase cases[] = {
        {"event ue_key pbm_keydown", "ue_key", "pbm_keydown", "", 0, "", "", false},
        {"event ue_go ( )", "ue_go", "", "", 0, "", "", false},
        {"event type long ue_count ( integer ai_a, ref string as_b )", "ue_count", "", "long", 2, "1 string as_b ", "",
         false},
        {"event ue_arr ( readonly long al_x[], integer ai_y[1 to 5] )", "ue_arr", "", "", 2, "0 integer ai_y [1 to 5]",
         "", false},
        {"event type decimal{2} ue_price ( )", "ue_price", "", "decimal{2}", 0, "", "", false},
        {"event ue_fail ( ) throws ex_a,ex_b", "ue_fail", "", "", 0, "", "ex_a,ex_b", false},
        {"event ue_ext ( integer a ) External", "ue_ext", "", "", 1, "0 integer a ", "", true},
        {"event ue_both ( ) throws ex_a External", "ue_both", "", "", 0, "", "ex_a", true},
    };
    for (const EventCase& c : cases) {
        SourceFault fault;
        auto source = ParseSource(Block(c.line), 1, fault);
        ASSERT_TRUE(source) << c.line << ": " << fault.text;
        ASSERT_EQ(source->Events(source->blocks.at(0)).size(), 1u) << c.line;
        const auto& event = source->Events(source->blocks.at(0))[0];
        // The parts of an event are compared directly, without the Text call that a property's
        // parts need.
        EXPECT_EQ(event.name, c.name);
        EXPECT_EQ(event.eventId, c.eventId);
        EXPECT_EQ(event.returnType, c.returnType);
        ASSERT_EQ(event.arguments.size(), c.arguments) << c.line;
        // back() on an empty list is undefined, so rows without arguments skip it.
        if (c.arguments > 0) {
            const auto& a = event.arguments.back();
            EXPECT_EQ(std::to_string(a.passKind) + " " + a.typeName + " " + a.name + " " + a.bounds, c.lastArgument);
        }
        std::string throws;
        for (const auto& t : event.throws) throws += (throws.empty() ? "" : ",") + t;
        EXPECT_EQ(throws, c.throws);
        EXPECT_EQ(event.external, c.external) << c.line;
    }
}

TEST(SourceParser, ReadsScriptsWithTheirCreatesAndControlOrder) {
    SourceFault fault;
    // Three create scripts with different habits: the first sets its whole control list at once,
    // over two lines joined by &, the second appends to the list it inherits, and the third builds
    // a menu and sets properties of its own.
    std::string text = Lines({
        "on w_two.create",
        "if this.MenuName = \"m_main\" then this.MenuID = create m_main",
        "this.cb_1=create cb_1",
        "this.cb_2=create cb_2",
        "this.Control[]={this.cb_1,&",
        "this.cb_2}",
        "end on",
        "on w_desc.create",
        "int iCurrent",
        "call super::create",
        "this.cb_3=create cb_3",
        "iCurrent=UpperBound(this.Control)",
        "this.Control[iCurrent+1]=this.cb_3",
        "end on",
        "on m_main.create",
        "m_main=this",
        "call super::create",
        "this.Text = \"&File\"",
        "this.Shortcut = 335",
        "this.m_file=create m_file",
        "this.Item[UpperBound(this.Item)+1]=this.m_file",
        "end on",
    });
    auto source = ParseSource(text, 1, fault);
    ASSERT_TRUE(source) << fault.line << ": " << fault.text;
    ASSERT_EQ(source->scripts.size(), 3u);
    const auto& two = source->scripts[0];
    EXPECT_EQ(two.className, "w_two");
    EXPECT_EQ(two.event, "create");
    // The menu created inside the "if" line is left out, because only a statement that itself has
    // the form this.NAME=create CLASS counts.
    EXPECT_EQ(two.creates, (std::vector<std::string_view>{"cb_1", "cb_2"}));
    EXPECT_EQ(two.controlOrder, (std::vector<std::string_view>{"cb_1", "cb_2"}));
    // False means the list given is the whole order. In the next script the index iCurrent+1 adds
    // cb_3 after the inherited controls, so its list holds the additions alone.
    EXPECT_FALSE(two.appendsControls);
    const auto& desc = source->scripts[1];
    EXPECT_EQ(desc.controlOrder, std::vector<std::string_view>{"cb_3"});
    EXPECT_TRUE(desc.appendsControls);
    const auto& menu = source->scripts[2];
    EXPECT_EQ(menu.items, std::vector<std::string_view>{"m_file"});
    // Only Text and Shortcut count: m_main=this, the create statement and the line that fills Item
    // are not property assignments.
    ASSERT_EQ(menu.assignments.size(), 2u);
    EXPECT_EQ(source->Text(menu.assignments[0].value), "&File");
    EXPECT_EQ(source->Text(menu.assignments[1].value), "335");
    // The units must cover the text without a gap or an overlap, in order, so that joining them
    // gives the input again.
    std::string joined;
    for (const auto& unit : source->units) joined += source->Text(unit.text);
    EXPECT_EQ(joined, text);
}

// A create statement and a control list however they are written, and statements of their
// forms that read nothing or less.
TEST(SourceParser, ReadsEachFormOfACreateStatementAndAControlList) {
    struct StatementCase {
        const char* statement;
        std::vector<std::string_view> creates;
        // Empty unless a row gives it, so the create rows also check that no control order is read
        // from them.
        std::vector<std::string_view> controlOrder = {};
    };
    // Control and item name lists, not children, so creating into them yields nothing. A comment
    // may follow a create but another word may not. A control list is read up to the first entry
    // without "this.", hence cb_1 alone from {this.cb_1,cb_2,this.cb_3}, and a missing brace or a
    // word behind it loses nothing. The bytes \xE5 and \xD3 are e and S with the high bit set, and
    // '{' differs from '[' only by the bit that separates letter cases, so careless case folding
    // would accept those rows.
    const StatementCase cases[] = {
        {"this.cb_1=create cb_1", {"cb_1"}},          {"THIS.cb_1=CREATE cb_1", {"cb_1"}},
        {"this.cb_1 = create cb_1", {"cb_1"}},        {"\tthis.cb_1=create cb_1", {"cb_1"}},
        {"this.cb_1=create cb_1 // note", {"cb_1"}},  {"this.Control=create cb_1", {}},
        {"this.item=create cb_1", {}},                {"this.cb_1=create cb_1 x", {}},
        {"that.cb_1=create cb_1", {}},                {"this.cb_1=create  cb_1", {"cb_1"}},
        {"this.Control[]={this.cb_1,this.cb_2}", {}, {"cb_1", "cb_2"}},
        {"This.CONTROL[]={THIS.cb_1}", {}, {"cb_1"}},
        {"this.Control[]={this.cb_1, this.cb_2}", {}, {"cb_1", "cb_2"}},
        {"this.Control[]={this.cb_1,cb_2,this.cb_3}", {}, {"cb_1"}},
        {"this.Control[]={this.cb_1,this.cb_2} x", {}, {"cb_1", "cb_2"}},
        {"this.Control[]={this.cb_1,this.cb_2", {}, {"cb_1", "cb_2"}},
        {"this.cb_1=creat\xE5 cb_1", {}},            {"this.cb_1=createx cb_1", {}},
        {"this.Control[ ]={this.cb_1}", {}, {"cb_1"}}, {"thi\xD3.cb_1=create cb_1", {}},
        {"this.Control{]={this.cb_1}", {}},
    };
    for (const StatementCase& c : cases) {
        SourceFault fault;
        auto source = ParseSource(Lines({"on w.create", c.statement, "end on"}), 1, fault);
        // A statement that matches neither form is still valid script text, so every row must
        // parse.
        ASSERT_TRUE(source) << c.statement << ": " << fault.text;
        ASSERT_EQ(source->scripts.size(), 1u) << c.statement;
        EXPECT_EQ(source->scripts[0].creates, c.creates) << c.statement;
        EXPECT_EQ(source->scripts[0].controlOrder, c.controlOrder) << c.statement;
    }
}

// A script ends at the first line whose only words are "end on", whatever their case and the
// blanks around them; the statements before it are read.
TEST(SourceParser, EndsAScriptAtItsClosingWordsAsWritten) {
    const char* const closers[] = {"end on", "  END On  ", "\tEnd\ton // done"};
    for (const char* closer : closers) {
        SourceFault fault;
        auto source = ParseSource(Lines({"on w.create", "this.cb_1=create cb_1", closer, "on w.destroy", "end on"}), 1, fault);
        ASSERT_TRUE(source) << closer << ": " << fault.text;
        ASSERT_EQ(source->scripts.size(), 2u) << closer;
        EXPECT_EQ(source->scripts[0].creates, std::vector<std::string_view>{"cb_1"}) << closer;
        EXPECT_EQ(source->scripts[1].line, 4) << closer;
    }
}

// A block's header in each form it is written in, and lines of its form that begin a section.
TEST(SourceParser, ReadsBlockHeadersInEveryForm) {
    struct HeaderCase {
        const char* header;
        bool global;
        const char* name;
        const char* ancestor;
        // The part after the backquote: w_anc`cb_1 gives the ancestor w_anc and the class cb_1. It
        // is empty when the header has no backquote.
        const char* ancestorClass;
        const char* within;
        bool autoinstantiate = false;
    };
    // Words are told apart by their place, not their spelling: in "type from from within within
    // within" the first "from" is the name, the first "within" the ancestor and the last one the
    // parent. With "global" in front, "variables" is an ordinary block name too, while without it
    // the same word opens a section, as the pairs further down show.
    const HeaderCase cases[] = {
        {"type cb_1 from commandbutton within w_main", false, "cb_1", "commandbutton", "", "w_main"},
        {"global type w_main from window", true, "w_main", "window", "", ""},
        {"GLOBAL TYPE w FROM window WITHIN p", true, "w", "window", "", "p"},
        {"type cb_1  from commandbutton\twithin w_main ", false, "cb_1", "commandbutton", "", "w_main"},
        {"type cb_1 from w_anc`cb_1 within w_main", false, "cb_1", "w_anc", "cb_1", "w_main"},
        {"type from from within within within", false, "from", "within", "", "within"},
        {"global type variables from window", true, "variables", "window", "", ""},
        {"type u from nonvisualobject autoinstantiate", false, "u", "nonvisualobject", "", "", true},
    };
    for (const HeaderCase& c : cases) {
        SourceFault fault;
        auto source = ParseSource(Lines({c.header, "end type"}), 1, fault);
        ASSERT_TRUE(source) << c.header << ": " << fault.text;
        ASSERT_EQ(source->blocks.size(), 1u) << c.header;
        const qxcmp::TypeBlock& block = source->blocks[0];
        EXPECT_EQ(block.global, c.global) << c.header;
        EXPECT_EQ(source->Text(block.name), c.name) << c.header;
        EXPECT_EQ(source->Text(block.ancestor), c.ancestor) << c.header;
        EXPECT_EQ(source->Text(block.ancestorClass), c.ancestorClass) << c.header;
        EXPECT_EQ(source->Text(block.within), c.within) << c.header;
        EXPECT_EQ(block.autoinstantiate, c.autoinstantiate) << c.header;
    }
    // The second word decides, in either case, and what follows it does not turn the line back
    // into a block header. Each section needs its own closer, "end variables" or "end prototypes".
    const std::pair<const char*, const char*> sections[] = {{"type variables from window", "end variables"},
                                                             {"Type Prototypes from window", "end prototypes"}};
    for (const auto& [section, closer] : sections) {
        SourceFault fault;
        auto source = ParseSource(Lines({section, closer}), 1, fault);
        ASSERT_TRUE(source) << section << ": " << fault.text;
        EXPECT_TRUE(source->blocks.empty()) << section;
        EXPECT_EQ(source->sections.size(), 1u) << section;
    }
}

// A block ends at "end type" however it is written; a line of its length with any other byte
// in place of the blank or of a letter does not end it.
TEST(SourceParser, EndsABlockAtItsClosingWordsAsWritten) {
    struct CloserCase {
        // A std::string, since one closer holds a zero byte that a C string would end at.
        std::string closer;
        bool ends;
    };
    // The length 8 is given so that the zero byte and the letters after it are kept. Setting the
    // letter case bit 0x20 in a zero byte yields a blank, and \xC5 and \xE5 are E and e with the
    // high bit set, so these rows would pass if whole words were folded without a look at each
    // byte.
    const CloserCase cases[] = {
        {"end type", true},   {"END TYPE", true},   {"eNd TyPe", true},   {"end  type", true},
        {" end type", true},  {"end type // x", true}, {std::string("end\0type", 8), false},
        {"end\ttyp", false}, {"end-type", false},  {"end typ\xC5", false}, {"\xE5nd type", false},
    };
    for (const CloserCase& c : cases) {
        SourceFault fault;
        // Put together by hand, because Lines takes C strings and would cut the closer with the
        // zero byte.
        const std::string text = "type cb_1 from commandbutton within w_main\r\n" + c.closer + "\r\n";
        auto source = ParseSource(text, 1, fault);
        // No other "end type" follows, so a closer that is not recognised leaves the block open
        // and the parse fails.
        EXPECT_EQ(bool(source), c.ends) << c.closer << ": " << fault.text;
        if (source) {
            EXPECT_EQ(source->blocks.size(), 1u) << c.closer;
        }
    }
}

// Keywords are read whatever their case; a word with any other byte in a keyword's place,
// letters with the high bit set among them, is not that keyword.
TEST(SourceParser, ReadsKeywordsInAnyCaseOnly) {
    SourceFault fault;
    // Each keyword appears in an unusual case, in headers, closers, the "This." prefix and a
    // boolean value.
    auto source = ParseSource(Lines({"GLOBAL TYPE w_a FROM window", "End Type", "TYPE cb_1 From commandbutton WITHIN w_a",
                                     "This.Text = \"x\"", "boolean Default = TRUE", "END TYPE", "On w_a.Create", "End On"}),
                              1, fault);
    ASSERT_TRUE(source) << fault.text;
    ASSERT_EQ(source->blocks.size(), 2u);
    EXPECT_TRUE(source->blocks[0].global);
    EXPECT_EQ(source->Text(source->blocks[1].within), "w_a");
    const auto properties = source->Properties(source->blocks[1]);
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_EQ(source->Text(properties[0].name), "Text");
    // A boolean value is brought to lower case, but names are not: the event below stays "Create"
    // as written.
    EXPECT_EQ(source->Text(properties[1].value), "true");
    ASSERT_EQ(source->scripts.size(), 1u);
    EXPECT_EQ(source->scripts[0].event, "Create");

    // Two kinds of near miss: a keyword with one letter's high bit set (\xF4 is t, \xEF is o), and
    // a keyword with a character more, such as from_ or withinx. Reading the longer word as the
    // keyword would take a faulty header for a good one.
    const char* const nearMisses[] = {"\xF4ype cb_1 from commandbutton", "type cb_1 fr\xEFm commandbutton",
                                      "type cb_1 from_ commandbutton", "typ\xC5 cb_1 from commandbutton",
                                      "type cb_1 from commandbutton withinx w", "type cb_1 from commandbutton wi\xD4hin w",
                                      "glob\xC1l type w from window"};
    for (const char* header : nearMisses) {
        // The same fault object served the parse above and serves each header here, so its line is
        // checked right after the call that sets it.
        EXPECT_FALSE(ParseSource(Lines({header, "end type"}), 1, fault)) << header;
        EXPECT_EQ(fault.line, 1) << header;
    }
}

// A block's texts are referenced in the source's text, or among the texts put together while
// reading it (joined lines, unescaped values, precise and dotted names) or literals; each reads
// back as written, far into a long text (after blocks of plainly written lines) and whatever its
// line ends.
TEST(SourceParser, AnswersEveryPartOfABlockFromWhereItIsKept) {
    struct PartCase {
        const char* line;
        const char* typeName;
        const char* name;
        const char* value;
        // Marks a line that repeats one word. Such a row expects one member and no property, and
        // its type and value are not looked at.
        bool member = false;
    };
    // The rows mix parts that stand in the text as written with parts that do not, such as a
    // joined line, an unescaped string or TRUE read as "true". A dotted name has no type word, so
    // its type reads as empty.
    const PartCase cases[] = {
        {"integer X = 37", "integer", "X", "37"},
        {"string Tag = ''", "string", "Tag", ""},
        {"string Text = \"a~~b~tc\"", "string", "Text", "a~b\tc"},
        {"string Text = &\r\n\"joined &\r\nvalue\"", "string", "Text", "joined value"},
        {"long Wide &\r\n= 7", "long", "Wide", "7"},
        {"boolean Visible = TRUE", "boolean", "Visible", "true"},
        {"boolean Enabled = false", "boolean", "Enabled", "false"},
        {"decimal{2} Rate = 1.5", "decimal{2}", "Rate", "1.5"},
        {"Category.DispAttr.FontCharSet=Ansi!", "", "Category.DispAttr.FontCharSet", "Ansi!"},
        {"integer Count", "integer", "Count", ""},
        {"cb_9 cb_9", "", "cb_9", "", true},
        {"cb_9 &\r\ncb_9", "", "cb_9", "", true},
    };
    // The rows that join lines keep "\r\n" after their &, so the second pass reads texts with both
    // line ends mixed.
    for (const char* lineEnd : {"\r\n", "\n"}) {
        for (const PartCase& c : cases) {
            std::string text;
            const int blocks = 2500;  // the last block's texts lie far into the text
            for (int i = 0; i < blocks; ++i) {
                // Only the last block holds the line under test; the 2499 before it carry a plain
                // number that pushes it more than 100,000 bytes into the text.
                const std::string line = i + 1 == blocks ? c.line : "integer X = " + std::to_string(i);
                text.append("type cb_").append(std::to_string(i)).append(" from commandbutton within w_main").append(lineEnd);
                text.append(line).append(lineEnd).append("end type").append(lineEnd);
            }
            SourceFault fault;
            auto source = ParseSource(text, 1, fault);
            ASSERT_TRUE(source) << c.line << ": " << fault.text;
            ASSERT_EQ(source->blocks.size(), size_t(blocks)) << c.line;
            const qxcmp::TypeBlock& last = source->blocks.back();
            EXPECT_EQ(source->Text(last.name), "cb_" + std::to_string(blocks - 1)) << c.line;
            EXPECT_EQ(source->Text(last.within), "w_main") << c.line;
            const auto properties = source->Properties(last);
            const auto members = source->Members(last);
            // Exactly one of the two lists gets the line, so a member read as a property as well
            // would fail here.
            ASSERT_EQ(members.size(), c.member ? 1u : 0u) << c.line;
            ASSERT_EQ(properties.size(), c.member ? 0u : 1u) << c.line;
            if (c.member) {
                EXPECT_EQ(source->Text(members[0]), c.name) << c.line;
            } else {
                EXPECT_EQ(source->Text(properties[0].typeName), c.typeName) << c.line;
                EXPECT_EQ(source->Text(properties[0].name), c.name) << c.line;
                EXPECT_EQ(source->Text(properties[0].value), c.value) << c.line;
                EXPECT_EQ(properties[0].line, 3 * blocks - 1) << c.line;
            }
            // The first block must still read as 0 after thousands of later ones, so its
            // references may not go stale while the parse adds more.
            EXPECT_EQ(source->Text(source->Properties(source->blocks.front())[0].value), "0") << c.line;
            std::string joined;
            for (const auto& unit : source->units) joined += source->Text(unit.text);
            EXPECT_EQ(joined, text) << c.line;
            // The last block must be the tail of the input, so as many bytes as its text has are
            // taken from the end and compared.
            EXPECT_EQ(source->Text(last.text), text.substr(text.size() - source->Text(last.text).size())) << c.line;
        }
    }
}

// Lines end wherever their line ends fall among the bytes the text is searched in at once
// (each offset, a '\r' and its '\n' on either side of a boundary), with either line end, and
// the last line has none or a lone '\r'.
TEST(SourceParser, SplitsLinesWhereverTheirEndsFall) {
    struct EndCase {
        const char* lineEnd;
        const char* textEnd;  // after "end event"
    };
    // The last two rows end the text without a line end and with a '\r' that no '\n' follows; "end
    // event" must close the event in both.
    const EndCase cases[] = {{"\r\n", "\r\n"}, {"\n", "\n"}, {"\r\n", ""}, {"\n", "\r"}};
    for (const EndCase& c : cases) {
        std::string text = std::string("event clicked;").append(c.lineEnd);
        // The expected body joins its lines with "\r\n" even where the text uses "\n", so the
        // parser brings line ends in a body to one form.
        std::string body;
        // Each statement is one byte longer than the one before, so the line ends drift across the
        // offsets instead of falling at a fixed distance.
        for (size_t size = 1; size <= 140; ++size) {  // past two boundaries from every offset
            std::string statement(size, 'a');
            statement[0] = 'x';
            text.append(statement).append(c.lineEnd);
            body.append("\r\n").append(statement);
        }
        text.append("end event").append(c.textEnd);
        SourceFault fault;
        auto source = ParseSource(text, 1, fault);
        ASSERT_TRUE(source) << fault.text;
        ASSERT_EQ(source->routines.size(), 1u);
        // It starts with a line end, since nothing follows the ';' on the event line, and stops
        // before the one that leads to "end event".
        EXPECT_EQ(source->routines[0].body, body) << c.lineEnd;
        ASSERT_EQ(source->units.size(), 1u);
        // Unlike the body, the unit keeps the text's own line ends, a lone '\r' at the end
        // included.
        EXPECT_EQ(source->Text(source->units[0].text), text);
    }
}

TEST(SourceParser, ReadsBodiesAndSections) {
    SourceFault fault;
    // Sections, events and functions follow each other in one text, so each must end at its own
    // closer for the next to be found. The first statement of a routine may stand on its header
    // line, after the ';'.
    std::string text = Lines({
        "global variables",
        "int gi_count",
        "end variables",
        "type prototypes",
        "function long GetTickCount() library \"kernel32.dll\"",
        "end prototypes",
        "event open;call super::open;if x > 1 then",
        "x = 1",
        "end if",
        "end event",
        "event cb_ok::clicked;beep(1)",
        "end event",
        "public function integer of_count (integer ai_a, ref string as_b);return 1",
        "end function",
        "protected subroutine of_log ();for i = 1 to 3",
        "next",
        "end subroutine",
    });
    auto source = ParseSource(text, 1, fault);
    ASSERT_TRUE(source) << fault.line << ": " << fault.text;
    ASSERT_EQ(source->sections.size(), 2u);
    // A variables section opened by "global" is known by that word, while one opened by "type" is
    // known by its second word, here "prototypes".
    EXPECT_EQ(source->sections[0].keyword, "global");
    EXPECT_EQ(source->sections[1].keyword, "prototypes");
    // Events, functions and subroutines share one list in the order of the text; isEvent tells
    // them apart.
    ASSERT_EQ(source->routines.size(), 4u);
    EXPECT_EQ(source->routines[0].name, "open");
    // Only the first ';' of the header line separates the header from the body; the later one
    // belongs to the statements and is kept.
    EXPECT_EQ(source->routines[0].body, "call super::open;if x > 1 then\r\nx = 1\r\nend if");
    // An event of a control is written cb_ok::clicked and is split at the colons into class and
    // event name.
    EXPECT_EQ(source->routines[1].className, "cb_ok");
    EXPECT_EQ(source->routines[1].name, "clicked");
    EXPECT_FALSE(source->routines[2].isEvent);
    EXPECT_EQ(source->routines[2].returnType, "integer");
    EXPECT_EQ(source->routines[2].arguments.size(), 2u);
    EXPECT_EQ(source->routines[3].name, "of_log");
}

// Faults with the line they are reported on.
TEST(SourceParser, ReportsFaultsWithTheirLine) {
    // The words are a piece of the message, enough to tell which rule was broken without fixing
    // its full wording.
    struct FaultCase {
        std::string text;
        int line;
        const char* words;
    };
    const FaultCase cases[] = {
        {Lines({"global type w from window", "integer X = 1"}), 1, "'end type' is missing"},
        {Lines({"type cb_1 from", "end type"}), 1, "'type NAME from ANCESTOR'"},
        {Lines({"type cb_1 from commandbutton within w", "integer X = ", "end type"}), 2, "A value is expected"},
        {Lines({"type cb_1 from commandbutton within w", "string Text = \"open", "end type"}), 2, "not closed"},
        {Lines({"type cb_1 from commandbutton within w", "integer X = 1 2", "end type"}), 2, "after the value"},
        {Lines({"type cb_1 from commandbutton within w", "integer a[] = {1,", "end type"}), 2, "array value"},
        {Lines({"type cb_1 from commandbutton within w", "event ue_x ( integer )", "end type"}), 2, "An argument"},
        {Lines({"type cb_1 from commandbutton within w", "event ue_x ( ) extra", "end type"}), 2, "after the event"},
        // A line of the "TYPE NAME = VALUE" or "TYPE NAME" form whose first word ends a block or
        // begins an event.
        {Lines({"type cb_1 from commandbutton within w", "type X = 5", "end type"}), 1, "'end type' is missing"},
        {Lines({"type cb_1 from commandbutton within w", "On X = 5", "end type"}), 1, "'end type' is missing"},
        {Lines({"type cb_1 from commandbutton within w", "global TYPE = 5", "end type"}), 1, "'end type' is missing"},
        {Lines({"type cb_1 from commandbutton within w", "END X = 5", "end type"}), 2, "'end type' is expected"},
        {Lines({"type cb_1 from commandbutton within w", "event X = 5", "end type"}), 2, "A '(' is expected"},
        {Lines({"type cb_1 from commandbutton within w", "type X", "end type"}), 1, "'end type' is missing"},
        {Lines({"type cb_1 from commandbutton within w", "global type", "end type"}), 1, "'end type' is missing"},
        {Lines({"type cb_1 from commandbutton within w", "end X", "end type"}), 2, "'end type' is expected"},
        {Lines({"type cb_1 from commandbutton within w", "Event X", "end type"}), 2, "A '(' is expected"},
        {Lines({"", "", "on w.create", "if a then", "x = 1", "end on"}), 4, "'if' without 'end if'"},
        {Lines({"on w.create", "for i = 1 to 3", "end if", "end on"}), 3, "'end if' without 'if'"},
        {Lines({"on w.create", "do while a", "next", "end on"}), 3, "'next' without 'for'"},
        {Lines({"on w.create", "choose case a", "case 1", "end on"}), 2, "'choose' without 'end choose'"},
        {Lines({"on w.create", "try", "catch (ex e)", "end choose", "end on"}), 4, "without 'choose'"},
        {Lines({"on w.create", "x = 1"}), 1, "'end on' is missing"},
        {Lines({"on w.create", "// end on", "x = 1"}), 1, "'end on' is missing"},
        {Lines({"on w.create", "x = 1", "end on x"}), 1, "'end on' is missing"},
        {Lines({"on w.create", "", "if a then &", "  x = 1; end if", "end on"}), 3, "'end if' without 'if'"},
        {Lines({"event clicked;if a then", "end event"}), 1, "'if' without 'end if'"},
        {Lines({"on w.create", "x = \"open", "end on"}), 2, "not closed"},
        {Lines({"on w.create", "\tx = 1; if a then", "end on"}), 2, "'if' without 'end if'"},
        {Lines({"event clicked;x = 'a;b'", "for i = 1 to 2", "end event"}), 2, "'for' without 'next'"},
        {Lines({"global w_a"}), 1, "is expected"},
        {Lines({"x = 1"}), 1, "is expected"},
    };
    for (const FaultCase& c : cases) {
        SourceFault fault;
        // A fault yields no partial source: the result is empty even when earlier lines were read
        // well.
        EXPECT_FALSE(ParseSource(c.text, 1, fault)) << c.text;
        EXPECT_EQ(fault.line, c.line) << c.text << fault.text;
        EXPECT_NE(fault.text.find(c.words), std::string::npos) << fault.text;
    }
}

// "global NAME NAME" is a class's global instance, "global CLASS NAME" an application's global.
TEST(SourceParser, GlobalLinesAreInstancesOrGlobalVariables) {
    SourceFault fault;
    // The three global lines differ only in whether the two words are the same; n_tr sqlca has two
    // words and so keeps its class, the others need just one name.
    auto source = ParseSource(Lines({"global type a_app from application", "end type", "global n_tr sqlca",
                                     "global error error", "global a_app a_app"}),
                              1, fault);
    ASSERT_TRUE(source) << fault.text;
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(source->globalVariables, (std::vector<Pair>{{"n_tr", "sqlca"}}));
    // Instances are listed in the order of the text, whether or not the text declares their type:
    // a_app is declared here and error is not.
    EXPECT_EQ(source->globals, (std::vector<std::string>{"error", "a_app"}));
}

TEST(SourceParser, BalanceAcceptsNestedAndOneLineBlocks) {
    // The first line has its statement after "then" and needs no "end if", while the second has
    // only a comment there and opens a block. The "end if" inside the string must not close it,
    // and elseif, else, case, catch and finally divide a block without opening or closing one.
    std::string statements = Lines({
        "if a then b = 1",
        "if a then // a comment",
        "  for i = 1 to 3",
        "    do until x",
        "      choose case i",
        "        case 1",
        "          try",
        "            x = \"end if\"",
        "          catch (ex e)",
        "          finally",
        "          end try",
        "      end choose",
        "    loop",
        "  next",
        "elseif b then",
        "else",
        "end if",
    });
    // The function answers with what it finds wrong, so a false result means that the blocks are
    // balanced.
    EXPECT_FALSE(qxcmp::CheckBlockBalance(statements, 1));
}

}  // namespace
