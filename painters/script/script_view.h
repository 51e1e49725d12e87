// CQXWS_ScriptView: the script view ("WSS", and "WSV" for the declaration view that starts on
// the object's declare section). Its window holds, top to bottom, the script selector with the
// two pane buttons at its right end, the prototype pane (optional), the script editor and the
// compiler message pane (optional), with a 4-pixel splitter between a pane and the editor. It
// learns from its painter which kind of object it edits, names the shown script in its pane's
// captions, and answers its editor, selector and breakpoint service through three call-back
// interfaces, all five interfaces sharing the view's one reference count.
//
// The other numbering of this class calls the object kind its "request code", the current
// class flags its "inherit flags", the message pane its "error pane", the script selector its
// "script list", the section kind its "declaration sub-kind" and the current class its "shown
// class".
//
// Ownership: the creator's reference and the window's (from its binding to its final message)
// keep the view; the view owns one reference on each of its four script-service objects from
// its window's creation to its destruction, the tooltip window, the prototype pane, the
// breakpoint list and the statement templates. The process-wide image lists and cursors belong
// to the live script views together: the first makes them, the last destroys them.
#pragma once

#include "framework/painter/option_page_request.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/language/argument_block.h"
#include "framework/painter/view_base.h"
#include "painters/script/function_painter_service.h"
#include "painters/script/prototype_view.h"
#include "painters/script/quickfill_interfaces.h"
#include "painters/script/script_popup_list.h"
#include "painters/script/script_undo_unit.h"
#include "framework/painter/navigation_records.h"
#include "platform/qxcmp/compiler.h"
#include "platform/qxdev/undo_manager.h"
#include "platform/qxscr/qxscr.h"
#include "platform/qxvm/qxvm.h"

// ScriptObjectKind: what the shown script belongs to.
enum QXWS_ScriptObjectKind : DWORD {
    QXWS_SCRIPT_NO_PAINTER = 0,
    QXWS_SCRIPT_GLOBAL_FUNCTION = 1015,
    QXWS_SCRIPT_OBJECT_FUNCTIONS = 1019,
    QXWS_SCRIPT_EVENT_DECLARATION = 1037,
    QXWS_SCRIPT_APPLICATION = 1040,
    QXWS_SCRIPT_WINDOW = 1041,
    QXWS_SCRIPT_MENU = 1042,
    QXWS_SCRIPT_USER_OBJECT = 1043,
    QXWS_SCRIPT_FORM = 1044,
    QXWS_SCRIPT_FILE_EDITOR = 1045,
};

// Script mode of a view.
enum QXWS_ScriptMode : DWORD {
    QXWS_MODE_NONE = 0,
    QXWS_MODE_EVENT = 1,
    QXWS_MODE_FUNCTION = 2,
    QXWS_MODE_VARIABLES = 3,
    QXWS_MODE_EXTERNAL_FUNCTIONS = 4,
};

// Current class flags.
enum QXWS_ScriptClassFlags : BYTE {
    QXWS_CLASS_INHERITED = 1,
    QXWS_CLASS_EXTENDS_ANCESTOR = 2,
    QXWS_CLASS_NESTED = 4,
};

// Message option bits.
enum QXWS_MessageOptions : BYTE {
    QXWS_MSG_COMPILER_WARNINGS = 1,
    QXWS_MSG_DATABASE_WARNINGS = 2,
    QXWS_MSG_INFORMATION = 4,
    QXWS_MSG_OBSOLETE = 8,
};
// The four message options of the settings (section "qx", each on unless stored 0); the
// compiler's option word follows them.
BYTE QXWS_ReadMessageOptions(ContextRecord* context);

// The parts of the view a point can be on.
enum QXWS_ScriptViewPart : DWORD {
    QXWS_PART_NONE = 0,
    QXWS_PART_PROTOTYPE_BUTTON = 1,
    QXWS_PART_MESSAGE_BUTTON = 2,
    QXWS_PART_UPPER_SPLITTER = 3,
    QXWS_PART_LOWER_SPLITTER = 4,
};

// Host messages the view answers, and its own messages.
inline constexpr UINT QXWS_HOST_CONNECTION_CHANGED = 1028;
inline constexpr UINT QXWS_HOST_COMMAND_TABLE = 1054;
inline constexpr UINT QXWS_VIEW_CLOSE_POPUP = 0x2400;
// The view's own message, posted while its painter opens, that gives the editor the focus once
// the painter is shown.
inline constexpr UINT QXWS_VIEW_FOCUS_OPENED_SCRIPT = 0x2401;
// The editor's messages to its view: a button press at lParam's point, and one answered 1.
inline constexpr UINT QXWS_VIEW_BUTTON_DOWN = 0x403;
inline constexpr UINT QXWS_VIEW_ANSWER_ONE = 0x432;
// The popup host's notice that a popup list closed (WM_NOTIFY code), and the code-assist kind.
inline constexpr UINT QXWS_POPUP_CLOSED = 501;
inline constexpr DWORD QXWS_POPUP_CODE_ASSIST = 8;

// A pane button's state: 0 the pane hidden, 1 shown, 2 the button held down.
inline constexpr DWORD QXWS_PANE_HELD = 2;

struct StatementTemplate {
    CQX_IfacePtr<IQXVM_String> name;     // shown in the code-assist list
    CQX_IfacePtr<IQXVM_String> text;     // the statement inserted
    CQX_IfacePtr<IQXVM_String> keyword;  // what the caret line must begin
};
inline constexpr int kStatementTemplateCount = 15;

