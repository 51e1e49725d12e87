/*
 * Implements the editing behaviour of a view onto a painter's controls: it reports which edit and
 * layout commands apply, runs them on the painter, and accepts dragged objects. Command states
 * come from the current selection, and an edit command is checked against the same states again
 * before it runs. A drag is evaluated once, on entry; dropState, droppedName and draggedClassName_
 * carry the result to the later DragOver and Drop calls. The painter comes from a service that may
 * be absent, so entry points test painter_ before they use it.
 */
#include "painters/window/control_edit_view.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "framework/controls/captions_status.h"
#include "framework/controls/clip_header.h"
#include "framework/controls/control_clipboard.h"
#include "framework/controls/control_traits.h"
#include "framework/controls/control_tree.h"
#include "framework/controls/controls_painter.h"
#include "framework/controls/geometry.h"
#include "framework/controls/insert_commands.h"
#include "framework/controls/selection.h"
#include "framework/controls/tab_order.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/types/name_atoms.h"
#include "painters/window/control_edit_drop.h"
#include "painters/window/view_group_commands.h"
#include "platform/host/drop_target_registry.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/ole_objects.h"
#include "resources/string_ids.h"
#include "surface/control_adding.h"
#include "surface/control_placing.h"
#include "surface/control_records.h"
#include "surface/objects/object_root.h"
#include "surface/surface_objects.h"
#include "surface/undo_group_scope.h"

namespace {

// Both states are nonzero, so a state has to be compared with these constants and cannot be tested
// as a truth value.
constexpr LONG kEnabled = 1;
constexpr LONG kDisabled = 2;

constexpr LONG StateOf(bool enabled) { return enabled ? kEnabled : kDisabled; }

// The form painter's own tools.
constexpr UINT kFormTools[] = {QXWS_CMD_TOOL_COLUMN, QXWS_CMD_TOOL_COMPUTED_FIELD, QXWS_CMD_TOOL_REPORT};

constexpr UINT kFrontBack[] = {QXWS_CMD_BRING_TO_FRONT, QXWS_CMD_SEND_TO_BACK};
constexpr UINT kAlign[] = {QXWS_CMD_ALIGN_LEFT,  QXWS_CMD_ALIGN_HORIZONTAL_CENTER, QXWS_CMD_ALIGN_RIGHT,
                           QXWS_CMD_ALIGN_TOP,   QXWS_CMD_ALIGN_VERTICAL_CENTER,   QXWS_CMD_ALIGN_BOTTOM};
constexpr UINT kSpace[] = {QXWS_CMD_SPACE_HORIZONTAL, QXWS_CMD_SPACE_VERTICAL};
constexpr UINT kSize[] = {QXWS_CMD_SIZE_WIDTH, QXWS_CMD_SIZE_HEIGHT, QXWS_CMD_SIZE_BOTH};

constexpr UINT kEditCommands[] = {QXWS_CMD_CUT,    QXWS_CMD_COPY,      QXWS_CMD_PASTE,     QXWS_CMD_PASTE_INTO,
                                  QXWS_CMD_DELETE, QXWS_CMD_DUPLICATE, QXWS_CMD_SELECT_ALL};

template <size_t N>
bool Contains(const UINT (&ids)[N], UINT id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

template <size_t N>
void AppendAll(CommandStateList* list, const UINT (&ids)[N], LONG state) {
    for (UINT id : ids) list->Append(static_cast<LONG>(id), state);
}

// The Insert > Control tools in menu order, with the form tools for the form painter.
void AppendTools(CommandStateList* list, UINT painterKind, LONG state) {
    for (const QXWS_InsertCommand& tool : QXWS_InsertControlTools()) list->Append(static_cast<LONG>(tool.command), state);
    if (painterKind == QXWS_PAINTER_FORM) AppendAll(list, kFormTools, state);
}

// A tool that the surface places with mouse mode "placing" (every tool but the two that ask
// for a class first).
bool IsPlacingTool(UINT id) {
    // This test comes first so that a tool which asks for a class is refused even when it appears
    // in the insert list searched below.
    if (QXWS_ToolAsksFirst(id)) return false;
    if (Contains(kFormTools, id)) return true;
    auto tools = QXWS_InsertControlTools();
    return std::any_of(tools.begin(), tools.end(), [id](const QXWS_InsertCommand& tool) { return tool.command == id; });
}

bool IsInherited(const CQXWS_Object* control) { return (control->BindingFlags & QXWS_BIND_INHERITED) != 0; }
// A rowsheet control or a form's rowsheet sub-object: neither is copied apart from its rowsheet.
bool IsUndividable(const CQXWS_Object* control) {
    return QXWS_HoldsSubObjects(control) || QXWS_IsSubObject(control);
}

// What the command states read of the selection.
struct SelectionFacts {
    DWORD count = 0;
    bool anyInherited = false;
    bool anyOwn = false;
    bool anyUndividable = false;
    CQXWS_Object* first = nullptr;
};

// Gathers everything in one walk, so the state methods need no further pass. In a mixed selection
// anyInherited and anyOwn are both true; in an empty one count is 0, first is null and the flags
// are false.
SelectionFacts ReadSelection(CQXWS_ControlPainter* painter) {
    SelectionFacts facts;
    CQXWS_SelectionIterator selected(painter);
    for (CQXWS_Object* control = selected.First(); control != nullptr; control = selected.Next()) {
        if (facts.count++ == 0) facts.first = control;
        facts.anyInherited |= IsInherited(control);
        facts.anyOwn |= !IsInherited(control);
        facts.anyUndividable |= IsUndividable(control);
    }
    return facts;
}

bool IsTab(const CQXWS_Object* control) { return control != nullptr && QXWS_TypeCodeOf(control) == QXVM_CLASS_TAB; }

// Paste is possible when the clipboard offers the control clip and the process holds it; a
// clipped tab page goes only into the one selected Tab.
bool CanPaste(const SelectionFacts& selection) {
    const ClipHeader* clip = g_qxwsProcess.controlClip;
    // Both tests are needed: the clipboard format does not prove that this process holds a clip,
    // and the pointer does not prove that the clipboard still offers it.
    if (!IsClipboardFormatAvailable(CQXWS_Painter::ClipFormats().controls) || clip == nullptr) return false;
    return clip->SingleTabPage == 0 || (selection.count == 1 && IsTab(selection.first));
}

// The window a copy is made in: the surface for the painted object, else the parent's own.
HWND WindowForChildren(CQXWS_ControlPainter* painter, CQXWS_Object* parent) {
    // The painted object's children belong in the surface window when there is one. Without a
    // surface the object's own window serves, as it does for any other parent.
    if (parent == painter->PaintedObject && painter->SurfaceWindow != nullptr) return painter->SurfaceWindow;
    return qxws_controls::WindowOf(parent);
}

// The distance between a control and its copy below it.
LONG DuplicateOffset() { return GetSystemMetrics(SM_CYSIZE) / 5 + GetSystemMetrics(SM_CYBORDER); }

}  // namespace

// The view can be built without a controls painter; painter_ and context then stay null and the
// commands fall through to the base class. painter_ is a plain pointer obtained from the service
// that controlsPainter holds.
CQXWS_ControlEditView::CQXWS_ControlEditView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* viewPane)
    : CQX_ComExtension<CQXWS_View, IQXWS_DropTarget>(container, viewPane), context(nullptr),
      controlsPainter(QueryServiceAs<IUnknown>(container, IID_IQXWS_ControlPainter)),
      activeXFormat(RegisterClipboardFormatA(kActiveXFormatName)), dropState(QXWS_DROP_NOTHING),
      currentClass(QXVM_MakeTypeId(0, QXVM_CLASS_NONE)), painter_(nullptr), draggedClassName_{} {
    if (controlsPainter) {
        painter_ = CQXWS_ControlPainter::FromService(controlsPainter.Get());
        context = painter_->Context;
    }
}

