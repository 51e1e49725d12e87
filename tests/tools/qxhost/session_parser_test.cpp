/*
 * Checks the session parser from both sides. Lines that parse go through ParseLine and
 * FormatCommand and must come back in one canonical form, while malformed lines must fail with an
 * exact message. Two further tests read the fields of a parsed command directly and parse a whole
 * session text, comments and blank lines included. The tables pair an input with its expected text
 * and a loop runs each row on its own, so covering another form of a command mostly means adding a
 * row. The tests share no state and can run in any order.
 */
#include "tools/qxhost/session_parser.h"

#include <gtest/gtest.h>

namespace {

// One row of the round trip. The two texts are equal when the line is already in canonical form,
// which shows that this form parses and comes back unchanged; where they differ, the row shows
// what the formatter normalises.
struct WrittenBack {
    // The line as it may stand in a session, with extra blanks, a trailing comment or its options
    // in another order.
    const char* line;
    // Compared byte for byte with what FormatCommand answers, so single spaces, quotes and the
    // order of options all count.
    const char* canonical;
};

// Lines that parse, and the line each is written back as.
TEST(SessionParserTest, LinesParseAndAreWrittenBackInOneForm) {
    // The rows that differ show the rules. Runs of blanks become one, and a # comment goes, though
    // a # inside quotes stays, as in "#pic.png". A name or path keeps its quotes only when it
    // needs them: "o.pdf" becomes o.pdf, but "my w.pdf" stays quoted. Free texts such as "Add"
    // stay quoted in any case. Modifiers come out as shift ctrl even when typed as ctrl shift, and
    // the view moves forward, so dblclick in WSSL is written back as in WSSL dblclick.
    const WrittenBack cases[] = {
        {"library   \"my libs/a.qxl\"   # where new entries go", "library \"my libs/a.qxl\""},
        {"open window w_main", "open window w_main"},
        {"database shop.db", "database shop.db"},
        {"database  \"my data/shop.db\"  from   demo/shop.sql", "database \"my data/shop.db\" from demo/shop.sql"},
        {"new 1013", "new 1013"},
        {"command \"File>Save\"", "command \"File>Save\""},
        {"click 10 20 in WSL ctrl shift", "click 10 20 in WSL shift ctrl"},
        {"drag @cb_ok:topleft -3 4", "drag @cb_ok:topleft -3 4"},
        {"drag 10 20 10 60 in WSTM ctrl", "drag 10 20 10 60 in WSTM ctrl"},
        {"type \"a\\\"b\\\\c\\nd\\te\"", "type \"a\\\"b\\\\c\\nd\\te\""},
        {"key ctrl+Z SHIFT+right f2", "key ctrl+Z SHIFT+right f2"},
        {"answer dialog 6151 set \"Name:\" \"w_x\" set 1002 \"\" press ok", "answer dialog 6151 set \"Name:\" \"w_x\" set 1002 \"\" press ok"},
        {"expect selection @a @b", "expect selection @a @b"},
        {"expect property Text \"#1\"", "expect property Text \"#1\""},
        {"snapshot \"#pic.png\" QXPL", "snapshot \"#pic.png\" QXPL"},
        {"print options MenuScripts=0 Paper=a4", "print options MenuScripts=0 Paper=a4"},
        // A face with a blank: the value quoted after its '=', or the whole setting quoted.
        {"print options NormalFont=\"DejaVu Sans\" Paper=a4", "print options NormalFont=\"DejaVu Sans\" Paper=a4"},
        {"print options \"CondensedFont=DejaVu Sans Mono\"", "print options CondensedFont=\"DejaVu Sans Mono\""},
        {"print options NormalFont=\"\"", "print options NormalFont=\"\""},
        {"view WSNC", "view WSNC"},
        {"save refused \"'if' without\"", "save refused \"'if' without\""},
        {"saveas  f_sum  \"the sum\"  refused \"x\"", "saveas f_sum \"the sum\" refused \"x\""},
        {"saveas \"f sum\" refused \"x\"", "saveas \"f sum\" refused \"x\""},
        {"view  wss  # the script view", "view wss"},
        {"print library \"my libs/a.qxl\" \"out dir/a.pdf\"", "print library \"my libs/a.qxl\" \"out dir/a.pdf\""},
        {"print entries a.qxl \"o.pdf\" w_main.srw d_orders.srr", "print entries a.qxl o.pdf w_main.srw d_orders.srr"},
        {"print w.pdf cancel at 2", "print w.pdf cancel at 2"},
        {"cell 2 name ctrl   shift", "cell 2 name shift ctrl"},
        {"drag rows 1 3", "drag rows 1 3"},
        {"dump grid", "dump grid"},
        {"expect members \"long x\" \"decimal{2} price\"", "expect members \"long x\" \"decimal{2} price\""},
        {"print \"my w.pdf\"", "print \"my w.pdf\""},
        {"print script \"my s.pdf\"", "print script \"my s.pdf\""},
        {"expect printed w.pdf pages 3", "expect printed w.pdf pages 3"},
        {"expect printed w.pdf text \"Menu entries.\"", "expect printed w.pdf text \"Menu entries.\""},
        {"dump printed \"my w.pdf\"", "dump printed \"my w.pdf\""},
        {"clock 2026-12-24 10:30:00", "clock 2026-12-24 10:30:00"},
        {"expect script \"a\\nb\" in WSV", "expect script in WSV \"a\\nb\""},
        {"expect script in WSV \"a\"", "expect script in WSV \"a\""},
        {"expect caret 3 7 in WSS", "expect caret 3 7 in WSS"},
        {"dump script in WSV", "dump script in WSV"},
        {"new userobject snv", "new userobject snv"},
        {"application a_demo \"a b.qxl\"", "application a_demo \"a b.qxl\""},
        {"open application", "open application"},
        {"dump application", "dump application"},
        {"property AppAddlProps press", "property AppAddlProps press"},
        {"property  MajorDivisions \"abc\"  refused \"not valid\"", "property MajorDivisions \"abc\" refused \"not valid\""},
        {"dump properties drawn", "dump properties drawn"},
        {"answer dialog \"Select\" select \"Types:\" \"tab\" check 7390 on press ok",
         "answer dialog \"Select\" select \"Types:\" \"tab\" check 7390 on press ok"},
        {"answer dialog \"Specify Action Parameters\" expect \"As Text:\" \"\\\"abc\\\"\" set 4202 \"5\" press ok",
         "answer dialog \"Specify Action Parameters\" expect \"As Text:\" \"\\\"abc\\\"\" set 4202 \"5\" press ok"},
        {"answer sheet \"Application\" page \"Text Font\" set \"Size:\" \"12\" press apply",
         "answer sheet \"Application\" page \"Text Font\" set \"Size:\" \"12\" press apply"},
        {"answer file \"/lib/x.dll\"", "answer file \"/lib/x.dll\""},
        {"answer file cancel", "answer file cancel"},
        {"answer popup \"Add\"", "answer popup \"Add\""},
        {"item \"of_count(\" rclick in WSFL", "item of_count( in WSFL rclick"},
        {"item \"a b\" in WSEL dblclick", "item \"a b\" in WSEL dblclick"},
        {"stylebar  bold", "stylebar bold"},
        {"stylebar size 12", "stylebar size 12"},
        {"stylebar face \"Times New Roman\"", "stylebar face \"Times New Roman\""},
        {"stylebar textcolor 16777215", "stylebar textcolor 16777215"},
        {"stylebar border shadowbox", "stylebar border shadowbox"},
        {"dump list WSEL", "dump list WSEL"},
        {"expect list WSFL \"of_x() returns long\" ue_y", "expect list WSFL \"of_x() returns long\" ue_y"},
        {"expect structures s_point \"s_size\"", "expect structures s_point s_size"},
        {"item s_point dblclick in WSSL", "item s_point in WSSL dblclick"},
        {"item \"s point\" in WSSL rclick", "item \"s point\" in WSSL rclick"},
        {"item s_point in WSSL", "item s_point in WSSL"},
        {"answer popup \"&Delete\"", "answer popup \"&Delete\""},
        {"window \"SQL Select\" pick \"Tables:\" \"t\" set \"Where:\" \"a = 1\" press \"Return\"",
         "window \"SQL Select\" pick \"Tables:\" \"t\" set \"Where:\" \"a = 1\" press \"Return\""},
        {"dump run", "dump run"},
        // A word read from KEY="A B" is written back the same way, wherever it stands.
        {"field nNormalFont=\"DejaVu Sans\" \"x=y z\"", "field nNormalFont=\"DejaVu Sans\" \"x=y z\""},
        {"expect structures s=\"a b\"", "expect structures s=\"a b\""},
        {"field name in WSS=\"a b\"", "field name in WSS=\"a b\""},
    };
    for (const WrittenBack& each : cases) {
        // Made anew for each row, so nothing left over from an earlier line can make a later one
        // pass.
        qxhost::SessionCommand command;
        std::string error;
        // An ASSERT, because a command that did not parse has no form worth comparing. The first
        // such row ends the test, and its message gives both the line and the parser's reason.
        ASSERT_TRUE(qxhost::ParseLine(each.line, &command, &error)) << each.line << ": " << error;
        // An EXPECT, so the loop goes on after a mismatch and one run lists every row whose form
        // has changed.
        EXPECT_EQ(qxhost::FormatCommand(command), each.canonical) << each.line;
    }
}

// Looks at the fields themselves, which the round trip cannot vouch for: a parser and a formatter
// that mix up two fields in the same way would still agree there. One command object serves all
// three lines, so ParseLine must also replace what the line before left, as when target goes from
// cb_ok to w_main.
TEST(SessionParserTest, FieldsOfACommandAreTheLinesParts) {
    qxhost::SessionCommand command;
    std::string error;
    // With the C++ escapes taken away, the parser reads type "say \"hi\"\n", where the last escape
    // is still a backslash and an n. The field must hold the decoded text, with plain quotes and a
    // real line break.
    ASSERT_TRUE(qxhost::ParseLine("type \"say \\\"hi\\\"\\n\"", &command, &error));
    // The text is read through *, so the command must hold one. The ASSERT before it ends the test
    // if the line was refused.
    EXPECT_EQ(*command.text, "say \"hi\"\n");
    ASSERT_TRUE(qxhost::ParseLine("drag @cb_ok:bottomright 10 -2", &command, &error));
    // Tells a control named with @ from a place given by coordinates. The @ and the colon only
    // separate the parts, and neither is kept in target or handle.
    EXPECT_TRUE(command.control);
    EXPECT_EQ(command.target, "cb_ok");
    EXPECT_EQ(command.handle, "bottomright");
    // The numbers stand in the order of the line with their signs. The control and its handle add
    // none, so this drag has two where drag 10 20 10 60 has four on its line.
    EXPECT_EQ(command.numbers, (std::vector<int>{10, -2}));
    // Three words after the verb land in three fields: the kind in topic, the object's name in
    // target and the quoted library in text, without its quotes.
    ASSERT_TRUE(qxhost::ParseLine("open window w_main \"other.qxl\"", &command, &error));
    EXPECT_EQ(command.topic, "window");
    EXPECT_EQ(command.target, "w_main");
    EXPECT_EQ(*command.text, "other.qxl");
}

// One row of the refusals. The message is compared whole, so a change to the parser's wording has
// to be made here as well.
struct Refused {
    const char* line;
    // Most messages start with the verb, as in "click: missing Y". Those about quoting, such as a
    // text that is not closed, do without it.
    const char* error;
};

// A refusal has three parts, all checked for each row: the answer false, the message, and a
// command left without a verb.
TEST(SessionParserTest, MalformedLinesAreRefusedWithTheReason) {
    // The rows fix limits as well as wording. A colour of 16777216 is refused while the other
    // table accepts 16777215, and a clock of 2026-02-30 is refused because February has no such
    // day, not for its shape. The messages also show how a word was read: 'two' in single quotes
    // was a bare word, while "2" in double quotes was a text, which does not pass as a number even
    // though it is a digit.
    const Refused cases[] = {
        {"frobnicate 1", "unknown command 'frobnicate'"},
        {"save refused", "save: missing the reason of the refusal"},
        {"saveas f_x refused because", "saveas: the reason of the refusal must be a text in double quotes, not 'because'"},
        {"property MajorDivisions \"abc\" refused", "property: missing the reason of the refusal"},
        {"save now", "save: unexpected 'now'"},
        {"stylebar wide", "stylebar: takes bold, italic, underline, left, center, right, size, face, textcolor, backcolor or border, not 'wide'"},
        {"stylebar backcolor 16777216", "stylebar: the colour must be a number from 0 to 16777215, not '16777216'"},
        {"stylebar size", "stylebar: missing the size"},
        {"\"click\" 1 2", "a line starts with a command, not \"click\""},
        {"type \"open", "a text is not closed by a double quote"},
        {"type \"a\\qb\"", "unknown escape in a text (\\\" \\\\ \\n \\t are known)"},
        {"type \"a\"b", "a text is followed by 'b' without a space"},
        {"click 1", "click: missing Y"},
        {"click 1 \"2\"", "click: Y must be a whole number, not \"2\""},
        {"click 1 two", "click: Y must be a whole number, not 'two'"},
        {"click 1 2 in", "click: missing the view code"},
        {"click @cb:left", "click: a handle (@NAME:HANDLE) is for drag only"},
        {"drag @cb:middle 1 1", "drag: unknown handle 'middle' (left right top bottom topleft topright bottomleft bottomright)"},
        {"click @ 1", "'@' without a control name"},
        {"new spreadsheet", "new: unknown object kind 'spreadsheet' (window, userobject, application, menu, function, structure, form or a kind code)"},
        {"new 1099", "new: unknown object kind '1099' (window, userobject, application, menu, function, structure, form or a kind code)"},
        {"key ctrl+", "key: unknown key 'ctrl+'"},
        {"answer messagebox maybe", "answer: unknown button 'maybe' (ok cancel yes no retry ignore abort)"},
        {"answer dialog set 1 \"x\"", "answer: a dialog's answer ends with press BUTTON"},
        {"window \"SQL Select\" set 1 \"x\"", "window: a dialog's answer ends with press BUTTON"},
        {"wait -1", "wait: cannot wait for a negative time"},
        {"item s_point dblclick", "item: item \"TEXT\" [dblclick|rclick] in VIEW"},
        {"item s_point in WSSL twice", "item: unexpected 'twice'"},
        {"answer popup Add", "answer: the popup menu's item must be a text in double quotes, not 'Add'"},
        {"wait 99999999", "wait: the milliseconds is out of range (at most 1000000)"},
        {"expect modified maybe", "expect: modified is yes or no, not 'maybe'"},
        {"print options Paper", "print: 'Paper' is not KEY=VALUE"},
        {"print options", "print: missing a KEY=VALUE setting"},
        {"print script", "print: missing the output file"},
        {"print script s.pdf cancel at 1", "print: unexpected 'cancel'"},
        {"print options NormalFont=DejaVu Sans", "print: 'Sans' is not KEY=VALUE"},
        {"print options NormalFont=\"DejaVu", "a text is not closed by a double quote"},
        {"print options NormalFont=\"DejaVu\"Sans", "a text is followed by 'S' without a space"},
        {"print options Normal\"Font\"=x", "a double quote inside a word"},
        {"view", "view: missing the view code"},
        {"view WSS WSV", "view: unexpected 'WSV'"},
        {"view \"WSS\"", "view: the view code must be a word, not \"WSS\""},
        {"view WS-L", "view: a view code is letters and digits, not 'WS-L'"},
        {"print library a.qxl", "print: missing the output file"},
        {"print entries a.qxl o.pdf", "print: missing an entry name (NAME.EXT)"},
        {"print w.pdf cancel 2", "print: cancel at PAGE"},
        {"print w.pdf cancel at 0", "print: the page counts from 1"},
        {"expect printed w.pdf lines 3", "expect: expect printed FILE pages N, or text \"TEXT\""},
        {"clock 2026-13-01 10:00:00", "clock: '2026-13-01 10:00:00' is not a moment YYYY-MM-DD HH:MM:SS from 1970 to 2999"},
        {"clock 2026-02-30 10:00:00", "clock: '2026-02-30 10:00:00' is not a moment YYYY-MM-DD HH:MM:SS from 1970 to 2999"},
        {"clock 2026-12-24 24:00:00", "clock: '2026-12-24 24:00:00' is not a moment YYYY-MM-DD HH:MM:SS from 1970 to 2999"},
        {"clock 2026-12-24", "clock: missing the time (HH:MM:SS)"},
        {"expect caret 3", "expect: missing COLUMN"},
        {"expect script in WSS \"a\" in WSV", "expect: unexpected 'in'"},
        {"dump everything", "dump: unknown dump 'everything' (windows views controls properties layout undo entry rowsheet event printed ole log script messages application prototype output messagelist form run grid list drawn)"},
        {"dump ole ole_1", "dump: the control must be an @NAME, not 'ole_1'"},
        {"property Tag press now", "property: unexpected 'now'"},
        {"library \"\"", "library: the library path is empty"},
        {"new userobject xyz", "new: unknown user object kind 'xyz' (cv, ev, sv, cnv or snv)"},
        {"answer dialog check 7390 maybe press ok", "answer: check takes on or off, not 'maybe'"},
        {"answer sheet \"A\" press yes", "answer: a sheet is answered with ok, cancel or apply, not 'yes'"},
        {"save now", "save: unexpected 'now'"},
        {"database", "database: missing the database file"},
        {"database shop.db with shop.sql", "database: database FILE [from SCRIPT]"},
        {"database shop.db from", "database: missing the SQL script"},
    };
    for (const Refused& each : cases) {
        qxhost::SessionCommand command;
        std::string error;
        // EXPECT throughout this loop, so a row that fails does not hide the rows after it.
        EXPECT_FALSE(qxhost::ParseLine(each.line, &command, &error)) << each.line;
        EXPECT_EQ(error, each.error) << each.line;
        // The command starts out empty, so this catches a parser that fills in the verb before it
        // meets the fault, as it could with click 1, where the verb is good and only Y is missing.
        EXPECT_TRUE(command.verb.empty()) << each.line;
    }
}

// Covers ParseSession on whole texts: one that parses and one with two bad lines.
TEST(SessionParserTest, ASessionKeepsItsLineNumbersAndStopsAtTheFirstBadLine) {
    qxhost::ParsedSession session = qxhost::ParseSession("# comment\r\nlibrary a.qxl\r\n\r\n  wait 10  # ten\r\n");
    // Lines count from 1, which leaves 0 free to mean that no line was refused.
    ASSERT_EQ(session.errorLine, 0) << session.error;
    // An ASSERT, because the next two checks index the vector and would read past its end if a
    // command were lacking.
    ASSERT_EQ(session.commands.size(), 2u);
    EXPECT_EQ(session.commands[0].line, 2);
    EXPECT_EQ(session.commands[1].line, 4);

    session = qxhost::ParseSession("library a.qxl\nwait 10\nclick\nfrobnicate\n");
    EXPECT_EQ(session.errorLine, 3);
    EXPECT_EQ(session.error, "click: missing X");
    // The two good commands before the fault are dropped as well, so a session with a bad line
    // gives nothing to run.
    EXPECT_TRUE(session.commands.empty());
}

}  // namespace
