// Declaration sections as the code assistants read them for the public instance variables and
// the paste lists for every variable: any text gives names that are whole words, each the word
// after a declaration's type, and types that are words of the text.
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
    for (const qxvm::DeclaredVariable& variable : qxvm::DeclaredVariablesIn(text)) {
        QX_FUZZ_CHECK(!variable.name.empty() && !variable.type.empty());
        QX_FUZZ_CHECK(variable.type.find_first_of(" \t\r\n\v\f") == std::string::npos && text.find(variable.type) != std::string::npos);
        QX_FUZZ_CHECK(text.find(variable.name) != std::string::npos);
    }
    return 0;
}
