// The classes of one group by name: a flat open-addressing table of 8-byte entries (the class
// word, a tag of the name's hash and where the name is kept) over one block of name texts, so
// that finding a class reads a line of the table and a line of the texts and no class record,
// and the index of a full group stays small enough to stay in cache. Names are hashed as
// lstrcmpiA compares them (ASCII letters folded), so the classes of a name in any case sit
// together. The Group owns its index; the index holds class words only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/windows.h"

namespace qxvm {

class ClassNameIndex {
public:
    void Add(std::string_view name, WORD word);
    void Remove(std::string_view name, WORD word);
    // The lowest class word filed with exactly that name, or QXVM_CLASS_NONE.
    WORD FindExact(std::string_view name) const;
    // The class words filed with the name ignoring case, lowest first.
    std::vector<WORD> FindIgnoringCase(std::string_view name) const;

private:
    static constexpr uint32_t kFree = ~uint32_t(0);
    struct Entry {
        uint32_t nameAt = kFree;  // offset of the name in texts_; kFree: an empty entry
        WORD word = 0;
        uint16_t tag = 0;         // the high bits of the name's hash
    };
    static uint32_t HashOf(std::string_view name);
    std::string_view NameAt(uint32_t at) const;
    // Calls `each` with the place of every entry filed with the name (ignoring case or not).
    template <typename Each>
    void ForEachNamed(std::string_view name, bool ignoringCase, Each each) const;
    void Place(const Entry& entry, uint32_t hash);
    void Grow();
    void Erase(size_t at);
    void CompactTexts();

    std::vector<Entry> entries_;  // a power of two in size, at most half full
    size_t used_ = 0;
    std::string texts_;           // the names, each followed by a 0
    size_t deadText_ = 0;         // bytes of texts_ whose names were removed
};

}  // namespace qxvm
