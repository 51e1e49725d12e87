// The structure view's object, its window, the grid and the name field, and the ways the grid
// is filled: a new untitled structure and a stored structure opened by class id.

#include "painters/structure/structure_view.h"

#include "painters/structure/structure_snapshot.h"

#include "framework/controls/controls_painter.h"
#include "framework/module/com_helpers.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/module/qx_string.h"
#include "framework/painter/view_creators.h"
#include "painters/script/function_painter_service.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"

UINT QXWS_StructureClipFormat = 0;

namespace {

constexpr char kViewClass[] = "CQXWS_StructureView";
constexpr char kFamily[] = "WSX";
constexpr char kObjectLibrary[] = "qxrso90.dll";
constexpr char kGridObject[] = "structure_body";
constexpr UINT kOpenExistingStructure = 40034;
constexpr int kFirstRows = 12;
constexpr int kViewFontId = 13;
// Without the visible style the grid stays hidden until the view's WM_PAINT shows it.
constexpr DWORD kGridStyle = 0x40300000;      // child, both scroll bars
constexpr DWORD kLabelStyle = 0x50000080;     // child, visible, no prefix
constexpr DWORD kNameFieldStyle = 0x50800080; // child, visible, border, automatic horizontal scroll
constexpr int kNameFieldWidth = 200;

LONG g_instances = 0;
HFONT g_viewFont = nullptr;

// Null for a missing container or a failed query; QXWS_CreateStructureView checks this before it
// builds a view, whose constructor uses the context at once.
ContextRecord* ContextOf(IQXWS_ServiceContainer* container) {
    ContextRecord* context = nullptr;
    if (container == nullptr || FAILED(container->QueryService(IID_IQXWS_Context, reinterpret_cast<void**>(&context))))
        return nullptr;
    return context;
}

}  // namespace

// kind stays global unless the container leads to an owner. Then ownerClassId keeps the owner's
// class itself, while structClassId moves on to the main class of its group, which also gives
// groupId.
CQXWS_StructureView::CQXWS_StructureView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* viewPane, ContextRecord* viewContext)
    : CQX_ComExtension<CQXWS_View, IQXWS_DropTarget>(container, viewPane), context(viewContext), structClassId(QXVM_NONE_ID), ownerClassId(QXVM_NONE_ID) {
    QX_StrCpyBounded(familyCode, sizeof familyCode, kFamily);
    if (InterlockedIncrement(&g_instances) == 1) {
        CQX_Wnd::RegisterWndClass(nullptr, kViewClass, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, g_qxwsProcess.workspaceInstance,
                                  LoadIconA(nullptr, IDI_APPLICATION), LoadCursorA(nullptr, IDC_ARROW), COLOR_BTNFACE, 0, 0);
        QXWS_StructureClipFormat = RegisterClipboardFormatA("STRUCTURECLIP90");
        g_viewFont = QXSYS_GetFont(context, kViewFontId);
    }
    viewFont = g_viewFont;
    const StructureOwner owner = QXWS_FindStructureOwner(container);
    if (owner.Found) {
        kind = QXWS_STRUCTURE_OBJECT;
        clipboardOwner = owner.Frame;
        ownerClassId = structClassId = owner.ClassId;
        if (!QXVM_IsNoneClass(structClassId)) {
            structClassId = FindOwnerClass(structClassId);
            groupId = QXVM_GroupWord(structClassId);
        }
    }
    Activate();
}

CQXWS_StructureView::~CQXWS_StructureView() {
    // No view window may be left at this point, since UnregisterClassA fails while windows of the
    // class exist. The clipboard format has no call to release it, and registering the same name
    // again yields the same number.
    if (InterlockedDecrement(&g_instances) == 0) {
        UnregisterClassA(kViewClass, g_qxwsProcess.workspaceInstance);
        if (g_viewFont != nullptr) DeleteObject(g_viewFont);
        g_viewFont = nullptr;
    }
}

TypeId CQXWS_StructureView::FindOwnerClass(TypeId classId) { return QXWS_MainClassOfGroup(context->ClassTable, classId); }

