// CQXWS_RoutineListRecorder: the common part of the event list ("WSEL") and the function list
// ("WSFL"). It holds the listed class, the service container and the list control, shows the
// routines its list names (one item each, with a script image, sorted), keeps the command states
// and the popup menu, opens a routine in the script view, starts new declarations, and moves
// whole routines between the class, the clipboard and the undo stack: a deletion or a creation
// is recorded as a RoutineUndoRecord and handed to an "… Delete" or "… Create" unit, which calls
// back UndoAction or RedoAction while the layout still holds the view.
//
// What differs between the two lists is asked of the derived list: which routines it shows and
// how, where a routine of an item is opened or dragged to, how the listed routine is removed
// (unrecorded, without the clipboard when undo and redo delete it by name), and which routines
// of the other list a removal may renumber.
//
// Ownership: the list items' records are the view's (itemRecords), replaced whole at each fill;
// the image list is the view's from construction to destruction; a clipboard block belongs to
// the clipboard.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/module/exports.h"
#include "framework/painter/view_base.h"
#include "framework/painter/navigation_records.h"
#include "painters/window/routine_clip_block.h"
#include "platform/host/context_record.h"
#include "platform/win32/common_controls.h"

// The data of one list item (EventListItem, FunctionListItem).
struct RoutineListItem {
    DWORD Inherited = 0;  // declared (or, for functions, scripted only) in an ancestor
    WORD RoutineNumber = QXWS_NO_ROUTINE;
    DWORD NoScript = 1;   // neither the class nor an ancestor has a script for it
    int Image = -1;       // 0 script here, 1 here and in an ancestor, 2 only in an ancestor, -1 none
    std::string Text;       // as shown: cut to 235 characters and "..."
    std::string Prototype;  // the whole formatted prototype, with " returns (none)" when it has no return type
};
using EventListItem = RoutineListItem;
using FunctionListItem = RoutineListItem;

// How a routine leaves the list: recorded first as an undo unit, and then written to the clipboard
// (Cut); neither when an undo or redo takes it out again.
struct RoutineRemoval {
    bool recordUndo = false;
    bool toClipboard = false;
};

class CQXWS_RoutineListRecorder;

// A routine as a deletion or creation left it (EventUndoRecord, FunctionUndoRecord): enough to
// declare it again through the script view, or to find it by name and delete it.
struct RoutineUndoRecord {
    CQX_IfacePtr<IQXWS_ServiceContainer> Container;
    CQXWS_RoutineListRecorder* View = nullptr;  // identity and callee; asked of the layout first
    DWORD Kind = 0;  // 1 the routine was deleted, 2 it was created
    std::string Name;
    std::string ScriptBody;
    std::string ReturnType;
    DWORD Access = 0;
    std::string EventId;  // events only
    DWORD External = 0;   // events only
    std::vector<BYTE> Arguments;  // an ArgumentBlock with its rows and the zeroed last one; empty: none
    TypeId ClassId = QXVM_NONE_ID;
    std::string Throws;

    // Borrows the record's texts and rows.
    DeclarationDescriptor Descriptor(DWORD routineKind);
};

// What sets the two lists apart as data.
struct RoutineListKind {
    const char* ViewCode;       // "WSEL", "WSFL"
    const char* OtherViewCode;  // the list a removal may renumber
    const char* ClipFormat;
    UINT CaptionId;
    UINT PopupMenuId;
    DWORD EntryKind;       // of QXWSN_NEWENTRY {"WSP", kind} and the locations
    DWORD RequestKind;     // of QXWSN_NEWSCRIPT: 1 event, 2 function
    DWORD BlockRoutineKind;     // in a clipboard block: 0 event, 2 function
    DWORD RecreateRoutineKind;  // when an undo declares it again: 0 event, 1 function
    bool Events;  // event ids and the external flag are recorded
};

