// Stored routine texts of libraries cut to their bodies for the declaration text: any text
// (up to its first zero, as a stored text ends) gives a body that is a piece of it, in a heap
// block of its own, and a declaration built around a body gives that body back.
#include <cstdint>
#include <cstring>
#include <string>

#include "painters/script/declaration_text.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const std::string text = qxfuzz::UpToZero(input.Rest());
    QXVM_HEAP heap = QXVM_HeapCreate();

    char* body = QXWS_HeapRoutineBody(heap, text.c_str());
    QX_FUZZ_CHECK(body != nullptr);
    const size_t length = std::strlen(body);
    QX_FUZZ_CHECK(QXVM_HeapBlockSize(body) == length + 1);
    QX_FUZZ_CHECK(length == 0 || text.find(body) != std::string::npos);
    QXVM_HeapFree(heap, body);

    const std::string declared = "private function integer of_count (string as_name);" + text + "\r\nend function";
    char* again = QXWS_HeapRoutineBody(heap, declared.c_str());
    QX_FUZZ_CHECK(again != nullptr && again == text);
    QXVM_HeapFree(heap, again);

    char* none = QXWS_HeapRoutineBody(heap, nullptr);
    QX_FUZZ_CHECK(none != nullptr && none[0] == '\0');
    QXVM_HeapFree(heap, none);
    QXVM_HeapDestroy(heap);
    return 0;
}
