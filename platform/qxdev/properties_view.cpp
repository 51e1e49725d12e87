/*
 * Shows the entries of a property list in a child window and edits their values in place. A
 * selection message on the bus empties the list, fills it with member rows and broadcasts a
 * request; the source that answers is kept for later edits. A press on a row opens a child editor,
 * whose end is posted back to the window and leads to EndEdit and then Apply. Apply writes member
 * rows inside an undo group and hands other entries to the source, restoring the old value on
 * refusal. Editor state is cleared before Apply runs, because applying can call back into the
 * view.
 */
#include "platform/qxdev/properties_view.h"

#include <algorithm>
#include <cstring>

namespace {

const char kWindowClass[] = "QXDEV_PropertyView";
const char kEditorProperty[] = "QXDEV_PropertyEditorOf";
constexpr UINT kEndEditMessage = WM_USER + 0x100;  // wParam: the editor's serial * 2 + apply
constexpr int kEditorId = 1;
constexpr int kTextInset = 4;
constexpr int kDropDownListHeight = 120;
constexpr int kWheelRows = 3;

constexpr char kRefusalCaption[] = "Properties";

// Check box entries get no child editor: OnPress turns them over directly, so they are missing
// from kInPlaceEditors.
bool IsFlag(const CQXDEV_PropertyEntry& entry) { return entry.Editor() == QXDEV_Editor::CheckBox; }

// The window class and style of the in-place editor of each editor kind but the check box.
struct InPlaceEditor {
    QXDEV_Editor editor;
    const char* windowClass;
    DWORD style;
};
const InPlaceEditor kInPlaceEditors[] = {
    {QXDEV_Editor::Text, "Edit", ES_AUTOHSCROLL},
    {QXDEV_Editor::Number, "Edit", ES_AUTOHSCROLL | ES_RIGHT},
    {QXDEV_Editor::DropDown, "ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL},
    {QXDEV_Editor::List, "Edit", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL},
};
constexpr int kListEditorRows = 6;  // the height of the list editor, in rows of the list

const InPlaceEditor& InPlaceEditorOf(const CQXDEV_PropertyEntry& entry) {
    for (const InPlaceEditor& editor : kInPlaceEditors)
        if (editor.editor == entry.Editor()) return editor;
    // An editor kind that is not in the table gets the first row, the plain text box, so that row
    // must stay first. EndEdit looks the kind up again to know how to read the value back.
    return kInPlaceEditors[0];
}

// Asks the container for a service and takes over the reference it hands out. A failed query gives
// an empty pointer, whatever it left in the out parameter.
template <typename Interface>
CQX_IfacePtr<Interface> ServiceOf(IQXWS_ServiceContainer* container, REFIID iid) {
    void* found = nullptr;
    if (FAILED(container->QueryService(iid, &found))) found = nullptr;
    return CQX_IfacePtr<Interface>::Adopt(static_cast<Interface*>(found));
}

bool ClassRegistered() {
    WNDCLASSA found{};
    return GetClassInfoA(nullptr, kWindowClass, &found) != FALSE;
}

// The bus is required, since without it the view would hear of no selection; the undo manager may
// be missing, and member edits are then written without a group. The out parameter is nulled
// before the first failure can return.
HRESULT CreateView(const char* code, IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent,
                   IQXWS_View** view) {
    if (view == nullptr) return E_POINTER;
    *view = nullptr;
    if (container == nullptr) return E_FAIL;
    CQX_IfacePtr<IQXWS_NotifyBus> bus = ServiceOf<IQXWS_NotifyBus>(container, IID_IQXWS_NotifyBus);
    if (!bus) return E_FAIL;
    CQX_IfacePtr<IQXWS_UndoManager> undo = ServiceOf<IQXWS_UndoManager>(container, IID_IQXWS_UndoManager);
    auto* made = new CQXDEV_PropertiesView(code, bus.Get(), pane, undo.Get());
    if (made == nullptr) return E_OUTOFMEMORY;
    // Owning the new view before its window is made means that a failed CreateWindowIn releases it
    // on return; on success the caller gets its reference through CopyTo.
    CQX_IfacePtr<IQXWS_View> created = CQX_IfacePtr<IQXWS_View>::Adopt(made);
    HRESULT result = made->CreateWindowIn(parent);
    return FAILED(result) ? result : created.CopyTo(view);
}

}  // namespace

CQXDEV_PropertiesView::CQXDEV_PropertiesView(const char* code, IQXWS_NotifyBus* bus, IQXWS_ViewPane* pane,
                                             IQXWS_UndoManager* undo)
    : code_(code), bus_(bus), pane_(pane), undo_(undo), list_(CQX_IfacePtr<CQXDEV_PropertyList>::Adopt(new CQXDEV_PropertyList())) {
    // Remembers whether the bus took the sink, so that Unadvise is called just once and only after
    // a successful Advise.
    advised_ = bus_ && SUCCEEDED(bus_->Advise(this));
}

CQXDEV_PropertiesView::~CQXDEV_PropertiesView() {
    if (window_ != nullptr) {
        // Detaching the window first keeps WM_DESTROY from reaching WindowDestroyed, which would
        // take a new reference to an object already being deleted and call its pane.
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (advised_) bus_->Unadvise(this);
}

// The class name is compared before the user data is read, because another class may keep
// something quite different there. The result is also null for a window already detached from its
// view.
CQXDEV_PropertiesView* CQXDEV_PropertiesView::FromWindow(HWND window) {
    char className[64] = {};
    if (window == nullptr || GetClassNameA(window, className, sizeof className) == 0 || std::strcmp(className, kWindowClass) != 0)
        return nullptr;
    return reinterpret_cast<CQXDEV_PropertiesView*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

HRESULT CQXDEV_PropertiesView::CreateWindowIn(HWND parent) {
    // The class is registered once and shared by later views; registering the same name again
    // would fail and be taken for an error.
    if (!ClassRegistered()) {
        WNDCLASSA windowClass{};
        // With this style the second of two quick presses arrives as WM_LBUTTONDBLCLK. WindowProc
        // treats it as another press, so a check box is turned over twice.
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = kWindowClass;
        if (RegisterClassA(&windowClass) == 0) return E_FAIL;
    }
    // The view travels as the creation parameter and is stored by WindowProc at WM_NCCREATE. The
    // window starts with no size and shows nothing until SetRect.
    window_ = CreateWindowExA(0, kWindowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0,
                              parent, nullptr, nullptr, this);
    list_->ShowIn(window_);
    return window_ != nullptr ? S_OK : E_FAIL;
}

LRESULT CALLBACK CQXDEV_PropertiesView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    auto* view = reinterpret_cast<CQXDEV_PropertiesView*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages that come before WM_NCCREATE or after the view has detached itself get the default
    // handling.
    if (view == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    // The view may be gone when WindowDestroyed returns, so nothing after this call may use it.
    case WM_DESTROY: view->WindowDestroyed(); break;
    case WM_PAINT: view->Paint(); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: view->OnPress(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    // A wheel turn away from the person is positive and must lower the first row: one notch of 120
    // gives -120 / 120 * 3 = -3 rows.
    case WM_MOUSEWHEEL: view->Scroll(-GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelRows); return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kEditorId && HIWORD(wParam) == CBN_SELENDOK) view->PostEndEdit(true);
        return 0;
    case kEndEditMessage:
        // A posted end counts only for the editor it was posted for. With serial 5 and apply,
        // wParam is 11: 11 / 2 is 5 and the low bit is 1. EndEdit raises the serial, so a second
        // end still in the queue is dropped.
        if (wParam / 2 == view->editSerial_) view->EndEdit((wParam & 1) != 0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Two fifths of the client width: 120 of 300 pixels. Painting and hit testing both use it, so the
// drawn divider and the pressed cell agree.
int CQXDEV_PropertiesView::NameColumnWidth() const {
    RECT client{};
    GetClientRect(window_, &client);
    return client.right * 2 / 5;
}

// The cell is filled in even when the answer is false. A row cut off by the lower edge also
// answers false, so it can be drawn and selected but opens no editor.
bool CQXDEV_PropertiesView::ValueCell(size_t row, RECT* cell) const {
    RECT client{};
    GetClientRect(window_, &client);
    const int top = (static_cast<int>(row) - firstRow_) * qxdev::kPropertyRowHeight;
    *cell = RECT{NameColumnWidth(), top, client.right, top + qxdev::kPropertyRowHeight};
    return static_cast<int>(row) >= firstRow_ && row < Rows().size() && cell->bottom <= client.bottom;
}

void CQXDEV_PropertiesView::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    const std::vector<QXDEV_PropertyRow> rows = Rows();
    const int split = NameColumnWidth();
    for (size_t i = static_cast<size_t>(firstRow_); i < rows.size(); ++i) {
        const int top = (static_cast<int>(i) - firstRow_) * qxdev::kPropertyRowHeight;
        // Rows are drawn until one would start below the client area; a partly visible last row is
        // still drawn and clipped by the window.
        if (top >= client.bottom) break;
        PaintRow(dc, rows[i], RECT{0, top, client.right, top + qxdev::kPropertyRowHeight}, split);
    }
    EndPaint(window_, &paint);
}

// A header is a band of the button face with the group's name; an entry's row shows its label
// and its value, in the gray text when it is read-only, highlighted when it is selected.
void CQXDEV_PropertiesView::PaintRow(HDC dc, const QXDEV_PropertyRow& row, const RECT& line, int split) {
    const int textTop = line.top + (qxdev::kPropertyRowHeight - 14) / 2;
    if (row.entry == nullptr) {
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        TextOutA(dc, kTextInset, textTop, row.group.c_str(), static_cast<int>(row.group.size()));
        return;
    }
    const CQXDEV_PropertyEntry& entry = *row.entry;
    // The selection is kept as a name, not a pointer, so it does not dangle when entries are
    // removed from the list.
    const bool selected = entry.Name() == selected_;
    if (selected) FillRect(dc, &line, GetSysColorBrush(COLOR_HIGHLIGHT));
    // Read-only wins over selected: such a row gets the highlight band but keeps its gray text.
    SetTextColor(dc, GetSysColor(!entry.IsEnabled() ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const std::string& label = entry.Description().Label().empty() ? entry.Name() : entry.Description().Label();
    RECT nameCell{line.left, line.top, split, line.bottom};
    // Clipping to the name cell keeps a long label from running into the value column.
    ExtTextOutA(dc, 3 * kTextInset, textTop, ETO_CLIPPED, &nameCell, label.c_str(), static_cast<UINT>(label.size()), nullptr);
    const std::string value = qxdev::ShownValue(entry);
    RECT valueCell{split, line.top, line.right, line.bottom};
    ExtTextOutA(dc, split + kTextInset, textTop, ETO_CLIPPED, &valueCell, value.c_str(), static_cast<UINT>(value.size()), nullptr);
    RECT rule{line.left, line.bottom - 1, line.right, line.bottom};
    FillRect(dc, &rule, GetSysColorBrush(COLOR_BTNFACE));
    RECT divider{split - 1, line.top, split, line.bottom};
    FillRect(dc, &divider, GetSysColorBrush(COLOR_BTNFACE));
}

void CQXDEV_PropertiesView::OnPress(POINT at) {
    // The open edit is applied before the rows are fetched, since applying may change the list and
    // with it the row under the pointer.
    EndEdit(true);
    ::SetFocus(window_);
    const std::vector<QXDEV_PropertyRow> rows = Rows();
    const int row = firstRow_ + at.y / qxdev::kPropertyRowHeight;
    // The negative test is needed because integer division rounds toward zero, so a press just
    // above the window would otherwise count as the first shown row. Group headers have no entry
    // and cannot be selected.
    if (at.y < 0 || row >= static_cast<int>(rows.size()) || rows[static_cast<size_t>(row)].entry == nullptr) return;
    CQXDEV_PropertyEntry& entry = *rows[static_cast<size_t>(row)].entry;
    selected_ = entry.Name();
    InvalidateRect(window_, nullptr, TRUE);
    RECT cell{};
    if (!entry.IsEnabled() || !ValueCell(static_cast<size_t>(row), &cell)) return;
    if (!IsFlag(entry)) return BeginEdit(entry, cell);
    // A press on the name part just selects the entry; the box turns over only from the value
    // column on.
    if (at.x >= cell.left) Apply(entry, entry.FlagValue(!entry.IsTicked()));
}

void CQXDEV_PropertiesView::Scroll(int rows) {
    const int count = static_cast<int>(Rows().size());
    // The last row may be scrolled up to the top but not beyond: with 10 rows, first row 8 and a
    // scroll of 3, min(11, 9) gives 9. An empty list gives -1, which the outer max raises to 0.
    const int first = std::max(0, std::min(firstRow_ + rows, count - 1));
    if (first == firstRow_) return;
    // The editor sits at fixed coordinates over its row, so it is ended before the rows move under
    // it. A scroll that changes nothing has returned above and leaves the edit open.
    EndEdit(true);
    firstRow_ = first;
    InvalidateRect(window_, nullptr, TRUE);
}

void CQXDEV_PropertiesView::BeginEdit(CQXDEV_PropertyEntry& entry, const RECT& cell) {
    const InPlaceEditor& kind = InPlaceEditorOf(entry);
    const bool choices = kind.editor == QXDEV_Editor::DropDown;
    const int rowHeight = cell.bottom - cell.top;
    // A combo box's height includes its dropped list, so that room is added to the row's height;
    // the closed box does not take it up.
    const int height = choices ? rowHeight + kDropDownListHeight : kind.editor == QXDEV_Editor::List ? rowHeight * kListEditorRows : rowHeight;
    editor_ = CreateWindowExA(0, kind.windowClass, "", WS_CHILD | WS_VISIBLE | kind.style, cell.left,
                              cell.top, cell.right - cell.left, height, window_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditorId)), nullptr, nullptr);
    if (editor_ == nullptr) return;
    // The reference keeps the entry alive while it is edited, even if the list drops it. The new
    // serial makes ends posted for an earlier editor stale.
    editing_ = CQX_IfacePtr<CQXDEV_PropertyEntry>(&entry);
    ++editSerial_;
    const std::string shown = qxdev::ShownValue(entry);
    if (choices) {
        // Choices are added in the entry's order to an unsorted box, so EndEdit can use the picked
        // index directly as an index into Choices.
        for (const QXDEV_PropertyChoice& choice : entry.Choices())
            SendMessageA(editor_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.text.c_str()));
        SendMessageA(editor_, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(shown.c_str()));
    } else {
        SetWindowTextA(editor_, shown.c_str());
        // Selects the whole text, so that typing replaces the old value.
        SendMessageA(editor_, EM_SETSEL, 0, -1);
    }
    // The property must be set before the procedure is replaced, because EditorProc reads the view
    // from it on each message and uses it without a test.
    SetPropA(editor_, kEditorProperty, this);
    editorProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(editor_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditorProc)));
    ::SetFocus(editor_);
}

// Enter and Escape end the edit, and so does the editor losing the focus (a click elsewhere);
// the end is posted, so that the editor is not destroyed inside its own message. In the list
// editor Enter starts the next value's line and Ctrl+Enter ends the edit.
LRESULT CALLBACK CQXDEV_PropertiesView::EditorProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* view = static_cast<CQXDEV_PropertiesView*>(GetPropA(editor, kEditorProperty));
    WNDPROC own = view->editorProc_;
    // True when Enter should start a new line: a multi-line editor with Ctrl not held down.
    const bool lines = (GetWindowLongA(editor, GWL_STYLE) & ES_MULTILINE) != 0 && !(GetKeyState(VK_CONTROL) & 0x8000);
    const bool ends = wParam == VK_ESCAPE || (wParam == VK_RETURN && !lines);
    if (message == WM_KEYDOWN && ends) {
        view->PostEndEdit(wParam == VK_RETURN);
        return 0;
    }
    // Swallows the characters that follow the keys handled above. Ctrl+Enter arrives here as a
    // line feed, which would otherwise add a line to the list while its end is still waiting in
    // the queue.
    if (message == WM_CHAR && ((wParam == '\r' && !lines) || wParam == '\n' || wParam == 0x1B)) return 0;
    if (message == WM_KILLFOCUS) view->PostEndEdit(true);
    return CallWindowProcA(own, editor, message, wParam, lParam);
}

