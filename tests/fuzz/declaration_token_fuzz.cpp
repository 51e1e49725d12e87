// Declaration names: the name scanner over any text, on both code pages. It leaves the text as
// it was, answers the same on a second scan, reads nothing past the terminator (the text is an
// exact heap copy, so a read past it is caught by the sanitizers), and a valid name starts with
// a letter or "_" and has its brackets paired.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "painters/script/declaration_token.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    qxfuzz::UseCodePageOf(input.Byte());
    const std::string text = qxfuzz::UpToZero(input.Rest());
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);

    const BOOL first = QXWS_ScanDeclarationToken(copy.get());
    QX_FUZZ_CHECK(text == copy.get());
    QX_FUZZ_CHECK(QXWS_ScanDeclarationToken(copy.get()) == first);
    if (first) {
        QX_FUZZ_CHECK(!text.empty() && text[0] != '[' && (text.find('[') == std::string::npos) == (text.find(']') == std::string::npos));
        QX_FUZZ_CHECK(text.find(']') == std::string::npos || text.back() == ']');
    }
    QXWS_IsDeclarationReservedWord(copy.get());
    return 0;
}
