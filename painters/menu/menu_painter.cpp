/*
 * Runs the window of a menu painter: it opens the requested menu through the model, then passes
 * bus messages, commands and host requests on to the model, the views and the property source.
 * Open works in a fixed order: window and lock owner, model, menu object, layout, then the bus
 * messages that announce the model and the current item. The current item comes back to the
 * painter through OnNotify, and the property requests and published objects depend on it. Changes
 * reach MarkModified, which keeps the model's Modified flag, the commands and the caption in step.
 * Saving, prompts and the close question are only called from here.
 */
#include "painters/menu/menu_painter.h"

#include "framework/module/module_startup.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/default_layouts.h"
#include "framework/painter/painter_factory.h"
#include "framework/painter/painter_opening.h"
#include "painters/menu/menu_painter_script.h"
#include "painters/menu/menu_property_source.h"
#include "platform/host/context_services.h"
#include "platform/qxdev/qxdev.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "reports/library_reports.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "surface/objects/nonvisual_classes.h"

#include <cstring>

namespace {

// Counted up in the constructor and down in the destructor; LiveCount reads it.
std::atomic<LONG> g_livePainters{0};

constexpr WORD kMenuEntryKind = 1004;
constexpr WORD kPainterNumber = 1013;
constexpr UINT kShortcutsMenu = QXWS_MENU_MENU_PAINTER_SHORTCUTS;
constexpr UINT kEnvironmentDescribed = 207;  // bus: the painter described its entry

// Environment requests the painter window answers.
enum : UINT {
    kDescribeEntry = 0x437,
    kMatchEntry = 0x438,
    kSaveBefore = 0x43A,
    kSaveBeforeOther = 0x43B,
    kAlwaysYes = 0x43C,
    kAlwaysYesOther = 0x43D,
    kMayClose = 0x447,
    kContextRequest = 0x448,
};

// Open accepts these three modes; a request with another mode fails like a menu that could not be
// opened.
enum RequestMode : WORD { kModeOpen = 0, kModeNew = 1, kModeInherit = 6 };

}  // namespace

CQXWS_MenuModel* QXWS_MenuModelOf(IQXWS_ServiceProvider* services) {
    CQXWS_MenuPainter* painter = CQXWS_MenuPainter::Of(services);
    return painter != nullptr ? painter->Model() : nullptr;
}

CQXWS_MenuPainter* CQXWS_MenuPainter::Of(IQXWS_ServiceProvider* services) {
    auto found = QueryServiceAs<IUnknown>(services, IID_IQXWS_MenuPainter);
    return found ? FromService(found.Get()) : nullptr;
}

int QXWS_MenuMessageBox(HWND owner, UINT textId, const char* text, UINT titleId, const char* title, UINT style) {
    return PW_MessageBox(owner, textId, text, titleId, title, style);
}

CQXWS_MenuPainter::CQXWS_MenuPainter(ContextRecord* context) : CQXWS_ControlPainter(context) {
    ++g_livePainters;
    PainterKind = QXWS_PAINTER_MENU;
    // The service is registered through the IQXWS_NotifySink base because FromService casts back
    // along the same path; another base here would make that cast give a wrong address. The result
    // is kept for IsWhole, which refuses a painter that could not register.
    if (serviceContainer)
        registered_ = SUCCEEDED(serviceContainer->RegisterService(IID_IQXWS_MenuPainter, static_cast<IQXWS_NotifySink*>(this)));
    model_.reset(new CQXWS_MenuModel(serviceContainer.Get()));
    propertySource_.Attach(new CQXWS_MenuPropertySource(bus.Get(), undoManager.Get()));
}

CQXWS_MenuPainter::~CQXWS_MenuPainter() {
    // Done in the destructor body because the item tree still exists here; the members, the model
    // with its tree among them, go only after it.
    if (propertySource_) propertySource_->ForgetItem();
    --g_livePainters;
}

LONG CQXWS_MenuPainter::LiveCount() { return g_livePainters; }

// Receivers answer by writing through lParam into the local word. Without a bus, or when nobody
// writes, the answer is 0.
LRESULT CQXWS_MenuPainter::Broadcast(IQXWS_NotifySink* sender, UINT message, WPARAM wParam) {
    LRESULT answer = 0;
    if (bus) bus->Broadcast(sender, message, wParam, reinterpret_cast<LPARAM>(&answer));
    return answer;
}

LRESULT CQXWS_MenuPainter::OnCreateWindow(CREATESTRUCTA* create) {
    LRESULT result = CQXWS_ControlPainter::OnCreateWindow(create);
    // The frame is the parent of the painter's window, so it is known only once the base has
    // handled the creation. Open sets the same two values again after the window is made.
    frame_ = GetParent(Window());
    if (model_ != nullptr) model_->SetLockOwner(frame_);
    return result;
}