CQXWS_ControlEditView::~CQXWS_ControlEditView() = default;

LRESULT CQXWS_ControlEditView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
    case WM_MOUSEACTIVATE:
    case QXWS_MSG_ACTIVATE_VIEW:
        Activate();
        return 0;
    }
    return CQXWS_View::WindowProc(message, wParam, lParam);
}

LRESULT CQXWS_ControlEditView::OnCreate(const CREATESTRUCTA* create) {
    LRESULT result = CQXWS_View::OnCreate(create);
    // The base class runs first, and then this view is registered for both drag kinds on its
    // window. Without a registry the view still works but receives no drops through it.
    auto registry = QueryServiceAs<IQXWS_DropTargetRegistry>(serviceContainer.Get(), IID_IQXWS_DropTargetRegistry);
    if (registry) {
        registry->RegisterDropTarget(window, this);
        registry->RegisterOleDropTarget(window, this);
    }
    return result;
}

void CQXWS_ControlEditView::OnDestroy() {
    // Both registrations go before the base class handles the destruction, while window is still
    // the handle they were made with. One left behind would still refer to this view.
    auto registry = QueryServiceAs<IQXWS_DropTargetRegistry>(serviceContainer.Get(), IID_IQXWS_DropTargetRegistry);
    if (registry) {
        registry->RevokeDropTarget(window);
        registry->RevokeOleDropTarget(window);
    }
    CQXWS_View::OnDestroy();
}

LRESULT CQXWS_ControlEditView::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    // View commands are tried before edit commands. The placing and selection tools return FALSE
    // after setting the painter's mode, so they travel on through both handlers to the base
    // OnCommand.
    if (!ExecViewCommand(commandId) && !ExecEditCommand(commandId))
        CQXWS_View::OnCommand(commandId, control, notifyCode);
    return 0;
}

// Notifications

HRESULT CQXWS_ControlEditView::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case QXWSN_VIEWACTIVATED:
        // A view that owns the edit group toggles tab order when it finds the mode on at
        // activation. The break then passes the notification to the base class, unlike the cases
        // that return 0.
        if (ownsEditGroup && painter_ != nullptr && painter_->TabOrderMode != 0)
            QXWS_UtilToggleTabOrder(painter_, nullptr);
        break;
    case QXWSN_QUERYSELECTION:
        // A publishing waiting in the painter's queue (its flag is 0 then) shows the selection.
        if (painter_ != nullptr && painter_->SelectionFlag != 0) QXWS_UtilShowSelectionProperties(painter_);
        return 0;
    case QXWSN_CURRENTCLASS:
        // wParam points to the class and is copied, so the sender's TypeId need not outlive the
        // call. lParam is optional; when given, the DWORD it points to is set to 1 to show that a
        // view took the class.
        if (ownsViewGroup && wParam != 0) {
            currentClass = *reinterpret_cast<const TypeId*>(wParam);
            if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = 1;
        }
        return 0;
    case QXWSN_QUERYSCRIPTCLASS:
        // Answers with the class remembered from QXWSN_CURRENTCLASS. Storing depends on the view
        // group and answering on the edit group, so a view that owns only the edit group answers
        // with the none class set in the constructor.
        if (ownsEditGroup && wParam != 0) {
            *reinterpret_cast<TypeId*>(wParam) = currentClass;
            if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = 1;
        }
        return 0;
    }
    return CQXWS_View::OnNotify(message, wParam, lParam);
}

