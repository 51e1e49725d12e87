// The prototype pane's object and window: construction, creation, the window procedure, its
// end, the accessors of the script view and the module's message helpers of the pane.
#include "painters/script/prototype_view.h"

#include "platform/qxdev/library_lookups.h"

#include <cstdarg>
#include <vector>

#include "framework/controls/controls_painter.h"
#include "surface/objects/object_root.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "painters/script/function_painter_service.h"
#include "painters/script/script_view.h"
#include "platform/host/drop_target_registry.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

namespace {

// Counts the pane objects between constructor and destructor, not their windows. The step from 0
// to 1 registers the window class and the step back to 0 unregisters it, so both must stay paired
// with this count.
LONG g_liveViews = 0;

// The read cursor of the declaration compile, one for the process.
const char* g_prototypeCursor = "";

constexpr DWORD kViewStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL;
// A positive height asks GDI for the cell height, internal leading included; a negative one would
// ask for the character height.
constexpr LONG kFontHeight = 13;
constexpr LONG kFontWeight = 400;

// A module string of any length.
std::string ModuleString(UINT stringId) {
    std::vector<char> text(256);
    // LoadStringA reports a cut string as size - 1 characters, the same as one that just fits, so
    // that result doubles the buffer and loads again: 255 characters in 256 bytes lead to a second
    // load into 512. A missing string gives 0 and leaves the zeroed buffer, hence the empty text.
    while (LoadStringA(g_qxwsProcess.workspaceInstance, stringId, text.data(), int(text.size())) >= int(text.size()) - 1)
        text.resize(text.size() * 2);
    return text.data();
}

}  // namespace

LONG CQXWS_PrototypeView::LiveCount() { return g_liveViews; }

CQXWS_PrototypeView::CQXWS_PrototypeView(IQXWS_ServiceContainer* container, CQXWS_ScriptView* owner, IQXWS_NotifyBus* notifyBus)
    : context(owner != nullptr ? owner->context : nullptr), site(container), bus(notifyBus), scriptView(owner) {
    autoDelete = FALSE;
    routineClass = objectClass = QXVM_NONE_ID;
    // The class must exist before Create can make a window of it, and only the first live pane
    // registers it.
    if (++g_liveViews == 1)
        RegisterWndClass(this, kPrototypeViewClass, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, g_qxwsProcess.workspaceInstance,
                         nullptr, LoadCursorA(nullptr, IDC_ARROW), COLOR_BTNFACE, 0, 0);
}

CQXWS_PrototypeView::~CQXWS_PrototypeView() {
    // Goes through the whole row array, not just argumentCount rows, so no wrapper's unbinding
    // depends on the count being right.
    for (int row = kPrototypeRowLimit - 1; row >= 0; --row) UnbindRow(row);
    // Windows refuses to unregister a class that still has windows. The reference each window
    // holds until its final message keeps its pane, and so this count, up until then.
    if (--g_liveViews == 0) UnregisterClassA(kPrototypeViewClass, g_qxwsProcess.workspaceInstance);
    FreeArgumentBlocks();
    if (font != nullptr) DeleteObject(font);
}

HRESULT CQXWS_PrototypeView::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    // The four accepted ids all get the same IQXWS_DropTarget pointer, so IUnknown queries give
    // one identity. For an unknown id the caller's pointer is set to null and no reference is
    // added.
    const bool known = IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IQXWS_View) ||
                       IsEqualGUID(iid, IID_IQXWS_DragDropService) || IsEqualGUID(iid, IID_IQXWS_DropTarget);
    *object = known ? static_cast<IQXWS_DropTarget*>(this) : nullptr;
    if (!known) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

// The count starts at 1, which is the maker's own reference; the maker releases it without a prior
// AddRef.
ULONG CQXWS_PrototypeView::AddRef() { return ++referenceCount; }

ULONG CQXWS_PrototypeView::Release() {
    // The new count is kept in a local because the object, and referenceCount with it, may be gone
    // by the return.
    const ULONG left = --referenceCount;
    if (left == 0) delete this;  // by hand: the pane's own count ends it
    return left;
}

