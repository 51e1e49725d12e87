// The command dispatcher of the controls painter: a table from command ids to the operations
// the painter runs itself. A handled command ends with a toolbar refresh; an id without a row
// goes to the painter base, whose answer is returned.
#include <algorithm>

#include "framework/controls/captions_status.h"
#include "framework/controls/code_assist_host.h"
#include "framework/controls/control_tree.h"
#include "framework/controls/controls_painter_pending.h"
#include "framework/controls/controls_painter.h"
#include "framework/controls/geometry.h"
#include "framework/controls/go_to_location.h"
#include "framework/controls/insert_commands.h"
#include "framework/controls/painter_kind_traits.h"
#include "framework/controls/rowsheet_commands.h"
#include "framework/controls/selection.h"
#include "framework/controls/sub_objects.h"
#include "framework/controls/tab_order.h"
#include "framework/module/qx_string.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/controls/options_sheet.h"
#include "platform/qxrsp/qxrsp.h"
#include "platform/qxsys/qxsys.h"
#include "surface/objects/object_root.h"
#include "surface/surface_objects.h"
#include "surface/painted_object_services.h"

namespace {

struct CommandCall {
    CQXWS_ControlPainter* painter;
    UINT commandId;
    HWND control;
    UINT notifyCode;
};

// Answers whether the command was handled: a handled command ends with a toolbar refresh.
using CommandAction = bool (*)(const CommandCall& call);

struct CommandRow {
    UINT commandId;
    CommandAction action;
};

bool PublishSelection(const CommandCall& call) {
    QXWS_UtilPublishSelectionCommand(call.painter);
    return true;
}
bool AlignSize(const CommandCall& call) {
    QXWS_UtilAlignSize(call.painter, call.commandId);
    return true;
}
bool BringToFront(const CommandCall& call) {
    QXWS_UtilBringToFront(call.painter);
    return true;
}
bool SendToBack(const CommandCall& call) {
    QXWS_UtilSendToBack(call.painter);
    return true;
}
bool TabOrderOfWindow(const CommandCall& call) {
    QXWS_UtilToggleTabOrder(call.painter, call.painter->PaintedObject);
    return true;
}
bool TabOrderOfControl(const CommandCall& call) {
    QXWS_UtilToggleTabOrder(call.painter, call.painter->CurrentControl);
    return true;
}
// The style bar's further text items need nothing beyond the refresh.
bool Handled(const CommandCall&) { return true; }

// The style bar's text box: an edit goes to the selected object (with no toolbar refresh); the
// plain notification is handled.
bool StyleBarTextBox(const CommandCall& call) {
    if (call.notifyCode == EN_CHANGE) call.painter->OnStyleBarTextChanged(call.control);
    return call.notifyCode == 0;
}

bool SetBorder(const CommandCall& call) {
    call.painter->SetBorder(call.commandId);
    return true;
}

bool SetAlignment(const CommandCall& call) {
    call.painter->CurrentAlign = call.commandId;
    QXWS_UtilSetCurrentAlign(call.painter);
    call.painter->SetAlignment(call.commandId);
    return false;
}

bool ShowOptions(const CommandCall& call) {
    QXWS_ShowPainterOptions(call.painter);
    return true;
}
bool ToggleAutosizeHeight(const CommandCall& call) { return QXWS_UtilToggleAutosizeHeight(call.painter), false; }
bool ReloadRowsheetControls(const CommandCall& call) { return QXWS_UtilReloadRowsheetControls(call.painter), false; }
bool EditCustomColors(const CommandCall& call) { return QXRSP_EditCustomColors(call.painter->PainterWindow), false; }
bool FormAttributes(const CommandCall& call) {
    QXWS_SubObjectsOf(call.painter).ShowHolderAttributes(call.painter);
    return false;
}

// The script of the first selected control; with nothing selected, a painted object that is
// itself one control or class opens the script of its first control.
bool OpenScript(const CommandCall& call) {
    CQXWS_ControlPainter* painter = call.painter;
    static constexpr DWORD kSingleControlKinds = QXWS_FRAME_EXTERNAL_VISUAL | QXWS_FRAME_TAB | QXWS_FRAME_STANDARD_VISUAL;
    CQXWS_Object* first = CQXWS_SelectionIterator(painter).First();
    const CQXWS_Object* main = painter->PaintedObject;
    if (first == nullptr && main != nullptr && (main->FrameFlags & kSingleControlKinds) != 0 &&
        painter->ControlList != nullptr && painter->ControlList->first != nullptr)
        first = static_cast<CQXWS_Object*>(painter->ControlList->first->item);
    painter->CurrentControl = first;
    QXWS_UtilOpenScript(painter, nullptr);
    return true;
}

// The script views answer the selector's list modes themselves.
bool EditCommand(const CommandCall& call) {
    UINT commandId = call.commandId;
    BOOL handled = FALSE;
    if (call.painter->bus != nullptr)
        call.painter->bus->Broadcast(nullptr, QXWSN_EDITCOMMAND, reinterpret_cast<WPARAM>(&commandId),
                                     reinterpret_cast<LPARAM>(&handled));
    return false;
}

// The property list is opened through the painter base when no view shows it, then brought forward.
bool ShowProperties(const CommandCall& call) {
    CQXWS_ControlPainter* painter = call.painter;
    if (painter->bus == nullptr) return true;
    static constexpr char kPropertyList[] = "QXPL";
    BOOL found = FALSE;
    painter->bus->Broadcast(nullptr, QXWSN_FINDVIEW, reinterpret_cast<WPARAM>(kPropertyList), reinterpret_cast<LPARAM>(&found));
    if (!found) SendMessageA(painter->MdiChildFrame, WM_COMMAND, QXWS_CMD_VIEW_PROPERTIES, 0);
    painter->bus->Broadcast(nullptr, QXWSN_ACTIVATEVIEW, reinterpret_cast<WPARAM>(kPropertyList), 0);
    return true;
}

bool RebindControls(const CommandCall& call) {
    QXWS_UtilClearSelectionAndRebind(call.painter);
    return false;
}
// The rebinding runs after the names are checked, once the current message is done.
bool CheckControlNames(const CommandCall& call) {
    QXWS_UtilCheckControlNames(call.painter, FALSE);
    PostMessageA(call.painter->Window(), WM_COMMAND, QXWS_CMD_REBIND_CONTROLS, 0);
    return false;
}
bool OpenScriptOfCurrentControl(const CommandCall& call) {
    QXWS_UtilOpenScript(call.painter, call.painter->CurrentControl);
    return false;
}

bool NewEvent(const CommandCall& call) { return call.painter->NewEvent(), false; }
bool NewFunction(const CommandCall& call) { return call.painter->NewFunction(), false; }
bool NewStructure(const CommandCall& call) { return call.painter->NewStructure(), false; }

// The setting outlives the painter: the next painter reads it when its window is made.
bool ToggleShowInvisibles(const CommandCall& call) {
    CQXWS_ControlPainter* painter = call.painter;
    painter->ShowInvisibles = painter->ShowInvisibles == 0 ? 1 : 0;
    HMENU menu = QXSYS_GetPainterMenu(painter->Context, painter->Window());
    if (menu != nullptr)
        CheckMenuItem(menu, QXWS_CMD_SHOW_INVISIBLES,
                      MF_BYCOMMAND | (painter->ShowInvisibles != 0 ? MF_CHECKED : MF_UNCHECKED));
    QXSYS_SetProfileString(painter->Context, "QX", "ShowInvisibles", painter->ShowInvisibles != 0 ? "1" : "0");
    QXWS_UtilShowInvisibleControls(painter);
    return false;
}

bool ToggleCodeAssistant(const CommandCall& call) {
    QXWS_ToggleCodeAssistant(call.painter, call.commandId);
    return false;
}

// The environment's Add and Remove, and the items of the assistants Add started.
bool ManageCodeAssistants(const CommandCall& call) {
    CQXWS_CodeAssistHost* host = call.painter->CodeAssistHost.Get();
    if (host == nullptr) return false;
    if (call.commandId == QXWS_CMD_ADD_CODE_ASSISTANT) host->QXWS_AddCodeAssistant();
    else if (call.commandId == QXWS_CMD_REMOVE_CODE_ASSISTANT) host->QXWS_RemoveCodeAssistant();
    else host->QXWS_SelectCodeAssistant(call.commandId);
    return false;
}

// The views may still save or ask before the frame goes.
bool ClosePainter(const CommandCall& call) {
    CQXWS_ControlPainter* painter = call.painter;
    if (painter->bus != nullptr) painter->bus->Broadcast(static_cast<IQXWS_NotifySink*>(painter), QXWSN_COMMITEDITS, 0, 0);
    PostMessageA(painter->MdiChildFrame, WM_CLOSE, 0, 0);
    return false;
}

// A palette tool: the next click on the surface places a control of the tool's class; the
// selection tool ends placing.
bool ChooseTool(const CommandCall& call) {
    call.painter->CurrentTool = call.commandId;
    call.painter->MouseMode = call.commandId == QXWS_CMD_TOOL_SELECTION ? QXWS_MOUSE_IDLE : QXWS_MOUSE_PLACING;
    return true;
}

bool FocusIsOnSurface(const CQXWS_ControlPainter* painter, HWND focus) {
    HWND surface = painter->SurfaceWindow;
    return surface != nullptr && focus != nullptr && (focus == surface || IsChild(surface, focus));
}

// Set while the Escape key is offered to the frame. A frame whose accelerators turn the key
// into this same command (the painter's own table does) gives the key back: it is not offered
// again, or the two would call each other without end, and it counts as not taken.
bool g_offeringEscape = false;
bool g_escapeCameBack = false;

// Outside the surface the key is the frame's first (its accelerators), then the focused
// window's. On the surface it ends tab-order mode and placing.
bool Escape(const CommandCall& call) {
    CQXWS_ControlPainter* painter = call.painter;
    HWND focus = GetFocus();
    if (!FocusIsOnSurface(painter, focus)) {
        if (g_offeringEscape) {
            g_escapeCameBack = true;
            return false;
        }
        MSG key = {focus, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
        g_offeringEscape = true;
        g_escapeCameBack = false;
        BOOL taken = QXSYS_TranslateAccelerator(&key) && !g_escapeCameBack;
        if (taken) {
            key.message = WM_KEYUP;
            QXSYS_TranslateAccelerator(&key);
        }
        g_offeringEscape = false;
        if (taken || focus == nullptr) return false;
        SendMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 0);
        if (GetFocus() == focus) SendMessageA(focus, WM_KEYUP, VK_ESCAPE, 0);
        return false;
    }
    if (painter->TabOrderMode != 0) QXWS_UtilToggleTabOrder(painter, painter->TabOrderContainer);
    painter->MouseMode = QXWS_MOUSE_IDLE;
    painter->CurrentTool = QXWS_CMD_TOOL_SELECTION;
    SetFocus(painter->SurfaceWindow);
    return true;
}

constexpr CommandRow kCommands[] = {
    {QXWS_CMD_PUBLISH_SELECTION, PublishSelection},
    {QXWS_CMD_ALIGN_LEFT, AlignSize},
    {QXWS_CMD_ALIGN_HORIZONTAL_CENTER, AlignSize},
    {QXWS_CMD_ALIGN_RIGHT, AlignSize},
    {QXWS_CMD_ALIGN_TOP, AlignSize},
    {QXWS_CMD_ALIGN_VERTICAL_CENTER, AlignSize},
    {QXWS_CMD_ALIGN_BOTTOM, AlignSize},
    {QXWS_CMD_SPACE_HORIZONTAL, AlignSize},
    {QXWS_CMD_SPACE_VERTICAL, AlignSize},
    {QXWS_CMD_SIZE_WIDTH, AlignSize},
    {QXWS_CMD_SIZE_HEIGHT, AlignSize},
    {QXWS_CMD_SIZE_BOTH, AlignSize},
    {QXWS_CMD_BRING_TO_FRONT, BringToFront},
    {QXWS_CMD_SEND_TO_BACK, SendToBack},
    {QXWS_CMD_TAB_ORDER, TabOrderOfWindow},
    {QXWS_CMD_TAB_ORDER_OF_CONTROL, TabOrderOfControl},
    {QXWS_CMD_SHOW_INVISIBLES, ToggleShowInvisibles},
    {QXWS_CMD_CLOSE, ClosePainter},
    {QXWS_CMD_VALIDATE_KESTRION, ToggleCodeAssistant},
    {QXWS_CMD_VALIDATE_COM_MTS, ToggleCodeAssistant},
    {QXWS_CMD_ADD_CODE_ASSISTANT, ManageCodeAssistants},
    {QXWS_CMD_REMOVE_CODE_ASSISTANT, ManageCodeAssistants},
    {QXWS_CMD_TOOL_SELECTION, ChooseTool},
    {QXWS_CMD_ESCAPE, Escape},
    {QXWS_CMD_PROPERTIES, ShowProperties},
    {QXWS_CMD_SURFACE_PROPERTIES, ShowProperties},
    {QXWS_CMD_CONTROL_PROPERTIES, ShowProperties},
    {QXWS_CMD_TAB_PAGE_PROPERTIES, ShowProperties},
    {QXWS_CMD_REBIND_CONTROLS, RebindControls},
    {QXWS_CMD_RESET_CONTROL_NAMES, CheckControlNames},
    {QXWS_CMD_TAB_PAGE_SCRIPT, OpenScriptOfCurrentControl},
    {QXWS_CMD_INSERT_EVENT, NewEvent},
    {QXWS_CMD_INSERT_FUNCTION, NewFunction},
    {QXWS_CMD_INSERT_STRUCTURE, NewStructure},
    {QXWS_CMD_STYLE_BAR_TEXT, StyleBarTextBox},
    {QXWS_CMD_STYLE_BAR_TEXT_2, Handled},
    {QXWS_CMD_STYLE_BAR_TEXT_3, Handled},
    {QXWS_CMD_SELECTOR_MODE_1, EditCommand},
    {QXWS_CMD_SELECTOR_MODE_2, EditCommand},
    {QXWS_CMD_SELECTOR_MODE_3, EditCommand},
    {QXWS_CMD_BORDER_NONE, SetBorder},
    {QXWS_CMD_BORDER_UNDERLINE, SetBorder},
    {QXWS_CMD_BORDER_BOX, SetBorder},
    {QXWS_CMD_BORDER_SHADOW_BOX, SetBorder},
    {QXWS_CMD_BORDER_RAISED, SetBorder},
    {QXWS_CMD_BORDER_LOWERED, SetBorder},
    {QXWS_CMD_BORDER_RESIZE, SetBorder},
    {QXWS_CMD_ALIGN_TEXT_LEFT, SetAlignment},
    {QXWS_CMD_ALIGN_TEXT_CENTER, SetAlignment},
    {QXWS_CMD_ALIGN_TEXT_RIGHT, SetAlignment},
    {QXWS_CMD_OPTIONS, ShowOptions},
    {QXWS_CMD_SCRIPT, OpenScript},
    {QXWS_CMD_SCRIPT_OF_CONTROL, OpenScript},
    {QXWS_CMD_AUTOSIZE_HEIGHT, ToggleAutosizeHeight},
    {QXWS_CMD_RELOAD_ROWSHEETS, ReloadRowsheetControls},
    {QXWS_CMD_CUSTOM_COLORS, EditCustomColors},
    {QXWS_CMD_FORM_ATTRIBUTES, FormAttributes},
};

CommandAction ActionOf(UINT commandId) {
    for (const CommandRow& row : kCommands)
        if (row.commandId == commandId) return row.action;
    if (commandId >= QXWS_CMD_FIRST_CODE_ASSISTANT && commandId <= QXWS_CMD_LAST_CODE_ASSISTANT) return ManageCodeAssistants;
    // A tool that asks first goes on to the painter base, whose broadcast reaches the layout view.
    auto tools = QXWS_InsertControlTools();
    bool isTool = std::any_of(tools.begin(), tools.end(),
                              [commandId](const QXWS_InsertCommand& tool) { return tool.command == commandId; });
    return isTool && !QXWS_ToolAsksFirst(commandId) ? ChooseTool : nullptr;
}

// The wParam of QXWSN_NEWENTRY: the view code and, for "WSP", 0 for an event or 1 for a function.
struct NewEntryRecord {
    const char* ViewCode;
    DWORD EntryKind;
};

// Asks the views for a new entry; when none answers, the view of the code is made and asked again.
BOOL AskForNewEntry(CQXWS_ControlPainter* painter, NewEntryRecord* record, const char* viewToMake) {
    BOOL answered = FALSE;
    if (painter->bus == nullptr) return FALSE;
    painter->bus->Broadcast(nullptr, QXWSN_NEWENTRY, reinterpret_cast<WPARAM>(record), reinterpret_cast<LPARAM>(&answered));
    if (answered) return TRUE;
    CQX_String code(viewToMake);
    if (painter->layoutManager != nullptr) painter->layoutManager->ShowView(code.Object(), 3, nullptr);
    painter->bus->Broadcast(nullptr, QXWSN_NEWENTRY, reinterpret_cast<WPARAM>(record), reinterpret_cast<LPARAM>(&answered));
    return FALSE;
}

}  // namespace

