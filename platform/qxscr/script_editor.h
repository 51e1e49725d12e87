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

#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ole/ole.h"
#include "platform/qxscr/editor_text.h"
#include "platform/qxscr/message_options_page.h"
#include "platform/qxscr/script_services.h"
#include "platform/qxscr/search_dialogs.h"

// What a session runner asks the editor window to aim the mouse: the client point of the
// middle of the character at line wParam and column lParam (both from 1), as MAKELONG(x, y).
inline constexpr UINT QXSCR_EM_POINTOFPLACE = 0x04F1;
// What a session runner reads of a line's margin: the owner's data of line wParam (from 1), the
// words the site's DrawMarginGlyph is handed (null: none).
inline constexpr UINT QXSCR_EM_GETLINEDATA = 0x04F2;

class CQXSCR_Editor final : public CQX_ComObject<IQXSCR_Editor> {
public:
    static constexpr int kMarginWidth = 20;
    static constexpr UINT_PTR kAutoPopupTimer = 1;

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

    HRESULT DeleteText(LONG line, LONG from, LONG to) override;
    HRESULT InsertText(LONG line, LONG column, const char* text) override;
    HRESULT InsertLine(LONG line, const char* text, LONG length) override;
    HRESULT RemoveLineBreak(LONG line) override;
    HRESULT CommentLines(BOOL comment) override;
    HRESULT Undo() override;
    HRESULT CanUndo(BOOL* canUndo) override;
    HRESULT Find() override;
    HRESULT FindNext() override;
    HRESULT Replace() override;
    HRESULT GetSearchState(DWORD* busy) override;
    HRESULT HasSearchText(BOOL* has) override;
    HRESULT GoToLineDialog() override;
    HRESULT Print(const char* header) override;
    HRESULT ContextHelp() override { return S_FALSE; }
    HRESULT Setting0(DWORD value) override { return Keep(0, {value}); }
    HRESULT Setting1(DWORD value) override { return Keep(1, {value}); }
    HRESULT Setting2(DWORD value) override { return Keep(2, {value}); }
    HRESULT Setting3(DWORD value) override { return Keep(3, {value}); }
    HRESULT Setting4(DWORD first, DWORD second) override { return Keep(4, {first, second}); }
    HRESULT Setting5(DWORD first, DWORD second) override { return Keep(5, {first, second}); }
    HRESULT Setting6(DWORD first, DWORD second) override { return Keep(6, {first, second}); }
    HRESULT Setting7(DWORD a, DWORD b, DWORD c, DWORD d) override { return Keep(7, {a, b, c, d}); }
    HRESULT SiteQuery(DWORD first, DWORD second, DWORD* answer) override;
    HRESULT RunHostCommand() override { return DeleteSelection(); }
    HRESULT QueryState(DWORD* state) override;
    HRESULT NamePasted(const char* name) override;
    HRESULT SetAutoPopup(DWORD on) override;
    HRESULT GetCaretScreenPoint(POINT* point) override;
    HRESULT CreateOptionsPage(DWORD, DWORD, DWORD, DWORD, DWORD, DWORD messageOptions, char*, DWORD* result,
                              PROPSHEETPAGEA* page) override;
    HRESULT CreateOptionsPage1(DWORD*, PROPSHEETPAGEA*) override { return S_FALSE; }
    HRESULT CreateOptionsPage2(char*, DWORD, DWORD*, PROPSHEETPAGEA*, DWORD*, DWORD, DWORD) override { return S_FALSE; }
    HRESULT GetLineCount(LONG* count) override;
    HRESULT GetLineData(LONG line, void** data) override;
    HRESULT SetLineData(LONG line, void* data) override;
    HRESULT GetLineObject(LONG line, QXSCR_LineObject** holder) override;
    HRESULT SetLineObject(LONG line, QXSCR_LineObject* holder) override;
    HRESULT ResetLine(LONG line) override;
    HRESULT InsertFile(DWORD flag, const char* extension, const char* filter) override;
    // A file's bytes inserted at the caret as one change (what InsertFile does once it read them).
    HRESULT InsertFileText(std::string_view bytes);