// The wParam of QXWSN_NEWSCRIPT. The routine lists send the same record under that number as
// their NewDeclarationRequest, field for field (routine kind 1 event or 2 function, declaration
// kind, painter kind, empty flag).
struct NewScriptRequest {
    DWORD ScriptMode;      // QXWS_ScriptMode
    DWORD ObjectKind;      // QXWS_ScriptObjectKind
    DWORD AuxiliaryValue;  // kept by the view as given
    DWORD ClearFlag;       // nonzero: the editor's text goes
};
static_assert(sizeof(NewScriptRequest) == sizeof(NewDeclarationRequest));

class CQXWS_ScriptEditContext;
struct EditorSettingRecord;
// A breakpoint changed in the view of that window (action 0 added, 1 removed, 2 enabled, 3
// disabled): what the frame relays to every view (QXWSN_BREAKPOINTCHANGED).
struct BreakpointChange {
    HWND window = nullptr;
    QXSCR_BreakpointRecord* breakpoint = nullptr;
    DWORD action = 0;
};

// The compile reader of every script view: the character at the read cursor StartScriptRead set,
// the cursor moving on by one; the terminating zero stays.
extern "C" char QXWS_ScriptGetChar(void);
// The text cut to at most limit bytes, never inside a double-byte character.
std::string QXWS_CutText(const std::string& text, size_t limit);

class CQXWS_ScriptView : public CQX_ComExtension<CQXWS_View, IQXWS_SelectorSite, IQXWS_EditorSite, IQXWS_BreakpointSink> {
public:
    static constexpr int kButtonSize = 20;
    static constexpr int kSplitterHeight = 4;
    static constexpr int kDragBarHalf = 3;
    static constexpr size_t kCaptionLimit = 1023;

