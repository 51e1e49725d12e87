// The prototype pane's controls, their layout and scrolling. L is the line height of the pane's
// font, W the layout width (the client width less 344 when it exceeds 327, else 0) and T = W / 3:
// the three columns (access, return type, name; pass by, type, name) share W.
#include "painters/script/prototype_view.h"

#include "framework/module/module_startup.h"
#include "painters/script/script_view.h"
#include "platform/qxvm/routines.h"
#include "resources/prototype_strings.h"

namespace {

constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_NOPREFIX;
// A drop-down list has no edit child, so the keys arrive at the box itself; kTypeStyle has one and
// lets the user type a type that is not listed.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT | CBS_DISABLENOSCROLL;
constexpr DWORD kTypeStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT | CBS_DISABLENOSCROLL;
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kCheckStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr int kHorizontalLine = 20;
// At a layout width of 0 the three columns start at 5, 112 and 219 and are 107 wide, ending at
// 326, so they just fit this width.
constexpr int kMinimumClientWidth = 327;
constexpr int kLayoutMargin = 344;
constexpr int kScrollBarAllowance = 12;


// A null control is skipped, so a layout can run even if MakeControl failed for one of them.
void Place(HWND control, int x, int y, int width, int height) {
    if (control != nullptr) MoveWindow(control, x, y, width, height, TRUE);
}

// A start of -1 removes the selection. Needed after each move, because resizing an editable combo
// box can leave its text highlighted.
void ClearEditSelection(HWND comboBox) { SendMessageA(comboBox, CB_SETEDITSEL, 0, MAKELPARAM(-1, 0)); }

// CB_INSERTSTRING at -1 appends without sorting, even in a CBS_SORT box, so the items keep the
// order given here.
void AppendItems(HWND comboBox, std::initializer_list<const char*> items) {
    for (const char* item : items) SendMessageA(comboBox, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item));
}

// Relies on the type names having consecutive string ids from the first one on. CB_ADDSTRING sorts
// them in.
void AddTypeNames(HWND comboBox) {
    for (UINT at = 0; at < QXWS_DECLARED_TYPE_COUNT; ++at)
        SendMessageA(comboBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(QXWS_LoadStaticString(QXWS_IDS_FIRST_DECLARED_TYPE + at)));
}

// The control's rectangle in its parent's client coordinates, the ones MoveWindow expects; both
// corners are converted as two points.
RECT PlaceInParent(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The scroll position a request asks for, held between the minimum and the last position.
int ScrolledPosition(const SCROLLINFO& info, int position, int request, int thumb, int line) {
    // The last position that still shows a full page: a maximum of 300 with a page of 100 gives
    // 201.
    const int last = info.nMax == 0 && info.nPage == 0 ? 0 : info.nMax - static_cast<int>(info.nPage) + 1;
    // Requests not listed, such as SB_ENDSCROLL, keep the current position; the callers then get a
    // distance of 0 and nothing moves.
    int wanted = position;
    switch (request) {
    case SB_LINEUP: wanted = position - line; break;
    case SB_LINEDOWN: wanted = position + line; break;
    case SB_PAGEUP: wanted = position - static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: wanted = position + static_cast<int>(info.nPage); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: wanted = thumb; break;
    case SB_TOP: wanted = info.nMin; break;
    case SB_BOTTOM: wanted = last; break;
    }
    if (wanted > last) wanted = last;
    // Tested after the upper bound so that the minimum wins when the page exceeds the range: a
    // maximum of 100 and a page of 300 give a last position of -199, which becomes 0.
    if (wanted < info.nMin) wanted = info.nMin;
    return wanted;
}

}  // namespace

// The height of the rows plus the fixed parts. An event needs 22 more than a function for the line
// with External and the event id; labels add one text line for the header and another once there
// are arguments.
int CQXWS_PrototypeView::ContentHeight() const {
    int height = kPrototypeRowHeight * argumentCount + (routineMode == QXWS_ROUTINE_EVENT ? 76 : 54);
    if (showLabels) height += lineHeight + (argumentCount > 0 ? lineHeight : 0);
    return height;
}

