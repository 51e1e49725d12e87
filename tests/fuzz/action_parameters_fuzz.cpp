// The arguments read back from a call text: any text is scanned; each argument found is a part of
// the text that starts with no blank and holds no blank, ",", ")" or comment start outside its
// quotes unless its quote is never closed; and a typed value made a quoted string is read back as
// that one argument, whatever comments stand around it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "painters/form/action_parameters.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Whether the argument ends inside a quote that is never closed, and whether it holds a
// character or comment start ending an argument outside its quotes.
struct Shape {
    bool open = false;
    bool ending = false;
};

Shape ShapeOf(const std::string& argument) {
    Shape shape;
    char quote = 0;
    for (size_t i = 0; i < argument.size(); ++i) {
        const char c = argument[i];
        if (quote != 0) {
            if (c == '~' && i + 1 < argument.size()) ++i;
            else if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ' ' || c == ',' || c == ')' || (c == '/' && (argument[i + 1] == '*' || argument[i + 1] == '/'))) {
            shape.ending = true;
        }
    }
    shape.open = quote != 0;
    return shape;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    // What an edit gives holds no null character.
    std::string typed = input.Text('\n');
    typed.resize(std::min(typed.size(), typed.find('\0')));
    const std::string call = input.Rest();
    const std::vector<std::string> arguments = PF_ParmScanCall(call);
    QX_FUZZ_CHECK(arguments.size() <= call.size());
    for (const std::string& argument : arguments) {
        QX_FUZZ_CHECK(call.find(argument) != std::string::npos);
        QX_FUZZ_CHECK(argument.empty() || argument.front() != ' ');
        QX_FUZZ_CHECK(!ShapeOf(argument).ending);
    }
    const std::string value = PF_ParmQuoteString(typed);
    QX_FUZZ_CHECK(value.size() >= 2 && value.front() == value.back());
    QX_FUZZ_CHECK(!ShapeOf(value).open);
    for (const char* comment : {"", "/* ) */", "/* ( /* , */ ) */", "// ), (\n"})
        QX_FUZZ_CHECK(PF_ParmScanCall(std::string(comment) + "F( " + comment + value + " " + comment + " )") ==
                      std::vector<std::string>{value});
    return 0;
}
