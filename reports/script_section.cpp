#include "reports/script_section.h"

#include <cstring>
#include <string>

#include "platform/qxvm/event_text.h"
#include "reports/report_layout.h"
#include "reports/report_run.h"
#include "reports/report_text.h"

namespace {

constexpr int kScriptPageBreakLines = 4;
constexpr size_t kEventNameStart = 3;  // behind "on "
constexpr WORD kFirstPrintedEvent = 2;  // the constructor and destructor are not printed
constexpr char kEndKeyword[] = "end on";
constexpr int kEndKeywordLength = 6;
constexpr size_t kEndSearchNearest = 6;  // the closing line is looked for 6 to 9 characters before the end
constexpr size_t kEndSearchFarthest = 9;

// The body without its closing "end on" line, when one starts 6 to 9 characters before its end.
void CutClosingLine(char* body) {
    const size_t length = std::strlen(body);
    if (length <= kEndSearchNearest) return;
    for (size_t back = kEndSearchNearest; back <= kEndSearchFarthest && back <= length; ++back) {
        char* at = body + (length - back);
        if (PW_MatchKeyword(at, kEndKeyword, kEndKeywordLength) >= 0) {
            *at = '\0';
            return;
        }
    }
}

}  // namespace

void PW_PrintScript(ContextRecord* context, char* script, QXVM_PRINTJOB job, const char* pageName, int pageKind) {
    char* semicolon = std::strlen(script) > kEventNameStart ? std::strchr(script + kEventNameStart, ';') : nullptr;
    const std::string event = semicolon != nullptr ? std::string(script + kEventNameStart, semicolon) : std::string("?");
    char* body = semicolon != nullptr ? semicolon + 1 : script;

    PW_CheckPageBreak(job, pageKind, kScriptPageBreakLines, pageName, 0);
    g_reportRun.ColumnMode = FALSE;
    QXVM_PrintTextLine(job, PW_FormatText("\r\n\nScript for: %s  event\r\n", event.c_str()).c_str());
    CutClosingLine(body);
    PW_PrintText(context->FrameWindow, job, body, pageKind, pageName, 0);
    QXVM_PrintTextLine(job, "\r\nEnd of Script\r\n\n");
}

std::string PW_ScriptText(std::string_view event, std::string_view body) {
    if (body.empty()) return {};
    std::string text = "on ";
    text += event;
    text += ';';
    text += PW_WithCrLf(body);
    if (text.back() != '\n') text += "\r\n";
    text += "end on\r\n";
    return text;
}

std::string PW_EventScriptText(ClassTableRecord* table, TypeId classId, WORD event) {
    const char* stored = QXVM_GetEventScript(table, classId, event);
    const char* name = QXVM_GetEventName(table, classId, event);
    return PW_ScriptText(name != nullptr ? name : "", stored == nullptr ? std::string_view() : qxvm::EventBodyOf(stored));
}

void PW_PrintEventScripts(ContextRecord* context, TypeId classId, QXVM_PRINTJOB job, const char* pageName,
                          int pageKind) {
    // Every event the class has (its own list holds only what it declares itself): its own
    // first, the constructor and destructor leading, then those of its ancestors.
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table, classId, &count);
    for (DWORD n = kFirstPrintedEvent; events != nullptr && n < count; ++n) {
        std::string script = PW_EventScriptText(table, classId, events[n].RoutineNumber);
        if (!script.empty()) PW_PrintScript(context, script.data(), job, pageName, pageKind);
    }
    if (events != nullptr) QXVM_ContextFree(table, events);
}
