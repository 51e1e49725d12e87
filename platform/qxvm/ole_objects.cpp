/*
 * Connects OLE controls with in-process server objects: a dialog picks a class, a server is made
 * or loaded for it, and drawing, verbs and saving are passed on to that server. Servers come in
 * through MakeServer, for a new object, or LoadBlock, for stored bytes; both give the server the
 * site and make the control's object its change sink. Its reports return through ObjectChanged to
 * the painter's callback. The control's object itself hangs on the second extension record and may
 * exist without a server.
 */
#include "platform/qxvm/ole_objects.h"

#include "platform/qxvm/heap.h"
#include "platform/qxvm/library_operations.h"
#include "platform/qxvm/memory.h"
#include "platform/qxvm/runtime_resources.h"
#include "platform/qxvm/type_codes.h"
#include "platform/win32/resource_registry.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The run-time's module instance: the key of its own resources (the OLE dialogs).
const char kModuleTag = 0;
// The address of the tag serves as a handle that is unique in the process. It names no loaded
// module and is good only as a key for finding resources.
HINSTANCE ModuleInstance() { return reinterpret_cast<HINSTANCE>(const_cast<char*>(&kModuleTag)); }

enum : UINT { kInsertObjectDialog = 100, kInsertDialog, kOpenDialog, kPasteSpecialDialog };
constexpr int kChoiceList = 1001;
constexpr int kAsIconCheck = 1002;

