// qxvm::FontValue: a font description (LOGFONTA) held as a pointer to the one copy of its value
// that all holders of an equal value share. The controls of a window have a few fonts between
// them, so their thousand records hold a thousand pointers to those few values rather than a
// thousand copies. A copy of each value made stays for the run (there are few, and a record
// copied or cleared byte by byte then needs nothing done). A zeroed FontValue reads as the
// all-zero font, so a cleared record's font is that one.
#pragma once

#include <type_traits>

#include "platform/win32/windows.h"

namespace qxvm {

class FontValue {
public:
    const LOGFONTA& Get() const { return shared_ != nullptr ? *shared_ : Zero(); }
    operator const LOGFONTA&() const { return Get(); }
    const LOGFONTA* operator->() const { return &Get(); }
    FontValue& operator=(const LOGFONTA& font) {
        shared_ = Shared(font);
        return *this;
    }
    // Gives the value the change made to a copy of it (the other holders keep theirs).
    template <typename Change>
    void Edit(Change change) {
        LOGFONTA font = Get();
        change(font);
        *this = font;
    }

private:
    static const LOGFONTA& Zero();
    // The shared copy of the value, byte for byte (the face name's bytes after its end included).
    static const LOGFONTA* Shared(const LOGFONTA& font);

    const LOGFONTA* shared_;  // null: the all-zero font
};
static_assert(std::is_trivially_copyable_v<FontValue> && std::is_trivially_default_constructible_v<FontValue>);

}  // namespace qxvm