void CQXDEV_PropertiesView::PostEndEdit(bool apply) {
    if (editor_ != nullptr) PostMessageA(window_, kEndEditMessage, editSerial_ * 2 + (apply ? 1 : 0), 0);
}

void CQXDEV_PropertiesView::EndEdit(bool apply) {
    if (editor_ == nullptr) return;
    HWND editor = editor_;
    // Moving the entry out empties editing_ and leaves this local reference to keep the entry
    // alive through Apply.
    CQX_IfacePtr<CQXDEV_PropertyEntry> entry = std::move(editing_);
    std::string value;
    if (InPlaceEditorOf(*entry.Get()).editor == QXDEV_Editor::DropDown) {
        const LRESULT picked = SendMessageA(editor, CB_GETCURSEL, 0, 0);
        // The choice's value is applied, not the text shown for it. With nothing picked the index
        // is negative, and the edit ends without applying.
        if (picked >= 0 && static_cast<size_t>(picked) < entry->Choices().size()) value = entry->Choices()[static_cast<size_t>(picked)].value;
        else apply = false;
    } else {
        const int length = GetWindowTextLengthA(editor);
        // One byte more than the text for the terminator that GetWindowTextA writes; it is cut off
        // again below.
        std::string typed(static_cast<size_t>(length) + 1, '\0');
        GetWindowTextA(editor, typed.data(), length + 1);
        typed.resize(static_cast<size_t>(length));
        value = std::move(typed);
    }
    // Clearing the editor and raising the serial first makes a nested EndEdit return at once and
    // posted ends stale. The own procedure goes back before the property is removed, since
    // EditorProc cannot run without it, and so the focus loss during destruction posts no further
    // end.
    editor_ = nullptr;
    ++editSerial_;
    SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editorProc_));
    RemovePropA(editor, kEditorProperty);
    DestroyWindow(editor);
    // Applied after the editor is gone, because this may open a message box or bring a new
    // selection. A value equal to the entry's present one is not applied.
    if (apply && value != entry->Value()) Apply(*entry.Get(), std::move(value));
    InvalidateRect(window_, nullptr, TRUE);
}

