#include "platform/qxvm/ole_objects.h"

#include "platform/qxvm/heap.h"
#include "platform/qxvm/memory.h"
#include "platform/qxvm/runtime_resources.h"
#include "platform/qxvm/type_codes.h"
#include "platform/win32/resource_registry.h"

#include <algorithm>
#include <new>

namespace {

// The run-time's module instance: the key of its own resources (the OLE dialogs).
const char kModuleTag = 0;
HINSTANCE ModuleInstance() { return reinterpret_cast<HINSTANCE>(const_cast<char*>(&kModuleTag)); }

enum : UINT { kInsertObjectDialog = 100, kInsertDialog, kOpenDialog, kPasteSpecialDialog };
constexpr int kChoiceList = 1001;

constexpr qxwin::DialogItemTemplate kChoiceItems[] = {
    {"ListBox", "", kChoiceList, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 0, 7, 7, 180, 80},
    {"Button", "OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_DEFPUSHBUTTON, 0, 194, 7, 50, 14},
    {"Button", "Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 194, 24, 50, 14},
};
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr qxwin::DialogResource kDialogs[] = {
    {kInsertObjectDialog, kDialogStyle, 0, 0, 0, 251, 94, "Insert Object", 8, "MS Sans Serif", kChoiceItems},
    {kInsertDialog, kDialogStyle, 0, 0, 0, 251, 94, "Insert", 8, "MS Sans Serif", kChoiceItems},
    {kOpenDialog, kDialogStyle, 0, 0, 0, 251, 94, "Open", 8, "MS Sans Serif", kChoiceItems},
    {kPasteSpecialDialog, kDialogStyle, 0, 0, 0, 251, 94, "Paste Special", 8, "MS Sans Serif", kChoiceItems},
};

// The list stays empty: with no server there is nothing to choose, so every way out cancels.
INT_PTR CALLBACK ChoiceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

void ShowChoiceDialog(UINT dialog, HWND owner) {
    qxvm::RegisterRuntimeResources();
    DialogBoxParamA(ModuleInstance(), MAKEINTRESOURCEA(dialog), owner, ChoiceDialogProc, 0);
}

template <class T>
HRESULT Keep(QXVM_OleObject* object, T QXVM_OleObject::*field, T value) {
    if (object == nullptr) return E_INVALIDARG;
    object->*field = value;
    return S_OK;
}

HRESULT Answer(QXVM_OleObject* object, DWORD* out, DWORD value) {
    if (out != nullptr) *out = 0;
    if (object == nullptr || out == nullptr) return E_INVALIDARG;
    *out = value;
    return S_OK;
}

QXVM_OleObject* MakeObject() {
    void* block = QXVM_New(sizeof(QXVM_OleObject));
    return block == nullptr ? nullptr : new (block) QXVM_OleObject{};
}

void FreeObject(QXVM_OleObject* object) {
    if (object == nullptr) return;
    object->~QXVM_OleObject();
    QXVM_Delete(object);
}

}  // namespace

std::span<const qxwin::DialogResource> qxvm::OleChoiceDialogs() { return kDialogs; }

namespace qxvm {

QXVM_OleObject* OleObjectOf(ControlDefinition& definition, bool make) {
    if ((definition.TypeCode != QXVM_CLASS_OLECONTROL && definition.TypeCode != QXVM_CLASS_OLECUSTOMCONTROL) ||
        definition.Extension2 == nullptr)
        return nullptr;
    auto* record = static_cast<OleDefinitionExtension2*>(definition.Extension2);
    if (record->Object == nullptr && make) record->Object = MakeObject();
    return record->Object;
}

void FreeRuntimeOleObject(ControlDefinition& definition) {
    QXVM_OleObject* object = OleObjectOf(definition, false);
    if (object == nullptr) return;
    FreeObject(object);
    static_cast<OleDefinitionExtension2*>(definition.Extension2)->Object = nullptr;
}

}  // namespace qxvm

HINSTANCE QXVM_GetModuleInstance() { return ModuleInstance(); }

HRESULT QXVM_OleQueryState(QXVM_OleObject* object, DWORD* state) { return Answer(object, state, 0); }
HRESULT QXVM_OleOp3210(QXVM_OleObject* object, DWORD* kind) { return Answer(object, kind, 0); }
HRESULT QXVM_OleOp3595(QXVM_OleObject* object, DWORD* value) { return Answer(object, value, 0); }

HRESULT QXVM_OleSubclassNotify(QXVM_OleObject* object, QXVM_OleNotifyProc notify, ControlDefinition* definition) {
    if (object == nullptr) return E_INVALIDARG;
    object->Notify = notify;
    object->NotifyDefinition = definition;
    return S_OK;
}

HRESULT QXVM_OleOp3929(QXVM_OleObject* object, IUnknown* site) {
    if (object == nullptr) return E_INVALIDARG;
    object->Site = CQX_IfacePtr<IUnknown>(site);
    return S_OK;
}

HRESULT QXVM_OleOp3536(QXVM_OleObject* object, DWORD value) { return Keep(object, &QXVM_OleObject::Activation, value); }
HRESULT QXVM_OleOp3573(QXVM_OleObject* object, DWORD value) { return Keep(object, &QXVM_OleObject::ContentsAllowed, value); }
HRESULT QXVM_OleOp3574(QXVM_OleObject* object, DWORD value) { return Keep(object, &QXVM_OleObject::DisplayType, value); }
HRESULT QXVM_OleOp3931(QXVM_OleObject* object, DWORD value) { return Keep(object, &QXVM_OleObject::SizeMode, value); }
HRESULT QXVM_OleOp3585(QXVM_OleObject* object, DWORD value) { return Keep(object, &QXVM_OleObject::FormerSetting, value); }

HRESULT QXVM_OleOp3920(QXVM_OlePending* pending, OleDefinitionExtension2* record) {
    if (pending == nullptr || record == nullptr) return E_INVALIDARG;
    if (record->Object == nullptr && (record->Object = MakeObject()) == nullptr) return E_OUTOFMEMORY;
    record->Object->ClassId = pending->ClassId;
    return S_OK;
}

HRESULT QXVM_OleLoadStorage(QXVM_OleObject* object, QXVM_OlePending* pending, TypeId) {
    if (object == nullptr || pending == nullptr) return E_INVALIDARG;
    object->ClassId = pending->ClassId;
    return S_OK;
}

void QXVM_OleFreeStorage(QXVM_OlePending* pending) {
    if (pending == nullptr) return;
    if (QXVM_HEAP heap = qxvm::HeapOf(pending)) {
        QXVM_HeapFree(heap, pending);
        return;
    }
    QXVM_Delete(pending);
}

int QXVM_OleOp3921(QXVM_OleObject* object, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    buffer[0] = '\0';
    if (object == nullptr || object->ClassId == GUID_NULL) return 0;
    OLECHAR wide[40] = {};
    int length = StringFromGUID2(object->ClassId, wide, 40);
    int written = 0;
    for (; written < length - 1 && written < size - 1; ++written) buffer[written] = char(wide[written]);
    buffer[written] = '\0';
    return written;
}

HRESULT QXVM_OleOp3922(QXVM_OleObject*, HWND) { return E_NOTIMPL; }

HRESULT QXVM_OleOp3583(QXVM_OleObject* object, QXVM_OleData* data) {
    if (data != nullptr) *data = {nullptr, 0};
    return object == nullptr || data == nullptr ? E_INVALIDARG : S_OK;
}

HRESULT QXVM_OleOp3584(QXVM_OleObject* object, QXVM_OleData* data) {
    return object == nullptr || data == nullptr ? E_INVALIDARG : S_OK;
}

LONG QXVM_OleInsertObjectDialog(QXVM_OleInsertRequest* request) {
    constexpr LONG kCancelled = LONG(MAKELONG(0, 1));
    if (request == nullptr) return kCancelled;
    if (request->Object != nullptr) *request->Object = nullptr;
    if (request->IsControl != nullptr) *request->IsControl = 0;
    ShowChoiceDialog(kInsertObjectDialog, request->Owner);
    return kCancelled;
}

HRESULT QXVM_OleInsert(QXVM_OleCommandRecord* record) {
    ShowChoiceDialog(kInsertDialog, record == nullptr ? nullptr : record->Owner);
    return E_ABORT;
}

HRESULT QXVM_OleOpen(QXVM_OleOpenRecord* record) {
    ShowChoiceDialog(kOpenDialog, record == nullptr ? nullptr : record->Owner);
    return E_ABORT;
}

HRESULT QXVM_OlePasteSpecial(QXVM_OleCommandRecord* record) {
    ShowChoiceDialog(kPasteSpecialDialog, record == nullptr ? nullptr : record->Owner);
    return E_ABORT;
}

HRESULT QXVM_OleClear(QXVM_OleObject*) { return S_FALSE; }
