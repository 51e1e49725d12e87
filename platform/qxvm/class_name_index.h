// The classes of one group by name: a flat open-addressing table of 16-byte slots, each with
// the class word, a tag of the name's hash and the name itself (a name longer than 11 bytes
// where its copy is, in one block of such names). Finding a class by name reads its slot, one
// line of memory at any number of classes (two for a long name): the classes' records, which
// lie far apart, are never read. A look-up stops at a name that no other class has ignoring
// case. Names are hashed as lstrcmpiA compares them (ASCII letters folded), so the classes of a
// name in any case sit together. The Group owns its index and files each class under the name
// its record has, taking it out under the same name before the record is renamed or dropped.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/win32/windows.h"

namespace qxvm {

class ClassNameIndex {
public:
    // Files the class of that word under the name.
    void Add(WORD word, std::string_view name);
    // Takes the class of that word out; the name is the one it was filed under.
    void Remove(WORD word, std::string_view name);
    // The lowest class word filed with exactly that name, or QXVM_CLASS_NONE.
    WORD FindExact(std::string_view name) const;
    // The class words filed with the name ignoring case, lowest first.
    std::vector<WORD> FindIgnoringCase(std::string_view name) const;
    // The lowest of them, or QXVM_CLASS_NONE.
    WORD FindLowestIgnoringCase(std::string_view name) const;
    // Room for that many names in all before the table grows (a group about to gain many classes).
    void Reserve(size_t names);

private:
    static constexpr uint16_t kUsed = 0x8000;    // the slot holds a class
    static constexpr uint16_t kShared = 0x4000;  // another class has the name ignoring case: a look-up goes on past this one
    static constexpr uint16_t kTagBits = 0x3FFF;
    static constexpr uint8_t kLongName = 0xFF;  // Slot::size of a name kept in names_
    struct Slot {
        WORD word = 0;
        uint16_t mark = 0;  // kUsed, kShared and the tag (high bits of the name's hash); 0: a free slot
        uint8_t size = 0;   // of the name in `text`, or kLongName
        char text[11] = {};  // the name, or for a long name where its size and text are in names_ (4 bytes)
    };
    static_assert(sizeof(Slot) == 16);
    static uint32_t HashOf(std::string_view name);
    // The slot's name, read from the slot or from that block of long names.
    static std::string_view NameOf(const Slot& slot, const std::vector<char>& names);
    // Puts the name in the slot, or a long one at the end of the block and its place in the slot.
    static void Keep(Slot& slot, std::string_view name, std::vector<char>& names);
    // Calls `each` with the place of every slot filed with the name (ignoring case or not)
    // while it answers true.
    template <typename Each>
    void ForEachNamed(std::string_view name, uint32_t hash, bool ignoringCase, Each each) const;
    // The lowest word among the classes of the name (none when there is none).
    WORD LowestNamed(std::string_view name, bool ignoringCase) const;
    void Place(const Slot& slot, uint32_t hash);
    // Lays the slots out again in a table of that size, the long names copied afresh (the text
    // of those taken out is left behind).
    void Rehash(size_t size);

    std::vector<Slot> slots_;  // a power of two in size, at most half full
    std::vector<char> names_;  // each long name's size (4 bytes) then its bytes
    size_t used_ = 0;
    size_t leftBytes_ = 0;     // of names_, the size and text of long names taken out
};

}  // namespace qxvm
