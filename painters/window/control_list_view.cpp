#include "painters/window/control_list_view.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "framework/controls/control_traits.h"
#include "framework/controls/controls_painter.h"
#include "framework/controls/insert_commands.h"
#include "framework/controls/selection.h"
#include "framework/module/com_helpers.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/navigation_records.h"
#include "framework/painter/view_creators.h"
#include "painters/window/list_pane.h"
#include "painters/window/view_group_commands.h"
#include "platform/win32/common_controls.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"
#include "surface/painted_object_services.h"

namespace {

constexpr char kViewCode[] = "WSCL";
constexpr char kFamilyCode[] = "WSL";
constexpr char kScriptViewCode[] = "WSS";
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | LVS_SHOWSELALWAYS | LVS_REPORT;
static_assert(kListStyle == 0x56000009);
constexpr int kColumnWidth = 150;

// FrameFlags bits of a painted window (its kind and window type); BindingFlags and FrameFlags
// bits of a control inherited from the ancestor.
constexpr DWORD kWindowKinds = 0x31300 | 0x0D;
constexpr DWORD kDragRecordKind = 1;  // an entry location dragged from a list

bool IsWindowItem(const CQXWS_Object* object) { return (object->FrameFlags & kWindowKinds) != 0; }
bool IsInherited(const CQXWS_Object* object) {
    return (object->BindingFlags & QXWS_BIND_INHERITED) != 0 || (object->FrameFlags & QXWS_FRAME_INHERITED) != 0;
}
// Whether the object has a row: it has a definition, and it and each object holding it up to
// the painted object are of the painted object's class group.
bool IsShownRow(const CQXWS_Object* painted, const CQXWS_Object* object) {
    if (object->Definition == nullptr) return false;
    for (const CQXWS_Object* holder = object; holder != painted; holder = holder->ParentObject)
        if (holder == nullptr || !qxws_controls::IsOwnGroup(holder)) return false;
    return true;
}
// Whether the holder holds the object, or an object that holds it.
bool IsHeldBy(const CQXWS_Object* object, const CQXWS_Object* holder) {
    for (const CQXWS_Object* at = object->ParentObject; at != nullptr; at = at->ParentObject)
        if (at == holder) return true;
    return false;
}
WORD TypeCodeOf(const CQXWS_Object* object) {
    return object->Definition != nullptr ? static_cast<WORD>(object->Definition->TypeCode) : 0;
}

CQXWS_Object* ObjectOfParam(LPARAM param) { return reinterpret_cast<CQXWS_Object*>(param); }

int ItemCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

// The object the list's row holds.
CQXWS_Object* ObjectOfRow(HWND list, int row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageA(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
    return ObjectOfParam(item.lParam);
}

// While alive, a shown list does not redraw: each item added or taken out would invalidate the
// whole list again. At the end the list is invalidated once, when it held or holds items, as
// the last of those changes would have left it.
class RedrawPause {
public:
    explicit RedrawPause(HWND list) : list_(IsWindowVisible(list) ? list : nullptr), hadItems_(ItemCount(list) > 0) {
        if (list_ != nullptr) SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
    }
    ~RedrawPause() {
        if (list_ == nullptr) return;
        SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
        if (hadItems_ || ItemCount(list_) > 0) InvalidateRect(list_, kWholeClientArea, kEraseBackground);
    }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    HWND list_;
    bool hadItems_;
};

int CALLBACK CompareParams(LPARAM first, LPARAM second, LPARAM) {
    return QXWS_CompareControlListItems(ObjectOfParam(first), ObjectOfParam(second));
}

// The context menu of each class (the painted window's and the user-object tab page's are
// chosen before this table is read); a class not listed takes the plain control menu.
struct ClassMenu {
    WORD typeCode;
    UINT menu;
};
constexpr ClassMenu kClassMenus[] = {
    {QXVM_CLASS_ROWSHEET, QXWS_MENU_ROWSHEET},         {QXVM_CLASS_OLECUSTOMCONTROL, QXWS_MENU_OLE_CUSTOM_CONTROL},
    {QXVM_CLASS_OLECONTROL, QXWS_MENU_OLE_CONTAINER},  {QXVM_CLASS_TAB, QXWS_MENU_TAB},
    {QXVM_CLASS_LINE, QXWS_MENU_DRAWING_OBJECT},       {QXVM_CLASS_OVAL, QXWS_MENU_DRAWING_OBJECT},
    {QXVM_CLASS_RECTANGLE, QXWS_MENU_DRAWING_OBJECT},  {QXVM_CLASS_ROUNDRECTANGLE, QXWS_MENU_DRAWING_OBJECT},
};

UINT MenuOf(const CQXWS_Object* object) {
    if (IsWindowItem(object)) return QXWS_MENU_WINDOW_SURFACE;
    WORD typeCode = TypeCodeOf(object);
    if (typeCode == QXVM_CLASS_USEROBJECT && qxws_controls::IsTabPage(object)) return QXWS_MENU_TAB_PAGE;
    for (const ClassMenu& entry : kClassMenus)
        if (entry.typeCode == typeCode) return entry.menu;
    return QXWS_MENU_CONTROL;
}

void Gray(HMENU menu, UINT item, bool gray) { EnableMenuItem(menu, item, MF_BYCOMMAND | (gray ? MF_GRAYED : MF_ENABLED)); }

// The editing items of every menu: only the plain control menu lets them be used from the list.
void SetEditingStates(HMENU menu, bool plainMenu, bool inherited) {
    Gray(menu, QXWS_CMD_SCRIPT_OF_CONTROL, false);
    for (UINT item : {QXWS_CMD_CUT, QXWS_CMD_DELETE, QXWS_CMD_BRING_TO_FRONT, QXWS_CMD_SEND_TO_BACK})
        Gray(menu, item, !plainMenu || inherited);
    for (UINT item : {QXWS_CMD_COPY, QXWS_CMD_DUPLICATE}) Gray(menu, item, !plainMenu);
    for (UINT item : {QXWS_CMD_PASTE, QXWS_CMD_PASTE_INTO}) Gray(menu, item, true);
}

// The items that depend on the object's own state, by its class.
void SetClassStates(HMENU menu, const CQXWS_Object* object, bool inherited) {
    switch (TypeCodeOf(object)) {
    case QXVM_CLASS_ROWSHEET:
        Gray(menu, QXWS_CMD_MODIFY_ROWSHEET, QXWS_RowsheetDataObject(object->Definition)[0] == '\0');
        break;
    case QXVM_CLASS_OLECONTROL: {
        QXVM_OleObject* ole = QXVM_OleObjectOf(object->Definition);
        DWORD state[2] = {};
        QXVM_OleOp3210(ole, state);
        QXVM_OleQueryState(ole, state);
        Gray(menu, QXWS_CMD_OLE_CLEAR, state[0] == 0);
        Gray(menu, QXWS_CMD_OLE_OPEN, state[0] == 0);
        DWORD pasteable = 0;
        QXVM_OleOp3595(ole, &pasteable);
        Gray(menu, QXWS_CMD_OLE_PASTE_SPECIAL, pasteable == 0);
        break;
    }
    case QXVM_CLASS_OLECUSTOMCONTROL:
        Gray(menu, QXWS_CMD_OLE_CONTROL_PROPERTIES, (object->BindingFlags & (QXWS_BIND_IN_GROUP | 0x100)) != 0);
        break;
    case QXVM_CLASS_TAB:
        Gray(menu, QXWS_CMD_INSERT_TAB_PAGE, (object->BindingFlags & QXWS_BIND_IN_GROUP) != 0);
        Gray(menu, QXWS_CMD_INSERT_USER_OBJECT_PAGE, (object->BindingFlags & QXWS_BIND_IN_GROUP) != 0);
        break;
    case QXVM_CLASS_USEROBJECT:
        if (!qxws_controls::IsTabPage(object)) break;
        Gray(menu, QXWS_CMD_TAB_PAGE_CUT, inherited);
        Gray(menu, QXWS_CMD_TAB_PAGE_DELETE, inherited);
        break;
    }
}

}  // namespace

bool QXWS_IsUntitledName(const char* name) {
    if (name == nullptr || name[0] == '\0') return true;
    if (std::strchr("wmu", name[0]) == nullptr || name[1] == '\0') return false;
    for (const char* at = name + 1; *at != '\0'; at += QX_CharLength(at))
        if (!QX_IsDigit(QX_CharAt(at))) return false;
    return true;
}

int QXWS_CompareControlListItems(const CQXWS_Object* a, const CQXWS_Object* b) {
    DWORD first = a->Definition != nullptr ? a->Definition->TypeCode : 0;
    DWORD second = b->Definition != nullptr ? b->Definition->TypeCode : 0;
    if (first != second) return first < second ? -1 : 1;
    return QX_StrICmp(a->Name(), b->Name());
}

HWND QXWS_CreateObjectList(HWND parent, IQXWS_ServiceContainer* services) {
    HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", kListStyle, 0, 0, 0, 0, parent, nullptr,
                                g_qxwsProcess.workspaceInstance, nullptr);
    const char* headings[] = {"Control", "Ancestor"};
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = kColumnWidth;
        column.pszText = const_cast<char*>(headings[i]);
        SendMessageA(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    auto images = QueryServiceAs<IQXWS_ImageListService>(services, IID_IQXWS_ImageListService);
    HIMAGELIST small = nullptr;
    if (images && SUCCEEDED(images->GetSmallImageList(&small)))
        SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(small));
    return list;
}

