// CQXWS_ControlPainter: the painter base of every painter that edits an object with controls
// on a layout surface (window, user object, application, menu and form painters). It registers
// itself in its service container under IQXWS_ControlPainter, so that design-time objects,
// undo units and views reach it by asking the container, and listens on the painter's bus.
//
// It keeps the state the surface, the design-time objects, the clipboard and the undo units
// share, answers the frame's requests that arrive as window messages (placing a user object,
// describing the painter, activating it for an entry, the SQL painter hand-over), turns
// command states into menu states and stores the view layout of its object kind on close.
//
// Ownership: the control list and the selection list live on the painter's heap from window
// creation until WM_NCDESTROY; the control list holds one reference on each design-time object
// (QXWS_DeleteAllControls drops them), the selection list borrows them. The painter owns its
// fonts, pen, bitmaps and heap texts (KeptString, SqlPoke) and frees them on destroy.
//
// The painted object's library is the text of its class group (GroupText), its flags word
// FrameFlags.
#pragma once

#include <optional>
#include <vector>

#include "framework/controls/control_list_places.h"
#include "framework/controls/control_list_tally.h"
#include "framework/controls/control_name_index.h"
#include "framework/controls/control_window_index.h"
#include "framework/controls/painter_kind_traits.h"
#include "framework/painter/painter.h"
#include "framework/types/type_info_service.h"

class CQX_Dialog;
class CQXWS_CodeAssistHost;
class CQXWS_Object;
struct CQXWS_SelectionRecord;
struct CommandStateList;

// Kinds of controls painter (PainterKind).
enum QXWS_ControlPainterKind : UINT {
    QXWS_PAINTER_USER_OBJECT = 1,
    QXWS_PAINTER_WINDOW = 2,
    QXWS_PAINTER_FORM = 3,
    QXWS_PAINTER_APPLICATION = 4,
    QXWS_PAINTER_MENU = 5,
};

// Kinds of user object (UserObjectKind).
enum QXWS_UserObjectKind : UINT {
    QXWS_USER_OBJECT_VISUAL = 1,
    QXWS_USER_OBJECT_NONVISUAL = 2,
};

// What the mouse is doing on the surface (MouseMode); 1 to 8 resize by a handle.
enum QXWS_SurfaceMouseMode : LONG {
    QXWS_MOUSE_IDLE = -1,
    QXWS_MOUSE_MOVING = 0,
    QXWS_MOUSE_RUBBER_BAND = 9,
    QXWS_MOUSE_PLACING = 10,
    QXWS_MOUSE_SIZING_WINDOW = 11,
};

// Frame requests that arrive at the painter window as messages.
enum QXWS_FrameRequest : UINT {
    QXWS_REQ_PLACE_USER_OBJECT = 0x406,
    QXWS_REQ_RELOAD_ROWSHEETS = 0x409,
    QXWS_REQ_INIT_STATUS_BAR = 0x40F,
    QXWS_REQ_TOOLBAR_SET = 0x41E,
    QXWS_REQ_SQL_PAINTER_STARTED = 0x425,
    QXWS_REQ_SQL_TEXT = 0x426,
    QXWS_REQ_SQL_PAINTER_CLOSED = 0x427,
    QXWS_REQ_REPUBLISH_SELECTION = 0x428,
    QXWS_REQ_DESCRIBE_PAINTER = 0x437,
    QXWS_REQ_ACTIVATE_FOR_ENTRY = 0x438,
    QXWS_REQ_RELAY_TO_VIEWS = 0x439,
};

// StyleBarRefresh bits: what the style bar must show again for the selection.
enum QXWS_StyleBarRefreshBit : UINT {
    QXWS_STYLE_BAR_BORDER = 0x1,
    QXWS_STYLE_BAR_COLOURS = 0x2,
    QXWS_STYLE_BAR_FONT = 0x4,
    QXWS_STYLE_BAR_ALIGNMENT = 0x8,
    QXWS_STYLE_BAR_AUTOSIZE = 0x10,
    QXWS_STYLE_BAR_TEXT = 0x20,
};

// The record of a pending data-source request that waits for a SQL painter's text.
struct QXWS_SqlPokeRecord {
    char* Text;        // on the painter heap, the record's
    UINT CommandWord;  // posted to the painter window when the SQL painter closes
};

class CQXWS_ControlPainter : public CQXWS_Painter {
public:
    // Registers the painter under IQXWS_ControlPainter, advises it on the bus and makes its
    // selection list on the context's heap; PainterKind is set by the derived painter before
    // its window exists.
    explicit CQXWS_ControlPainter(ContextRecord* context);
    ~CQXWS_ControlPainter() override;

