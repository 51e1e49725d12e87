// The script view's children: made when its window is created, from the kind of object its
// painter edits, and released when the window goes; the answer to whether it may close.
#include <cstring>

#include "framework/controls/controls_painter.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/painter/bus_messages.h"
#include "painters/script/function_painter_service.h"
#include "painters/script/script_view.h"
#include "platform/host/drop_target_registry.h"
#include "platform/qxdev/drag_drop_service.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"

namespace {

constexpr DWORD kFunctionSection = 1;  // the function painter shows its function
// Has the same value as the limit in script_selection.cpp; both cut the same returnType field, so
// change them together.
constexpr size_t kReturnTypeLimit = 40;
constexpr WORD kQuestionYesNo = MB_YESNO | MB_ICONQUESTION;
// MB_YESNO is 0x04 and MB_ICONQUESTION is 0x20, which together make 0x24 and fit the WORD.
static_assert(kQuestionYesNo == 0x24);

struct PainterObjectKind {
    UINT painterKind;
    DWORD objectKind;
};
// Painter kinds without a row are treated as windows by ObjectKindOfPainter.
constexpr PainterObjectKind kObjectKinds[] = {
    {QXWS_PAINTER_USER_OBJECT, QXWS_SCRIPT_USER_OBJECT},
    {QXWS_PAINTER_FORM, QXWS_SCRIPT_FORM},
    {QXWS_PAINTER_APPLICATION, QXWS_SCRIPT_APPLICATION},
    {QXWS_PAINTER_MENU, QXWS_SCRIPT_MENU},
};

// What the selector is told of each object kind: its name and the letters of what it offers.
struct SelectorKind {
    DWORD objectKind;
    const char* name;
    const char* letters;
};
// Kinds without a row, such as forms and user objects, use the "Win" entry below.
constexpr SelectorKind kSelectorKinds[] = {
    {QXWS_SCRIPT_GLOBAL_FUNCTION, "GFun", "AG"}, {QXWS_SCRIPT_APPLICATION, "App", "EWGI"},
    {QXWS_SCRIPT_MENU, "Menu", "EAOGI"},
};
constexpr SelectorKind kDefaultSelectorKind = {QXWS_SCRIPT_WINDOW, "Win", "EAOGI"};

// The reference is to a constant that lives as long as the program, so SetupEditor may hold on to
// it.
const SelectorKind& SelectorKindOf(DWORD objectKind) {
    for (const SelectorKind& kind : kSelectorKinds)
        if (kind.objectKind == objectKind) return kind;
    return kDefaultSelectorKind;
}

// Gives null when the container offers no such service. The service reference is dropped on return
// and the plain pointer holds none, so callers look the painter up again each time instead of
// storing it.
CQXWS_ControlPainter* ControlPainterOf(IQXWS_ServiceContainer* container) {
    auto service = QueryServiceAs<IUnknown>(container, IID_IQXWS_ControlPainter);
    return service != nullptr ? CQXWS_ControlPainter::FromService(service.Get()) : nullptr;
}

// The painter itself must not be null; a painter with nothing painted gives the none id.
TypeId PaintedClassOf(const CQXWS_ControlPainter* painter) {
    return painter->PaintedObject != nullptr ? painter->PaintedObject->ClassId : QXVM_NONE_ID;
}

}  // namespace

TypeId CQXWS_ScriptView::PainterClassId() {
    CQXWS_ControlPainter* painter = ControlPainterOf(serviceContainer.Get());
    return painter != nullptr ? PaintedClassOf(painter) : QXVM_NONE_ID;
}

// A view whose state names the selector's mode keeps the script it restores against the
// painter's first request (until the layout reports its views made); a menu painter's views
// follow the item the person picks, and a function painter's view is told its function.
bool CQXWS_ScriptView::KeepsRestoredScript() const {
    // These two kinds are settled without asking for the painter.
    if (objectKind == QXWS_SCRIPT_GLOBAL_FUNCTION || objectKind == QXWS_SCRIPT_MENU) return false;
    // Once ShowFunctionScript has run, objectKind says object functions and no longer tells which
    // painter this is. Only then is the painter asked, so that a menu's function is treated like
    // the menu. For the other kinds the pointer stays null and the answer is true.
    const CQXWS_ControlPainter* painter = objectKind == QXWS_SCRIPT_OBJECT_FUNCTIONS ? ControlPainterOf(serviceContainer.Get()) : nullptr;
    return painter == nullptr || painter->PainterKind != QXWS_PAINTER_MENU;
}