UINT QXWS_ControlListPicture(WORD typeCode) {
    if (typeCode == QXVM_CLASS_WINDOW) return kPictureWindow;
    if (typeCode == QXVM_CLASS_OLECUSTOMCONTROL) return QXWS_CMD_TOOL_OLE;
    if (typeCode == QXVM_CLASS_USEROBJECT) return kPictureOtherObject;
    for (const QXWS_InsertCommand& tool : QXWS_InsertControlTools())
        if (tool.typeCode == typeCode) return tool.command;
    return kPictureOtherObject;
}

CQXWS_ControlListView::CQXWS_ControlListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* viewPane)
    : CQXWS_ControlEditView(container, viewPane),
      imageIndexService(QueryServiceAs<IQXWS_ImageIndexService>(container, IID_IQXWS_ImageIndexService)) {
    QX_StrCpyBounded(familyCode, sizeof familyCode, kFamilyCode);
    Activate();
}

CQXWS_ControlListView::~CQXWS_ControlListView() = default;

HRESULT CQXWS_ControlListView::GetCode(IQXVM_String** code) { return QXVM_NewString(kViewCode, code); }

LRESULT CQXWS_ControlListView::OnCreate(const CREATESTRUCTA* create) {
    LRESULT result = CQXWS_ControlEditView::OnCreate(create);
    IQXVM_String* made = nullptr;
    if (SUCCEEDED(QXVM_NewString(QXWS_LoadModuleString(QXWS_IDS_CONTROL_LIST_TITLE, 256).c_str(), &made))) {
        auto title = CQX_IfacePtr<IQXVM_String>::Adopt(made);
        if (pane) pane->SetCaption(title.Get());
    }
    listWindow = QXWS_CreateObjectList(window, serviceContainer.Get());
    Fill();
    SyncSelection();
    return result;
}