// Creates the controls on the first call with a real size and places them on later ones, then
// resets both scroll bars. Returns 0 if the client area is empty, which puts creation off until
// the window has a size.
LRESULT CQXWS_PrototypeView::QXWS_LayoutPrototypeView() {
    RECT client{};
    GetClientRect(window, &client);
    if (client.left == 0 && client.top == 0 && client.right == 0 && client.bottom == 0) return 0;
    int verticalMaximum = ContentHeight();
    horizontalScrolling = verticalScrolling = TRUE;
    layoutWidth = client.right > kMinimumClientWidth ? client.right - kLayoutMargin : 0;
    // Creating the controls can load a routine, and FillFromRoutine calls this method again. By
    // then nameField is set, so the inner call takes the placing branch and the recursion ends.
    if (nameField == nullptr) {
        // Must come before the controls are made, since QXWS_CreatePrototypeControls passes
        // libraryPath on with a waiting routine.
        if (declarationKind == QXWS_DECL_GLOBAL_FUNCTION && libraryPath.empty()) TakeFirstLibrary();
        QXWS_CreatePrototypeControls();
        EntryLocation current{};
        if (scriptView != nullptr) scriptView->ShowCurrentRoutine(&current);
        if ((scriptView == nullptr || current.RoutineNumber == QXWS_NO_ROUTINE) && declarationKind == QXWS_DECL_GLOBAL_FUNCTION)
            NewDeclaration(QXWS_CMD_NEW_FUNCTION);
        // The height above was measured before the controls and any new rows existed, so the rows
        // are added here.
        verticalMaximum += kPrototypeRowHeight * argumentCount;
    } else {
        if (rowShiftPending) ShiftRowsBelow(rowShiftRow);
        if (tailShiftPending) ShiftThrowsBlock(tailShiftRow);
        PositionControls();
        verticalMaximum = ContentHeight();
    }
    if (horizontalScrolling) {
        // The range is fixed at the minimum width. A client width of 250 gives a page of 233 and a
        // last position of 95; at 400 the page covers the range and the bar stays visible but
        // disabled.
        SCROLLINFO info{sizeof info, SIF_ALL | SIF_DISABLENOSCROLL, 0, kMinimumClientWidth, 0, 0, 0};
        info.nPage = static_cast<UINT>(client.right - (verticalScrolling ? kScrollBarAllowance : 0) - 5);
        SetScrollInfo(window, SB_HORZ, &info, TRUE);
        // Back to 0 because the placement has just put the controls at their unscrolled places;
        // keeping the old value would make later scroll distances wrong. The same holds for the
        // vertical position below.
        horizontalPosition = 0;
    }
    if (verticalScrolling) {
        SCROLLINFO info{sizeof info, SIF_ALL | SIF_DISABLENOSCROLL, 0, verticalMaximum, 0, 0, 0};
        info.nPage = static_cast<UINT>(client.bottom - (horizontalScrolling ? kScrollBarAllowance : 0));
        SetScrollInfo(window, SB_VERT, &info, TRUE);
        verticalPosition = 0;
    }
    return 1;
}

// Makes a child without size; the caller places it afterwards. The menu argument is null, so all
// controls share the id 0 and can be told apart by window handle only. Returns null on failure.
HWND CQXWS_PrototypeView::MakeControl(const char* className, DWORD style, DWORD exStyle, const char* text) {
    HWND made = CreateWindowExA(exStyle, className, text, style, 0, 0, 0, 0, window, nullptr,
                                g_qxwsProcess.workspaceInstance, nullptr);
    if (made != nullptr) SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return made;
}

