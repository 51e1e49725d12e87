#include "platform/win32/string_resources.h"

#include "platform/win32/resource_registry.h"
#include "platform/win32/text_buffer.h"

// The length copied, without the terminator; 0 for a missing id (the buffer is then empty).
int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) return 0;
    const qxwin::StringResource* string = qxwin::FindResourceEntry(instance, &qxwin::ResourceTables::strings, id);
    return qxwin::CopyToBuffer(string == nullptr ? "" : string->text, buffer, capacity);
}
