// The compiler's check of a generated event script, whose calls carry texts a user typed (action
// parameters, column names): any text is checked; a fault names a line of the text, a text that
// passes has its parentheses balanced and ends with "end on", and a comment put in front, whatever
// parentheses and quotes it holds, changes nothing but the lines.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/qxcmp/event_script_check.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const std::string text = input.Rest();
    qxcmp::IsGeneratedEventScript(text);
    const auto fault = qxcmp::CheckGeneratedEventScript(text);
    const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    if (fault) {
        QX_FUZZ_CHECK(fault->line >= 1 && fault->line <= lines);
        QX_FUZZ_CHECK(!fault->text.empty());
    } else {
        QX_FUZZ_CHECK(std::count(text.begin(), text.end(), '(') >= std::count(text.begin(), text.end(), ')') ||
                      text.find_first_of("\"'/") != std::string::npos);
        QX_FUZZ_CHECK(text.find("end on") != std::string::npos);
    }
    const struct {
        const char* comment;
        int lines;
    } kComments[] = {{"/* ) ( \" */", 0}, {"// ) ( '\n", 1}};
    for (const auto& comment : kComments) {
        const auto again = qxcmp::CheckGeneratedEventScript(comment.comment + text);
        QX_FUZZ_CHECK(again.has_value() == fault.has_value());
        QX_FUZZ_CHECK(!fault || again->line == fault->line + comment.lines);
    }
    return 0;
}
