// The control clipboard's marker block: any program may put a block of any bytes and size under
// "CONTROLSCLIP90". The reader takes a process id only from a block that holds one whole, never
// reads past the block's end (the block is exactly as large as the input, so a sanitizer build
// catches any read beyond it), and calls it this process's only when the id is this process's.
// A block written as a copy writes it reads back as this process's.
#include <cstdint>
#include <cstring>

#include "framework/controls/control_clipboard.h"
#include "platform/win32/windows.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

QXWS_ClipMarker ReadAsBlock(const uint8_t* data, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    QX_FUZZ_CHECK(block != nullptr || size == 0);
    void* bytes = block != nullptr ? GlobalLock(block) : nullptr;
    if (bytes != nullptr && size > 0) std::memcpy(bytes, data, size);
    QXWS_ClipMarker marker = QXWS_ClipReadMarker(bytes, bytes != nullptr ? GlobalSize(block) : 0);
    if (block != nullptr) {
        GlobalUnlock(block);
        GlobalFree(block);
    }
    return marker;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DWORD own = GetCurrentProcessId();
    QXWS_ClipMarker marker = ReadAsBlock(data, size);
    if (size < sizeof own) {
        QX_FUZZ_CHECK(marker == QXWS_ClipMarker::None);
    } else {
        DWORD stored = 0;
        std::memcpy(&stored, data, sizeof stored);
        QX_FUZZ_CHECK(marker == (stored == own ? QXWS_ClipMarker::ThisProcess : QXWS_ClipMarker::OtherProcess));
    }
    uint8_t written[sizeof own];
    std::memcpy(written, &own, sizeof own);
    QX_FUZZ_CHECK(ReadAsBlock(written, sizeof written) == QXWS_ClipMarker::ThisProcess);
    return 0;
}