TypeId QXWS_MainClassOfGroup(ClassTableRecord* table, TypeId classId) {
    const char* groupName = QXVM_GetGroupName(table, QXVM_GroupWord(classId));
    TypeId main = groupName != nullptr ? QXVM_FindClassInGroup(table, QXVM_GroupWord(classId), groupName) : QXVM_NONE_ID;
    return QXVM_IsNoneClass(main) ? classId : main;
}

// The control painter is asked first, and the function painter only when that service is not
// there. Adopt takes over the reference QueryService returned, so it is released on leaving each
// block.
StructureOwner QXWS_FindStructureOwner(IQXWS_ServiceContainer* container) {
    StructureOwner owner;
    void* found = nullptr;
    if (SUCCEEDED(container->QueryService(IID_IQXWS_ControlPainter, &found)) && found != nullptr) {
        CQX_IfacePtr<IUnknown> service = CQX_IfacePtr<IUnknown>::Adopt(static_cast<IUnknown*>(found));
        CQXWS_ControlPainter* painter = CQXWS_ControlPainter::FromService(service.Get());
        // Found is set before the painter is examined: a control painter without a painted object
        // still makes the view an object view, only with no class and no frame.
        owner.Found = true;
        if (painter != nullptr && painter->PaintedObject != nullptr) {
            owner.ClassId = painter->PaintedObject->ClassId;
            owner.Frame = painter->MdiChildFrame != nullptr ? painter->MdiChildFrame : painter->Window();
        }
        return owner;
    }
    found = nullptr;
    if (SUCCEEDED(container->QueryService(IID_IQXWS_FunctionPainter, &found)) && found != nullptr) {
        CQX_IfacePtr<IQXWS_FunctionPainter> painter = CQX_IfacePtr<IQXWS_FunctionPainter>::Adopt(static_cast<IQXWS_FunctionPainter*>(found));
        owner = {painter->GetClassId(), painter->GetFrameWindow(), true};
    }
    return owner;
}

// The window starts with no size and is laid out on WM_SIZE. The command is posted rather than
// sent, so the frame takes it from its message queue and not in the middle of the creation.
HRESULT CQXWS_StructureView::Create(HWND parent) {
    HRESULT result = CreateWnd(this, 0, kViewClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0,
                               parent, nullptr, g_qxwsProcess.workspaceInstance);
    if (context->FrameWindow != nullptr) PostMessageA(context->FrameWindow, WM_COMMAND, kOpenExistingStructure, 0);
    return result;
}

// Returns 0 even when the grid could not be made; QXWS_CreateStructureView notices that by the
// null gridWindow.
LRESULT CQXWS_StructureView::OnCreate(const CREATESTRUCTA* create) {
    CQXWS_View::OnCreate(create);
    parentWindow = GetParent(window);
    CreateGrid();
    return 0;
}

// Child windows still exist while their parent handles WM_DESTROY, so the grid's handle can still
// be revoked as a drop target. Exchanging gridObject_ for null keeps the object from being freed
// twice.
void CQXWS_StructureView::OnDestroy() {
    destroying = 1;
    if (auto dragDrop = QueryServiceAs<IQXWS_DragDropService>(serviceContainer.Get(), IID_IQXWS_DragDropService); dragDrop && gridWindow != nullptr)
        dragDrop->RevokeDropTarget(gridWindow);
    if (gridObject_ != nullptr) QXRSE_FreeObject(std::exchange(gridObject_, nullptr));
    CQXWS_View::OnDestroy();
}

HRESULT CQXWS_StructureView::GetCode(IQXVM_String** code) { return QXVM_NewString(kFamily, code); }

