/*
 * Reads an object's display format from the rowsheet into the shared context and writes it back
 * through the same ".format" attribute. Null in CurrentFormat stands for no format in both
 * directions.
 */
#include "platform/qxrsp/format_info.h"

#include "platform/qxrsp/generation_page.h"

#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_syntax.h"

#include <string>
#include <string_view>

namespace {

// Only its address matters: it is non-null and unique in the process, so it can serve as the
// instance handle.
const char kModuleTag = 0;


}  // namespace

HINSTANCE QXRSP_GetInstance() {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(const_cast<char*>(&kModuleTag));
    qxrsp::RegisterLibraryResources(instance);
    return instance;
}

void QXRSP_GetFormatInfo(FormatInfo* info) {
    if (info == nullptr || info->ObjectName == nullptr) return;
    const std::string expression = std::string(info->ObjectName) + ".format";
    char* answer = QXRSE_Describe(info->RowsheetWindow, expression.c_str());
    // A null answer, "?" and an empty text all count as no format.
    const bool known = answer != nullptr && std::string_view(answer) != "?" && *answer != '\0';
    info->CurrentFormat = known ? QXVM_HeapStrDup(info->Heap, answer, info->Group) : nullptr;
    QXRSE_FreeText(info->RowsheetWindow, answer);
}

void QXRSP_UpdateFormatInfo(FormatInfo* info) {
    if (info == nullptr || info->ObjectName == nullptr) return;
    const std::string text = std::string(info->ObjectName) + ".format=" + qxrse::QuotedText(info->CurrentFormat != nullptr ? info->CurrentFormat : "");
    QXRSE_FreeText(info->RowsheetWindow, QXRSE_Modify(info->RowsheetWindow, text.c_str()));
}
