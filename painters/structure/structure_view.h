// CQXWS_StructureView: the structure view ("WSX"). It edits the members of one structure in a
// grid of the rowsheet engine: a row per member with its type and name, and a trailing
// new-member row marked in the marker column, in which a new member is typed. In the structure
// painter (kind 1022) it edits a global structure; in a painter of controls or the function
// painter (kind 1023) it edits a structure declared inside that object and shows a name field
// above the grid. Every change to the rows is undoable; the members are checked, built into
// the structure's source text and compiled into its class when they are accepted.
//
// Ownership: the creator's reference and the window's keep the view; the view owns its grid
// window and name field (children of its window) and the grid's object reference until the
// window goes. The window class, the clipboard format and the view font belong to the live
// structure views together: the first registers and loads them, the last lets them go.
#pragma once

#include <string>
#include <vector>

#include "framework/module/exports.h"
#include "framework/module/window_base.h"
#include "framework/painter/view_base.h"
#include "painters/structure/structure_name_edit.h"
#include "framework/painter/navigation_records.h"
#include "platform/host/host.h"
#include "platform/qxdev/drag_drop_service.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxvm/qxvm.h"

inline constexpr DWORD QXWS_STRUCTURE_GLOBAL = 1022;  // StructureViewKind: the structure painter's
inline constexpr DWORD QXWS_STRUCTURE_OBJECT = 1023;  // a structure inside an object
// A structure's entry type in the library's dialogs, which the structure list's deletion notice
// also carries (in its record's routine kind).
inline constexpr UINT QXWS_STRUCTURE_ENTRY_TYPE = 9;

// Grid columns by their number in the rowsheet object "structure_body".
inline constexpr LONG QXWS_STRUCTURE_TYPE_COLUMN = 1;
inline constexpr LONG QXWS_STRUCTURE_NAME_COLUMN = 2;
inline constexpr LONG QXWS_STRUCTURE_MARKER_COLUMN = 3;
// The marker text of the new-member row: the one character 0xE8.
inline constexpr char QXWS_STRUCTURE_MARKER[] = "\xE8";
inline constexpr int QXWS_STRUCTURE_NAME_LIMIT = 40;

// The clipboard format of copied member rows, registered by the first structure view.
extern UINT QXWS_StructureClipFormat;

struct StructureRecord;
struct MemberTexts;

// One grid row as the view reads it: the type (abbreviations expanded) and the name.
struct MemberRowRecord {
    DWORD Reserved = 0;
    std::string Type;
    std::string Name;
};

// An item's value as the view keeps it for an undo unit: no value, or its text.
struct ItemValue {
    DWORD NoValue = 1;
    std::string Text;
};

// The grid item being edited.
struct ItemEditRecord {
    LONG Row = 0;
    WORD Column = 0;
    WORD ValueType = 0;
    ItemValue NewValue;
    ItemValue OldValue;
};