// Under a function painter, which offers no control painter, this does nothing.
void CQXWS_ScriptView::MarkPainterModified() {
    if (CQXWS_ControlPainter* painter = ControlPainterOf(serviceContainer.Get())) painter->Modified = 1;
}

// Judges the result of each creator in SetupEditor. Running out of memory is also recorded in
// allocationFailed, which a later success does not clear; other failures just give false.
bool CQXWS_ScriptView::Made(HRESULT result) {
    if (result == E_OUTOFMEMORY) allocationFailed = TRUE;
    return SUCCEEDED(result);
}

DWORD CQXWS_ScriptView::ObjectKindOfPainter(UINT painterKind) const {
    for (const PainterObjectKind& kind : kObjectKinds)
        if (kind.painterKind == painterKind) return kind.objectKind;
    return QXWS_SCRIPT_WINDOW;
}

// Finds out who hosts the view: a control painter is tried first and puts it in event mode, then a
// function painter. With neither, SetupEditor runs with no mode and the class the view already
// had.
LRESULT CQXWS_ScriptView::OnCreate(const CREATESTRUCTA* create) {
    CQXWS_View::OnCreate(create);
    DWORD kind = QXWS_SCRIPT_NO_PAINTER, mode = QXWS_MODE_NONE, section = 0;
    if (CQXWS_ControlPainter* painter = ControlPainterOf(serviceContainer.Get())) {
        kind = ObjectKindOfPainter(painter->PainterKind);
        currentClassId = mainClassId = PaintedClassOf(painter);
        mode = QXWS_MODE_EVENT;
    } else if (auto function = QueryServiceAs<IQXWS_FunctionPainter>(serviceContainer.Get(), IID_IQXWS_FunctionPainter)) {
        currentClassId = mainClassId = function->GetClassId();
        UpdatePasteAvailability();
        kind = QXWS_SCRIPT_GLOBAL_FUNCTION;
        mode = QXWS_MODE_FUNCTION;
        section = kFunctionSection;
    }
    // Creates the editor and selector before the prototype pane.
    SetupEditor(kind, mode, 0, currentClassId, 0, section);
    CreatePrototypePane();
    tooltipWindow = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, window, nullptr, g_qxwsProcess.workspaceInstance, nullptr);
    return 0;
}