// Without a controls painter the pane declares a global function (of the first library of the
// list, which the first sizing reads: a failed read of the list cannot be told from an empty
// list, so it is not read here, where a failure must refuse the pane); with one it shows the
// painted object's events and functions.
HRESULT CQXWS_PrototypeView::Create(HWND parent) {
    if (auto service = QueryServiceAs<IUnknown>(site.Get(), IID_IQXWS_ControlPainter)) {
        CQXWS_ControlPainter* painter = CQXWS_ControlPainter::FromService(service.Get());
        // A painter with no painted object leaves both classes at QXVM_NONE_ID.
        routineClass = objectClass = painter->PaintedObject != nullptr ? painter->PaintedObject->ClassId : QXVM_NONE_ID;
        painterWindow = painter->Window();
        frameWindow = GetParent(painterWindow);
        routineMode = QXWS_ROUTINE_EVENT;
    } else {
        // Keeps the group word of the constructor's QXVM_NONE_ID and puts QXVM_CLASS_NONE in the
        // class part; objectClass stays as constructed.
        routineClass = QXVM_MakeTypeId(QXVM_GroupWord(routineClass), QXVM_CLASS_NONE);
        declarationKind = QXWS_DECL_GLOBAL_FUNCTION;
        routineMode = QXWS_ROUTINE_FUNCTION;
        if (auto function = QueryServiceAs<IQXWS_FunctionPainter>(site.Get(), IID_IQXWS_FunctionPainter)) {
            painterWindow = function->GetWindow();
            frameWindow = painterWindow != nullptr ? GetParent(painterWindow) : nullptr;
        }
    }
    LOGFONTA description{};
    description.lfHeight = kFontHeight;
    description.lfWeight = kFontWeight;
    description.lfCharSet = ANSI_CHARSET;
    lstrcpynA(description.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    font = QXVM_CreateFontIndirect(&description);
    // The font and the argument blocks come before the window, so a failure of either returns with
    // no window made; the destructor frees what was already allocated.
    if (font == nullptr) return E_OUTOFMEMORY;
    int averageWidth = 0;
    QXWS_GetFontMetrics(&averageWidth, &lineHeight, font);
    if (!AllocArgumentBlocks(FALSE)) return E_OUTOFMEMORY;
    // The window starts with no size; the layout runs from WM_SIZE when it is given one.
    if (FAILED(CreateWnd(this, 0, kPrototypeViewClass, "Prototype", kViewStyle, 0, 0, 0, 0, parent, nullptr,
                         g_qxwsProcess.workspaceInstance)))
        return E_FAIL;
    AddRef();  // the window's, released by its final message
    HRESULT registered = S_OK;
    if (auto dragDrop = QueryServiceAs<IQXWS_DragDropService>(site.Get(), IID_IQXWS_DragDropService))
        registered = dragDrop->RegisterDropTarget(window, this);
    if (auto targets = QueryServiceAs<IQXWS_DropTargetRegistry>(site.Get(), IID_IQXWS_DropTargetRegistry)) {
        // The first failed registration stops the later ones, since each is tried only while the
        // result so far is a success.
        if (SUCCEEDED(registered)) registered = targets->RegisterDropTarget(window, this);
        if (SUCCEEDED(registered)) registered = targets->RegisterOleDropTarget(window, this);
    }
    // Only running out of memory is reported; after other registration failures the pane goes on
    // without full drop support. Even with E_OUTOFMEMORY here the window exists and holds its
    // reference.
    return registered == E_OUTOFMEMORY ? E_OUTOFMEMORY : S_OK;
}

LRESULT CQXWS_PrototypeView::OnDestroy() {
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_IDLE_STATUS, 0);
    // From here on WarnStatus reports with kStatusClosing instead of kStatusError.
    isDestroyed = TRUE;
    // The revocations need the window handle, which is still set here; OnFinalMessage clears it
    // later.
    if (auto dragDrop = QueryServiceAs<IQXWS_DragDropService>(site.Get(), IID_IQXWS_DragDropService))
        dragDrop->RevokeDropTarget(window);
    if (auto targets = QueryServiceAs<IQXWS_DropTargetRegistry>(site.Get(), IID_IQXWS_DropTargetRegistry)) {
        targets->RevokeDropTarget(window);
        targets->RevokeOleDropTarget(window);
    }
    return 1;
}

// The window's end drops its reference: the object may go only once its window has had its last
// message, whoever held it before.
LRESULT CQXWS_PrototypeView::OnFinalMessage() {
    // Cleared before Release, which may delete the object; no member may be touched after that
    // call.
    window = nullptr;
    Release();
    return 0;
}

LRESULT CQXWS_PrototypeView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        return QXWS_LayoutPrototypeView();
    case WM_DESTROY:
        return OnDestroy();
    case WM_SETFOCUS:
    case WM_LBUTTONUP:
        // Activation comes on top of the normal handling: the break passes the message on to the
        // base procedure, unlike the cases that return.
        if (scriptView != nullptr) scriptView->ActivateIfInactive();
        break;
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    case WM_HSCROLL:
        // The thumb position is the signed high word, so 0xFFFF arrives as -1 and not as 65535.
        return OnHScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
    case WM_VSCROLL:
        return OnVScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
    case WM_RBUTTONDOWN:
        return 1;
    case WM_RBUTTONUP:
        ShowContextMenu();
        // Returned without the default handling, which would turn the button's release into a
        // WM_CONTEXTMENU message as well.
        return 0;
    }
    return CQX_Wnd::WindowProc(message, wParam, lParam);
}

