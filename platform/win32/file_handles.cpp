/*
 * Maps two families of Win32 file calls onto POSIX descriptors. OpenFile hands out the descriptor
 * itself, which _lread, _lwrite and _lclose use as it is; CreateFileA hands out the descriptor
 * plus one, which WriteFile and CloseHandle turn back through DescriptorOf. A handle of one family
 * must therefore not be passed to the other. No state is kept here beyond the descriptors.
 */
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
        // The zeroed record keeps the copy terminated: a longer path is cut to 127 characters
        // there, while open still gets all of it.
        if (path != nullptr) std::strncpy(record->szPathName, path, OFS_MAXPATHNAME - 1);
    }
    if (path == nullptr) return HFILE_ERROR;
    // OF_CREATE alone also opens for writing; OF_READWRITE wins over both.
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
    // A single write, so the count returned may be less than asked.
    ssize_t written = file < 0 || buffer == nullptr ? -1 : write(file, buffer, bytes);
    return written < 0 ? UINT(HFILE_ERROR) : UINT(written);
}

UINT WINAPI _lread(HFILE file, LPVOID buffer, UINT bytes) {
    ssize_t got = file < 0 || buffer == nullptr ? -1 : read(file, buffer, bytes);
    return got < 0 ? UINT(HFILE_ERROR) : UINT(got);
}

HFILE WINAPI _lclose(HFILE file) { return file >= 0 && close(file) == 0 ? 0 : HFILE_ERROR; }

namespace {
// A file handle is the descriptor plus one, so that no valid handle is null.
int DescriptorOf(HANDLE file) {
    // Descriptor 0 travels as handle 1 and comes back as 0.
    return file == nullptr || file == INVALID_HANDLE_VALUE ? -1 : int(reinterpret_cast<INT_PTR>(file) - 1);
}
}  // namespace

HANDLE WINAPI CreateFileA(LPCSTR path, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE) {
    if (path == nullptr) return INVALID_HANDLE_VALUE;
    bool reads = access & GENERIC_READ, writes = access & GENERIC_WRITE;
    int flags = reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
    switch (disposition) {
    // O_EXCL makes open fail when the file already exists.
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    case OPEN_EXISTING: break;
    default: return INVALID_HANDLE_VALUE;
    }
    int descriptor = open(path, flags | O_CLOEXEC, 0644);
    return descriptor < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(INT_PTR(descriptor) + 1);
}

BOOL WINAPI WriteFile(HANDLE file, const void* buffer, DWORD bytes, DWORD* written, void*) {
    if (written != nullptr) *written = 0;
    int descriptor = DescriptorOf(file);
    if (descriptor < 0 || (buffer == nullptr && bytes != 0)) return FALSE;
    DWORD done = 0;
    // write may take only part: of 10 bytes, 6 may go first, then 4 from offset 6. An interrupted
    // call is retried; any other failure ends the loop, leaving the partial count in *written and
    // returning FALSE.
    while (done < bytes) {
        ssize_t wrote = write(descriptor, static_cast<const char*>(buffer) + done, bytes - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += DWORD(wrote);
    }
    if (written != nullptr) *written = done;
    return done == bytes;
}

BOOL WINAPI CloseHandle(HANDLE file) {
    int descriptor = DescriptorOf(file);
    return descriptor >= 0 && close(descriptor) == 0;
}
}
