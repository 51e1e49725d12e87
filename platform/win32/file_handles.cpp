#include "platform/win32/file_handles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern "C" {

HFILE WINAPI OpenFile(LPCSTR path, LPOFSTRUCT record, UINT style) {
    if (record != nullptr) {
        std::memset(record, 0, sizeof *record);
        record->cBytes = sizeof *record;
        if (path != nullptr) std::strncpy(record->szPathName, path, OFS_MAXPATHNAME - 1);
    }
    if (path == nullptr) return HFILE_ERROR;
    int flags = (style & OF_READWRITE) ? O_RDWR : (style & (OF_WRITE | OF_CREATE)) ? O_WRONLY : O_RDONLY;
    if (style & OF_CREATE) flags |= O_CREAT | O_TRUNC;
    int handle = open(path, flags | O_CLOEXEC, 0644);
    if (handle < 0) {
        if (record != nullptr) record->nErrCode = WORD(errno);
        return HFILE_ERROR;
    }
    if (style & OF_EXIST) {
        close(handle);
        return 1;
    }
    return handle;
}

UINT WINAPI _lwrite(HFILE file, const CHAR* buffer, UINT bytes) {
    ssize_t written = file < 0 || buffer == nullptr ? -1 : write(file, buffer, bytes);
    return written < 0 ? UINT(HFILE_ERROR) : UINT(written);
}

UINT WINAPI _lread(HFILE file, LPVOID buffer, UINT bytes) {
    ssize_t got = file < 0 || buffer == nullptr ? -1 : read(file, buffer, bytes);
    return got < 0 ? UINT(HFILE_ERROR) : UINT(got);
}

HFILE WINAPI _lclose(HFILE file) { return file >= 0 && close(file) == 0 ? 0 : HFILE_ERROR; }
}