void CQXDEV_PropertiesView::WindowDestroyed() {
    // The pane may drop its reference to the view in ViewDestroyed; this one keeps the object
    // alive until the method is done.
    CQX_IfacePtr<IQXWS_View> keepAlive(this);
    if (window_ != nullptr) SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    window_ = nullptr;
    list_->ShowIn(nullptr);
    if (advised_) bus_->Unadvise(this);
    // With this flag and window_ cleared, the destructor neither unadvises a second time nor
    // destroys the window again.
    advised_ = false;
    if (pane_) pane_->ViewDestroyed();
}

HRESULT CQXDEV_PropertiesView::GetStatusFlags(DWORD* flags) {
    if (flags == nullptr) return E_POINTER;
    *flags = 3;
    return S_OK;
}

HRESULT CQXDEV_PropertiesView::Close() {
    if (window_ == nullptr) return E_FAIL;
    // WM_DESTROY is handled inside this call, so WindowDestroyed has run when it returns and the
    // view may have been released; no member is used afterwards. A later Close finds no window and
    // answers E_FAIL.
    DestroyWindow(window_);
    return S_OK;
}

HRESULT CQXDEV_PropertiesView::SetRect(LPCRECT rect) {
    if (rect == nullptr) return E_POINTER;
    BOOL moved = MoveWindow(window_, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
    return moved ? S_OK : E_FAIL;
}

HRESULT CQXDEV_PropertiesView::GetRect(LPRECT rect) {
    if (rect == nullptr) return E_POINTER;
    if (!GetWindowRect(window_, rect)) return E_FAIL;
    // Turns the screen coordinates of both corners into the parent's client coordinates, the ones
    // SetRect takes.
    MapWindowPoints(nullptr, GetParent(window_), reinterpret_cast<LPPOINT>(rect), 2);
    return S_OK;
}

HRESULT CQXDEV_PropertiesView::SetParent(HWND parent) {
    // The system call answers the previous parent, and null means that it failed.
    return ::SetParent(window_, parent) != nullptr ? S_OK : E_FAIL;
}

HRESULT CQXDEV_PropertiesView::SetFocus() {
    // The window is tested beforehand because the system's SetFocus may answer null merely when no
    // window had the focus.
    if (!IsWindow(window_)) return E_FAIL;
    ::SetFocus(window_);
    return S_OK;
}

HRESULT CQXDEV_PropertiesView::BringToTop() { return BringWindowToTop(window_) ? S_OK : E_FAIL; }

HRESULT CQXDEV_PropertiesView::SetState(IQXVM_String* state) {
    // Any text other than "1" is stored as "0", so GetState answers one of these two.
    state_.assign(1, qxdev::TextOf(state) == "1" ? '1' : '0');
    return S_OK;
}

HRESULT CQXDEV_PropertiesView::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    auto* code = reinterpret_cast<const char*>(wParam);
    // wParam is a view code for these two messages only; for the selection messages it points to
    // objects. The message test must therefore come before the comparison, which ignores case.
    bool mine = (message == QXWSN_FINDVIEW || message == QXWSN_ACTIVATEVIEW) && code != nullptr &&
                _mbsicmp(reinterpret_cast<const unsigned char*>(code), reinterpret_cast<const unsigned char*>(code_.c_str())) == 0;
    // TRUE is written on a match and nothing otherwise, so the asker has to start with FALSE.
    if (mine && message == QXWSN_FINDVIEW && lParam != 0) *reinterpret_cast<BOOL*>(lParam) = TRUE;
    if (mine && message == QXWSN_ACTIVATEVIEW) {
        if (pane_) pane_->BringToFront();
        SetFocus();
    }
    if (message == QXWSN_OBJECTSELECTION) AskForProperties(reinterpret_cast<IQXWS_PropertyCollection**>(wParam));
    if (message == QXWSN_CURRENTOBJECT) {
        // A single current object is wrapped in a null-terminated array, the form in which a
        // selection arrives. A null object gives an empty array, which just clears the view.
        IQXWS_PropertyCollection* current[] = {reinterpret_cast<IQXWS_PropertyCollection*>(wParam), nullptr};
        AskForProperties(current);
    }
    return S_OK;
}

