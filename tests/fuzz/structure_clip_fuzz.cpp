// The structure view's row lines (STRUCTURECLIP90 data and text pasted as rows, from any
// process): any bytes read as lines give rows whose type and name are each a piece of the
// input, nothing is read past the block (the block is exactly as large as the input, so a
// sanitizer build catches any read beyond it), and the rows written again as the rows are
// copied parse back to the same rows.
//
// Input: the block's bytes.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "painters/structure/structure_clip.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::vector<ClipLineRecord> ParseAll(std::string_view block) {
    std::vector<ClipLineRecord> rows;
    ClipLineRecord line;
    while (QXWS_ParseClipLine(&block, &line)) rows.push_back(line);
    return rows;
}

// A row the copy writes and the reader gives back: a name and a type, and no decimal type
// whose name would be read as its places.
bool Copied(const ClipLineRecord& row) {
    return !row.Type.empty() && !row.Name.empty() && !(row.Type == "decimal" && row.Name.front() == '{');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto block = std::make_unique<char[]>(size == 0 ? 1 : size);
    if (size != 0) std::memcpy(block.get(), data, size);
    const std::string_view input(block.get(), size);
    const std::vector<ClipLineRecord> rows = ParseAll(input);
    std::string written;
    std::vector<ClipLineRecord> copied;
    for (const ClipLineRecord& row : rows) {
        QX_FUZZ_CHECK(input.find(row.Type) != std::string_view::npos);
        QX_FUZZ_CHECK(input.find(row.Name) != std::string_view::npos);
        if (!Copied(row)) continue;
        written += QXWS_ClipLine(row.Type, row.Name);
        copied.push_back(row);
    }
    const std::vector<ClipLineRecord> again = ParseAll(written);
    QX_FUZZ_CHECK(again.size() == copied.size());
    for (size_t i = 0; i < again.size(); ++i) {
        QX_FUZZ_CHECK(again[i].Type == copied[i].Type);
        QX_FUZZ_CHECK(again[i].Name == copied[i].Name);
    }
    return 0;
}
