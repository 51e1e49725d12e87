/*
 * Three C entry points turn callers' calls into operations on a counted object: one makes it from
 * text, one takes it from a window with an added reference, one gives a reference back.
 */
#include "platform/qxrse/rowsheet_objects.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/qxrse/rowsheet_state.h"

QXRSE_OBJECT QXRSE_CreateFromSyntax(const char* syntax, char* errorBuffer, DWORD bufferSize, DWORD) {
    std::string error;
    QXRSE_OBJECT object = syntax != nullptr ? qxrse::RowsheetObject::FromSyntax(syntax, error) : nullptr;
    if (object == nullptr && syntax == nullptr) error = "no syntax";
    if (errorBuffer != nullptr) {
        // The terminator takes one byte of the size, so the default 256 leaves room for 255
        // characters of the fault.
        const size_t size = bufferSize != 0 ? bufferSize : QXRSE_ERROR_BUFFER_SIZE;
        const size_t length = std::min(error.size(), size - 1);
        std::memcpy(errorBuffer, error.data(), length);
        errorBuffer[length] = '\0';
    }
    return object;
}

QXRSE_OBJECT QXRSE_GetControlObject(HWND window) {
    qxrse::RowsheetWindow* state = qxrse::FindWindowState(window);
    if (state == nullptr || state->placeholder) return nullptr;
    state->object->AddRef();
    return state->object;
}

void QXRSE_FreeObject(QXRSE_OBJECT object) {
    if (object != nullptr) object->Release();
}
