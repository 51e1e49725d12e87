/*
 * Answers which arguments an event id declares, out of constant tables that last as long as the
 * program. A caller turns the id's text into a list, asks that list for its count with index -1
 * and then reads the arguments from index 0 on. The answers point into the tables, so nothing is
 * allocated, and ids of the same shape share one argument table. Type names come from the class
 * queries instead.
 */
#include "platform/qxvm/event_id_arguments.h"

#include "platform/qxvm/argument_record.h"
#include "platform/qxvm/catalog/event_ids.h"
#include "platform/qxvm/class_queries.h"

struct QXVM_RoutineArgument {
    const char* name;
    WORD type;  // a basic type code
};

// The pointer is null when count is 0, so the count is tested before an argument is read.
struct QXVM_RoutineArgList {
    const char* eventId;
    const QXVM_RoutineArgument* arguments;
    LONG count;
};

namespace {

constexpr QXVM_RoutineArgument kKeyArguments[] = {{"keycode", QXVM_TYPE_ULONG}, {"keyflags", QXVM_TYPE_ULONG}};
constexpr QXVM_RoutineArgument kMouseArguments[] = {
    {"flags", QXVM_TYPE_ULONG}, {"xpos", QXVM_TYPE_INTEGER}, {"ypos", QXVM_TYPE_INTEGER}};
constexpr QXVM_RoutineArgument kMoveArguments[] = {{"xpos", QXVM_TYPE_INTEGER}, {"ypos", QXVM_TYPE_INTEGER}};
constexpr QXVM_RoutineArgument kSizeArguments[] = {
    {"sizetype", QXVM_TYPE_ULONG}, {"newwidth", QXVM_TYPE_INTEGER}, {"newheight", QXVM_TYPE_INTEGER}};
constexpr QXVM_RoutineArgument kMessageArguments[] = {{"wparam", QXVM_TYPE_ULONG}, {"lparam", QXVM_TYPE_LONG}};

// The count comes from the array's own type, so a row added to an argument table is counted
// without a second edit.
template <size_t N>
constexpr QXVM_RoutineArgList ListOf(const char* eventId, const QXVM_RoutineArgument (&arguments)[N]) {
    return {eventId, arguments, LONG(N)};
}
constexpr QXVM_RoutineArgList NoArguments(const char* eventId) { return {eventId, nullptr, 0}; }

// Every id of the event id catalog; the custom ids, command and notify take the message words.
const QXVM_RoutineArgList kLists[] = {
    ListOf("qxe_char", kKeyArguments),           ListOf("qxe_keydown", kKeyArguments),
    ListOf("qxe_keyup", kKeyArguments),          ListOf("qxe_lbuttondown", kMouseArguments),
    ListOf("qxe_lbuttonup", kMouseArguments),    ListOf("qxe_lbuttondblclk", kMouseArguments),
    ListOf("qxe_rbuttondown", kMouseArguments),  ListOf("qxe_rbuttonup", kMouseArguments),
    ListOf("qxe_mousemove", kMouseArguments),    ListOf("qxe_move", kMoveArguments),
    ListOf("qxe_size", kSizeArguments),          NoArguments("qxe_paint"),
    NoArguments("qxe_timer"),                    ListOf("qxe_command", kMessageArguments),
    ListOf("qxe_notify", kMessageArguments),     ListOf("qxe_custom01", kMessageArguments),
    ListOf("qxe_custom02", kMessageArguments),   ListOf("qxe_custom03", kMessageArguments),
    ListOf("qxe_custom04", kMessageArguments),   ListOf("qxe_custom05", kMessageArguments),
    ListOf("qxe_custom06", kMessageArguments),   ListOf("qxe_custom07", kMessageArguments),
    ListOf("qxe_custom08", kMessageArguments),   ListOf("qxe_custom09", kMessageArguments),
    ListOf("qxe_custom10", kMessageArguments),
};

}  // namespace

const QXVM_RoutineArgList* QXVM_GetRoutineArgList(ClassTableRecord*, const char* eventIdText) {
    if (eventIdText == nullptr) return nullptr;
    // The comparison ignores case, so "QXE_Paint" finds the row of "qxe_paint".
    for (const QXVM_RoutineArgList& list : kLists)
        if (lstrcmpiA(list.eventId, eventIdText) == 0) return &list;
    return nullptr;
}

LONG QXVM_GetRoutineArgument(const QXVM_RoutineArgList* list, LONG index, const char** name, TypeId* type,
                             DWORD* passKind) {
    if (list == nullptr) return 0;
    // This stands before the range test, which would answer 0 for -1. For qxe_size it answers 3,
    // and the indexes 0 to 2 then answer 1 each.
    if (index == -1) return list->count;
    if (index < 0 || index >= list->count) return 0;
    const QXVM_RoutineArgument& argument = list->arguments[index];
    // Each out may be null when the caller does not want it. The name is the table's own literal
    // and must not be freed.
    if (name != nullptr) *name = argument.name;
    if (type != nullptr) *type = QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, argument.type);
    if (passKind != nullptr) *passKind = QXVM_PASS_BY_VALUE;
    return 1;
}

const char* QXVM_GetTypeName(ClassTableRecord* typeContext, TypeId type) { return QXVM_GetClassName(typeContext, type); }
