// Picture files: the bytes either decode into a picture of at most 4096 pixels a side whose
// pixels fill its size exactly, or are refused; a refused header is never read past.
#include <cstdint>

#include "platform/qxvm/picture_files.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto picture = qxvm::DecodePicture(data, size);
    if (!picture) return 0;
    QX_FUZZ_CHECK(picture->width > 0 && picture->width <= qxvm::kMaxPictureSide);
    QX_FUZZ_CHECK(picture->height > 0 && picture->height <= qxvm::kMaxPictureSide);
    QX_FUZZ_CHECK(picture->pixels.size() == size_t(picture->width) * size_t(picture->height) * 4);
    return 0;
}
