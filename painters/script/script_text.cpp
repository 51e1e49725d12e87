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

constexpr char kNoReturnType[] = "(None)";

// A stored text's body lies between its header end and its closing line.
struct BodySpan {
    size_t start;
    size_t end;
};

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

// Where the closing line ("end event", "end function" …, the line of the text's last blank)
// begins, less the line end before it: a CR LF or a lone line feed, whichever the text has. A
// text whose last blank is on no closing line ends where it ends, so nothing but a line end is
// ever cut from a body.
size_t ClosingLineStart(std::string_view stored) {
    const size_t blank = stored.find_last_of(' ');
    if (blank == std::string_view::npos) return stored.size();
    const size_t lineEnd = stored.find_last_of('\n', blank);
    if (lineEnd == std::string_view::npos) return stored.size();
    if (!EqualsIgnoringCase(stored.substr(lineEnd + 1, blank - lineEnd - 1), "end")) return stored.size();
    return lineEnd > 0 && stored[lineEnd - 1] == '\r' ? lineEnd - 1 : lineEnd;
}

// The header ends at the first ";" or line feed; the body runs to the closing line. A text with
// neither is its own body, and the end never lies before the start.
BodySpan SpanOf(std::string_view stored) {
    const size_t header = stored.find_first_of(";\n");
    const size_t start = header == std::string_view::npos ? 0 : header + 1;
    size_t end = ClosingLineStart(stored);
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

std::string ExtractSectionBody(std::string_view stored) {
    const size_t header = stored.find('\n');
    if (header == std::string_view::npos) return {};
    const std::string_view rest = stored.substr(header + 1);
    const size_t last = rest.find_last_not_of(" \t\r\n");
    if (last == std::string_view::npos) return {};
    const size_t closing = rest.rfind('\n', last);  // the line end before the closing line
    const size_t closingStart = closing == std::string_view::npos ? 0 : closing + 1;
    const std::string_view closingLine = rest.substr(closingStart, last + 1 - closingStart);
    const bool closed = closingLine.size() >= 3 && EqualsIgnoringCase(closingLine.substr(0, 3), "end") &&
                        (closingLine.size() == 3 || closingLine[3] == ' ' || closingLine[3] == '\t');
    std::string_view body = closed ? rest.substr(0, closingStart) : rest;
    if (body.ends_with('\n')) body.remove_suffix(1);
    if (body.ends_with('\r')) body.remove_suffix(1);
    return std::string(body);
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

// An event counts as declared by the shown class when the class's own entry for it maps to no
// system event id: only then are its return type and arguments written.
bool CQXWS_ScriptView::EventDeclaredHere() {
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table, currentClassId, &count);
    bool declared = false;
    for (DWORD i = 0; i < count && !declared; ++i)
        declared = events[i].RoutineNumber == currentRoutine && QXVM_SameTypeId(events[i].DeclaringClass, currentClassId) &&
                   TextOf(events[i].EventIdText).empty();
    if (events != nullptr) QXVM_ContextFree(table, events);
    return declared;
}

void CQXWS_ScriptView::AppendArgumentList(std::string& text) {
    if (argumentBlock == nullptr) return;
    ArgumentDisplayEntry* entries = argumentBlock->Entries();
    for (DWORD i = 0; i < argumentBlock->Count; ++i) {
        if (i > 0) text += ", ";
        if (entries[i].Mode == ARGUMENT_MODE_REFERENCE) text += "ref ";
        if (entries[i].Mode == ARGUMENT_MODE_READ_ONLY) text += "readonly ";
        text.append(entries[i].TypeName).append(" ").append(entries[i].Name);
    }
}

// The thrown classes' names joined by "," (an unnamed class is left out); empty when none.
std::string CQXWS_ScriptView::BuildThrowsList(TypeId classId, WORD routine) {
    std::string names;
    ClassTableRecord* table = context->ClassTable;
    WORD* words = nullptr;
    DWORD count = 0;
    WORD group = 0;
    if (QXVM_IsNoneClass(classId) || routine == QXWS_NO_ROUTINE || !QXVM_ClassOp2589(table, classId, routine, &words, &count, &group))
        return names;
    for (DWORD i = 0; i < count; ++i) {
        const char* name = QXVM_GetClassName(table, QXVM_MakeTypeId(group, words[i]));
        if (name == nullptr || *name == '\0') continue;
        if (!names.empty()) names += ",";
        names += name;
    }
    if (words != nullptr) QXVM_ContextFree(table, words);
    return names;
}

std::string CQXWS_ScriptView::BuildEventText(const std::string& body) {
    ClassTableRecord* table = context->ClassTable;
    const std::string eventName = TextOf(QXVM_FindEvent(table, currentClassId, currentRoutine));
    const bool declaredHere = EventDeclaredHere();
    std::string text = "event ";
    if (declaredHere && !returnType.empty() && returnType != kNoReturnType) text.append("type ").append(returnType).append(" ");
    if ((classFlags & QXWS_CLASS_NESTED) != 0) text.append(TextOf(QXVM_GetClassName(table, currentClassId))).append("::");
    text += eventName;
    if (declaredHere) {
        text += "(";
        AppendArgumentList(text);
        text += ")";
    }
    if (classFlags != 0 && (classFlags & QXWS_CLASS_EXTENDS_ANCESTOR) != 0 && AncestorHasEventScript())
        text.append(";call super::").append(eventName);
    constexpr std::string_view kEnd = "\r\nend event\r\n";
    text.reserve(text.size() + 1 + body.size() + kEnd.size());
    return text.append(";").append(body).append(kEnd);
}

char* CQXWS_ScriptView::QXWS_BuildEventPrototype(DWORD* bodyLength, DWORD* totalLength) {
    const std::string body = EditorText();
    const std::string text = BuildEventText(body);
    if (bodyLength != nullptr) *bodyLength = IsBlankText(body.c_str()) ? 0 : static_cast<DWORD>(body.size());
    if (totalLength != nullptr) *totalLength = static_cast<DWORD>(text.size() + 1);
    return QXVM_HeapStrDup(context->Heap, text.c_str(), 0);
}

// "[access] function TYPE NAME (ARGS)[ throws LIST];BODY" and its closing line; a routine that
// returns nothing is a subroutine. An object function writes its access, anything else "global ".
std::string CQXWS_ScriptView::BuildFunctionText(const std::string& body) {
    ClassTableRecord* table = context->ClassTable;
    static constexpr const char* kAccessWords[] = {"public ", "private ", "protected "};
    std::string text = objectKind == QXWS_SCRIPT_OBJECT_FUNCTIONS ? kAccessWords[accessLevel == 1 || accessLevel == 2 ? accessLevel : 0]
                                                                   : "global ";
    const bool subroutine = EqualsIgnoringCase(returnType, kNoReturnType);
    const std::string name = TextOf(QXVM_FindEvent(table, currentClassId, currentRoutine));
    if (subroutine) text.append("subroutine ").append(name).append(" (");
    else text.append("function ").append(returnType).append(" ").append(name).append(" (");
    AppendArgumentList(text);
    text += ")";
    const std::string throws = BuildThrowsList(currentClassId, currentRoutine);
    if (!throws.empty()) text.append(" throws ").append(throws);
    return text.append(";").append(body).append(subroutine ? "\r\nend subroutine\r\n" : "\r\nend function\r\n");
}

// The body is the editor's, but for a global function painter that shows another section: then
// the stored function's own body.
char* CQXWS_ScriptView::QXWS_BuildFunctionPrototype(DWORD* bodyLength, DWORD* totalLength) {
    // A view that holds no declaration of the function (one showing a declare section) reads it
    // from the class when asked: the arguments, and with them the access and the return type.
    if (rebuildMissingArguments && argumentBlock == nullptr) LoadDeclaration(currentClassId, currentRoutine);
    std::string body;
    if (objectKind == QXWS_SCRIPT_GLOBAL_FUNCTION && sectionKind != QXWS_ENTRY_GLOBAL_FUNCTION)
        body = qxws::ExtractRoutineBody(TextOf(QXVM_GetRoutineDeclText(context->ClassTable, currentClassId, currentRoutine)));
    else body = EditorText();
    const std::string text = BuildFunctionText(body);
    if (bodyLength != nullptr) *bodyLength = static_cast<DWORD>(body.size());
    if (totalLength != nullptr) *totalLength = static_cast<DWORD>(text.size() + 1);
    return QXVM_HeapStrDup(context->Heap, text.c_str(), 0);
}

// "KEYWORD variables" or "type prototypes", the body, and the closing line with no line end.
std::string CQXWS_ScriptView::BuildSectionText(const std::string& body) const {
    std::string text;
    switch (sectionKind) {
        case QXWS_ENTRY_GLOBAL_VARIABLES: text = "global variables"; break;
        case QXWS_ENTRY_SHARED_VARIABLES: text = "shared variables"; break;
        case QXWS_ENTRY_INSTANCE_VARIABLES: text = "type variables"; break;
        default: text = "type prototypes"; break;
    }
    const bool variables = sectionKind <= QXWS_ENTRY_INSTANCE_VARIABLES;
    return text.append("\r\n").append(body).append(variables ? "\r\nend variables" : "\r\nend prototypes");
}