LONG CQXWS_ControlPainter::NewEvent() {
    NewEntryRecord record{"WSP", 0};
    AskForNewEntry(this, &record, "WSS");
    return 1;
}

LONG CQXWS_ControlPainter::NewFunction() {
    NewEntryRecord record{"WSP", 1};
    AskForNewEntry(this, &record, "WSS");
    return 1;
}

LONG CQXWS_ControlPainter::NewStructure() {
    NewEntryRecord record{"WSX", 0};
    if (AskForNewEntry(this, &record, "WSX") || bus == nullptr) return 1;
    StructureScope scope{QXWS_STRUCTURE_SCOPE_CLASS, PaintedObject != nullptr ? PaintedObject->ClassId : QXVM_NONE_ID};
    bus->Broadcast(nullptr, QXWSN_PAINTERINFO, reinterpret_cast<WPARAM>(&scope), 0);
    return 1;
}

LRESULT CQXWS_ControlPainter::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    if (SurfaceWindow != nullptr) UpdateWindow(SurfaceWindow);
    // View Properties opens the list through the painter base, then shows the selection in it.
    if (commandId == QXWS_CMD_VIEW_PROPERTIES) {
        LRESULT result = CQXWS_Painter::OnCommand(commandId, control, notifyCode);
        if (QXWS_PainterKindTraitsOf(this).sharedSelectionCommands) QXWS_UtilShowSelectionProperties(this);
        return result;
    }
    CommandAction action = ActionOf(commandId);
    if (action == nullptr) return CQXWS_Painter::OnCommand(commandId, control, notifyCode);
    if (action({this, commandId, control, notifyCode})) QXSYS_UpdateToolbars(Context, Window());
    return 0;
}
