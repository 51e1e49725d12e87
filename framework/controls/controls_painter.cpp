/*
 * Runs the window in which controls are painted: it sets up and tears down the painter's state,
 * answers its window messages and exchanges notifications over the bus. The constructor registers
 * the services, OnCreateWindow builds the tools and lists, and WindowProc then hands requests to
 * the methods below or passes them on to the hook and the base. SQL text arrives through several
 * messages that share SqlPoke and SqlRequester. At the end OnDestroyWindow stores the layout and
 * frees the window's resources, WM_NCDESTROY deletes the controls with their lists, and the
 * destructor undoes the registrations.
 */
#include "framework/controls/controls_painter.h"

#include <cstring>
#include <utility>

#include "framework/controls/captions_status.h"
#include "framework/controls/code_assist_host.h"
#include "framework/controls/control_clipboard.h"
#include "framework/controls/controls_painter_pending.h"
#include "framework/controls/painter_kind_traits.h"
#include "framework/controls/selection.h"
#include "framework/controls/sub_objects.h"
#include "framework/controls/toolbar_sets.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_groups.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/default_layouts.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "resources/string_ids.h"
#include "surface/objects/nonvisual_container.h"
#include "surface/objects/object_root.h"
#include "surface/painted_object_services.h"

namespace {

// The context of the controls painter that handles the current message.
ContextRecord* g_currentContext = nullptr;

constexpr COLORREF kOutlineColor = 0xC0C0C0;
constexpr int kMenuTextSize = 250;

// The object kind codes painter requests carry, by painter kind.
struct RequestKind {
    UINT painterKind;
    WORD code;
};
// Forms and menus share code 1030, so a code cannot be turned back into one painter kind.
constexpr RequestKind kRequestKinds[] = {
    {QXWS_PAINTER_USER_OBJECT, 1022}, {QXWS_PAINTER_WINDOW, 1002}, {QXWS_PAINTER_FORM, 1030},
    {QXWS_PAINTER_APPLICATION, 1000}, {QXWS_PAINTER_MENU, 1030},
};
constexpr WORD kRowsheetObjectKind = 1006;

// Items whose text follows bit 0x4 of their state.
struct BreakpointItem {
    // Set and clear refer to the state bit, not to the breakpoint: with 0x4 the toggle item shows
    // QXWS_IDS_INSERT_BREAKPOINT, without it QXWS_IDS_CLEAR_BREAKPOINT.
    UINT commandId;
    UINT textWhenSet;
    UINT textWhenClear;
};
constexpr BreakpointItem kBreakpointItems[] = {
    {QXWS_CMD_TOGGLE_BREAKPOINT, QXWS_IDS_INSERT_BREAKPOINT, QXWS_IDS_CLEAR_BREAKPOINT},
    {QXWS_CMD_ENABLE_BREAKPOINT, QXWS_IDS_ENABLE_BREAKPOINT, QXWS_IDS_DISABLE_BREAKPOINT},
};

constexpr DWORD kStateEnabled = 0x1;
// Checked and unchecked are separate bits so that a state can leave the mark alone: 0x1 enables an
// item and keeps whatever mark it has.
constexpr DWORD kStateChecked = 0x4;
constexpr DWORD kStateUnchecked = 0x8;

// The non-visual user object flags of the painted object.
constexpr DWORD kNonVisualFlags = 0x8000 | 0x2000;

// The text must not be null. The copy belongs to the caller, who frees it on the same heap; it is
// null when the allocation fails.
char* HeapCopy(QXVM_HEAP heap, const char* text) {
    size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(QXVM_HeapAlloc(heap, size, 0));
    if (copy != nullptr) std::memcpy(copy, text, size);
    return copy;
}

// Takes the address of the field so that it can be nulled: freeing the same field again, as the
// destructor does after a QXWSN_KEEPSTRING without text, does nothing.
void FreeHeapText(QXVM_HEAP heap, char** text) {
    if (*text != nullptr) QXVM_HeapFree(heap, *text);
    *text = nullptr;
}

}  // namespace

