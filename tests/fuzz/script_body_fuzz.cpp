// Stored routine and event texts cut back to their bodies: any text is read without a read or
// write outside it, the body is a part of the text, and a text built around a body gives that
// body back (with the ancestor call only when the reader looks for it). The class's own reading
// of an event text does the same, and the text its entry writes is always a whole event. An
// imported text's line ends are all CR LF, and making them so twice changes nothing more.
#include <cstdint>
#include <string>

#include "painters/script/routine_text.h"
#include "platform/host/source_import.h"
#include "platform/qxvm/event_text.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const bool examine = (input.Byte() & 1) != 0;
    const std::string text = qxfuzz::UpToZero(input.Rest());

    const std::string body = qxws::ExtractRoutineBody(text);
    QX_FUZZ_CHECK(body.empty() || text.find(body) != std::string::npos);
    const qxws::EventBody event = qxws::ExtractEventBody(text, "clicked", examine);
    QX_FUZZ_CHECK(event.body.size() <= text.size());
    QX_FUZZ_CHECK(event.body.empty() || text.find(event.body) != std::string::npos);

    const std::string built = "event clicked;" + text + "\r\nend event\r\n";
    QX_FUZZ_CHECK(qxws::ExtractEventBody(built, "clicked", false).body == text);
    const qxws::EventBody extended = qxws::ExtractEventBody("event clicked;call super::clicked;" + text + "\r\nend event\r\n", "clicked", true);
    QX_FUZZ_CHECK(extended.extendsAncestor && extended.body == text);
    QX_FUZZ_CHECK(qxws::ExtractRoutineBody("global function long f ();" + text + "\r\nend function\r\n") == text);
    // Line feeds alone: only the line end goes (a body's own last CR reads as part of it).
    if (text.empty() || text.back() != '\r')
        QX_FUZZ_CHECK(qxws::ExtractEventBody("event clicked;" + text + "\nend event\n", "clicked", false).body == text);

    const std::string lines = qxhost::WithCrLfLineEnds(text);
    for (size_t at = 0; at < lines.size(); ++at) {
        if (lines[at] == '\n') QX_FUZZ_CHECK(at > 0 && lines[at - 1] == '\r');
        if (lines[at] == '\r') QX_FUZZ_CHECK(at + 1 < lines.size() && lines[at + 1] == '\n');
    }
    QX_FUZZ_CHECK(qxhost::WithCrLfLineEnds(lines) == lines);
    // A declare section built around any body without a line feed gives it back, whatever the
    // section's line ends.
    if (text.find('\n') == std::string::npos && !text.ends_with('\r') && text.find_first_not_of(" \t\r") != std::string::npos)
        for (const char* end : {"\r\n", "\n", ""})
            QX_FUZZ_CHECK(qxws::ExtractSectionBody(std::string("global variables\n") + text + "\nend variables" + end) == text);
    const std::string section = qxws::ExtractSectionBody(text);
    QX_FUZZ_CHECK(section.empty() || text.find(section) != std::string::npos);

    const std::string_view stored = qxvm::EventBodyOf(text);
    QX_FUZZ_CHECK(stored.empty() || (stored.data() >= text.data() && stored.data() + stored.size() <= text.data() + text.size()));
    QX_FUZZ_CHECK(qxvm::EventBodyOf(qxvm::WholeEventText("clicked", text)) == text);
    for (const char* nested : {"", "cb_1"}) {
        const std::string entry = qxvm::EventTextForEntry(text, "clicked", nested);
        QX_FUZZ_CHECK(qxvm::IsWholeEventText(entry) && entry.back() == '\n');
        if (!qxvm::IsWholeEventText(text)) QX_FUZZ_CHECK(qxvm::EventBodyOf(entry) == text);
    }
    return 0;
}
