// Routine texts of the script view: the whole event text built around the body the editor
// shows, the blank-body test, and the read cursor through which the compiler takes a built text.
#include <cstring>
#include <string>

#include "painters/script/script_view.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/routines.h"

namespace {

// The one read cursor of every script view's compile: the text must outlive the compile call.
const char* g_readCursor = nullptr;

std::string TextOf(const char* text) { return text == nullptr ? std::string() : std::string(text); }

}  // namespace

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
