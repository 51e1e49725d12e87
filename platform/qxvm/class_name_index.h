// The classes of one group by name: a flat open-addressing table of 4-byte slots (the class
// word and a tag of the name's hash) over the group's records, which keep the names: finding a
// class by name reads the table and the record of each slot whose tag matches (mostly the one
// found), and a class costs its slot alone. A look-up stops at a name that no other class has
// ignoring case. Names are hashed as lstrcmpiA compares them (ASCII letters folded), so the
// classes of a name in any case sit together. The Group owns its index; the index holds class
// words only, and reads each name from the record filed under the word, so a class is filed
// once its record is in the group's classes and taken out while its record still has the name
// it was filed with.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/win32/windows.h"

namespace qxvm {

class ClassWordIndex;

class ClassNameIndex {
public:
    // Files the class of that word by its record's name.
    void Add(const ClassWordIndex& classes, WORD word);
    // Takes the class of that word out, its record still named as when it was filed.
    void Remove(const ClassWordIndex& classes, WORD word);
    // The lowest class word filed with exactly that name, or QXVM_CLASS_NONE.
    WORD FindExact(const ClassWordIndex& classes, std::string_view name) const;
    // The class words filed with the name ignoring case, lowest first.
    std::vector<WORD> FindIgnoringCase(const ClassWordIndex& classes, std::string_view name) const;
    // The lowest of them, or QXVM_CLASS_NONE.
    WORD FindLowestIgnoringCase(const ClassWordIndex& classes, std::string_view name) const;
    // Room for that many names in all before the table grows (a group about to gain many classes).
    void Reserve(const ClassWordIndex& classes, size_t names);

private:
    static constexpr uint16_t kUsed = 0x8000;    // the slot holds a class
    static constexpr uint16_t kShared = 0x4000;  // another class has the name ignoring case: a look-up goes on past this one
    static constexpr uint16_t kTagBits = 0x3FFF;
    struct Slot {
        WORD word = 0;
        uint16_t mark = 0;  // kUsed, kShared and the tag (high bits of the name's hash); 0: a free slot
    };
    static uint32_t HashOf(std::string_view name);
    static std::string_view NameOf(const ClassWordIndex& classes, WORD word);
    // Calls `each` with the place of every slot filed with the name (ignoring case or not)
    // while it answers true.
    template <typename Each>
    void ForEachNamed(const ClassWordIndex& classes, std::string_view name, uint32_t hash, bool ignoringCase, Each each) const;
    // The lowest word among the classes of the name (none when there is none).
    WORD LowestNamed(const ClassWordIndex& classes, std::string_view name, bool ignoringCase) const;
    void Place(Slot slot, uint32_t hash);
    void Rehash(const ClassWordIndex& classes, size_t size);

    std::vector<Slot> slots_;  // a power of two in size, at most half full
    size_t used_ = 0;
};

}  // namespace qxvm
