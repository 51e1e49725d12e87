// "ComboBox": simple, drop-down (both with an "Edit" child, id 1001) and drop-down list. The
// list keeps the items; the edit child (or, for drop-down lists, the combo's own text) shows
// the selected one, so a drop-down list refuses WM_SETTEXT. Changes by message tell nobody; a
// person's choice sends CBN_SELCHANGE and CBN_SELENDOK, typing in the edit CBN_EDITUPDATE and
// CBN_EDITCHANGE. A combo box whose list drops down makes itself as high as its edit field and
// edges, at creation and when its font changes; the height it was given is its list's. The
// edit child spans the client width.
#include "platform/win32/combo_box_control.h"

#include "platform/win32/control_support.h"

namespace qxwin {
namespace {

constexpr int kEditId = 1001;

struct ComboState : ControlState {
    ItemList items;
    // Index into `items`, or CB_ERR for no selection; Add and Delete shift it so that it stays on
    // the same item.
    int current = CB_ERR;
    bool dropped = false;
    // Stays null for a drop-down list, and the functions below tell that kind by it.
    HWND edit = nullptr;
    bool settingEdit = false;  // the combo is changing its edit's text: no CBN_EDITCHANGE
};

// The kind is a number in the two lowest style bits, not a set of flags, so it must be compared as
// a whole.
UINT KindOf(HWND combo) { return StyleOf(combo) & 3; }
ComboState* State(HWND combo) { return StateOf<ComboState>(combo); }

void ShowText(HWND combo, const std::string& text) {
    ComboState* state = State(combo);
    if (state->edit == nullptr) {
        // Goes straight to the default procedure, because WM_SETTEXT sent to the combo itself
        // would be refused by TextMessage.
        DefWindowProcA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        return;
    }
    // The edit reports its change through WM_COMMAND while the call runs, and OnEditCommand drops
    // such reports as long as this is set.
    state->settingEdit = true;
    SetWindowTextA(state->edit, text.c_str());
    state->settingEdit = false;
}

// An index that is not valid clears both the selection and the shown text, and the answer is then
// CB_ERR.
LRESULT SetCurrent(HWND combo, WPARAM index) {
    ComboState* state = State(combo);
    state->current = state->items.Valid(index) ? static_cast<int>(index) : CB_ERR;
    ShowText(combo, state->current == CB_ERR ? "" : state->items[index].text);
    return state->current;
}

LRESULT Add(HWND combo, int index, LPARAM text, bool sorted) {
    ComboState* state = State(combo);
    std::string added = text != 0 ? reinterpret_cast<LPCSTR>(text) : "";
    int at = sorted ? state->items.InsertSorted(added, 0) : state->items.Insert(index, added, 0);
    // An item put at or before the selected one pushes it down: with 2 selected, inserting at 1 or
    // 2 makes it 3, and inserting at 3 leaves it alone.
    if (state->current != CB_ERR && state->current >= at) ++state->current;
    return at;
}

LRESULT Delete(HWND combo, WPARAM index) {
    ComboState* state = State(combo);
    if (!state->items.Valid(index)) return CB_ERR;
    state->items.Erase(static_cast<int>(index));
    // With 3 selected, deleting 1 makes it 2, and deleting 3 leaves no selection. The answer is
    // the number of items left.
    if (state->current == static_cast<int>(index)) state->current = CB_ERR;
    else if (state->current > static_cast<int>(index)) --state->current;
    return state->items.Count();
}

LRESULT ShowDropDown(HWND combo, bool show) {
    ComboState* state = State(combo);
    // The parent may have destroyed the box while it heard of the choice.
    if (state == nullptr) return FALSE;
    // The list of a simple box never drops, and asking for the state it is already in sends no
    // notification.
    if (KindOf(combo) == CBS_SIMPLE || state->dropped == show) return TRUE;
    if (show) NotifyParent(combo, CBN_DROPDOWN);
    state->dropped = show;
    // The flag is cleared first, so a parent that asks CB_GETDROPPEDSTATE on hearing this gets 0.
    if (!show) NotifyParent(combo, CBN_CLOSEUP);
    return TRUE;
}

// The edit's own answer is dropped, so this suits only messages whose result nobody needs. A
// drop-down list, having no edit, answers CB_ERR.
LRESULT ForwardToEdit(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND edit = State(combo)->edit;
    if (edit == nullptr) return CB_ERR;
    SendMessageA(edit, message, wParam, lParam);
    return TRUE;
}

// The height of the edit field: a line of the font and a pixel above and below.
int EditFieldHeight(HWND combo) { return ItemHeight(combo) + 2; }

void FitToEditField(HWND combo) {
    if (KindOf(combo) == CBS_SIMPLE) return;
    RECT place{};
    GetWindowRect(combo, &place);
    // With an item height of 16 and an edge of 2, the field is 18 high and the box 22. A simple
    // box keeps the height it was given.
    const int height = EditFieldHeight(combo) + 2 * GetSystemMetrics(SM_CYEDGE);
    SetWindowPos(combo, nullptr, 0, 0, place.right - place.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT OnCreate(HWND combo) {
    // Done before the edit exists, so a WM_SIZE arriving meanwhile finds `edit` null and moves
    // nothing.
    FitToEditField(combo);
    if (KindOf(combo) == CBS_DROPDOWNLIST) return 0;
    RECT client;
    GetClientRect(combo, &client);
    State(combo)->edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, client.right,
                                         EditFieldHeight(combo), combo, reinterpret_cast<HMENU>(kEditId),
                                         reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(combo, GWLP_HINSTANCE)), nullptr);
    // Answering -1 to WM_CREATE makes the creation of the combo fail as well.
    return State(combo)->edit == nullptr ? -1 : 0;
}

LRESULT OnEditCommand(HWND combo, WPARAM wParam, LPARAM lParam) {
    ComboState* state = State(combo);
    // Commands from other windows are ignored, and so is what the edit sends while it is being
    // created, since `edit` is not yet set.
    if (reinterpret_cast<HWND>(lParam) != state->edit || state->settingEdit) return 0;
    if (HIWORD(wParam) == EN_UPDATE) NotifyParent(combo, CBN_EDITUPDATE);
    if (HIWORD(wParam) == EN_CHANGE) NotifyParent(combo, CBN_EDITCHANGE);
    if (HIWORD(wParam) == EN_SETFOCUS) NotifyParent(combo, CBN_SETFOCUS);
    if (HIWORD(wParam) == EN_KILLFOCUS) NotifyParent(combo, CBN_KILLFOCUS);
    return 0;
}

// A drop-down list shows only its entries: setting its text is refused.
LRESULT TextMessage(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboState* state = State(combo);
    if (state->edit == nullptr && message == WM_SETTEXT) return CB_ERR;
    if (state->edit == nullptr) return DefWindowProcA(combo, message, wParam, lParam);
    // Reading goes to the edit, so the answer is what was typed there and not the text of the
    // selected item.
    if (message != WM_SETTEXT) return SendMessageA(state->edit, message, wParam, lParam);
    ShowText(combo, lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "");
    return TRUE;
}

// When nothing matches, SetCurrent is not reached, and the selection and the shown text stay as
// they were.
LRESULT SelectString(HWND combo, WPARAM after, LPARAM text) {
    if (text == 0) return CB_ERR;
    int found = State(combo)->items.Find(static_cast<int>(after), reinterpret_cast<LPCSTR>(text), false);
    return found == CB_ERR ? CB_ERR : SetCurrent(combo, static_cast<WPARAM>(found));
}

LRESULT Find(HWND combo, WPARAM after, LPARAM text, bool exact) {
    return text == 0 ? CB_ERR : State(combo)->items.Find(static_cast<int>(after), reinterpret_cast<LPCSTR>(text), exact);
}

LRESULT ItemMessage(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    ItemList& items = State(combo)->items;
    switch (message) {
    case CB_GETLBTEXT: return items.CopyText(wParam, lParam);
    case CB_GETLBTEXTLEN: return items.TextLength(wParam);
    // An item whose data are -1 gives the same answer as an index that is not valid.
    case CB_GETITEMDATA: return items.Valid(wParam) ? static_cast<LRESULT>(items[wParam].data) : CB_ERR;
    case CB_SETITEMDATA:
        if (!items.Valid(wParam)) return CB_ERR;
        items[wParam].data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    }
    return CB_ERR;
}

}  // namespace

bool UserChooseComboItem(HWND combo, int index) {
    if (State(combo) == nullptr || !State(combo)->items.Valid(static_cast<WPARAM>(index))) return false;
    // The choice is stored and shown before the parent hears of it, so a handler that reads the
    // selection or text gets the new one. The parent is told even when the same item is chosen
    // again.
    SetCurrent(combo, static_cast<WPARAM>(index));
    NotifyParent(combo, CBN_SELCHANGE);
    NotifyParent(combo, CBN_SELENDOK);
    ShowDropDown(combo, false);
    return true;
}

LRESULT CALLBACK ComboBoxProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    if (HandleCommonMessage<ComboState>(combo, message, wParam, &answer)) {
        // The font is the one common message that needs more work here: the edit must get it too,
        // and the box height follows from it.
        if (message != WM_SETFONT) return answer;
        if (State(combo)->edit != nullptr) SendMessageA(State(combo)->edit, message, wParam, lParam);
        FitToEditField(combo);
        return answer;
    }
    ComboState* state = State(combo);
    switch (message) {
    case WM_CREATE: return OnCreate(combo);
    case WM_SIZE:
        // The height comes from the font and not from the message, so the edit of a simple box
        // stays one line high above its list.
        if (state->edit != nullptr) MoveWindow(state->edit, 0, 0, LOWORD(lParam), EditFieldHeight(combo), TRUE);
        return 0;
    case WM_COMMAND: return OnEditCommand(combo, wParam, lParam);
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return TextMessage(combo, message, wParam, lParam);
    // The index plays no part when the box sorts, as InsertSorted finds the place itself.
    case CB_ADDSTRING: return Add(combo, -1, lParam, (StyleOf(combo) & CBS_SORT) != 0);
    case CB_INSERTSTRING:
        // An index equal to the count is allowed and puts the item last. The place asked for is
        // used even in a box with CBS_SORT.
        return static_cast<int>(wParam) > state->items.Count() ? CB_ERR : Add(combo, static_cast<int>(wParam), lParam, false);
    case CB_DELETESTRING: return Delete(combo, wParam);
    case CB_RESETCONTENT: state->items.Clear(); state->current = CB_ERR; return CB_OKAY;
    case CB_GETCOUNT: return state->items.Count();
    case CB_SETCURSEL: return SetCurrent(combo, wParam);
    case CB_GETCURSEL: return state->current;
    case CB_FINDSTRING: return Find(combo, wParam, lParam, false);
    case CB_FINDSTRINGEXACT: return Find(combo, wParam, lParam, true);
    case CB_SELECTSTRING: return SelectString(combo, wParam, lParam);
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN:
    case CB_GETITEMDATA:
    case CB_SETITEMDATA: return ItemMessage(combo, message, wParam, lParam);
    case CB_LIMITTEXT: return ForwardToEdit(combo, EM_LIMITTEXT, wParam, 0);
    // Both ends come packed as 16-bit halves of lParam. Widening them through short keeps -1
    // intact: halves 0 and 0xFFFF become 0 and -1, which selects all the text.
    case CB_SETEDITSEL: return ForwardToEdit(combo, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))), static_cast<short>(HIWORD(lParam)));
    // Sent directly instead of through ForwardToEdit, because the caller needs the edit's answer.
    case CB_GETEDITSEL: return state->edit != nullptr ? SendMessageA(state->edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SHOWDROPDOWN: return ShowDropDown(combo, wParam != 0);
    case CB_GETDROPPEDSTATE: return state->dropped;
    case WM_LBUTTONDOWN:
        // A drop-down list takes the focus itself; in the other kinds the edit does.
        SetFocus(state->edit != nullptr ? state->edit : combo);
        ShowDropDown(combo, !state->dropped);
        return 0;
    // Asks the dialog to leave arrow keys and characters to the combo instead of using them to
    // move between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    }
    return DefWindowProcA(combo, message, wParam, lParam);
}

}  // namespace qxwin