// The four script-service objects: a creator that fails leaves its field empty, and every use
// of that field is skipped.
void CQXWS_ScriptView::SetupEditor(DWORD kind, DWORD mode, DWORD value, DWORD classId, DWORD option, DWORD section) {
    // Makes the child controls in order of need, the editor first because the selector and the
    // message pane are handed its pointer. It then shows the first script, or leaves the editor
    // disabled when a listener or the function painter's state calls for that.
    objectKind = kind;
    scriptMode = mode;
    modeValue = value;
    currentClassId = classId;
    editorOption = option;
    sectionKind = section;
    savedClassFlags = classFlags;
    // Kept because objectKind changes when a function is shown; ShowEventScript restores it from
    // here.
    if (mode == QXWS_MODE_EVENT) eventObjectKind = kind;

    IQXSCR_Editor* madeEditor = nullptr;
    // Attach takes over the reference the creator handed out, without adding another.
    if (Made(QXSCR_CreateEditor(context, window, 1, 0, 0, 0, mode == QXWS_MODE_FUNCTION, 0, 0, &madeEditor))) editor.Attach(madeEditor);
    HFONT popupFont = nullptr;
    if (editor != nullptr) {
        editor->SetOption(option);
        editor->SetSite(this);
        editor->SetPopupDelay(quickfillDelay);
        editor->GetFont(&popupFont);
        // A service the container lacks is skipped. OnDestroy revokes the same two before the
        // control goes.
        if (auto dragDrop = QueryServiceAs<IUnknown>(serviceContainer.Get(), IID_IQXWS_DragDropService)) editor->RegisterService(dragDrop.Get());
        if (auto targets = QueryServiceAs<IUnknown>(serviceContainer.Get(), IID_IQXWS_DropTargetRegistry)) editor->RegisterService(targets.Get());
    }

    const SelectorKind& selectorKind = SelectorKindOf(kind);
    TypeId selectorClass = classId;
    LONG functionSetUps = 0;
    auto function = QueryServiceAs<IQXWS_FunctionPainter>(serviceContainer.Get(), IID_IQXWS_FunctionPainter);
    // The painter's own class and routine override what the caller passed, since the selector is
    // created with them. functionSetUps stays 0 unless a function painter is asked.
    if (kind == QXWS_SCRIPT_GLOBAL_FUNCTION && function != nullptr) {
        selectorClass = function->GetClassId();
        currentRoutine = function->GetCurrentRoutine();
        functionSetUps = function->CountSetUp();
    } else if (CQXWS_ControlPainter* painter = ControlPainterOf(serviceContainer.Get())) {
        selectorClass = PaintedClassOf(painter);
    }
    IQXSCR_ScriptSelector* madeSelector = nullptr;
    // If the editor could not be made, a null editor pointer is passed here.
    if (Made(QXSCR_CreateScriptSelector(context, mode == QXWS_MODE_EVENT, mode == QXWS_MODE_FUNCTION, kind == QXWS_SCRIPT_MENU,
                                             selectorKind.name, selectorKind.letters, window, selectorClass, currentRoutine,
                                             kind == QXWS_SCRIPT_APPLICATION, FALSE, kind == QXWS_SCRIPT_GLOBAL_FUNCTION,
                                             editor.Get(), &madeSelector)))
        selector.Attach(madeSelector);
    if (selector != nullptr) {
        selector->SetSite(this);
        // The selector starts out naming no script until one is loaded below.
        selector->ShowNoScript();
    }

    IQXSCR_BreakpointService* madeService = nullptr;
    if (Made(QXSCR_CreateBreakpointService(context, window, &madeService))) breakpointService.Attach(madeService);
    if (breakpointService != nullptr) {
        DWORD reported = 0;
        breakpointService->Advise(this);
        // This is the service's own Attach, called through the arrow, not the pointer's Attach
        // used above. OnDestroy pairs it with Detach.
        breakpointService->Attach(&reported, context, 0, 1);
    }

    // The filter and extension for scripts; ShowFunctionScript replaces both when a function is
    // shown.
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_SCRIPT_FILE_FILTER, fileFilter, sizeof fileFilter);
    filterText = fileFilter;
    defaultExtension = "scr";

    IQXSCR_MessagePane* madePane = nullptr;
    if (Made(QXSCR_CreateMessagePane(context, editor.Get(), messageOptions, window, GetMessageTitle(), &madePane)))
        messagePane.Attach(madePane);
    if (messagePane != nullptr) {
        LONG line = 0;
        BOOL noError = FALSE;
        messagePane->GetFirstError(0, &line, &noError);
        messagePane->Show(FALSE);
    }

    // Without a class there is no script to load, so the view is only laid out and focused, and
    // the steps below, savedText among them, are not reached.
    if (QXVM_IsNoneClass(classId)) {
        if (kind == QXWS_SCRIPT_GLOBAL_FUNCTION && section == kFunctionSection) {
            DWORD answer = 0;
            // Listeners write to a local variable through its address, so the answer has to come
            // during the broadcast. Without a bus it stays 0 and the editor is not disabled.
            if (bus != nullptr) bus->Broadcast(Sink(), QXWSN_QUERYFUNCTIONSCRIPT, reinterpret_cast<WPARAM>(&answer), 0);
            if (answer != 0 && editor != nullptr) editor->Enable(FALSE);
            if (answer != 0) editorEnabled = FALSE;
        }
        Layout();
        FocusEditorInView();
        Layout();
        return;
    }

    if (selector != nullptr) selector->Enable(TRUE);
    if (editor != nullptr) editor->Enable(TRUE);
    editorEnabled = TRUE;
    if (mode == QXWS_MODE_EVENT) {
        // Resolved before the locator is filled, so that listeners are asked about the event that
        // would really be shown.
        currentRoutine = ResolveEventRoutine(currentClassId, currentRoutine);
        EntryLocation locator{};
        locator.ClassId = currentClassId;
        locator.RoutineNumber = currentRoutine;
        locator.RoutineKind = QXWS_ENTRY_EVENT;
        locator.ViewCode = "WSS";
        locator.NotOpenedFlag = 1;
        BOOL answer = FALSE;
        if (bus != nullptr) bus->Broadcast(Sink(), QXWSN_ISOBJECTOPEN, reinterpret_cast<WPARAM>(&locator), reinterpret_cast<LPARAM>(&answer));
        if (answer) {
            // A listener answered yes, so this view stays without a script and its editor is
            // disabled.
            if (selector != nullptr) selector->ShowNoScript();
            if (editor != nullptr) editor->Enable(FALSE);
            noScript = TRUE;
            editorEnabled = FALSE;
        } else {
            DWORD result = 0;
            BOOL allowed = FALSE;
            // The flag is down just for this request and is raised right after it. The two answers
            // are not read here.
            selectionInProgress = FALSE;
            OnSelectorRequest(nullptr, currentClassId, currentRoutine, nullptr, &result, &allowed);
            selectionInProgress = TRUE;
        }
    } else if (kind == QXWS_SCRIPT_GLOBAL_FUNCTION && currentRoutine != QXWS_NO_ROUTINE) {
        // A function painter's routine starts with the editor disabled.
        if (editor != nullptr) editor->Enable(FALSE);
        editorEnabled = FALSE;
        // A set-up count of exactly 1 sends the broadcast; with any other count the name and
        // return type are copied from the function painter. If there is no such painter the count
        // is 0 and neither happens.
        if (functionSetUps == 1) {
            firstScript = FALSE;
            DWORD answer = 0;
            if (bus != nullptr) bus->Broadcast(Sink(), QXWSN_FUNCTIONSCRIPTSHOWN, 0, reinterpret_cast<LPARAM>(&answer));
        } else if (function != nullptr) {
            // MAX_PATH is 260, so at most 259 characters are kept, leaving room for a terminator.
            functionName = std::string(function->GetLibraryName()).substr(0, MAX_PATH - 1);
            returnType = std::string(function->GetReturnType()).substr(0, kReturnTypeLimit);
        }
    }
    ActivateUnlessSuppressed();
    Layout();
    FocusEditorInView();
    // Takes a copy of the text as it stands after loading. It is emptied first, so a failed read
    // leaves no older text behind.
    savedText.clear();
    char* text = nullptr;
    if (editor != nullptr && SUCCEEDED(editor->GetText(nullptr, &text))) {
        savedText = text;
        // GetText hands over a heap block that the caller must release once it is copied.
        QXVM_HeapFree(context->Heap, text);
    }
}

