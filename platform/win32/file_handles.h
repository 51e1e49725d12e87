// The kernel's small file handles: a file opened by name (the run-time library's QXVM_OpenFile
// uses these flags and record) and written, read and closed through its handle; and the
// handle-based form (CreateFileA, WriteFile, CloseHandle) over real files.
#pragma once

#include "platform/win32/win32_types.h"

#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_CREATE 0x1000
#define OF_EXIST 0x4000

#define OFS_MAXPATHNAME 128

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_NORMAL 0x00000080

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

// Opens or creates the file as the disposition says (CREATE_ALWAYS creates or truncates);
// INVALID_HANDLE_VALUE on failure. Sharing, security, attributes and templates are not read.
HANDLE WINAPI CreateFileA(LPCSTR path, DWORD access, DWORD shareMode, void* security, DWORD disposition,
                          DWORD attributes, HANDLE templateFile);
// Writes all the bytes or fails; *written (when given) the bytes written.
BOOL WINAPI WriteFile(HANDLE file, const void* buffer, DWORD bytes, DWORD* written, void* overlapped);
BOOL WINAPI CloseHandle(HANDLE file);  // for the handles of CreateFileA
}