    CQXWS_ScriptView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, ContextRecord* context);
    ~CQXWS_ScriptView() override;

    // The process-wide resources of the live script views.
    static LONG LiveCount();
    static HIMAGELIST PaneButtonImages();
    static HIMAGELIST LineMarkerImages();
    static HIMAGELIST PopupItemImages();
    static HCURSOR SplitterCursor();

    // Window and view base.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreate(const CREATESTRUCTA* create) override;
    void OnDestroy() override;
    HRESULT CanClose() override;
    HRESULT GetCode(IQXVM_String** code) override;
    HRESULT GetState(IQXVM_String** state) override { return SaveState(state); }
    HRESULT SetState(IQXVM_String* state) override { return RestoreState(state); }
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Creation (the view factory's creators).
    void MakeDeclarationView();

    // Set-up and close.
    void SetupEditor(DWORD kind, DWORD mode, DWORD value, DWORD classId, DWORD option, DWORD section);
    void CreatePrototypePane();
    void ActivateUnlessSuppressed();
    void AnnounceShownClass();  // to the event list
    // The editor takes the focus when the focus is in the view already: a view made inside a
    // painter's layout leaves the focus where the person works.
    void FocusEditorInView();
    // The editor takes the focus when the view is in front in the active painter.
    void FocusOpenedScript();
    LRESULT OnCloseRequest();
    void OnConnectionChanged();

    // Layout and painting.
    void Layout();
    void OnPaint();
    DWORD HitTestParts(int x, int y) const;
    void OnMouseMove(int x, int y);
    LONG ToggleMessagePane();
    void HideMessagePane();
    void ShowMessagePane();
    // The face (image of the pane-button list) each button shows now.
    int PrototypeButtonFace() const;
    int MessageButtonFace() const;

    // Pane buttons and splitters.
    void OnLButtonDown(int x, int y);
    void OnLButtonUp(int x, int y);
    void DrawSplitterBar(int x, int y);
    void BeginSplitterDrag(int x, int y);
    void MoveSplitterBar(int x, int y);
    void EndSplitterDrag(int x, int y);
    void AbortSplitterDrag();
    void CancelSplitterDrag();
    void UpdateCursor(int x, int y);

    // Captions and messages.
    void RefreshFunctionCaption();
    void RefreshEventCaption();
    void BuildEventCaption();
    std::string BuildClassTitle(const char* separator, const char* className);
    BOOL IsUntitledName(TypeId classId, const char* name);
    // The string id is a UINT: the parameter before the format's arguments must not be promoted.
    int ShowMessage(WORD style, UINT stringId, ...);
    const char* GetMessageTitle();
    static const char* LoadResourceText(UINT stringId);
    // The routine's prototype as the library formats it, " returns (none)" added when it has no
    // "returns": the text a view finds its routine again by.
    static std::string FormatRoutinePrototype(ContextRecord* context, const char* name, DWORD count,
                                              const ArgumentRecord* arguments, const char* returnType);
    // Both captions of the pane to these texts (the long one cut at kCaptionLimit).
    void SetCaptions(const std::string& caption, const std::string& shortCaption);

    // IQXWS_SelectorSite.
    HRESULT OnSelectorRequest(const char* name, DWORD classId, WORD routine, const char* routineName, DWORD* result,
                              BOOL* allowed) override;
    HRESULT OnAncestorChosen(DWORD classId, DWORD returnClassId) override;
    HRESULT OnSelectorBlankScript() override;

    // IQXWS_EditorSite.
    HRESULT StateChanged(DWORD value) override;
    HRESULT Activated() override;
    HRESULT FocusChanged() override;
    HRESULT ContextMenu() override;
    HRESULT TextModified() override;
    HRESULT CodeAssist() override;
    HRESULT RelayQuery(DWORD kind, DWORD ignored, DWORD first, DWORD second, DWORD* answer) override;
    HRESULT GoTo(DWORD kind, EntryLocation* locator, DWORD* answer) override;
    HRESULT KeyEvent(UINT message, WPARAM key, BOOL hadSelection) override;
    HRESULT ClearUndo() override;
    HRESULT ShowStatus(const char* text) override;
    HRESULT DrawMarginGlyph(const DWORD* marker, HDC dc, DWORD ignored, int y, DWORD ignored2, DWORD ignored3) override;
    HRESULT PreviewKey(UINT message, WPARAM key, BOOL* handled) override;
    HRESULT Reserved(DWORD, DWORD) override { return S_OK; }
    HRESULT ShareSetting0(DWORD value) override;
    HRESULT ShareSetting1(DWORD value) override;
    HRESULT ShareSetting2(DWORD value) override;
    HRESULT ShareSetting3(DWORD value) override;
    HRESULT ShareSetting4(DWORD first, DWORD second) override;
    HRESULT ShareSetting5(DWORD first, DWORD second) override;
    HRESULT ShareSetting6(DWORD first, DWORD second) override;
    HRESULT ShareSetting7(DWORD a, DWORD b, DWORD c, DWORD d) override;
    HRESULT ScriptPresenceChanged(DWORD value) override;

    // IQXWS_BreakpointSink.
    HRESULT OnBreakpointRemoved(void* breakpoint) override;
    HRESULT OnBreakpointAdded(void* breakpoint) override;

    // Routine texts (script_text.cpp): the whole routine or section text around a body, and the
    // compile's reader. The heap texts (QXWS_Build…Prototype) are the context heap's.
    char* QXWS_BuildEventPrototype(DWORD* bodyLength, DWORD* totalLength);
    std::string BuildEventText(const std::string& body);
    char* QXWS_BuildFunctionPrototype(DWORD* bodyLength, DWORD* totalLength);
    std::string BuildFunctionText(const std::string& body);
    // The section kind's header line, the body and the closing line (no line end after it).
    std::string BuildSectionText(const std::string& body) const;
    void AppendArgumentList(std::string& text);
    std::string BuildThrowsList(TypeId classId, WORD routine);
    bool EventDeclaredHere();
    static BOOL IsBlankText(const char* text);
    BOOL AncestorHasEventScript();
    static QXCMP_GETCHAR StartScriptRead(const char* text);
    std::string EditorText();

    // Selection and loading (script_selection.cpp).
    void SelectScript(const EntryLocation* locator);
    // The class flags of the class, and the routine to show in it: that one when the class has
    // it, else the class's first event; the paste flags are worked out again.
    WORD ResolveEventRoutine(TypeId classId, WORD routine);
    // The same without the paste flags, for a caller that works them out itself afterwards or
    // keeps the shown script's.
    WORD ResolveClassAndEvent(TypeId classId, WORD routine);
    WORD ChooseInitialEvent(TypeId classId);
    void ShowEventScript(TypeId classId, WORD routine);
    // Section kind 1 or 2; FALSE, nothing changed, for a function with a variable argument list.
    BOOL ShowFunctionScript(TypeId classId, WORD routine, DWORD kind);
    void ShowVariablesSection(const EntryLocation* locator);
    void ShowExternalFunctions(const EntryLocation* locator);
    // Loads a declare section's stored text (none: an empty one) into the editor.
    void ShowSection(const EntryLocation* locator, const char* stored);
    BOOL AncestorHasRoutineScript();
    // The current declaration (return type, access, arguments) of the routine.
    void LoadDeclaration(TypeId classId, WORD routine);
    // The selector's objects-list entry of the shown section kind ("(Functions)", a section's
    // title); null for events.
    const char* SelectorEntryOfSection() const;
    // The section kind an objects-list entry names ("(Functions)" an object function's); the
    // event kind for a class (no name) or a name not known.
    static DWORD SectionKindOfEntry(const char* name);
    void PointSelectorAtShown();

    // The view state (script_view_state.cpp): the layout keeps it in the painter's settings.
    HRESULT SaveState(IQXVM_String** state);
    HRESULT RestoreState(IQXVM_String* state);
    bool KeepsRestoredScript() const;
    std::string LoadEventBody(TypeId classId, WORD routine);

    // The bus (script_notify.cpp): a table of handlers, one per message.
    void OnBeforeSave(const SaveNotice& notice, HRESULT& verdict);
    void OnCompileFunction(const FunctionCompileRequest& request, DWORD& refused);
    void LeaveForNewLayout(BOOL& refused);
    void OnLayoutSettled();
    void OnStateRestoreDone();
    void OpenRequested(const EntryLocation& asked, DWORD* handled);
    void AnswerIsOpen(const EntryLocation& asked, DWORD* open);
    void OnDescribePainter(PainterRequest& request);
    void EndTypedChange();
    void RunRelayedEditorCommand();
    void OnEditorSetting(const EditorSettingRecord& record);
    void OnRoutineDeletedNotice(const EntryLocation& deleted);
    void OnTakeScriptFlag(DWORD& taken);
    void OnSelectorMode(DWORD command, DWORD& taken);
    void OnGoToLine(DWORD line);
    void OnNewScript(const NewScriptRequest& request, DWORD& taken);
    void AnswerFindView(const char* code, DWORD& found);
    void AnswerSqlPainter(HWND& started, DWORD& taken);
    void OnPasteSqlText(const char* text, DWORD& taken);
    void OnLoadFunctionScript(const HandOverRecord& record);
    void OnSuspendFieldCommit(DWORD suspended);
    void AnswerFunctionScript(DWORD& writes, DWORD& taken);
    void AnswerEditorState(EditorStateRecord& state, DWORD& taken);
    void OnOptionPages(const OptionPageRequest& request, DWORD& taken);
    void AnswerScriptClass(TypeId& shown, DWORD& taken);
    void OnAfterSave(const SaveNotice* saved);
    // The painted object's class taken up when it is another.
    void TakePainterClass();
    // TRUE when this view shows the locator's script (the answer to QXWSN_ISOBJECTOPEN).
    BOOL ShowsLocator(const EntryLocation* locator);
    // TRUE when another script view shows the locator's script: that one has come forward.
    TypeId SectionClassOf(DWORD kind, TypeId classId);
    BOOL AnotherViewShows(EntryLocation* locator);
    // The event ResolveClassAndEvent names, the shown script's class and flags kept.
    WORD FirstEventToShow(TypeId classId, WORD routine);
    // Coming to the front of its tabs: the selector renews what changed while it was covered.
    HRESULT BringToTop() override;

    // Applying (script_apply.cpp): TRUE when nothing needed applying or it compiled.
    BOOL CommitScript();
    // Applies the declaration the prototype pane shows; FALSE when its check refuses it.
    BOOL CommitShownDeclaration();
    HRESULT ApplyBeforeSave();
    BOOL CompileEventScript();
    BOOL ApplyFunctionScript();
    BOOL CompileFunctionScript();
    BOOL CompileGlobalFunction(const char* text, DWORD totalLength, LONG* headerLines);
    BOOL QXWS_BuildDeclareVariables();
    BOOL QXWS_BuildDeclarePrototypes();
    // The application's global sections changed here live in its group, which the painter's own
    // save does not write: the view stores that group after the painter's save.
    void NoteGlobalSectionChange(TypeId declared);
    void StoreGlobalSections(const SaveNotice* saved);
    // The message pane takes the compile's messages, their lines those of the editor (the
    // compiled text had headerLines more before the body); a fault puts the caret on its line.
    BOOL ShowCompileOutcome(BOOL compiled, LONG headerLines = 0);
    void BroadcastRenumbered(TypeId classId);
    // The shown global function's text rebuilt and handed to its class, without a compile.
    void StoreFunctionPrototype();
    // The message options read again; an event changed, or shown while they changed, is
    // compiled and stored. TRUE when nothing failed.
    BOOL ApplyWithMessageOptions();
    // The function painter's notices of its save and the declaration notice
    // (function_painter_rows.cpp).
    void OnSetCompileClass(TypeId classId);
    void OnSetScriptClass(TypeId classId);
    void OnSetPrototypeTexts(const PrototypeTextsRecord& record, DWORD& taken);
    void OnUpdatePrototype();
    void OnSwitchFunctionScript(DWORD toFunction);
    void OnFunctionDeclared(const DeclarationChange& change);
    void SwitchFunctionScript(bool toFunction);
    void TakePrototypeTexts(const PrototypeTextsRecord* record);
    void FollowDeclaredFunction(const DeclarationChange* change);
    // TRUE when the view may close: a modified script is applied (Yes), dropped (No) or kept
    // with the view (Cancel).
    LONG ConfirmSaveOnClose();
    // TRUE when the event's ancestor call may be left out of a compile of the class's script.
    BOOL IsAncestorCallOptional(TypeId classId, WORD routine);
    // TRUE when the shown event's script was stored against arguments its ancestor no longer
    // declares.
    BOOL AncestorPrototypeChanged();
    BOOL IsEditorModified();

    // Script change recording and undo (script_changes.cpp): kinds of QXWS_ScriptChangeKind.
    void BeginScriptChange(DWORD kind);
    void CommitScriptChange(BOOL endGroup);
    void BeginTypingChange(WPARAM key, BOOL newGroup);
    void ExtendTypingChange(WPARAM key);
    void UndoScriptChange(CQXWS_ScriptEditContext* change);
    void RedoScriptChange(CQXWS_ScriptEditContext* change);
    CQX_IfacePtr<IQXWS_UndoManager> ScriptUndoManager();
    // Routine deletion (routine_deletion.cpp).
    void DeleteCurrentRoutine(BOOL recordUndo);
    // Whether Delete Event / Delete Function may delete the shown routine.
    bool RoutineDeletable();
    void RecordRoutineDeletion();
    void OnFunctionDeleted(const EntryLocation* deleted);
    void OnEventDeleted(const EntryLocation* deleted);
    void ShowDeletedRoutineGone(const EntryLocation* deleted);
    void UndoRoutineDelete(CQXWS_ScriptEditContext* change);
    void RedoRoutineDelete(CQXWS_ScriptEditContext* change);
    BOOL PasteRemoteProcedures();
    // The editor site's helpers (editor_site.cpp).
    void ApplyEditorSetting(const EditorSettingRecord* record);
    HRESULT ShareSetting(const EditorSettingRecord& record);
    void TrackPopupPrefix();
    // Neither a global function nor a declare section: the selector marks the object's scripts.
    bool ShowsObjectScripts() const;
    void UpdateOwnScriptMarks();
    // The script context menu, or the submenu a paste command names (0: the whole menu).
    void QXWS_ShowScriptContextMenu(UINT command);
    // The commands (script_commands.cpp).
    void GetEditCommandStates(CommandStateList* list) override;
    void GetViewCommandStates(CommandStateList* list) override;
    void DisableEditCommands(CommandStateList* list) override;
    void DisableViewCommands(CommandStateList* list) override;
    BOOL ExecEditCommand(UINT commandId) override;
    // The view group's commands: 0 while the view does not hold the script flag.
    BOOL ExecViewCommand(UINT commandId) override;
    // Compile (1334): FALSE with a status message when there is no class or routine.
    BOOL CompileShownScript();
    // The state of Extend Ancestor Script (text: the editor holds some).
    LONG ExtendAncestorState(bool text);
    void AppendBreakpointStates(CommandStateList* list, bool declare);
    // TRUE when an ancestor of the shown class up to the first system class scripts the routine.
    BOOL AncestorScriptsRoutine();
    // Go To a declare section (its kind): TRUE.
    BOOL GoToSection(DWORD kind);
    LONG FocusScriptWindow();
    LONG FocusPrototypeWindow();
    LONG FocusErrorWindow();
    LONG RevertScript();

    // Popup lists (script_popup_list.cpp, popup_lists.cpp): the paste lists' insertions, the
    // code-assist list, the choice and the close.
    void InsertPopupCall(const char* name);
    void PastePopupItem(const char* itemText);
    void OnPopupClosed();
    LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode) override;
    BOOL CreateCodeAssistList();
    // An entry whose text the list holds already (ignoring case) is not added again; the list
    // keeps a reference on the item.
    void AddPopupItem(const char* text, IUnknown* item);
    void PlaceCodeAssistList();
    LONG AcceptPopupSelection();
    void AcceptCodeAssistItem();
    void GetEditorFontMetrics(int* characterWidth, int* itemHeight);
    // An item of the owner-drawn code-assist list: its row in the colours of its state, the
    // glyph of its kind at the left, its text after the glyph and one character's width.
    void DrawPopupItem(const DRAWITEMSTRUCT& item);
    // A popup list box of that style, measured in the editor's font and bound to the wrapper.
    BOOL CreatePopupListWindow(DWORD style);
    // Hands the open list to the popup host at that place of the screen.
    void ShowPopupListAt(const RECT& place, DWORD flags);
    // Code assist (code_assist.cpp, statement_templates.cpp).
    void ApplyQuickfillOptions();
    // The editor's page of the number the painter's Options sheet asks for; true when it gave one.
    bool AddMessageOptionsPage(const OptionPageRequest* request);
    LONG ActivateQuickfill();
    void ReadQuickfillSettings();
    BOOL FollowQuickfillSettings();
    // A routine's script shown: the engine (made when missing) follows it.
    void PointQuickfillAtScript();
    void LoadStatementTemplates();
    // A code-assist candidate: its list text and its item (the engine's, or a template's).
    struct CompletionCandidate {
        std::string text;
        CQX_IfacePtr<IUnknown> item;
    };
    // The loaded templates whose keyword begins with the caret line (ignoring case), in order.
    std::vector<CompletionCandidate> MatchStatementTemplates(const std::string& caretLine);

    // The Paste Special lists (paste_special_lists.cpp): each fills and shows its list and
    // answers 1; a source with nothing to offer opens none.
    LONG ShowGlobalVariableList();
    LONG ShowSharedVariableList();
    LONG ShowInstanceVariableList();
    LONG ShowArgumentList();
    LONG ShowObjectList();
    LONG ShowWindowList();
    LONG ShowBuiltInFunctionList();
    LONG ShowUserFunctionList(BOOL userDefined);
    // The list of a Paste Special command; FALSE for another command.
    BOOL ShowPasteListOf(UINT commandId);
    BOOL CreatePasteList();
    void PlacePasteList();
    std::string QualifyControlName(TypeId id);
    // Which paste lists have entries: one set for every script view of the process.
    struct PasteAvailability {
        BOOL global = FALSE;
        BOOL instance = FALSE;
        BOOL shared = FALSE;
        BOOL windows = FALSE;
        BOOL objects = FALSE;
        BOOL functions = FALSE;
        BOOL eventDeclarations = FALSE;
    };
    static PasteAvailability pasteAvailability;
    void UpdatePasteAvailability();
    // The states of the paste list commands in the view group's list and in the context menu
    // (paste_special_states.cpp), and of the view's own menu items.
    void AppendPasteListStates(CommandStateList* list);
    void EnablePasteListItems(HMENU menu);
    void OnInitMenu(HMENU menu);

    // The view's own commands (view_commands.cpp).
    LRESULT GetHostCommandTable(WPARAM request, LPARAM buffer);
    BOOL ExecScriptCommand(UINT commandId);
    LONG PasteStatement(UINT stringId);
    LONG SelectNextMarker();
    // The SQL painter started for the statement of that command (sql_paste.cpp): it sends the
    // statement back as text for the selection; without a database it does not start.
    LONG PasteSqlStatement(UINT commandId);
    HANDLE NewSqlRequestBlock();
    // A file's text into the script at the caret (insert_file.cpp).
    void ImportFromFile();
    // Where the caret is, as the location text of the painter request (script_location.cpp).
    void WriteScriptLocation(PainterRequest* request);
    // The selector's lists dropped down (selector_dropdowns.cpp): answer 1.
    LONG GoToEvent();
    LONG GoToFunction();
    LONG DropDownControls();
    LONG DropDownScripts();
    LONG DropDownAncestors();

    // Breakpoint markers (script_breakpoints.cpp). A line's marker (the editor's data of the
    // line): whether the line has a breakpoint of the shown script, and whether it is enabled.
    struct LineMarker {
        DWORD hasBreakpoint = 0;
        DWORD enabled = 0;
    };
    void QXWS_OnBreakpointNotice(const BreakpointChange* change);
    void OnBreakpointChange(const BreakpointChange* change);
    // The line (from 1) a breakpoint can go on, −1 for an empty editor (the other numbering's
    // QXWS_BreakpointLineFor).
    LONG BreakpointLineAt(LONG line, DWORD flag) const;
    // The line's marker; a new one, not yet attached, when it has none (null: no such line).
    LineMarker* GetLineMarker(LONG line);
    BOOL IsShownBreakpoint(const QXSCR_BreakpointRecord* breakpoint) const;
    // The listed breakpoints of the shown script that have a line, in list order.
    std::vector<QXSCR_BreakpointRecord*> ShownBreakpoints() const;
    QXSCR_BreakpointRecord* ShownBreakpointAt(DWORD line) const;
    void MarkBreakpoint(const QXSCR_BreakpointRecord* breakpoint);
    void UnmarkBreakpoint(const QXSCR_BreakpointRecord* breakpoint);
    void RemarkBreakpoints();
    void QXWS_RefreshBreakpointMarkers();
    void ClearBreakpoints();
    void RekeyBreakpoints(TypeId classId);
    void ClearLineMarkers();
    // The object holder of every editor line released, deleted and detached.
    void ClearLineObjects();
    // Everything attached to the editor's lines gone, the editor's own per-line state reset:
    // when the view's window is destroyed.
    void ClearAllLineData();
    // The breakpoint list emptied and every breakpoint of the context reported again.
    void ReloadBreakpointList();
    void ToggleBreakpoint(LONG line);
    void ToggleBreakpointEnabled();
    // The caret's line from 1 as a breakpoint line (−1: none).
    LONG CaretBreakpointLine();

    // The ancestor display (ancestor_scripts.cpp).
    LONG ShowAncestorScript();
    LONG ShowDescendantScript();
    // The script of the class for the shown routine or section, by the script mode.
    void ShowClassScript(TypeId classId);
    // Read-only, the caption with its suffix.
    void EnterAncestorDisplay();
    // Another script chosen: writable again, nothing to step back to.
    void LeaveAncestorDisplay();
    // The ancestors with a script of the routine, nearest first, and the classes Descendant
    // Script steps back to, the last on top.
    std::vector<TypeId> ancestorClasses;
    std::vector<TypeId> backStack;

    // What the prototype pane asks of its script view (script_prototype_calls.cpp).
    void ActivateIfInactive();
    WORD GetRoutineIndex() const { return currentRoutine; }
    TypeId* GetCurrentClass(TypeId* classId) const;
    DWORD GetDeclarationKind() const;
    BOOL IsWSV() const { return wsvFlag; }
    // A new or applied declaration of the prototype pane (script_declarations.cpp).
    void ShowPrototypeView();
    void OnNewDeclaration(const NewDeclarationRequest* request);
    void OnDeclarationApplied(const DeclarationChange* change);
    void OnDefineRoutine(const DeclarationDescriptor& descriptor);
    void OnDuplicateRoutine(const DuplicateRequest& request, DWORD& taken);
    void OnNewRoutine(const NewEntryRequest& request, DWORD& taken);
    void DefineRoutine(const DeclarationDescriptor* descriptor);
    IQXWS_NotifySink* NotifySink() { return Sink(); }
    // The shown class and routine into the record (with the declaration kind and, for a global
    // function, the library when a routine of a class is shown); a shown routine also goes to
    // the prototype pane.
    void ShowCurrentRoutine(EntryLocation* current);
    LONG TogglePrototypePane();
    // The script shown as a routine record: class, routine, declaration kind, library.
    EntryLocation CurrentRoutineRecord() const;
    // The prototype view's services (prototype_services.cpp): a deletion or renumbering of the
    // class's routines finds the shown routine again by its prototype.
    void OnRoutineDeleted(const EntryLocation* deleted);
    void ResyncRoutineIndex(TypeId classId);
    void ResyncEventIndex(TypeId classId);
    void ResyncFunctionIndex(TypeId classId);
    // The pane's request for a script (its event id changed the shown event's declaration).
    void OpenScript(const EntryLocation* asked);
    // QXWSN_NEWSCRIPT and the pane's Duplicate: an untitled script of the request's mode and
    // object kind.
    void NewUntitledScript(const NewScriptRequest* request);
    // QXWSN_LOADFUNCTIONSCRIPT: the function's text a closed view of the layout handed over.
    void TakeHandedOverText(const HandOverRecord* record);
    // QXWSN_NEWSCRIPT as the view that holds the view commands takes it.
    void OnNewScriptRequest(const NewScriptRequest* request);
    // The pane's New Event and New Function (kinds of QXWS_EntryRoutineKind): FALSE when refused,
    // in the "WSV" view or, when checking, because the shown script may not be left.
    BOOL NewRoutine(DWORD kind, BOOL check);
    void BeginNewDeclaration(const NewEntryRequest* request);
    // The ancestor's script displayed read-only gives way to the class it was displayed for.
    void ReturnToOwnClass();
    // The class the given one is nested in at the outermost: the objects list's painted object.
    TypeId OutermostClass(TypeId classId) const;
    // FALSE when the person stays on the shown script: its pending declaration or its text does
    // not apply, or an untitled text is kept rather than discarded.
    BOOL CanLeaveScript(BOOL checkPrototype);
    // The pane's Duplicate: a new untitled routine with the shown one's declaration and text;
    // FALSE when refused (the "WSV" view, a declare section, or the shown script may not be left).
    BOOL DuplicateRoutine(BOOL check);
    DWORD GetObjectKind() const { return objectKind; }
    // The application's library entry may be changed: low word the library's source-control
    // state (0 none reported), high word the person's answer (IDYES when nothing was asked).
    DWORD CheckEntryModifiable(HWND owner, const char* title);

    // The prototype pane when there is one (the one guard of every call on it).
    template <typename Call>
    void WithPrototype(Call call) {
        if (prototypeView != nullptr) call(*prototypeView.Get());
    }

    // The fields, in the order of the shared field list.
    ContextRecord* context;
    TypeId currentClassId = QXVM_NONE_ID;
    TypeId mainClassId = QXVM_NONE_ID;
    WORD currentRoutine = QXWS_NO_ROUTINE;
    DWORD objectKind = QXWS_SCRIPT_NO_PAINTER;
    DWORD editorOption = 0;
    BYTE classFlags = 0;
    BYTE savedClassFlags = 0;
    BYTE messageOptions = 0;
    std::string fileName;
    BOOL globalSectionsUnsaved = FALSE;
    CQX_IfacePtr<IQXSCR_MessagePane> messagePane;
    CQX_IfacePtr<IQXSCR_Editor> editor;
    CQX_IfacePtr<IQXSCR_ScriptSelector> selector;
    CQX_IfacePtr<IQXSCR_BreakpointService> breakpointService;
    HWND frameParentWindow = nullptr;  // owner of the view's dialogs and message boxes
    HWND sqlPainterWindow = nullptr;
    HWND painterWindow = nullptr;
    HWND painterFrameWindow = nullptr;
    HWND tooltipWindow = nullptr;
    DWORD scriptMode = QXWS_MODE_NONE;
    DWORD modeValue = 0;
    std::string functionName;
    std::string titleText;      // the long caption as last set
    std::string prototypeText;  // the shown routine's prototype
    std::string nameText;
    std::string returnType = "(None)";
    ArgumentBlock* argumentBlock = nullptr;
    DWORD accessLevel = 0;
    std::string captionText;
    DWORD editorState = 0;
    DWORD sectionKind = 0;
    std::string keptAncestorText;
    TypeId previousClassId = QXVM_NONE_ID;
    BOOL routineChangeInProgress = FALSE;
    BOOL scriptLoaded = TRUE;
    BOOL declarationInProgress = FALSE;
    BOOL scriptShown = FALSE;
    BOOL selectionInProgress = FALSE;
    DWORD prototypeShownCopy = 0;
    DWORD untitledPaneState = 0;
    DWORD autoPopup = 0;
    DWORD quickfillDelay = 1000;
    DWORD statementTemplatesOn = 0;
    BOOL explicitRequest = FALSE;
    IUnknown* pendingCompletionItem = nullptr;  // held in popupItems
    StatementTemplate statementTemplates[kStatementTemplateCount];  // released last first, each name last
    int borderWidth = 0;
    int borderHeight = 0;
    TypeId savedCurrentClassId = QXVM_NONE_ID;
    BOOL ancestorDisplay = FALSE;
    TypeId ownClassDuringAncestorDisplay = QXVM_NONE_ID;
    HWND popupListWindow = nullptr;
    DWORD popupKind = 0;
    DWORD eventObjectKind = QXWS_SCRIPT_WINDOW;
    std::unique_ptr<CQXWS_ScriptEditContext> pendingScriptChange;  // the change being typed, not yet a unit
    std::string textBeforeEdit;
    BOOL selectionReplace = FALSE;
    BOOL bulkChange = FALSE;
    BOOL contextMenuFlag = FALSE;
    std::string shortText;
    LONG popupAnchorLine = 0;
    LONG popupAnchorColumn = 0;
    CQXWS_ScriptPopupList popupListWrapper;
    // The code-assist list's items, held while the list shows them; the pending completion is
    // one of them.
    std::vector<CQX_IfacePtr<IUnknown>> popupItems;
    HFONT popupFont = nullptr;
    int widestItem = 0;
    int popupCharWidth = 0;
    int popupItemHeight = 0;
    static constexpr int kIconWidth = 16;
    // The built-in function names, gathered at the first Built-in list of the view.
    std::vector<std::string> builtInFunctionNames;
    BOOL builtInFunctionsGathered = FALSE;
    CQX_IfacePtr<IQXWS_QuickfillProvider> quickfillEngine;
    DWORD quickfillOn = 0;
    DWORD quickfillType = 0;
    DWORD functionMode = 0;
    BOOL untitled = FALSE;
    CQX_IfacePtr<CQXWS_PrototypeView> prototypeView;
    DWORD prototypePaneShown = 0;
    LONG prototypeShare = 33;
    LONG messageShare = 33;
    BOOL prototypeLabelsShown = TRUE;  // what the state gave while there is no prototype view
    BOOL skipNextOpen = FALSE;
    BOOL layoutChanging = FALSE;  // the shown script was applied for a layout being replaced
    DWORD savedSectionMode = 2;
    BOOL firstScript = TRUE;
    LONG activationGate = 0;
    QXVM_LIST breakpointList = nullptr;
    // Every line marker made (on the context heap): an edit that drops a line drops its data,
    // so the markers are freed from here.
    std::vector<LineMarker*> lineMarkers;
    BOOL noScript = FALSE;
    std::string lastSavedText;
    BOOL wsvFlag = FALSE;
    BOOL eventDeclaredLocally = FALSE;
    BOOL ancestorScriptShown = FALSE;   // an ancestor scripts the shown event (the mark)
    BOOL ancestorScriptLoaded = FALSE;  // and so Ancestor Script has one to show (the count)
    BOOL commitFailed = FALSE;
    DWORD forcedCompile = 0;           // nonzero: every apply runs as if the text were modified
    BOOL noStoredScript = FALSE;       // the shown function has no text of its own in the class
    TypeId declareClassId = QXVM_NONE_ID;  // the class whose declare section is shown
    DWORD auxiliaryValue = 0;              // a QXWSN_NEWSCRIPT request's, kept as given
    TypeId compileClassId = QXVM_NONE_ID;  // the class a save compiles (QXWSN_SETCOMPILECLASS)
    BOOL rebuildMissingArguments = FALSE;  // the function text reads its arguments from the class
    BYTE appliedMessageOptions = 0;        // the message options the shown event was applied with

    // The set-up's fields.
    char fileFilter[200] = {};
    const char* filterText = nullptr;
    const char* defaultExtension = nullptr;
    BOOL editorEnabled = FALSE;
    std::string savedText;  // the editor's text at the end of the set-up
    BOOL destroying = FALSE;
    // An allocation failed while the view was made or set up: its creator refuses the view.
    BOOL allocationFailed = FALSE;

    // The layout's fields.
    DWORD messagePaneShown = 0;
    BOOL messagePaneVisible = FALSE;
    BOOL mouseTracking = FALSE;
    DWORD hotPart = QXWS_PART_NONE;
    BOOL splitterDragging = FALSE;
    LONG selectorHeight = 0;
    RECT prototypeButton = {};
    RECT messageButton = {};
    RECT upperSplitter = {};
    RECT lowerSplitter = {};
    TOOLINFOA buttonTools[2] = {};
    char buttonTexts[2][250] = {};
    DWORD lastHitPart = QXWS_PART_NONE;
    // The splitter drag: the bar's place, which splitter (3 upper, 4 lower) and the bars' top limit.
    POINT dragBar = {};
    DWORD draggedSplitter = QXWS_PART_NONE;
    LONG dragTopLimit = 0;
    BOOL pressed = FALSE;

