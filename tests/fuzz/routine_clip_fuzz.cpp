// Routine clipboard blocks: the reader over any bytes stamped with this process's id. A block
// it accepts gives a descriptor whose block, written again, is the same bytes; it reads nothing
// outside the block (an exact heap copy, so the sanitizers catch a read past it).
#include <cstdint>
#include <cstring>
#include <vector>

#include "painters/window/routine_clip_block.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> block(data, data + size);
    const DWORD process = GetCurrentProcessId();
    if (block.size() >= sizeof process) std::memcpy(block.data(), &process, sizeof process);
    RoutineClipContents contents;
    if (!QXWS_ReadRoutineClipBlock(block.data(), block.size(), process, &contents)) return 0;
    QX_FUZZ_CHECK(QXWS_WriteRoutineClipBlock(contents.Descriptor(), contents.Prototype()) == block);
    return 0;
}
