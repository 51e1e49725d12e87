// The compiler of the environment, as far as the module uses it: one compiler object per
// context, made by the host over its class table. It compiles the object source texts handed to
// the run-time library into the group's classes (QXCMP_CompileClass) and texts read one
// character at a time into a class (QXCMP_CompileText), and keeps the message list that the
// compile faults and the module's own messages go to. One compile at a time.
//
// Ownership: the host makes the compiler with QXCMP_CreateCompiler, keeps it in its context
// and frees it with QXCMP_DestroyCompiler; a compiler borrows its class table and owns its messages.
#pragma once

#include "platform/qxvm/class_table.h"

#include <string>
#include <vector>

// Message ids: the compiler's own faults, and those the module adds (a header line with no
// insert, a named entry with two inserts, a plain text with one). A structure that contains
// itself is a fault of its own id (one insert), which the painters show in a message box.
constexpr UINT QXCMP_MSG_ERROR = 801;
constexpr UINT QXCMP_MSG_HEADER = 802;
constexpr UINT QXCMP_MSG_NAMED = 803;
constexpr UINT QXCMP_MSG_TEXT = 804;
constexpr UINT QXCMP_MSG_CONTAINS_ITSELF = 805;

// Option word bits (written by the script view).
constexpr DWORD QXCMP_OPTION_NO_INFORMATION = 0x800;
constexpr DWORD QXCMP_OPTION_NO_OBSOLETE = 0x2000;

struct CompilerMessage {
    UINT id;
    int line;          // 0: not tied to a line
    std::string text;  // the message as shown
};

// Owned by whoever made it (the host); holds the class table without owning it.
struct CompilerRecord {
    ClassTableRecord* ClassTable;
    DWORD Options;
    BOOL FunctionCompile;
    std::vector<CompilerMessage> Messages;
};

typedef char (*QXCMP_GETCHAR)(void);

extern "C" {
CompilerRecord* QXCMP_CreateCompiler(ClassTableRecord* table);
void QXCMP_DestroyCompiler(CompilerRecord* compiler);

void QXCMP_ResetErrors(CompilerRecord* compiler);
// Adds a message; its inserts are texts, as many as the id takes (none for 802, two for 803, one
// for 804 and for 801).
void QXCMP_AddMessage(CompilerRecord* compiler, UINT id, ...);
UINT QXCMP_MessageCount(CompilerRecord* compiler);
const CompilerMessage* QXCMP_GetMessage(CompilerRecord* compiler, UINT index);  // null past the end
// The first message of the id, null when there is none.
const CompilerMessage* QXCMP_FindMessage(CompilerRecord* compiler, UINT id);
// Whether a message of the id is a fault (801, 805) rather than advice.
BOOL QXCMP_IsFault(UINT id);

// Rebuilds the group's classes (a class id counts by its group word) from the texts handed over;
// 1 when compiled. On a fault: 0, the class table as it was, line-numbered messages.
int QXCMP_CompileClass(CompilerRecord* compiler, DWORD group);
// Reads a text through the callback up to its terminating zero and records what it declares on
// the class: event and function bodies, declaration sections, structure members and type
// blocks; nonzero when compiled, else 0 with the messages and the class as it was. A generated
// event script, "on EVENT;…\r\nend on", is only checked against the class
// (platform/qxcmp/event_script_check.h).
int QXCMP_CompileText(CompilerRecord* compiler, TypeId id, QXCMP_GETCHAR getChar);
}

namespace qxcmp {
struct SourceFault;
// Compiles a whole entry text into the group and hands its parts over as the writer would;
// the faults, none when compiled (the group then as it was before).
std::vector<SourceFault> CompileEntryText(ClassTableRecord* table, WORD group, std::string text);
// The same compile without the hand-over, for a text only checked (the same faults).
std::vector<SourceFault> CheckEntryText(ClassTableRecord* table, WORD group, std::string text);
// QXCMP_CompileClass, giving the group's text it compiled (the text ClassOp2016 stores) in
// `text` when compiled, so that a save stores it without putting it together again.
int CompileClassKeepingText(CompilerRecord* compiler, DWORD group, std::string* text);
}  // namespace qxcmp
