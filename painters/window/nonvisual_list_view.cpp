/*
 * Shows non-visual member objects, and the painted class itself where it qualifies, as rows with a
 * name and an ancestor name, and lets the user insert, delete, duplicate, drag and drop them. Fill
 * rebuilds the rows from the container, and each row owns one reference to its collection. The
 * selection lives twice, in the selection vector and in the row states: ItemChanging carries row
 * changes into the vector, and PublishSelection sets the rows from it and broadcasts it. Edits
 * therefore end in the same order: refill, publish, announce.
 */
#include "painters/window/nonvisual_list_view.h"

#include <algorithm>
#include <cstring>

#include "framework/controls/captions_status.h"
#include "framework/controls/controls_painter.h"
#include "framework/controls/insert_commands.h"
#include "framework/controls/nonvisual_add_delete_undo_unit.h"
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
#include "painters/window/control_edit_drop.h"
#include "painters/window/control_list_view.h"
#include "painters/window/list_pane.h"
#include "platform/host/drop_target_registry.h"
#include "platform/qxlib/library_dialogs.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/class_operations.h"
#include "platform/qxvm/group_locks.h"
#include "platform/win32/common_controls.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "surface/control_adding.h"
#include "surface/control_placing.h"
#include "surface/control_records.h"
#include "surface/objects/object_root.h"
#include "surface/painted_object_services.h"

