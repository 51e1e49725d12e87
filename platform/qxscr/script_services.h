// The four objects of the script services that a script view edits through: the editor control,
// the script selector above it, the compiler message pane below it and the breakpoint service.
// Each creator makes its object (and its child window under the view window) or answers
// E_OUTOFMEMORY and leaves nothing; the caller owns the one reference it hands out.
#pragma once

#include "platform/host/context_record.h"
#include "platform/qxscr/script_sites.h"

// {00E541C4-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXSCR_Editor, 0x00E541C4, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);
// {00E541C5-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXSCR_ScriptSelector, 0x00E541C5, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);
// {00E541C6-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXSCR_MessagePane, 0x00E541C6, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);
// {00E541C7-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXSCR_BreakpointService, 0x00E541C7, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);

inline constexpr char kQXSCR_EditorClass[] = "qxscripteditor";
inline constexpr char kQXSCR_SelectorClass[] = "qxscriptselector";
inline constexpr char kQXSCR_MessagePaneClass[] = "qxmessagepane";

// The editor's answer to a reader of its window besides WM_GETTEXT, EM_GETSEL and EM_GETMODIFY:
// the caret's line and column, both from 1, into the DWORDs wParam and lParam point to.
inline constexpr UINT QXSCR_EM_GETCARET = 0x04F0;
// The window style bit of an editor that refuses changes.
inline constexpr DWORD QXSCR_ES_READONLY = 0x0800;

// What an owner attaches to an editor line besides its data: a block made with QXVM_New that
// holds a reference on an object (null: none).
struct QXSCR_LineObject {
    IUnknown* object;
};

// The script editor control: the text as lines, the caret and a selection, typing, keys, the
// mouse and the clipboard. Lines are 0-based in GetCaretLine and 1-based in SetCaretLine; columns
// are 1-based in both. Offsets count the text with CR LF line ends.
struct IQXSCR_Editor : IUnknown {
    virtual HRESULT SetText(const char* text) = 0;
    // A copy on the context's heap with CR LF line ends, freed by the caller with QXVM_HeapFree.
    virtual HRESULT GetText(DWORD* length, char** text) = 0;
    virtual HRESULT GetTextLength(DWORD* length) = 0;
    virtual HRESULT IsModified(BOOL* modified) = 0;
    virtual HRESULT SetModified(BOOL modified) = 0;
    virtual HRESULT Enable(BOOL enable) = 0;
    virtual HRESULT SetReadOnly(BOOL readOnly) = 0;
    virtual HRESULT Activate() = 0;  // the keyboard focus
    virtual HRESULT Move(RECT rect) = 0;
    virtual HRESULT EndLoad() = 0;
    // The caret's line text (a heap copy as GetText's), its line from 0 and its column from 1.
    virtual HRESULT GetCaretLine(char** lineText, LONG* line, LONG* column) = 0;
    virtual HRESULT SetCaretLine(LONG line, LONG column) = 0;
    virtual HRESULT GetSelection(DWORD* start, DWORD* end) = 0;
    virtual HRESULT SetSelection(DWORD start, DWORD end) = 0;
    virtual HRESULT HasSelection(BOOL* selected) = 0;
    virtual HRESULT ReplaceSelection(const char* text) = 0;
    virtual HRESULT InsertAtCaret(const char* text) = 0;
    virtual HRESULT Cut() = 0;
    virtual HRESULT Copy() = 0;
    virtual HRESULT Paste() = 0;
    virtual HRESULT SelectAll() = 0;
    virtual HRESULT DeleteSelection() = 0;
    virtual HRESULT SetOption(DWORD option) = 0;
    virtual HRESULT SetSite(IQXWS_EditorSite* site) = 0;
    virtual HRESULT SetPopupDelay(DWORD milliseconds) = 0;
    virtual HRESULT GetFont(HFONT* font) = 0;
    // Services of the painter the editor's drops go through, held from Register to Revoke.
    virtual HRESULT RegisterService(IUnknown* service) = 0;
    virtual HRESULT RevokeService(IUnknown* service) = 0;
    virtual HRESULT DestroyControl() = 0;