bool CQXWS_ControlEditView::ViewExists(const char* code) {
    if (bus == nullptr || painter_ == nullptr) return false;
    // The answer starts at 0 and stays so when no receiver of the broadcast writes to it, which
    // reads as "no such view". Without a bus or painter the result is false as well.
    DWORD answer = 0;
    bus->Broadcast(painter_, QXWSN_FINDVIEW, reinterpret_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&answer));
    return answer != 0;
}

// Command states

bool CQXWS_ControlEditView::IsLocked() const { return (painter_->PaintedObject->FrameFlags & QXWS_KIND_ONE_CLASS) != 0; }

void CQXWS_ControlEditView::GetEditCommandStates(CommandStateList* list) {
    if (painter_ == nullptr || painter_->PaintedObject == nullptr) return;
    bool locked = IsLocked();
    SelectionFacts selection = ReadSelection(painter_);
    // One inherited control in the selection is enough to disable copy, cut, delete and duplicate,
    // even if the others are the object's own.
    bool copyable = selection.count > 0 && !locked && !selection.anyInherited;
    LONG paste = StateOf(CanPaste(selection));
    list->Append(QXWS_CMD_COPY, StateOf(copyable));
    list->Append(QXWS_CMD_CUT, StateOf(copyable));
    list->Append(QXWS_CMD_DELETE, StateOf(copyable));
    list->Append(QXWS_CMD_DUPLICATE, StateOf(copyable && !selection.anyUndividable));
    list->Append(QXWS_CMD_PASTE, paste);
    list->Append(QXWS_CMD_PASTE_INTO, paste);
    // A control list with a single entry leaves Select All disabled; it needs at least two.
    list->Append(QXWS_CMD_SELECT_ALL, StateOf(!locked && painter_->ControlList != nullptr && painter_->ControlList->count > 1));
}

// Whether the states give the command as disabled: from the keyboard an edit command arrives
// though the menu grays it (Delete with an inherited control selected).
bool CQXWS_ControlEditView::IsDisabledEditCommand(UINT commandId) {
    // Builds a fresh list for every check, so the answer reflects the selection at this moment and
    // not the one the menu was drawn for. A command that the list lacks, such as the tab page
    // ones, counts as not disabled.
    CommandStateList list{};
    GetEditCommandStates(&list);
    for (LONG i = 0; i < list.count; ++i)
        if (static_cast<UINT>(list.id[i]) == commandId) return list.state[i] == kDisabled;
    return false;
}

void CQXWS_ControlEditView::GetViewCommandStates(CommandStateList* list) {
    if (painter_ == nullptr || painter_->PaintedObject == nullptr) return;
    // While tab order mode is on, only the tab order command stays enabled, so that the mode can
    // be left again.
    if (painter_->TabOrderMode != 0) {
        DisableViewCommands(list);
        return;
    }
    bool locked = IsLocked();
    SelectionFacts selection = ReadSelection(painter_);
    AppendTools(list, painter_->PainterKind, StateOf(!locked));
    // One own control suffices here, in contrast to copying. With one own and one inherited
    // control selected, front and back are enabled while copy and delete are not.
    AppendAll(list, kFrontBack, StateOf(selection.count > 0 && !locked && selection.anyOwn));
    AppendAll(list, kAlign, StateOf(selection.count >= 2 && !locked));
    // Spacing asks for three controls because two have only one gap between them. A selection of
    // two therefore enables aligning and sizing but not spacing.
    AppendAll(list, kSpace, StateOf(selection.count >= 3 && !locked));
    AppendAll(list, kSize, StateOf(selection.count >= 2 && !locked));
    list->Append(QXWS_CMD_TAB_ORDER, kEnabled);
}

void CQXWS_ControlEditView::DisableEditCommands(CommandStateList* list) { AppendAll(list, kEditCommands, kDisabled); }

void CQXWS_ControlEditView::DisableViewCommands(CommandStateList* list) {
    AppendTools(list, painter_ != nullptr ? painter_->PainterKind : 0, kDisabled);
    AppendAll(list, kFrontBack, kDisabled);
    AppendAll(list, kAlign, kDisabled);
    AppendAll(list, kSpace, kDisabled);
    AppendAll(list, kSize, kDisabled);
    // Outside tab order mode this entry is disabled with the rest; in the mode it is the one that
    // stays enabled.
    list->Append(QXWS_CMD_TAB_ORDER, StateOf(painter_ != nullptr && painter_->TabOrderMode != 0));
}

// Commands

void CQXWS_ControlEditView::UpdateToolbars() { QXSYS_UpdateToolbars(context, painter_->Window()); }

