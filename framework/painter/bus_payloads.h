// What the bus messages carry: for each message with typed handlers (bus_handlers.h), what its
// wParam points to and what its lParam's answer is (void: the word is not used). Senders fill
// these records and receivers read them; the records with no other home are declared here, the
// others where their subsystem keeps them.
#pragma once

#include "framework/painter/bus_messages.h"
#include "platform/qxvm/type_id.h"

struct BreakpointChange;
struct CommandStateList;
struct DeclarationChange;
struct DeclarationDescriptor;
struct DuplicateRequest;
struct EditStateQuery;
struct EditorSettingRecord;
struct EntryLocation;
struct FunctionCompileRequest;
struct FunctionTextRecord;
struct HandOverRecord;
struct NewEntryRequest;
struct NewScriptRequest;
struct OptionPageRequest;
struct PainterInfoRecord;
struct PainterRequest;
struct PrototypeTextsRecord;
struct StructureRecord;

// What QXWSN_BEFORESAVE and QXWSN_AFTERSAVE carry: the object's state at the start of the save
// (before) or after it (after). The texts are borrowed for the notice. A view refuses the save
// by setting the verdict, S_OK to start with, to E_FAIL.
struct SaveNotice {
    DWORD Untitled = 0;  // the object had no name when the save began
    DWORD SaveAs = 0;
    WORD ClassGroup = 0;
    TypeId ClassId = 0;
    const char* EntryName = nullptr;
    const char* LibraryPath = nullptr;
};

// The record QXWSN_QUERYEDITORSTATE fills, in its order.
struct EditorStateRecord {
    DWORD Modified;
    DWORD HasSearchText;
    DWORD SearchDialogOpen;
    DWORD CanUndo;
    DWORD HasSelection;
    DWORD TextLength;
};
static_assert(sizeof(EditorStateRecord) == 24);