private:
    struct CaretLine {
        std::string text;
        LONG line = -1;
        LONG column = -1;
    };
    CaretLine ReadCaretLine();
    std::unique_ptr<CQXWS_ScriptEditContext> NewScriptChange(DWORD kind);
    void OpenScriptChangeGroup();
    void OnKeyDownReport(WPARAM key, BOOL hadSelection);
    void OnCharacterReport(WPARAM key);
    BOOL ShowsScriptOf(const CQXWS_ScriptEditContext* change) const;
    using RoutineDeletionStep = void (CQXWS_ScriptView::*)(CQXWS_ScriptEditContext*);
    BOOL StepsInEditor(CQXWS_ScriptEditContext* change, RoutineDeletionStep routineDeletionStep);
    void ClearScriptHistory();
    void ReplaceEditorText(const std::optional<std::string>& text);
    void AfterScriptUndoStep();
    void ReadSettings();
    void SetMessagePaneShown(BOOL shown);
    // Whether a script-service creator made its object; notes a failed allocation.
    bool Made(HRESULT result);
    void TakePainterWindows();
    TypeId PainterClassId();  // the painted object's class; none outside a control painter
public:
    // A stored script changed the object: the control painter's Save is offered.
    void MarkPainterModified();
private:
    DWORD ObjectKindOfPainter(UINT painterKind) const;
    void OnSetFocus(WPARAM previous);
    void RelayToTooltip(UINT message, WPARAM wParam, LPARAM lParam);
    void PlaceButtonTool(int index, const RECT& rect, UINT textId);
    void DrawButtonFace(HDC dc, int face, int x, int y);
    LONG ClampDragY(LONG y) const;
    std::string EventObjectPart(const char* className);
    // The entries of each paste list as it shows them (paste_special_lists.cpp).
    TypeId GroupMainClass(TypeId id) const;
    TypeId ApplicationClass() const;
    // most: the paste flags ask only whether a list has an entry, so they gather one.
    std::vector<std::string> GlobalVariableItems(size_t most = SIZE_MAX);
    std::vector<std::string> SharedVariableItems(size_t most = SIZE_MAX);
    std::vector<std::string> InstanceVariableItems(size_t most = SIZE_MAX);
    std::vector<std::string> ArgumentItems();
    std::vector<std::string> WindowItems();
    // whole: every pass, the names qualified and the object's own; else the passes the
    // availability counts.
    std::vector<std::string> ObjectItems(bool whole, size_t most = SIZE_MAX);
    const std::vector<std::string>& BuiltInFunctionNames();
    std::vector<std::string> UserFunctionItems(BOOL userDefined);
    LONG ShowPasteList(DWORD kind, const std::vector<std::string>& items);
};