// A row's three controls at the row's place, bound to their wrappers; none when one of them
// cannot be made.
BOOL CQXWS_PrototypeView::CreateRow(int row, int y) {
    PrototypeRow& at = rows[row];
    at.passBy = MakeControl("combobox", kListStyle, WS_EX_CLIENTEDGE, "");
    at.type = MakeControl("combobox", kTypeStyle, WS_EX_CLIENTEDGE, "");
    at.name = MakeControl("edit", kEditStyle, WS_EX_CLIENTEDGE, "");
    if (at.passBy == nullptr || at.type == nullptr || at.name == nullptr) {
        for (HWND* control : {&at.passBy, &at.type, &at.name}) {
            if (*control != nullptr) DestroyWindow(*control);
            *control = nullptr;
        }
        return FALSE;
    }
    // Defaults for a new row: the first pass-by item and the type integer. FillFromRoutine
    // overwrites them through SetRowValues.
    AppendItems(at.passBy, {kPassByItems[0], kPassByItems[1], kPassByItems[2]});
    SendMessageA(at.passBy, CB_SETCURSEL, 0, 0);
    AddTypeNames(at.type);
    SendMessageA(at.type, CB_LIMITTEXT, kTypeTextLimit, 0);
    SetText(at.type, "integer");
    SendMessageA(at.name, EM_LIMITTEXT, kTypeTextLimit, 0);
    const int third = LayoutThird();
    // The height of a combo box includes its dropped list, hence 15 lines. These places must agree
    // with those in PlaceControls, or a new row would jump at the next layout.
    Place(at.passBy, 5, y, third + 107, 15 * lineHeight);
    Place(at.type, third + 112, y, third + 107, 15 * lineHeight);
    Place(at.name, 2 * third + 219, y - 1, third + 107, lineHeight + 10);
    BindRow(row);
    return TRUE;
}

// Builds the fixed controls once, disabled, binds their key wrappers and places them. It then
// loads the routine that was set before the controls existed, if there is one.
void CQXWS_PrototypeView::QXWS_CreatePrototypeControls() {
    auto make = [&](const char* className, DWORD style, DWORD exStyle, const char* text) {
        return MakeControl(className, style, exStyle, text);
    };
    auto label = [&](UINT stringId, bool shown) {
        // A hidden label is created all the same, just without WS_VISIBLE, so showing it later
        // needs nothing but ShowWindow.
        return make("static", shown ? kLabelStyle : kLabelStyle & ~WS_VISIBLE, 0, QXWS_LoadStaticString(stringId));
    };
    accessLabel = label(QXWS_IDS_ACCESS_LABEL, showLabels);
    returnTypeLabel = label(QXWS_IDS_RETURN_TYPE_LABEL, showLabels);
    nameLabel = label(declarationKind == QXWS_DECL_GLOBAL_FUNCTION ? QXWS_IDS_FUNCTION_NAME_LABEL : QXWS_IDS_EVENT_NAME_LABEL,
                      showLabels);
    accessBox = make("combobox", kListStyle, WS_EX_CLIENTEDGE, "");
    AppendItems(accessBox, {kAccessItems[0], kAccessItems[1], kAccessItems[2]});
    SendMessageA(accessBox, CB_SETCURSEL, 0, 0);
    returnTypeBox = make("combobox", kTypeStyle, WS_EX_CLIENTEDGE, "");
    AddTypeNames(returnTypeBox);
    // Appended after the sorted type names, so this item stays last in the list.
    AppendItems(returnTypeBox, {kNoneText});
    SendMessageA(returnTypeBox, CB_LIMITTEXT, kTypeTextLimit, 0);
    SetText(returnTypeBox, "integer");
    nameField = make("edit", kEditStyle, WS_EX_CLIENTEDGE, "");
    SendMessageA(nameField, EM_LIMITTEXT, kTypeTextLimit, 0);
    passByLabel = label(QXWS_IDS_PASS_BY_LABEL, false);
    argumentTypeLabel = label(QXWS_IDS_ARGUMENT_TYPE_LABEL, false);
    argumentNameLabel = label(QXWS_IDS_ARGUMENT_NAME_LABEL, false);
    throwsLabel = label(QXWS_IDS_THROWS_LABEL, true);
    throwsField = make("edit", kEditStyle, WS_EX_CLIENTEDGE, "");
    SendMessageA(throwsField, EM_LIMITTEXT, kThrowsTextLimit, 0);
    externalBox = make("button", kCheckStyle, 0, "");
    externalLabel = label(QXWS_IDS_EXTERNAL_LABEL, true);
    eventIdLabel = label(QXWS_IDS_EVENT_ID_LABEL, true);
    eventIdBox = make("combobox", kListStyle, WS_EX_CLIENTEDGE, "");
    AppendItems(eventIdBox, {kNoneText});
    for (UINT id = 0, count = QXVM_EventIdCount(); id < count; ++id)
        SendMessageA(eventIdBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(QXVM_EventIdName(id)));
    // Chosen by its text, because the sorted additions above may have put names in front of it.
    SendMessageA(eventIdBox, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kNoneText));
    // Nothing takes input until a declaration is loaded; SetFunctionMode or SetEventMode then
    // enables what applies.
    for (HWND control : {accessBox, returnTypeBox, nameField, throwsField, externalBox, eventIdBox}) EnableWindow(control, FALSE);
    accessWrapper.Bind(accessBox);
    nameWrapper.Bind(nameField);
    // The keys of an editable combo box go to its edit child, so the wrapper must watch that one.
    // The access and event id boxes have no edit and are bound directly.
    returnTypeWrapper.Bind(EditOf(returnTypeBox));
    externalWrapper.Bind(externalBox);
    eventIdWrapper.Bind(eventIdBox);
    throwsWrapper.Bind(throwsField);

    // The first places: the tail sits two rows below the header until the first layout.
    const int top = showLabels ? lineHeight + 6 : 4;
    PlaceControls(top, top + 2 * kPrototypeRowHeight);
    if (declarationKind == QXWS_DECL_GLOBAL_FUNCTION) {
        for (HWND control : {eventIdBox, eventIdLabel, externalLabel, externalBox}) ShowWindow(control, SW_HIDE);
    } else if (declarationLocked) {
        EnableWindow(throwsField, FALSE);
    }
    FocusDeclarationStart();
    if (routineIndex != QXWS_NO_ROUTINE) {
        EntryLocation pending{};
        pending.ClassId = routineClass;
        pending.RoutineNumber = routineIndex;
        pending.DeclarationKind = declarationKind;
        // A separate copy, because FillFromRoutine assigns libraryPath from the locator's pointer,
        // which should not point into that same string.
        const std::string library = libraryPath;
        pending.LibraryPath = library.c_str();
        // Without this, ShowRoutine would find number, class and kind equal to the current ones
        // and return without loading anything.
        routineIndex = QXWS_NO_ROUTINE;
        ShowRoutine(&pending);
    }
}