    // Edits a program makes (the view's undo and redo): lines from 0, columns from 1 (0 reads as
    // 1). The caret goes to the end of the edit; the site hears nothing of them.
    // DeleteText takes the columns from..to, to included; past the line's end each further
    // column is the line break and the next line's characters.
    virtual HRESULT DeleteText(LONG line, LONG from, LONG to) = 0;
    virtual HRESULT InsertText(LONG line, LONG column, const char* text) = 0;
    // The first length bytes of the text as a new line before that line (past the last line: after it).
    virtual HRESULT InsertLine(LONG line, const char* text, LONG length) = 0;
    virtual HRESULT RemoveLineBreak(LONG line) = 0;  // joins the line with the next one
    // Nonzero puts "//" before each line of the selection (or the caret's line), 0 takes a
    // leading "//" away; a change a person could make, so the site hears of it.
    virtual HRESULT CommentLines(BOOL comment) = 0;
    // The editor's own history of the changes a person made, for a view without a painter's undo.
    virtual HRESULT Undo() = 0;
    virtual HRESULT CanUndo(BOOL* canUndo) = 0;
    // The search dialogs ("Find", "Replace") and the next match of the last search.
    virtual HRESULT Find() = 0;
    virtual HRESULT FindNext() = 0;
    virtual HRESULT Replace() = 0;
    virtual HRESULT GetSearchState(DWORD* busy) = 0;  // 1 while a search dialog is open
    virtual HRESULT HasSearchText(BOOL* has) = 0;
    virtual HRESULT GoToLineDialog() = 0;
    // The script's lines under the header on every page, through the run-time library's print
    // job (its next destination, else its "Output" setting, else "Script.pdf"): S_OK once both
    // files are written; E_FAIL after a message box when they could not be.
    virtual HRESULT Print(const char* header) = 0;
    virtual HRESULT ContextHelp() = 0;
    // The editor's own settings, kinds 0 to 7, applied without telling the site.
    virtual HRESULT Setting0(DWORD value) = 0;
    virtual HRESULT Setting1(DWORD value) = 0;
    virtual HRESULT Setting2(DWORD value) = 0;
    virtual HRESULT Setting3(DWORD value) = 0;
    virtual HRESULT Setting4(DWORD first, DWORD second) = 0;
    virtual HRESULT Setting5(DWORD first, DWORD second) = 0;
    virtual HRESULT Setting6(DWORD first, DWORD second) = 0;
    virtual HRESULT Setting7(DWORD a, DWORD b, DWORD c, DWORD d) = 0;
    // The site's relayed queries of kinds 1 and 2: the editor has nothing to say (answer 0).
    virtual HRESULT SiteQuery(DWORD first, DWORD second, DWORD* answer) = 0;
    // The host's editing command relayed to the editor: the selection deleted, as Delete does.
    virtual HRESULT RunHostCommand() = 0;
    virtual HRESULT QueryState(DWORD* state) = 0;  // bit 0: text selected, bit 1: modified
    virtual HRESULT NamePasted(const char* name) = 0;  // the last name a popup pasted
    // On: a pause of the popup delay after a typed character asks the site's CodeAssist.
    virtual HRESULT SetAutoPopup(DWORD on) = 0;
    // The top left of the caret's character cell, in screen coordinates.
    virtual HRESULT GetCaretScreenPoint(POINT* point) = 0;
    // The editor's pages of an Options sheet, filled into the page record: S_OK when it filled
    // one, S_FALSE when it has none of that number. The message page shows the message option
    // bits; the other values are the view's and not read.
    virtual HRESULT CreateOptionsPage(DWORD, DWORD, DWORD, DWORD, DWORD, DWORD messageOptions, char* optionText,
                                      DWORD* result, PROPSHEETPAGEA* page) = 0;
    virtual HRESULT CreateOptionsPage1(DWORD* result, PROPSHEETPAGEA* page) = 0;
    virtual HRESULT CreateOptionsPage2(char* optionText, DWORD flag, DWORD* result, PROPSHEETPAGEA* page, DWORD* second,
                                       DWORD, DWORD) = 0;
    // The owner's data of each line (lines from 0), kept with its line through edits and drawn
    // in the margin through the site's DrawMarginGlyph; E_INVALIDARG for a line not there.
    virtual HRESULT GetLineCount(LONG* count) = 0;
    virtual HRESULT GetLineData(LONG line, void** data) = 0;
    virtual HRESULT SetLineData(LONG line, void* data) = 0;
    // The owner's second slot of each line, an object holder kept with its line as the data is
    // (the owner releases what it attached); ResetLine empties both slots of the line.
    virtual HRESULT GetLineObject(LONG line, QXSCR_LineObject** holder) = 0;
    virtual HRESULT SetLineObject(LONG line, QXSCR_LineObject* holder) = 0;
    virtual HRESULT ResetLine(LONG line) = 0;
    // Asks for a file with the Open dialog (the filter's texts separated by commas, the default
    // extension; the flag is the view's 1) and inserts its text at the caret as one change:
    // S_FALSE when cancelled or read-only, E_FAIL once the person was told the file cannot be read.
    virtual HRESULT InsertFile(DWORD flag, const char* extension, const char* filter) = 0;
};

