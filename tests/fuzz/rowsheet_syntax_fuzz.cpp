// Rowsheet syntax: a text is either refused with its place, or read into an object whose
// written syntax reads again into an object written the same, byte for byte; its stored bytes
// read back to the same object too.
#include <cstdint>
#include <string>

#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxrse/rowsheet_store.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    qxrse::RowsheetObject* object = qxrse::RowsheetObject::FromSyntax(text, error);
    if (object == nullptr) {
        QX_FUZZ_CHECK(error.rfind("line ", 0) == 0);
        return 0;
    }
    const std::string written = object->Syntax();
    const std::string stored = qxrse::StoredBytesOf(*object);
    object->Release();
    qxrse::RowsheetObject* again = qxrse::RowsheetObject::FromSyntax(written, error);
    QX_FUZZ_CHECK(again != nullptr);
    QX_FUZZ_CHECK(again->Syntax() == written);
    again->Release();
    qxrse::RowsheetObject* loaded = qxrse::ObjectOfStoredBytes(stored);
    QX_FUZZ_CHECK(loaded != nullptr);
    QX_FUZZ_CHECK(loaded->Syntax() == written);
    loaded->Release();
    return 0;
}