// All four dialogs share these items, so ChoiceDialogProc can use the same control ids in each.
// The list has no sort style, which keeps its rows in registry order, and LBS_NOTIFY is what makes
// it report double clicks.
constexpr qxwin::DialogItemTemplate kChoiceItems[] = {
    {"Static", "Object &Type:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 7, 180, 8},
    {"ListBox", "", kChoiceList, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 0, 7, 17, 180, 70},
    {"Button", "OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 194, 7, 50, 14},
    {"Button", "Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 194, 24, 50, 14},
    {"Button", "Display As &Icon", kAsIconCheck, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 194, 45, 55, 10},
};
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr qxwin::DialogResource kDialogs[] = {
    {kInsertObjectDialog, kDialogStyle, 0, 0, 0, 251, 94, "Insert Object", 8, "MS Sans Serif", kChoiceItems},
    {kInsertDialog, kDialogStyle, 0, 0, 0, 251, 94, "Insert", 8, "MS Sans Serif", kChoiceItems},
    {kOpenDialog, kDialogStyle, 0, 0, 0, 251, 94, "Open", 8, "MS Sans Serif", kChoiceItems},
    {kPasteSpecialDialog, kDialogStyle, 0, 0, 0, 251, 94, "Paste Special", 8, "MS Sans Serif", kChoiceItems},
};

// What a choice dialog offers and what was chosen in it: the server's class (its place in the
// registry) and, where the display is offered, whether the object shows as an icon.
struct Choice {
    // When false, OK ends the dialog like Cancel.
    bool listsClasses = false;
    bool offersDisplay = false;
    // An index into QXOLE_Classes(); -1 stands for nothing chosen.
    int chosen = -1;
    bool asIcon = false;
};

// The Insert Object and Insert dialogs list the server's classes; the other dialogs list
// nothing, as no object of ours is ever to be linked or pasted, and every way out cancels.
INT_PTR CALLBACK ChoiceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Later messages carry no pointer to the choice, so it is kept in the dialog. It points to
        // ShowChoiceDialog's own parameter, which outlives the modal dialog.
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        const auto* choice = reinterpret_cast<const Choice*>(lParam);
        // The check box is in the shared items, so it has to be hidden where no display is
        // offered.
        ShowWindow(GetDlgItem(dialog, kAsIconCheck), choice->offersDisplay ? SW_SHOW : SW_HIDE);
        if (!choice->listsClasses) return TRUE;
        HWND list = GetDlgItem(dialog, kChoiceList);
        for (const QXOLE_ClassInfo& info : QXOLE_Classes()) SendMessageA(list, LB_ADDSTRING, 0, LPARAM(info.Name));
        SendMessageA(list, LB_SETCURSEL, 0, 0);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    auto* choice = reinterpret_cast<Choice*>(GetWindowLongPtrA(dialog, DWLP_USER));
    const LRESULT chosen = SendDlgItemMessageA(dialog, kChoiceList, LB_GETCURSEL, 0, 0);
    // A double click on a row counts as OK.
    const bool accept = LOWORD(wParam) == IDOK || (LOWORD(wParam) == kChoiceList && HIWORD(wParam) == LBN_DBLCLK);
    // With no row selected LB_GETCURSEL gives a negative value, so an OK then falls through to the
    // cancel below.
    if (accept && choice->listsClasses && chosen >= 0) {
        // The row number can stand for the class because the rows were added in the registry's
        // order.
        choice->chosen = int(chosen);
        choice->asIcon = IsDlgButtonChecked(dialog, kAsIconCheck) == BST_CHECKED;
        return EndDialog(dialog, IDOK), TRUE;
    }
    if (accept || LOWORD(wParam) == IDCANCEL) return EndDialog(dialog, IDCANCEL), TRUE;
    return FALSE;
}

// The class chosen, or null when the dialog was cancelled.
const QXOLE_ClassInfo* ShowChoiceDialog(UINT dialog, HWND owner, Choice choice = {}, bool* asIcon = nullptr) {
    // Must come before the dialog is opened, which looks its template up by the module instance
    // and id.
    qxvm::RegisterRuntimeResources();
    DialogBoxParamA(ModuleInstance(), MAKEINTRESOURCEA(dialog), owner, ChoiceDialogProc, reinterpret_cast<LPARAM>(&choice));
    if (asIcon != nullptr) *asIcon = choice.asIcon;
    // The dialog's own result is not needed: cancelling, or failing to open, leaves chosen at -1.
    // The pointer returned belongs to the registry, not to the caller.
    if (choice.chosen < 0 || size_t(choice.chosen) >= QXOLE_Classes().size()) return nullptr;
    return &QXOLE_Classes()[size_t(choice.chosen)];
}

// Is 0x10000: low word 0, high word 1. It is not negative, so FAILED does not catch it and callers
// must test the high word.
constexpr LONG kCancelled = LONG(MAKELONG(0, 1));

void TellPainter(QXVM_OleObject* object, UINT code, LPARAM data) {
    // Before a painter has registered with QXVM_OleSubclassNotify, reports are dropped.
    if (object->Notify != nullptr) object->Notify(object->NotifyDefinition, code, data);
}

// A new server object of the class into the control's object; E_FAIL when the class is not
// registered, and the object is left empty.
HRESULT MakeServer(QXVM_OleObject* object, REFCLSID classId) {
    // Set before the attempt and kept when it fails; the class name and kind are answered from
    // ClassId alone, without a server.
    object->ClassId = classId;
    HRESULT made = QXOLE_CreateObject(classId, object->Server.Receive());
    if (FAILED(made)) return E_FAIL;
    object->Server->SetSite(object->Site.Get());
    // The server reports to the object itself, whose ObjectChanged passes the change on to the
    // painter.
    object->Server->SetChangeSink(object);
    return S_OK;
}

HRESULT LoadBlock(QXVM_OleObject* object, const BYTE* bytes, size_t length) {
    // The former server is replaced before the check, so a refused block leaves none. ClassId then
    // keeps its former value.
    object->Server = QXOLE_LoadObject(bytes, length);
    if (object->Server.Get() == nullptr) return E_FAIL;
    // The class comes from the bytes, so callers need not set it beforehand.
    object->ClassId = object->Server->ClassId();
    object->Server->SetSite(object->Site.Get());
    object->Server->SetChangeSink(object);
    return S_OK;
}

// Record `index` of the entry's bytes: each a 32-bit little-endian length and its data.
bool FindRecord(const std::vector<BYTE>& bytes, LONG index, size_t* start, size_t* length) {
    // Never exceeds bytes.size(), as each length is checked against what remains before it is
    // added; the subtractions below therefore cannot wrap. In the bytes 02 00 00 00 AA BB 01 00 00
    // 00 CC, record 1 starts at 10 with length 1.
    size_t at = 0;
    // A negative index skips the loop and finds nothing.
    for (LONG record = 0; index >= 0; ++record) {
        if (bytes.size() - at < 4) return false;
        const size_t size = size_t(bytes[at]) | size_t(bytes[at + 1]) << 8 | size_t(bytes[at + 2]) << 16 | size_t(bytes[at + 3]) << 24;
        at += 4;
        if (size > bytes.size() - at) return false;
        if (record == index) {
            *start = at;
            *length = size;
            return true;
        }
        at += size;
    }
    return false;
}

// The shared body of the plain setters, with the field to set given as a member pointer.
template <class T>
HRESULT Keep(QXVM_OleObject* object, T QXVM_OleObject::*field, T value) {
    if (object == nullptr) return E_INVALIDARG;
    object->*field = value;
    return S_OK;
}

HRESULT Answer(QXVM_OleObject* object, DWORD* out, DWORD value) {
    // Cleared first, so that a call refused for a null object still leaves 0 there.
    if (out != nullptr) *out = 0;
    if (object == nullptr || out == nullptr) return E_INVALIDARG;
    *out = value;
    return S_OK;
}

QXVM_OleObject* MakeObject() {
    void* block = QXVM_New(sizeof(QXVM_OleObject));
    // The empty braces matter: they zero the class id, the callback and the plain number fields,
    // which have no initializers of their own.
    return block == nullptr ? nullptr : new (block) QXVM_OleObject{};
}

void FreeObject(QXVM_OleObject* object) {
    if (object == nullptr) return;
    // The memory came from QXVM_New, so the destructor is run by hand to let go of the server, the
    // site and the saved bytes before the block goes back.
    object->~QXVM_OleObject();
    QXVM_Delete(object);
}

}  // namespace

std::span<const qxwin::DialogResource> qxvm::OleChoiceDialogs() { return kDialogs; }

namespace qxvm {

QXVM_OleObject* OleObjectOf(ControlDefinition& definition, bool make) {
    // Extension2 is untyped, so the type code must be checked before the cast below. Even with
    // make set the result can be null, when memory runs out.
    if ((definition.TypeCode != QXVM_CLASS_OLECONTROL && definition.TypeCode != QXVM_CLASS_OLECUSTOMCONTROL) ||
        definition.Extension2 == nullptr)
        return nullptr;
    auto* record = static_cast<OleDefinitionExtension2*>(definition.Extension2);
    if (record->Object == nullptr && make) record->Object = MakeObject();
    return record->Object;
}

void FreeRuntimeOleObject(ControlDefinition& definition) {
    // Asks without making, so that freeing never creates an object.
    QXVM_OleObject* object = OleObjectOf(definition, false);
    if (object == nullptr) return;
    FreeObject(object);
    // With the pointer cleared a second call does nothing, and OleObjectOf can make a new object
    // later.
    static_cast<OleDefinitionExtension2*>(definition.Extension2)->Object = nullptr;
}

}  // namespace qxvm

HINSTANCE QXVM_GetModuleInstance() { return ModuleInstance(); }

void QXVM_OleObject::ObjectChanged(QXOLE_Change change, const RECT* size) {
    // Indexed by the numeric value of the change, so the order here must follow that of
    // QXOLE_Change.
    static constexpr UINT kCodes[] = {QXVM_OLE_NOTIFY_REPAINT, QXVM_OLE_NOTIFY_CONTENTS, QXVM_OLE_NOTIFY_RESIZE};
    TellPainter(this, kCodes[size_t(change)], reinterpret_cast<LPARAM>(size));
}

HRESULT QXVM_OleQueryState(QXVM_OleObject* object, DWORD* state) {
    // The argument is worked out before Answer checks the object, hence the null test here. An
    // object without a server gives state 0 and S_OK.
    return Answer(object, state, object != nullptr && object->Server.Get() != nullptr && object->Server->HasContents() ? 1 : 0);
}
HRESULT QXVM_OleOp3210(QXVM_OleObject* object, DWORD* kind) {
    // Looked up by class, so the answer does not depend on a server being there; an unregistered
    // class gives 0.
    const QXOLE_ClassInfo* info = object != nullptr ? QXOLE_FindClass(object->ClassId) : nullptr;
    return Answer(object, kind, info != nullptr && info->IsControl ? 1 : 0);
}
HRESULT QXVM_OleOp3595(QXVM_OleObject* object, DWORD* value) { return Answer(object, value, 0); }

HRESULT QXVM_OleSubclassNotify(QXVM_OleObject* object, QXVM_OleNotifyProc notify, ControlDefinition* definition) {
    if (object == nullptr) return E_INVALIDARG;
    object->Notify = notify;
    // Kept as a bare pointer and handed back as the callback's first argument, so it must stay
    // valid while notifications can arrive.
    object->NotifyDefinition = definition;
    return S_OK;
}

HRESULT QXVM_OleOp3929(QXVM_OleObject* object, IUnknown* site) {
    if (object == nullptr) return E_INVALIDARG;
    // Kept even without a server, since MakeServer and LoadBlock pass it to the one that comes
    // later.
    object->Site = CQX_IfacePtr<IUnknown>(site);
    if (object->Server.Get() != nullptr) object->Server->SetSite(site);
    return S_OK;
}

// These setters only store the value and tell neither server nor painter; a new DisplayType takes
// effect at the next QXVM_OleDraw.
HRESULT QXVM_OleOp3536(QXVM_OleObject* object, DWORD value) { return Keep(object, &QXVM_OleObject::Activation, value); }
HRESULT QXVM_OleOp3573(QXVM_OleObject* object, DWORD value) { return Keep(object, &QXVM_OleObject::ContentsAllowed, value); }
HRESULT QXVM_OleOp3574(QXVM_OleObject* object, DWORD value) { return Keep(object, &QXVM_OleObject::DisplayType, value); }
HRESULT QXVM_OleOp3931(QXVM_OleObject* object, DWORD value) { return Keep(object, &QXVM_OleObject::SizeMode, value); }
HRESULT QXVM_OleOp3585(QXVM_OleObject* object, DWORD value) { return Keep(object, &QXVM_OleObject::FormerSetting, value); }

HRESULT QXVM_OleOp3920(QXVM_OlePending* pending, OleDefinitionExtension2* record) {
    if (pending == nullptr || record == nullptr) return E_INVALIDARG;
    // An object already in the record is reused, and only its class changes below. No server is
    // made here; that is left to QXVM_OleLoadStorage.
    if (record->Object == nullptr && (record->Object = MakeObject()) == nullptr) return E_OUTOFMEMORY;
    record->Object->ClassId = pending->ClassId;
    return S_OK;
}

HRESULT QXVM_OleLoadStorage(QXVM_OleObject* object, QXVM_OlePending* pending, TypeId) {
    if (object == nullptr || pending == nullptr) return E_INVALIDARG;
    // The class is taken from the pending record, not from the last argument. The record stays the
    // caller's to free.
    return MakeServer(object, pending->ClassId);
}

void QXVM_OleFreeStorage(QXVM_OlePending* pending) {
    if (pending == nullptr) return;
    // A block must go back where it came from: to its run-time heap when it has one, otherwise to
    // QXVM_Delete. The record has only plain fields, so no destructor is run.
    if (QXVM_HEAP heap = qxvm::HeapOf(pending)) {
        QXVM_HeapFree(heap, pending);
        return;
    }
    QXVM_Delete(pending);
}

int QXVM_OleOp3921(QXVM_OleObject* object, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    buffer[0] = '\0';
    const QXOLE_ClassInfo* info = object != nullptr ? QXOLE_FindClass(object->ClassId) : nullptr;
    if (info == nullptr) return 0;
    // Leaves room for the terminator: with size 5 a longer name is cut to 4 characters and 4 is
    // returned.
    const int written = int(std::min(std::strlen(info->Name), size_t(size - 1)));
    std::memcpy(buffer, info->Name, size_t(written));
    buffer[written] = '\0';
    return written;
}

HRESULT QXVM_OleOp3922(QXVM_OleObject* object, HWND focus) {
    if (object == nullptr || object->Server.Get() == nullptr) return E_FAIL;
    return object->Server->DoVerb(QXOLE_VERB_HELP, focus);
}

HRESULT QXVM_OleOp3583(QXVM_OleObject* object, QXVM_OleData* data) {
    if (data != nullptr) *data = {nullptr, 0};
    if (object == nullptr || data == nullptr) return E_INVALIDARG;
    // Having no server is no failure, so callers must look at the data and not only at the result.
    if (object->Server.Get() == nullptr) return S_OK;
    // The object keeps the bytes and the caller gets only a pointer into them, which it must not
    // free.
    object->SavedBytes = QXOLE_SaveObject(*object->Server.Get());
    *data = {object->SavedBytes.data(), DWORD(object->SavedBytes.size())};
    return S_OK;
}

HRESULT QXVM_OleOp3584(QXVM_OleObject* object, QXVM_OleData* data) {
    if (object == nullptr || data == nullptr) return E_INVALIDARG;
    return LoadBlock(object, static_cast<const BYTE*>(data->Data), data->Length);
}

HRESULT QXVM_OleLoadLibraryRecord(QXVM_OleObject* object, QXVM_HEAP heap, const char* library, const char* entry, LONG index) {
    if (object == nullptr || library == nullptr || entry == nullptr) return E_INVALIDARG;
    // Dropped first, so that each failure below leaves the object empty.
    object->Server = {};
    std::vector<BYTE> bytes;
    // A library or entry that does not open just leaves bytes empty; FindRecord then fails and
    // gives the common E_FAIL.
    if (QXVM_LIBRARY file = QXVM_LibOpen(heap, library, QXVM_LIB_READ, 0)) {
        if (QXVM_LibEntryOpen(file, entry, QXVM_LIB_READ, 0) == 0) {
            BYTE chunk[4096];
            // The whole entry is read before the record is looked for. If reading stops early,
            // FindRecord refuses a record that is cut short.
            for (int read; (read = QXVM_LibEntryRead(file, chunk, sizeof chunk)) > 0;) bytes.insert(bytes.end(), chunk, chunk + read);
            QXVM_LibEntryClose(file);
        }
        QXVM_LibClose(file);
    }
    size_t start = 0, length = 0;
    if (!FindRecord(bytes, index, &start, &length)) return E_FAIL;
    return LoadBlock(object, bytes.data() + start, length);
}

void QXVM_OleDraw(QXVM_OleObject* object, HDC dc, const RECT* rect) {
    if (object == nullptr || object->Server.Get() == nullptr || dc == nullptr || rect == nullptr) return;
    // A control draws itself: the display type chooses between content and icon only for an
    // embedded document (a custom control's record always says 1).
    const QXOLE_ClassInfo* info = QXOLE_FindClass(object->ClassId);
    object->Server->Draw(dc, *rect, object->DisplayType == 1 && info != nullptr && !info->IsControl);
}

LONG QXVM_OleInsertObjectDialog(QXVM_OleInsertRequest* request) {
    if (request == nullptr) return kCancelled;
    // Both answers are cleared before the dialog, so a cancelled call leaves null and 0. On
    // success the caller owns the pending record.
    if (request->Object != nullptr) *request->Object = nullptr;
    if (request->IsControl != nullptr) *request->IsControl = 0;
    const QXOLE_ClassInfo* chosen = ShowChoiceDialog(kInsertObjectDialog, request->Owner, {.listsClasses = true});
    if (chosen == nullptr) return kCancelled;
    const QXOLE_ClassInfo& info = *chosen;
    void* block = QXVM_New(sizeof(QXVM_OlePending));
    if (block == nullptr) return kCancelled;
    auto* pending = new (block) QXVM_OlePending{};
    // The fixed size of the run-time's layout, not sizeof, which can differ with pointer width and
    // padding.
    pending->Size = QXVM_OLE_PENDING_SIZE;
    pending->ClassId = info.ClassId;
    pending->ControlFlag = info.IsControl ? 1 : 0;
    pending->Context = request->Context;
    if (request->Object != nullptr) *request->Object = pending;
    else QXVM_Delete(pending);
    if (request->IsControl != nullptr) *request->IsControl = pending->ControlFlag;
    return 1;
}

// A new object of the chosen class replaces the container's; the painter hears that its
// contents changed.
LONG QXVM_OleInsert(QXVM_OleCommandRecord* record) {
    if (record == nullptr) return kCancelled;
    bool asIcon = false;
    const QXOLE_ClassInfo* chosen =
        ShowChoiceDialog(kInsertDialog, record->Owner, {.listsClasses = true, .offersDisplay = record->ShowDisplayChoice != 0}, &asIcon);
    // The dialog is shown even without an object to fill, and the choice then counts as cancelled.
    if (chosen == nullptr || record->Object == nullptr) return kCancelled;
    // On failure the record's display mode and the object's display type stay as they were.
    if (FAILED(MakeServer(record->Object, chosen->ClassId))) return E_FAIL;
    record->DisplayMode = asIcon ? 1 : 0;
    record->Object->DisplayType = record->DisplayMode;
    // Sent after the display type is set, so a painter that redraws at once already sees the new
    // one.
    TellPainter(record->Object, QXVM_OLE_NOTIFY_CONTENTS, 0);
    return S_OK;
}

HRESULT QXVM_OleOpen(QXVM_OleOpenRecord* record) {
    if (record == nullptr || record->Object == nullptr || record->Object->Server.Get() == nullptr) {
        // With nothing to open, the dialog appears with an empty list and its outcome is ignored.
        ShowChoiceDialog(kOpenDialog, record == nullptr ? nullptr : record->Owner);
        return E_ABORT;
    }
    HRESULT result = record->Object->Server->DoVerb(QXOLE_VERB_EDIT, record->Owner);
    // Other success codes such as S_FALSE also become E_ABORT.
    return result == S_OK ? S_OK : E_ABORT;
}

HRESULT QXVM_OlePasteSpecial(QXVM_OleCommandRecord* record) {
    ShowChoiceDialog(kPasteSpecialDialog, record == nullptr ? nullptr : record->Owner);
    return E_ABORT;
}

HRESULT QXVM_OleClear(QXVM_OleObject* object) {
    if (object == nullptr || object->Server.Get() == nullptr || !object->Server->HasContents()) return S_FALSE;
    // Only the contents go; the server and its class stay with the object.
    object->Server->Clear();
    TellPainter(object, QXVM_OLE_NOTIFY_CONTENTS, 0);
    return S_OK;
}