ContextRecord* QXWS_CurrentContext() { return g_currentContext; }
// The context stays set after a message ends, until another painter's message or a call of this
// replaces it.
void QXWS_SetCurrentContext(ContextRecord* context) { g_currentContext = context; }

CQXWS_ControlPainter::CQXWS_ControlPainter(ContextRecord* painterContext)
    : CQXWS_Painter(painterContext), Context(painterContext), Heap(painterContext->Heap) {
    SelectionList = QXVM_ListCreate(Heap, 0);
    if (serviceContainer == nullptr) return;
    // Each flag records whether its step succeeded, and the destructor undoes just those steps.
    // Without a service container none of them is tried and the flags tell the destructor to skip
    // them.
    registered_ = SUCCEEDED(serviceContainer->RegisterService(IID_IQXWS_ControlPainter, static_cast<IQXWS_NotifySink*>(this)));
    advised_ = bus != nullptr && SUCCEEDED(bus->Advise(this));
    CQX_IfacePtr<IUnknown> nonVisuals;
    if (SUCCEEDED(QXWS_CreateNonVisualContainer(serviceContainer.Get(), nonVisuals.Receive())) && nonVisuals)
        nonVisualsRegistered_ =
            SUCCEEDED(serviceContainer->RegisterService(IID_IQXWS_NonVisualContainer, nonVisuals.Get()));
    if (registered_) CQXWS_CodeAssistHost::Create(serviceContainer.Get(), CodeAssistHost.Receive());
}

CQXWS_ControlPainter::~CQXWS_ControlPainter() {
    FreeHeapText(Heap, &KeptString);
    FreeHeapText(Heap, &PendingPictureName);
    FreeHeapText(Heap, &PendingDisabledName);
    FreeHeapText(Heap, &ReloadDataObject);
    if (CodeAssistHost) CodeAssistHost->Revoke();
    CodeAssistHost.Reset();
    if (advised_) bus->Unadvise(this);
    if (serviceContainer != nullptr) {
        if (nonVisualsRegistered_) serviceContainer->RevokeService(IID_IQXWS_NonVisualContainer);
        if (registered_) serviceContainer->RevokeService(IID_IQXWS_ControlPainter);
    }
    // WM_NCDESTROY nulls both lists after destroying them, so they are not destroyed twice. What
    // is left for here is a painter whose window did not get that far, such as one with just the
    // selection list from the constructor.
    if (ControlList != nullptr) QXVM_ListDestroy(ControlList);
    if (SelectionList != nullptr) QXVM_ListDestroy(SelectionList);
}

// Gives 0 for a painter kind that is not in the table.
WORD CQXWS_ControlPainter::RequestKindCode() const {
    for (const RequestKind& kind : kRequestKinds)
        if (kind.painterKind == PainterKind) return kind.code;
    return 0;
}

// Gives an empty text instead of null, so that callers can copy and compare it without a check.
// The pointer belongs to the painted object and must not be kept beyond it.
const char* CQXWS_ControlPainter::PaintedLibrary() const {
    return PaintedObject != nullptr && PaintedObject->GroupText() != nullptr ? PaintedObject->GroupText() : "";
}

