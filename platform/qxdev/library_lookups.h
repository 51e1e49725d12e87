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
}
