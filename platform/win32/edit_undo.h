// The one step of undo an "Edit" control keeps: where the last change was made, the text it took
// out and the text it put in. A run of typing (characters, Backspace and Delete at the caret)
// grows the step it began; any other change starts a new one. Undoing the step makes its
// reverse the step, so that undoing again redoes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qxwin {

class EditUndo {
public:
    // What a change did: at `at`, `removed` was replaced by `inserted`.
    struct Change {
        size_t at = 0;
        std::string removed;
        std::string inserted;
    };

    // Keeps the change as the step, or joins it to the run of typing the step is, when both are typing.
    void Record(size_t at, std::string_view removed, std::string_view inserted, bool typing);
    void Empty() { kept_ = false; }
    bool CanUndo() const { return kept_; }
    // The change that undoes the step (its `removed` is what is now in the text); the step becomes
    // that change's reverse. False, and nothing changes, when no step is kept.
    bool TakeUndo(Change* undo);

private:
    bool Joins(size_t at, std::string_view removed, std::string_view inserted);

    bool kept_ = false;
    bool typing_ = false;
    Change step_;
};

}  // namespace qxwin