HWND QXWS_OpenMenuPainter(ContextRecord* context, WORD, DWORD, PainterRequest* request) {
    return QXWS_MakeAndOpenPainter<CQXWS_MenuPainter>(context, request);
}

HWND CQXWS_MenuPainter::Open(PainterRequest* request) {
    // While this is set MarkModified does nothing, so change messages sent during loading do not
    // mark a freshly opened menu as modified.
    opening_ = true;
    const qxhost::PainterRequestHolder held = qxhost::HoldPainterRequest(context, request);

    if (request != nullptr) {
        OFSTRUCT record{};
        // OF_EXIST only tests that the library file can be opened and closes it again. The test
        // stands before the window is made, so a missing library leaves no frame to take down.
        if (QXVM_OpenFile(request->LibraryPath, &record, OF_EXIST) == HFILE_ERROR) {
            char title[256] = {};
            LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_LIBRARY_MISSING_TITLE, title, sizeof title);
            QXSYS_MessageBoxFmt(context, nullptr, title, MB_ICONHAND, g_qxwsProcess.workspaceInstance,
                                QXWS_IDS_LIBRARY_MISSING, request->LibraryPath);
            return nullptr;
        }
    }
    HWND window = CreateOwnWindow(
        {QXWS_MENU_MENU_PAINTER, kShortcutsMenu, QXWS_ACCELERATORS_MENU_PAINTER, QXWS_ICON_MENU_PAINTER, kPainterNumber, "Menu - (Untitled)"});
    if (window == nullptr) return nullptr;
    HWND frame = GetParent(window);
    frame_ = frame;
    // The owner must be set before the model opens anything, because the group's locks are taken
    // in the name of this frame.
    model_->SetLockOwner(frame);

    // Stays a failure for a null request and for an unlisted mode, so both take the same way out
    // as a failed open.
    HRESULT opened = E_FAIL;
    if (request != nullptr && request->Mode == kModeNew) {
        opened = model_->New();
        if (SUCCEEDED(opened)) UpdateCaption();
    } else if (request != nullptr && (request->Mode == kModeOpen || request->Mode == kModeInherit)) {
        opened = OpenEntry(request->Mode == kModeInherit, *request);
    }
    if (FAILED(opened)) {
        opening_ = false;
        // The close is posted, not sent, so that the frame does not go while Open is still running
        // on this painter. The caller gets 0 at once although the window still exists for a
        // moment.
        PostMessageA(frame, WM_CLOSE, 0, 0);
        return nullptr;
    }

    menuObject_.Attach(new CQXWS_MenuObject(serviceContainer.Get()));
    if (menuObject_ && model_->RootItem != nullptr) {
        menuObject_->ClassId = model_->RootItem->ClassId;
        menuObject_->SetName(model_->RootItem->Name);
    }
    // The layout comes before the announcements so that the views it creates can hear them, and
    // the model is announced before an item of it is made current.
    ApplyLayout();
    Broadcast(nullptr, QXWSN_MENUATTACH, reinterpret_cast<WPARAM>(model_.get()));
    // The first item is preferred to the root: a menu holding File and Edit starts on File, an
    // empty menu on the root itself.
    if (CQXWS_MenuItem* root = model_->RootItem.get())
        Broadcast(nullptr, QXWSN_MENUCURRENTITEM, reinterpret_cast<WPARAM>(root->FirstChild != nullptr ? root->FirstChild : root));
    // currentItem_ is not set in this method; it has a value here only if the message above came
    // back through OnNotify.
    if (currentItem_ != nullptr) PublishCurrentObject();
    // The request cannot be null here, since a null one left opened at E_FAIL and returned above.
    // The holder keeps it alive until Open returns.
    if (request->Mode == kModeOpen && request->Location != nullptr) QXWS_GoToLocation(this, request->Location);
    opening_ = false;
    return frame;
}

HRESULT CQXWS_MenuPainter::OpenEntry(BOOL inherit, const PainterRequest& request) {
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_OPENING_MENU, 0);
    // The cursor and the status text are put back whatever the result; the caption changes only
    // when there is a menu to name.
    HRESULT result = model_->OpenOrInherit(inherit, request.EntryName, request.LibraryPath);
    QXSYS_StatusMessage(context, context->HostResources, kStatusIdleText, 0);
    SetCursor(previous);
    if (SUCCEEDED(result)) UpdateCaption();
    return result;
}

void CQXWS_MenuPainter::ApplyLayout() { QXWS_ApplyStoredLayout(context, layoutManager.Get(), "Menu"); }