class CQXWS_RoutineListRecorder : public CQXWS_View {
public:
    CQXWS_RoutineListRecorder(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, const RoutineListKind& kind);
    ~CQXWS_RoutineListRecorder() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreate(const CREATESTRUCTA* create) override;
    void OnDestroy() override;
    LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode) override;
    void GetEditCommandStates(CommandStateList* list) override;
    void DisableEditCommands(CommandStateList* list) override;
    BOOL ExecEditCommand(UINT commandId) override;
    HRESULT GetCode(IQXVM_String** code) override;
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Called by the undo units: kind 1 declares the routine again, kind 2 deletes it by name;
    // RedoAction the opposite.
    void UndoAction(RoutineUndoRecord* record);
    void RedoAction(RoutineUndoRecord* record);

    void Fill();
    void OpenSelected(BOOL copy);
    // Add: a new declaration of the list's kind in the script view, then the list refilled.
    void AddRoutine();
    void DeleteSelected(RoutineRemoval how);
    void Copy();
    void Paste();
    // Records the routine of the listed class (kind 1 deleted, 2 created) as an undo unit and,
    // with toClipboard, writes it to the clipboard.
    void RecordRoutine(WORD routine, BOOL toClipboard, DWORD kind);
    void SendDefinition(RoutineUndoRecord* record);

    // The selected item's record, or null.
    const RoutineListItem* SelectedItem() const;
    HWND ListWindow() const { return listWindow; }
    TypeId ListedClass() const { return listedClass; }

    ContextRecord* context = nullptr;
    HWND listWindow = nullptr;
    HWND painterFrameWindow = nullptr;  // of the controls painter; owns the clipboard
    TypeId listedClass = QXVM_NONE_ID;
    DWORD painterKindCode = 0;
    DWORD declarationKind = QXWS_DECL_WINDOW_EVENT;
    HIMAGELIST imageList = nullptr;
    UINT controlsPainterKind = 0;  // QXWS_ControlPainterKind of the painter, 0 without one

protected:
    // The items the list shows, in no particular order.
    virtual std::vector<RoutineListItem> ListedRoutines() = 0;
    // Removes the item's routine (recorded first with how.recordUndo); false when nothing was removed.
    virtual bool RemoveRoutine(const RoutineListItem& item, RoutineRemoval how) = 0;
    // The record QXWSN_OPENOBJECT carries to open the item; text holds what it points to.
    virtual EntryLocation OpenLocation(const RoutineListItem& item, std::string* text) = 0;
    // The record a drag of the item carries; false when the item starts no drag.
    virtual bool DragLocation(const RoutineListItem& item, std::string* text, EntryLocation* location) = 0;

    // Extra styles of the list control, and the sort callback of its items.
    virtual DWORD ListStyle() const { return 0; }
    virtual PFNLVCOMPARE SortCallback() const = 0;
    // What follows a paste that declared the routine.
    virtual void AfterPaste() {}

    // The routine numbers of the listed class's events (from the third entry of its event table)
    // and of its functions.
    std::vector<WORD> EventRoutines() const;
    std::vector<WORD> FunctionRoutines() const;
    // The routines of the list's kind, which a pasted block is looked for among.
    std::vector<WORD> ClassRoutines() const { return kind_.Events ? EventRoutines() : FunctionRoutines(); }

    // The routine's formatted prototype as the library-file manager writes it.
    std::string FormatPrototype(WORD routine, DWORD* inherited = nullptr, DWORD* access = nullptr, DWORD* hidden = nullptr);
    // The prototype with " returns (none)" when it names no return type.
    static std::string WithReturns(std::string prototype);
    // The text shown for the prototype: cut to 235 characters and "...".
    static std::string ShownText(const std::string& text);
    // Whether the class has the routine, declared by itself or by an ancestor, scripted or not.
    bool HasRoutine(TypeId id, WORD routine) const;
    // The script image and no-script flag of a routine scripted in an ancestor, walking up from
    // the direct ancestor; stopAtSystem ends the walk at the first system class.
    void MarkAncestorScript(WORD routine, bool stopAtSystem, RoutineListItem* item);
    int SortFlags() const;
    void Broadcast(UINT message, const void* record, LPARAM answer = 0);
    DWORD Navigate(UINT message, const void* record);
    void BroadcastListChanged(const char* viewCode);
    void TakeClass(TypeId id);

    const RoutineListKind& kind_;

private:
    void CreateList();
    void OnListNotify(const NMHDR* header);
    void ShowPopup();
    void BeginDrag();
    void DeleteByName(const std::string& name);
    void Recreate(RoutineUndoRecord* record);
    // The routine of the listed class as a record of that kind.
    std::unique_ptr<RoutineUndoRecord> ReadRoutine(WORD routine, DWORD kind);
    void AddUndoUnit(std::unique_ptr<RoutineUndoRecord> record);
    void WriteClipboard(const DeclarationDescriptor& descriptor, const std::string& prototype);
    bool ClipboardHasBlock() const;
    int SelectedIndex() const;

    std::vector<std::unique_ptr<RoutineListItem>> itemRecords;
};

// The sort of both lists (the list control's callback over two item records): flag 2 puts
// inherited items after own ones, flag 1 puts items with a script first, then the item texts
// decide without regard to case.
int CALLBACK QXWS_EventCompare(LPARAM first, LPARAM second, LPARAM flags);
QXWS_EXPORT int CALLBACK QXWS_FunctionCompare(LPARAM first, LPARAM second, LPARAM flags);