void CQXWS_PrototypeView::SetShowLabels(BOOL show) {
    // Compared as truth values, so 1 and any other nonzero value count as the same state; an
    // unchanged state costs no new layout.
    if ((show != FALSE) == (showLabels != FALSE)) return;
    showLabels = !showLabels;
    for (HWND label : {accessLabel, returnTypeLabel, nameLabel}) ShowWindow(label, showLabels ? SW_SHOW : SW_HIDE);
    // The column headings of the arguments also need at least one row; with argumentCount 0 they
    // stay hidden even when labels are on.
    for (HWND label : {passByLabel, argumentTypeLabel, argumentNameLabel})
        ShowWindow(label, showLabels && argumentCount > 0 ? SW_SHOW : SW_HIDE);
    QXWS_LayoutPrototypeView();
}

BOOL CQXWS_PrototypeView::GetShowLabels() { return showLabels; }

void CQXWS_PrototypeView::CommitFocusedField() { CommitField(GetFocus()); }

void CQXWS_PrototypeView::SetCommitSuspended(BOOL suspended) { commitSuspended = suspended; }

DWORD CQXWS_PrototypeView::GetReturnTypeState() { return IsWindowEnabled(returnTypeBox) ? 1 : 2; }

LONG CQXWS_PrototypeView::FocusFirstField() {
    if (scriptView != nullptr) scriptView->ActivateIfInactive();
    FocusDeclarationStart();
    return 1;
}

void CQXWS_PrototypeView::WarnStatus(UINT stringId, const char* argument) {
    MessageBeep(0);
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, stringId, isDestroyed ? kStatusClosing : kStatusError,
                        argument);
}

// The current library, the search list's first (the style library ends the list).
void CQXWS_PrototypeView::TakeFirstLibrary() {
    // Starts empty, so without a context the library path is cleared and does not keep its old
    // value.
    char current[MAX_PATH] = {};
    if (context != nullptr) QXDEV_GetCurrentLibrary(context, current);
    libraryPath = current;
}

// Helpers over the controls.

