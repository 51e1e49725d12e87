/*
 * Keeps two tables in step: the sets of resource tables of each module instance, and the decoded
 * pixels of the pictures those sets name, keyed by the picture's address. Registering decodes into
 * a local map first and touches the shared tables once every picture it read was good.
 * Unregistering drops the instance's sets, then the pictures no other instance still names.
 * Nothing here takes a lock, so callers must not register and look up from different threads at
 * once.
 */
#include "platform/win32/resource_registry.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "platform/win32/png_reader.h"

namespace qxwin {
namespace {

// A map inside a function is built on first use, so a module may register during static
// initialization, before this file's own globals would be ready.
std::map<HINSTANCE, std::vector<const ResourceTables*>>& Modules() {
    static std::map<HINSTANCE, std::vector<const ResourceTables*>> modules;
    return modules;
}

std::map<const EmbeddedPicture*, ResourcePicture>& Pictures() {
    static std::map<const EmbeddedPicture*, ResourcePicture> pictures;
    return pictures;
}

// The largest side a resource picture may have (image strips of every tool stay below it).
constexpr LONG kMaxResourcePictureSide = 4096;

// Gives nothing unless the bytes are a PNG of exactly the entry's size; that check also keeps the
// pixel walk below in step with the decoded rows.
std::optional<ResourcePicture> ReadPicture(const EmbeddedPicture& picture, int width, int height) {
    const BYTE* bytes = picture.bytes.data();
    if (!IsPng(bytes, picture.bytes.size())) return std::nullopt;
    std::optional<DecodedPicture> decoded = ReadPng(bytes, picture.bytes.size(), kMaxResourcePictureSide);
    if (!decoded || decoded->width != width || decoded->height != height) return std::nullopt;
    ResourcePicture read{Image(width, height), std::vector<bool>(static_cast<size_t>(width) * height)};
    const BYTE* pixel = decoded->pixels.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, pixel += 4) {
            // The decoded bytes run blue, green, red, alpha, so the colours are picked in reverse
            // for RGB. Alpha 127 counts as transparent, 128 as opaque.
            read.pixels.Set(x, y, RGB(pixel[2], pixel[1], pixel[0]));
            read.transparent[static_cast<size_t>(y) * width + x] = pixel[3] < 128;
        }
    return read;
}

// Reads the pictures of one kind of table into `read`; the name of the first that fails, else
// empty.
template <typename Entry>
std::string ReadPictures(std::span<const Entry> entries, std::map<const EmbeddedPicture*, ResourcePicture>* read) {
    for (const Entry& entry : entries) {
        // A picture shared by several entries or sets is decoded once: both the registered
        // pictures and those read so far in this call are checked.
        if (entry.picture == nullptr || Pictures().contains(entry.picture) || read->contains(entry.picture)) continue;
        std::optional<ResourcePicture> picture = ReadPicture(*entry.picture, entry.width, entry.height);
        if (!picture)
            return std::string("the picture \"") + entry.picture->name + "\" (resource " + std::to_string(entry.id) +
                   ") is no PNG of " + std::to_string(entry.width) + " by " + std::to_string(entry.height) + " pixels";
        read->emplace(entry.picture, std::move(*picture));
    }
    return {};
}

// Visits a picture once for each entry that names it, so a visitor must bear repeats.
template <typename Visit>
void ForEachPicture(const ResourceTables& tables, Visit visit) {
    for (const BitmapResource& entry : tables.bitmaps)
        if (entry.picture != nullptr) visit(entry.picture);
    for (auto table : {tables.icons, tables.cursors})
        for (const ImageResource& entry : table)
            if (entry.picture != nullptr) visit(entry.picture);
}

bool HoldsPicture(const ResourceTables& tables, const EmbeddedPicture* picture) {
    bool held = false;
    ForEachPicture(tables, [&](const EmbeddedPicture* own) { held = held || own == picture; });
    return held;
}

}  // namespace

std::string RegisterResources(HINSTANCE instance, const ResourceTables* tables) {
    std::map<const EmbeddedPicture*, ResourcePicture> read;
    // All three tables are read, left to right, before the loop looks at the first failure.
    // Returning here leaves the shared maps as they were, since the pictures read so far are only
    // in the local map.
    for (const std::string& failure : {ReadPictures(tables->bitmaps, &read), ReadPictures(tables->icons, &read),
                                       ReadPictures(tables->cursors, &read)})
        if (!failure.empty()) return failure;
    // Merging moves the map's nodes, and later insertions don't move them either, so a pointer
    // from FindResourcePicture stays good until its picture is erased.
    Pictures().merge(read);
    std::vector<const ResourceTables*>& sets = Modules()[instance];
    if (std::find(sets.begin(), sets.end(), tables) == sets.end()) sets.push_back(tables);
    return {};
}

const ResourcePicture* FindResourcePicture(const EmbeddedPicture* picture) {
    auto found = Pictures().find(picture);
    return found != Pictures().end() ? &found->second : nullptr;
}

void UnregisterResources(HINSTANCE instance) {
    auto found = Modules().find(instance);
    if (found == Modules().end()) return;
    // The sets must leave the map before stillHeld runs; otherwise it would find each picture in
    // the very sets being removed and erase none. The tables themselves are still read below, so
    // the module's image must still be loaded during this call.
    std::vector<const ResourceTables*> gone = std::move(found->second);
    Modules().erase(found);
    // A picture goes with the last set that holds it: the module's image, and so the picture's
    // address, may be gone after this.
    auto stillHeld = [](const EmbeddedPicture* picture) {
        for (const auto& [module, sets] : Modules())
            for (const ResourceTables* tables : sets)
                if (HoldsPicture(*tables, picture)) return true;
        return false;
    };
    for (const ResourceTables* tables : gone)
        ForEachPicture(*tables, [&](const EmbeddedPicture* picture) {
            // Erasing by key does nothing the second time, so a picture named by two entries is
            // harmless.
            if (!stillHeld(picture)) Pictures().erase(picture);
        });
}

// The span looks into the registry's own vector: adding a set to this instance or unregistering it
// can leave the span dangling.
std::span<const ResourceTables* const> ResourceTablesOf(HINSTANCE instance) {
    auto found = Modules().find(instance);
    if (found == Modules().end()) return {};
    return found->second;
}

// On false the number is left unset. "#12" gives 12, while "#12a" and "#65536" are refused.
bool ResourceNumber(LPCSTR name, UINT* number) {
    if (IS_INTRESOURCE(name)) {
        *number = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
        return true;
    }
    // The digit is checked first because strtoul would also take blanks or a sign, as in "#-1".
    if (name[0] != '#' || name[1] < '0' || name[1] > '9') return false;
    char* end = nullptr;
    unsigned long value = std::strtoul(name + 1, &end, 10);
    if (*end != '\0' || value > 0xFFFF) return false;
    *number = static_cast<UINT>(value);
    return true;
}

// The address serves only as a unique key, so the same tables give the same instance on each call.
HINSTANCE InstanceOfTables(const ResourceTables& tables) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(const_cast<ResourceTables*>(&tables));
    RegisterResources(instance, &tables);  // a set already there is not added again
    return instance;
}

}  // namespace qxwin
