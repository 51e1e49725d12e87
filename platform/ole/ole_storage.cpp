/*
 * Turns a storage into one flat block of bytes and back. The writer appends each field to a single
 * growing vector; the reader takes the fields in the same order through a BlockReader, whose
 * position and failure flag carry over from one read to the next, so a run of fields can be read
 * before the flag is checked. A change to the layout has to be made on both sides at once.
 */
#include "platform/ole/ole_storage.h"

#include <cstring>

namespace {

constexpr char kMark[4] = {'Q', 'X', 'O', 'S'};
constexpr DWORD kVersion = 1;

void PutBytes(std::vector<BYTE>& out, const void* bytes, size_t length) {
    const auto* first = static_cast<const BYTE*>(bytes);
    out.insert(out.end(), first, first + length);
}

// Writes the low bytes of the value, lowest first: 0x1234 in 2 bytes gives 34 12. Higher bytes are
// dropped.
void PutNumber(std::vector<BYTE>& out, DWORD value, int bytes) {
    for (int at = 0; at < bytes; ++at) out.push_back(BYTE(value >> (8 * at)));
}

void PutClassId(std::vector<BYTE>& out, const CLSID& id) {
    PutNumber(out, id.Data1, 4);
    PutNumber(out, id.Data2, 2);
    PutNumber(out, id.Data3, 2);
    PutBytes(out, id.Data4, sizeof id.Data4);
}

// Reads fields off a block, never past its end: a read that does not fit fails and every
// later one fails too.
class BlockReader {
public:
    BlockReader(const BYTE* bytes, size_t length) : bytes_(bytes), length_(length) {}
    bool Take(void* out, size_t count) {
        // Compared with what is left rather than as at_ + count, which could wrap for a huge
        // count; at_ never passes length_, so the subtraction cannot.
        if (!good_ || count > length_ - at_) return good_ = false;
        if (count != 0) std::memcpy(out, bytes_ + at_, count);
        at_ += count;
        return true;
    }
    // The count must be at most 4, the size of raw. A failed read gives 0, so callers tell it from
    // a stored 0 by Good().
    DWORD Number(int count) {
        BYTE raw[4] = {};
        if (!Take(raw, size_t(count))) return 0;
        DWORD value = 0;
        for (int at = count - 1; at >= 0; --at) value = (value << 8) | raw[at];
        return value;
    }
    std::string Text(size_t count) {
        if (!good_ || count > length_ - at_) {
            good_ = false;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(bytes_ + at_), count);
        at_ += count;
        return text;
    }
    bool Good() const { return good_; }
    bool AtEnd() const { return at_ == length_; }

private:
    const BYTE* bytes_;
    size_t length_;
    size_t at_ = 0;
    bool good_ = true;
};

}  // namespace

const std::string* QXOLE_Storage::Find(const std::string& name) const {
    // The first of several streams with one name wins; the pointer holds only while Streams is
    // unchanged.
    for (const auto& [streamName, bytes] : Streams)
        if (streamName == name) return &bytes;
    return nullptr;
}

std::vector<BYTE> QXOLE_WriteStorage(const QXOLE_Storage& storage) {
    std::vector<BYTE> out;
    PutBytes(out, kMark, sizeof kMark);
    PutNumber(out, kVersion, 4);
    PutClassId(out, storage.ClassId);
    for (const auto& [name, bytes] : storage.Streams) {
        PutNumber(out, DWORD(name.size()), 2);
        PutBytes(out, name.data(), name.size());
        PutNumber(out, DWORD(bytes.size()), 4);
        PutBytes(out, bytes.data(), bytes.size());
    }
    return out;
}

bool QXOLE_ReadStorage(const BYTE* bytes, size_t length, QXOLE_Storage* storage) {
    if (storage == nullptr) return false;
    *storage = {};
    if (bytes == nullptr) return false;
    BlockReader in(bytes, length);
    char mark[4] = {};
    QXOLE_Storage read;
    if (!in.Take(mark, sizeof mark) || std::memcmp(mark, kMark, sizeof mark) != 0 || in.Number(4) != kVersion) return false;
    read.ClassId.Data1 = in.Number(4);
    read.ClassId.Data2 = WORD(in.Number(2));
    read.ClassId.Data3 = WORD(in.Number(2));
    in.Take(read.ClassId.Data4, sizeof read.ClassId.Data4);
    // A 24-byte block, the header alone, is a storage without streams. Each pass takes at least
    // the 6 bytes of two lengths or fails, so the loop ends.
    while (in.Good() && !in.AtEnd()) {
        std::string name = in.Text(in.Number(2));
        std::string data = in.Text(in.Number(4));
        if (in.Good()) read.Streams.emplace_back(std::move(name), std::move(data));
    }
    if (!in.Good()) return false;
    *storage = std::move(read);
    return true;
}