IQXWS_PropertyCollection* CQXWS_MenuPainter::CurrentTypeObject() const {
    // Without a current item the root stands in for it, and without a tree the result is null. The
    // pointer carries no reference of its own, so it is good only as long as the item keeps its
    // type object.
    CQXWS_MenuItem* item = currentItem_ != nullptr ? currentItem_ : model_->RootItem.get();
    return item != nullptr ? item->TypeObject.Get() : nullptr;
}

void CQXWS_MenuPainter::PublishCurrentObject() {
    Broadcast(this, QXWSN_CURRENTOBJECT, reinterpret_cast<WPARAM>(CurrentTypeObject()));
}

void CQXWS_MenuPainter::MarkModified() {
    if (opening_) return;
    // Set before UpdateCaption below, which reads it both for the text and for captionModified_.
    model_->Modified = 1;
    if (HMENU menu = QXSYS_GetPainterMenu(context, Window())) {
        EnableMenuItem(menu, QXWS_CMD_SAVE_MENU, MF_BYCOMMAND | MF_ENABLED);
        EnableMenuItem(menu, QXWS_CMD_UNDO, MF_BYCOMMAND | MF_ENABLED);
    }
    // The caption takes its modified form with the first change after an open or a save.
    if (!captionModified_) UpdateCaption();
    QXSYS_UpdateToolbars(context, Window());
}

HRESULT CQXWS_MenuPainter::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case QXWSN_MODIFIED:
    case QXWSN_MENUITEMCHANGED:
        MarkModified();
        return S_OK;
    case QXWSN_MENUEDITDONE:
        QXSYS_UpdateToolbars(context, Window());
        return S_OK;
    case QXWSN_MENUCURRENTITEM:
        // Kept as a plain pointer into the tree the model owns, so it has to be replaced before
        // the item is deleted. A zero wParam clears it, and the root is then used instead.
        currentItem_ = reinterpret_cast<CQXWS_MenuItem*>(wParam);
        return S_OK;
    case QXWSN_PROPERTYREQUEST:
        return AnswerPropertyRequest(reinterpret_cast<PropertyRequest*>(wParam));
    case QXWSN_QUERYSELECTION:
        PublishCurrentObject();
        return S_OK;
    default:
        return CQXWS_ControlPainter::OnNotify(message, wParam, lParam);
    }
}

// Shows one of the menu views and brings it up to date. A view made after Open has missed the
// announcement of the model, so it is handed the model directly; the current item then goes to
// everyone on the bus, which views already open simply hear again.
void CQXWS_MenuPainter::ShowMenuView(const char* code, LONG mode) {
    if (!layoutManager) return;
    IQXWS_ViewPane* pane = nullptr;
    CQX_StringPtr viewCode = QX_MakeString(code);
    if (FAILED(layoutManager->ShowView(viewCode.Get(), mode, &pane)) || pane == nullptr) return;
    // The pane and the view come back with a reference for the caller; adopting them releases it
    // on each way out.
    auto heldPane = QX_Adopt(pane);
    IQXWS_View* view = nullptr;
    if (SUCCEEDED(pane->GetView(&view)) && view != nullptr) {
        auto heldView = QX_Adopt(view);
        if (auto sink = QueryAs<IQXWS_NotifySink>(view)) sink->OnNotify(QXWSN_MENUATTACH, reinterpret_cast<WPARAM>(model_.get()), 0);
    }
    if (currentItem_ != nullptr) Broadcast(nullptr, QXWSN_MENUCURRENTITEM, reinterpret_cast<WPARAM>(currentItem_));
}

// Only a request for exactly the current item's type object is the menu painter's to answer.
HRESULT CQXWS_MenuPainter::AnswerPropertyRequest(PropertyRequest* request) {
    IQXWS_PropertyCollection* current = CurrentTypeObject();
    // The objects are a list ended by null and are compared by address. With the current item's
    // object A, the list A, null is answered, while A, B, null and B, null get E_FAIL.
    if (propertySource_ == nullptr || request == nullptr || request->objects == nullptr || current == nullptr ||
        request->objects[0] != current || request->objects[1] != nullptr)
        return E_FAIL;
    propertySource_->DescribeItem(currentItem_ != nullptr ? currentItem_ : model_->RootItem.get(), request);
    return S_OK;
}

LRESULT CQXWS_MenuPainter::ShowProperties() {
    CQX_StringPtr code = QX_MakeString("QXPL");
    // An answer of 0 means that no open view took the code, so the view is shown first. The object
    // is published after that, so that a view just made receives it too.
    if (Broadcast(nullptr, QXWSN_FINDVIEW, reinterpret_cast<WPARAM>("QXPL")) == 0 && layoutManager)
        layoutManager->ShowView(code.Get(), 2, nullptr);
    PublishCurrentObject();
    QXSYS_UpdateToolbars(context, Window());
    return 0;
}

