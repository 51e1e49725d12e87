#include "platform/win32/clipboard.h"

#include "platform/win32/clipboard_store.h"

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
    return qxwin::TheClipboardStore().Has(format) ? TRUE : FALSE;
}

int WINAPI CountClipboardFormats() {
    return qxwin::TheClipboardStore().Count();
}
