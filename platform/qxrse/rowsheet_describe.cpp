#include "platform/qxrse/rowsheet_describe.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/qxrse/rowsheet_state.h"

namespace {

constexpr std::string_view kSyntaxExpression = "rowsheet.syntax";

char* CopyOf(const std::string& text) {
    auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

char* QXRSE_Describe(HWND rowsheet, const char* expression) {
    if (expression == nullptr || kSyntaxExpression != expression) return nullptr;
    auto found = qxrse::Rowsheets().find(rowsheet);
    if (found == qxrse::Rowsheets().end() || !found->second.syntax) return nullptr;
    return CopyOf(*found->second.syntax);
}

void QXRSE_FreeText(char* text) { std::free(text); }

DWORD QXRSE_GraphCopy(DWORD) { return 0; }

void QXRSE_GraphFree(DWORD) {}