// The selector's setting: what its creator and SetContext give it.
struct QXSCR_SelectorSetting {
    BOOL eventScripts = FALSE;
    BOOL functionScripts = FALSE;
    BOOL menu = FALSE;
    const char* objectKindName = "";  // "Win", "Menu", "App", "GFun"
    // What the lists offer: E the objects' events and the "(Functions)" entry, O the object's
    // controls (a menu's items), A the ancestors list, G the global declare sections, I the
    // object's own declare sections, W the application's windows (none listed: the stand-in reads
    // no application's library).
    const char* letters = "";
    DWORD classId = 0;
    WORD routine = 0xFFFF;
    BOOL application = FALSE;
    BOOL objectFunctions = FALSE;
    BOOL globalFunction = FALSE;
};

// The script selector: three drop-down lists above the editor (objects, scripts, ancestors).
// A person's pick goes to the site's OnSelectorRequest; the operations here never call back.
struct IQXSCR_ScriptSelector : IUnknown {
    virtual HRESULT SetSite(IQXWS_SelectorSite* site) = 0;
    virtual HRESULT SetContext(const QXSCR_SelectorSetting* setting) = 0;
    virtual HRESULT LoadClass(DWORD classId) = 0;        // the painted object: its lists anew
    virtual HRESULT SetObjectClass(DWORD classId) = 0;   // the object chosen in the objects list
    virtual HRESULT SetCurrentClass(DWORD classId) = 0;
    virtual HRESULT ReloadObjects() = 0;
    // Shows the script as chosen: the class's entry, the kind name (null: an event) and routine.
    virtual HRESULT ShowItem(DWORD classId, WORD routine, const char* kindName, const char* routineName) = 0;
    virtual HRESULT ShowNoScript() = 0;
    virtual HRESULT ShowEvent(DWORD classId, WORD routine) = 0;
    virtual HRESULT ShowFunction(DWORD classId, WORD routine) = 0;
    virtual HRESULT SetCurrentRoutine(WORD routine) = 0;
    virtual HRESULT ResetRoutines() = 0;
    virtual HRESULT RefreshRoutines() = 0;
    virtual HRESULT RefreshLists() = 0;
    virtual HRESULT Refresh() = 0;
    virtual HRESULT Resync() = 0;
    virtual HRESULT RemoveScriptMark(DWORD classId, WORD routine) = 0;
    virtual HRESULT UpdateScriptMarks(BOOL events, DWORD classId) = 0;
    virtual HRESULT SetScriptFlags(DWORD flags) = 0;
    virtual HRESULT Enable(BOOL enable) = 0;
    virtual HRESULT SetListMode(DWORD mode) = 0;
    virtual HRESULT GetMode(DWORD* mode) = 0;
    virtual HRESULT SetMode(DWORD mode) = 0;
    // The three lists' widths in percent of the band, "40%40%20"; a copy of at most size - 1 bytes.
    virtual HRESULT GetLayoutState(char* state, DWORD size) = 0;
    virtual HRESULT SetLayoutState(const char* state) = 0;  // E_INVALIDARG: not three shares
    virtual HRESULT Layout(RECT rect, LONG* height) = 0;
    virtual HRESULT CloseDropDowns() = 0;
    // Renews the objects list when the controls changed while it could not be seen.
    virtual HRESULT RenewStaleObjects() = 0;
    // The ancestors list to that class (depth: how many classes above the chosen object it is,
    // 0 for the object itself or a class that is not one of its ancestors).
    virtual HRESULT SelectAncestor(DWORD classId, LONG* depth) = 0;
    // The class whose script the editor shows (an ancestor's while one is shown).
    virtual HRESULT SetShownClass(DWORD classId) = 0;
    // "Control", "Script" or "Ancestor" drops that list down; "Events" and "Functions" make the
    // scripts list offer the shown object's events or the functions. S_FALSE when the lists do
    // not offer functions, E_INVALIDARG for another name.
    virtual HRESULT DropDown(const char* name) = 0;
};