namespace {

constexpr char kViewCode[] = "WSNC";
constexpr LONG kEnabled = 1;
constexpr LONG kDisabled = 2;
constexpr LONG StateOf(bool enabled) { return enabled ? kEnabled : kDisabled; }
constexpr DWORD kDragRecordKind = 1;  // an entry location dragged from a list
constexpr UINT kPictureApplication = 1000;
constexpr UINT kUserObjectEntryType = 15;  // a user object entry, for the load error report

constexpr UINT kEditCommands[] = {QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_PASTE, QXWS_CMD_DELETE, QXWS_CMD_DUPLICATE,
                                  QXWS_CMD_SELECT_ALL};

IQXWS_PropertyCollection* CollectionOfParam(LPARAM param) { return reinterpret_cast<IQXWS_PropertyCollection*>(param); }

// A null collection or a failed call gives an empty name, so an object without an ancestor can be
// compared and shown without a special case.
std::string NameOf(IQXWS_PropertyCollection* collection) {
    IQXVM_String* name = nullptr;
    if (collection == nullptr || FAILED(collection->GetName(&name))) return "";
    return QX_TextOf(QX_Adopt(name).Get());
}

// The returned pointer takes over the reference that GetAncestor hands out; it is empty for a null
// collection or a failed call.
CQX_IfacePtr<IQXWS_PropertyCollection> AncestorOf(IQXWS_PropertyCollection* collection) {
    void* found = nullptr;
    if (collection == nullptr || FAILED(collection->GetAncestor(IID_IQXWS_PropertyCollection, &found))) return {};
    return QX_Adopt(static_cast<IQXWS_PropertyCollection*>(found));
}

CQX_IfacePtr<IQXWS_PropertyCollection> OuterOf(IQXWS_PropertyCollection* collection) {
    void* found = nullptr;
    if (collection == nullptr || FAILED(collection->GetOuterClass(IID_IQXWS_PropertyCollection, &found))) return {};
    return QX_Adopt(static_cast<IQXWS_PropertyCollection*>(found));
}

// The class of the type object; none without the class-instance interface.
TypeId ClassIdOf(IQXWS_PropertyCollection* collection) {
    TypeId id = QXVM_NONE_ID;
    auto instance = QueryAs<IQXWS_ClassInstance>(collection);
    if (!instance || FAILED(instance->GetClassId(&id))) return QXVM_NONE_ID;
    return id;
}

int ItemCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

// The pointer is borrowed from the row and gets no reference here. Code that needs it after the
// row may have gone, as after a Fill, must hold its own.
IQXWS_PropertyCollection* CollectionOfRow(HWND list, int row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!SendMessageA(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
    return CollectionOfParam(item.lParam);
}

// Finds the row by the identity of the collection, not by its name, searching from the top; the
// answer is -1 when no row holds it.
int RowOf(HWND list, IQXWS_PropertyCollection* collection) {
    LVFINDINFOA find{};
    find.flags = LVFI_PARAM;
    find.lParam = reinterpret_cast<LPARAM>(collection);
    return static_cast<int>(SendMessageA(list, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

int CALLBACK CompareParams(LPARAM first, LPARAM second, LPARAM) {
    return QXWS_CompareNonVisualItems(CollectionOfParam(first), CollectionOfParam(second));
}

void Gray(HMENU menu, UINT item, LONG state) {
    EnableMenuItem(menu, item, MF_BYCOMMAND | (state == kEnabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

// Names are compared without regard to case, and the ancestor's name breaks a tie: "Order" from
// "n_a" and "order" from "n_b" are equal by name, so "n_a" puts the first one ahead.
int QXWS_CompareNonVisualItems(IQXWS_PropertyCollection* first, IQXWS_PropertyCollection* second) {
    int byName = QX_StrICmp(NameOf(first).c_str(), NameOf(second).c_str());
    if (byName != 0) return byName;
    return QX_StrICmp(NameOf(AncestorOf(first).Get()).c_str(), NameOf(AncestorOf(second).Get()).c_str());
}

CQXWS_NonVisualObjectListView::CQXWS_NonVisualObjectListView(IQXWS_ServiceContainer* services, IQXWS_ViewPane* viewPane)
    : CQX_ComExtension<CQXWS_View, IQXWS_DropTarget>(services, viewPane),
      controlsPainter(QueryServiceAs<IUnknown>(services, IID_IQXWS_ControlPainter)),
      undoManager(QueryServiceAs<IQXWS_UndoManager>(services, IID_IQXWS_UndoManager)),
      imageIndexService(QueryServiceAs<IQXWS_ImageIndexService>(services, IID_IQXWS_ImageIndexService)),
      container(CQXWS_NonVisualContainer::OfSite(services)) {
    if (services != nullptr) services->QueryService(IID_IQXWS_Context, reinterpret_cast<void**>(&context));
    if (controlsPainter) painter_ = CQXWS_ControlPainter::FromService(controlsPainter.Get());
    // The properties object shares this view's bus and undo manager, and OnNotify lets it describe
    // the listed objects.
    properties = CQX_IfacePtr<CQXWS_NonVisualObjectProperties>::Adopt(
        new CQXWS_NonVisualObjectProperties(bus.Get(), undoManager.Get(), services));
    QX_StrCpyBounded(familyCode, sizeof familyCode, kViewCode);
    Activate();
}

CQXWS_NonVisualObjectListView::~CQXWS_NonVisualObjectListView() = default;

HRESULT CQXWS_NonVisualObjectListView::GetCode(IQXVM_String** code) { return QXVM_NewString(kViewCode, code); }

// The application is listed as a non-visual class is, though its class derives from the base
// object rather than from nonvisualobject.
CQX_IfacePtr<IQXWS_PropertyCollection> CQXWS_NonVisualObjectListView::OwnCollection() const {
    // For a painted object of another kind, such as a window, the result is empty, and the callers
    // then deal with the members alone.
    if (!container || painter_ == nullptr || painter_->PaintedObject == nullptr ||
        (painter_->PainterKind != QXWS_PAINTER_APPLICATION && !QXWS_IsNonVisualClass(context, painter_->PaintedObject->ClassId)))
        return {};
    void* own = nullptr;
    if (FAILED(container->QueryClassInterface(IID_IQXWS_PropertyCollection, &own))) return {};
    return QX_Adopt(static_cast<IQXWS_PropertyCollection*>(own));
}

LRESULT CQXWS_NonVisualObjectListView::OnCreate(const CREATESTRUCTA* create) {
    LRESULT result = CQXWS_View::OnCreate(create);
    if (pane) pane->SetCaption(QX_MakeString(QXWS_LoadModuleString(QXWS_IDS_NONVISUAL_LIST_TITLE, 256)).Get());
    // The list must exist before Fill, which returns at once without it, and WindowProc recognises
    // the list's notifications by this handle.
    listWindow = QXWS_CreateObjectList(window, serviceContainer.Get());
    Fill();
    // Selecting the row makes the list send LVN_ITEMCHANGING, and that is how the painted class
    // enters the selection vector. PublishSelection does nothing while the vector is empty, so it
    // has to come second.
    SelectPaintedClass();
    PublishSelection();
    if (auto registry = QueryServiceAs<IQXWS_DropTargetRegistry>(serviceContainer.Get(), IID_IQXWS_DropTargetRegistry)) {
        registry->RegisterDropTarget(window, this);
        registry->RegisterOleDropTarget(window, this);
    }
    return result;
}

void CQXWS_NonVisualObjectListView::OnDestroy() {
    if (auto registry = QueryServiceAs<IQXWS_DropTargetRegistry>(serviceContainer.Get(), IID_IQXWS_DropTargetRegistry)) {
        registry->RevokeDropTarget(window);
        registry->RevokeOleDropTarget(window);
    }
    if (listWindow != nullptr) {
        // Emptying the list while this window still takes its notifications brings an
        // LVN_DELETEITEM for each row, and with it the release of the row's reference.
        SendMessageA(listWindow, LVM_DELETEALLITEMS, 0, 0);
        // A list view without the shared image list style destroys its image list along with
        // itself, so the list is detached from the images beforehand.
        SendMessageA(listWindow, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    }
    currentItem = nullptr;
    CQXWS_View::OnDestroy();
}

LRESULT CQXWS_NonVisualObjectListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const NMHDR* header = QXWS_ListPaneMessage(*this, listWindow, context, ListPaneMenus::Post, message, wParam, lParam);
    // The shared handler has already fitted the list, so the base class is not asked about the
    // size.
    if (message == WM_SIZE) return 0;
    if (header != nullptr) {
        if (header->code == LVN_ITEMCHANGING) {
            ItemChanging(reinterpret_cast<const NMLISTVIEW*>(header));
            // FALSE lets the list go ahead with the change; TRUE would forbid it.
            return FALSE;
        }
        // Handling a notification here does not end it: the base class still gets the message
        // below.
        OnListNotify(header);
    }
    return CQXWS_View::WindowProc(message, wParam, lParam);
}

void CQXWS_NonVisualObjectListView::OnListNotify(const NMHDR* header) {
    // The cast fits the mouse notifications alone, so the other cases must not read activation.
    const auto* activation = reinterpret_cast<const NMITEMACTIVATE*>(header);
    switch (header->code) {
    case NM_CLICK:
        // A click beside the rows arrives with item -1 and empties the selection.
        if (activation->iItem < 0)
            ClearSelection();
        else
            PublishSelection();
        return;
    case NM_DBLCLK:
        if (activation->iItem >= 0) OpenScript(CollectionOfRow(listWindow, activation->iItem));
        return;
    case NM_RETURN: return OpenCurrentScript();
    case NM_RCLICK:
        if (activation->iItem >= 0) ContextMenu();
        return;
    case NM_SETFOCUS: return Activate();
    case LVN_COLUMNCLICK: return ToggleSort();
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG: return BeginDrag();
    case LVN_DELETEITEM:  // by hand: the item's parameter, a plain word, held one reference on its collection
        if (IQXWS_PropertyCollection* collection = CollectionOfParam(reinterpret_cast<const NMLISTVIEW*>(header)->lParam)) {
            // currentItem is a borrowed pointer that lives on the row's reference, so it must be
            // cleared before that reference goes.
            if (collection == currentItem) currentItem = nullptr;
            collection->Release();
        }
        return;
    }
}

// Fill, AddItem and the selection

void CQXWS_NonVisualObjectListView::Fill() {
    if (listWindow == nullptr) return;
    // Drawing is held back until the list is complete, then switched on again and the whole list
    // repainted.
    SendMessageA(listWindow, WM_SETREDRAW, FALSE, 0);
    // Deleting the rows releases their references and clears currentItem through LVN_DELETEITEM.
    SendMessageA(listWindow, LVM_DELETEALLITEMS, 0, 0);
    if (container) {
        // The walk starts from null and is carried from call to call until the answer is no longer
        // S_OK. The reference on an item lasts just for its AddItem call, which is why the row
        // takes one of its own.
        IEnumUnknown* walk = nullptr;
        IQXWS_PropertyCollection* item = nullptr;
        while (container->NextInstance(&walk, &item, nullptr) == S_OK) AddItem(QX_Adopt(item).Get());
    }
    if (CQX_IfacePtr<IQXWS_PropertyCollection> own = OwnCollection()) {
        AddItem(own.Get());
        // The row is looked up first because its insertion may have failed. currentItem may
        // outlive the local pointer only on the strength of the row's reference.
        if (currentItem == nullptr && RowOf(listWindow, own.Get()) >= 0) currentItem = own.Get();
    }
    // In sort mode 0 the rows stay in container order, with the painted class last.
    if (sortMode == 1) SendMessageA(listWindow, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&CompareParams));
    SendMessageA(listWindow, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(listWindow, kWholeClientArea, kEraseBackground);
}

void CQXWS_NonVisualObjectListView::AddItem(IQXWS_PropertyCollection* collection) {
    int image = 0;
    // The application gets a picture of its own; every other row gets the user object picture.
    // Without the image service the index stays 0.
    const bool application = context != nullptr && QXVM_GetClassTypeCode(context->ClassTable, ClassIdOf(collection)) == QXVM_CLASS_APPLICATION;
    if (imageIndexService)
        imageIndexService->GetImageIndex(application ? kPictureApplication : QXWS_CMD_TOOL_USER_OBJECT, &image);
    std::string name = NameOf(collection);
    // An untitled class is shown under a loaded text, but only in the row: the collection keeps
    // its name.
    if (QXWS_IsUntitledName(name.c_str())) name = QXWS_LoadModuleString(QXWS_IDS_UNTITLED, 256);
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    // The present count is the index after the last row, so the rows come in the order of the
    // calls.
    item.iItem = ItemCount(listWindow);
    item.pszText = name.data();
    item.iImage = image;
    item.lParam = reinterpret_cast<LPARAM>(collection);
    const int row = static_cast<int>(SendMessageA(listWindow, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
    // A row that was not inserted will never send LVN_DELETEITEM, so taking a reference for it
    // would leave the collection held for good.
    if (row < 0) return;
    collection->AddRef();  // the item's, given back at LVN_DELETEITEM
    std::string ancestor = NameOf(AncestorOf(collection).Get());
    LVITEMA second{};
    // The second column names the ancestor, and stays blank when there is none.
    second.iSubItem = 1;
    second.pszText = ancestor.data();
    SendMessageA(listWindow, LVM_SETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&second));
}

void CQXWS_NonVisualObjectListView::SelectPaintedClass() {
    CQX_IfacePtr<IQXWS_PropertyCollection> own = OwnCollection();
    if (!own || listWindow == nullptr) return;
    const int row = RowOf(listWindow, own.Get());
    if (row < 0) return;
    LVITEMA state{};
    state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(listWindow, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    // The other views are told of the current object apart from the selection, which
    // PublishSelection sends.
    if (bus) bus->Broadcast(Sink(), QXWSN_CURRENTOBJECT, reinterpret_cast<WPARAM>(own.Get()), 0);
}

// The notification comes before the list applies the change, so the old and new states are read
// from it and not from the row.
void CQXWS_NonVisualObjectListView::ItemChanging(const NMLISTVIEW* change) {
    // PublishSelection sets row states itself; without this guard each of them would come back
    // here and publish again.
    if (publishing != 0 || change->iItem < 0) return;
    IQXWS_PropertyCollection* collection = CollectionOfParam(change->lParam);
    // A notification without the item's parameter is completed from the row itself.
    if (collection == nullptr) collection = CollectionOfRow(listWindow, change->iItem);
    if (collection == nullptr) return;
    const bool wasSelected = (change->uOldState & LVIS_SELECTED) != 0;
    const bool isSelected = (change->uNewState & LVIS_SELECTED) != 0;
    // Only a real change of the selected state counts: from 0 to selected adds the collection,
    // from selected to 0 removes it, and a change of focus alone touches neither.
    if ((change->uChanged & LVIF_STATE) != 0 && !wasSelected && isSelected) {
        Select(collection);
        PublishSelection();
    } else if ((change->uChanged & LVIF_STATE) != 0 && wasSelected && !isSelected) {
        Unselect(collection);
        PublishSelection();
    }
    // The focus is followed apart from the selection, so the current item need not be a selected
    // one.
    if ((change->uNewState & LVIS_FOCUSED) != 0) currentItem = collection;
}

// A collection is held once at most, however often it is selected; this matters because
// PublishSelection sends one array entry for each held collection that has a row.
void CQXWS_NonVisualObjectListView::Select(IQXWS_PropertyCollection* collection) {
    auto same = [collection](const CQX_IfacePtr<IQXWS_PropertyCollection>& held) { return held.Get() == collection; };
    if (std::none_of(selection.begin(), selection.end(), same)) selection.emplace_back(collection);
}

void CQXWS_NonVisualObjectListView::Unselect(IQXWS_PropertyCollection* collection) {
    std::erase_if(selection, [collection](const CQX_IfacePtr<IQXWS_PropertyCollection>& held) { return held.Get() == collection; });
}

// Makes the rows and the other views agree with the selection vector. An empty vector returns at
// once, so nothing is broadcast for it.
void CQXWS_NonVisualObjectListView::PublishSelection() {
    if (selection.empty() || listWindow == nullptr) return;
    // Set for the whole run, the broadcast included, and cleared at the end; an early return added
    // in between would leave ItemChanging deaf.
    publishing = 1;
    if (painter_ != nullptr && painter_->SelectionList != nullptr && painter_->SelectionList->count > 0) {
        // The painter's own selection is dropped before this one is announced. Its flag is 0 just
        // for that call and then gets its former value back.
        const UINT publishingFlag = painter_->SelectionFlag;
        painter_->SelectionFlag = 0;
        QXWS_UtilDeselectAll(painter_, TRUE);
        painter_->SelectionFlag = publishingFlag;
    }
    std::vector<IQXWS_PropertyCollection*> objects;
    objects.reserve(selection.size() + 1);
    // The loop and the raw pointers in the array rest on this copy, so they stay valid if a
    // handler of the broadcast alters the selection.
    const std::vector<CQX_IfacePtr<IQXWS_PropertyCollection>> published = selection;
    for (const CQX_IfacePtr<IQXWS_PropertyCollection>& collection : published) {
        const int row = RowOf(listWindow, collection.Get());
        // A collection that no longer has a row is left out of the broadcast but stays in the
        // vector.
        if (row < 0) continue;
        LVITEMA state{};
        state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(listWindow, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
        objects.push_back(collection.Get());
    }
    // The null marks the end for receivers, who get no count: two selected objects make an array
    // of three entries.
    objects.push_back(nullptr);
    if (bus) bus->Broadcast(Sink(), QXWSN_OBJECTSELECTION, reinterpret_cast<WPARAM>(objects.data()), 0);
    publishing = 0;
}

// Scripts, menu, sorting, dragging

void CQXWS_NonVisualObjectListView::OpenScript(IQXWS_PropertyCollection* collection) {
    const TypeId classId = ClassIdOf(collection);
    // A collection without a class id has no script to open and is passed over.
    if (painter_ != nullptr && !QXVM_IsNoneClass(classId)) QXWS_ScriptInvoke(painter_, &classId);
}

void CQXWS_NonVisualObjectListView::OpenCurrentScript() {
    // Both tests are needed: Fill and a change of focus can set currentItem while nothing is
    // selected.
    if (currentItem != nullptr && !selection.empty()) OpenScript(currentItem);
}

void CQXWS_NonVisualObjectListView::ContextMenu() {
    PublishSelection();
    if (painter_ == nullptr) return;
    HMENU menu = LoadMenuA(painter_->Instance, MAKEINTRESOURCEA(QXWS_MENU_NONVISUAL_SURFACE));
    if (menu == nullptr) return;
    // The popup belongs to the loaded menu and goes with it in DestroyMenu, so it is not destroyed
    // by itself.
    if (HMENU popup = GetSubMenu(menu, 0)) {
        CommandStateList states{};
        GetEditCommandStates(&states);
        // The menu takes its states from the function that also reports them for the edit
        // commands, so a rule changed there holds here too.
        for (LONG i = 0; i < states.count; ++i) Gray(popup, static_cast<UINT>(states.id[i]), states.state[i]);
        Gray(popup, QXWS_CMD_PASTE_INTO, kDisabled);
        POINT cursor{};
        GetCursorPos(&cursor);
        TrackPopupMenu(popup, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, window, nullptr);
    }
    DestroyMenu(menu);
}

void CQXWS_NonVisualObjectListView::ToggleSort() {
    sortMode = sortMode == 0 ? 1 : 0;
    // The list does not remember the order before a sort, so going back from mode 1 to mode 0
    // needs a refill from the container, while going from 0 to 1 sorts the rows in place.
    if (sortMode == 0)
        Fill();
    else
        SendMessageA(listWindow, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&CompareParams));
}

void CQXWS_NonVisualObjectListView::BeginDrag() {
    // The drag takes the focused row alone, however many are selected; without a focused row the
    // class id is none and no drag starts.
    const int focused = static_cast<int>(SendMessageA(listWindow, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    const TypeId classId = focused >= 0 ? ClassIdOf(CollectionOfRow(listWindow, focused)) : QXVM_NONE_ID;
    if (QXVM_IsNoneClass(classId)) return;
    EntryLocation record{};
    record.ClassId = classId;
    // The record names the class but no routine, and the drag offers a link as its sole effect.
    record.RoutineNumber = QXWS_NO_ROUTINE;
    record.RoutineKind = QXWS_ENTRY_EVENT;
    record.ViewCode = "WSS";
    record.DeclarationKind = QXWS_DECL_WINDOW_EVENT;
    auto service = QueryServiceAs<IQXWS_DragDropService>(serviceContainer.Get(), IID_IQXWS_DragDropService);
    DWORD effect = QXDEV_DROPEFFECT_NONE;
    if (service) service->DoDragDrop(kDragRecordKind, &record, 0, QXDEV_DROPEFFECT_LINK, &effect);
}

// Commands

LRESULT CQXWS_NonVisualObjectListView::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    // The insert and edit commands are tried first; the switch sees what both have declined.
    if (ExecViewCommand(commandId) || ExecEditCommand(commandId)) return 0;
    switch (commandId) {
    case QXWS_CMD_SCRIPT:
    case QXWS_CMD_SCRIPT_OF_CONTROL:
        OpenCurrentScript();
        return 0;
    case QXWS_CMD_PROPERTIES:
        ShowProperties();
        return 0;
    }
    return CQXWS_View::OnCommand(commandId, control, notifyCode);
}

void CQXWS_NonVisualObjectListView::ShowProperties() {
    if (!bus || painter_ == nullptr) return;
    static constexpr char kPropertyList[] = "QXPL";
    DWORD found = 0;
    bus->Broadcast(painter_, QXWSN_FINDVIEW, reinterpret_cast<WPARAM>(kPropertyList), reinterpret_cast<LPARAM>(&found));
    // A property view that is present writes a nonzero answer into found, as this view does for
    // its own code in OnNotify; if nobody answers, it stays 0 and the view is opened.
    if (found == 0) {
        SendMessageA(painter_->MdiChildFrame, WM_COMMAND, QXWS_CMD_VIEW_PROPERTIES, 0);
        // The newly opened view has missed earlier broadcasts, so the selection is sent once more.
        PublishSelection();
    } else {
        bus->Broadcast(painter_, QXWSN_ACTIVATEVIEW, reinterpret_cast<WPARAM>(kPropertyList), 0);
    }
}

// The painted class among the selected bars copy, cut, delete and duplicate; an inherited member
// bars just cut and delete. With three members and one inherited one selected, copy, duplicate and
// select all are enabled, cut and delete are not.
void CQXWS_NonVisualObjectListView::GetEditCommandStates(CommandStateList* list) {
    CQX_IfacePtr<IQXWS_PropertyCollection> own = OwnCollection();
    bool ownSelected = false;
    bool inheritedSelected = false;
    for (const CQX_IfacePtr<IQXWS_PropertyCollection>& collection : selection) {
        ownSelected |= own && collection.Get() == own.Get();
        const TypeId classId = ClassIdOf(collection.Get());
        inheritedSelected |= QXVM_ClassWord(classId) < 0xC000 && context != nullptr &&
                             QXVM_IsInheritedClass(context->ClassTable, classId);
    }
    ULONG count = 0;
    // The container's count leaves out the painted class's own row, so a list showing that row
    // alone has nothing to select or copy.
    if (container) container->GetCount(&count);
    list->Append(QXWS_CMD_COPY, StateOf(!ownSelected && count > 0));
    list->Append(QXWS_CMD_CUT, StateOf(!ownSelected && count > 0 && !inheritedSelected));
    list->Append(QXWS_CMD_PASTE, kDisabled);
    list->Append(QXWS_CMD_DELETE, StateOf(!ownSelected && count > 0 && !inheritedSelected));
    list->Append(QXWS_CMD_DUPLICATE, StateOf(!ownSelected && count > 0));
    list->Append(QXWS_CMD_SELECT_ALL, StateOf(count > 0));
}

void CQXWS_NonVisualObjectListView::GetViewCommandStates(CommandStateList* list) {
    for (const QXWS_InsertCommand& command : QXWS_InsertObjectCommands()) list->Append(static_cast<LONG>(command.command), kEnabled);
}

void CQXWS_NonVisualObjectListView::DisableEditCommands(CommandStateList* list) {
    for (UINT id : kEditCommands) list->Append(static_cast<LONG>(id), kDisabled);
}

void CQXWS_NonVisualObjectListView::DisableViewCommands(CommandStateList* list) {
    for (const QXWS_InsertCommand& command : QXWS_InsertObjectCommands()) list->Append(static_cast<LONG>(command.command), kDisabled);
}

BOOL CQXWS_NonVisualObjectListView::ExecEditCommand(UINT commandId) {
    switch (commandId) {
    case QXWS_CMD_CUT:
    case QXWS_CMD_DELETE: DeleteSelected(); return TRUE;
    case QXWS_CMD_COPY: Fill(); return TRUE;
    case QXWS_CMD_PASTE:
        Fill();
        if (bus) bus->Broadcast(Sink(), QXWSN_MODIFIED, 0, 0);
        return TRUE;
    case QXWS_CMD_SELECT_ALL: SelectAll(); return TRUE;
    case QXWS_CMD_DUPLICATE: DuplicateSelected(); return TRUE;
    }
    return CQXWS_View::ExecEditCommand(commandId);
}

BOOL CQXWS_NonVisualObjectListView::ExecViewCommand(UINT commandId) {
    // The same command table feeds the states above, so an entry added to it is both enabled and
    // carried out.
    for (const QXWS_InsertCommand& command : QXWS_InsertObjectCommands()) {
        if (command.command != commandId) continue;
        // Clearing the name makes InsertObject ask the user for a class. A drop leaves the name
        // filled in and so gets by without the question.
        if (commandId == QXWS_CMD_INSERT_USER_OBJECT && painter_ != nullptr) painter_->PlacingUserObject[0] = '\0';
        return InsertObject(command.typeCode) ? TRUE : FALSE;
    }
    return CQXWS_View::ExecViewCommand(commandId);
}

// Inserting, deleting, duplicating

bool CQXWS_NonVisualObjectListView::CheckPickedUserObject() {
    const char* name = painter_->PlacingUserObject;
    ClassTableRecord* table = context->ClassTable;
    UINT refusal = 0;
    // The painted class cannot be a member of itself.
    if (QX_StrICmp(name, QXVM_GetClassName(table, painter_->PaintedObject->ClassId)) == 0) {
        refusal = QXWS_IDS_USER_OBJECT_NAME_CONFLICT;
    } else {
        const WORD group = QXVM_FindGroup(table, nullptr, name, QXVM_CLASS_USEROBJECT);
        // A name that the class table does not know gives no class id and passes the checks on the
        // class; DeclareInstance then decides whether it can be used.
        const TypeId classId = group == QXVM_NO_GROUP ? QXVM_NONE_ID : QXVM_FindClassInGroup(table, group, name);
        if (group != QXVM_NO_GROUP && QXVM_IsGroupReadLocked(table, group))
            refusal = QXWS_IDS_USER_OBJECT_NAME_CONFLICT;
        else if (!QXVM_IsNoneClass(classId) && !QXWS_IsNonVisualClass(context, classId))
            refusal = QXWS_IDS_NONVISUAL_ONLY;
        else if (!QXVM_IsNoneClass(classId) && QXVM_ClassOp2621(table, classId))
            refusal = QXWS_IDS_NONVISUAL_NOT_AUTOINSTANTIATE;
    }
    if (refusal == 0) return true;
    char title[256] = "";
    QXWS_UtilPainterTitle(painter_, title, sizeof title);
    QXSYS_MessageBoxFmt(context, GetParent(window), title, MB_ICONHAND, painter_->Instance, refusal);
    return false;
}

// Declares a new member in the painted class, puts it into the container and leaves it as the only
// selected object. The answer is false, with nothing inserted, when a precondition is missing, the
// user picks no class, the class is refused or the declaration fails.
bool CQXWS_NonVisualObjectListView::InsertObject(WORD typeCode) {
    if (painter_ == nullptr || painter_->PaintedObject == nullptr || !container || context == nullptr) return false;
    ClassTableRecord* table = context->ClassTable;
    const TypeId painted = painter_->PaintedObject->ClassId;
    std::string className;
    char instanceName[QXWS_CONTROL_NAME_LENGTH + 1] = "";
    if (typeCode == QXVM_CLASS_NONVISUALOBJECT) {
        if (painter_->PlacingUserObject[0] == '\0') QXWS_UtilSelectUserObject(painter_, painter_->SurfaceWindow);
        // The name is tested again because the dialog may have been left without a choice.
        if (painter_->PlacingUserObject[0] == '\0' || !CheckPickedUserObject()) return false;
        className = painter_->PlacingUserObject;
        QXWS_MakeDefaultControlName(painter_, {}, instanceName, className.c_str(), typeCode);
    } else {
        // Built-in types need no choice: their class name comes from the system group under the
        // type code, and the default instance name is made from the type code alone.
        const char* builtIn = QXVM_GetClassName(table, QXVM_MakeTypeId(table->SystemGroup, typeCode));
        className = builtIn != nullptr ? builtIn : "";
        QXWS_MakeDefaultControlName(painter_, {}, instanceName, nullptr, typeCode);
    }
    IQXWS_PropertyCollection* declared = nullptr;
    // Success with a null result counts as a failure too, since the lines below need the member.
    if (FAILED(container->DeclareInstance(instanceName, className.c_str(), painted, &declared)) || declared == nullptr) {
        QXLIB_ReportLoadError(context, kUserObjectEntryType, painter_->Window(), className.c_str(), "");
        return false;
    }
    CQX_IfacePtr<IQXWS_PropertyCollection> member = QX_Adopt(declared);
    container->Insert(member.Get(), nullptr);
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    // TRUE marks the unit as an addition; DeleteSelected passes FALSE for a removal.
    if (SUCCEEDED(QXWS_CreateNonVisualAddDeleteUndo(serviceContainer.Get(), member.Get(), TRUE, unit.Receive())) && undoManager)
        undoManager->Add(unit.Get());
    Activate();
    // The row must exist before PublishSelection looks for it, and the old selection must go
    // before the new member is added to it. DropRowsheet relies on the new member being the first
    // one selected.
    Fill();
    ClearSelection();
    Select(member.Get());
    PublishSelection();
    AnnounceChange();
    return true;
}

void CQXWS_NonVisualObjectListView::AnnounceChange() {
    if (!bus) return;
    // This is the message on which OnNotify refills its list and publishes the selection again;
    // the second one reports the painted object as modified.
    bus->Broadcast(Sink(), QXWSN_NONVISUALSCHANGED, 0, 0);
    bus->Broadcast(Sink(), QXWSN_MODIFIED, 0, 0);
}

void CQXWS_NonVisualObjectListView::DeleteSelected() {
    if (listWindow == nullptr) return;
    CQX_IfacePtr<IQXWS_PropertyCollection> own = OwnCollection();
    // The group gathers the removals of one command under one title. Whether it was opened is
    // remembered, because EndGroup may only follow a BeginGroup that succeeded.
    const bool grouped = undoManager && SUCCEEDED(undoManager->BeginGroup(
                                            QX_MakeString(QXWS_LoadModuleString(QXWS_IDS_CONTROL_DELETE, 256)).Get()));
    std::vector<CQX_IfacePtr<IQXWS_PropertyCollection>> doomed;
    // Each search goes on after the row found last and -1 ends it: with rows 1 and 3 selected it
    // yields 1, 3, -1. The collections are gathered before any is worked on, so that changes to
    // the list cannot disturb the search.
    for (int row = -1; (row = static_cast<int>(SendMessageA(listWindow, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0;)
        if (IQXWS_PropertyCollection* collection = CollectionOfRow(listWindow, row); collection != own.Get())
            doomed.emplace_back(collection);
    for (const CQX_IfacePtr<IQXWS_PropertyCollection>& collection : doomed) {
        CQX_IfacePtr<IQXWS_UndoUnit> unit;
        if (SUCCEEDED(QXWS_CreateNonVisualAddDeleteUndo(serviceContainer.Get(), collection.Get(), FALSE, unit.Receive())) &&
            undoManager)
            undoManager->Add(unit.Get());
    }
    if (grouped) undoManager->EndGroup();
    Fill();
    ClearSelection();
    // With the old selection gone, the painted class becomes the selected row if it has one, and
    // there is again something to publish.
    SelectPaintedClass();
    PublishSelection();
    AnnounceChange();
}

void CQXWS_NonVisualObjectListView::DuplicateSelected() {
    if (listWindow == nullptr || painter_ == nullptr || !container || context == nullptr) return;
    ClassTableRecord* table = context->ClassTable;
    ClearSelection();
    std::vector<CQX_IfacePtr<IQXWS_PropertyCollection>> sources;
    for (int row = -1; (row = static_cast<int>(SendMessageA(listWindow, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0;)
        if (IQXWS_PropertyCollection* collection = CollectionOfRow(listWindow, row)) sources.emplace_back(collection);
    for (const CQX_IfacePtr<IQXWS_PropertyCollection>& source : sources) {
        // A duplicate is declared like its source: from the same ancestor class and within the
        // same outer class. A source whose ancestor has no class name is skipped.
        const TypeId ancestor = ClassIdOf(AncestorOf(source.Get()).Get());
        const TypeId outer = ClassIdOf(OuterOf(source.Get()).Get());
        const char* ancestorName = QXVM_GetClassName(table, ancestor);
        if (ancestorName == nullptr) continue;
        const std::string className = ancestorName;
        char instanceName[QXWS_CONTROL_NAME_LENGTH + 1] = "";
        QXWS_MakeDefaultControlName(painter_, {}, instanceName, nullptr,
                                    static_cast<WORD>(QXVM_GetClassTypeCode(table, ancestor)));
        IQXWS_PropertyCollection* declared = nullptr;
        if (FAILED(container->DeclareInstance(instanceName, className.c_str(), outer, &declared)) || declared == nullptr) {
            QXLIB_ReportLoadError(context, kUserObjectEntryType, painter_->Window(), className.c_str(), "");
            // One duplicate that cannot be declared is reported and does not stop the others.
            continue;
        }
        CQX_IfacePtr<IQXWS_PropertyCollection> member = QX_Adopt(declared);
        // The values are copied before the insertion, so the container receives a member that
        // already has them.
        if (auto instance = QueryAs<IQXWS_ClassInstance>(member.Get())) instance->CopyValuesFrom(source.Get());
        container->Insert(member.Get(), nullptr);
    }
    Fill();
    PublishSelection();
    AnnounceChange();
}

// Takes the members from the container and not from the rows, so the painted class stays out and
// does not bar the edit commands.
void CQXWS_NonVisualObjectListView::SelectAll() {
    ClearSelection();
    if (container) {
        IEnumUnknown* walk = nullptr;
        IQXWS_PropertyCollection* item = nullptr;
        while (container->NextInstance(&walk, &item, nullptr) == S_OK) Select(QX_Adopt(item).Get());
    }
    // The refill comes first because PublishSelection sets the states on the rows it finds.
    Fill();
    PublishSelection();
}

// Notifications

HRESULT CQXWS_NonVisualObjectListView::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case QXWSN_PROPERTYREQUEST: {
        auto* request = reinterpret_cast<PropertyRequest*>(wParam);
        // The request is judged by its first object alone; a null there means an empty list.
        if (request == nullptr || request->objects == nullptr || request->objects[0] == nullptr || !container) return 0;
        IEnumUnknown* walk = nullptr;
        IQXWS_PropertyCollection* item = nullptr;
        bool ours = false;
        while (container->NextInstance(&walk, &item, nullptr) == S_OK) ours |= QX_Adopt(item).Get() == request->objects[0];
        // A request for objects that are not in the container is left to others.
        if (ours) properties->Describe(request);
        return 0;
    }
    case QXWSN_NONVISUALSCHANGED:
    case QXWSN_AFTERSAVE:
    case QXWSN_QUERYSELECTION:
        // The refill loses the row states but not the vector, from which the next call restores
        // them.
        Fill();
        PublishSelection();
        return 0;
    case QXWSN_NONVISUALDROP:
        Activate();
        // With the dropped name in place InsertObject does not open its dialog.
        if (painter_ != nullptr && wParam != 0)
            QX_StrCpyBounded(painter_->PlacingUserObject, sizeof painter_->PlacingUserObject, reinterpret_cast<const char*>(wParam));
        InsertObject(QXVM_CLASS_NONVISUALOBJECT);
        return 0;
    case QXWSN_FINDVIEW: {
        auto* code = reinterpret_cast<const char*>(wParam);
        if (code != nullptr && lParam != 0 && QX_StrICmp(code, kViewCode) == 0) *reinterpret_cast<DWORD*>(lParam) = 1;
        return 0;
    }
    }
    return CQXWS_View::OnNotify(message, wParam, lParam);
}

// Dropping library entries

HRESULT CQXWS_NonVisualObjectListView::DragEnter(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed,
                                                 DWORD* effect) {
    // What may be dropped is worked out once on entering; DragOver and Drop then go by this state,
    // so an earlier drag must not leave its value behind.
    dropState = kDropNothing;
    if (kind == QXWS_DRAG_ENVIRONMENT_ENTRY && data != nullptr && painter_ != nullptr && context != nullptr)
        dropState = EvaluateEntryDrag(static_cast<IUnknown*>(data));
    return DragOver(kind, data, keyState, x, y, allowed, effect);
}

// Besides choosing the drop state, this prepares the drop: it stores the name that DropRowsheet or
// InsertObject will use later.
DWORD CQXWS_NonVisualObjectListView::EvaluateEntryDrag(IUnknown* dragObject) {
    qxws_drop::EntryDragValues values;
    if (!qxws_drop::ReadEntryDrag(dragObject, &values) || !values.IsLibraryService()) return kDropNothing;
    if (values.IsType("rowsheet")) {
        // The rowsheet must be found as a library entry: the object "d_list" is looked up as
        // "d_list.srr".
        char entryName[QXWS_DROP_ENTRY_NAME_SIZE];
        if (!qxws_drop::FormatBounded(entryName, sizeof entryName, values.object.c_str(), ".srr") ||
            !qxws_drop::FindLibraryEntry(context, painter_->Heap, entryName))
            return kDropNothing;
        droppedName = values.object;
        return kDropRowsheet;
    }
    // The name is written into the painter as part of this test, so it is already there when Drop
    // inserts the object.
    if (!values.IsType("user object") ||
        !qxws_drop::FormatBounded(painter_->PlacingUserObject, sizeof painter_->PlacingUserObject, values.object.c_str(), ""))
        return kDropNothing;
    ClassTableRecord* table = context->ClassTable;
    const WORD group = QXVM_FindGroup(table, nullptr, values.object.c_str(), QXVM_CLASS_USEROBJECT);
    const TypeId classId = group == QXVM_NO_GROUP ? QXVM_NONE_ID : QXVM_FindClassInGroup(table, group, values.object.c_str());
    // A user object whose class the class table does not hold cannot be told to be visual or not,
    // so it is turned down.
    if (QXVM_IsNoneClass(classId)) return kDropNothing;
    if (QXWS_IsNonVisualClass(context, classId)) return kDropNonVisual;
    DWORD layout = 0;
    // A visual user object goes onto the painting surface and is accepted only when a view with
    // the code WSL answers.
    if (bus) bus->Broadcast(painter_, QXWSN_FINDVIEW, reinterpret_cast<WPARAM>("WSL"), reinterpret_cast<LPARAM>(&layout));
    return layout != 0 ? kDropVisualUserObject : kDropNothing;
}

HRESULT CQXWS_NonVisualObjectListView::DragOver(DWORD kind, LPVOID data, DWORD, LONG, LONG, DWORD allowed, DWORD* effect) {
    if (effect == nullptr) return E_POINTER;
    *effect = QXDEV_DROPEFFECT_NONE;
    // An effect is offered only while the entry accepted on entering is still the kind of data
    // being dragged.
    if (dropState != kDropNothing && kind == QXWS_DRAG_ENVIRONMENT_ENTRY && data != nullptr)
        *effect = qxws_drop::OfferedEffect(allowed);
    return S_OK;
}

HRESULT CQXWS_NonVisualObjectListView::DragOverAgain(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed,
                                                     DWORD* effect) {
    return DragOver(kind, data, keyState, x, y, allowed, effect);
}

HRESULT CQXWS_NonVisualObjectListView::Drop(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed,
                                            DWORD* effect) {
    HRESULT result = DragOver(kind, data, keyState, x, y, allowed, effect);
    // The result is tested first because a null effect pointer makes DragOver fail, and reading it
    // would then crash.
    if (FAILED(result) || *effect == QXDEV_DROPEFFECT_NONE) return result;
    switch (dropState) {
    case kDropVisualUserObject:
        // The painter is put into the state of placing a user object, just as if the tool had been
        // chosen, and the control goes to position 0, 0.
        painter_->MouseMode = QXWS_MOUSE_PLACING;
        painter_->CurrentTool = QXWS_CMD_TOOL_USER_OBJECT;
        QXWS_PlaceNewControl(painter_, 0, 0);
        break;
    case kDropRowsheet: DropRowsheet(); break;
    case kDropNonVisual: InsertObject(QXVM_CLASS_NONVISUALOBJECT); break;
    }
    return S_OK;
}

// The inserted data store shows the dropped rowsheet object.
void CQXWS_NonVisualObjectListView::DropRowsheet() {
    // After a successful insertion the new data store is the only selected object, so the front of
    // the vector is the one to fill.
    if (!InsertObject(QXVM_CLASS_DATASTORE) || selection.empty()) return;
    void* found = nullptr;
    if (FAILED(selection.front()->FindMember(QX_MakeString("DataObject").Get(), IID_IQXWS_PropertyValue, &found)) || found == nullptr)
        return;
    // The adopted reference lasts until the end of this statement, so the value is set before it
    // is released.
    QX_Adopt(static_cast<IQXWS_PropertyValue*>(found))->SetValue(QX_MakeString(droppedName).Get());
}

HRESULT QXWS_CreateNonVisualObjectListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent,
                                           IQXWS_View** view) {
    return QXWS_MakeView<CQXWS_NonVisualObjectListView>(container, pane, parent, view);
}
