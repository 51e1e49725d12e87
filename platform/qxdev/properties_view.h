// The property list view ("QXPL", and "QXPS" with the same list): it shows the properties of
// what the painter publishes as selected. On a selection it empties its list and asks on the
// bus who describes the selected objects; the painter that owns them answers with its
// property source, which fills the list and later takes the person's edits.
//
// Before it asks, it fills the list with the member rows of the selected objects' classes (the
// ordinary properties), so that the objects' descriptions find them and put their own entries
// before them.
//
// The window draws the rows (group headers, names and values, read-only entries grayed, the
// selected entry highlighted) and edits a value in place, as a person does: a press on an
// entry's row selects it and opens the editor its entry asks for over its value (an edit box,
// right-aligned for a number; a drop-down list for an entry with choices; a press on a check
// box's value turns it over); Enter, a pick from the list or a click elsewhere applies the
// value, Escape puts the value back. An object's entry is applied through the source; a member
// row's value is checked against the member's type (a value the type does not take is refused
// with a message box naming the property and the value, and nothing changes) and written into
// the members as one undoable step.
//
// The view holds the bus, its pane, the painter's undo manager (when there is one), its list
// and the answering source (one reference each); the bus does not hold the view, nor does its
// window. Closing destroys the window, and the window's destruction is the view's going: it
// stops listening and tells its pane.
#pragma once

#include <string>
#include <vector>

#include "platform/qxdev/notify_bus.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxdev/property_rows.h"
#include "platform/qxdev/property_source.h"
#include "platform/qxdev/undo_manager.h"
#include "platform/qxdev/view.h"

class CQXDEV_PropertiesView final : public CQX_ComObject<IQXWS_View, IQXWS_NotifySink> {
public:
    CQXDEV_PropertiesView(const char* code, IQXWS_NotifyBus* bus, IQXWS_ViewPane* pane, IQXWS_UndoManager* undo = nullptr);
    ~CQXDEV_PropertiesView() override;

    // The view of a window of this class; null for any other window.
    static CQXDEV_PropertiesView* FromWindow(HWND window);

    // Makes the view's window, a child of the parent.
    HRESULT CreateWindowIn(HWND parent);
    HWND Window() const { return window_; }

    CQXDEV_PropertyList& List() const { return *list_.Get(); }
    IQXWS_PropertySource* Source() const { return source_.Get(); }

    // A person's edits of an entry: each writes the entry and hands it to the source (a member
    // row: writes its members); a value the source refuses (or that no source takes, or that
    // a member row's type does not take) is put back. E_FAIL for an entry that is missing,
    // hidden or read-only, or a choice the entry does not have.
    HRESULT EditText(const std::string& name, const std::string& text);
    HRESULT TickBox(const std::string& name, bool ticked);
    HRESULT PickChoice(const std::string& name, const std::string& choiceText);
    // The entry's "..." button: the source edits, and the text it gives back is applied.
    HRESULT PressButton(const std::string& name);


    // What the window shows: its rows, the first one at the top (the wheel scrolls), the value
    // cell of a row in client coordinates (false while the row is scrolled away), the entry
    // selected and the in-place editor while a value is edited.
    std::vector<QXDEV_PropertyRow> Rows() const { return qxdev::PropertyRows(*list_.Get()); }
    int FirstShownRow() const { return firstRow_; }
    bool ValueCell(size_t row, RECT* cell) const;
    const std::string& SelectedName() const { return selected_; }
    HWND Editor() const { return editor_; }

    HRESULT GetStatusFlags(DWORD* flags) override;
    HRESULT CanClose() override { return S_OK; }
    HRESULT Close() override;
    HRESULT Reserved6() override { return S_OK; }
    HRESULT SetRect(LPCRECT rect) override;
    HRESULT GetRect(LPRECT rect) override;
    HRESULT SetParent(HWND parent) override;
    HRESULT SetFocus() override;
    HRESULT BringToTop() override;
    HRESULT GetCode(IQXVM_String** code) override { return qxdev::AnswerString(code_, code); }
    HRESULT GetState(IQXVM_String** state) override { return qxdev::AnswerString(state_, state); }
    HRESULT SetState(IQXVM_String* state) override;

    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT NotifyAux(DWORD) override { return S_OK; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void WindowDestroyed();
    void AskForProperties(IQXWS_PropertyCollection** objects);
    CQXDEV_PropertyEntry* EditableEntry(const std::string& name) const;
    HRESULT Apply(CQXDEV_PropertyEntry& entry, std::string value);
    HRESULT WriteMembers(const CQXDEV_PropertyEntry& entry, const std::string& value);
    int NameColumnWidth() const;
    void Paint();
    void PaintRow(HDC dc, const QXDEV_PropertyRow& row, const RECT& line, int split);
    void OnPress(POINT at);
    void Scroll(int rows);
    void BeginEdit(CQXDEV_PropertyEntry& entry, const RECT& cell);
    void EndEdit(bool apply);
    void PostEndEdit(bool apply);
    static LRESULT CALLBACK EditorProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam);

    std::string code_;
    std::string state_ = "0";
    CQX_IfacePtr<IQXWS_NotifyBus> bus_;
    CQX_IfacePtr<IQXWS_ViewPane> pane_;
    CQX_IfacePtr<IQXWS_UndoManager> undo_;
    CQX_IfacePtr<CQXDEV_PropertyList> list_;
    CQX_IfacePtr<IQXWS_PropertySource> source_;
    HWND window_ = nullptr;
    bool advised_ = false;
    int firstRow_ = 0;
    std::string selected_;
    HWND editor_ = nullptr;                        // child edit or drop-down list, while editing
    WNDPROC editorProc_ = nullptr;                 // the editor's own procedure
    CQX_IfacePtr<CQXDEV_PropertyEntry> editing_;
    WPARAM editSerial_ = 0;                        // tells a posted end from an earlier editor's
};

// The creation functions of the view codes "QXPL" and "QXPS", with the view factory's
// arguments: the bus comes from the container, the window is made under the parent.
extern "C" {
HRESULT QXDEV_CreatePropertiesView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view);
HRESULT QXDEV_CreatePSView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view);
}
