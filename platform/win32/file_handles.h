// The kernel's small file handles: a file opened by name (the run-time library's QXVM_OpenFile
// uses these flags and record) and written, read and closed through its handle.
#pragma once

#include "platform/win32/win32_types.h"

#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_CREATE 0x1000
#define OF_EXIST 0x4000

#define OFS_MAXPATHNAME 128

typedef struct _OFSTRUCT {
    BYTE cBytes;  // the record's size
    BYTE fFixedDisk;
    WORD nErrCode;  // the failure's errno, 0 when opened
    WORD Reserved1;
    WORD Reserved2;
    CHAR szPathName[OFS_MAXPATHNAME];
} OFSTRUCT, *LPOFSTRUCT;

extern "C" {
// Opens (OF_CREATE: creates or truncates) the file; OF_EXIST only tests that it exists and
// closes it again. HFILE_ERROR on failure.
HFILE WINAPI OpenFile(LPCSTR path, LPOFSTRUCT record, UINT style);
UINT WINAPI _lwrite(HFILE file, const CHAR* buffer, UINT bytes);  // bytes written, HFILE_ERROR failed
UINT WINAPI _lread(HFILE file, LPVOID buffer, UINT bytes);
HFILE WINAPI _lclose(HFILE file);  // 0 closed, HFILE_ERROR failed
}