void CQXDEV_PropertiesView::AskForProperties(IQXWS_PropertyCollection** objects) {
    // An edit still open belongs to the former selection and is discarded, not applied. It must
    // end before the list is emptied and the source released.
    EndEdit(false);
    firstRow_ = 0;
    selected_.clear();
    if (window_ != nullptr) InvalidateRect(window_, nullptr, TRUE);
    list_->RemoveAllEntries();
    source_ = CQX_IfacePtr<IQXWS_PropertySource>();
    if (objects == nullptr || objects[0] == nullptr) return;
    list_->AddMemberRows(objects);
    PropertyRequest request{objects, list_.Get(), nullptr};
    // The request lives on the stack, and its answer is read as soon as the broadcast returns, so
    // a source has to answer during the call.
    bus_->Broadcast(this, QXWSN_PROPERTYREQUEST, reinterpret_cast<WPARAM>(&request), 0);
    source_ = CQX_IfacePtr<IQXWS_PropertySource>(request.answer);
}

// The gate for edits made by name: a missing, read-only or hidden entry gives null, which the
// callers turn into E_FAIL.
CQXDEV_PropertyEntry* CQXDEV_PropertiesView::EditableEntry(const std::string& name) const {
    CQXDEV_PropertyEntry* entry = list_->Find(name);
    return entry != nullptr && entry->IsEnabled() && list_->IsVisible(*entry) ? entry : nullptr;
}