// Window creation, in order: the base's layout manager, the window's bindings, the painter's
// metrics, fonts and tools, its lists and the default layout of its kind last.
LRESULT CQXWS_ControlPainter::OnCreateWindow(CREATESTRUCTA* create) {
    CQXWS_Painter::OnCreateWindow(create);
    HWND window = Window();
    QXVM_DialogSetData(window, Context);
    // Fetched before the painter's own pointer goes in at offset 0; OnDestroyWindow writes this
    // value back there.
    OldWindowLong = QXSYS_GetWindowObject(Context, window);
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(this));

    Heap = Context->Heap;
    PlacingClass = QXVM_NONE_ID;
    PlacingGroup = 0xFFFF;
    PlacingInstance = nullptr;
    MdiChildFrame = GetParent(window);
    PainterWindow = window;
    MenuHandle = QXSYS_GetPainterMenu(Context, window);
    // Any one of the three option bits turns scripts off: flags of 0x4 give 0, flags of 0x1 give
    // 1.
    ScriptsEnabled = (Context->OptionFlags & (0x2 | 0x4 | 0x8)) == 0 ? 1 : 0;

    QXWS_UtilLoadDefault3D(this);
    Instance = g_qxwsProcess.workspaceInstance;
    DebugFile = -1;
    // A fifth of the caption button's size plus one border: with a button height of 22 and a
    // border of 1 this is 4 + 1 = 5.
    HandleHeight = GetSystemMetrics(SM_CYSIZE) / 5 + GetSystemMetrics(SM_CYBORDER);
    HandleWidth = GetSystemMetrics(SM_CXSIZE) / 5 + GetSystemMetrics(SM_CXBORDER);
    Self = this;
    ScriptCommandId = QXWS_CMD_SCRIPT;
    QXWS_UtilSetCaption(this, "", "");
    PainterFont = QXSYS_GetPainterFont(kPainterFontId);
    QXWS_UtilResetStyleBar(this);
    QXWS_UtilLoadFormatBitmaps(this);
    MouseMode = QXWS_MOUSE_IDLE;
    CurrentTool = QXWS_CMD_TOOL_SELECTION;

    ControlList = QXVM_ListCreate(Heap, 0);
    // The followers are attached while the list is still empty and before any control can be
    // placed, so they start out in step with it.
    ControlNames.Follow(ControlList, Context->ClassTable);
    ControlTally.Follow(ControlList);
    ControlPlaces.Follow(ControlList);
    // The constructor has made this list already; a new one is needed only if WM_NCDESTROY took
    // the first.
    if (SelectionList == nullptr) SelectionList = QXVM_ListCreate(Heap, 0);
    OutlinePen = CreatePen(PS_INSIDEFRAME, GetSystemMetrics(SM_CXBORDER), kOutlineColor);
    // A system cursor is shared, so unlike the pen and the font it is not destroyed with the
    // window.
    CrossCursor = LoadCursorA(nullptr, IDC_CROSS);
    QXWS_UtilLoadGridOptions(this);

    if (QXWS_PaintsVisualClass(this)) {
        ShowInvisibles = QXSYS_GetProfileInt(Context, "QX", "ShowInvisibles", 0);
        if (ShowInvisibles != 0 && MenuHandle != nullptr)
            CheckMenuItem(MenuHandle, QXWS_CMD_SHOW_INVISIBLES, MF_BYCOMMAND | MF_CHECKED);
    }

    CQX_String layoutName;
    CQX_String layoutText;
    QXWS_FillDefaultLayout(QXWS_DefaultLayoutOfPainterKind(PainterKind, UserObjectKind), &layoutName, &layoutText);
    if (layoutManager != nullptr && layoutName.Object() != nullptr)
        layoutManager->SetDefaultLayout(layoutName.Object(), layoutText.Object());
    return 0;
}

