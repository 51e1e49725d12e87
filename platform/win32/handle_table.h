// A table of objects behind opaque handles: handles are numbers counted up from a base and
// never reused within a run, so a stale handle is simply unknown.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace qxwin {

template <typename Handle, typename Object>
class HandleTable {
public:
    explicit HandleTable(uintptr_t base) : next_(base) {}

    Handle Add(Object object) {
        Handle handle = reinterpret_cast<Handle>(next_);
        next_ += 8;
        objects_.emplace(handle, std::move(object));
        return handle;
    }
    // Adds a default object and answers it, to be filled in where it lies. The place of the
    // last object removed serves again: objects made and removed one after another (the device
    // contexts of a repaint) cost no allocation each.
    Object& AddNew(Handle* handle) {
        *handle = reinterpret_cast<Handle>(next_);
        next_ += 8;
        if (spare_.empty()) return objects_.try_emplace(*handle).first->second;
        spare_.key() = *handle;
        return objects_.insert(std::move(spare_)).position->second;
    }
    // The object found last is answered again without a look-up: a drawing's calls name one DC
    // after another. The table's nodes never move, so the answer stays good until it is removed.
    Object* Find(Handle handle) {
        if (handle == lastFound_ && handle != Handle{}) return lastObject_;
        auto it = objects_.find(handle);
        if (it == objects_.end()) return nullptr;
        lastFound_ = handle;
        lastObject_ = &it->second;
        return lastObject_;
    }
    // What the object held goes now; its place is kept, holding a default object.
    void Remove(Handle handle) {
        if (handle == lastFound_) lastFound_ = Handle{};
        auto node = objects_.extract(handle);
        if (node.empty()) return;
        std::destroy_at(&node.mapped());
        std::construct_at(&node.mapped());
        spare_ = std::move(node);
    }

private:
    uintptr_t next_;
    Handle lastFound_{};  // null: none
    Object* lastObject_ = nullptr;
    std::unordered_map<Handle, Object> objects_;
    typename std::unordered_map<Handle, Object>::node_type spare_;
};

}  // namespace qxwin