namespace qxws::bus {

template <class W, class L>
struct Carries {
    using WParam = W;
    using LParam = L;
};

template <UINT Message>
struct Payload;

// Opening, making and describing entries; the answer is nonzero when a view took the request.
template <> struct Payload<QXWSN_OPENOBJECT> : Carries<const EntryLocation, DWORD> {};
template <> struct Payload<QXWSN_NEWENTRY> : Carries<const NewEntryRequest, DWORD> {};
template <> struct Payload<QXWSN_QUERYEDITSTATE> : Carries<EditStateQuery, DWORD> {};
template <> struct Payload<QXWSN_PAINTERINFO> : Carries<const PainterInfoRecord, DWORD> {};
template <> struct Payload<QXWSN_ISOBJECTOPEN> : Carries<const EntryLocation, DWORD> {};
template <> struct Payload<QXWSN_OBJECTDELETED> : Carries<const EntryLocation, void> {};
template <> struct Payload<QXWSN_DUPLICATEOBJECT> : Carries<const DuplicateRequest, DWORD> {};
template <> struct Payload<QXWSN_FINDVIEW> : Carries<const char, DWORD> {};

// Saving, closing and the layout.
template <> struct Payload<QXWSN_BEFORESAVE> : Carries<const SaveNotice, HRESULT> {};
template <> struct Payload<QXWSN_AFTERSAVE> : Carries<const SaveNotice, void> {};
template <> struct Payload<QXWSN_COMMITEDITS> : Carries<void, HRESULT> {};
template <> struct Payload<QXWSN_BEFORELAYOUTCHANGE> : Carries<void, BOOL> {};  // TRUE: the change is refused
template <> struct Payload<QXWSN_QUERYSELECTION> : Carries<void, void> {};
template <> struct Payload<QXWSN_STATERESTOREDONE> : Carries<void, void> {};
template <> struct Payload<QXWSN_SAVEFINISHED> : Carries<void, void> {};
template <> struct Payload<QXWSN_MODIFIED> : Carries<void, void> {};
template <> struct Payload<QXWSN_CONTROLSCHANGED> : Carries<void, void> {};
template <> struct Payload<QXWSN_VIEWACTIVATED> : Carries<void, void> {};
template <> struct Payload<QXWSN_COMMANDSTATES> : Carries<const CommandStateList, void> {};
template <> struct Payload<QXWSN_DESCRIBEPAINTER> : Carries<PainterRequest, void> {};

// Scripts, declarations and the function painter's class.
template <> struct Payload<QXWSN_COMPILESCRIPT> : Carries<const FunctionCompileRequest, DWORD> {};  // 1: refused
template <> struct Payload<QXWSN_DEFINEROUTINE> : Carries<const DeclarationDescriptor, void> {};
template <> struct Payload<QXWSN_SETCOMPILECLASS> : Carries<const TypeId, void> {};
template <> struct Payload<QXWSN_SETSCRIPTCLASS> : Carries<const TypeId, void> {};
template <> struct Payload<QXWSN_SETPROTOTYPETEXTS> : Carries<const PrototypeTextsRecord, DWORD> {};
template <> struct Payload<QXWSN_UPDATEPROTOTYPE> : Carries<void, void> {};
template <> struct Payload<QXWSN_SWITCHFUNCTIONSCRIPT> : Carries<const DWORD, void> {};
template <> struct Payload<QXWSN_DECLARATIONAPPLIED> : Carries<const DeclarationChange, void> {};
template <> struct Payload<QXWSN_ROUTINESCHANGED> : Carries<const TypeId, void> {};
template <> struct Payload<QXWSN_QUERYSCRIPTCLASS> : Carries<TypeId, DWORD> {};
template <> struct Payload<QXWSN_LOADSTRUCTURE> : Carries<const StructureRecord, void> {};
template <> struct Payload<QXWSN_FUNCTIONTEXT> : Carries<FunctionTextRecord, void> {};
template <> struct Payload<QXWSN_FUNCTIONSCRIPTSHOWN> : Carries<void, void> {};
template <> struct Payload<QXWSN_LOADFUNCTIONSCRIPT> : Carries<const HandOverRecord, void> {};
template <> struct Payload<QXWSN_QUERYFUNCTIONSCRIPT> : Carries<DWORD, DWORD> {};

// The script editor.
template <> struct Payload<QXWSN_MENUPOPUP> : Carries<void, void> {};
template <> struct Payload<QXWSN_BEFOREUNDO> : Carries<void, void> {};
template <> struct Payload<QXWSN_RELAYEDITORCOMMAND> : Carries<void, void> {};
template <> struct Payload<QXWSN_EDITORSETTING> : Carries<const EditorSettingRecord, void> {};
template <> struct Payload<QXWSN_QUICKFILLOPTIONS> : Carries<void, void> {};
template <> struct Payload<QXWSN_BREAKPOINTCHANGED> : Carries<const BreakpointChange, void> {};
template <> struct Payload<QXWSN_TAKESCRIPTFLAG> : Carries<void, DWORD> {};
template <> struct Payload<QXWSN_EDITCOMMAND> : Carries<const DWORD, DWORD> {};
template <> struct Payload<QXWSN_GOTOLINE> : Carries<const DWORD, DWORD> {};
template <> struct Payload<QXWSN_NEWSCRIPT> : Carries<const NewScriptRequest, DWORD> {};
template <> struct Payload<QXWSN_QUERYSQLPAINTER> : Carries<HWND, DWORD> {};
template <> struct Payload<QXWSN_PASTESQLTEXT> : Carries<const char, DWORD> {};
template <> struct Payload<QXWSN_SUSPENDFIELDCOMMIT> : Carries<const DWORD, void> {};
template <> struct Payload<QXWSN_QUERYEDITORSTATE> : Carries<EditorStateRecord, DWORD> {};
template <> struct Payload<QXWSN_OPTIONPAGES> : Carries<const OptionPageRequest, DWORD> {};

}  // namespace qxws::bus
