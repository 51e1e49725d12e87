// A table of objects behind opaque handles: handles are numbers counted up from a base and
// never reused within a run, so a stale handle is simply unknown.
#pragma once

#include <cstdint>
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
    // Adds a default object and answers it, to be filled in where it lies.
    Object& AddNew(Handle* handle) {
        *handle = reinterpret_cast<Handle>(next_);
        next_ += 8;
        return objects_.try_emplace(*handle).first->second;
    }
    Object* Find(Handle handle) {
        auto it = objects_.find(handle);
        return it == objects_.end() ? nullptr : &it->second;
    }
    void Remove(Handle handle) { objects_.erase(handle); }

private:
    uintptr_t next_;
    std::unordered_map<Handle, Object> objects_;
};

}  // namespace qxwin