void CQXWS_StructureView::CreateGrid() {
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, viewFont);
    GetTextMetricsA(dc, &gridMetrics);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    const char* libraries[] = {kObjectLibrary};
    gridObject_ = QXRSE_LoadObject(libraries, 1, kGridObject, context->ClassTable);
    gridWindow = QXRSE_CreateControl(QXRSE_CONTROL_CLASS, nullptr, kGridStyle, 0, 0, 0, 2 * gridMetrics.tmHeight, window, 0,
                                     g_qxwsProcess.workspaceInstance, gridObject_);
    if (gridWindow == nullptr) return;
    // The name field comes first because it sets gridTop, the height at which SetColumnWidths
    // places the grid.
    if (kind == QXWS_STRUCTURE_OBJECT) CreateNameField();
    RECT client{};
    GetClientRect(window, &client);
    SetColumnWidths(client.right, client.bottom);
    if (char* fault = QXRSE_Modify(gridWindow, "dragline.visible=FALSE")) QXRSE_FreeText(gridWindow, fault);
    // Each key is paired with the field that receives its number; a height the grid does not
    // describe becomes 0.
    for (auto [key, height] : {std::pair{"rowsheet.header.height", &headerHeight}, std::pair{"rowsheet.detail.height", &detailHeight}}) {
        char* text = QXRSE_Describe(gridWindow, key);
        *height = text != nullptr ? atoi(text) : 0;
        QXRSE_FreeText(gridWindow, text);
    }
    loading = 1;
    RedrawGrid(FALSE);
    for (int row = 0; row < kFirstRows; ++row) SendMessageA(gridWindow, QXRSE_GRID_INSERT_ROW, 0, 0);
    // NewUntitled ends with drawing back on and suppressGridEvents at 0, which is why the flag is
    // set again for the focus call below.
    NewUntitled();
    RedrawGrid(TRUE);
    if (auto dragDrop = QueryServiceAs<IQXWS_DragDropService>(serviceContainer.Get(), IID_IQXWS_DragDropService))
        dragDrop->RegisterDropTarget(gridWindow, static_cast<IQXWS_DropTarget*>(this));
    suppressGridEvents = 1;
    FocusStart(true);
    suppressGridEvents = 0;
    // Cleared last, so that nothing done while setting up the grid counts as a change by the user.
    modified = 0;
}

void CQXWS_StructureView::CreateNameField() {
    char label[64] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_STRUCTURE_NAME_LABEL, label, sizeof label);
    HDC dc = GetDC(GetDesktopWindow());
    HGDIOBJ previous = SelectObject(dc, viewFont);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(GetDesktopWindow(), dc);
    labelCharWidth = metrics.tmAveCharWidth;
    // An estimate from the average character width: a label of 15 characters at 6 pixels gives 15
    // * 6 + 5 = 95, which is also where the edit field starts.
    const int labelWidth = int(strlen(label)) * labelCharWidth + 5;
    HWND labelWindow = CreateWindowExA(0, "static", label, kLabelStyle, 0, 5, labelWidth, metrics.tmHeight, window, nullptr,
                                       g_qxwsProcess.workspaceInstance, nullptr);
    SendMessageA(labelWindow, WM_SETFONT, reinterpret_cast<WPARAM>(viewFont), 0);
    nameEdit = CreateWindowExA(WS_EX_CLIENTEDGE, "edit", "", kNameFieldStyle, labelWidth, 0, kNameFieldWidth, metrics.tmHeight + 10,
                               window, nullptr, g_qxwsProcess.workspaceInstance, nullptr);
    SendMessageA(nameEdit, WM_SETFONT, reinterpret_cast<WPARAM>(viewFont), 0);
    SendMessageA(nameEdit, EM_LIMITTEXT, QXWS_STRUCTURE_NAME_LIMIT, 0);
    CQX_Wnd::SubclassWnd(&nameEditHook, nameEdit);
    gridTop = metrics.tmHeight + 10;
}

void CQXWS_StructureView::SetColumnWidths(int width, int height) {
    // The width is 0 while the view has no size yet, as it is when created; the grid is then left
    // alone until a WM_SIZE brings a real width.
    if (width <= 0 || gridWindow == nullptr) return;
    MoveWindow(gridWindow, 0, gridTop, width, height, FALSE);
    SetWindowPos(gridWindow, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOOWNERZORDER);
    RECT client{};
    GetClientRect(gridWindow, &client);
    const int h = gridMetrics.tmHeight;
    int typeWidth = 4 * h, nameWidth = 8 * h;
    // The columns need at least 14 text heights: 2 for the row, 8 for the name and 4 for the type.
    // Of what is left, a quarter goes to the type and the remainder to the name. With h 16 and a
    // width of 624 the rest is 400, so the type gets 64 + 100 = 164 and the name 128 + 300 = 428.
    if (const int rest = client.right - 14 * h; rest > 0) {
        typeWidth += rest / 4;
        nameWidth += rest - rest / 4;
    }
    RedrawGrid(FALSE);
    for (auto [column, columnWidth] : {std::pair{"var_row", 2 * h}, std::pair{"var_name", nameWidth}, std::pair{"var_type", typeWidth}}) {
        char statement[64];
        wsprintfA(statement, "%s.width=%d", column, columnWidth - 3);
        if (char* fault = QXRSE_Modify(gridWindow, statement)) QXRSE_FreeText(gridWindow, fault);
    }
    RedrawGrid(TRUE);
}

