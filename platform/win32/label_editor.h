// The in-place editor of an item's label in a list or tree view: an "Edit" child of the view
// over the label, holding its text selected. Enter ends it keeping the text, Esc cancelling;
// losing the focus ends it keeping the text. The view owns the editor; the editor owns the
// edit window from Begin (or Open) to the end, and calls the view back once at the end. A view
// that asks its parent before the edit starts opens the window hidden, lets the parent see it,
// then shows it or abandons it.
#pragma once

#include <functional>
#include <string>

#include "platform/win32/windows.h"

namespace qxwin {

class LabelEditor {
public:
    // Called at the end with the edited text, or null when the edit was cancelled.
    using Finish = std::function<void(const std::string* text)>;

    LabelEditor() = default;
    LabelEditor(const LabelEditor&) = delete;
    LabelEditor& operator=(const LabelEditor&) = delete;
    ~LabelEditor();

    // The edit window, made over the rectangle of the view's client area, focused.
    HWND Begin(HWND view, RECT where, const std::string& text, HFONT font, Finish finish);
    // The edit window made hidden and unfocused; Show puts it over the rectangle and focuses it.
    HWND Open(HWND view, const std::string& text, HFONT font, Finish finish);
    void Show(RECT where);
    // Destroys the edit window without calling the view back.
    void Abandon();
    // False when nothing was being edited.
    bool End(bool cancel);
    HWND Window() const { return edit_; }

private:
    static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

    HWND view_ = nullptr;
    HWND edit_ = nullptr;
    WNDPROC original_ = nullptr;
    Finish finish_;
};

}  // namespace qxwin