// Works out where the tail begins: the header row, the label line if shown, then one row height
// per argument. With a line height of 16, labels and two arguments, the header is at 24 and the
// tail at 44 plus three row heights.
void CQXWS_PrototypeView::PositionControls() {
    const int top = showLabels ? lineHeight + 8 : 4;
    int next = top + kPrototypeRowHeight + (showLabels && argumentCount > 0 ? lineHeight + 4 : 0);
    for (int row = 0; row < argumentCount; ++row) next += kPrototypeRowHeight;
    PlaceControls(top, next);
}

// Every control at its place: the header at y0, the rows from below the argument labels, the
// throws line and the event controls from the tail's y Y.
void CQXWS_PrototypeView::PlaceControls(int y0, int tailY) {
    const int third = LayoutThird();
    // The columns start at 5, third + 112 and 2 * third + 219. A client width of 944 gives a
    // layout width of 600 and a third of 200: columns 307 wide at 5, 312 and 619, ending at 926.
    const int column = third + 107;
    const int L = lineHeight;
    if (showLabels) {
        Place(accessLabel, 9, 4, column, L);
        Place(returnTypeLabel, third + 115, 4, third + 103, L);
        Place(nameLabel, 2 * third + 223, 4, column, L);
    }
    Place(accessBox, 5, y0, column, 15 * L);
    Place(returnTypeBox, third + 112, y0, column, 15 * L);
    ClearEditSelection(returnTypeBox);
    Place(nameField, 2 * third + 219, y0 - 1, column, L + 10);
    const bool argumentLabels = showLabels && argumentCount > 0;
    if (argumentLabels) {
        Place(passByLabel, 9, y0 + kPrototypeRowHeight, column, L);
        Place(argumentTypeLabel, third + 116, y0 + kPrototypeRowHeight, column, L);
        Place(argumentNameLabel, 2 * third + 223, y0 + kPrototypeRowHeight, column, L);
    }
    // Must match the sum in PositionControls; if the two drift apart, the last rows and the throws
    // line overlap or leave a gap.
    int y = y0 + kPrototypeRowHeight + (argumentLabels ? L + 4 : 0);
    for (int row = 0; row < argumentCount; ++row, y += kPrototypeRowHeight) {
        Place(rows[row].passBy, 5, y, column, 15 * L);
        Place(rows[row].type, third + 112, y, column, 15 * L);
        ClearEditSelection(rows[row].type);
        Place(rows[row].name, 2 * third + 219, y - 1, column, L + 10);
    }
    Place(throwsLabel, 5, tailY + 8, 50, L);
    Place(throwsField, 55, tailY + 4, third + 214, L + 10);
    Place(externalBox, 5, tailY + 35, 10, 10);
    Place(externalLabel, 17, tailY + 34, 50, L);
    Place(eventIdLabel, third + 57, tailY + 34, 50, L);
    Place(eventIdBox, third + 112, tailY + 30, column, 15 * L);
}