void CQXWS_ControlListView::OnDestroy() {
    if (listWindow != nullptr) {
        DeleteAllItems();
        SendMessageA(listWindow, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    }
    ForgetWritten();
    CQXWS_ControlEditView::OnDestroy();
}

LRESULT CQXWS_ControlListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const NMHDR* header = QXWS_ListPaneMessage(*this, listWindow, context, ListPaneMenus::Send, message, wParam, lParam)) {
        if (header->code == LVN_DELETEALLITEMS) return deletingAll ? TRUE : FALSE;
        OnListNotify(header);
    }
    return CQXWS_ControlEditView::WindowProc(message, wParam, lParam);
}

void CQXWS_ControlListView::OnListNotify(const NMHDR* header) {
    if ((header->code == LVN_DELETEITEM && !removingRow) || header->code == LVN_ENDLABELEDIT) ForgetWritten();
    switch (header->code) {
    case NM_CLICK: return SelectClicked();
    case NM_DBLCLK: return OpenScript();
    case NM_RCLICK: return ContextMenu();
    case NM_SETFOCUS: return Activate();
    case LVN_COLUMNCLICK: return ToggleSort();
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG: return BeginDrag();
    case LVN_DELETEITEM:  // by hand: the item's parameter, a plain word, held one reference on its object
        if (CQXWS_Object* object = ObjectOfParam(reinterpret_cast<const NMLISTVIEW*>(header)->lParam)) object->Release();
        return;
    }
}

HRESULT CQXWS_ControlListView::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case QXWSN_SELECTIONCHANGED:
        if (syncing == 0) SyncSelection();
        syncing = 0;
        return 0;
    case QXWSN_CONTROLSCHANGED: {
        const auto* change = reinterpret_cast<const QXWS_ControlsChange*>(lParam);
        if (change == nullptr || !FollowChange(*change)) Fill();
        return 0;
    }
    case QXWSN_FINDVIEW: {
        auto* code = reinterpret_cast<const char*>(wParam);
        if (code != nullptr && lParam != 0 && QX_StrICmp(code, kViewCode) == 0) *reinterpret_cast<BOOL*>(lParam) = 1;
        return 0;
    }
    case QXWSN_AFTERSAVE:
    case QXWSN_QUERYSELECTION:
        Fill();
        SyncSelection();
        return 0;
    }
    return CQXWS_ControlEditView::OnNotify(message, wParam, lParam);
}