HRESULT CQXDEV_PropertiesView::Apply(CQXDEV_PropertyEntry& entry, std::string value) {
    // Applying may make the source rebuild the list; this reference keeps the entry valid for the
    // restoring below.
    CQX_IfacePtr<CQXDEV_PropertyEntry> held(&entry);
    if (entry.Members() != nullptr) return WriteMembers(entry, value);
    std::string old = entry.Value();
    // The source is handed just the entry, so the new value has to be in it before the call. If
    // the source refuses "abc" where "12" stood, or there is no source, "12" is put back and the
    // answer is E_FAIL.
    entry.SetValue(std::move(value));
    if (source_ && SUCCEEDED(source_->ApplyProperty(&entry))) return S_OK;
    entry.SetValue(std::move(old));
    entry.Refresh();
    return E_FAIL;
}

// The members record the change and tell their objects; the objects' own follow-up changes
// join the same undo step.
HRESULT CQXDEV_PropertiesView::WriteMembers(const CQXDEV_PropertyEntry& entry, const std::string& value) {
    const CQXDEV_PropertyMembers& members = *entry.Members();
    // The check comes before the undo group is opened, so a refused value leaves neither a change
    // nor an empty undo step. What is written is the accepted form, not the text as typed.
    std::optional<std::string> accepted = members.Accepted(value);
    if (!accepted) {
        const std::string refusal = "\"" + value + "\" is not a valid value for " + entry.Name() + " (" + members.TypeName() + ").";
        MessageBoxA(window_, refusal.c_str(), kRefusalCaption, MB_OK | MB_ICONSTOP);
        return E_FAIL;
    }
    const bool opened = undo_ && SUCCEEDED(undo_->BeginGroup(nullptr));
    const bool written = members.Write(*accepted);
    // Closed whether or not the write succeeded, but only if it was opened; a group left open
    // would take in later, unrelated changes.
    if (opened) undo_->EndGroup();
    // The test matters because InvalidateRect with a null window redraws all windows.
    if (window_ != nullptr) InvalidateRect(window_, nullptr, TRUE);
    return written ? S_OK : E_FAIL;
}

