// CQXWS_PrototypeView: the declaration pane of a script view. It shows the declaration of the
// routine whose script is open (access, return type, name, the argument rows, the exceptions it
// throws and, for events, the External flag and the event id), turns the person's edits into
// undo units of the painter's undo manager, and takes exception classes dropped on its Throws
// field.
//
// Ownership: the script view makes the pane, creates its window as its own child and keeps the
// first reference; the window holds one from its creation to its final message, and the drop
// registrations hold theirs until WM_DESTROY revokes them. The window's end does not delete the
// object (auto-delete off): the last Release does.
// The field wrappers are embedded, one per control the person types in; the rows' controls are
// made and destroyed as rows come and go. The script view outlives its pane's window; undo units
// reach the pane only after the layout manager has confirmed that the script view still exists.
#pragma once

#include <array>
#include <atomic>
#include <string>

#include "framework/commands/prototype_commands.h"
#include "framework/language/argument_block.h"
#include "framework/module/window_base.h"
#include "painters/script/prototype_field_wnd.h"
#include "framework/painter/navigation_records.h"
#include "painters/window/routine_clip_block.h"
#include "platform/host/context_record.h"
#include "platform/qxdev/drag_drop_service.h"
#include "platform/qxvm/qxvm.h"

class CQXWS_ScriptView;
struct CQXWS_PrototypeChange;
struct PrototypeTextsRecord;

// The routine modes of the view.
enum QXWS_RoutineMode : DWORD {
    QXWS_ROUTINE_EVENT = 1,
    QXWS_ROUTINE_FUNCTION = 2,
};

// The kinds of a recorded change.
enum QXWS_PrototypeChangeKind : DWORD {
    QXWS_CHANGE_ACCESS = 1,
    QXWS_CHANGE_RETURN_TYPE,
    QXWS_CHANGE_NAME,
    QXWS_CHANGE_PASS_BY,
    QXWS_CHANGE_ARGUMENT_TYPE,
    QXWS_CHANGE_ARGUMENT_NAME,
    QXWS_CHANGE_EXTERNAL,
    QXWS_CHANGE_EVENT_ID,
    QXWS_CHANGE_ADD_ARGUMENT,
    QXWS_CHANGE_INSERT_ARGUMENT,
    QXWS_CHANGE_DELETE_ARGUMENT,
    QXWS_CHANGE_THROWS,
};

inline constexpr char kPrototypeViewClass[] = "CQXWS_PrototypeView";
inline constexpr char kNoneText[] = "(None)";
inline constexpr int kPrototypeRowLimit = 200;
inline constexpr int kPrototypeRowHeight = 22;
inline constexpr int kTypeTextLimit = 40;     // return and argument type boxes, names
inline constexpr int kThrowsTextLimit = 1999;
inline constexpr const char* kAccessItems[] = {"public", "private", "protected"};
inline constexpr const char* kPassByItems[] = {"value", "reference", "readonly"};

// The pass-by list index of a run-time pass kind (0 value, 1 reference, 3 read-only); -1 for
// any other kind.
inline int QXWS_PassIndexOfKind(DWORD passKind) {
    switch (passKind) {
    case 0: return 0;
    case 1: return 1;
    case 3: return 2;
    default: return -1;
    }
}

// The run-time pass kind of a pass-by list index.
inline DWORD QXWS_RuntimePassKind(DWORD index) { return index == 2 ? 3 : index; }

// The controls of one argument row and what was last recorded of them.
struct PrototypeRow {
    HWND passBy = nullptr;
    HWND type = nullptr;  // an editable combo box; its wrapper is bound to the edit child
    HWND name = nullptr;
    DWORD committedPass = 0;  // list index: 0 value, 1 reference, 2 readonly
    std::string committedType;
    std::string committedName;
    CQXWS_PrototypeFieldWnd passByWrapper;
    CQXWS_PrototypeFieldWnd typeWrapper;
    CQXWS_PrototypeFieldWnd nameWrapper;
};

// How AddParameter adds a row: recorded as an undo unit, and with the pane laid out again.
struct ParameterAdding {
    bool record = false;
    bool layout = false;
};

class CQXWS_PrototypeView : public CQX_Wnd, public IQXWS_DropTarget {
public:
    CQXWS_PrototypeView(IQXWS_ServiceContainer* site, CQXWS_ScriptView* owner, IQXWS_NotifyBus* notifyBus);
    ~CQXWS_PrototypeView() override;

