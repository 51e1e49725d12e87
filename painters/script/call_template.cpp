#include "painters/script/call_template.h"

#include "platform/qxvm/memory.h"

#include <cstring>
#include <string>

namespace {

// Where the walk stands in the prototype.
enum class CallState {
    BeforeArguments,  // blanks here are dropped ("f (a)" calls "f(")
    ArgumentStart,
    InsideArgument,   // a block comment is open
    AfterArguments,
};

// Each argument from its first character that is no blank goes between "/*" and "*/"; commas
// and the blanks after them stay outside. A comma that closes no argument writes no "*/", so
// an empty argument never leaves a comment end without its start.
std::string CallOf(const char* prototype) {
    std::string call;
    CallState state = CallState::BeforeArguments;
    for (const char* p = prototype; *p != '\0'; ++p) {
        const char c = *p;
        if (c == '(') {
            if (std::strcmp(p, "( )") == 0) return call.append(p);
            state = CallState::ArgumentStart;
        } else if (c == ')' || c == ',') {
            if (state == CallState::InsideArgument) call.append("*/");
            state = c == ')' ? CallState::AfterArguments : CallState::ArgumentStart;
        } else if (c == ' ') {
            if (state == CallState::BeforeArguments) continue;
        } else if (state == CallState::ArgumentStart) {
            call.append("/*");
            state = CallState::InsideArgument;
        }
        call.push_back(c);
    }
    return call;
}

}  // namespace

HRESULT QXWS_MakeCallTemplate(const char* prototype, char** text) {
    if (text == nullptr) return E_POINTER;
    *text = nullptr;
    if (prototype == nullptr) return E_POINTER;
    const std::string call = CallOf(prototype);
    auto* block = static_cast<char*>(QXVM_New(call.size() + 1));
    if (block == nullptr) return E_OUTOFMEMORY;
    std::memcpy(block, call.c_str(), call.size() + 1);
    *text = block;
    return S_OK;
}