// Looks the command up in a table of captureless lambdas and returns TRUE for any match, run or
// refused. Commands not in the table, or a view without a painter, go to the base class.
BOOL CQXWS_ControlEditView::ExecEditCommand(UINT commandId) {
    using Action = void (*)(CQXWS_ControlEditView* view, CQXWS_ControlPainter* painter);
    struct EditCommand {
        UINT id;
        Action run;
        bool toolbars;
    };
    static constexpr EditCommand kCommands[] = {
        {QXWS_CMD_CUT,
         [](CQXWS_ControlEditView*, CQXWS_ControlPainter* painter) {
             // The copy has to come before the deletion, because it reads the selected controls
             // that the next call removes.
             QXWS_ClipCopyControls(painter, TRUE);
             QXWS_UtilDeleteSelected(painter, TRUE);
         },
         true},
        {QXWS_CMD_COPY, [](CQXWS_ControlEditView*, CQXWS_ControlPainter* painter) { QXWS_ClipCopyControls(painter, TRUE); },
         true},
        {QXWS_CMD_PASTE, [](CQXWS_ControlEditView* view, CQXWS_ControlPainter*) { view->PasteControls(-1, -1); }, false},
        {QXWS_CMD_DELETE,
         [](CQXWS_ControlEditView*, CQXWS_ControlPainter* painter) { QXWS_UtilDeleteSelected(painter, TRUE); }, true},
        {QXWS_CMD_SELECT_ALL,
         [](CQXWS_ControlEditView*, CQXWS_ControlPainter* painter) { QXWS_UtilSelectInRect(painter, nullptr); }, false},
        {QXWS_CMD_DUPLICATE, [](CQXWS_ControlEditView* view, CQXWS_ControlPainter*) { view->DuplicateSelection(); },
         false},
        {QXWS_CMD_PASTE_INTO,
         [](CQXWS_ControlEditView* view, CQXWS_ControlPainter* painter) {
             // Paste Into passes the point of the popup menu, where plain Paste passes -1 for both
             // coordinates.
             view->PasteControls(painter->PopupPoint.x, painter->PopupPoint.y);
         },
         false},
        {QXWS_CMD_TAB_PAGE_DELETE,
         [](CQXWS_ControlEditView*, CQXWS_ControlPainter* painter) { QXWS_UtilDeleteSelected(painter, FALSE); }, false},
        {QXWS_CMD_TAB_PAGE_COPY,
         [](CQXWS_ControlEditView*, CQXWS_ControlPainter* painter) { QXWS_ClipCopyControls(painter, FALSE); }, false},
        {QXWS_CMD_TAB_PAGE_CUT,
         [](CQXWS_ControlEditView*, CQXWS_ControlPainter* painter) {
             // The tab page forms pass FALSE where the plain commands pass TRUE, and they too copy
             // before they delete.
             QXWS_ClipCopyControls(painter, FALSE);
             QXWS_UtilDeleteSelected(painter, FALSE);
         },
         false},
    };
    if (painter_ != nullptr) {
        for (const EditCommand& command : kCommands) {
            if (command.id != commandId) continue;
            // Returning TRUE stops the routing, so a refused command is not offered to the base
            // class either.
            if (IsDisabledEditCommand(commandId)) return TRUE;  // a grayed command is refused
            command.run(this, painter_);
            if (command.toolbars) UpdateToolbars();
            return TRUE;
        }
    }
    return CQXWS_View::ExecEditCommand(commandId);
}