namespace {

// An item's name and image as the list holds them.
struct ShownItem {
    std::string name;
    int image;
};

// A row's written texts: "name\0", then its look's index 7 bits a byte from the lowest, the
// high bit set on every byte but the last.
void AppendRowTexts(std::string& texts, const char* name, uint32_t look) {
    texts.append(name, std::strlen(name) + 1);
    for (; look >= 0x80; look >>= 7) texts.push_back(static_cast<char>(0x80 | (look & 0x7F)));
    texts.push_back(static_cast<char>(look));
}

// The row written at `start`: its name, its look's index and where the next row starts.
struct WrittenRowTexts {
    const char* name;
    uint32_t look;
    size_t end;
};
WrittenRowTexts ReadRowTexts(const std::string& texts, size_t start) {
    WrittenRowTexts row{texts.c_str() + start, 0, start + std::strlen(texts.c_str() + start) + 1};
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(texts[row.end++]);
        row.look |= uint32_t(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return row;
    }
}

// Room the written texts keep after them for a row renamed longer, which is then rewritten in
// place.
constexpr size_t kRenameRoom = QXVM_MAX_NAME + 1;

// The kept texts followed by the changed ones, in a block of their length and room for a rename.
std::string TextsWithRenameRoom(std::string_view kept, std::string_view changed) {
    std::string texts;
    texts.reserve(kept.size() + changed.size() + kRenameRoom);
    texts.append(kept).append(changed);
    return texts;
}

// The name and image each object is shown with, during one fill or refresh: the image of each
// class met is asked for once, the untitled objects' text loaded once.
class ShownLooks {
public:
    explicit ShownLooks(std::function<int(WORD)> askImage) : askImage_(std::move(askImage)) {}
    const char* Name(const CQXWS_Object* object) {
        if (!QXWS_IsUntitledName(object->Name())) return object->Name();
        if (untitled_.empty()) untitled_ = QXWS_LoadModuleString(QXWS_IDS_UNTITLED, 256);
        return untitled_.c_str();
    }
    int Image(WORD typeCode) {
        for (const auto& [code, image] : images_)
            if (code == typeCode) return image;
        return images_.emplace_back(typeCode, askImage_(typeCode)).second;
    }

private:
    std::function<int(WORD)> askImage_;
    std::vector<std::pair<WORD, int>> images_;
    std::string untitled_;
};

}  // namespace

// When the list already holds the objects a refill would give, in that order (a rename that
// keeps the order), the items are brought up to date in place instead; either way the list is
// invalidated whole once done.
void CQXWS_ControlListView::Fill() {
    if (listWindow == nullptr) return;
    RedrawPause pause(listWindow);
    CQXWS_ControlPainter* painter = ControlsPainter();
    std::vector<CQXWS_Object*> rows;
    if (painter != nullptr && painter->PaintedObject != nullptr) rows = Rows(painter);
    if (!rows.empty() && RefreshInPlace(rows)) return;
    DeleteAllItems();
    // Room for controls placed after: the first row added does not move every row written.
    writtenObjects.reserve(rows.size() + rows.size() / 8 + 8);
    ShownLooks looks([this](WORD typeCode) { return ImageOf(typeCode); });
    for (CQXWS_Object* row : rows) AddItem(row, looks.Name(row), looks.Image(TypeCodeOf(row)), INT_MAX);
    writtenTexts = TextsWithRenameRoom(writtenTexts, {});
}

bool CQXWS_ControlListView::FollowChange(const QXWS_ControlsChange& change) {
    CQXWS_ControlPainter* painter = ControlsPainter();
    if (listWindow == nullptr || !writtenKnown || painter == nullptr || painter->PaintedObject == nullptr ||
        change.control == nullptr || ItemCount(listWindow) != static_cast<int>(writtenObjects.size()))
        return false;
    RedrawPause pause(listWindow);
    if (!(change.joined ? AddRow(painter, change.control) : RemoveRow(change.control))) return false;
    LeaveAsFilled();
    return true;
}

// A control without controls of its own, listed by every object that holds it up to the painted
// object, that the list does not show yet.
bool CQXWS_ControlListView::AddRow(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    if (!IsShownRow(painter->PaintedObject, control) || WrittenRowOf(control)) return false;
    const std::optional<size_t> row = NewRowPlace(painter, control);
    if (!row) return false;
    ShownLooks looks([this](WORD typeCode) { return ImageOf(typeCode); });
    AddItem(control, looks.Name(control), looks.Image(TypeCodeOf(control)), *row);
    return writtenKnown;
}