    // The painter behind the service registered under IQXWS_ControlPainter (no reference added).
    static CQXWS_ControlPainter* FromService(IUnknown* service) {
        return static_cast<CQXWS_ControlPainter*>(static_cast<IQXWS_NotifySink*>(service));
    }

    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreateWindow(CREATESTRUCTA* create) override;
    void OnDestroyWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode) override;
    // Ask the script or structure views to begin a new entry, making the view when none answers.
    LONG NewEvent();
    LONG NewFunction();
    LONG NewStructure();

    // The style bar's commands on the selected objects (the painted object when none is
    // selected), each one "Property Change" undo step: a border entry (1760-1772), a colour as
    // text or background colour, the bar's font (only what differs from an object's font), an
    // alignment button (1092, 1094, 1096).
    void SetBorder(UINT commandId);
    void SetColor(COLORREF colour, BOOL text);
    void SetFont(const LOGFONTA& font);
    void SetAlignment(UINT commandId);
    // The text box's edit becomes the text of the one selected object that has a text.
    void OnStyleBarTextChanged(HWND textBox);
    // At WM_INITMENU: the File and Insert items' states, and the style bar refreshed for what
    // StyleBarRefresh asks (each refresher clears its bit and looks at the first selected
    // object, or the painted object when nothing is selected).
    void UpdateMenuStates();
    void RefreshStyleBarBorder();
    void RefreshStyleBarColors();
    void RefreshStyleBarFont();
    void RefreshStyleBarAlignment();
    void RefreshAutosizeHeight();
    void RefreshStyleBarText();
    // Shows the text in the style bar's text box, enabled or not, under StyleBarTextUpdating:
    // the change the box then reports is the painter's own write, not an edit of the selection.
    void ShowStyleBarText(const char* text, BOOL enable);

    // The page the painter's Options sheet shows in place of the General page, or null; the
    // caller owns it once the sheet has closed (the menu painter's prefix page).
    virtual CQX_Dialog* CreateOwnOptionsPage() { return nullptr; }

    // The object kind code a painter request carries for this painter's kind (1002 window ...).
    WORD RequestKindCode() const;
    // The painted object's library path ("" without a painted object).
    const char* PaintedLibrary() const;

    UINT ScriptsEnabled = 1;
    UINT Default3D = 0;
    UINT GridOn = 0;
    UINT GridShow = 0;
    UINT SurfaceButtonFlag = 0;
    UINT ClearingSelection = 0;
    UINT StatusHeld = 0;
    // While a run of selection changes holds its current-class broadcasts (selection.cpp), the
    // object the run's last change made current; the run ends with the one broadcast for it.
    std::optional<CQXWS_Object*>* HeldCurrent = nullptr;
    UINT TabOrderMode = 0;
    UINT Modified = 0;        // 1 once the edited object changed; saving clears it
    UINT ShowInvisibles = 0;  // invisible controls are shown on the surface
    UINT StyleBarTextUpdating = 0;
    UINT SelectionFlag = 1;
    UINT FontUnderline = 0;
    UINT HyperlinkFontUnderline = 1;
    char FalseText[20] = {};
    char TabOrderDigits[4] = {};
    char TrueText[20] = {};
    char PlacingUserObject[121] = {};  // the user object the next click on the surface places
    UINT StyleBarColors[9] = {};  // the colour pairs by style-bar colour kind (captions_status.h)
    HINSTANCE Instance = nullptr;
    HBITMAP FormatBitmaps[10] = {};  // of the Format commands, from the host's resource module
    HCURSOR CrossCursor = nullptr;
    HFONT PainterFont = nullptr;
    HMENU SurfaceMenus[8] = {};  // the surface's context menus
    HMENU PopupMenu = nullptr;   // the popup being shown
    HMENU FurtherPopups[2] = {};
    HPEN OutlinePen = nullptr;
    HWND SqlPainterWindow = nullptr;
    HWND SurfaceHost = nullptr;
    HWND SurfaceWindow = nullptr;
    HWND MdiChildFrame = nullptr;
    HWND SqlRequester = nullptr;
    HWND PainterWindow = nullptr;
    UINT CurrentAlign = 0;
    POINT SurfaceOrigin = {};
    RECT SurfaceFrame = {};  // the surface's screen rectangle when the layout view last painted
    UINT HandleHeight = 0;
    UINT HandleWidth = 0;
    UINT CurrentTool = 0;
    UINT SendingToControl = 0;
    UINT GridX = 0;
    UINT GridY = 0;
    LONG MouseMode = 0;  // QXWS_SurfaceMouseMode
    UINT PaintBatchDepth = 0;             // open CQXWS_PaintBatch scopes
    std::vector<HWND> DeferredRepaints;  // windows to paint when the outermost batch closes
    // While the surface repaints: the selected controls whose own repaint inside it drew their
    // handles, which the surface then need not draw again.
    std::vector<const CQXWS_Object*>* HandlesDrawnInSurfacePaint = nullptr;
    UINT ScriptCommandId = 0;
    UINT PendingCommand = 0;
    LONG DebugFile = 0;
    UINT StyleBarBorders[3] = {};
    UINT StyleBarRefresh = 0;
    UINT ComboDropSize = 0;
    char* KeptNames[5] = {};
    // A picture name a picture control was given, on the painter heap, until its next ApplyStyle
    // takes it.
    char* PendingPictureName = nullptr;
    char* PendingDisabledName = nullptr;
    // The DataObject a rowsheet control was given (or the reload command asks for), on the
    // painter heap, until the next ApplyStyle of a rowsheet control that shows another takes it.
    char* ReloadDataObject = nullptr;
    DWORD PlacingClass = 0;
    WORD PaintedTypeCode = 0;
    WORD PlacingGroup = 0;
    void* PlacingInstance = nullptr;
    POINT DragOrigin = {};
    POINT PopupPoint = {};
    ContextRecord* Context;   // the painter's context record (not owned)
    UINT PainterKind = 0;     // QXWS_ControlPainterKind
    UINT UserObjectKind = 0;  // QXWS_UserObjectKind, for user objects
    UINT SurfaceMode = 0;     // the creation mode handed to QXWS_CreatePaintSurface (a QXWS_PaintSurfaceMode)
    CQXWS_Object* PaintedObject = nullptr;  // borrowed: the design-time object of the painted object
    CQXWS_Object* HitObject = nullptr;
    CQXWS_Object* CurrentControl = nullptr;
    CQXWS_Object* DragObject = nullptr;
    CQXWS_Object* TabOrderCurrent = nullptr;
    CQXWS_Object* LastAdded = nullptr;
    CQXWS_Object* TabOrderContainer = nullptr;
    QXVM_LIST ControlList = nullptr;    // every design-time object of the surface
    QXVM_LIST SelectionList = nullptr;  // the selected design-time objects, in selection order
    // The record of the latest undo snapshot of the selection, not held: snapshots taken while
    // the selection still equals it share it, and its last holder clears this.
    CQXWS_SelectionRecord* LatestSelectionRecord = nullptr;
    CQXWS_ControlWindowIndex WindowIndex;  // the window look-ups' answers (surface/control_records.h)
    CQXWS_ControlNameIndex ControlNames;   // the names the listed controls take (surface/control_adding.h)
    CQXWS_ControlListTally ControlTally;   // what the listed controls are, counted (control_list_tally.h)
    CQXWS_ControlListPlaces ControlPlaces; // the listed controls' places, copied (control_list_places.h)
    void* DbCatalog = nullptr;  // the form painter's database structure; nothing makes one yet
    QXVM_HEAP Heap;  // the context's heap (not owned)
    CQXWS_ControlPainter* Self = nullptr;
    QXWS_SqlPokeRecord* SqlPoke = nullptr;
    QXVM_OlePending* PendingOleStorage = nullptr;
    RECT RubberBand = {};
    UINT HeapGroup = 0;
    CQX_IfacePtr<CQXWS_CodeAssistHost> CodeAssistHost;  // from construction
    char* KeptString = nullptr;      // the text of the last QXWSN_KEEPSTRING, on the context heap
    HMENU MenuHandle = nullptr;      // the menu of the last WM_INITMENU
    UINT ButtonDownTime = 0;
    LONG_PTR OldWindowLong = 0;