class CQXWS_StructureView : public CQX_ComExtension<CQXWS_View, IQXWS_DropTarget> {
public:
    CQXWS_StructureView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, ContextRecord* context);
    ~CQXWS_StructureView() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT Create(HWND parent) override;
    LRESULT OnCreate(const CREATESTRUCTA* create) override;
    void OnDestroy() override;
    LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode) override;
    HRESULT CanClose() override;
    HRESULT GetCode(IQXVM_String** code) override;
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
    void GetEditCommandStates(CommandStateList* list) override;
    void GetViewCommandStates(CommandStateList* list) override;
    void DisableEditCommands(CommandStateList* list) override;
    void DisableViewCommands(CommandStateList* list) override;
    // TRUE for a command carried out.
    BOOL ExecEditCommand(UINT commandId) override;
    BOOL ExecViewCommand(UINT commandId) override;
    // IQXWS_DropTarget: a structure dragged from the structure list (data kind 3) opens on the
    // drop; every other kind is refused.
    HRESULT DragEnter(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;
    HRESULT DragOver(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;
    HRESULT DragOverAgain(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;
    HRESULT Drop(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;

    // Window and grid (structure_view.cpp).
    void CreateGrid();
    void CreateNameField();
    void SetColumnWidths(int width, int height);
    void NewUntitled();
    LONG OpenStructure(TypeId classId, const char* library);
    // The grid shows the members, then the new-member row with the current cell on its name; a
    // structure shown as new is to be declared and counts as modified.
    void ShowStructure(const std::string& name, const std::vector<MemberTexts>& members, DWORD asNew);
    HRESULT AcceptAndValidate(BOOL focus);

    // Grid events and row editing (structure_grid_events.cpp, structure_rows.cpp).
    LONG OnGridEvent(UINT commandId, HWND grid, UINT notifyCode);
    void CommitItemEdit();
    void MakeNewMemberRow();
    void ReadCellText(ItemValue* value, LONG row, LONG column);
    static BOOL SameCellValue(const ItemValue& newValue, const ItemValue& oldValue);
    std::string DefaultTypeFor(LONG row);
    void SetMarker(LONG row, bool on);
    void RedrawGrid(BOOL on);
    void FocusStart(bool emptyName);
    struct PointerObject {
        std::string name;
        LONG row = 0;
    };
    PointerObject ObjectUnderPointer();
    static std::string MarkerColumnName();
    void PressMarker(LONG row);
    bool IsRowSelected(LONG row) const;
    void SelectRowRange(LONG a, LONG b);
    void UpdateSelectionRange();
    void ClearRowSelection();
    LONG FindRowWithText(LONG column, const char* text);
    // Row edits over the selection (structure_row_moves.cpp).
    LONG MoveSelectedRows(LONG dropRow);
    LONG DeleteSelectedRows();
    HGLOBAL CopySelectedRows();
    LONG PasteRows(HGLOBAL block, LONG firstRow);
    void RecordRowDelete(LONG row);
    LONG InsertMemberRow(LONG before, const std::string& type, const std::string& name);
    void OnPointerMoved();
    void OnButtonReleased();
    // lastRow becomes the row that holds the marker (kept when none does).
    void FindNewMemberRow();

    // Source, validation and compile (structure_source.cpp).
    BOOL ReadMemberRow(MemberRowRecord* record, LONG row);
    char* BuildSource(const char* structureName);
    BOOL ValidateMembers();
    LONG FindDuplicateMember(LONG row);
    BOOL MemberTypeIs(LONG row, const char* text);
    BOOL MemberNameIsStructureName(LONG row);
    HRESULT Compile(const char* structureName, const char* ignored, TypeId classId, DWORD declare);
    HRESULT DeclareAndCompile(const char* structureName, const char* typeCheckName, TypeId classId, WORD group,
                              DWORD declare, DWORD textCompile);
    void ShowMessage(UINT stringId, const char* insert = nullptr);
    // A failed compile's messages: a structure that contains itself in a message box, any other
    // fault in the message list.
    void ShowCompileFaults();

    // The name field, declaring and renaming (structure_declare.cpp).
    LONG CommitNameField();
    LONG FocusGrid();
    void ApplyNameField();
    void BeginRedeclare();
    void RecordNameUndo(const std::string& oldName, const std::string& newName);
    bool AskToReplace();
    bool HasMemberRow();
    LONG DeclareObjectStructure(DWORD onlyWhenNew);
    // The global structure as a library entry (structure_save.cpp): 1 saved, 0 cancelled or failed.
    LONG SaveGlobalStructure(DWORD namedSave, DWORD saveAsInCurrentLibrary);
    TypeId FindOwnerClass(TypeId classId);
    std::string NameFieldText() const;
    void SetNameField(const std::string& text);
    void SetCaption(const std::string& caption);
    void BroadcastModified();
    void RefreshStructureList();
    LONG RowCount() const;

    ContextRecord* context;
    HWND gridWindow = nullptr;
    DWORD modified = 0;
    DWORD loading = 1;
    LONG lastRow = 1;
    DWORD isNew = 0;
    DWORD kind = QXWS_STRUCTURE_GLOBAL;
    TypeId structClassId;
    TypeId compileClassId = 0;
    WORD groupId = 0xFFFF;
    std::string libraryPath;
    std::string structName;
    DWORD rowsDragged = 0;
    LONG anchorRow = 0;
    LONG clickedRow = 0;
    LONG rangeFirst = 0;
    LONG rangeLast = 0;
    LONG dragRow = 0;
    LONG previousColumn = 0;
    LONG previousRow = 0;
    LONG savedRow = 1;
    DWORD itemAccepted = 1;
    DWORD mouseMode = 0;
    int headerHeight = 0;
    int detailHeight = 0;
    DWORD lastAction = 0;
    HFONT viewFont = nullptr;
    DWORD declared = 0;
    TEXTMETRICA gridMetrics{};
    HWND parentWindow = nullptr;
    DWORD closing = 0;
    int gridTop = 0;
    int labelCharWidth = 0;
    HWND nameEdit = nullptr;
    ItemEditRecord itemEdit;
    HWND clipboardOwner = nullptr;
    TypeId ownerClassId;
    CQXWS_NameEdit nameEditHook;
    DWORD replaceDeclined = 0;
    DWORD suppressGridEvents = 0;
    DWORD destroying = 0;

    // The bus (structure_view_notify.cpp).
    bool HasEditSelection() const;
    // The bus's messages (structure_view_notify.cpp), each answered by its handler.
    void OpenFromBus(const EntryLocation& location, DWORD& taken);
    void NewFromBus(const NewEntryRequest& request, DWORD& taken);
    void TellEditState(EditStateQuery& state);
    void TakePainterKind(const PainterInfoRecord& info);
    void AnswerIsOpen(const EntryLocation& location, DWORD& open);
    void OnEntryDeleted(const EntryLocation& location);
    void DuplicateFromBus(const DuplicateRequest& request, DWORD& taken);
    void OnDeclarationApplied(const DeclarationChange& change);
    void OnLoadStructure(const StructureRecord& record);
    void AnswerFindView(const char* code, DWORD& found);
    void OnBeforeSave(const SaveNotice& record, HRESULT& verdict);
    void OnAfterSave(const SaveNotice& record);
    void OnBeforeLayoutChange(BOOL& refused);
    void CommitEdits(HRESULT& verdict);
    bool SaveShownBeforeLeaving();
    LONG ActivateIfOpen(const EntryLocation& location);
    void RelinkAfterSave();
    // The shown structure becomes an unnamed new one with the same rows (a duplicate).
    void DetachAsNew();

    // The commands (structure_view_commands.cpp).
    bool NameFieldHasSelection() const;
    bool ShowsStoredObjectStructure() const;
    void MarkModified();
    void InsertRowCommand();
    bool CopyRowsToClipboard();
    void ChangeCellText(UINT editMessage);
    void KeepNewMemberRow();
    void CutOrCopy(bool cut);
    void DeleteCommand();
    bool PasteIsOfRows();
    void PasteCommand();
    void DeleteRowCommand();
    LONG CloseView();
    LONG ShowContextMenu();
    void UndoNameEdit(const std::string& oldName, const std::string& newName);
    void RedoNameEdit(const std::string& oldName, const std::string& newName);
    void ShowRestoredName(const std::string& restored);
    // Whole structures (structure_view_records.cpp).
    void LoadRecord(const StructureRecord& record);
    void DeleteStructure(bool recordUndo);
    void RecordStructureDelete();
    void PasteStructure();

private:
    QXRSE_OBJECT gridObject_ = nullptr;
    TypeId renamedClass_ = QXVM_NONE_ID;  // the class a rename leaves, dropped once the new name is declared
};

// The type text of a stored member (blob{N}, "decimal { N }", the array bounds after the name).
struct MemberTexts {
    std::string Type;
    std::string Name;
};
MemberTexts QXWS_MemberTexts(ClassTableRecord* table, const VariableRecord& member);

// 0 when the character at index may stand in a member name there, 1 when not; keeps the
// bracket state (0 outside square brackets, 1 inside).
LONG QXWS_CheckNameChar(const char* name, int index, BOOL isFirst, LONG* bracketState);

// The main class of the class's group (the class named like the group), or the class itself.
TypeId QXWS_MainClassOfGroup(ClassTableRecord* table, TypeId classId);

// The object whose structures a painter's structure views and list show: the object a painter
// of controls paints, else the function painter's function (its class id as the painter gives
// it, and its frame window). Found is false in a painter of neither kind (the structure painter).
struct StructureOwner {
    TypeId ClassId = QXVM_NONE_ID;
    HWND Frame = nullptr;
    bool Found = false;
};
StructureOwner QXWS_FindStructureOwner(IQXWS_ServiceContainer* container);

// The compiler's reader of the structure text being compiled: the byte at the one module-wide
// cursor, which then moves on (the compiler stops at the terminating zero).
QXWS_EXPORT char PST_UpdateStructureGetChar();