// The rows of the controls a container held come before its own: a row that follows one of
// them is not taken out alone.
bool CQXWS_ControlListView::RemoveRow(CQXWS_Object* control) {
    const std::optional<size_t> row = WrittenRowOf(control);
    if (!row || (*row > 0 && writtenObjects[*row - 1]->ParentObject == control)) return false;
    const size_t start = WrittenTextsStart(*row);
    const size_t end = ReadRowTexts(writtenTexts, start).end;
    removingRow = true;
    const bool removed = SendMessageA(listWindow, LVM_DELETEITEM, *row, 0) != 0;
    removingRow = false;
    if (!removed) return false;
    writtenTexts.erase(start, end - start);
    writtenObjects.erase(writtenObjects.begin() + static_cast<std::ptrdiff_t>(*row));
    return true;
}

// In the control list's order each object's controls come in the list's order, each one's rows
// (its controls', then its own) together: the row goes before the rows of the first shown
// control after it in the list that the same object holds, else just before the holder's row
// (the painted object's is last). By class and name, where that order puts it. None for a
// control that holds controls or is not in the control list, one held by an object without a
// row, or one whose place by class and name another row shares.
std::optional<size_t> CQXWS_ControlListView::NewRowPlace(CQXWS_ControlPainter* painter, CQXWS_Object* control) const {
    if (sortMode == 1) {
        auto before = [](const CQXWS_Object* row, const CQXWS_Object* added) { return QXWS_CompareControlListItems(row, added) < 0; };
        auto at = std::lower_bound(writtenObjects.begin(), writtenObjects.end(), control, before);
        if (at != writtenObjects.end() && QXWS_CompareControlListItems(*at, control) == 0) return std::nullopt;
        return static_cast<size_t>(at - writtenObjects.begin());
    }
    CQXWS_Object* painted = painter->PaintedObject;
    CQXWS_Object* holder = control->ParentObject;
    QXVM_ListNode* node = painter->ControlList != nullptr ? painter->ControlList->first : nullptr;
    while (node != nullptr && node->item != control) node = node->next;
    if (node == nullptr || (node->previous != nullptr && static_cast<CQXWS_Object*>(node->previous->item)->ParentObject == control))
        return std::nullopt;
    for (node = node->next; node != nullptr; node = node->next) {
        auto* next = static_cast<CQXWS_Object*>(node->item);
        if (next->ParentObject != holder || !IsShownRow(painted, next)) continue;
        std::optional<size_t> row = WrittenRowOf(next);
        while (row && *row > 0 && IsHeldBy(writtenObjects[*row - 1], next)) --*row;
        return row;
    }
    if (holder == painted && painted->Definition == nullptr) return writtenObjects.size();
    return WrittenRowOf(holder);
}

std::optional<size_t> CQXWS_ControlListView::WrittenRowOf(const CQXWS_Object* object) const {
    auto found = std::find(writtenObjects.begin(), writtenObjects.end(), object);
    if (found == writtenObjects.end()) return std::nullopt;
    return static_cast<size_t>(found - writtenObjects.begin());
}

size_t CQXWS_ControlListView::WrittenTextsStart(size_t row) const {
    size_t start = 0;
    for (size_t index = 0; index < row; ++index) start = ReadRowTexts(writtenTexts, start).end;
    return start;
}

// The list empties itself in one go (no notice per item) and no item ever holds an object
// already released.
void CQXWS_ControlListView::DeleteAllItems() {
    // The rows' references, let go once the list is empty.
    std::vector<CQX_IfacePtr<CQXWS_Object>> held(static_cast<size_t>(std::max(0, ItemCount(listWindow))));
    for (size_t index = 0; index < held.size(); ++index)
        held[index] = CQX_IfacePtr<CQXWS_Object>::Adopt(RowObject(static_cast<int>(index)));
    deletingAll = true;
    SendMessageA(listWindow, LVM_DELETEALLITEMS, 0, 0);
    deletingAll = false;
    ForgetWritten();
    writtenKnown = ItemCount(listWindow) == 0;
}

std::vector<CQXWS_Object*> CQXWS_ControlListView::Rows(CQXWS_ControlPainter* painter) const {
    std::vector<CQXWS_Object*> rows;
    AddChildRows(QXWS_ChildrenOfControls(painter->ControlList), painter->PaintedObject, &rows);
    if (painter->PaintedObject->Definition != nullptr) rows.push_back(painter->PaintedObject);
    if (sortMode == 1)
        std::stable_sort(rows.begin(), rows.end(), [](const CQXWS_Object* a, const CQXWS_Object* b) {
            return QXWS_CompareControlListItems(a, b) < 0;
        });
    return rows;
}

void CQXWS_ControlListView::AddChildRows(const QXWS_ChildrenByParent& children, CQXWS_Object* parent,
                                         std::vector<CQXWS_Object*>* rows) const {
    auto found = children.find(parent);
    if (found == children.end()) return;
    for (CQXWS_Object* child : found->second) {
        if (!qxws_controls::IsOwnGroup(child)) continue;
        AddChildRows(children, child, rows);
        if (child->Definition != nullptr) rows->push_back(child);
    }
}