HRESULT CQXDEV_PropertiesView::EditText(const std::string& name, const std::string& text) {
    CQXDEV_PropertyEntry* entry = EditableEntry(name);
    return entry == nullptr ? E_FAIL : Apply(*entry, text);
}

HRESULT CQXDEV_PropertiesView::TickBox(const std::string& name, bool ticked) {
    CQXDEV_PropertyEntry* entry = EditableEntry(name);
    return entry == nullptr || !IsFlag(*entry) ? E_FAIL : Apply(*entry, entry->FlagValue(ticked));
}

HRESULT CQXDEV_PropertiesView::PickChoice(const std::string& name, const std::string& choiceText) {
    CQXDEV_PropertyEntry* entry = EditableEntry(name);
    // Looks the choice up by the text shown to the person; its value is what gets applied.
    const QXDEV_PropertyChoice* choice = entry == nullptr ? nullptr : entry->ChoiceWithText(choiceText);
    return choice == nullptr ? E_FAIL : Apply(*entry, choice->value);
}

HRESULT CQXDEV_PropertiesView::PressButton(const std::string& name) {
    CQXDEV_PropertyEntry* entry = EditableEntry(name);
    if (entry == nullptr || !source_) return E_FAIL;
    CQX_IfacePtr<CQXDEV_PropertyEntry> held(entry);
    PropertyEditRequest request{list_.Get(), entry, nullptr};
    HRESULT result = source_->EditProperty(entry, QXDEV_EDIT_BUTTON, &request);
    // The returned text is taken over before the result is tested, so it is released on failure
    // too.
    CQX_IfacePtr<IQXVM_String> edited = CQX_IfacePtr<IQXVM_String>::Adopt(request.editedText);
    if (FAILED(result)) return result;
    // Success without a text means there is nothing to apply. A text goes through Apply like a
    // typed value and can still be refused there.
    return edited ? Apply(*entry, qxdev::TextOf(edited.Get())) : S_OK;
}

// The two creators differ just in the code, which GetCode answers and which decides the find and
// activate messages the view responds to.
HRESULT QXDEV_CreatePropertiesView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view) {
    return CreateView("QXPL", container, pane, parent, view);
}

HRESULT QXDEV_CreatePSView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view) {
    return CreateView("QXPS", container, pane, parent, view);
}
