#include "platform/win32/edit_undo.h"

#include <utility>

namespace qxwin {

void EditUndo::Record(size_t at, std::string_view removed, std::string_view inserted, bool typing) {
    if (typing && kept_ && typing_ && Joins(at, removed, inserted)) return;
    step_ = Change{at, std::string(removed), std::string(inserted)};
    kept_ = true;
    typing_ = typing;
}

// The step's text now lies at [at, end). A character typed at its end, a Delete there (the text
// after the step is the text after what it removed) and a Backspace over what it put in, or over
// the text before it when it put nothing in, all keep one step.
bool EditUndo::Joins(size_t at, std::string_view removed, std::string_view inserted) {
    const size_t end = step_.at + step_.inserted.size();
    if (removed.empty() && at == end) {
        step_.inserted += inserted;
        return true;
    }
    if (!inserted.empty()) return false;
    if (at == end) {
        step_.removed += removed;
        return true;
    }
    if (at + removed.size() != end) return false;
    if (step_.inserted.ends_with(removed)) {
        step_.inserted.resize(step_.inserted.size() - removed.size());
        return true;
    }
    if (!step_.inserted.empty()) return false;
    step_.removed.insert(0, removed);
    step_.at = at;
    return true;
}

bool EditUndo::TakeUndo(Change* undo) {
    if (!kept_) return false;
    *undo = Change{step_.at, step_.inserted, step_.removed};
    std::swap(step_.removed, step_.inserted);
    typing_ = false;
    return true;
}

}  // namespace qxwin
