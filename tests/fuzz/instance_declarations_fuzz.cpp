// Instance variable declarations as the code assistants read them for the public ones: any text
// gives names that are whole words, each the word after a declaration's type.
#include <cstdint>
#include <string>

#include "platform/qxvm/class_interface.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& name : qxvm::PublicInstanceVariablesIn(text)) {
        QX_FUZZ_CHECK(!name.empty() && name.find_first_of(" \t\r\n\v\f=,[{;") == std::string::npos);
        QX_FUZZ_CHECK(text.find(name) != std::string::npos);
    }
    return 0;
}