BOOL CQXWS_ControlEditView::ExecViewCommand(UINT commandId) {
    // From here on painter_ can be used without a test, including by the table entries below.
    if (painter_ == nullptr) return CQXWS_View::ExecViewCommand(commandId);
    // The tools choose what the next press on the surface does; the command goes on to the painter.
    if (commandId == QXWS_CMD_TOOL_SELECTION) {
        // Mode and tool are set together, since the mode says that nothing is being placed and the
        // tool is what the user chose. FALSE lets the command travel on.
        painter_->MouseMode = QXWS_MOUSE_IDLE;
        painter_->CurrentTool = commandId;
        return FALSE;
    }
    if (IsPlacingTool(commandId)) {
        painter_->MouseMode = QXWS_MOUSE_PLACING;
        painter_->CurrentTool = commandId;
        return FALSE;
    }
    // These two tools do not set the mouse mode here; the called function takes over the choice,
    // and FALSE again lets the command go on.
    if (commandId == QXWS_CMD_TOOL_USER_OBJECT) {
        QXWS_UtilPlaceUserObject(painter_);
        return FALSE;
    }
    if (commandId == QXWS_CMD_TOOL_OLE) {
        QXWS_UtilSelectOLE(painter_);
        return FALSE;
    }
    using Action = void (*)(CQXWS_ControlPainter* painter, UINT commandId);
    struct ViewCommand {
        UINT id;
        Action run;
        bool toolbars;
    };
    // The eleven align, space and size commands share this action, which is why an Action receives
    // the command id: it tells QXWS_UtilAlignSize which of them to do.
    static constexpr Action kAlignSize = [](CQXWS_ControlPainter* painter, UINT id) { QXWS_UtilAlignSize(painter, id); };
    static constexpr Action kOleOpen = [](CQXWS_ControlPainter* painter, UINT) { QXWS_UtilOleOpen(painter); };
    static constexpr ViewCommand kCommands[] = {
        {QXWS_CMD_TAB_ORDER,
         [](CQXWS_ControlPainter* painter, UINT) { QXWS_UtilToggleTabOrder(painter, painter->PaintedObject); }, true},
        {QXWS_CMD_BRING_TO_FRONT, [](CQXWS_ControlPainter* painter, UINT) { QXWS_UtilBringToFront(painter); }, true},
        {QXWS_CMD_SEND_TO_BACK, [](CQXWS_ControlPainter* painter, UINT) { QXWS_UtilSendToBack(painter); }, true},
        {QXWS_CMD_ALIGN_LEFT, kAlignSize, true},
        {QXWS_CMD_ALIGN_HORIZONTAL_CENTER, kAlignSize, true},
        {QXWS_CMD_ALIGN_RIGHT, kAlignSize, true},
        {QXWS_CMD_ALIGN_TOP, kAlignSize, true},
        {QXWS_CMD_ALIGN_VERTICAL_CENTER, kAlignSize, true},
        {QXWS_CMD_ALIGN_BOTTOM, kAlignSize, true},
        {QXWS_CMD_SPACE_HORIZONTAL, kAlignSize, true},
        {QXWS_CMD_SPACE_VERTICAL, kAlignSize, true},
        {QXWS_CMD_SIZE_WIDTH, kAlignSize, true},
        {QXWS_CMD_SIZE_HEIGHT, kAlignSize, true},
        {QXWS_CMD_SIZE_BOTH, kAlignSize, true},
        {QXWS_CMD_INSERT_TAB_PAGE,
         [](CQXWS_ControlPainter* painter, UINT) { QXWS_InsertTabPage(painter, painter->CurrentControl, FALSE); }, false},
        {QXWS_CMD_INSERT_USER_OBJECT_PAGE,
         [](CQXWS_ControlPainter* painter, UINT) { QXWS_InsertUserObjectTabPage(painter, painter->CurrentControl); },
         false},
        {QXWS_CMD_OLE_CONTROL_PROPERTIES, kOleOpen, false},
        {QXWS_CMD_OLE_OPEN, kOleOpen, false},
        {QXWS_CMD_OLE_CLEAR, [](CQXWS_ControlPainter* painter, UINT) { QXWS_UtilOleClear(painter); }, false},
        {QXWS_CMD_OLE_INSERT, [](CQXWS_ControlPainter* painter, UINT) { QXWS_UtilOleInsert(painter); }, false},
        {QXWS_CMD_OLE_PASTE_SPECIAL, [](CQXWS_ControlPainter* painter, UINT) { QXWS_UtilOlePasteSpecial(painter); },
         false},
        {QXWS_CMD_TAB_ORDER_OF_CONTROL,
         [](CQXWS_ControlPainter* painter, UINT) { QXWS_UtilToggleTabOrder(painter, painter->CurrentControl); }, false},
        {QXWS_CMD_MODIFY_ROWSHEET, [](CQXWS_ControlPainter* painter, UINT) { QXWS_UtilEditRSObject(painter); }, false},
    };
    // A match returns TRUE, so OnCommand does not try the edit commands for it. Entries flagged
    // for toolbars refresh them after the action, when the new state can be read.
    for (const ViewCommand& command : kCommands) {
        if (command.id != commandId) continue;
        command.run(painter_, commandId);
        if (command.toolbars) UpdateToolbars();
        return TRUE;
    }
    return CQXWS_View::ExecViewCommand(commandId);
}

// Paste and Duplicate

void CQXWS_ControlEditView::PasteControls(LONG x, LONG y) {
    // PasteParent reads PaintedObject without a test, so this check must stay in front of it. An
    // empty states list does not stop Paste when nothing is painted.
    if (painter_->PaintedObject != nullptr) QXWS_ClipPasteControls(painter_, PasteParent(), x, y);
}

// Chooses the control that receives the pasted ones, or null when no particular parent applies. A
// single selected control takes precedence over the default for a painted tab; any other selection
// size leaves that default in place.
CQXWS_Object* CQXWS_ControlEditView::PasteParent() {
    CQXWS_ControlPainter* painter = painter_;
    CQXWS_Object* candidate = nullptr;
    if ((painter->PaintedObject->FrameFlags & QXWS_FRAME_TAB) != 0)
        candidate = static_cast<CQXWS_Object*>(QXVM_ListLast(painter->ControlList));
    SelectionFacts selection = ReadSelection(painter);
    if (selection.count == 1) candidate = selection.first;
    if (IsTab(candidate)) {
        const ClipHeader* clip = g_qxwsProcess.controlClip;
        // A clip that is one whole tab page goes into the Tab itself, while other controls go onto
        // the page that is showing.
        if (clip != nullptr && clip->SingleTabPage != 0) return candidate;
        LRESULT page = SendMessageA(qxws_controls::WindowOf(candidate), TCM_GETCURSEL, 0, 0);
        // TCM_GETCURSEL gives -1 when no tab is selected, and then there is no page to paste into.
        if (page < 0) return nullptr;
        CQXWS_Object* target = QXWS_UtilFirstChild(painter, candidate);
        // The steps follow the tab index: for index 2 the walk starts at the first child and moves
        // on twice. If the children run out early, target is null and so is the result.
        for (LRESULT step = 0; step < page && target != nullptr; ++step) target = QXWS_UtilNextChild(painter, candidate);
        return target;
    }
    // Apart from Tabs, only a user object flagged as a tab page is accepted as a parent. Another
    // selected control gives null.
    if (candidate != nullptr && QXWS_TypeCodeOf(candidate) == QXVM_CLASS_USEROBJECT &&
        (candidate->BindingFlags & QXWS_BIND_TAB_PAGE_NO_GROUP) != 0)
        return candidate;
    return nullptr;
}

