/*
 * Builds dialogs from templates and runs the modal ones without a person at the screen.
 * CreateDialogFromTemplate makes the window, enters its DialogState in a map, adds the controls
 * and sends WM_INITDIALOG. RunModal shows and records the dialog, lets an answer from the
 * responder drive it, and cancels it if it is still open. DefDlgProcA offers messages to the
 * program's dialog procedure first and then handles the defaults. EndDialog only marks the state;
 * RunModal reads the result and destroys the window.
 */
#include "platform/win32/dialog_manager.h"

#include <map>

#include "platform/win32/controls.h"
#include "platform/win32/font_model.h"
#include "platform/win32/message_pump.h"
#include "platform/win32/window_internals.h"

namespace qxwin {
namespace {

// A map does not move its entries when others come or go, so a pointer from DialogStateOf holds
// until its own dialog is erased.
std::map<HWND, DialogState>& States() {
    static std::map<HWND, DialogState> states;
    return states;
}

// Messages whose dialog-procedure answer is the result itself rather than DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
    // The WM_CTLCOLOR messages are numbered in a row and answer a brush; the answer to
    // WM_INITDIALOG decides about the focus.
    return message == WM_INITDIALOG || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

HFONT TemplateFont(const DialogResource& resource) {
    if (resource.faceName == nullptr || *resource.faceName == '\0') return nullptr;
    HDC screen = CreateCompatibleDC(nullptr);
    // Negative, so that lfHeight counts the height of the characters and not of the cell: 8 points
    // at 96 pixels an inch give -11.
    int height = -MulDiv(resource.pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    DeleteDC(screen);
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, resource.faceName, LF_FACESIZE);
    return CreateFontIndirectA(&font);
}

// The far edges are scaled from x + cx and y + cy, so that controls sharing an edge in the
// template share it in pixels. With units.cx 7, x 3 and cx 3 span 5 to 11; scaling cx by itself
// would end at 10.
RECT PixelRect(SIZE units, short x, short y, short cx, short cy) {
    return RECT{MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8), MulDiv(x + cx, units.cx, 4), MulDiv(y + cy, units.cy, 8)};
}

// The dialog's window rectangle: the template gives the client area, relative to the
// parent's client area (to the owner's for popup dialogs).
RECT WindowRectOf(const DialogResource& resource, SIZE units, HWND parent) {
    RECT rect = PixelRect(units, resource.x, resource.y, resource.cx, resource.cy);
    AdjustWindowRectEx(&rect, resource.style, FALSE, resource.exStyle);
    // A child's position is already relative to its parent, and DS_ABSALIGN asks for screen
    // coordinates, so neither is moved.
    if (!(resource.style & WS_CHILD) && parent != nullptr && !(resource.style & DS_ABSALIGN)) {
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        OffsetRect(&rect, origin.x, origin.y);
    }
    return rect;
}

// Stops at the first control that cannot be made and leaves the clean-up to the caller. The dialog
// must already be in States.
bool CreateItems(HWND dialog, HINSTANCE instance, const DialogResource& resource, HFONT font, SIZE units) {
    for (const DialogItemTemplate& item : resource.items) {
        RECT rect = PixelRect(units, item.x, item.y, item.cx, item.cy);
        HWND control = CreateWindowExA(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className, item.text,
                                       item.style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                                       rect.bottom - rect.top, dialog, reinterpret_cast<HMENU>(UINT_PTR{item.id}),
                                       instance, nullptr);
        if (control == nullptr) return false;
        if (font != nullptr) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The low style bits mean something else in each class, hence the test of the class name.
        // The last default button in the template wins.
        if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && lstrcmpiA(item.className, "Button") == 0)
            DialogStateOf(dialog)->defaultId = static_cast<int>(item.id);
    }
    return true;
}

HWND FirstTabItem(HWND dialog) { return GetNextDlgTabItem(dialog, nullptr, FALSE); }

void DriveWith(HWND dialog, Responder::Answer& answer) {
    if (answer.kind == ModalKind::PropertySheet) {
        SheetDriver driver(dialog);
        answer.sheet(driver);
    } else {
        DialogDriver driver(dialog);
        answer.dialog(driver);
    }
}

bool Ended(HWND dialog) {
    DialogState* state = DialogStateOf(dialog);
    return state == nullptr || state->ended;
}

// Lets the dialog procedure handle IDCANCEL as it would for a user, and ends the dialog by force
// if that was not enough.
void Cancel(HWND dialog, const ModalRecord& modal) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    PumpModal(modal);
    if (!Ended(dialog)) EndDialog(dialog, IDCANCEL);
}

}  // namespace

DialogState* DialogStateOf(HWND dialog) {
    auto found = States().find(dialog);
    return found == States().end() ? nullptr : &found->second;
}

