// OLE controls without an OLE server: this system runs none, so an OLE control's object never
// holds contents. The object keeps what it is given (its class, the control site, the
// notification target, the display settings) so that a painter sees its own values back, and
// the dialogs that would pick or edit contents show nothing to choose and answer cancel.
//
// The object belongs to the control's record (the first field of its second extension record)
// and goes with QXVM_FreeControlWindow; it holds one reference on the site it was given.
#pragma once

#include "platform/ole/ole.h"
#include "platform/qxvm/control_definition.h"

// A notification from the object to the painter; never sent here, as no server runs.
typedef LRESULT (*QXVM_OleNotifyProc)(ControlDefinition* definition, UINT code, LPARAM data);

struct QXVM_OleObject {
    CLSID ClassId;        // GUID_NULL until a pending object is loaded into it
    CQX_IfacePtr<IUnknown> Site;
    QXVM_OleNotifyProc Notify;
    ControlDefinition* NotifyDefinition;
    DWORD ContentsAllowed, DisplayType, SizeMode, FormerSetting, Activation;
};

// First extension record of an OLE control (56 bytes); the designer reads and writes only the
// display mode (0 contents, 1 icon, 2 as the server shows it).
struct OleDefinitionExtension1 {
    DWORD RuntimeWords[3];
    DWORD DisplayMode;
    BYTE RuntimeArea[40];
};
static_assert(sizeof(OleDefinitionExtension1) == 56);

// Second extension record of an OLE control.
struct OleDefinitionExtension2 {
    QXVM_OleObject* Object;  // made with the control's window
    DWORD RuntimeArea[10];
};

// The OLE object of the definition's second extension record; null without the record.
inline QXVM_OleObject* QXVM_OleObjectOf(const ControlDefinition* definition) {
    auto* extension = static_cast<const OleDefinitionExtension2*>(definition->Extension2);
    return extension != nullptr ? extension->Object : nullptr;
}

// The record the Insert Object dialog hands out for a chosen object, and that a dropped ActiveX
// control is described by; freed with QXVM_OleFreeStorage, which takes a block of QXVM_New or of
// a run-time heap.
struct QXVM_OlePending {
    DWORD Size;  // QXVM_OLE_PENDING_SIZE, the record's size in the run-time's own layout
    DWORD Reserved1;
    CLSID ClassId;
    BYTE Reserved2[24];
    DWORD ControlFlag;  // 1: the object is a control
    BYTE RuntimeArea[532];
    void* Context;  // the ContextRecord of the painter the object is for
};
constexpr DWORD QXVM_OLE_PENDING_SIZE = 588;

// The Insert Object dialog's record: {painter window, out control flag, out object, 0, context}.
struct QXVM_OleInsertRequest {
    HWND Owner;
    DWORD* IsControl;
    QXVM_OlePending** Object;
    DWORD Reserved;
    void* Context;
};

// The records of the Insert and Paste Special commands begin with the painter window; the Open
// record holds it after a leading word triple, then the control's client rectangle. Insert's
// record also asks for the display choice (ShowDisplayChoice 1), answers the chosen display
// mode and carries the context; Paste Special reads only the owner.
struct QXVM_OleCommandRecord {
    HWND Owner;
    BYTE Reserved[395];
    DWORD ShowDisplayChoice;
    DWORD DisplayMode;
    void* Context;
};
struct QXVM_OleOpenRecord {
    WORD Reserved[3];
    HWND Owner;
    RECT Client;
};

// The data block of QXVM_OleOp3583 and QXVM_OleOp3584.
struct QXVM_OleData {
    void* Data;
    DWORD Length;
};

extern "C" {
HINSTANCE QXVM_GetModuleInstance(void);

// The state's first field: 0, no contents. E_INVALIDARG (state 0) for a null object.
HRESULT QXVM_OleQueryState(QXVM_OleObject* object, DWORD* state);
HRESULT QXVM_OleOp3210(QXVM_OleObject* object, DWORD* kind);   // the object's kind: 0
HRESULT QXVM_OleOp3595(QXVM_OleObject* object, DWORD* value);  // 0
HRESULT QXVM_OleSubclassNotify(QXVM_OleObject* object, QXVM_OleNotifyProc notify, ControlDefinition* definition);
HRESULT QXVM_OleOp3929(QXVM_OleObject* object, IUnknown* site);  // the site, held while the object lives
HRESULT QXVM_OleOp3536(QXVM_OleObject* object, DWORD activation);
HRESULT QXVM_OleOp3573(QXVM_OleObject* object, DWORD contentsAllowed);
HRESULT QXVM_OleOp3574(QXVM_OleObject* object, DWORD displayType);
HRESULT QXVM_OleOp3931(QXVM_OleObject* object, DWORD sizeMode);
HRESULT QXVM_OleOp3585(QXVM_OleObject* object, DWORD formerSetting);
// A newly placed OLE control's record takes the painter's pending object's class.
HRESULT QXVM_OleOp3920(QXVM_OlePending* pending, OleDefinitionExtension2* record);
HRESULT QXVM_OleLoadStorage(QXVM_OleObject* object, QXVM_OlePending* pending, TypeId classId);
void QXVM_OleFreeStorage(QXVM_OlePending* pending);
// The object's class as a "{…}" text, at most size - 1 characters; its length.
int QXVM_OleOp3921(QXVM_OleObject* object, char* buffer, int size);
HRESULT QXVM_OleOp3922(QXVM_OleObject* object, HWND focus);  // no help without a server: E_NOTIMPL
HRESULT QXVM_OleOp3583(QXVM_OleObject* object, QXVM_OleData* data);  // {null, 0}
HRESULT QXVM_OleOp3584(QXVM_OleObject* object, QXVM_OleData* data);  // accepted

// The dialogs: each shows its list with nothing in it. The Insert Object dialog answers a result
// whose high word is 1 (cancelled) and hands out no object; the others answer E_ABORT.
LONG QXVM_OleInsertObjectDialog(QXVM_OleInsertRequest* request);
HRESULT QXVM_OleInsert(QXVM_OleCommandRecord* record);
HRESULT QXVM_OleOpen(QXVM_OleOpenRecord* record);
HRESULT QXVM_OlePasteSpecial(QXVM_OleCommandRecord* record);
HRESULT QXVM_OleClear(QXVM_OleObject* object);  // S_FALSE: nothing to clear
}

namespace qxvm {
// The object of an OLE control's record, made when missing; null for other controls.
QXVM_OleObject* OleObjectOf(ControlDefinition& definition, bool make);
void FreeRuntimeOleObject(ControlDefinition& definition);
}  // namespace qxvm
