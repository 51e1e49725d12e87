/*
 * Cuts a text to a buffer by walking from its first byte, so lead and trail bytes stay paired.
 */
#include "platform/win32/text_buffer.h"

#include <cstring>

#include "platform/win32/code_page.h"

namespace qxwin {

int CopyToBuffer(std::string_view text, LPSTR buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) return 0;
    size_t limit = static_cast<size_t>(capacity) - 1;
    size_t length = 0;
    while (length < text.size()) {
        bool pair = IsDBCSLeadByte(static_cast<BYTE>(text[length])) && length + 1 < text.size();
        size_t next = length + (pair ? 2 : 1);
        // With capacity 4 and a pair at bytes 2 and 3, next is 4 against limit 3, so 2 bytes are
        // copied.
        if (next > limit) break;
        length = next;
    }
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

}  // namespace qxwin
