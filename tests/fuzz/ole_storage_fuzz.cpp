// Stored OLE data as a library entry holds it: the bytes are a ".bin" entry's records, each
// loaded into a control's object by index, and the whole input is also read as one storage
// block. Every record is refused (the object left empty) or loaded into an object of a
// registered class whose own block loads back the same; nothing is read past the bytes.
#include <cstdint>
#include <vector>

#include "platform/ole/ole_server.h"
#include "platform/qxvm/ole_objects.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void CheckBlock(const BYTE* bytes, size_t size) {
    CQX_IfacePtr<IQXOLE_ServerObject> object = QXOLE_LoadObject(bytes, size);
    if (object.Get() == nullptr) return;
    QX_FUZZ_CHECK(QXOLE_FindClass(object->ClassId()) != nullptr);
    const std::vector<BYTE> saved = QXOLE_SaveObject(*object.Get());
    CQX_IfacePtr<IQXOLE_ServerObject> again = QXOLE_LoadObject(saved.data(), saved.size());
    QX_FUZZ_CHECK(again.Get() != nullptr && QXOLE_SaveObject(*again.Get()) == saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's size, so that a read past it is a read past a heap block.
    const std::vector<BYTE> bytes(data, data + size);
    CheckBlock(bytes.data(), bytes.size());
    size_t at = 0;
    while (bytes.size() - at >= 4) {
        const size_t length = size_t(bytes[at]) | size_t(bytes[at + 1]) << 8 | size_t(bytes[at + 2]) << 16 | size_t(bytes[at + 3]) << 24;
        at += 4;
        if (length > bytes.size() - at) break;
        std::vector<BYTE> record(bytes.begin() + long(at), bytes.begin() + long(at + length));
        CheckBlock(record.data(), record.size());
        QXVM_OleObject object{};
        QXVM_OleData block{record.data(), DWORD(record.size())};
        const HRESULT loaded = QXVM_OleOp3584(&object, &block);
        QX_FUZZ_CHECK(SUCCEEDED(loaded) == (object.Server.Get() != nullptr));
        at += length;
    }
    return 0;
}