std::string CQXWS_PrototypeView::TextOf(HWND control) {
    if (control == nullptr) return {};
    const LRESULT length = SendMessageA(control, WM_GETTEXTLENGTH, 0, 0);
    // One byte more for the terminator, which WM_GETTEXT counts in the size it is given but not in
    // its answer: "int" has length 3, gets a buffer of 4 and is cut back to the 3 copied. The
    // announced length may exceed the real one, so the copied count decides.
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const LRESULT copied = SendMessageA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

void CQXWS_PrototypeView::SetText(HWND control, const std::string& text) {
    if (control != nullptr) SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

DWORD CQXWS_PrototypeView::Selection(HWND comboBox) {
    const LRESULT selected = SendMessageA(comboBox, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers -1 when nothing is selected; that becomes 0, so callers cannot tell it
    // from the first item.
    return selected < 0 ? 0 : static_cast<DWORD>(selected);
}

HWND CQXWS_PrototypeView::EditOf(HWND comboBox) const {
    return comboBox != nullptr ? GetWindow(comboBox, GW_CHILD) : nullptr;
}

int CQXWS_PrototypeView::RowOf(HWND control, HWND PrototypeRow::*which) const {
    // Without this test a null control would match a row whose control is null too.
    if (control == nullptr) return -1;
    for (int row = 0; row < argumentCount; ++row) {
        HWND candidate = rows[row].*which;
        // The focus of an editable combo box lies in its edit child, so the type column matches
        // either window.
        if (candidate == control || (which == &PrototypeRow::type && EditOf(candidate) == control)) return row;
    }
    return -1;
}

int CQXWS_PrototypeView::FocusedRow() const {
    HWND focus = GetFocus();
    for (HWND PrototypeRow::*which : {&PrototypeRow::passBy, &PrototypeRow::type, &PrototypeRow::name})
        if (int row = RowOf(focus, which); row >= 0) return row;
    return -1;
}

void CQXWS_PrototypeView::FocusWithText(HWND control, size_t length) {
    FocusField(control);
    char className[16] = {};
    GetClassNameA(control, className, sizeof className);
    // A combo box takes start and end packed into one value, an edit field takes them as separate
    // parameters. For length 5 the combo box gets 0x00050000, the edit field 0 and 5.
    if (lstrcmpiA(className, "combobox") == 0) SendMessageA(control, CB_SETEDITSEL, 0, MAKELPARAM(0, length));
    else SendMessageA(control, EM_SETSEL, 0, static_cast<LPARAM>(length));
}

void CQXWS_PrototypeView::SetRowEnabled(int row, BOOL enabled) {
    for (HWND control : {rows[row].passBy, rows[row].type, rows[row].name}) EnableWindow(control, enabled);
}

void CQXWS_PrototypeView::EnableRows(BOOL enabled) {
    for (int row = 0; row < argumentCount; ++row) SetRowEnabled(row, enabled);
}

void CQXWS_PrototypeView::DestroyRows() {
    for (int row = 0; row < argumentCount; ++row) {
        // The wrappers let go before their windows are destroyed. The committed values of the row
        // stay until SetRowValues replaces them.
        UnbindRow(row);
        for (HWND* control : {&rows[row].passBy, &rows[row].type, &rows[row].name}) {
            if (*control != nullptr) DestroyWindow(*control);
            *control = nullptr;
        }
    }
    argumentCount = 0;
}

void CQXWS_PrototypeView::BindRow(int row) {
    PrototypeRow& at = rows[row];
    at.passByWrapper.Bind(at.passBy);
    // The typing goes to the combo box's edit child, so that is what gets wrapped. The row's
    // controls must exist before this call.
    at.typeWrapper.Bind(EditOf(at.type));
    at.nameWrapper.Bind(at.name);
}

void CQXWS_PrototypeView::UnbindRow(int row) {
    rows[row].passByWrapper.Unbind();
    rows[row].typeWrapper.Unbind();
    rows[row].nameWrapper.Unbind();
}

// The row shows the values, and they become its committed values.
void CQXWS_PrototypeView::SetRowValues(int row, DWORD pass, const std::string& type, const std::string& name) {
    PrototypeRow& at = rows[row];
    // Takes a list index, not a run-time pass kind: read-only is 2 here, not 3. An index past the
    // list's end clears the selection, and Selection then commits 0.
    SendMessageA(at.passBy, CB_SETCURSEL, pass, 0);
    SetText(at.type, type);
    SetText(at.name, name);
    // Read back from the controls, not copied from the parameters, so that later comparisons are
    // against what the controls really answer.
    at.committedPass = Selection(at.passBy);
    at.committedType = TextOf(at.type);
    at.committedName = TextOf(at.name);
}

void CQXWS_PrototypeView::RedrawAll() {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CQXWS_PrototypeView::BroadcastModified() {
    DWORD answer = 0;
    if (bus != nullptr) bus->Broadcast(nullptr, QXWSN_MODIFIED, 0, reinterpret_cast<LPARAM>(&answer));
}

// The module's helpers of the pane.

QXWS_PrototypeReader QXWS_SetPrototypeSource(const char* text) {
    // Only the pointer is kept, so the text must stay alive and unchanged while it is read. A
    // second call before the end moves the one shared cursor to its own text.
    g_prototypeCursor = text != nullptr ? text : "";
    return QXWS_PrototypeGetChar;
}

char QXWS_PrototypeGetChar(void) {
    const char character = *g_prototypeCursor;
    if (character != '\0') ++g_prototypeCursor;
    return character;
}

int QXWS_ShowPrototypeMessage(CQXWS_PrototypeView* view, UINT style, UINT stringId, ...) {
    const std::string format = ModuleString(stringId);
    std::vector<char> text(format.size() + 256);
    for (;;) {
        va_list arguments;
        // The argument list is started anew for each pass, because formatting uses it up.
        va_start(arguments, stringId);
        const int written = qxwin::FormatV(text.data(), text.size(), format.c_str(), arguments);
        va_end(arguments);
        if (static_cast<size_t>(written) + 1 < text.size()) break;
        text.resize(text.size() * 2);
    }
    const std::string caption = ModuleString(QXWS_IDS_SCRIPT);
    return MessageBoxA(view != nullptr ? view->window : nullptr, text.data(), caption.c_str(), style);
}

const char* QXWS_LoadStaticString(UINT stringId) {
    static char buffer[128];
    // Texts longer than 127 characters are cut to fit the buffer and its terminator.
    if (LoadStringA(g_qxwsProcess.workspaceInstance, stringId, buffer, sizeof buffer) == 0) buffer[0] = '\0';
    return buffer;
}

void QXWS_GetFontMetrics(int* averageWidth, int* height, HFONT font) {
    HWND desktop = GetDesktopWindow();
    HDC dc = GetDC(desktop);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // The old font goes back before the context is released; a font still selected into a context
    // cannot be deleted properly by its owner.
    SelectObject(dc, previous);
    ReleaseDC(desktop, dc);
    *averageWidth = metrics.tmAveCharWidth;
    *height = metrics.tmHeight;
}
