#include "platform/qxvm/font_value.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_set>

namespace qxvm {

namespace {

std::string_view BytesOf(const LOGFONTA& font) { return {reinterpret_cast<const char*>(&font), sizeof font}; }

struct FontHash {
    size_t operator()(const LOGFONTA& font) const { return std::hash<std::string_view>{}(BytesOf(font)); }
};
struct SameFont {
    bool operator()(const LOGFONTA& a, const LOGFONTA& b) const { return BytesOf(a) == BytesOf(b); }
};

struct SharedFonts {
    std::unordered_set<LOGFONTA, FontHash, SameFont> values;  // elements stay where they are
    const LOGFONTA* zero = &*values.insert(LOGFONTA{}).first;  // what a zeroed holder reads
    // The values given last, the newest in place of the oldest: a window's records are filled
    // with its few fonts in turn, each read then converted to the painter's units.
    std::array<const LOGFONTA*, 4> recent{};
    size_t nextRecent = 0;
};

// Never destroyed, so that records freed at exit may still hold its values.
SharedFonts& Fonts() {
    static auto* fonts = new SharedFonts;
    return *fonts;
}

}  // namespace

const LOGFONTA& FontValue::Zero() { return *Fonts().zero; }

const LOGFONTA* FontValue::Shared(const LOGFONTA& font) {
    SharedFonts& fonts = Fonts();
    auto recent = std::ranges::find_if(fonts.recent, [&](const LOGFONTA* kept) {
        return kept != nullptr && SameFont{}(*kept, font);
    });
    if (recent != fonts.recent.end()) return *recent;
    const LOGFONTA* shared = &*fonts.values.insert(font).first;
    fonts.recent[fonts.nextRecent++ % fonts.recent.size()] = shared;
    return shared;
}

}  // namespace qxvm