SIZE DialogBaseUnitsOf(HFONT font) {
    LOGFONTA logFont{};
    GetObjectA(font != nullptr ? font : GetStockObject(SYSTEM_FONT), sizeof logFont, &logFont);
    FontCell cell = FontCellOf(logFont);
    return SIZE{cell.width, cell.height};
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogResource& resource, HWND parent, DLGPROC procedure,
                              LPARAM parameter) {
    HFONT font = TemplateFont(resource);
    SIZE units = DialogBaseUnitsOf(font);
    RECT rect = WindowRectOf(resource, units, parent);
    // Created hidden, so that it appears only after its controls exist and WM_INITDIALOG has
    // filled them.
    HWND dialog = CreateWindowExA(resource.exStyle, "#32770", resource.caption, resource.style & ~WS_VISIBLE, rect.left,
                                  rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, instance,
                                  nullptr);
    if (dialog == nullptr) {
        if (font != nullptr) DeleteObject(font);
        return nullptr;
    }
    // From here the font belongs to the state and is deleted in WM_NCDESTROY, so the failure path
    // below does not delete it, unlike the one above.
    States()[dialog] = DialogState{0, false, font, units, resource.id, IDOK};
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
    if (font != nullptr) SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!CreateItems(dialog, instance, resource, font, units)) {
        DestroyWindow(dialog);
        // Set after DestroyWindow, whose messages could change the last error.
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    HWND focus = FirstTabItem(dialog);
    // A procedure that placed the focus itself answers FALSE. It may also have destroyed windows,
    // hence the IsWindow tests.
    if (SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), parameter) && IsWindow(focus))
        SetFocus(focus);
    if (IsWindow(dialog) && (resource.style & WS_VISIBLE)) ShowWindow(dialog, SW_SHOW);
    return IsWindow(dialog) ? dialog : nullptr;
}

std::vector<std::string> ItemTexts(HWND dialog) {
    std::vector<std::string> texts;
    for (HWND item = GetWindow(dialog, GW_CHILD); item != nullptr; item = GetWindow(item, GW_HWNDNEXT)) {
        std::string text(static_cast<size_t>(GetWindowTextLengthA(item)) + 1, '\0');
        text.resize(static_cast<size_t>(GetWindowTextA(item, text.data(), static_cast<int>(text.size()))));
        texts.push_back(text);
    }
    return texts;
}

INT_PTR RunModal(HWND dialog, HWND owner, const ModalRecord& modal) {
    // EnableWindow answers whether the window was disabled before, so an owner that was already
    // disabled is not enabled at the end.
    bool disabled = owner != nullptr && EnableWindow(owner, FALSE) == FALSE;
    ShowWindow(dialog, SW_SHOW);
    RecordModal(modal);
    // Messages posted during creation are handled before an answer is taken; they may already end
    // the dialog.
    PumpModal(modal);
    Responder::Answer answer;
    if (!Ended(dialog) && TakeAnswer(modal, &answer)) {
        DriveWith(dialog, answer);
        PumpModal(modal);
        if (!Ended(dialog)) ReportModalProblem(modal.Describe() + " is still open after its handler");
    }
    if (!Ended(dialog)) Cancel(dialog, modal);
    // Read before DestroyWindow, which removes the state. A dialog that is already gone counts as
    // cancelled.
    INT_PTR result = DialogStateOf(dialog) != nullptr ? DialogStateOf(dialog)->result : IDCANCEL;
    // Enabled before the dialog goes, because Windows would otherwise activate some other window.
    if (disabled) EnableWindow(owner, TRUE);
    DestroyWindow(dialog);
    return result;
}

}  // namespace qxwin

using qxwin::DialogStateOf;

LRESULT WINAPI DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
    if (procedure != nullptr) {
        // Cleared, so that a procedure that sets no result answers 0 and not what an earlier
        // message left.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
        INT_PTR handled = procedure(dialog, message, wParam, lParam);
        if (handled) return qxwin::AnswersDirectly(message) ? handled : GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
    }
    // Looked up only after the procedure has run, since it may have destroyed the dialog.
    qxwin::DialogState* state = DialogStateOf(dialog);
    switch (message) {
    case WM_CLOSE:
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return 0;
    case WM_GETFONT:
        return state != nullptr ? reinterpret_cast<LRESULT>(state->font) : 0;
    case DM_GETDEFID:
        // DC_HASDEFID in the high word tells ClickDefault that the low word is an id.
        return state != nullptr ? MAKELONG(state->defaultId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (state != nullptr) state->defaultId = static_cast<int>(wParam);
        return TRUE;
    case WM_NCDESTROY:
        if (state != nullptr && state->font != nullptr) DeleteObject(state->font);
        qxwin::States().erase(dialog);
        break;
    }
    return DefWindowProcA(dialog, message, wParam, lParam);
}

// The window stays until RunModal destroys it, so the procedure can go on using it. A second call
// replaces the result.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
    qxwin::DialogState* state = DialogStateOf(dialog);
    if (state == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    state->result = result;
    state->ended = true;
    return TRUE;
}

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter) {
    const qxwin::DialogResource* resource =
        qxwin::FindResourceEntry(instance, &qxwin::ResourceTables::dialogs, templateName);
    if (resource == nullptr) return -1;
    // A child passed as owner is replaced by its top-level window, which is the one to disable.
    HWND topOwner = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
    HWND dialog = qxwin::CreateDialogFromTemplate(instance, *resource, topOwner, procedure, parameter);
    if (dialog == nullptr) return -1;
    qxwin::ModalRecord modal;
    modal.kind = qxwin::ModalKind::Dialog;
    modal.owner = topOwner;
    modal.templateId = resource->id;
    modal.caption = resource->caption != nullptr ? resource->caption : "";
    // Read after WM_INITDIALOG, so the record holds the texts the procedure put in.
    modal.texts = qxwin::ItemTexts(dialog);
    return qxwin::RunModal(dialog, topOwner, modal);
}

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter) {
    const qxwin::DialogResource* resource =
        qxwin::FindResourceEntry(instance, &qxwin::ResourceTables::dialogs, templateName);
    // Modeless: nothing is disabled, pumped or recorded here, and the caller destroys the window.
    return resource == nullptr ? nullptr : qxwin::CreateDialogFromTemplate(instance, *resource, owner, procedure, parameter);
}
