/*
 * Packs one routine's declaration into a single pointer-free run of bytes, and turns such bytes
 * back into a declaration. The writer fixes every offset in a first pass, then allocates once and
 * copies. The reader walks the same text table with the same running offset, so each position it
 * finds must equal the one the writer would have chosen. Once all checks pass, Take moves the
 * parts into the contents object and points its descriptor at them.
 */
#include "painters/window/routine_clip_block.h"

#include <cstring>

namespace {

// The texts in the order the writer lays them out after the header.
constexpr RoutineClipText RoutineClipBlock::* kTexts[] = {&RoutineClipBlock::Name, &RoutineClipBlock::ScriptBody,
                                                          &RoutineClipBlock::ReturnType, &RoutineClipBlock::EventId,
                                                          &RoutineClipBlock::Throws, &RoutineClipBlock::Prototype};
constexpr size_t kTextCount = std::size(kTexts);

// A null text is written as an empty one, because std::string must not be built from a null
// pointer.
std::string TextOf(const char* text) { return text != nullptr ? text : ""; }

DWORD RowCount(const ArgumentBlock* block) { return block != nullptr ? block->Count : 0; }

// The search stops at the field's own size, so a field without a zero never leads it past the end.
bool Terminated(const char* field, size_t size) { return std::memchr(field, '\0', size) != nullptr; }

}  // namespace

std::vector<BYTE> QXWS_WriteRoutineClipBlock(const DeclarationDescriptor& descriptor, const std::string& prototype) {
    const std::string texts[kTextCount] = {TextOf(descriptor.Name),    TextOf(descriptor.ScriptBody), TextOf(descriptor.ReturnType),
                                           TextOf(descriptor.EventId), TextOf(descriptor.Throws),     prototype};
    RoutineClipBlock header{};
    header.ProcessId = GetCurrentProcessId();
    header.Access = descriptor.Access;
    header.External = descriptor.External;
    header.RoutineKind = descriptor.RoutineKind;
    header.ClassId = descriptor.ClassId;
    // The running offset starts at 80, the header's size. With a Name of "ab" and the other texts
    // empty, Name lies at 80 with length 2, ScriptBody at 83, and the rows start at 88.
    size_t at = sizeof header;
    for (size_t text = 0; text < kTextCount; ++text) {
        header.*kTexts[text] = {static_cast<DWORD>(at), static_cast<DWORD>(texts[text].size())};
        at += texts[text].size() + 1;
    }
    header.ArgumentsOffset = static_cast<DWORD>(at);
    header.ArgumentCount = RowCount(descriptor.Arguments);
    at += header.ArgumentCount * sizeof(ArgumentDisplayEntry);
    header.Size = static_cast<DWORD>(at);
    // The block starts out all zero, so each text's terminator is already there and the copies
    // below move only the characters.
    std::vector<BYTE> block(at, 0);
    std::memcpy(block.data(), &header, sizeof header);
    for (size_t text = 0; text < kTextCount; ++text)
        std::memcpy(block.data() + (header.*kTexts[text]).Offset, texts[text].data(), texts[text].size());
    if (header.ArgumentCount > 0)
        std::memcpy(block.data() + header.ArgumentsOffset, descriptor.Arguments->Entries(),
                    header.ArgumentCount * sizeof(ArgumentDisplayEntry));
    return block;
}

BOOL QXWS_ReadRoutineClipBlock(const void* data, size_t size, DWORD processId, RoutineClipContents* contents) {
    if (data == nullptr || contents == nullptr || size < sizeof(RoutineClipBlock)) return FALSE;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    RoutineClipBlock header;
    std::memcpy(&header, bytes, sizeof header);
    if (header.ProcessId != processId || header.Size != size) return FALSE;
    // Each part where the writer puts it, in its order, inside the block.
    size_t at = sizeof header;
    std::vector<std::string> texts;
    for (RoutineClipText RoutineClipBlock::* field : kTexts) {
        const RoutineClipText text = header.*field;
        // Offsets must follow on without gap or overlap. A length equal to the bytes left is
        // refused too, since the terminator needs one more; this also keeps at from passing size,
        // so size - at cannot wrap.
        if (text.Offset != at || text.Length >= size - at || bytes[at + text.Length] != '\0') return FALSE;
        texts.emplace_back(reinterpret_cast<const char*>(bytes + at), text.Length);
        // A zero inside the text would make the descriptor's C string shorter than the stored
        // length, so such a text is refused.
        if (texts.back().size() != std::strlen(texts.back().c_str())) return FALSE;
        at += text.Length + 1;
    }
    // Dividing the remaining bytes bounds the count before it is multiplied, and the second test
    // leaves no room for bytes after the last row.
    if (header.ArgumentsOffset != at || header.ArgumentCount > (size - at) / sizeof(ArgumentDisplayEntry) ||
        at + header.ArgumentCount * sizeof(ArgumentDisplayEntry) != size)
        return FALSE;
    const auto* rows = reinterpret_cast<const ArgumentDisplayEntry*>(bytes + at);
    for (DWORD row = 0; row < header.ArgumentCount; ++row) {
        // The texts before the rows may have any length, so a row may lie unaligned; it is copied
        // out before its fields are looked at.
        ArgumentDisplayEntry entry;
        std::memcpy(&entry, rows + row, sizeof entry);
        if (!Terminated(entry.Name, sizeof entry.Name) || !Terminated(entry.TypeName, sizeof entry.TypeName)) return FALSE;
    }
    // The caller's contents change only here, after the last check, so a refused block leaves them
    // as they were.
    contents->Take(header, std::move(texts), rows);
    return TRUE;
}

// The texts must be in place in texts_ before their c_str() pointers are taken for the descriptor.
// The indices follow kTexts: 0 is the name, 4 the thrown classes, and the last the prototype,
// which the descriptor has no field for.
void RoutineClipContents::Take(const RoutineClipBlock& header, std::vector<std::string> texts, const ArgumentDisplayEntry* rows) {
    texts_ = std::move(texts);
    prototype_ = texts_[kTextCount - 1];
    // One row more than the count is reserved and stays zero; two arguments give room for three
    // rows.
    arguments_.assign(sizeof(ArgumentBlock) + (header.ArgumentCount + 1) * sizeof(ArgumentDisplayEntry), 0);
    ArgumentBlock block{header.ArgumentCount, header.ArgumentCount, 0};
    std::memcpy(arguments_.data(), &block, sizeof block);
    if (header.ArgumentCount > 0)
        std::memcpy(arguments_.data() + sizeof block, rows, header.ArgumentCount * sizeof(ArgumentDisplayEntry));
    descriptor_ = DeclarationDescriptor{texts_[0].c_str(),
                                        texts_[1].c_str(),
                                        texts_[2].c_str(),
                                        header.Access,
                                        texts_[3].c_str(),
                                        header.External,
                                        header.ArgumentCount > 0 ? reinterpret_cast<ArgumentBlock*>(arguments_.data()) : nullptr,
                                        header.RoutineKind,
                                        header.ClassId,
                                        texts_[4].c_str()};
}