// The grid takes the focus, then the name field where there is one (emptied first when asked),
// else the new-member row's name.
void CQXWS_StructureView::FocusStart(bool emptyName) {
    ::SetFocus(gridWindow);
    if (kind == QXWS_STRUCTURE_OBJECT && nameEdit != nullptr) {
        // WM_SETFOCUS passes false, so a name being typed survives a return to the view.
        if (emptyName) SetNameField("");
        ::SetFocus(nameEdit);
    } else {
        QXRSE_SetCurrentCell(gridWindow, lastRow, QXWS_STRUCTURE_NAME_COLUMN);
    }
}

// Turning drawing back on does not repaint by itself, so the whole grid is invalidated and painted
// at once. No count is kept here: a TRUE inside a longer FALSE stretch lets the grid draw again.
void CQXWS_StructureView::RedrawGrid(BOOL on) {
    SendMessageA(gridWindow, WM_SETREDRAW, on, 0);
    if (!on) return;
    InvalidateRect(gridWindow, kWholeClientArea, kEraseBackground);
    UpdateWindow(gridWindow);
}

LONG CQXWS_StructureView::RowCount() const { return LONG(SendMessageA(gridWindow, QXRSE_GRID_ROW_COUNT, 0, 0)); }

void CQXWS_StructureView::SetMarker(LONG row, bool on) {
    QXRSE_SetItemString(gridWindow, row, QXWS_STRUCTURE_MARKER_COLUMN, on ? QXWS_STRUCTURE_MARKER : "");
}

LRESULT CQXWS_StructureView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        SetColumnWidths(LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_SETFOCUS:
        suppressGridEvents = 1;
        {
            // Activation must not make an untouched structure look changed, so the flag is put
            // back afterwards.
            const DWORD keep = modified;
            CQXWS_View::Activate();
            modified = keep;
        }
        if (gridWindow != nullptr) FocusStart(false);
        suppressGridEvents = 0;
        break;
    case WM_PAINT:
        // The grid was created hidden; the first paint shows it, and later ones bring it up to
        // date.
        if (gridWindow != nullptr && !IsWindowVisible(gridWindow)) ShowWindow(gridWindow, SW_SHOW);
        else if (gridWindow != nullptr) UpdateWindow(gridWindow);
        break;
    default:
        break;
    }
    return CQXWS_View::WindowProc(message, wParam, lParam);
}

void CQXWS_StructureView::SetCaption(const std::string& caption) {
    if (pane == nullptr) return;
    CQX_String text(caption.c_str());
    pane->SetCaption(text.Object());
}

void CQXWS_StructureView::NewUntitled() {
    if (gridWindow == nullptr) return;
    // The name field empties first: the focus leaving it must not take the shown name for a rename.
    SetNameField("");
    suppressGridEvents = 1;
    RedrawGrid(FALSE);
    replaceDeclined = 0;
    SendMessageA(gridWindow, QXRSE_GRID_RESET, 0, 0);
    // lastRow has to be renewed after a reset, since FocusStart and AcceptAndValidate work on the
    // row it names.
    lastRow = LONG(SendMessageA(gridWindow, QXRSE_GRID_INSERT_ROW, 0, 0));
    SetMarker(lastRow, true);
    RedrawGrid(TRUE);
    structName.clear();
    libraryPath.clear();
    char untitled[32] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_UNTITLED_STRUCTURE, untitled, sizeof untitled);
    SetCaption(untitled);
    FocusStart(true);
    modified = 0;
    anchorRow = 0;
    suppressGridEvents = 0;
    isNew = 1;
    // An untitled structure has no class of its own, so structClassId falls back to the owner's
    // class, which the constructor leaves at none when no owner was found.
    structClassId = ownerClassId;
}

