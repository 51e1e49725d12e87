// The classes of one group by name: a flat open-addressing table of 16-byte entries (the class
// word, a tag of the name's hash, the name's length and first bytes, and where the whole name is
// kept) over one block of name texts, so that finding a class by a name of up to 8 bytes reads
// one line of the table and nothing else (a longer name reads its tail from the texts), and no
// class record; a look-up stops at a name that no other entry has ignoring case. Names are hashed as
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
    // The lowest of them, or QXVM_CLASS_NONE.
    WORD FindLowestIgnoringCase(std::string_view name) const;
    // Room for that many names in all before the table grows (a group about to gain many classes).
    void Reserve(size_t names);

private:
    static constexpr uint32_t kFree = ~uint32_t(0);
    static constexpr size_t kHead = sizeof(uint64_t);  // bytes of the name kept in the entry
    static constexpr uint8_t kLongName = 127;  // the length kept for names of 127 bytes or more
    struct Entry {
        uint32_t nameAt = kFree;  // offset of the name in texts_; kFree: an empty entry
        WORD word = 0;
        uint8_t tag = 0;          // the high bits of the name's hash
        uint8_t length : 7 = 0;   // the name's length, at most kLongName
        uint8_t shared : 1 = 0;   // another entry has the name ignoring case: a look-up goes on past this one
        uint64_t head = 0;        // the name's first kHead bytes as filed, zeros after a short name
    };
    struct Key {  // a name looked up, with its head as entries keep it, as filed and folded
        std::string_view name;
        uint64_t head;
        uint64_t foldedHead;
    };
    static uint32_t HashOf(std::string_view name);
    static Entry EntryFor(std::string_view name, uint32_t nameAt, WORD word, uint32_t hash);
    bool Names(const Entry& entry, const Key& key, bool ignoringCase) const;
    std::string_view NameAt(uint32_t at) const;
    // Calls `each` with the place of every entry filed with the name (ignoring case or not) while
    // it answers true.
    template <typename Each>
    void ForEachNamed(std::string_view name, bool ignoringCase, Each each) const;
    // The same for a name whose hash is known, in a table that is not empty.
    template <typename Each>
    void ForEachNamed(std::string_view name, uint32_t hash, bool ignoringCase, Each each) const;
    // The lowest word among the classes of the name (none when there is none).
    WORD LowestNamed(std::string_view name, bool ignoringCase) const;
    void Place(const Entry& entry, uint32_t hash);
    void Rehash(size_t size);
    void Erase(size_t at);
    void CompactTexts();

    std::vector<Entry> entries_;  // a power of two in size, at most half full
    size_t used_ = 0;
    std::string texts_;           // the names, each followed by a 0
    size_t deadText_ = 0;         // bytes of texts_ whose names were removed
};

}  // namespace qxvm
