#include "platform/qxrse/rowsheet_pointer.h"

LONG QXRSE_SetActionCode(HWND, LONG, LONG) { return 0; }

LONG QXRSE_GetBandAtPointer(HWND, char* buffer, int size) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
}