void CQXWS_ControlPainter::StoreLayout() {
    // Needs the painted object, which QXWS_DeleteAllControls clears; the layout has to be stored
    // before the controls go.
    if (PaintedObject == nullptr || layoutManager == nullptr) return;
    const QXWS_PainterKindTraits& traits = QXWS_PainterKindTraitsOf(this);
    // Either of the two flags is enough to count as non-visual. Painters whose traits do not set
    // classKindOfObject use the visual kind whatever the flags say.
    UINT objectKind = traits.classKindOfObject && (PaintedObject->FrameFlags & kNonVisualFlags) != 0
                          ? QXWS_USER_OBJECT_NONVISUAL
                          : QXWS_USER_OBJECT_VISUAL;
    if (traits.storesOwnLayout) return;
    const QXWS_DefaultLayout* entry = QXWS_DefaultLayoutOfPainterKind(PainterKind, objectKind);
    if (entry == nullptr) return;
    CQX_IfacePtr<IQXVM_String> layout;
    IQXVM_String* text = nullptr;
    layoutManager->GetLayout(&text);
    layout.Attach(text);
    // Stays null when the layout manager hands out no string, and is then passed on as null.
    const char* layoutText = nullptr;
    if (layout != nullptr) layout->GetText(&layoutText);
    QXSYS_SetKeyValue(Context, kLayoutKeyPath, entry->valueName, layoutText);
}

void CQXWS_ControlPainter::OnDestroyWindow() {
    // Comes first, while the painted object and the layout manager are still there to be asked.
    StoreLayout();
    QXWS_ClipFree(this, 1);
    if (SqlPainterWindow != nullptr)
        SendMessageA(SqlPainterWindow, QXWS_REQ_SQL_PAINTER_CLOSED, reinterpret_cast<WPARAM>(MdiChildFrame), 0);
    if (SqlPoke != nullptr) {
        // The text is a separate allocation and has to go before the block that points to it.
        FreeHeapText(Heap, &SqlPoke->Text);
        QXVM_HeapFree(Heap, SqlPoke);
        SqlPoke = nullptr;
    }
    if (PendingOleStorage != nullptr) QXVM_OleFreeStorage(PendingOleStorage);
    PendingOleStorage = nullptr;
    if (PainterFont != nullptr) DeleteObject(PainterFont);
    if (OutlinePen != nullptr) DeleteObject(OutlinePen);
    PainterFont = nullptr;
    OutlinePen = nullptr;
    // Handles are nulled once deleted, so a second pass over them finds nothing to delete.
    for (HBITMAP& bitmap : FormatBitmaps) {
        if (bitmap != nullptr) DeleteObject(bitmap);
        bitmap = nullptr;
    }
    QXWS_DestroyPainterMenus(this);
    CQXWS_Painter::OnDestroyWindow();
    // Put back last: until the base has finished its own teardown, the window still leads to this
    // painter.
    SetWindowLongPtrA(Window(), 0, OldWindowLong);
}

// Every message sets the current context; what a row does not answer itself goes to the
// run-time's message hook and then to the painter base.
void CQXWS_ControlPainter::MessageHook(UINT message, WPARAM wParam, LPARAM lParam) {
    // The hook takes a whole MSG, so one is built with no time and no cursor position. Its result
    // is not looked at, so it cannot stop a message here.
    MSG hooked{Window(), message, wParam, lParam, 0, {}};
    QXVM_DialogMessageHook(Window(), &hooked);
}

