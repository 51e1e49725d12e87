// Session files: any text either parses into commands or names a line and a reason. Each
// command written back parses to the same command, and writing that again gives the same line;
// the whole session written back parses to the same commands.
#include <algorithm>
#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_check.h"
#include "tools/qxhost/session_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const qxhost::ParsedSession session = qxhost::ParseSession(text);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (session.errorLine != 0) {
        QX_FUZZ_CHECK(session.errorLine >= 1 && session.errorLine <= lines);
        QX_FUZZ_CHECK(!session.error.empty());
        QX_FUZZ_CHECK(session.commands.empty());
        return 0;
    }
    std::string written;
    int previousLine = 0;
    for (const qxhost::SessionCommand& command : session.commands) {
        QX_FUZZ_CHECK(command.line > previousLine && command.line <= lines);
        previousLine = command.line;
        const std::string line = qxhost::FormatCommand(command);
        QX_FUZZ_CHECK(line.find('\n') == std::string::npos);
        qxhost::SessionCommand again;
        std::string error;
        QX_FUZZ_CHECK(qxhost::ParseLine(line, &again, &error));
        QX_FUZZ_CHECK(again.SameAs(command));
        QX_FUZZ_CHECK(qxhost::FormatCommand(again) == line);
        written += line + "\n";
    }
    const qxhost::ParsedSession reread = qxhost::ParseSession(written);
    QX_FUZZ_CHECK(reread.errorLine == 0 && reread.commands.size() == session.commands.size());
    for (size_t i = 0; i < reread.commands.size(); ++i) QX_FUZZ_CHECK(reread.commands[i].SameAs(session.commands[i]));
    return 0;
}