// The names, images and ancestor names that differ are set; then the list is left as a refill
// leaves it: nothing selected or focused, scrolled to the top, no selection mark, no label
// being edited. False, the list untouched, when its items are not the objects in that order.
bool CQXWS_ControlListView::RefreshInPlace(const std::vector<CQXWS_Object*>& rows) {
    if (ItemCount(listWindow) != static_cast<int>(rows.size())) return false;
    const bool known = writtenKnown && writtenObjects == rows;
    std::vector<ShownItem> shown(known ? 0 : rows.size());
    char text[256] = {};
    for (size_t index = 0; !known && index < rows.size(); ++index) {
        LVITEMA item{};
        item.mask = LVIF_PARAM | LVIF_TEXT | LVIF_IMAGE;
        item.iItem = static_cast<int>(index);
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(listWindow, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
        if (ObjectOfParam(item.lParam) != rows[index]) return false;
        shown[index] = ShownItem{text, item.iImage};
    }
    // The item as the list holds it: from what the view wrote when it knows (the row's texts
    // start at writtenStart), else as read back.
    size_t writtenStart = 0;
    auto readAncestor = [&](size_t index) {
        LVITEMA ancestor{};
        ancestor.iSubItem = 1;
        ancestor.pszText = text;
        ancestor.cchTextMax = sizeof text;
        SendMessageA(listWindow, LVM_GETITEMTEXT, index, reinterpret_cast<LPARAM>(&ancestor));
        return text;
    };
    ShownLooks looks([this](WORD typeCode) { return ImageOf(typeCode); });
    // What the view writes down anew: from the first row not as it wrote it (the rows before it
    // kept), nothing while every row is. The texts after the kept ones are gathered apart, as the
    // rows after still compare with the texts written.
    if (!known) {
        writtenObjects = rows;
        writtenLooks.clear();
    }
    size_t firstChanged = known ? rows.size() : 0;
    size_t kept = 0;  // the kept rows' texts end here
    std::string changedTexts;
    for (size_t index = 0; index < rows.size(); ++index) {
        CQXWS_Object* object = rows[index];
        const char* name = looks.Name(object);
        int image = looks.Image(TypeCodeOf(object));
        const WrittenRowTexts written = known ? ReadRowTexts(writtenTexts, writtenStart) : WrittenRowTexts{};
        const WrittenLook* writtenLook = known ? &writtenLooks[written.look] : nullptr;
        const bool sameItem = known ? std::strcmp(written.name, name) == 0 && writtenLook->image == image
                                    : shown[index].name == name && shown[index].image == image;
        if (!sameItem) {
            LVITEMA change{};
            change.mask = LVIF_TEXT | LVIF_IMAGE;
            change.iItem = static_cast<int>(index);
            change.pszText = const_cast<char*>(name);
            change.iImage = image;
            SendMessageA(listWindow, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&change));
        }
        const bool sameAncestor = known ? writtenLook->ancestor == object->AncestorName
                                        : std::strcmp(readAncestor(index), object->AncestorName) == 0;
        if (!sameAncestor) {
            LVITEMA ancestor{};
            ancestor.iSubItem = 1;
            ancestor.pszText = const_cast<char*>(object->AncestorName.Text());
            SendMessageA(listWindow, LVM_SETITEMTEXT, index, reinterpret_cast<LPARAM>(&ancestor));
        }
        if (firstChanged == rows.size() && !(sameItem && sameAncestor)) firstChanged = index;
        if (index == firstChanged) {
            kept = writtenStart;
            changedTexts.reserve(writtenTexts.size() - kept + kRenameRoom);
        }
        // A row as written keeps its texts, its look's index included.
        if (index > firstChanged && known && sameItem && sameAncestor)
            changedTexts.append(writtenTexts, writtenStart, written.end - writtenStart);
        else if (index >= firstChanged)
            AppendRowTexts(changedTexts, name, LookOf(image, object->AncestorName));
        if (known) writtenStart = written.end;
    }
    // The texts go into the record's own room, or into a block of their length (and a rename's).
    if (firstChanged < rows.size()) {
        if (kept + changedTexts.size() <= writtenTexts.capacity()) {
            writtenTexts.resize(kept);
            writtenTexts.append(changedTexts);
        } else {
            writtenTexts = TextsWithRenameRoom(std::string_view(writtenTexts).substr(0, kept), changedTexts);
        }
    }
    writtenKnown = true;
    LeaveAsFilled();
    return true;
}