protected:
    bool IsWhole() const override {
        return CQXWS_Painter::IsWhole() && SelectionList != nullptr && registered_ && advised_ && nonVisualsRegistered_ &&
               CodeAssistHost != nullptr;
    }

private:
    void MessageHook(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT PlaceUserObject(LPARAM text);
    LRESULT DescribePainter(LPARAM request);
    LRESULT ActivateForEntry(LPARAM request);
    LRESULT TakeSqlText(WPARAM sender, LPARAM block);
    LRESULT SqlPainterClosed();
    void ApplyCommandStates(const CommandStateList* list);
    void StoreLayout();
    // The style bar's font and colour notifications; true for the one the painter answers 1.
    bool StyleBarNotify(const NMHDR* header);

    bool registered_ = false;
    bool advised_ = false;
    bool nonVisualsRegistered_ = false;  // the non-visual object container is a service of the container
};

// Deletes every control of the painter: the selection list is emptied first, then the control
// list from its last item (the main object first) backwards.
void QXWS_DeleteAllControls(CQXWS_ControlPainter* painter);
// Drops the painter's reference on a control; with unlockGroup its class group's lock goes too.
extern "C" void QXWS_ObjectControlDelete(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL unlockGroup);
// Takes the surface window down before the surface is rebuilt, with every control on it.
void QXWS_DestroySurfaceWindow(CQXWS_ControlPainter* painter);
// Goes to the location the text names (an event, a function, a structure, a view).
void QXWS_GoToLocation(CQXWS_ControlPainter* painter, const char* location);
