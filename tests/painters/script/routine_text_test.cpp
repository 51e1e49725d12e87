#include <gtest/gtest.h>

#include "painters/script/routine_text.h"

namespace {

TEST(RoutineText, StoredRoutineAndSectionTextsGiveTheirBodies) {
    struct Case {
        const char* stored;
        const char* body;
    };
    const Case cases[] = {
        {"global function integer f_a (integer a);return a\r\nend function\r\n", "return a"},
        {"protected subroutine of_go ();x = 1\r\ny = 2\r\nend subroutine\r\n", "x = 1\r\ny = 2"},
        {"type variables\r\nint i\r\nend variables\r\n", "int i"},
        {"type variables\r\nend variables\r\n", ""},
        {"TYPE VARIABLES\nEND VARIABLES\n", ""},
        {"type prototypes\r\nfunction long f() library \"k.dll\"\r\nend prototypes", "function long f() library \"k.dll\""},
        {"", ""},
        // No header end, no blank: the whole text; a blank too near the start never cuts before it.
        {"beep(1)", "beep(1)"},
        {"a b;c", "c"},
        {";\r\nend function\r\n", ""},
        // Line feeds alone end the lines as well: only the line end before the closing line
        // goes, never the body's last character.
        {"global function integer f_a ();li_x = 12\nreturn li_x\nend function\n", "li_x = 12\nreturn li_x"},
        {"type variables\nint i\nend variables\n", "int i"},
        {"type prototypes\nfunction long f() library \"k.dll\"\nend prototypes", "function long f() library \"k.dll\""},
        // A last blank on a line that is no closing line cuts nothing.
        {"subroutine s ();x = 1\r\ny = x + 2", "x = 1\r\ny = x + 2"},
    };
    for (const Case& test : cases) EXPECT_EQ(qxws::ExtractRoutineBody(test.stored), test.body) << test.stored;
}

// A declare section shows whole whatever its line ends: nothing of its last line is cut.
TEST(RoutineText, DeclareSectionsGiveTheirWholeBodiesWhateverTheirLineEnds) {
    struct Case {
        const char* stored;
        const char* body;
    };
    const Case cases[] = {
        {"global variables\r\nlong gi_runs\r\nend variables\r\n", "long gi_runs"},
        {"global variables\nlong gi_runs\nend variables\n", "long gi_runs"},
        {"global variables\nlong gi_runs\nend variables", "long gi_runs"},
        {"global variables\nlong gi_runs\nstring gs_a\nend variables\n\n", "long gi_runs\nstring gs_a"},
        {"type variables\r\nend variables\r\n", ""},
        {"type prototypes\nfunction long f() library \"k.dll\"\nend prototypes", "function long f() library \"k.dll\""},
        // No closing line: all after the header; no header end: nothing.
        {"global variables\nlong gi_runs\nlong gi_end", "long gi_runs\nlong gi_end"},
        {"global variables\nlong gi_runs\nendless gi_x\n", "long gi_runs\nendless gi_x"},
        {"global variables", ""},
        {"", ""},
    };
    for (const Case& test : cases) EXPECT_EQ(qxws::ExtractSectionBody(test.stored), test.body) << test.stored;
}

TEST(RoutineText, AnEventsAncestorCallIsTakenOffOnlyWhenItCallsThisEvent) {
    struct Case {
        const char* stored;
        const char* event;
        bool examine;
        const char* body;
        bool extends;
    };
    const Case cases[] = {
        {"event clicked;beep(1)\r\nend event\r\n", "clicked", false, "beep(1)", false},
        {"event clicked;call super::clicked;beep(1)\r\nend event\r\n", "clicked", true, "beep(1)", true},
        {"event clicked;call w_base::clicked;beep(1)\r\nend event\r\n", "clicked", true, "beep(1)", true},
        {"event clicked;call super::clicked;beep(1)\r\nend event\r\n", "clicked", false, "call super::clicked;beep(1)", false},
        {"event clicked;beep(1)\r\nend event\r\n", "clicked", true, "beep(1)", false},
        // A call of another event is a statement of the body.
        {"event clicked;call w_other::ue_go;beep(1)\r\nend event\r\n", "clicked", true, "call w_other::ue_go;beep(1)", false},
        // A call that ends its line is not taken off either.
        {"event open;call super::open\r\nx = 1\r\nend event\r\n", "open", true, "call super::open\r\nx = 1", false},
        {"event cb_1::clicked;\r\nend event\r\n", "clicked", true, "", false},
        {"", "clicked", true, "", false},
        {"x", "clicked", true, "x", false},
        {"event clicked;li_x = 12\nend event\n", "clicked", false, "li_x = 12", false},
        {"event clicked;call super::clicked;li_x = 12\nend event\n", "clicked", true, "li_x = 12", true},
        {"event open;\nend event\n", "open", true, "", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.stored);
        const qxws::EventBody body = qxws::ExtractEventBody(test.stored, test.event, test.examine);
        EXPECT_EQ(body.body, test.body);
        EXPECT_EQ(body.extendsAncestor, test.extends);
    }
}

}  // namespace
