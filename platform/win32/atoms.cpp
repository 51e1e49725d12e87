#include "platform/win32/atoms.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "platform/win32/crt_strings.h"
#include "platform/win32/kernel.h"

namespace {

// One table of atoms: names from MAXINTATOM up, each with its reference count. A deleted
// atom's number is given to the next new name.
class AtomTable {
public:
    ATOM Add(LPCSTR name) {
        ATOM number = 0;
        if (!Parse(name, &number)) return 0;
        if (number != 0) return number;
        if (ATOM found = Find(name)) {
            ++entries_[found].references;
            return found;
        }
        ATOM free = MAXINTATOM;
        while (entries_.count(free) != 0 && free != 0xFFFF) ++free;
        if (entries_.count(free) != 0) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        entries_[free] = Entry{name, 1};
        char folded[kLongestAtomName + 1];
        byFoldedName_.emplace(Folded(name, folded), free);
        return free;
    }

    ATOM Find(LPCSTR name) const {
        ATOM number = 0;
        if (!Parse(name, &number)) return 0;
        if (number != 0) return number;
        char folded[kLongestAtomName + 1];
        auto found = byFoldedName_.find(Folded(name, folded));
        if (found != byFoldedName_.end()) return found->second;
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }

    // 0 when the reference was given back (or the atom is a number), else the atom.
    ATOM Delete(ATOM atom) {
        if (atom < MAXINTATOM) return 0;
        auto it = entries_.find(atom);
        if (it == entries_.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return atom;
        }
        if (--it->second.references == 0) {
            char folded[kLongestAtomName + 1];
            auto indexed = byFoldedName_.find(Folded(it->second.name.c_str(), folded));
            if (indexed != byFoldedName_.end()) byFoldedName_.erase(indexed);
            entries_.erase(it);
        }
        return 0;
    }

    UINT Name(ATOM atom, LPSTR buffer, int capacity) const {
        if (buffer == nullptr || capacity <= 0 || atom == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        std::string name;
        if (atom < MAXINTATOM) {
            name = std::to_string(atom);
            name.insert(name.begin(), '#');
        } else {
            auto it = entries_.find(atom);
            if (it == entries_.end()) {
                SetLastError(ERROR_INVALID_HANDLE);
                return 0;
            }
            name = it->second.name;
        }
        size_t copied = std::min(name.size(), static_cast<size_t>(capacity - 1));
        std::memcpy(buffer, name.data(), copied);
        buffer[copied] = '\0';
        return static_cast<UINT>(copied);
    }

private:
    struct Entry {
        std::string name;
        int references = 0;
    };

    // A MAKEINTATOM or "#number" name gives its number; a text gives 0. False for a name that
    // cannot be an atom.
    static bool Parse(LPCSTR name, ATOM* number) {
        *number = 0;
        if (IS_INTRESOURCE(name)) {
            *number = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
            return Accept(*number != 0 && *number < MAXINTATOM);
        }
        size_t length = std::strlen(name);
        if (length == 0 || length > kLongestAtomName) return Accept(false);
        if (name[0] != '#' || length == 1 || std::strspn(name + 1, "0123456789") != length - 1) return true;
        long value = std::strtol(name + 1, nullptr, 10);
        *number = static_cast<ATOM>(value);
        return Accept(value > 0 && value < MAXINTATOM);
    }

    static bool Accept(bool valid) {
        if (!valid) SetLastError(ERROR_INVALID_PARAMETER);
        return valid;
    }

    // The name with its ASCII capitals lowered (names compare as _stricmp compares them), in
    // the buffer given; names are at most kLongestAtomName long.
    static std::string_view Folded(LPCSTR name, char (&buffer)[kLongestAtomName + 1]) {
        size_t length = 0;
        for (; name[length] != '\0' && length < kLongestAtomName; ++length) {
            const char c = name[length];
            buffer[length] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        }
        return std::string_view(buffer, length);
    }

    std::map<ATOM, Entry> entries_;
    // Each name's atom by its folded text: a name is added only when no entry has it, so there
    // is one atom per folded name.
    std::map<std::string, ATOM, std::less<>> byFoldedName_;
};

// Never destroyed: windows destroyed while the process exits still give their properties back.
AtomTable& GlobalAtoms() {
    static auto* table = new AtomTable;
    return *table;
}

AtomTable& LocalAtoms() {
    static auto* table = new AtomTable;
    return *table;
}

}  // namespace

ATOM WINAPI GlobalAddAtomA(LPCSTR name) { return GlobalAtoms().Add(name); }
ATOM WINAPI GlobalFindAtomA(LPCSTR name) { return GlobalAtoms().Find(name); }
ATOM WINAPI GlobalDeleteAtom(ATOM atom) { return GlobalAtoms().Delete(atom); }
UINT WINAPI GlobalGetAtomNameA(ATOM atom, LPSTR buffer, int capacity) {
    return GlobalAtoms().Name(atom, buffer, capacity);
}
ATOM WINAPI AddAtomA(LPCSTR name) { return LocalAtoms().Add(name); }
ATOM WINAPI FindAtomA(LPCSTR name) { return LocalAtoms().Find(name); }
ATOM WINAPI DeleteAtom(ATOM atom) { return LocalAtoms().Delete(atom); }
UINT WINAPI GetAtomNameA(ATOM atom, LPSTR buffer, int capacity) { return LocalAtoms().Name(atom, buffer, capacity); }