// The result 1 means either that the present structure could not be declared and stays shown, or
// that the opened one has members; 0 means the opened one has none.
LONG CQXWS_StructureView::OpenStructure(TypeId classId, const char* library) {
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_IDLE_STATUS, 0);
    replaceDeclined = 0;
    // Inside an object, the named structure on show is declared before another takes its place; a
    // global one is not committed here.
    if (kind == QXWS_STRUCTURE_OBJECT && !structName.empty()) {
        ApplyNameField();
        ValidateMembers();
        if (!DeclareObjectStructure(1)) return 1;
    }
    if (kind == QXWS_STRUCTURE_GLOBAL) libraryPath = library != nullptr ? library : "";
    structClassId = classId;
    groupId = QXVM_GroupWord(classId);
    ClassTableRecord* table = context->ClassTable;
    const StructureRecord shown = QXWS_StructureRecordOf(table, classId, nullptr);
    const char* name = QXVM_GetClassName(table, classId);
    ShowStructure(name != nullptr ? name : "", shown.Members, 0);
    return shown.Members.empty() ? 0 : 1;
}

// A structure without members still ends with the new-member row to type into.
void CQXWS_StructureView::ShowStructure(const std::string& name, const std::vector<MemberTexts>& members, DWORD asNew) {
    RedrawGrid(FALSE);
    SendMessageA(gridWindow, QXRSE_GRID_RESET, 0, 0);
    for (const MemberTexts& member : members) {
        const LONG row = LONG(SendMessageA(gridWindow, QXRSE_GRID_INSERT_ROW, 0, 0));
        QXRSE_SetItemString(gridWindow, row, QXWS_STRUCTURE_NAME_COLUMN, member.Name.c_str());
        QXRSE_SetItemString(gridWindow, row, QXWS_STRUCTURE_TYPE_COLUMN, member.Type.c_str());
    }
    lastRow = LONG(SendMessageA(gridWindow, QXRSE_GRID_INSERT_ROW, 0, 0));
    SetMarker(lastRow, true);
    QXRSE_SetCurrentCell(gridWindow, lastRow, QXWS_STRUCTURE_NAME_COLUMN);
    structName = name;
    SetCaption(structName);
    isNew = asNew;
    loading = 0;
    modified = asNew;
    anchorRow = 0;
    declared = 1;
    RedrawGrid(TRUE);
    if (kind == QXWS_STRUCTURE_OBJECT) SetNameField(structName);
}

HRESULT CQXWS_StructureView::AcceptAndValidate(BOOL focus) {
    RedrawGrid(FALSE);
    // Text still in the cell editor has to reach its cell first, because ValidateMembers reads the
    // cells.
    SendMessageA(gridWindow, QXRSE_GRID_ACCEPT_TEXT, 0, lastRow);
    const BOOL valid = ValidateMembers();
    // After a failure the current cell stays where ValidateMembers put it, for instance on the
    // duplicate row.
    if (valid && focus) QXRSE_SetCurrentCell(gridWindow, lastRow, QXWS_STRUCTURE_NAME_COLUMN);
    RedrawGrid(TRUE);
    return valid ? S_OK : E_FAIL;
}

HRESULT CQXWS_StructureView::CanClose() {
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_IDLE_STATUS, 0);
    if (kind == QXWS_STRUCTURE_GLOBAL) {
        ShowMessage(QXWS_IDS_STRUCTURE_VIEW_CANNOT_CLOSE);
        return E_FAIL;
    }
    // Makes ShowMessage use the closing status for whatever the checks below report.
    closing = 1;
    if (!(modified || rowsDragged) || QXVM_IsNoneClass(structClassId)) return S_OK;
    auto discard = [this]() {
        char title[64] = {};
        LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_STRUCTURE_TITLE, title, sizeof title);
        // The second button, No, is the default, so pressing Enter keeps the structure open.
        return QXSYS_MessageBoxFmt(context, window, title, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
                                   g_qxwsProcess.workspaceInstance, QXWS_IDS_DISCARD_AND_CLOSE) == IDYES;
    };
    // A structure without a name cannot be declared, so the choice is between staying and
    // discarding; the members are not validated.
    if (NameFieldText().empty()) {
        ShowMessage(QXWS_IDS_STRUCTURE_NEEDS_NAME);
        if (!discard()) return E_FAIL;
        QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_IDLE_STATUS, 0);
        return S_OK;
    }
    ApplyNameField();
    if (FAILED(AcceptAndValidate(TRUE))) {
        closing = 0;
        return E_FAIL;
    }
    replaceDeclined = 0;
    // The question is asked only after a failed declaration; Yes then closes and gives up the
    // changes.
    if (DeclareObjectStructure(1) == 0 && !discard()) {
        closing = 0;
        return E_FAIL;
    }
    return S_OK;
}

