/*
 * Builds the one-line declaration of an event by appending pieces to the caller's string. The
 * thrown classes are gathered first; an event with an id text then gets its short form and ends
 * there. For the others the run-time's argument array is walked in order and freed before the
 * closing parenthesis and the trailing clauses are added.
 */
#include "surface/event_prototypes.h"

#include "framework/module/multibyte_strings.h"

namespace {

// The run-time's return type of a routine that returns nothing.
constexpr const char kVoidMarker[] = "\x01void";

// The classes the event throws, joined by "," ("" for none).
std::string ThrowsList(ClassTableRecord* table, const EventTableEntry& record) {
    WORD* words = nullptr;
    DWORD count = 0;
    WORD group = 0;
    std::string list;
    // On failure the list stays empty, which later drops the whole throws clause.
    if (!QXVM_ClassOp2589(table, record.DeclaringClass, record.RoutineNumber, &words, &count, &group)) return list;
    for (DWORD index = 0; index < count; ++index) {
        const char* name = QXVM_GetClassName(table, QXVM_MakeTypeId(group, words[index]));
        if (index > 0) list += ',';
        list += name != nullptr ? name : "";
    }
    // The class names are already copied into the list, so the run-time's word array can be given
    // back here.
    QXVM_ContextFree(table, words);
    return list;
}

bool ReturnsNothing(const char* returnType) {
    return returnType == nullptr || returnType[0] == '\0' || QX_StrICmp(returnType, kVoidMarker) == 0;
}

// The words carry their own leading space, so an argument passed by value adds nothing here.
const char* PassKindWord(DWORD passKind) {
    switch (passKind) {
        case QXVM_PASS_BY_REFERENCE: return " ref";
        case QXVM_PASS_READ_ONLY: return " readonly";
        default: return "";
    }
}

}  // namespace

void QXWS_WriteEventPrototypes(ClassTableRecord* table, std::string& text, const EventTableEntry& record) {
    std::string throws = ThrowsList(table, record);
    const char* name = record.Name != nullptr ? record.Name : "";
    if (record.EventIdText != nullptr && record.EventIdText[0] != '\0') {
        text.append("event ").append(name).append(" ").append(record.EventIdText).append("\r\n");
        return;
    }
    DWORD count = 0;
    const char* returnType = nullptr;
    DWORD access = 0;
    ArgumentRecord* arguments =
        QXVM_GetRoutineArguments(table, record.DeclaringClass, record.RoutineNumber, &count, &returnType, &access);
    bool external = QXVM_GetEventIdText(table, record.DeclaringClass, record.RoutineNumber) != nullptr;
    if (ReturnsNothing(returnType))
        text.append("event ").append(name).append(" (");
    else
        text.append("event type ").append(returnType).append(" ").append(name).append(" (");
    for (DWORD index = 0; index < count; ++index) {
        const ArgumentRecord& argument = arguments[index];
        if (index > 0) text += ", ";
        // A by-value integer i as first argument gives "( integer i )"; as second it follows ", "
        // and its own space, so two spaces stand after the comma.
        text += PassKindWord(argument.PassKind);
        text.append(" ").append(argument.TypeName != nullptr ? argument.TypeName : "");
        text.append(" ").append(argument.Name != nullptr ? argument.Name : "");
        if (argument.Bounds != nullptr) text += argument.Bounds;
    }
    if (arguments != nullptr) QXVM_ContextFree(table, arguments);
    text += " )";
    if (!throws.empty()) text.append(" throws ").append(throws);
    if (external) text += " External";
    text += "\r\n";
}
