// The structure list's clipboard blocks: any bytes read as a block either give a structure that
// writes back to exactly those bytes, or are refused; the reader never reads past the block (it
// gets a copy exactly as large as the input, so a sanitizer build catches any read beyond it),
// and a block of another process is refused whatever follows its id.
//
// Input: the block; the process id the reader compares is the block's first word, or another
// one when the input's last byte is odd.
#include <cstdint>
#include <cstring>
#include <vector>

#include "painters/structure/structure_snapshot.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> block(data, data + size);  // exactly the input's size, for the sanitizer
    DWORD owner = 0;
    if (size >= sizeof owner) std::memcpy(&owner, data, sizeof owner);
    const bool foreign = size != 0 && (data[size - 1] & 1) != 0;
    const DWORD reader = foreign ? owner ^ 0x5A5A5A5Au : owner;
    StructureRecord record;
    const StructureBlockReading reading = QXWS_ReadStructureListBlock(block.data(), size, reader, &record);
    if (foreign && size >= 16) QX_FUZZ_CHECK(reading == StructureBlockReading::OtherProcess);
    if (reading != StructureBlockReading::Read) return 0;
    const std::string written = QXWS_StructureListBlockBytes(record, reader);
    QX_FUZZ_CHECK(written.size() == size && std::memcmp(written.data(), data, size) == 0);
    return 0;
}