LRESULT CQXWS_ControlPainter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    g_currentContext = Context;
    switch (message) {
    case WM_PAINT: {
        // Nothing is drawn, but the pair validates the update region; without it Windows would
        // keep sending WM_PAINT.
        PAINTSTRUCT paint;
        BeginPaint(Window(), &paint);
        EndPaint(Window(), &paint);
        break;
    }
    case WM_NCACTIVATE:
        // A command held back until the window becomes active is posted, not sent, so that the
        // activation finishes first. Clearing it keeps the next activation from running it again.
        if (wParam != 0 && PendingCommand != 0) {
            PostMessageA(Window(), WM_COMMAND, PendingCommand, 0);
            PendingCommand = 0;
        }
        break;
    case WM_NCDESTROY:
        // The controls must go while the list still exists to find them by. The lists are nulled
        // after being destroyed because the destructor checks them.
        QXWS_DeleteAllControls(this);
        if (ControlList != nullptr) QXVM_ListDestroy(ControlList);
        if (SelectionList != nullptr) QXVM_ListDestroy(SelectionList);
        ControlList = SelectionList = nullptr;
        QXVM_ClassOp2257(Context->ClassTable);
        break;
    case WM_NOTIFY:
        if (lParam != 0 && StyleBarNotify(reinterpret_cast<const NMHDR*>(lParam))) {
            MessageHook(message, wParam, lParam);
            return 1;
        }
        break;
    case WM_DESTROYCLIPBOARD:
        if (IsClipboardFormatAvailable(ClipFormats().controls)) QXWS_ClipFree(this, 0);
        break;
    case WM_INITMENU: {
        // Set before the states are asked for, because the notification handlers change the items
        // of whichever menu MenuHandle names.
        MenuHandle = reinterpret_cast<HMENU>(wParam);
        if (QXWS_PainterKindTraitsOf(this).sharedSelectionCommands) UpdateMenuStates();
        BOOL answered = FALSE;
        bus->Broadcast(nullptr, QXWSN_QUERYCOMMANDSTATES, 0, reinterpret_cast<LPARAM>(&answered));
        break;
    }
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
        // In WM_PALETTECHANGED wParam names the window that realized its palette. Passing the
        // window's own change down could make the descendants realize theirs in turn, without end.
        if (reinterpret_cast<HWND>(wParam) != Window() && QXWS_SendToDescendants(Window(), message, wParam, lParam) != 0) {
            MessageHook(message, wParam, lParam);
            return 1;
        }
        break;
    case QXWS_REQ_PLACE_USER_OBJECT:
        return PlaceUserObject(lParam);
    case QXWS_REQ_RELOAD_ROWSHEETS:
        if (wParam == 2 && Context->Request != nullptr && Context->Request->EntryKind == kRowsheetObjectKind)
            PostMessageA(Window(), WM_COMMAND, QXWS_CMD_RELOAD_ROWSHEETS, 0);
        break;
    case QXWS_REQ_INIT_STATUS_BAR:
        QXWS_UtilInitStatusBar(this, static_cast<UINT>(wParam));
        break;
    case QXWS_REQ_TOOLBAR_SET: {
        bool handled = false;
        LRESULT answer = QXWS_ToolbarSetRequest(this, wParam, lParam, &handled);
        // The command map question and a handled request answering 0 return at once. Any other
        // handled request still reaches the hook but not the base; an unhandled one goes on to
        // both.
        if (wParam == kToolbarSetCommandMap || (handled && answer == 0)) return answer;
        if (handled) {
            MessageHook(message, wParam, lParam);
            return answer;
        }
        break;
    }
    case QXWS_REQ_SQL_PAINTER_STARTED:
        // Remembered so that OnDestroyWindow can tell the SQL painter that this window is closing.
        SqlPainterWindow = reinterpret_cast<HWND>(wParam);
        QXSYS_Op454(Context, SqlPainterWindow);
        break;
    case QXWS_REQ_SQL_TEXT:
        return TakeSqlText(wParam, lParam);
    case QXWS_REQ_SQL_PAINTER_CLOSED:
        return SqlPainterClosed();
    case QXWS_REQ_REPUBLISH_SELECTION:
        QXWS_UtilRepublishSelection(this);
        break;
    case QXWS_REQ_DESCRIBE_PAINTER:
        return DescribePainter(lParam);
    case QXWS_REQ_ACTIVATE_FOR_ENTRY:
        return ActivateForEntry(lParam);
    case QXWS_REQ_RELAY_TO_VIEWS:
        bus->Broadcast(nullptr, QXWSN_BREAKPOINTCHANGED, static_cast<WPARAM>(lParam), 0);
        break;
    }
    // Reached by the messages that break out of the switch. A case that returns skips the base,
    // and the hook too unless it calls it itself.
    MessageHook(message, wParam, lParam);
    return CQXWS_Painter::WindowProc(message, wParam, lParam);
}