void CQXWS_ControlListView::LeaveAsFilled() {
    LVITEMA cleared{};
    cleared.stateMask = ~0U;
    SendMessageA(listWindow, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&cleared));
    SendMessageA(listWindow, LVM_ENSUREVISIBLE, 0, FALSE);
    SendMessageA(listWindow, LVM_SETSELECTIONMARK, 0, -1);
    SendMessageA(listWindow, LVM_CANCELEDITLABEL, 0, 0);
}

int CQXWS_ControlListView::ImageOf(WORD typeCode) const {
    int index = 0;
    if (imageIndexService) imageIndexService->GetImageIndex(QXWS_ControlListPicture(typeCode), &index);
    return index;
}

void CQXWS_ControlListView::AddItem(CQXWS_Object* object, const char* name, int image, size_t row) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = static_cast<int>(std::min<size_t>(row, INT_MAX));  // an index past the last item appends
    item.pszText = const_cast<char*>(name);
    item.iImage = image;
    item.lParam = reinterpret_cast<LPARAM>(object);
    CQX_IfacePtr<CQXWS_Object> rowReference(object);
    LRESULT index = SendMessageA(listWindow, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    if (index < 0) {
        ForgetWritten();
        return;
    }
    rowReference.Detach();  // the row's, let go when the row is deleted
    LVITEMA ancestor{};
    ancestor.iSubItem = 1;
    ancestor.pszText = const_cast<char*>(object->AncestorName.Text());
    if (!SendMessageA(listWindow, LVM_SETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ancestor)) ||
        static_cast<size_t>(index) != std::min(row, writtenObjects.size())) {
        ForgetWritten();
        return;
    }
    NoteWritten(object, name, image, static_cast<size_t>(index));
}

CQXWS_Object* CQXWS_ControlListView::RowObject(int row) const {
    return writtenKnown && row >= 0 && size_t(row) < writtenObjects.size() ? writtenObjects[size_t(row)] : ObjectOfRow(listWindow, row);
}

void CQXWS_ControlListView::ForgetWritten() {
    writtenKnown = false;
    writtenObjects.clear();
    writtenLooks.clear();
    writtenTexts.clear();
}

// The item just added at that row: kept while the view knows every other item.
void CQXWS_ControlListView::NoteWritten(CQXWS_Object* object, const char* name, int image, size_t row) {
    if (!writtenKnown) return;
    const uint32_t look = LookOf(image, object->AncestorName);
    if (row == writtenObjects.size()) {
        AppendRowTexts(writtenTexts, name, look);
    } else {
        std::string texts;
        AppendRowTexts(texts, name, look);
        writtenTexts.insert(WrittenTextsStart(row), texts);
    }
    writtenObjects.insert(writtenObjects.begin() + static_cast<std::ptrdiff_t>(row), object);
}

uint32_t CQXWS_ControlListView::LookOf(int image, const CQXWS_SharedName& ancestor) {
    auto same = [&](const WrittenLook& look) { return look.image == image && look.ancestor == ancestor; };
    auto found = std::ranges::find_if(writtenLooks, same);
    if (found != writtenLooks.end()) return uint32_t(found - writtenLooks.begin());
    writtenLooks.push_back({image, ancestor});
    return uint32_t(writtenLooks.size() - 1);
}

void CQXWS_ControlListView::Sort() {
    ForgetWritten();
    SendMessageA(listWindow, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&CompareParams));
}

void CQXWS_ControlListView::ToggleSort() {
    sortMode = sortMode == 0 ? 1 : 0;
    if (sortMode == 0)
        Fill();
    else
        Sort();
    SyncSelection();
}

