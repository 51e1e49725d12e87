/*
 * Checks how event source text is split into header, body and closing line, and how it is put
 * together again. One function extracts the body, another rewrites the header for the class that
 * holds the event, and a third wraps a bare body. The last check runs a built text back through
 * the extraction to show that the two agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/qxvm/event_text.h"

namespace {

TEST(EventTextTest, TheBodyLiesBetweenTheHeaderAndTheClosingLine) {
    struct Case {
        const char* text;
        const char* body;
    };
    // The body starts after the header's first semicolon, so later ones, as in the call super row,
    // stay in it. The line break before the closing line is dropped, and the closing line matches
    // in any letter case. It must stand on a line of its own: in "event open;end event" those
    // words are body.
    const Case cases[] = {
        {"event clicked;beep(1)\r\nend event\r\n", "beep(1)"},
        {"event clicked;if a then\r\nb = 1\r\nend if\r\nend event\r\n", "if a then\r\nb = 1\r\nend if"},
        {"event cb_1::clicked;call super::clicked;x = 1\r\nend event", "call super::clicked;x = 1"},
        {"event type long ue_go(long al_x);return al_x\nEND EVENT\n", "return al_x"},
        {"event open;\r\nend event\r\n", ""},
        {"event open;x = 1", "x = 1"},  // no closing line: the rest is the body
        {"event open;end event", "end event"},
        // Not a whole event: the text is its own body.
        {"beep(1)", "beep(1)"},
        {"events;x", "events;x"},
        {"event open\r\nx;y", "event open\r\nx;y"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qxvm::EventBodyOf(c.text), c.body);
    }
}

TEST(EventTextTest, TheEntryNamesANestedClassItsOwnNameAndBuildsAroundABody) {
    struct Case {
        const char* text;
        const char* nested;
        const char* written;
    };
    // The nested name replaces or adds the qualifier; an empty one adds none. A closing line
    // without a line break gains one.
    const Case cases[] = {
        {"event clicked;beep(1)\r\nend event\r\n", "cb_1", "event cb_1::clicked;beep(1)\r\nend event\r\n"},
        {"event cb_1::clicked;beep(1)\r\nend event\r\n", "cb_1", "event cb_1::clicked;beep(1)\r\nend event\r\n"},
        // A renamed or pasted control: the text's qualifier is the class's present name.
        {"event cb_1::clicked;beep(1)\r\nend event\r\n", "cb_ok", "event cb_ok::clicked;beep(1)\r\nend event\r\n"},
        {"event type long ue_go(long al_x);return 1\r\nend event", "cb_1",
         "event type long cb_1::ue_go(long al_x);return 1\r\nend event\r\n"},
        {"event open;x = 1\r\nend event\r\n", "", "event open;x = 1\r\nend event\r\n"},
        {"beep(1)", "", "event clicked;beep(1)\r\nend event\r\n"},
        {"beep(1)", "m_open", "event m_open::clicked;beep(1)\r\nend event\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // "clicked" is used only for text without a header; the ue_go and open rows keep their own
        // event names.
        EXPECT_EQ(qxvm::EventTextForEntry(c.text, "clicked", c.nested), c.written);
    }
    const std::string built = qxvm::WholeEventText("clicked", "beep(1)");
    EXPECT_EQ(built, "event clicked;beep(1)\r\nend event\r\n");
    EXPECT_EQ(qxvm::EventBodyOf(built), "beep(1)");
}

}  // namespace