// The moves an added or deleted row left for the next sizing; its full placement follows.
void CQXWS_PrototypeView::ShiftRowsBelow(int row) {
    // The new places are measured from the control above as it stands now, so the shift also works
    // while the pane is scrolled. Row 0 has no row above it and goes by the name field.
    HWND above = row == 0 ? nameField : rows[row - 1].passBy;
    int y = PlaceInParent(above).top + kPrototypeRowHeight;
    for (int at = row; at < argumentCount; ++at, y += kPrototypeRowHeight)
        for (HWND control : {rows[at].passBy, rows[at].type, rows[at].name}) {
            const RECT place = PlaceInParent(control);
            Place(control, place.left, y, place.right - place.left, place.bottom - place.top);
        }
    rowShiftPending = FALSE;
    rowShiftRow = 0;
}

void CQXWS_PrototypeView::ShiftThrowsBlock(int row) {
    // Chooses what the event controls are moved below: the throws label if that field is in use,
    // else the row above, or the name field when the row number is outside 1 to argumentCount.
    HWND above = IsWindowEnabled(throwsField) && !declarationLocked ? throwsLabel
                 : row <= 0 || row > argumentCount                  ? nameField
                                                                    : rows[row - 1].passBy;
    const int y = PlaceInParent(above).top + kPrototypeRowHeight;
    for (HWND control : {externalBox, externalLabel, eventIdLabel, eventIdBox}) {
        const RECT place = PlaceInParent(control);
        Place(control, place.left, y, place.right - place.left, place.bottom - place.top);
    }
    tailShiftPending = FALSE;
    tailShiftRow = 0;
}

LRESULT CQXWS_PrototypeView::OnHScroll(int request, int thumb) {
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    GetScrollInfo(window, SB_HORZ, &info);
    // The position comes from the member, as the bar is asked for range and page only. ScrollBy
    // gets the distance to the new position, already held within the range.
    ScrollBy(SB_HORZ, ScrolledPosition(info, horizontalPosition, request, thumb, kHorizontalLine) - horizontalPosition);
    return 1;
}

LRESULT CQXWS_PrototypeView::OnVScroll(int request, int thumb) {
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    GetScrollInfo(window, SB_VERT, &info);
    // One vertical line step is a whole row, so the arrows move row by row.
    ScrollBy(SB_VERT, ScrolledPosition(info, verticalPosition, request, thumb, kPrototypeRowHeight) - verticalPosition);
    return 1;
}

// The controls move, the position and the bar follow; a move of 0 does nothing.
void CQXWS_PrototypeView::ScrollBy(int bar, int delta) {
    if (delta == 0) return;
    int& position = bar == SB_HORZ ? horizontalPosition : verticalPosition;
    // ScrollChildren takes the vertical distance first, so a horizontal move goes into its second
    // argument.
    if (bar == SB_HORZ) ScrollChildren(0, delta);
    else ScrollChildren(delta, 0);
    position += delta;
    SCROLLINFO info{sizeof info, SIF_POS | SIF_DISABLENOSCROLL, 0, 0, 0, position, 0};
    SetScrollInfo(window, bar, &info, TRUE);
}

