#include "platform/qxcmp/source_fingerprint.h"

#include "platform/qxcmp/source_parser.h"

#include <bit>
#include <cstring>

namespace {

// Two 64-bit lanes over the bytes eight at a time, whatever pieces they come in.
class StreamHash {
public:
    void Add(const char* bytes, size_t size) {
        length_ += size;
        while (carried_ != 0 && size != 0) {
            Carry(*bytes++);
            --size;
        }
        for (; size >= 8; bytes += 8, size -= 8) {
            uint64_t word = 0;
            std::memcpy(&word, bytes, 8);
            Mix(word);
        }
        while (size-- != 0) Carry(*bytes++);
    }
    uint64_t Length() const { return length_; }
    qxvm::SourceFingerprint Done() {
        Mix(carry_ ^ (uint64_t(carried_) << 56));
        Mix(length_);
        return {low_ ^ (low_ >> 31), high_ ^ (high_ >> 29)};
    }

private:
    void Carry(char byte) {
        carry_ |= uint64_t(uint8_t(byte)) << (8 * carried_);
        if (++carried_ == 8) {
            Mix(carry_);
            carry_ = 0;
            carried_ = 0;
        }
    }
    void Mix(uint64_t word) {
        low_ = (low_ ^ word) * 0x9E3779B97F4A7C15ull;
        low_ ^= low_ >> 32;
        high_ = std::rotl((high_ + word) * 0xC2B2AE3D27D4EB4Full, 29);
    }

    uint64_t low_ = 0x243F6A8885A308D3ull, high_ = 0x13198A2E03707344ull;
    uint64_t carry_ = 0, length_ = 0;
    int carried_ = 0;
};

// Whether the name found at `at` stands as a word of its own, outside a string and a comment,
// as the parser reads its line (a string or a comment ends with its line; a tilde escapes the
// byte after it).
bool StandsAsName(std::string_view text, size_t at, size_t size) {
    if ((at > 0 && qxcmp::IsWordByte(uint8_t(text[at - 1]))) || (at + size < text.size() && qxcmp::IsWordByte(uint8_t(text[at + size]))))
        return false;
    const char* const begin = text.data();
    const void* lineEnd = memrchr(begin, '\n', at);
    const size_t line = lineEnd == nullptr ? 0 : size_t(static_cast<const char*>(lineEnd) - begin) + 1;
    // Most lines hold no quote and no slash before the name.
    auto holds = [&](char c) { return std::memchr(begin + line, c, at - line) != nullptr; };
    if (!holds('"') && !holds('\'') && !holds('/')) return true;
    char quote = 0;
    for (size_t i = line; i < at; ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == '~') ++i;
            else if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '/' && text[i + 1] == '/') {
            return false;
        }
    }
    return quote == 0;
}

}  // namespace

namespace qxcmp {

qxvm::SourceFingerprint FingerprintOf(std::string_view text, std::string_view name) {
    StreamHash kept, places;
    size_t passed = 0;  // the bytes before it are kept
    for (size_t at = name.empty() ? text.npos : text.find(name); at != text.npos; at = text.find(name, at + 1)) {
        if (!StandsAsName(text, at, name.size())) continue;
        kept.Add(text.data() + passed, at - passed);
        const uint64_t place = kept.Length();
        places.Add(reinterpret_cast<const char*>(&place), sizeof place);
        passed = at + name.size();
        at = passed - 1;
    }
    kept.Add(text.data() + passed, text.size() - passed);
    const qxvm::SourceFingerprint bytes = kept.Done(), named = places.Done();
    return {bytes.low ^ std::rotl(named.low, 17), bytes.high ^ std::rotl(named.high, 43)};
}

}  // namespace qxcmp
