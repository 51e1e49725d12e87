/*
 * Builds a routine's prototype as one string, argument by argument, and then copies as much of it
 * as fits into the caller's buffer. The length answered is that of the whole text, so an answer of
 * size or more tells the caller that the copy was cut.
 */
#include "platform/qxlib/prototype_format.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// Pass words by pass kind; the variable argument list is written on its own.
constexpr const char* kPassWords[] = {"", "ref ", "", "readonly "};

bool HasText(const char* text) { return text != nullptr && text[0] != '\0'; }

void AppendArgument(std::string& text, const ArgumentRecord& argument) {
    if (argument.PassKind == QXVM_PASS_VARIABLE_LIST) {
        text += "...";
        return;
    }
    // A pass kind beyond the table adds no word, which keeps the index inside the array.
    if (argument.PassKind < std::size(kPassWords)) text += kPassWords[argument.PassKind];
    if (HasText(argument.TypeName)) text += std::string(argument.TypeName) + " ";
    if (argument.Name != nullptr) text += argument.Name;
    if (argument.SuffixFlag != 0 && argument.Bounds != nullptr) text += argument.Bounds;
}

std::string Prototype(const char* name, DWORD count, const ArgumentRecord* arguments, const char* returnType) {
    std::string text = name != nullptr ? name : "";
    text += "(";
    // A null argument array gives "()" whatever the count says.
    for (DWORD i = 0; arguments != nullptr && i < count; ++i) {
        if (i > 0) text += ", ";
        AppendArgument(text, arguments[i]);
    }
    text += ")";
    if (HasText(returnType)) text += std::string(" returns ") + returnType;
    return text;
}

}  // namespace

DWORD QXLIB_FormatPrototype(ContextRecord*, char* buffer, DWORD size, const char* name, DWORD count,
                            const ArgumentRecord* arguments, const char* returnType) {
    std::string text = Prototype(name, count, arguments, returnType);
    if (buffer != nullptr && size > 0) {
        // With size 5, "f(long a)" is copied as "f(lo" and the answer is still 9.
        size_t written = std::min<size_t>(text.size(), size - 1);
        std::memcpy(buffer, text.data(), written);
        buffer[written] = '\0';
    }
    return static_cast<DWORD>(text.size());
}