// A name of 121 bytes or more does not fit the field and places nothing.
LRESULT CQXWS_ControlPainter::PlaceUserObject(LPARAM text) {
    if (text == 0) return 0;
    const char* name = reinterpret_cast<const char*>(text);
    // The length leaves out the terminator, so a name exactly as long as the field is refused as
    // well.
    if (std::strlen(name) >= sizeof PlacingUserObject) return 0;
    std::strcpy(PlacingUserObject, name);
    // An empty name clears the field but leaves the mouse mode and the tool as they were.
    if (PlacingUserObject[0] != '\0') {
        MouseMode = QXWS_MOUSE_PLACING;
        CurrentTool = QXWS_CMD_TOOL_USER_OBJECT;
    }
    return 0;
}

LRESULT CQXWS_ControlPainter::DescribePainter(LPARAM lParam) {
    if (lParam == 0) return 0;
    auto* request = reinterpret_cast<PainterRequest*>(lParam);
    const char* name = PaintedObject != nullptr ? PaintedObject->Name() : "";
    // lstrcpynA cuts a longer name to the field and always terminates it.
    lstrcpynA(request->EntryName, name, sizeof request->EntryName);
    lstrcpynA(request->LibraryPath, PaintedLibrary(), sizeof request->LibraryPath);
    request->EntryKind = RequestKindCode();
    // Sent once the request is filled in, so that listeners see the name, library and kind already
    // in place.
    bus->Broadcast(nullptr, QXWSN_DESCRIBEPAINTER, static_cast<WPARAM>(lParam), 0);
    MessageHook(QXWS_REQ_DESCRIBE_PAINTER, 0, lParam);
    return 1;
}

LRESULT CQXWS_ControlPainter::ActivateForEntry(LPARAM lParam) {
    if (lParam == 0 || PaintedObject == nullptr) return 0;
    const auto* request = reinterpret_cast<const PainterRequest*>(lParam);
    // Kind, name and library must all match; otherwise the answer is 0 and nothing is activated. A
    // match answers with the frame's handle, which tells the sender which painter took the
    // request.
    if (request->EntryKind != RequestKindCode() || QX_StrICmp(request->EntryName, PaintedObject->Name()) != 0 ||
        QX_StrICmp(request->LibraryPath, PaintedLibrary()) != 0)
        return 0;
    SendMessageA(Context->MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(MdiChildFrame), 0);
    QXWS_GoToLocation(this, request->Location);
    return reinterpret_cast<LRESULT>(MdiChildFrame);
}

// The SQL painter hands its text back in a shareable block; the requester that started it
// takes it. The block's text is the block's: it is copied, never freed here.
LRESULT CQXWS_ControlPainter::TakeSqlText(WPARAM sender, LPARAM lParam) {
    // Both are filled through the pointers in the broadcast and start out empty in case nobody
    // answers. The text is taken only if the window that answers is the sender.
    HWND requester = nullptr;
    BOOL answered = FALSE;
    bus->Broadcast(nullptr, QXWSN_QUERYSQLPAINTER, reinterpret_cast<WPARAM>(&requester), reinterpret_cast<LPARAM>(&answered));
    SqlRequester = requester;
    if (requester == nullptr || requester != reinterpret_cast<HWND>(sender)) return 0;
    auto block = reinterpret_cast<QXVM_SHAREDBLOCK>(lParam);
    auto* data = static_cast<QXVM_SharedTextData*>(QXVM_SharedBlockLock(block));
    if (data == nullptr) return 0;
    // The takers are tried in order: the sub-objects first, then a waiting SqlPoke, and last, for
    // plain text only, whoever pastes it from the broadcast.
    const bool taken = QXWS_SubObjectsOf(this).TakeSelect(this, data);
    if (!taken && SqlPoke != nullptr) {
        // The old text goes even when the block brings none, which leaves SqlPoke->Text null.
        FreeHeapText(Heap, &SqlPoke->Text);
        if (data->Text != nullptr) SqlPoke->Text = HeapCopy(Heap, data->Text);
    } else if (!taken && data->Type == QXVM_SHARED_TEXT) {
        BOOL pasted = FALSE;
        bus->Broadcast(nullptr, QXWSN_PASTESQLTEXT, reinterpret_cast<WPARAM>(data->Text), reinterpret_cast<LPARAM>(&pasted));
    }
    // Read while the block is locked, since data must not be used after the unlock.
    bool freeBlock = (data->Flags & QXVM_SHARED_FREE_AFTER_USE) != 0;
    QXVM_SharedBlockUnlock(block);
    if (freeBlock) QXVM_SharedBlockFree(block);
    return 0;
}

