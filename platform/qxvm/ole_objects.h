// OLE controls over the project's own in-process control server (platform/ole/ole_server.h):
// an OLE control's object holds a server object of the class the Insert Object dialog chose,
// draws through it, hands out and takes its storage bytes, and runs its verbs. The server's
// reports reach the painter's notification callback as codes 0 (repaint), 6 (contents
// changed) and 31 (resize to a rectangle).
//
// The object belongs to the control's record (the first field of its second extension record)
// and goes with QXVM_FreeControlWindow; it holds its server object and one reference on the
// site it was given.
#pragma once

#include "platform/ole/ole.h"
#include "platform/ole/ole_server.h"
#include "platform/qxvm/control_definition.h"

// A notification from the object to the painter.
typedef LRESULT (*QXVM_OleNotifyProc)(ControlDefinition* definition, UINT code, LPARAM data);
enum : UINT { QXVM_OLE_NOTIFY_REPAINT = 0, QXVM_OLE_NOTIFY_CONTENTS = 6, QXVM_OLE_NOTIFY_RESIZE = 31 };

struct QXVM_OleObject final : QXOLE_ChangeSink {
    CLSID ClassId;        // GUID_NULL until a pending object is loaded into it
    CQX_IfacePtr<IQXOLE_ServerObject> Server;  // null while the control embeds nothing
    CQX_IfacePtr<IUnknown> Site;
    QXVM_OleNotifyProc Notify;
    ControlDefinition* NotifyDefinition;
    DWORD ContentsAllowed, DisplayType, SizeMode, FormerSetting, Activation;
    std::vector<BYTE> SavedBytes;  // the block QXVM_OleOp3583 handed out last

    void ObjectChanged(QXOLE_Change change, const RECT* size) override;
};

// First extension record of an OLE control. The run-time's words are only copied by the
// designer; the texts live on the designer object's heap and are owned by the record.
struct OleDefinitionExtension1 {
    DWORD RuntimeWords[2];
    LONG Activation;
    LONG DisplayType;       // 0 as content, 1 as an icon
    LONG ContentsAllowed;
    LONG LinkUpdateOptions;
    char* BinaryKey;        // the library entry's name of the control's data; null for none
    LONG BinaryIndex;       // the control's record in that entry
    char* SecondText;
    DWORD RuntimeWords2[2];
    LONG Alignment;         // 0 left, 1 center, 2 right
    DWORD Field48;
    LONG SizeMode;          // 0 clip, 1 stretch
};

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
    DWORD DisplayMode;  // out: 0 as content, 1 as an icon
    void* Context;
    QXVM_OleObject* Object;  // the container's object a new one is inserted into
};
struct QXVM_OleOpenRecord {
    WORD Reserved[3];
    HWND Owner;
    RECT Client;
    QXVM_OleObject* Object;  // the object whose edit verb runs
};

// The data block of QXVM_OleOp3583 and QXVM_OleOp3584.
struct QXVM_OleData {
    void* Data;
    DWORD Length;
};

extern "C" {
HINSTANCE QXVM_GetModuleInstance(void);

// The state's first field: nonzero when the object holds contents. E_INVALIDARG (state 0) for a null object.
HRESULT QXVM_OleQueryState(QXVM_OleObject* object, DWORD* state);
HRESULT QXVM_OleOp3210(QXVM_OleObject* object, DWORD* kind);   // the object's kind: 1 a control, else 0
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
// The object's class name, at most size - 1 characters; its length.
int QXVM_OleOp3921(QXVM_OleObject* object, char* buffer, int size);
HRESULT QXVM_OleOp3922(QXVM_OleObject* object, HWND focus);  // the help verb; E_FAIL without an object
// The storage's bytes, valid until the next call or the object's end; {null, 0} without one.
HRESULT QXVM_OleOp3583(QXVM_OleObject* object, QXVM_OleData* data);
// Loads a storage block into a new server object of its class; a block refused leaves the
// object empty and answers E_FAIL.
HRESULT QXVM_OleOp3584(QXVM_OleObject* object, QXVM_OleData* data);
// Record `index` (a 32-bit length, then the data) of the library entry loaded into the
// object. A missing entry or record, or a block refused, leaves it empty: E_FAIL.
HRESULT QXVM_OleLoadLibraryRecord(QXVM_OleObject* object, QXVM_HEAP heap, const char* library, const char* entry, LONG index);
// Draws the object over the rectangle, as content or as an icon by its display type.
void QXVM_OleDraw(QXVM_OleObject* object, HDC dc, const RECT* rect);

// The Insert Object dialog lists the registered classes (the first chosen at first); OK hands
// out a pending record of the class chosen, cancel a result whose high word is 1. Open runs
// the record's object's edit verb (E_ABORT when cancelled); Insert and Paste Special offer
// nothing here and answer E_ABORT.
LONG QXVM_OleInsertObjectDialog(QXVM_OleInsertRequest* request);
// The Insert dialog over the container's object: S_OK with a new object of the chosen class in
// it, a high word of 1 when cancelled, E_FAIL when the class could not be made.
LONG QXVM_OleInsert(QXVM_OleCommandRecord* record);
HRESULT QXVM_OleOpen(QXVM_OleOpenRecord* record);
HRESULT QXVM_OlePasteSpecial(QXVM_OleCommandRecord* record);
HRESULT QXVM_OleClear(QXVM_OleObject* object);  // S_OK: contents cleared; S_FALSE: there were none
}

namespace qxvm {
// The object of an OLE control's record, made when missing; null for other controls.
QXVM_OleObject* OleObjectOf(ControlDefinition& definition, bool make);
void FreeRuntimeOleObject(ControlDefinition& definition);
}  // namespace qxvm
