// A structure as texts, the way the structure list copies, deletes and re-creates it: its name
// and each shown member's type and name by the structure view's type text rule. The
// "STRUCTURELISTCLIP90" block carries one within the process that copied it; it holds no
// pointers: a header (the process id first, the member count, then the offset and length of the
// name and of each member's name and type) and the texts after it, each ended by a zero byte.
#pragma once

#include <string>
#include <vector>

#include "painters/structure/structure_view.h"

struct StructureRecord {
    std::string Name;
    std::vector<MemberTexts> Members;
};

// The record of a stored structure class under that name; members not shown are left out.
StructureRecord QXWS_StructureRecordOf(ClassTableRecord* table, TypeId classId, const char* name);

// The block's bytes for the record, copied by the process of that id.
std::string QXWS_StructureListBlockBytes(const StructureRecord& record, DWORD processId);
// A movable global block of those bytes for the current process, or 0 when memory is short.
HGLOBAL QXWS_MakeStructureListBlock(const StructureRecord& record);

enum class StructureBlockReading { Read, OtherProcess, Malformed };
// Reads a block of that size: another process's block is refused before anything but its id is
// read; every offset and length is checked against the size before a text is read. A block read
// writes back to the same bytes.
StructureBlockReading QXWS_ReadStructureListBlock(const void* bytes, size_t size, DWORD processId, StructureRecord* record);
// The "STRUCTURELISTCLIP90" block on the clipboard (opened with that owner) read for this
// process; Malformed when there is none or the clipboard cannot be opened.
StructureBlockReading QXWS_ReadClipboardStructure(HWND owner, StructureRecord* record);