void CQXWS_ScriptView::OnDestroy() {
    // Raised before anything is taken down, so code called during the steps below can tell that
    // the view is going.
    destroying = TRUE;
    // An open completion list sits in a popup host that the frame owns: it goes with the view.
    if (popupListWindow != nullptr) DestroyWindow(GetParent(popupListWindow));
    DWORD answer = 0;
    // Sent only by a view that owns its group, and while the bus and the child objects are still
    // there.
    if (ownsViewGroup && bus != nullptr) bus->Broadcast(Sink(), QXWSN_TAKESCRIPTFLAG, 0, reinterpret_cast<LPARAM>(&answer));
    if (breakpointService != nullptr) {
        // Ends the Attach made in SetupEditor; it has to come before the reference is dropped.
        breakpointService->Detach(0);
        breakpointService.Reset();
    }
    ClearAllLineData();
    currentRoutine = QXWS_NO_ROUTINE;
    if (tooltipWindow != nullptr) DestroyWindow(tooltipWindow);
    tooltipWindow = nullptr;
    // The message pane and the selector were created with the editor's pointer, so they are
    // released before it.
    messagePane.Reset();
    selector.Reset();
    if (editor != nullptr) {
        // The services are taken back while the control still exists; DestroyControl and the
        // release follow.
        if (auto dragDrop = QueryServiceAs<IUnknown>(serviceContainer.Get(), IID_IQXWS_DragDropService)) editor->RevokeService(dragDrop.Get());
        if (auto targets = QueryServiceAs<IUnknown>(serviceContainer.Get(), IID_IQXWS_DropTargetRegistry)) editor->RevokeService(targets.Get());
        editor->DestroyControl();
        editor.Reset();
    }
    // The base class comes last, the reverse of OnCreate, where it comes first.
    CQXWS_View::OnDestroy();
}