void CQXWS_ControlEditView::DuplicateSelection() {
    CQXWS_ControlPainter* painter = painter_;
    if (painter->PaintedObject == nullptr) return;
    // copies collects the new top-level controls to be selected afterwards, and standIn is the
    // list the painter uses as its selection meanwhile.
    QXVM_LIST copies = QXVM_ListCreate(painter->Heap, 0);
    QXVM_LIST standIn = QXVM_ListCreate(painter->Heap, 0);
    if (copies == nullptr || standIn == nullptr) {
        // Either creation may have failed alone, so each list is destroyed only if it exists.
        if (copies != nullptr) QXVM_ListDestroy(copies);
        if (standIn != nullptr) QXVM_ListDestroy(standIn);
        return;
    }
    {
        // The group spans the whole block, so that the controls added for one Duplicate form one
        // undo step.
        CQXWS_UndoGroupScope group(painter, QXWS_IDS_CONTROL_ADD);
        // Held until the copies are selected; QXWS_UtilStatusReset then brings the status up to
        // date once.
        painter->StatusHeld = 1;
        // The painter has an empty selection while the copies are made.
        QXVM_LIST selection = std::exchange(painter->SelectionList, standIn);
        // The end is recognised by comparing with the last node, so the walk does not depend on
        // what that node's next holds. Setting the selection aside also keeps it unchanged while
        // controls are added.
        for (QXVM_ListNode* node = selection->first; node != nullptr; node = node == selection->last ? nullptr : node->next) {
            auto* source = static_cast<CQXWS_Object*>(node->item);
            // Children are copied only when their parent's copy was made, as the copy becomes
            // their parent.
            if (CQXWS_Object* copy = DuplicateControl(source, source->ParentObject, copies)) DuplicateChildren(source, copy);
        }
        painter->SelectionList = selection;
        QXWS_UtilDeselectAll(painter, TRUE);
        for (QXVM_ListNode* node = copies->first; node != nullptr; node = node == copies->last ? nullptr : node->next) {
            auto* copy = static_cast<CQXWS_Object*>(node->item);
            // A copy without a window is not shown but is still selected.
            if (HWND copyWindow = qxws_controls::WindowOf(copy)) ShowWindow(copyWindow, SW_SHOW);
            QXWS_SelectObject(painter, copy, TRUE);
        }
        QXVM_ListDestroy(copies);
        painter->StatusHeld = 0;
        QXWS_UtilStatusReset(painter);
    }
    // Only now is the list free to go, because the painter's selection has not pointed at it since
    // the restore above.
    QXVM_ListDestroy(standIn);
}

// Makes one copy under the given parent and returns null when it cannot. A non-null copies marks a
// top-level copy, which is moved and recorded; null marks a nested child, which keeps its source's
// position within the new parent.
CQXWS_Object* CQXWS_ControlEditView::DuplicateControl(CQXWS_Object* source, CQXWS_Object* parent, QXVM_LIST copies) {
    CQXWS_ControlPainter* painter = painter_;
    if (source->Definition == nullptr || parent == nullptr) return nullptr;
    ClassTableRecord* table = context->ClassTable;
    LONG x = source->Definition->X;
    LONG y = source->Definition->Y;
    if (copies != nullptr) {
        y += DuplicateOffset();
        // The copy sits below its source. With Y 100, Height 50 and an offset of 5 it lands at
        // 155, while a line moves by the offset alone, to 105.
        if (!qxws_controls::IsLine(source)) y += source->Definition->Height;
    }
    // The copy is not made from the source's own class directly: the binding flag decides which of
    // the two lookups supplies the class to add.
    TypeId copyClass = (source->BindingFlags & QXWS_BIND_IN_GROUP) != 0 ? QXVM_GetClassGroup(table, source->ClassId)
                                                                        : QXVM_GetAncestorClass(table, source->ClassId);
    QXRSE_GRAPH graphValue = nullptr;
    // Extension2 is read as the graph extension only after the type code confirms a graph; other
    // controls pass a null graph.
    if (QXWS_TypeCodeOf(source) == QXVM_CLASS_GRAPH && source->Definition->Extension2 != nullptr)
        graphValue = static_cast<const GraphDefinitionExtension2*>(source->Definition->Extension2)->Graph;
    // The adopted values are released on return, so they stay alive through the QXWS_AddControl
    // call that receives the raw pointer.
    auto values = QX_Adopt(QXWS_CopyPropertyValues(source));
    CQXWS_Object* copy = QXWS_AddControl(painter, x, y, copyClass, parent->ClassId, WindowForChildren(painter, parent),
                                         {}, values.Get(), graphValue, nullptr);
    if (copy != nullptr && copies != nullptr) QXVM_ListAppend(copies, copy);
    return copy;
}

// Descends depth first: each child is copied into the new parent, and then its own children into
// that copy. No list is passed on, so nested copies are not selected one by one.
void CQXWS_ControlEditView::DuplicateChildren(CQXWS_Object* source, CQXWS_Object* copy) {
    CQXWS_ChildIterator children(painter_, source);
    for (CQXWS_Object* child = children.First(); child != nullptr; child = children.Next()) {
        // A child that is not its own group is skipped along with everything below it.
        if (!qxws_controls::IsOwnGroup(child)) continue;
        if (CQXWS_Object* childCopy = DuplicateControl(child, copy, nullptr)) DuplicateChildren(child, childCopy);
    }
}