// Each control moves by (-dx, -dy) from where it is, with the size of its column (the event id
// box keeps its own width).
void CQXWS_PrototypeView::ScrollChildren(int dy, int dx) {
    // The sizes are given anew instead of being read back, because the rectangle of a closed combo
    // box lacks the dropped list, and reusing its height would lose the list's.
    const int column = LayoutThird() + 107;
    const int L = lineHeight;
    auto move = [&](HWND control, int width, int height) {
        if (control == nullptr) return;
        const RECT place = PlaceInParent(control);
        Place(control, place.left - dx, place.top - dy, width, height);
    };
    move(accessLabel, column, L);
    move(returnTypeLabel, LayoutThird() + 103, L);
    move(nameLabel, column, L);
    move(accessBox, column, 15 * L);
    move(returnTypeBox, column, 15 * L);
    ClearEditSelection(returnTypeBox);
    move(nameField, column, L + 10);
    for (HWND label : {passByLabel, argumentTypeLabel, argumentNameLabel}) move(label, column, L);
    for (int row = 0; row < argumentCount; ++row) {
        move(rows[row].passBy, column, 15 * L);
        move(rows[row].type, column, 15 * L);
        ClearEditSelection(rows[row].type);
        move(rows[row].name, column, L + 10);
    }
    move(throwsLabel, 50, L);
    move(throwsField, LayoutThird() + 214, L + 10);
    move(externalBox, 10, 10);
    move(externalLabel, 50, L);
    move(eventIdLabel, 50, L);
    // Tested here as well as in move, because the width is read from the control before move can
    // check for null.
    if (eventIdBox != nullptr) {
        const RECT place = PlaceInParent(eventIdBox);
        move(eventIdBox, place.right - place.left, 15 * L);
    }
    RedrawAll();
}

// Focuses the first of access, return type and name that is enabled and visible: the return type
// for an unlocked global function, the name for an event with an event id. If none qualifies, the
// focus stays where it is.
void CQXWS_PrototypeView::FocusDeclarationStart() {
    auto takesTyping = [](HWND control) {
        // The control's own style bit is tested because IsWindowVisible also depends on the
        // parents and would refuse every field while the pane itself is hidden.
        return control != nullptr && IsWindowEnabled(control) && (GetWindowLongPtrA(control, GWL_STYLE) & WS_VISIBLE) != 0;
    };
    if (takesTyping(accessBox)) {
        FocusField(accessBox);
        SendMessageA(accessBox, CB_SETCURSEL, SendMessageA(accessBox, CB_GETCURSEL, 0, 0), 0);
    } else if (takesTyping(returnTypeBox)) {
        FocusWithText(returnTypeBox, committedReturnType.size());
    } else if (takesTyping(nameField)) {
        FocusWithText(nameField, committedName.size());
    }
}

// An editable combo box takes the focus in its edit, where its field wrapper listens.
void CQXWS_PrototypeView::FocusField(HWND control) {
    if (control == nullptr) return;
    HWND edit = EditOf(control);
    SetFocus(edit != nullptr ? edit : control);
    // Checked after SetFocus on purpose: the field losing the focus sends its commit command at
    // once, and handling it may have changed the pane or ended the window.
    if ((!horizontalScrolling && !verticalScrolling) || window == nullptr || !IsWindow(window)) return;
    RECT place = PlaceInParent(control);
    // Name fields are placed a pixel above their row, so their top is taken slightly higher before
    // the test.
    if (control == nameField || RowOf(control, &PrototypeRow::name) >= 0) place.top -= 2;
    RECT client{};
    GetClientRect(window, &client);
    int dy = 0, dx = 0;
    // Scrolls just as far as needed: a top of -30 gives -30 and brings the control to 0; a row
    // reaching below the client area moves up until its lower edge meets the bottom.
    if (place.top < 0) dy = place.top;
    else if (place.top + kPrototypeRowHeight > client.bottom) dy = place.top - client.bottom + kPrototypeRowHeight;
    const int column = LayoutThird() + 107;
    if (place.left < 0) dx = place.left;
    else if (place.left + column > client.right) dx = place.left + column - client.right;
    ScrollBy(SB_VERT, dy);
    ScrollBy(SB_HORZ, dx);
}

LONG CQXWS_PrototypeView::ToggleLabels() {
    // Drawing is off while the labels change and the controls move, so the pane is painted once,
    // in its final state.
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    SetShowLabels(!showLabels);
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    RedrawAll();
    return 1;
}