LRESULT CQXWS_ControlPainter::SqlPainterClosed() {
    SqlRequester = nullptr;
    QXSYS_ActivatePainterWindow(Context, GetParent(Window()));
    // The command is posted and will run after this message, so SqlPoke has to stay allocated.
    // Without one, the selection is cleared and the status updated.
    if (SqlPoke != nullptr)
        PostMessageA(Window(), WM_COMMAND, SqlPoke->CommandWord, 0);
    else
        QXWS_UtilSelectObject(this, nullptr, {.select = false, .updateStatus = true});
    return 0;
}

HRESULT CQXWS_ControlPainter::OnNotify(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case QXWSN_MODIFIED:
        Modified = 1;
        break;
    case QXWSN_QUERYSQLPAINTER:
        QXWS_UtilShowSelectionProperties(this);
        break;
    case QXWSN_QUERYSELECTION:
        // A publishing waiting in the queue (the flag is 0 then) shows the selection itself.
        if (SelectionFlag != 0) QXWS_UtilShowSelectionProperties(this);
        break;
    case QXWSN_QUERYCOMMANDSTATES: {
        // Set by a listener that has the view; the properties command is greyed when one is found,
        // as there is nothing more to open.
        BOOL found = FALSE;
        bus->Broadcast(nullptr, QXWSN_FINDVIEW, reinterpret_cast<WPARAM>("QXPL"), reinterpret_cast<LPARAM>(&found));
        if (MenuHandle != nullptr)
            EnableMenuItem(MenuHandle, QXWS_CMD_VIEW_PROPERTIES, MF_BYCOMMAND | (found ? MF_GRAYED : MF_ENABLED));
        break;
    }
    case QXWSN_KEEPSTRING:
        // A notification without text just drops the kept string.
        FreeHeapText(Heap, &KeptString);
        if (wParam != 0) KeptString = HeapCopy(Heap, reinterpret_cast<const char*>(wParam));
        break;
    case QXWSN_COMMANDSTATES:
        ApplyCommandStates(reinterpret_cast<const CommandStateList*>(wParam));
        break;
    }
    return 0;
}