LRESULT CQXWS_MenuPainter::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    switch (commandId) {
    case QXWS_CMD_PROPERTIES:
        return ShowProperties();
    case QXWS_CMD_SAVE_AS_MENU:
        SaveAs();
        return 0;
    case QXWS_CMD_MARK_MENU_MODIFIED:
        MarkModified();
        return 0;
    case QXWS_CMD_CLOSE_MENU:
        // The frame asks this painter (WM_CLOSE below) and closes only when the user agreed.
        PostMessageA(frame_, WM_CLOSE, 0, 0);
        return 0;
    case QXWS_CMD_PRINT_MENU:
        return Print();
    case QXWS_CMD_SCRIPT:
    case QXWS_CMD_SCRIPT_OF_CONTROL:
        QXWS_OpenMenuItemScript(this);
        return 0;
    case QXWS_CMD_SAVE_MENU:
        // An untitled menu has no entry to store into, so its first save goes through Save As.
        if (model_->Untitled) SaveAs();
        else Save();
        return 0;
    case QXWS_CMD_VIEW_BAR_MENU:
        ShowMenuView("WSBM", 0);
        return 0;
    case QXWS_CMD_VIEW_TREE_MENU:
        ShowMenuView("WSTM", 2);
        return 0;
    case QXWS_CMD_VIEW_PROPERTIES: {
        // The base runs first because it may create the view that the published object is meant
        // for.
        LRESULT result = CQXWS_ControlPainter::OnCommand(commandId, control, notifyCode);
        PublishCurrentObject();
        return result;
    }
    default:
        return CQXWS_ControlPainter::OnCommand(commandId, control, notifyCode);
    }
}

// Fills the caller's record with the entry this painter holds. An untitled menu gives an empty
// name but keeps its library path; texts too long for the record are cut. The bus message goes out
// last, so listeners see the filled record.
LRESULT CQXWS_MenuPainter::DescribeEntry(PainterRequest* record) {
    if (record == nullptr) return 0;
    std::snprintf(record->EntryName, sizeof record->EntryName, "%s",
                  model_->EntryName != nullptr && !model_->Untitled ? model_->EntryName : "");
    std::snprintf(record->LibraryPath, sizeof record->LibraryPath, "%s", model_->LibraryPath != nullptr ? model_->LibraryPath : "");
    record->EntryKind = kMenuEntryKind;
    Broadcast(nullptr, kEnvironmentDescribed, reinterpret_cast<WPARAM>(record));
    return 1;
}

LRESULT CQXWS_MenuPainter::MatchEntry(const PainterRequest* record) {
    // Names and paths are compared as text without regard to case: M_MAIN matches m_main, but a
    // relative path does not match the full path of the same library. A match also brings the
    // frame to the front.
    if (record == nullptr || record->EntryKind != kMenuEntryKind || model_->EntryName == nullptr ||
        model_->LibraryPath == nullptr || lstrcmpiA(record->EntryName, model_->EntryName) != 0 ||
        lstrcmpiA(record->LibraryPath, model_->LibraryPath) != 0)
        return 0;
    SendMessageA(context->MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame_), 0);
    return reinterpret_cast<LRESULT>(frame_);
}

LRESULT CQXWS_MenuPainter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITMENU:
        OnInitMenu(reinterpret_cast<HMENU>(wParam));
        break;
    case WM_CLOSE:
        // A nonzero wParam follows the host's 0x447 question, which the user already answered.
        return QueryClose({.closing = true, .noPrompt = wParam != 0});
    case WM_QUERYENDSESSION:
        // Ending the session asks like a close: changes are never dropped without a question.
        return QueryClose({.closing = true});
    case kDescribeEntry:
        return DescribeEntry(reinterpret_cast<PainterRequest*>(lParam));
    case kMatchEntry:
        return MatchEntry(reinterpret_cast<const PainterRequest*>(lParam));
    case kSaveBefore:
    case kSaveBeforeOther:
        // Nonzero means the request must not go on; otherwise the message continues to the base.
        if (SaveBeforeRequest() != 0) return 1;
        break;
    case kAlwaysYes:
    case kAlwaysYesOther:
        return 1;
    case kMayClose:
        if (lParam != 0) *reinterpret_cast<ContextRecord**>(lParam) = context;
        // The answer is turned round: QueryClose gives 1 to refuse, this request gives 1 to agree.
        // As closing is not set, the layout is not stored and the views stay attached until the
        // real WM_CLOSE.
        return QueryClose({}) ? 0 : 1;
    case kContextRequest:
        if (lParam != 0) *reinterpret_cast<ContextRecord**>(lParam) = context;
        break;
    default:
        break;
    }
    return CQXWS_ControlPainter::WindowProc(message, wParam, lParam);
}