// Drags

HRESULT CQXWS_ControlEditView::DragEnter(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed,
                                         DWORD* effect) {
    // The leftovers of an earlier drag are cleared first, so a drag that cannot be evaluated
    // offers nothing.
    dropState = QXWS_DROP_NOTHING;
    draggedClassName_[0] = '\0';
    if (painter_ != nullptr && painter_->PaintedObject != nullptr) {
        if (kind == QXWS_DRAG_ENVIRONMENT_ENTRY && data != nullptr)
            dropState = EvaluateEntryDrag(static_cast<IUnknown*>(data));
        else if (kind == QXWS_DRAG_DATA_OBJECT && data != nullptr)
            dropState = EvaluateDataObjectDrag(static_cast<IUnknown*>(data));
    }
    // The first effect is worked out by the same code as the later ones, which use dropState and
    // do not search the libraries again.
    return DragOver(kind, data, keyState, x, y, allowed, effect);
}

HRESULT CQXWS_ControlEditView::DragOver(DWORD kind, LPVOID data, DWORD, LONG, LONG, DWORD allowed, DWORD* effect) {
    if (effect == nullptr) return E_POINTER;
    *effect = QXDEV_DROPEFFECT_NONE;
    // The drag kind must still fit the state found on entry: an entry drag needs its data object
    // here, whereas an ActiveX drag is judged by state and kind alone.
    bool entry = dropState != QXWS_DROP_NOTHING && kind == QXWS_DRAG_ENVIRONMENT_ENTRY && data != nullptr;
    bool activeX = dropState == QXWS_DROP_ACTIVEX && kind == QXWS_DRAG_DATA_OBJECT;
    if (entry || activeX) *effect = qxws_drop::OfferedEffect(allowed);
    return S_OK;
}

HRESULT CQXWS_ControlEditView::DragOverAgain(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed,
                                             DWORD* effect) {
    return DragOver(kind, data, keyState, x, y, allowed, effect);
}

HRESULT CQXWS_ControlEditView::Drop(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed,
                                    DWORD* effect) {
    // Recomputes the effect for the current allowed mask, so a drop that no longer permits copy or
    // link does nothing. A null effect pointer fails here before it is read below.
    if (FAILED(DragOver(kind, data, keyState, x, y, allowed, effect))) return E_FAIL;
    if (*effect == QXDEV_DROPEFFECT_NONE || painter_ == nullptr) return S_OK;
    POINT place = DropPoint(x, y);
    LPARAM point = MAKELPARAM(place.x, place.y);
    switch (dropState) {
    case QXWS_DROP_USER_OBJECT:
        // The class name goes to the painter first, because DropPlacing starts the placing at once
        // and passes only a tool and a point.
        std::strcpy(painter_->PlacingUserObject, draggedClassName_);
        DropPlacing(QXWS_CMD_TOOL_USER_OBJECT, point);
        break;
    case QXWS_DROP_ROWSHEET:
        DropRowsheet(point);
        break;
    case QXWS_DROP_NONVISUAL:
        std::strcpy(painter_->PlacingUserObject, draggedClassName_);
        DropNonVisual();
        break;
    case QXWS_DROP_ACTIVEX:
        DropActiveX(point);
        break;
    }
    return S_OK;
}

// The point in the surface's client coordinates when the screen point lies on the surface,
// else the surface's origin.
POINT CQXWS_ControlEditView::DropPoint(LONG x, LONG y) const {
    POINT point{x, y};
    RECT area{};
    HWND surface = painter_->SurfaceWindow;
    // PtInRect leaves out the right and bottom edges. On a surface whose client area starts at
    // screen point (200, 100), a drop at (250, 160) becomes (50, 60).
    if (surface != nullptr && GetWindowRect(surface, &area) && PtInRect(&area, point) && ScreenToClient(surface, &point))
        return point;
    return POINT{0, 0};
}

// Does in one call what choosing a tool and then pressing on the surface does in two steps.
void CQXWS_ControlEditView::DropPlacing(UINT tool, LPARAM point) {
    painter_->MouseMode = QXWS_MOUSE_PLACING;
    painter_->CurrentTool = tool;
    QXWS_PlaceNewControl(painter_, 0, point);
}

void CQXWS_ControlEditView::DropRowsheet(LPARAM point) {
    // Remembered so that a placement which added nothing can be told from one that did; otherwise
    // the control current before the drop could receive the new data object.
    CQXWS_Object* before = painter_->CurrentControl;
    DropPlacing(QXWS_CMD_TOOL_ROWSHEET, point);
    CQXWS_Object* placed = painter_->CurrentControl;
    // The name is set only on a control that is new and really a rowsheet. droppedName was filled
    // when the drag entered.
    if (placed != nullptr && placed != before && QXWS_TypeCodeOf(placed) == QXVM_CLASS_ROWSHEET)
        placed->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::DataObject), droppedName.Get());
}

void CQXWS_ControlEditView::DropNonVisual() {
    if (bus == nullptr) return;
    // Nothing is placed on the surface for a nonvisual object; the class name is broadcast for the
    // other views to act on, and the mouse mode and tool stay unchanged.
    DWORD answer = 0;
    bus->Broadcast(painter_, QXWSN_NONVISUALDROP, reinterpret_cast<WPARAM>(draggedClassName_),
                   reinterpret_cast<LPARAM>(&answer));
}