    // The drop interface, which also keeps the view's own count.
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT DragEnter(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;
    HRESULT DragOver(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;
    HRESULT DragOverAgain(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;
    HRESULT Drop(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;
    // The drop interface's leave slot: answers as DragOver.
    HRESULT DragLeave(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect);

    // Window (prototype_view.cpp). Create answers S_OK when the window was made.
    HRESULT Create(HWND parent);
    HWND Window() const { return window; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDestroy();
    LRESULT OnFinalMessage() override;
    static LONG LiveCount();

    // Accessors the script view calls.
    void SetShowLabels(BOOL show);
    BOOL GetShowLabels();
    void CommitFocusedField();
    void SetCommitSuspended(BOOL suspended);
    DWORD GetReturnTypeState();  // 1 enabled, 2 disabled
    LONG FocusFirstField();
    void WarnStatus(UINT stringId, const char* argument);
    void TakeFirstLibrary();  // the library path of a global function: the list's first

    // Layout and scrolling (prototype_layout.cpp).
    LRESULT QXWS_LayoutPrototypeView();
    void QXWS_CreatePrototypeControls();
    HWND MakeControl(const char* className, DWORD style, DWORD exStyle, const char* text);
    BOOL CreateRow(int row, int y);
    void PositionControls();
    void PlaceControls(int y0, int tailY);
    void ShiftRowsBelow(int row);
    void ShiftThrowsBlock(int row);
    LRESULT OnHScroll(int request, int thumb);
    LRESULT OnVScroll(int request, int thumb);
    void ScrollChildren(int dy, int dx);
    void ScrollBy(int bar, int delta);
    void FocusField(HWND control);
    // The first of the access box, return type box and name field that takes typing (enabled
    // and shown) gets the focus with its text selected; with none, the focus stays where it is.
    void FocusDeclarationStart();
    LONG ToggleLabels();
    int ContentHeight() const;  // H of the layout
    int LayoutThird() const { return layoutWidth / 3; }

    // Editing (prototype_editing.cpp).
    LRESULT OnCommand(UINT id, HWND control, UINT notifyCode);
    LONG AddParameter(ParameterAdding how);
    LONG InsertParameter(int row, BOOL record);
    LONG DeleteParameter(int row, BOOL record);
    LONG DeleteRoutine();
    void NormaliseFieldText(HWND control);
    LONG CommitField(HWND control);
    LONG OnSelectionMade(HWND comboBox);
    LONG OnEventIdSelected();
    // Tab order (prototype_tab_order.cpp).
    LONG TabForward(HWND control);
    LONG TabBackward(HWND control);
    void FocusAfterName();

    // Change undo (prototype_undo.cpp).
    void RecordChange(const CQXWS_PrototypeChange& change, BOOL apply);
    void AddChangeUnit(const CQXWS_PrototypeChange& change);
    LONG RecordAccessChange();
    LONG RecordReturnTypeChange();
    LONG RecordNameChange(BOOL apply);
    LONG RecordPassByChange(int row);
    LONG RecordArgumentTypeChange(int row);
    LONG RecordArgumentNameChange(int row);
    LONG OnExternalClicked(HWND control);
    LONG RecordArgumentAdd(int row, DWORD kind);
    LONG RecordArgumentDelete(int row, const std::string& name, const std::string& type, DWORD passBy);
    LONG RecordThrowsChange();
    LONG BeginEventIdChange();
    LONG EndEventIdChange();
    void UndoChange(const CQXWS_PrototypeChange& change);
    void RedoChange(const CQXWS_PrototypeChange& change);
    std::string ChangePrefix() const;  // "Event " or "Function "

    // Fill and modes (prototype_fill.cpp).
    void ShowRoutine(const EntryLocation* locator);
    void FillFromRoutine(const EntryLocation* locator);
    void SetFunctionMode();
    void SetEventMode();
    // Argument blocks (argument_blocks.cpp).
    BOOL AllocArgumentBlocks(BOOL grow);
    void FreeArgumentBlocks();

    // Declaration text (declaration_text.cpp).
    void FindRoutineByPrototype(EntryLocation* locator);

    // The check (declaration_check.cpp): 1 passed, 0 failed after its one warning.
    BOOL IsDeclarationChanged();
    BOOL CommitDeclaration();  // 0: the declaration was not applied
    BOOL CheckDeclaration();
    BOOL AskRegenerate();
    BOOL CheckRoutineName(const std::string& name, const std::string& returnType);
    BOOL WarnConflict(const std::string& name, const std::string& returnType);
    UINT CheckEventNameUnique(const std::string& name);  // 0 or the duplicate's string id
    BOOL CheckReturnType(const std::string& type);
    BOOL CheckArgumentType(int row);
    BOOL CheckArgumentName(int row);
    BOOL CheckArgumentHidesVariable(const std::string& name);
    BOOL CheckThrows();
    BOOL CheckThrownName(const std::string& name);
    WORD TypeScope() const;
    void ReadArgumentRows(BOOL both);
    void RestoreArguments();
    // A function of that name and the argument block's signature: the class's own (searchClass)
    // or its ancestors' for an object function, the library's for a global one.
    BOOL FindConflictingRoutine(const std::string& name, const std::string& returnType, DWORD* conflict, WORD* found,
                                BOOL searchClass);

    // Applying (declaration_apply.cpp): 1 applied or nothing to apply, 0 refused.
    BOOL ApplyDeclaration();
    BOOL QXWS_CompileDeclaration(BOOL fromEditor);
    // A global function's name and library as a Save As gives them (function_painter_rows.cpp).
    void SetPrototypeTexts(const PrototypeTextsRecord* record);
    BOOL PrepareFunctionClass();
    BOOL RestoreRoutine(TypeId classId, const std::string& kept);
    void ApplyEventDeclaration();
    void SendDeclarationChange(WORD previousIndex, BOOL function);

    // The state (declaration_state.cpp).
    // A new declaration of the command's kind; with the script kept the script view's text and
    // untitled script stay as they are (a duplicate's).
    void NewDeclaration(UINT command, BOOL keepScript = FALSE);
    void NewDeclarationOfKind(const NewEntryRequest* request);
    // The declaration handed by a routine list; 0 and nothing filled when the declaration
    // being left cannot be applied.
    BOOL FillFromDescriptor(const DeclarationDescriptor* descriptor);
    void ClearDeclaration();
    // A new, empty declaration of the shown kind; the script view's text stays.
    void BeginBlankDeclaration();
    // The pane's Duplicate: the script view begins an untitled script keeping the shown text,
    // and the pane a blank declaration for it.
    LONG DuplicateDeclaration();
    void AttachClass(TypeId classId, BOOL alsoObject);
    void SetRoutineClass(TypeId classId) { routineClass = classId; }
    void SetRoutineIndex(WORD index) { routineIndex = index; }
    BOOL IsNewDeclaration() const { return newDeclaration; }
    void ClearNewDeclaration() { newDeclaration = FALSE; }
    BOOL IsModified() const { return modified; }
    const std::string& GetThrowsText() const { return committedThrows; }
    const char* GetCheckedThrowsText();  // null when the throws do not pass their check
    void ShowContextMenu();
    // The declaration's types may be edited, and so arguments added (the context menu's Add
    // Parameter); the Insert menu's Row as a command state: 1 enabled, 2 disabled.
    bool ArgumentTypesEditable() const;
    LONG GetAddParameterState() const;
    bool RoutineDeletable() const;

    // Helpers over the controls.
    static std::string TextOf(HWND control);
    static void SetText(HWND control, const std::string& text);
    static DWORD Selection(HWND comboBox);
    HWND EditOf(HWND comboBox) const;
    int RowOf(HWND control, HWND PrototypeRow::*which) const;  // -1 none
    int FocusedRow() const;                                     // -1 none
    void FocusWithText(HWND control, size_t length);
    void SetRowEnabled(int row, BOOL enabled);
    void EnableRows(BOOL enabled);
    void DestroyRows();
    void BindRow(int row);
    void UnbindRow(int row);
    void SetRowValues(int row, DWORD pass, const std::string& type, const std::string& name);
    void RedrawAll();
    IQXWS_NotifyBus* Bus() const { return bus.Get(); }
    void BroadcastModified();
    // The serial of the declaration shown: raised whenever the view shows another routine or
    // starts or clears a declaration, so that undo units of another declaration refuse.
    DWORD DeclarationSerial() const { return declarationSerial; }
    void NextDeclaration() { ++declarationSerial; }

    // Fields.
    DWORD routineMode = QXWS_ROUTINE_EVENT;
    ContextRecord* context = nullptr;  // borrowed from the script view
    HWND frameWindow = nullptr;
    HWND painterWindow = nullptr;
    DWORD declarationKind = 0;
    TypeId routineClass = QXVM_NONE_ID;
    TypeId objectClass = QXVM_NONE_ID;
    WORD routineIndex = QXWS_NO_ROUTINE;
    int argumentCount = 0;
    DWORD objectKind = 0;
    BOOL isDestroyed = FALSE;
    CQX_IfacePtr<IQXWS_ServiceContainer> site;
    CQX_IfacePtr<IQXWS_NotifyBus> bus;
    HWND accessBox = nullptr;
    HWND nameField = nullptr;
    std::array<PrototypeRow, kPrototypeRowLimit> rows;
    HWND returnTypeBox = nullptr;
    HWND externalLabel = nullptr;
    HWND externalBox = nullptr;
    HWND eventIdLabel = nullptr;
    HWND eventIdBox = nullptr;
    HWND accessLabel = nullptr;
    HWND returnTypeLabel = nullptr;
    HWND nameLabel = nullptr;
    HWND passByLabel = nullptr;
    HWND argumentTypeLabel = nullptr;
    HWND argumentNameLabel = nullptr;
    HWND throwsField = nullptr;
    HWND throwsLabel = nullptr;
    std::string committedEventId;
    CQXWS_PrototypeFieldWnd accessWrapper;
    CQXWS_PrototypeFieldWnd nameWrapper;
    CQXWS_PrototypeFieldWnd returnTypeWrapper;
    CQXWS_PrototypeFieldWnd externalWrapper;
    CQXWS_PrototypeFieldWnd eventIdWrapper;
    CQXWS_PrototypeFieldWnd throwsWrapper;
    HFONT font = nullptr;
    int lineHeight = 0;
    BOOL declarationLocked = FALSE;
    BOOL declarationLoaded = FALSE;
    ArgumentBlock* argumentBlock = nullptr;
    ArgumentBlock* committedArgumentBlock = nullptr;
    BOOL newDeclaration = FALSE;
    BOOL recompileForced = FALSE;
    std::string libraryPath;
    std::string committedName;
    DWORD committedAccess = 0;
    std::string committedReturnType;
    std::string appliedName;
    std::string validatedReturnType;
    int layoutWidth = 0;
    std::atomic<ULONG> referenceCount{1};
    std::string validatedName;
    BOOL askRegenerate = TRUE;
    std::string routinePrototypeText;
    BOOL showLabels = TRUE;
    BOOL modified = FALSE;
    BOOL resetting = FALSE;
    BOOL renamePending = FALSE;
    BOOL horizontalScrolling = FALSE;
    BOOL verticalScrolling = FALSE;
    int verticalPosition = 0;
    int horizontalPosition = 0;
    CQXWS_ScriptView* scriptView = nullptr;
    BOOL rowShiftPending = FALSE;
    int rowShiftRow = 0;
    BOOL tailShiftPending = FALSE;
    int tailShiftRow = 0;
    BOOL attached = FALSE;
    BOOL deletingArgument = FALSE;
    BOOL addingArgument = FALSE;
    BOOL tabAddedArgument = FALSE;
    BOOL eventNameAccepted = FALSE;
    BOOL filling = FALSE;
    BOOL commitTypeRowFlag = FALSE;
    BOOL commitPassRowFlag = FALSE;
    int commitTypeRow = 0;
    int commitPassRow = 0;
    BOOL commitSuspended = FALSE;
    std::string committedThrows;
    std::string validatedThrows;
    BOOL dropAccepted = FALSE;
    BOOL dropHighlight = FALSE;
    DWORD declarationSerial = 0;
};

// The compile's reader of a declaration text: the cursor set to the text, and the character at
// the cursor, which moves on by one; at the terminating zero it answers 0 and stays.
extern "C" {
char QXWS_PrototypeGetChar(void);
}
using QXWS_PrototypeReader = char (*)(void);
QXWS_PrototypeReader QXWS_SetPrototypeSource(const char* text);

// The module's messages of the pane: a box captioned "Script" with the formatted string; the
// answer is the box's.
int QXWS_ShowPrototypeMessage(CQXWS_PrototypeView* view, UINT style, UINT stringId, ...);
// The module's string (the empty text when it is missing), in a buffer reused by the next call.
const char* QXWS_LoadStaticString(UINT stringId);
// The average character width and height of the font.
void QXWS_GetFontMetrics(int* averageWidth, int* height, HFONT font);

// What a declaration applied gives the script view and the bus (valid for the call).
struct DeclarationChange {
    WORD NewRoutineIndex;
    WORD PreviousRoutineIndex;  // QXWS_NO_ROUTINE: none
    TypeId RoutineClass;        // functions
    const char* Name;           // functions
    const char* ReturnType;
    const char* LibraryPath;    // functions
    DWORD RoutineMode;          // QXWS_RoutineMode
    DWORD DeclarationKind;
};
