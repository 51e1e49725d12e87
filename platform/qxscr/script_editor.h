// CQXSCR_Editor: the script editor control, a child window of class "qxscripteditor" over an
// EditorText. It types, takes the keys and the mouse, cuts, copies and pastes through the
// clipboard as CF_TEXT, draws headless (a 20-pixel margin, the lines in the system fixed font,
// the selection inverted, the caret) repainting only the lines a change touched, keeps the
// caret in view and tells its site of every change a person makes.
//
// Ownership: the creator's reference is the view's; the object owns its window (DestroyControl
// or the last Release destroys it) and one reference on each registered service; the site is
// borrowed.
#pragma once

#include <string>
#include <vector>

#include "platform/ole/ole.h"
#include "platform/qxscr/editor_text.h"
#include "platform/qxscr/script_services.h"

class CQXSCR_Editor final : public CQX_ComObject<IQXSCR_Editor> {
public:
    static constexpr int kMarginWidth = 20;

    // A new editor is disabled until its owner enables it for a script.
    CQXSCR_Editor(ContextRecord* context, BOOL functionsShown) : context_(context), functionsShown_(functionsShown) {}
    ~CQXSCR_Editor() override;
    HRESULT CreateWindowIn(HWND parent);
    HWND Window() const { return window_; }
    const qxscr::EditorText& Model() const { return text_; }

    HRESULT SetText(const char* text) override;
    HRESULT GetText(DWORD* length, char** text) override;
    HRESULT GetTextLength(DWORD* length) override;
    HRESULT IsModified(BOOL* modified) override;
    HRESULT SetModified(BOOL modified) override;
    HRESULT Enable(BOOL enable) override;
    HRESULT SetReadOnly(BOOL readOnly) override;
    HRESULT Activate() override;
    HRESULT Move(RECT rect) override;
    HRESULT EndLoad() override;
    HRESULT GetCaretLine(char** lineText, LONG* line, LONG* column) override;
    HRESULT SetCaretLine(LONG line, LONG column) override;
    HRESULT GetSelection(DWORD* start, DWORD* end) override;
    HRESULT SetSelection(DWORD start, DWORD end) override;
    HRESULT HasSelection(BOOL* selected) override;
    HRESULT ReplaceSelection(const char* text) override;
    HRESULT InsertAtCaret(const char* text) override;
    HRESULT Cut() override;
    HRESULT Copy() override;
    HRESULT Paste() override;
    HRESULT SelectAll() override;
    HRESULT DeleteSelection() override;
    HRESULT SetOption(DWORD option) override;
    HRESULT SetSite(IQXWS_EditorSite* site) override;
    HRESULT SetPopupDelay(DWORD milliseconds) override;
    HRESULT GetFont(HFONT* font) override;
    HRESULT RegisterService(IUnknown* service) override;
    HRESULT RevokeService(IUnknown* service) override;
    HRESULT DestroyControl() override;

    DWORD Option() const { return option_; }
    BOOL FunctionsShown() const { return functionsShown_; }
    DWORD PopupDelay() const { return popupDelay_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnKeyDown(UINT key);
    void OnChar(char typed);
    void OnButtonDown(POINT point, bool extend);
    void OnButtonDoubleClick(POINT point);
    void Paint();
    void PaintLine(HDC dc, size_t line, int y);
    LRESULT CopyTextOut(WPARAM size, LPARAM buffer) const;
    LRESULT AnswerSelection(WPARAM start, LPARAM end) const;

    // A person's change of the text: refused with a beep when read-only; else made, the site told.
    bool Edit(bool (CQXSCR_Editor::*change)());
    // A change the editor makes in one go (a paste, a cut): bracketed by KeyEvent(0) reports.
    bool EditInOneGo(const std::string& replacement);
    bool TypeCharacter();
    bool DeleteBack() { return text_.DeleteBackward(); }
    bool DeleteAhead() { return text_.DeleteForward(); }
    void Report(UINT message, WPARAM key);
    void AfterTextChange();
    // The lines whose look changed repainted: those of the change and of the old and new
    // selection; everything when the view scrolled or lines moved.
    void Repaint(qxscr::TextPlace oldCaret, qxscr::TextPlace oldAnchor);
    void InvalidateLines(size_t first, size_t last);
    bool ScrollCaretIntoView();
    qxscr::TextPlace PlaceAt(POINT point) const;
    size_t VisibleLines() const;
    void ShowCaretStatus();
    void MeasureFont();

    ContextRecord* context_;
    BOOL functionsShown_;  // the editor shows function scripts
    HWND window_ = nullptr;
    qxscr::EditorText text_;
    IQXWS_EditorSite* site_ = nullptr;
    std::vector<CQX_IfacePtr<IUnknown>> services_;
    HFONT font_ = nullptr;
    int lineHeight_ = 16;
    int charWidth_ = 8;
    size_t topLine_ = 0;
    size_t leftColumn_ = 0;
    BOOL modified_ = FALSE;
    BOOL readOnly_ = FALSE;
    DWORD option_ = 0;
    DWORD popupDelay_ = 0;
    bool selecting_ = false;  // the left button is down: a drag extends the selection
    std::string typed_;       // what OnChar hands to TypeCharacter: one character, or a lead and trail byte
    bool leadPending_ = false;  // typed_ holds a double-byte lead that waits for its trail byte
};
