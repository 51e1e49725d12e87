#include "platform/qxvm/shared_gdi_handles.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qxvm {

namespace {

struct Held {
    HGDIOBJ handle = nullptr;
    unsigned holds = 0;
};

// A value's bytes, after a letter for its kind, as the key of its handle.
struct BytesHash {
    using is_transparent = void;
    size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
};
using ByValue = std::unordered_map<std::string, Held, BytesHash, std::equal_to<>>;

struct SharedHandles {
    ByValue byValue;
    std::unordered_map<HGDIOBJ, ByValue::value_type*> byHandle;  // elements stay where they are
    // The elements the last takes gave, the newest in place of the oldest: the controls of a
    // window take the few fonts and brushes of their kinds over and over. An element erased
    // leaves it.
    std::array<ByValue::value_type*, 4> recent{};
    size_t nextRecent = 0;
};

// Never destroyed, so that holds released at exit still find it.
SharedHandles& Shared() {
    static SharedHandles* shared = new SharedHandles;
    return *shared;
}

template <typename Value, typename Make>
HGDIOBJ Take(char kind, const Value& value, Make make) {
    char key[1 + sizeof(Value)];
    key[0] = kind;
    std::memcpy(key + 1, &value, sizeof value);
    const std::string_view bytes(key, sizeof key);
    SharedHandles& shared = Shared();
    auto recent = std::ranges::find_if(shared.recent, [&](const ByValue::value_type* kept) {
        return kept != nullptr && kept->first == bytes;
    });
    ByValue::value_type* entry = recent != shared.recent.end() ? *recent : nullptr;
    if (entry == nullptr) {
        auto found = shared.byValue.find(bytes);
        if (found == shared.byValue.end()) {
            HGDIOBJ made = make();
            if (made == nullptr) return nullptr;
            found = shared.byValue.emplace(std::string(bytes), Held{made, 0}).first;
            shared.byHandle.emplace(made, &*found);
        }
        entry = &*found;
        shared.recent[shared.nextRecent++ % shared.recent.size()] = entry;
    }
    ++entry->second.holds;
    return entry->second.handle;
}

}  // namespace

HFONT TakeSharedFont(const LOGFONTA& font) {
    return static_cast<HFONT>(Take('f', font, [&] { return CreateFontIndirectA(&font); }));
}

HBRUSH TakeSharedBrush(COLORREF colour) {
    return static_cast<HBRUSH>(Take('b', colour, [&] { return CreateSolidBrush(colour); }));
}

void ReleaseShared(HGDIOBJ object) {
    SharedHandles& shared = Shared();
    auto found = shared.byHandle.find(object);
    if (found == shared.byHandle.end()) {
        DeleteObject(object);
        return;
    }
    if (--found->second->second.holds > 0) return;
    std::ranges::replace(shared.recent, found->second, nullptr);
    const std::string key = found->second->first;
    shared.byHandle.erase(found);
    shared.byValue.erase(key);
    DeleteObject(object);
}

}  // namespace qxvm
