// Routine texts of the script view: the whole event text built around the body the editor
// shows, the blank-body test, and the read cursor through which the compiler takes a built text.
#include <cctype>
#include <cstring>
#include <string>

#include "painters/script/routine_text.h"
#include "painters/script/script_view.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/routines.h"

namespace {

// The one read cursor of every script view's compile: the text must outlive the compile call.
const char* g_readCursor = nullptr;

std::string TextOf(const char* text) { return text == nullptr ? std::string() : std::string(text); }

// A stored text's body lies between its header end and its closing line.
struct BodySpan {
    size_t start;
    size_t end;
};

constexpr size_t kClosingLead = 5;  // "\r\nend" before the closing line's blank

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool IsEmptySection(std::string_view stored) {
    return EqualsIgnoringCase(stored, "type variables\r\nend variables\r\n") ||
           EqualsIgnoringCase(stored, "type variables\nend variables\n");
}

// The header ends at the first ";" or line feed; the closing line begins five characters
// before the last blank. A text with neither is its own body, and the end never lies before
// the start.
BodySpan SpanOf(std::string_view stored) {
    const size_t header = stored.find_first_of(";\n");
    const size_t start = header == std::string_view::npos ? 0 : header + 1;
    const size_t blank = stored.find_last_of(' ');
    size_t end = blank == std::string_view::npos || blank < kClosingLead ? stored.size() : blank - kClosingLead;
    if (end < start) end = start;
    return {start, end};
}

}  // namespace

namespace qxws {

std::string ExtractRoutineBody(std::string_view stored) {
    if (stored.empty() || IsEmptySection(stored)) return {};
    const BodySpan span = SpanOf(stored);
    return std::string(stored.substr(span.start, span.end - span.start));
}

EventBody ExtractEventBody(std::string_view stored, std::string_view eventName, bool examineAncestorCall) {
    EventBody result;
    if (stored.empty()) return result;
    BodySpan span = SpanOf(stored);
    if (examineAncestorCall && span.start > 0 && stored[span.start - 1] == ';') {
        const std::string_view rest = stored.substr(span.start, span.end - span.start);
        const size_t statementEnd = rest.find_first_of(";\n");
        const std::string_view statement = rest.substr(0, statementEnd);
        const size_t scope = statement.find("::");
        const bool callsThisEvent = statement.starts_with("call ") && scope != std::string_view::npos && scope > 5 &&
                                    EqualsIgnoringCase(statement.substr(scope + 2), eventName);
        if (callsThisEvent && statementEnd != std::string_view::npos && rest[statementEnd] == ';') {
            span.start += statementEnd + 1;
            result.extendsAncestor = true;
        }
    }
    result.body = std::string(stored.substr(span.start, span.end - span.start));
    return result;
}

}  // namespace qxws

extern "C" char QXWS_ScriptGetChar(void) {
    if (g_readCursor == nullptr || *g_readCursor == '\0') return '\0';
    return *g_readCursor++;
}

QXCMP_GETCHAR CQXWS_ScriptView::StartScriptRead(const char* text) {
    g_readCursor = text;
    return &QXWS_ScriptGetChar;
}

BOOL CQXWS_ScriptView::IsBlankText(const char* text) {
    if (text == nullptr) return TRUE;
    return std::strspn(text, " \t\r\n") == std::strlen(text) ? TRUE : FALSE;
}

BOOL CQXWS_ScriptView::AncestorHasEventScript() {
    ClassTableRecord* table = context->ClassTable;
    const TypeId ancestor = QXVM_GetAncestorClass(table, currentClassId);
    return !QXVM_IsNoneClass(ancestor) && QXVM_ClassOp2162(table, ancestor, currentRoutine) ? TRUE : FALSE;
}

std::string CQXWS_ScriptView::EditorText() {
    std::string text;
    char* shown = nullptr;
    if (editor != nullptr && SUCCEEDED(editor->GetText(nullptr, &shown)) && shown != nullptr) {
        text = shown;
        QXVM_HeapFree(context->Heap, shown);
    }
    return text;
}

std::string CQXWS_ScriptView::BuildEventText(const std::string& body) {
    ClassTableRecord* table = context->ClassTable;
    const std::string eventName = TextOf(QXVM_FindEvent(table, currentClassId, currentRoutine));
    std::string text = "event ";
    if ((classFlags & QXWS_CLASS_NESTED) != 0) text += TextOf(QXVM_GetClassName(table, currentClassId)) + "::";
    text += eventName;
    if (classFlags != 0 && (classFlags & QXWS_CLASS_EXTENDS_ANCESTOR) != 0 && AncestorHasEventScript())
        text += ";call super::" + eventName;
    return text + ";" + body + "\r\nend event\r\n";
}

char* CQXWS_ScriptView::QXWS_BuildEventPrototype(DWORD* bodyLength, DWORD* totalLength) {
    const std::string body = EditorText();
    const std::string text = BuildEventText(body);
    if (bodyLength != nullptr) *bodyLength = IsBlankText(body.c_str()) ? 0 : static_cast<DWORD>(body.size());
    if (totalLength != nullptr) *totalLength = static_cast<DWORD>(text.size() + 1);
    return QXVM_HeapStrDup(context->Heap, text.c_str(), 0);
}
