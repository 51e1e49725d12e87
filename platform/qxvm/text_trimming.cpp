/*
 * Finds both ends of the kept part, then slides it to the front of the same buffer.
 */
#include "platform/qxvm/text_trimming.h"

#include <cstring>

char* QXVM_TextOp5164(char* text, int character) {
    if (text == nullptr) return text;
    const char trimmed = static_cast<char>(character);
    size_t start = 0;
    while (text[start] == trimmed && text[start] != '\0') ++start;
    size_t end = std::strlen(text);
    while (end > start && text[end - 1] == trimmed) --end;
    // Source and destination may overlap, which memcpy forbids.
    std::memmove(text, text + start, end - start);
    text[end - start] = '\0';
    return text;
}