// The rows to show selected, in the order they are brought into view: the selected controls'
// in selection order, or the painted object's alone when nothing is selected.
std::vector<int> CQXWS_ControlListView::RowsToSelect(CQXWS_ControlPainter* painter) const {
    std::vector<int> rows;
    CQXWS_SelectionIterator selected(painter);
    if (selected.Count() == 0) {
        int count = ItemCount(listWindow);
        for (int i = 0; i < count; ++i)
            if (RowObject(i)->ParentObject == nullptr) return {i};
        return rows;
    }
    for (CQXWS_Object* control = selected.First(); control != nullptr; control = selected.Next()) {
        LVFINDINFOA find{};
        find.flags = LVFI_PARAM;
        find.lParam = reinterpret_cast<LPARAM>(control);
        int row = static_cast<int>(SendMessageA(listWindow, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
        if (row >= 0) rows.push_back(row);
    }
    return rows;
}

// The list ends with those rows selected, the last of them focused and each brought into view
// in turn; only the rows whose state differs change (a row kept selected is not cleared and
// set again, the focus moves once).
void CQXWS_ControlListView::SyncSelection() {
    CQXWS_ControlPainter* painter = ControlsPainter();
    if (listWindow == nullptr || painter == nullptr) return;
    const std::vector<int> rows = RowsToSelect(painter);
    std::vector<bool> wanted(static_cast<size_t>(std::max(0, ItemCount(listWindow))));
    for (int row : rows) wanted[static_cast<size_t>(row)] = true;
    auto setState = [this](int row, UINT state, UINT mask) {
        LVITEMA change{};
        change.state = state;
        change.stateMask = mask;
        SendMessageA(listWindow, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&change));
    };
    for (int row = -1; (row = static_cast<int>(SendMessageA(listWindow, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0;)
        if (!wanted[static_cast<size_t>(row)]) setState(row, 0, LVIS_SELECTED);
    for (int row : rows) {
        setState(row, LVIS_SELECTED, LVIS_SELECTED);
        SendMessageA(listWindow, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    }
    const int focused = static_cast<int>(SendMessageA(listWindow, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    if (!rows.empty())
        setState(rows.back(), LVIS_FOCUSED, LVIS_FOCUSED);
    else if (focused >= 0)
        setState(focused, 0, LVIS_FOCUSED);
}

// The painter's selection becomes the list's. The painter publishes it later (a posted
// command); while that publication is pending it is the view's own change coming back, which
// is not mirrored.
void CQXWS_ControlListView::SelectClicked() {
    CQXWS_ControlPainter* painter = ControlsPainter();
    if (painter == nullptr || SendMessageA(listWindow, LVM_GETSELECTEDCOUNT, 0, 0) == 0) return;
    syncing = 1;
    QXWS_UtilDeselectAll(painter, TRUE);
    for (int index = -1; (index = static_cast<int>(SendMessageA(listWindow, LVM_GETNEXTITEM, static_cast<WPARAM>(index),
                                                                 LVNI_SELECTED))) >= 0;)
        QXWS_SelectObject(painter, ObjectOfRow(listWindow, index), TRUE);
    syncing = painter->SelectionFlag == 0 ? 1 : 0;
}

CQXWS_Object* CQXWS_ControlListView::FirstSelectedObject() const {
    int index = static_cast<int>(SendMessageA(listWindow, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return index < 0 ? nullptr : ObjectOfRow(listWindow, index);
}

void CQXWS_ControlListView::OpenScript() {
    CQXWS_Object* object = FirstSelectedObject();
    if (object != nullptr && ControlsPainter() != nullptr) QXWS_ScriptInvoke(ControlsPainter(), &object->ClassId);
}

void CQXWS_ControlListView::ContextMenu() {
    SelectClicked();
    CQXWS_Object* object = FirstSelectedObject();
    CQXWS_ControlPainter* painter = ControlsPainter();
    if (object == nullptr || painter == nullptr) return;
    UINT menuId = MenuOf(object);
    painter->CurrentControl = menuId == QXWS_MENU_WINDOW_SURFACE ? nullptr : object;
    HMENU menu = LoadMenuA(painter->Instance, MAKEINTRESOURCEA(menuId));
    if (menu == nullptr) return;
    HMENU popup = GetSubMenu(menu, 0);
    bool inherited = IsInherited(object);
    if (popup != nullptr) {
        SetEditingStates(popup, menuId == QXWS_MENU_CONTROL, inherited);
        SetClassStates(popup, object, inherited);
        POINT cursor{};
        GetCursorPos(&cursor);
        TrackPopupMenu(popup, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, window, nullptr);
    }
    DestroyMenu(menu);
}

void CQXWS_ControlListView::BeginDrag() {
    CQXWS_Object* object = FirstSelectedObject();
    if (object == nullptr) return;
    EntryLocation record{};
    record.ClassId = object->ClassId;
    record.RoutineNumber = QXWS_NO_ROUTINE;
    record.RoutineKind = QXWS_ENTRY_EVENT;
    record.ViewCode = kScriptViewCode;
    record.DeclarationKind = QXWS_DECL_WINDOW_EVENT;
    auto service = QueryServiceAs<IQXWS_DragDropService>(serviceContainer.Get(), IID_IQXWS_DragDropService);
    DWORD effect = QXDEV_DROPEFFECT_NONE;
    if (service) service->DoDragDrop(kDragRecordKind, &record, 0, QXDEV_DROPEFFECT_LINK, &effect);
}

HRESULT QXWS_CreateControlListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent,
                                   IQXWS_View** view) {
    return QXWS_MakeView<CQXWS_ControlListView>(container, pane, parent, view);
}