std::string CQXWS_StructureView::NameFieldText() const {
    // Global views have no name field and answer with structName, so callers need not ask which
    // kind of view they have.
    if (nameEdit == nullptr) return structName;
    const int length = GetWindowTextLengthA(nameEdit);
    std::string text(size_t(length) + 1, '\0');
    GetWindowTextA(nameEdit, text.data(), length + 1);
    text.resize(size_t(length));
    return text;
}

void CQXWS_StructureView::SetNameField(const std::string& text) {
    if (nameEdit != nullptr) SetWindowTextA(nameEdit, text.c_str());
}

namespace {

constexpr DWORD kDraggedStructure = 3;  // the ObjectOpenRecord of a structure list's item

// Shift asks for a move; otherwise copy, move, then link, whichever the drag allows first.
DWORD DropEffectFor(DWORD keyState, DWORD allowed) {
    if ((keyState & MK_SHIFT) && (allowed & QXDEV_DROPEFFECT_MOVE)) return QXDEV_DROPEFFECT_MOVE;
    for (DWORD effect : {QXDEV_DROPEFFECT_COPY, QXDEV_DROPEFFECT_MOVE, QXDEV_DROPEFFECT_LINK})
        if (allowed & effect) return effect;
    return QXDEV_DROPEFFECT_NONE;
}

}  // namespace

// The position is ignored, so the whole grid accepts the drop. A refusal answers S_FALSE with the
// effect set to none; effect itself may be null.
HRESULT CQXWS_StructureView::DragOver(DWORD dataKind, LPVOID, DWORD keyState, LONG, LONG, DWORD allowed, DWORD* effect) {
    const DWORD given = dataKind == kDraggedStructure ? DropEffectFor(keyState, allowed) : QXDEV_DROPEFFECT_NONE;
    if (effect != nullptr) *effect = given;
    return given != QXDEV_DROPEFFECT_NONE ? S_OK : S_FALSE;
}

HRESULT CQXWS_StructureView::DragEnter(DWORD dataKind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) {
    return DragOver(dataKind, data, keyState, x, y, allowed, effect);
}

HRESULT CQXWS_StructureView::DragOverAgain(DWORD dataKind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) {
    return DragOver(dataKind, data, keyState, x, y, allowed, effect);
}

HRESULT CQXWS_StructureView::Drop(DWORD dataKind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) {
    // The drop is judged again by the same rule as the hover, so only kind 3 reaches the cast to
    // EntryLocation below.
    const HRESULT accepted = DragOver(dataKind, data, keyState, x, y, allowed, effect);
    if (accepted != S_OK || data == nullptr) return accepted;
    const auto* record = static_cast<const EntryLocation*>(data);
    CQXWS_View::Activate();
    // The result is not looked at: S_OK says the drop was taken, even if OpenStructure kept the
    // present structure.
    OpenStructure(record->ClassId, record->LibraryPath);
    return S_OK;
}

HRESULT QXWS_CreateStructureView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view) {
    if (view == nullptr) return E_POINTER;
    *view = nullptr;
    ContextRecord* context = ContextOf(container);
    if (context == nullptr) return E_FAIL;
    // Adopt takes the reference the new object starts with, so each return below gives it up; the
    // caller's own reference comes from QueryInterface.
    auto made = CQX_IfacePtr<CQXWS_StructureView>::Adopt(new CQXWS_StructureView(container, pane, context));
    if (made == nullptr) return E_OUTOFMEMORY;
    made->Create(parent);
    // Success is judged by the grid and not by what Create returned, since the window can exist
    // without its grid.
    HRESULT result = made->gridWindow != nullptr ? made->QueryInterface(IID_IQXWS_View, reinterpret_cast<void**>(view)) : E_FAIL;
    // A window left from a failed creation has to go here, because the caller receives no view
    // through which to close it.
    if (FAILED(result) && made->window != nullptr) DestroyWindow(made->window);
    return result;
}