void CQXWS_ControlPainter::ApplyCommandStates(const CommandStateList* list) {
    if (MenuHandle == nullptr || list == nullptr) return;
    // Limits the count to what the arrays can hold, so a larger one does not read past them; a
    // negative count runs no step.
    LONG count = list->count < CommandStateList::kCapacity ? list->count : CommandStateList::kCapacity;
    for (LONG i = 0; i < count; ++i) {
        UINT id = static_cast<UINT>(list->id[i]);
        DWORD state = static_cast<DWORD>(list->state[i]);
        const BreakpointItem* breakpoint = nullptr;
        for (const BreakpointItem& item : kBreakpointItems)
            if (item.commandId == id) breakpoint = &item;
        if (breakpoint != nullptr) {
            // Zeroed so that the text is empty if the string cannot be loaded; a longer string is
            // cut to fit.
            char text[kMenuTextSize] = {};
            UINT textId = (state & kStateChecked) != 0 ? breakpoint->textWhenSet : breakpoint->textWhenClear;
            LoadStringA(g_qxwsProcess.workspaceInstance, textId, text, sizeof text);
            ModifyMenuA(MenuHandle, id, MF_BYCOMMAND | MF_STRING, id, text);
        }
        // Has to follow the change of text, because ModifyMenuA with these flags leaves the item
        // enabled.
        EnableMenuItem(MenuHandle, id, MF_BYCOMMAND | ((state & kStateEnabled) != 0 ? MF_ENABLED : MF_GRAYED));
        // For these items 0x4 has already chosen the text and must not add a check mark. A state
        // of 0x5 enables both sorts, but only an ordinary item gets checked.
        if (breakpoint != nullptr) continue;
        if ((state & kStateChecked) != 0)
            CheckMenuItem(MenuHandle, id, MF_BYCOMMAND | MF_CHECKED);
        else if ((state & kStateUnchecked) != 0)
            CheckMenuItem(MenuHandle, id, MF_BYCOMMAND | MF_UNCHECKED);
    }
}

void QXWS_ObjectControlDelete(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL unlockGroup) {
    if (control == nullptr) return;
    // 0xFFFF stands for no locked group; writing it back after the unlock keeps the lock from
    // being released twice.
    if (unlockGroup && control->LockedGroup != 0xFFFF) {
        QXVM_UnlockGroup(painter->Context->ClassTable, control->LockedGroup);
        control->LockedGroup = 0xFFFF;
    }
    // The link is cleared before the linked control is deleted, so this control does not point to
    // a released object. FALSE leaves the linked control's group lock alone.
    if (CQXWS_Object* linked = std::exchange(control->LinkedControl, nullptr))
        QXWS_ObjectControlDelete(painter, linked, FALSE);
    control->Release();  // by hand: ending the design-time object for good is this call's job
}

void QXWS_DeleteAllControls(CQXWS_ControlPainter* painter) {
    // Selection entries are only taken off, not released; the deletion below goes by the control
    // list. This happens even when there is no control list.
    if (painter->SelectionList != nullptr)
        while (QXVM_ListLast(painter->SelectionList) != nullptr) QXVM_ListRemove(painter->SelectionList);
    if (painter->ControlList == nullptr) return;
    while (auto* control = static_cast<CQXWS_Object*>(QXVM_ListLast(painter->ControlList))) {
        // The loop relies on this removing the item QXVM_ListLast just gave. The control leaves
        // the list before it is deleted, so the list does not hold a released one.
        QXVM_ListRemove(painter->ControlList);
        QXWS_ObjectControlDelete(painter, control, TRUE);
    }
    // Both may point to controls released above.
    painter->PaintedObject = nullptr;
    painter->CurrentControl = nullptr;
}

void QXWS_DestroySurfaceWindow(CQXWS_ControlPainter* painter) {
    if (painter->SurfaceWindow != nullptr) {
        // Hidden first, so that the host's repaint does not reach every control under it.
        ShowWindow(painter->SurfaceWindow, SW_HIDE);
        InvalidateRect(painter->SurfaceHost, kWholeClientArea, kEraseBackground);
        DestroyWindow(painter->SurfaceWindow);
        // The windows are destroyed first, while the control objects still exist; only then are
        // the objects released.
        QXWS_DeleteAllControls(painter);
        painter->SurfaceWindow = nullptr;
        // Paints the area invalidated above right away instead of leaving it to a later WM_PAINT.
        UpdateWindow(painter->SurfaceHost);
    }
    // Done even without a surface window, so that placing does not go on with nothing to place on.
    if (painter->MouseMode == QXWS_MOUSE_PLACING) {
        QXSYS_UpdateToolbars(painter->Context, painter->Window());
        painter->MouseMode = QXWS_MOUSE_IDLE;
        painter->CurrentTool = QXWS_CMD_TOOL_SELECTION;
    }
}
