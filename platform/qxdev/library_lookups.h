// The environment's library look-ups: the file names of the current, work and style libraries
// as the host keeps them. Each fills a buffer of MAX_PATH bytes and answers TRUE; without such a
// library (or without a host) the text is empty and the answer FALSE. A name that does not fit
// the buffer is not cut into the name of another file: it answers the same as none.
#pragma once

#include "platform/win32/windows.h"

struct ContextRecord;

extern "C" {
BOOL QXDEV_GetCurrentLibrary(ContextRecord* context, LPSTR buffer);
BOOL QXDEV_GetWorkLibrary(ContextRecord* context, LPSTR buffer);
// The style library belongs to the environment, not to a context: the running host's.
BOOL QXDEV_GetStyleLibrary(LPSTR buffer);
// An application's library search list as one text of paths separated by ';', on the context
// heap (the caller frees it), or null when none was set; setting it for the application whose
// library is the current library also makes it the class table's search list.
char* QXDEV_GetLibraryList(ContextRecord* context, const char* library, const char* name);
BOOL QXDEV_SetLibraryList(ContextRecord* context, const char* library, const char* name, const char* list);
// Makes the application entry of that library and name the environment's application again.
// The environment keeps no application painter's record yet: FALSE, nothing changed.
BOOL QXDEV_StoreApplication(ContextRecord* context, const char* library, const char* name, DWORD reserved,
                            DWORD flags);
}
