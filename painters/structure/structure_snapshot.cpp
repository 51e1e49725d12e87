/*
 * Turns a structure into a record of texts and carries that record through a clipboard block. One
 * path collects the shown members of a stored class, lays name and member texts out behind a
 * header of offsets and lengths, and copies the bytes into global memory. The other takes the
 * block from the clipboard and rebuilds the record, accepting only a block stamped with the
 * reading process's id. Writer and reader must agree on the exact layout, since the reader refuses
 * gaps, overlaps and leftover bytes.
 */
#include "painters/structure/structure_snapshot.h"

#include <cstring>

namespace {

constexpr BYTE kMemberNotShown = 0x20;

// The header's words: process id, member count, name offset and length, then per member the
// offset and length of its name and of its type.
constexpr size_t kWord = sizeof(DWORD);
constexpr size_t kFixedWords = 4;
constexpr size_t kWordsPerMember = 4;

// The position counts words, not bytes: word 3 is at byte 12.
void PutWord(std::string& bytes, size_t at, DWORD value) { std::memcpy(bytes.data() + at * kWord, &value, kWord); }

DWORD WordAt(const BYTE* bytes, size_t at) {
    DWORD value = 0;
    std::memcpy(&value, bytes + at * kWord, kWord);
    return value;
}

}  // namespace

// A null name becomes an empty one, and a class without a member array gives a record with no
// members. The array is freed here, after the texts have been taken from it.
StructureRecord QXWS_StructureRecordOf(ClassTableRecord* table, TypeId classId, const char* name) {
    StructureRecord record{name != nullptr ? name : "", {}};
    DWORD count = 0;
    VariableRecord* members = QXVM_GetStructMembers(table, classId, &count);
    for (DWORD i = 0; members != nullptr && i < count; ++i)
        if (!(members[i].VarFlags & kMemberNotShown)) record.Members.push_back(QXWS_MemberTexts(table, members[i]));
    if (members != nullptr) QXVM_ContextFree(table, members);
    return record;
}

// For a structure s_a with one member x of type long, the header has 8 words, 32 bytes. The name
// lies at 32 with length 3, x at 36 with length 1, long at 38 with length 4, and the block ends at
// 43.
std::string QXWS_StructureListBlockBytes(const StructureRecord& record, DWORD processId) {
    const size_t headerWords = kFixedWords + kWordsPerMember * record.Members.size();
    std::string bytes(headerWords * kWord, '\0');
    PutWord(bytes, 0, processId);
    PutWord(bytes, 1, DWORD(record.Members.size()));
    size_t word = 2;
    auto append = [&](const std::string& text) {
        // The offset is the size before the text is added, so these words must be written first.
        PutWord(bytes, word++, DWORD(bytes.size()));
        PutWord(bytes, word++, DWORD(text.size()));
        bytes += text;
        bytes += '\0';
    };
    append(record.Name);
    for (const MemberTexts& member : record.Members) {
        append(member.Name);
        append(member.Type);
    }
    return bytes;
}

// The caller receives the block; if it can't be locked it is freed here and null is returned.
HGLOBAL QXWS_MakeStructureListBlock(const StructureRecord& record) {
    const std::string bytes = QXWS_StructureListBlockBytes(record, GetCurrentProcessId());
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    void* data = block != nullptr ? GlobalLock(block) : nullptr;
    if (data == nullptr) {
        if (block != nullptr) GlobalFree(block);
        return nullptr;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// A clipboard that won't open, a missing format and a failed lock all keep the initial Malformed.
StructureBlockReading QXWS_ReadClipboardStructure(HWND owner, StructureRecord* record) {
    StructureBlockReading reading = StructureBlockReading::Malformed;
    if (!OpenClipboard(owner)) return reading;
    if (HANDLE data = GetClipboardData(RegisterClipboardFormatA("STRUCTURELISTCLIP90"))) {
        const SIZE_T size = GlobalSize(data);
        if (const void* bytes = size != 0 ? GlobalLock(data) : nullptr) {
            reading = QXWS_ReadStructureListBlock(bytes, size, GetCurrentProcessId(), record);
            // The handle belongs to the clipboard, so it is unlocked but not freed, and it is read
            // before CloseClipboard.
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return reading;
}

StructureBlockReading QXWS_ReadStructureListBlock(const void* data, size_t size, DWORD processId, StructureRecord* record) {
    const auto* bytes = static_cast<const BYTE*>(data);
    if (bytes == nullptr || size < kFixedWords * kWord) return StructureBlockReading::Malformed;
    if (WordAt(bytes, 0) != processId) return StructureBlockReading::OtherProcess;
    const size_t count = WordAt(bytes, 1);
    // Dividing the size avoids the overflow that multiplying a huge count could cause. A size of
    // 43 holds 10 whole words, 6 past the fixed ones, so at most 1 member.
    if (count > (size / kWord - kFixedWords) / kWordsPerMember) return StructureBlockReading::Malformed;
    // The texts follow the header one after the other, each with its zero byte, to the block's end.
    size_t next = (kFixedWords + kWordsPerMember * count) * kWord;
    size_t word = 2;
    bool whole = true;
    auto text = [&]() {
        const size_t offset = WordAt(bytes, word++), length = WordAt(bytes, word++);
        // next never exceeds size, so the subtraction can't wrap. Requiring length to be less than
        // the bytes left keeps the terminator inside the block. After one failure later calls
        // return empty texts.
        if (!whole || offset != next || length >= size - offset || bytes[offset + length] != 0 ||
            std::memchr(bytes + offset, 0, length) != nullptr) {
            whole = false;
            return std::string();
        }
        next = offset + length + 1;
        return std::string(reinterpret_cast<const char*>(bytes + offset), length);
    };
    // Filled separately, so the caller's record stays untouched when the block is refused.
    StructureRecord read;
    read.Name = text();
    for (size_t i = 0; i < count && whole; ++i) {
        MemberTexts member;
        member.Name = text();
        member.Type = text();
        read.Members.push_back(std::move(member));
    }
    // Bytes left over after the last text also make the block malformed.
    if (!whole || next != size) return StructureBlockReading::Malformed;
    *record = std::move(read);
    return StructureBlockReading::Read;
}