void CQXWS_ControlEditView::DropActiveX(LPARAM point) {
    auto* record = static_cast<QXVM_OlePending*>(QXVM_HeapAlloc(painter_->Heap, sizeof(QXVM_OlePending), 0));
    // Without memory the drop ends before the painter's pending storage or tool has been touched.
    if (record == nullptr) return;
    std::memset(record, 0, sizeof *record);
    record->Size = QXVM_OLE_PENDING_SIZE;
    // A text of the right shape that is no CLSID leaves the class zero: creating the control
    // reports it.
    CLSIDFromString(qxole::Widen(QX_TextOf(droppedName.Get()).c_str()).c_str(), &record->ClassId);
    record->ControlFlag = 1;
    record->Context = context;
    // A record still pending is freed before its pointer is overwritten. The new one then belongs
    // to the painter and is not freed here.
    if (painter_->PendingOleStorage != nullptr) QXVM_OleFreeStorage(painter_->PendingOleStorage);
    painter_->PendingOleStorage = record;
    // Placing comes last, when the pending record is complete and in place.
    DropPlacing(QXWS_CMD_TOOL_ACTIVEX, point);
}

// Drag evaluation

DWORD CQXWS_ControlEditView::EvaluateEntryDrag(IUnknown* dragObject) {
    qxws_drop::EntryDragValues values;
    // A drag from another service or with a missing value is turned down before its type is looked
    // at.
    if (!qxws_drop::ReadEntryDrag(dragObject, &values) || !values.IsLibraryService()) return QXWS_DROP_NOTHING;
    if (values.IsType("rowsheet")) return EvaluateRowsheetDrag(values.object.c_str());
    if (values.IsType("user object")) return EvaluateUserObjectDrag(values.object.c_str());
    return QXWS_DROP_NOTHING;
}

bool CQXWS_ControlEditView::UserObjectPainterAllowsControls() const {
    // Only the user object painter restricts this: its painted object must have a definition with
    // the user object type code. Other painter kinds may take controls.
    if (painter_->PainterKind != QXWS_PAINTER_USER_OBJECT) return true;
    const ControlDefinition* definition = painter_->PaintedObject->Definition;
    return definition != nullptr && definition->TypeCode == QXVM_CLASS_USEROBJECT;
}

DWORD CQXWS_ControlEditView::EvaluateRowsheetDrag(const char* objectName) {
    char entryName[QXWS_DROP_ENTRY_NAME_SIZE];
    // The buffer holds 64 bytes, so with ".srr" and the terminator an object name can have at most
    // 59 characters; a longer one gives no drop.
    if (!qxws_drop::FormatBounded(entryName, sizeof entryName, objectName, ".srr")) return QXWS_DROP_NOTHING;
    if (!qxws_drop::FindLibraryEntry(context, painter_->Heap, entryName)) return QXWS_DROP_NOTHING;
    if (!UserObjectPainterAllowsControls() || !ViewExists("WSL")) return QXWS_DROP_NOTHING;
    // Kept without the extension, since this text later becomes the control's DataObject property.
    // If the string cannot be made, the drag is refused.
    droppedName = QX_MakeString(objectName);
    return droppedName ? QXWS_DROP_ROWSHEET : QXWS_DROP_NOTHING;
}

DWORD CQXWS_ControlEditView::EvaluateUserObjectDrag(const char* className) {
    // With an empty suffix this is a bounded copy that accepts up to 120 characters, and it leaves
    // the name ready for Drop.
    if (!qxws_drop::FormatBounded(draggedClassName_, sizeof draggedClassName_, className, "")) return QXWS_DROP_NOTHING;
    ClassTableRecord* table = context->ClassTable;
    WORD group = QXVM_FindGroup(table, nullptr, className, QXVM_CLASS_USEROBJECT);
    if (group == QXVM_NO_GROUP) return QXWS_DROP_NOTHING;
    TypeId classId = QXVM_FindClassInGroup(table, group, className);
    // An unknown class is refused, and so is the class being painted, which would otherwise be
    // placed inside itself.
    if (QXVM_IsNoneClass(classId) || QXVM_SameTypeId(classId, painter_->PaintedObject->ClassId)) return QXWS_DROP_NOTHING;
    // A nonvisual class depends on the WSNC view instead of WSL and skips the check for controls,
    // because it is not placed on the surface.
    if (QXWS_IsNonVisualClass(context, classId)) return ViewExists("WSNC") ? QXWS_DROP_NONVISUAL : QXWS_DROP_NOTHING;
    if (UserObjectPainterAllowsControls() && ViewExists("WSL")) return QXWS_DROP_USER_OBJECT;
    return QXWS_DROP_NOTHING;
}

DWORD CQXWS_ControlEditView::EvaluateDataObjectDrag(IUnknown* data) {
    std::string clsid;
    // The offer is read before the bus is asked, so a data object without a control causes no
    // broadcast. The CLSID text is then kept for DropActiveX.
    if (!qxws_drop::ReadActiveXDrag(data, activeXFormat, &clsid) || !ViewExists("WSL")) return QXWS_DROP_NOTHING;
    droppedName = QX_MakeString(clsid);
    return droppedName ? QXWS_DROP_ACTIVEX : QXWS_DROP_NOTHING;
}
