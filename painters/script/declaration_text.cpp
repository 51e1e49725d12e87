/*
 * Turns a prototype view's committed fields and argument rows into declaration text, and finds a
 * routine again by its prototype. QXWS_DeclarationParts gives the header and the end line;
 * QXWS_BuildDeclarationText puts a body between them, taken from the editor or from the run-time's
 * stored text. The pieces are built as std::string, and HeapCopy moves the finished body or
 * declaration to the context heap, where the caller owns it. FindRoutineByPrototype goes the other
 * way: it formats each candidate of the class and compares it with the prototype the view shows.
 */
#include "painters/script/declaration_text.h"

#include <cstring>
#include <vector>

#include "framework/module/multibyte_strings.h"
#include "painters/script/prototype_view.h"
#include "painters/script/routine_text.h"
#include "painters/script/script_view.h"
#include "platform/qxlib/qxlib.h"

namespace {

const char* PassPrefix(DWORD pass) {
    switch (pass) {
    case ARGUMENT_MODE_REFERENCE: return "ref ";
    case ARGUMENT_MODE_READ_ONLY: return "readonly ";
    default: return "";
    }
}

const char* AccessPrefix(const CQXWS_PrototypeView& view) {
    // Only object functions carry an access; for other kinds committedAccess is not looked at.
    if (view.declarationKind != QXWS_DECL_OBJECT_FUNCTION) return "global ";
    switch (view.committedAccess) {
    case 1: return "private ";
    case 2: return "protected ";
    default: return "public ";
    }
}

// The length comes from the view, so the source needs no terminator; the copy adds its own. Null
// means the allocation failed, while an empty text gives a one-byte block.
char* HeapCopy(QXVM_HEAP heap, std::string_view text) {
    auto* copy = static_cast<char*>(QXVM_HeapAlloc(heap, text.size() + 1, 0));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

// The formatted prototype of a routine, as the library manager writes it.
std::string FormattedPrototype(ContextRecord* context, TypeId classId, WORD routine, bool function) {
    DWORD count = 0;
    const char* name = nullptr;
    const char* returnType = nullptr;
    DWORD access = 0, hidden = 0, excluded = 0, inherited = 0, external = 0;
    WORD eventCode = 0;
    ArgumentRecord* arguments = QXVM_GetRoutineInfo(context->ClassTable, classId, routine, &count, &name, &returnType,
                                                    &access, &hidden, &excluded, &eventCode, &inherited, &external);
    // Without a name there is nothing to format. The empty result makes the caller pass over this
    // routine.
    if (name == nullptr) {
        QXVM_ContextFree(context->ClassTable, arguments);
        return {};
    }
    // The first call, without a buffer, only asks for the length; the second writes. The extra
    // byte leaves room for the terminator.
    const DWORD needed = QXLIB_FormatPrototype(context, nullptr, 0, name, count, arguments, returnType);
    std::vector<char> text(needed + 1, '\0');
    QXLIB_FormatPrototype(context, text.data(), needed + 1, name, count, arguments, returnType);
    // The arguments may go only now, because both format calls read them.
    QXVM_ContextFree(context->ClassTable, arguments);
    std::string formatted = text.data();
    // A function formatted without a return part gets one, so that "f ()" becomes "f () returns
    // (none)" before it is compared.
    if (function && formatted.find("returns") == std::string::npos) formatted += " returns (none)";
    return formatted;
}

}  // namespace

std::string QXWS_ArgumentListText(const ArgumentBlock* block, bool filling) {
    std::string list;
    if (block == nullptr) return list;
    DWORD count = block->Count;
    // The cast is there because Entries() is called on a non-const block; the rows are only read.
    const ArgumentDisplayEntry* entries = const_cast<ArgumentBlock*>(block)->Entries();
    // Only the local count drops, so the block keeps its row. At most one row is left out: of
    // three rows with the last two unnamed, the second is still written with its type and a blank.
    if (count > 0 && entries[count - 1].Name[0] == '\0' && !filling) --count;
    for (DWORD at = 0; at < count; ++at) {
        if (at > 0) list += ", ";
        list += PassPrefix(entries[at].Mode);
        list += entries[at].TypeName;
        list += ' ';
        list += entries[at].Name;
    }
    return list;
}

DeclarationParts QXWS_DeclarationParts(const CQXWS_PrototypeView& view) {
    DeclarationParts parts;
    const bool subroutine = QX_StrICmp(view.committedReturnType.c_str(), kNoneText) == 0;
    // A public object function f returning integer, with one reference argument a of type long and
    // throwing e, gives "public function integer f (ref long a) throws e;".
    parts.header = std::string(AccessPrefix(view));
    if (subroutine) {
        parts.header += "subroutine " + view.committedName + " (";
        parts.endLine = "\r\nend subroutine";
    } else {
        parts.header += "function " + view.committedReturnType + " " + view.committedName + " (";
        parts.endLine = "\r\nend function";
    }
    parts.header += QXWS_ArgumentListText(view.argumentBlock, view.filling != FALSE);
    parts.header += ")";
    if (!view.committedThrows.empty()) parts.header += " throws " + view.committedThrows;
    parts.header += ";";
    return parts;
}

// The list is added to the text in a block grown to hold it.
char* QXWS_AppendArgumentList(CQXWS_PrototypeView* view, char* text) {
    const std::string list = QXWS_ArgumentListText(view->argumentBlock, view->filling != FALSE);
    if (list.empty() || text == nullptr) return text;
    const size_t length = std::strlen(text);
    // The block is reallocated only when it is too small for both texts and the terminator. The
    // caller must go on with the returned pointer, since the old one may no longer hold the text.
    if (QXVM_HeapBlockSize(text) < length + list.size() + 1) {
        char* grown = static_cast<char*>(QXVM_HeapRealloc(view->context->Heap, text, length + list.size() + 1));
        if (grown == nullptr) return text;
        text = grown;
    }
    std::memcpy(text + length, list.c_str(), list.size() + 1);
    return text;
}

char* QXWS_HeapRoutineBody(QXVM_HEAP heap, const char* stored) {
    return HeapCopy(heap, stored == nullptr ? std::string() : qxws::ExtractRoutineBody(stored));
}

char* QXWS_ExtractRoutineBody(CQXWS_PrototypeView* view, const char* stored) {
    return QXWS_HeapRoutineBody(view->context->Heap, stored);
}

char* QXWS_BuildDeclarationText(CQXWS_PrototypeView* view, BOOL fromEditor) {
    // The body stays empty when there is no script view, no routine number or no stored text; the
    // result is then the header followed directly by the end line.
    std::string body;
    ClassTableRecord* table = view->context->ClassTable;
    if (fromEditor) {
        body = view->scriptView != nullptr ? view->scriptView->EditorText() : std::string();
    } else if (view->routineIndex != QXWS_NO_ROUTINE) {
        // The run-time answers a function's stored text, or null when it keeps none (its script
        // flag, QXVM_ClassOp2271, speaks of event scripts only).
        const char* stored = QXVM_GetRoutineDeclText(table, view->routineClass, view->routineIndex);
        if (stored != nullptr) body = qxws::ExtractRoutineBody(stored);
    }
    const DeclarationParts parts = QXWS_DeclarationParts(*view);
    return HeapCopy(view->context->Heap, parts.header + body + parts.endLine);
}

// After a recompile the routine numbers may have changed: the routine whose formatted
// prototype equals the one shown (ignoring case) gives the view its number again.
void CQXWS_PrototypeView::FindRoutineByPrototype(EntryLocation* locator) {
    if (routineIndex == QXWS_NO_ROUTINE || locator == nullptr) return;
    // The number still fits, so no search is needed.
    if (locator->RoutineNumber == routineIndex) {
        EnableWindow(returnTypeBox, FALSE);
        return;
    }
    ClassTableRecord* table = context->ClassTable;
    std::vector<WORD> candidates;
    if (routineMode == QXWS_ROUTINE_EVENT) {
        DWORD count = 0;
        EventTableEntry* events = QXVM_ClassOp2161(table, routineClass, &count);
        // The first two entries of the event table are not candidates. The numbers are copied so
        // that the table can be freed before any prototype is formatted.
        for (DWORD at = 2; events != nullptr && at < count; ++at) candidates.push_back(events[at].RoutineNumber);
        QXVM_ContextFree(table, events);
    } else {
        DWORD count = 0;
        WORD* functions = QXVM_GetFunctionList(table, routineClass, 1, 1, &count);
        if (functions != nullptr) candidates.assign(functions, functions + count);
        QXVM_ContextFree(table, functions);
    }
    for (WORD routine : candidates) {
        const std::string formatted = FormattedPrototype(context, routineClass, routine, routineMode != QXWS_ROUTINE_EVENT);
        // The first match wins. When no candidate matches, routineIndex keeps the number it had.
        if (!formatted.empty() && QX_StrICmp(formatted.c_str(), routinePrototypeText.c_str()) == 0) {
            routineIndex = routine;
            return;
        }
    }
}
