// The routines the event and function lists move: DeclarationDescriptor, the declaration handed
// to the script view to declare a routine again (bus message 701), and RoutineClipBlock, the
// bytes of the "EVENTLISTCLIP90" and "FUNCTIONLISTCLIP90" clipboard formats.
//
// A clipboard block holds no pointers: its header names, by offset and length, the texts and
// the argument rows that follow it inside the block, and the block's size covers them all. It
// starts with the writing process's id; a reader of another process, or a block whose offsets or
// lengths leave it, is refused before anything is made of it. The clipboard owns the block.
#pragma once

#include <string>
#include <vector>

#include "framework/language/argument_block.h"
#include "platform/qxvm/type_id.h"
#include "platform/win32/windows.h"

inline constexpr char kEventListClipFormat[] = "EVENTLISTCLIP90";
inline constexpr char kFunctionListClipFormat[] = "FUNCTIONLISTCLIP90";

// Borrowed texts and rows, valid while their owner lives (a RoutineClipContents, a record).
struct DeclarationDescriptor {
    const char* Name = "";
    const char* ScriptBody = "";  // empty when the routine has no script
    const char* ReturnType = "";
    DWORD Access = 0;             // 0 public, 1 private, 2 protected
    const char* EventId = "";     // events: empty when mapped to none
    DWORD External = 0;           // events: nonzero when declared external
    ArgumentBlock* Arguments = nullptr;
    DWORD RoutineKind = 0;        // 0 event; a function: 2 in a clipboard block, 1 from an undo unit
    TypeId ClassId = QXVM_NONE_ID;
    const char* Throws = "";      // the thrown classes joined by ","
};

// Where a text of the block lies: from Offset, Length bytes and a terminating zero.
struct RoutineClipText {
    DWORD Offset;
    DWORD Length;
};

// The block's header; the texts and the argument rows follow it.
struct RoutineClipBlock {
    DWORD ProcessId;
    DWORD Size;  // the whole block
    DWORD Access;
    DWORD External;
    DWORD RoutineKind;
    TypeId ClassId;
    RoutineClipText Name;
    RoutineClipText ScriptBody;
    RoutineClipText ReturnType;
    RoutineClipText EventId;
    RoutineClipText Throws;
    RoutineClipText Prototype;  // the routine's formatted prototype
    DWORD ArgumentsOffset;
    DWORD ArgumentCount;  // ArgumentDisplayEntry records
};
static_assert(sizeof(RoutineClipBlock) == 80);

// What a block read gives: its own texts and rows, and the descriptor over them.
class RoutineClipContents {
public:
    RoutineClipContents() = default;
    RoutineClipContents(const RoutineClipContents&) = delete;
    RoutineClipContents& operator=(const RoutineClipContents&) = delete;

    const DeclarationDescriptor& Descriptor() const { return descriptor_; }
    const std::string& Prototype() const { return prototype_; }

private:
    friend BOOL QXWS_ReadRoutineClipBlock(const void*, size_t, DWORD, RoutineClipContents*);
    void Take(const RoutineClipBlock& header, std::vector<std::string> texts, const ArgumentDisplayEntry* rows);

    std::vector<std::string> texts_;
    std::vector<BYTE> arguments_;  // an ArgumentBlock with its rows and the zeroed last record
    std::string prototype_;
    DeclarationDescriptor descriptor_;
};

// The block of the descriptor, written by this process, with the routine's prototype.
std::vector<BYTE> QXWS_WriteRoutineClipBlock(const DeclarationDescriptor& descriptor, const std::string& prototype);
// Reads a block of the process: TRUE with its contents; FALSE for a block of another process,
// one shorter than its header or its size, one whose texts or rows leave it, and one laid out
// otherwise than the writer lays it out.
BOOL QXWS_ReadRoutineClipBlock(const void* data, size_t size, DWORD processId, RoutineClipContents* contents);