// The compiler message pane: its title over a list of messages, "LINE: text" a line.
struct IQXSCR_MessagePane : IUnknown {
    // Copies the compiler's messages (801 an error, the others warnings, left out unless the
    // pane's option bits take compiler warnings); has: whether any was copied.
    virtual HRESULT TakeCompileMessages(DWORD flag, BOOL* has) = 0;
    virtual HRESULT GetFirstError(DWORD flag, LONG* line, BOOL* noError) = 0;
    virtual HRESULT SetState(WPARAM state) = 0;
    virtual HRESULT Show(BOOL show) = 0;
    virtual HRESULT Clear() = 0;
    // Placed at the bottom of the rectangle: that share of its height, at least three lines.
    virtual HRESULT Layout(RECT rect, LONG* height, LONG share) = 0;
    virtual HRESULT Focus() = 0;  // the keyboard focus to the list of messages
};

// A breakpoint as the breakpoint service holds it: the class (group and class words), the
// routine, the line from 1, the two values the run-time keeps with it, whether it is enabled and
// the run-time window context it was set in. The service owns it; views hold pointers.
struct QXSCR_BreakpointRecord {
    WORD groupWord = 0;
    WORD classWord = 0;
    WORD routine = 0;
    DWORD line = 0;
    DWORD runtimeValue1 = 0;
    DWORD runtimeValue2 = 0;
    DWORD enabled = 0;
    WindowContextRecord* windowContext = nullptr;
};

// The breakpoint service of a script view. The breakpoints live in one store per context that
// every service of the context shares: each advised sink hears of every breakpoint added or
// removed through any of them.
struct IQXSCR_BreakpointService : IUnknown {
    virtual HRESULT Advise(IQXWS_BreakpointSink* sink) = 0;
    // Every breakpoint of the store reported again to the sink (OnBreakpointAdded).
    virtual HRESULT Attach(DWORD* reported, ContextRecord* context, DWORD first, DWORD second) = 0;
    // 1: every breakpoint the sink was told of removed (the other sinks hear of it) and the sink
    // kept; 0: the sink is told nothing more.
    virtual HRESULT Detach(DWORD flag) = 0;
    // Adds the breakpoint (every sink hears OnBreakpointAdded) or, when the store holds one of
    // that class, routine and line, changes its enabled flag (nobody is told).
    virtual HRESULT SetBreakpoint(DWORD classId, WORD routine, DWORD line, DWORD enabled, DWORD value1, DWORD value2,
                                  DWORD reserved, ContextRecord* context, DWORD flag) = 0;
    // Removes it (every sink hears OnBreakpointRemoved first); S_FALSE when there is none.
    virtual HRESULT RemoveBreakpoint(DWORD classId, WORD routine, DWORD line) = 0;
    // A view's marker of the breakpoint went: only noted, the breakpoint stays.
    virtual HRESULT MarkerCleared(DWORD classId, WORD routine, DWORD line) = 0;
};

HRESULT QXSCR_CreateEditor(ContextRecord* context, HWND parent, DWORD a, DWORD b, DWORD c, DWORD d,
                           BOOL functionsShown, DWORD e, DWORD f, IQXSCR_Editor** editor);
HRESULT QXSCR_CreateScriptSelector(ContextRecord* context, BOOL eventScripts, BOOL functionScripts, BOOL menu,
                                   const char* objectKindName, const char* letters, HWND parent, DWORD classId,
                                   WORD routine, BOOL application, BOOL objectFunctions, BOOL globalFunction,
                                   IQXSCR_Editor* editor, IQXSCR_ScriptSelector** selector);
HRESULT QXSCR_CreateMessagePane(ContextRecord* context, IQXSCR_Editor* editor, BYTE optionBits, HWND parent,
                                const char* title, IQXSCR_MessagePane** pane);
HRESULT QXSCR_CreateBreakpointService(ContextRecord* context, HWND parent, IQXSCR_BreakpointService** service);