// Returns S_OK to let the view close and E_FAIL to keep it. Each kind of unsaved work is first
// applied, and only if that fails is the person asked whether to discard it.
HRESULT CQXWS_ScriptView::CanClose() {
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_IDLE_STATUS, 0);
    if (objectKind == QXWS_SCRIPT_GLOBAL_FUNCTION) {
        DWORD textAnswer = 0;
        if (scriptMode == QXWS_MODE_FUNCTION && editor != nullptr) {
            char* text = nullptr;
            if (SUCCEEDED(editor->GetText(nullptr, &text))) {
                // Listeners get the text and write their reply into the record, so the text is
                // released only after the broadcast and the reply have been dealt with.
                FunctionTextRecord record{0, text};
                if (bus != nullptr) bus->Broadcast(Sink(), QXWSN_FUNCTIONTEXT, reinterpret_cast<WPARAM>(&record), 0);
                textAnswer = record.Answer;
                QXVM_HeapFree(context->Heap, text);
            }
        }
        BOOL found = FALSE;
        if (bus != nullptr) bus->Broadcast(Sink(), QXWSN_FINDVIEW, reinterpret_cast<WPARAM>("WSS"), reinterpret_cast<LPARAM>(&found));
        // A nonzero reply to the function's text lets the view close at once. With a zero reply it
        // may go on only if another broadcast finds the "WSS" view; otherwise closing is refused
        // without a question.
        if (textAnswer != 0) return S_OK;
        if (!found) {
            QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_FUNCTION_VIEW_CANNOT_CLOSE, kStatusError);
            return E_FAIL;
        }
    }
    DWORD length = 0;
    if (editor != nullptr) editor->GetTextLength(&length);
    // Only No counts as a refusal. In the tests below it stands after a failed commit, so the
    // question does not appear when the work was stored.
    auto discardRefused = [&] { return ShowMessage(kQuestionYesNo, QXWS_IDS_DISCARD_AND_CLOSE) == IDNO; };
    // A declare section names no routine: it is applied as it stands.
    if (scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS)
        return !CommitScript() && discardRefused() ? E_FAIL : S_OK;
    // Text typed while no routine is named has nowhere to be stored. With 12 characters in the
    // editor the person is warned and asked; with an empty editor, or no editor at all, length is
    // 0 and the test is passed over.
    if (currentRoutine == QXWS_NO_ROUTINE && !QXVM_IsNoneClass(currentClassId) && length != 0) {
        QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_PROTOTYPE_NEEDED, kStatusClosing);
        if (discardRefused()) return E_FAIL;
    }
    // Without a routine there is nothing more to apply, except for an untitled script, which goes
    // on to the declaration checks.
    if ((currentRoutine == QXWS_NO_ROUTINE && !untitled) || layoutChanging) return S_OK;
    if (!QXVM_IsNoneClass(currentClassId) && currentRoutine != QXWS_NO_ROUTINE) {
        if (!CommitScript() && discardRefused()) return E_FAIL;
    } else {
        // Stays FALSE if the lambda is not run, so a missing prototype pane raises no question.
        BOOL changed = FALSE;
        WithPrototype([&](CQXWS_PrototypeView& prototype) { changed = prototype.IsDeclarationChanged(); });
        if (changed) {
            QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_PROTOTYPE_NEEDED, kStatusClosing);
            if (discardRefused()) return E_FAIL;
        }
    }
    BOOL committed = TRUE;
    // Reached by named and untitled scripts alike, after the script text has been dealt with. The
    // TRUE set above stands if the lambda is not run.
    WithPrototype([&](CQXWS_PrototypeView& prototype) { committed = prototype.CommitDeclaration(); });
    if (!committed && discardRefused()) return E_FAIL;
    return S_OK;
}

// The sense is turned round from CanClose: 1 refuses the close and 0 allows it.
LRESULT CQXWS_ScriptView::OnCloseRequest() {
    if (!ConfirmSaveOnClose()) return 1;
    // IsWindow guards against a handle whose window is already gone. The SQL painter is asked only
    // after this view has agreed, and its nonzero reply to WM_CLOSE keeps this view open too.
    if (sqlPainterWindow != nullptr && IsWindow(sqlPainterWindow) && SendMessageA(sqlPainterWindow, WM_CLOSE, 0, 0) != 0) return 1;
    return 0;
}

// The shown script is not reloaded; just its caption is brought up to date.
void CQXWS_ScriptView::OnConnectionChanged() { RefreshEventCaption(); }