    DWORD Option() const { return option_; }
    // The values the setting of that kind (0 to 7) was last given.
    const std::vector<DWORD>& SettingValues(size_t kind) const { return settings_[kind]; }
    const std::string& LastPastedName() const { return pastedName_; }
    DWORD AutoPopup() const { return autoPopup_; }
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
    // The line's columns from the first shown, at most `columns` of them.
    void PaintLine(HDC dc, size_t line, int y, size_t columns);
    LRESULT CopyTextOut(WPARAM size, LPARAM buffer) const;
    LRESULT AnswerSelection(WPARAM start, LPARAM end) const;

    // A person's change of the text: refused with a beep when read-only; else made, the site told.
    bool Edit(bool (CQXSCR_Editor::*change)());
    // A change the editor makes in one go (a paste, a cut): the key report that asked for it
    // (or the view's own change bracket around the command) announced it.
    bool EditInOneGo(const std::string& replacement);
    // Before a person's change: the lines it can touch (the selection's, with the line before
    // and after, which a line break joins), or those from `first` to `last`, and the caret, kept
    // for the editor's own Undo; after it, how many lines took their place.
    void KeepForUndo();
    void KeepForUndo(size_t first, size_t last);
    void EndUndoStep();
    // A program's edit: the caret to the place (and the selection to the end place), the
    // selection replaced by the text.
    HRESULT EditAt(qxscr::TextPlace from, qxscr::TextPlace to, std::string_view text);
    qxscr::TextPlace PlaceOf(LONG line, LONG column) const;
    // Selects the next match of the search text after the selection; false with a status when none.
    bool SelectNextMatch();
    void ReplaceAll();
    HRESULT Keep(size_t kind, std::initializer_list<DWORD> values);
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
    size_t VisibleColumns() const;  // whole columns between the margin and the right edge
    void ShowCaretStatus();
    void MeasureFont();
    // The top left of the place's character cell in client coordinates.
    POINT CellPoint(qxscr::TextPlace place) const;
    bool PreviewedBySite(UINT message, WPARAM key);

    ContextRecord* context_;
    qxscr::MessagesPageData messagesPage_;  // what the Options sheet's message page reads while it runs
    BOOL functionsShown_;  // the editor shows function scripts
    HWND window_ = nullptr;
    qxscr::EditorText text_;
    IQXWS_EditorSite* site_ = nullptr;
    std::vector<CQX_IfacePtr<IUnknown>> services_;
    HFONT font_ = nullptr;
    int lineHeight_ = 16;
    int charWidth_ = 8;
    size_t topLine_ = 0;
    size_t leftColumn_ = 0;  // the first shown column (tabs drawn as blanks to their stop)
    BOOL modified_ = FALSE;
    BOOL readOnly_ = FALSE;
    DWORD option_ = 0;
    DWORD popupDelay_ = 0;
    bool selecting_ = false;  // the left button is down: a drag extends the selection
    std::string typed_;       // what OnChar hands to TypeCharacter: one character, or a lead and trail byte
    bool leadPending_ = false;  // typed_ holds a double-byte lead that waits for its trail byte
    struct UndoState {
        size_t first = 0;
        std::vector<std::string> lines;  // as they were before the change
        size_t linesBefore = 0;          // of the whole text
        size_t replacedBy = 0;           // lines from `first` that the change left
        size_t version = 0;              // of the text once changed: another change since, and it no longer fits
        qxscr::TextPlace caret;
    };
    std::deque<UndoState> history_;  // the person's last changes, the latest last
    qxscr::SearchSetting search_;
    bool searching_ = false;  // a search dialog is open
    std::vector<DWORD> settings_[8];
    std::string pastedName_;
    DWORD autoPopup_ = 0;
};
