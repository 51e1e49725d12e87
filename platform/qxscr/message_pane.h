// CQXSCR_MessagePane: the compiler message pane under a script editor: a title over a list box
// of messages, one "LINE: text" a line ("text" alone for a message tied to no line). A double
// click on a message puts the editor's caret at the start of its line and gives it the focus.
//
// Ownership: the creator's reference is the view's; the object owns its window, the title and
// the list in it; the editor is borrowed (the view releases the pane before the editor).
#pragma once

#include <string>
#include <vector>

#include "platform/ole/ole.h"
#include "platform/qxscr/script_services.h"

class CQXSCR_MessagePane final : public CQX_ComObject<IQXSCR_MessagePane> {
public:
    static constexpr BYTE kCompilerWarnings = 1;  // the option bit that lets warnings in
    static constexpr LONG kLeastLines = 3;

    CQXSCR_MessagePane(ContextRecord* context, IQXSCR_Editor* editor, BYTE optionBits)
        : context_(context), editor_(editor), optionBits_(optionBits) {}
    ~CQXSCR_MessagePane() override;
    HRESULT CreateWindowIn(HWND parent, const char* title);
    HWND Window() const { return window_; }
    HWND ListWindow() const { return list_; }
    WPARAM State() const { return state_; }

    HRESULT TakeCompileMessages(DWORD flag, BOOL* has) override;
    HRESULT GetFirstError(DWORD flag, LONG* line, BOOL* noError) override;
    HRESULT SetState(WPARAM state) override;
    HRESULT Show(BOOL show) override;
    HRESULT Clear() override;
    HRESULT Layout(RECT rect, LONG* height, LONG share) override;
    HRESULT Focus() override {
        if (list_ != nullptr) SetFocus(list_);
        return S_OK;
    }

private:
    struct Shown {
        bool error;
        int line;  // 0: none
    };
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnDoubleClick();
    LONG LineHeight() const;

    ContextRecord* context_;
    IQXSCR_Editor* editor_;
    BYTE optionBits_;
    HWND window_ = nullptr;
    HWND title_ = nullptr;
    HWND list_ = nullptr;
    std::vector<Shown> shown_;  // what each line of the list is
    WPARAM state_ = 0;
};
