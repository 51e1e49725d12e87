// Stored rowsheet objects (".rso" bytes): bytes are either no stored object, or one whose
// stored bytes read back to the same object, written the same.
#include <cstdint>
#include <string>

#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxrse/rowsheet_store.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    qxrse::RowsheetObject* object = qxrse::ObjectOfStoredBytes(bytes);
    if (object == nullptr) return 0;
    QX_FUZZ_CHECK(!object->syntaxModified);
    const std::string stored = qxrse::StoredBytesOf(*object);
    object->Release();
    qxrse::RowsheetObject* again = qxrse::ObjectOfStoredBytes(stored);
    QX_FUZZ_CHECK(again != nullptr);
    QX_FUZZ_CHECK(qxrse::StoredBytesOf(*again) == stored);
    again->Release();
    return 0;
}
