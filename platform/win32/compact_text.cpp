/*
 * Gives a CompactText new characters, choosing the form by length alone, so a long text that
 * becomes short moves back in line.
 */
#include "platform/win32/compact_text.h"

namespace qxwin {

CompactText& CompactText::operator=(std::string_view text) {
    char* const old = OnHeap() ? Block() : nullptr;  // freed last: the text may lie in it
    if (text.size() <= kInline) {
        // The text may be a part of these same bytes, so the copy must allow overlap.
        if (!text.empty()) std::memmove(bytes_, text.data(), text.size());
        bytes_[text.size()] = '\0';
        bytes_[kInline] = static_cast<char>(kInline - text.size());
    } else {
        const size_t size = text.size();
        // Allocated before any member changes: if it throws, the old text is intact.
        char* block = new char[sizeof size + size + 1];
        std::memcpy(block, &size, sizeof size);
        std::memcpy(block + sizeof size, text.data(), size);
        block[sizeof size + size] = '\0';
        std::memcpy(bytes_, &block, sizeof block);
        bytes_[kInline] = static_cast<char>(kHeapMark);
    }
    delete[] old;
    return *this;
}

}  // namespace qxwin
