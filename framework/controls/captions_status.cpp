/*
 * Keeps what surrounds a painter's drawing area in step with its state: window caption, status
 * panes, style bar, script command and the stored grid and 3D settings. The painter record is the
 * shared state: loaders and resets fill its fields, and the display functions pass them to the
 * QXSYS calls or to Windows. A caption is built in two steps, first name, change mark and
 * environment, then ancestor and title format. The style bar remembers colours and borders per
 * kind of control, so showing a value usually also stores it.
 */
#include "framework/controls/captions_status.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "framework/controls/painter_kind_traits.h"
#include "framework/module/module_strings.h"
#include "framework/module/module_startup.h"
#include "framework/painter/command_ids.h"
#include "platform/host/context_services.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "resources/string_ids.h"
#include "surface/objects/form_object.h"
#include "surface/objects/object_root.h"
#include "surface/surface_pending.h"

namespace {

constexpr int kTextSize = 260;
// GetWindowTextA fills a 260-byte buffer with at most 259 characters and a terminator. Comparing
// only that many keeps a longer caption from looking changed on every call.
constexpr int kCaptionCompared = 259;

// The settings of the "Window" section and the painter field each is kept in.
struct WindowSetting {
    UINT keyId;
    int defaultValue;
    // The member pointer lets one load and one save function serve every setting, so a new setting
    // needs only a table entry.
    UINT CQXWS_ControlPainter::*field;
};
constexpr WindowSetting kDefault3D{QXWS_IDS_DEFAULT3D_KEY, 1, &CQXWS_ControlPainter::Default3D};
constexpr WindowSetting kGridShow{QXWS_IDS_GRID_SHOW_KEY, 0, &CQXWS_ControlPainter::GridShow};
constexpr WindowSetting kGridSettings[] = {
    {QXWS_IDS_GRID_ON_KEY, 1, &CQXWS_ControlPainter::GridOn},
    kGridShow,
    {QXWS_IDS_GRID_X_KEY, 8, &CQXWS_ControlPainter::GridX},
    {QXWS_IDS_GRID_Y_KEY, 8, &CQXWS_ControlPainter::GridY},
};
constexpr DWORD kGridHiddenOptions = 0x2 | 0x4 | 0x8;
constexpr int kSmallestGridCell = 1;
constexpr int kDefaultGridCell = 8;

void LoadSetting(CQXWS_ControlPainter* painter, const WindowSetting& setting) {
    std::string section = QXWS_LoadModuleString(QXWS_IDS_WINDOW_SECTION, kTextSize);
    std::string key = QXWS_LoadModuleString(setting.keyId, kTextSize);
    // The profile's int is stored in a UINT field. A negative value becomes a very large one here
    // and turns negative again when cast back to int, as SaveSetting and the grid check do.
    painter->*setting.field =
        static_cast<UINT>(QXSYS_GetProfileInt(painter->Context, section.c_str(), key.c_str(), setting.defaultValue));
}

void SaveSetting(CQXWS_ControlPainter* painter, const WindowSetting& setting) {
    char value[16];
    std::snprintf(value, sizeof value, "%i", static_cast<int>(painter->*setting.field));
    QXSYS_SetProfileString(painter->Context, QXWS_LoadModuleString(QXWS_IDS_WINDOW_SECTION, kTextSize).c_str(), QXWS_LoadModuleString(setting.keyId, kTextSize).c_str(), value);
}

struct PainterTitle {
    UINT painterKind;
    UINT stringId;
};
constexpr PainterTitle kPainterTitles[] = {
    {QXWS_PAINTER_USER_OBJECT, QXWS_IDS_USER_OBJECT_TITLE}, {QXWS_PAINTER_WINDOW, QXWS_IDS_WINDOW_TITLE},
    {QXWS_PAINTER_FORM, QXWS_IDS_FORM_TITLE},               {QXWS_PAINTER_APPLICATION, QXWS_IDS_APPLICATION_TITLE},
    {QXWS_PAINTER_MENU, QXWS_IDS_MENU_TITLE},
};

// The title format of the painter's kind ("%s - Window" ...).
std::string TitleFormat(const CQXWS_ControlPainter* painter) {
    for (const PainterTitle& title : kPainterTitles)
        if (title.painterKind == painter->PainterKind) return QXWS_LoadModuleString(title.stringId, kTextSize);
    // A painter kind missing from the table gets the window title.
    return QXWS_LoadModuleString(QXWS_IDS_WINDOW_TITLE, kTextSize);
}

// The format must contain exactly one string field, because a single argument is passed. The
// buffer has the 1,024 bytes to which wsprintfA limits its output.
std::string Format1(const std::string& format, const std::string& value) {
    char text[1024];
    wsprintfA(text, format.c_str(), value.c_str());
    return text;
}

// A status line value in the painted object's units.
int Units(LONG pixels, int axis) { return static_cast<int>(QXVM_PixelsToUnits(pixels, axis)); }

// A line control or a form's line object.
bool IsLineOrFormLine(const CQXWS_Object* control) {
    return control->TypeCode == QXVM_CLASS_LINE || QXWS_FormObjectKindOf(control) == QXWS_FORM_OBJECT_LINE;
}

// The place text of pane 2 for one selected control. A line's definition holds its end point
// where other controls hold their size.
std::string PlaceText(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    RECT place{};
    // During a mouse operation the definition still holds the old place, so the cached rectangle
    // is shown instead. That needs the mouse captured, a mouse mode other than idle and no popup
    // menu open. With neither a live operation nor a definition, the place stays all zeros.
    bool live = GetCapture() != nullptr && painter->MouseMode != QXWS_MOUSE_IDLE && painter->PopupMenu == nullptr;
    bool line = IsLineOrFormLine(control);
    if (live) {
        place = control->CachedRect;
    } else if (control->Definition != nullptr) {
        const ControlDefinition& definition = *control->Definition;
        // For a line, Width and Height already are the end point and go in unchanged. For another
        // control, X 10, Y 20, Width 100, Height 50 gives the rectangle 10,20,110,70, whose
        // differences below give back 100 and 50 before conversion to units.
        place = line ? RECT{definition.X, definition.Y, definition.Width, definition.Height}
                     : RECT{definition.X, definition.Y, definition.X + definition.Width, definition.Y + definition.Height};
    }
    char text[64];
    if (line) {
        std::snprintf(text, sizeof text, "%i,%i - %i,%i", Units(place.left, QXVM_PIXELS_TO_UNITS_X),
                      Units(place.top, QXVM_PIXELS_TO_UNITS_Y), Units(place.right, QXVM_PIXELS_TO_UNITS_X),
                      Units(place.bottom, QXVM_PIXELS_TO_UNITS_Y));
    } else {
        std::snprintf(text, sizeof text, "%i,%i %ix%i", Units(place.left, QXVM_PIXELS_TO_UNITS_X),
                      Units(place.top, QXVM_PIXELS_TO_UNITS_Y), Units(place.right - place.left, QXVM_PIXELS_TO_UNITS_X),
                      Units(place.bottom - place.top, QXVM_PIXELS_TO_UNITS_Y));
    }
    return text;
}

constexpr UINT kAlignButtons[] = {QXWS_CMD_ALIGN_TEXT_LEFT, QXWS_CMD_ALIGN_TEXT_CENTER, QXWS_CMD_ALIGN_TEXT_RIGHT};

}  // namespace

void QXWS_UtilLoadDefault3D(CQXWS_ControlPainter* painter) { LoadSetting(painter, kDefault3D); }
void QXWS_UtilSaveDefault3D(CQXWS_ControlPainter* painter) { SaveSetting(painter, kDefault3D); }

// GridShow stays 0 while the environment hides the grid; a cell below 1 reads as 8.
void QXWS_UtilLoadGridOptions(CQXWS_ControlPainter* painter) {
    bool gridHidden = (painter->Context->OptionFlags & kGridHiddenOptions) != 0;
    for (const WindowSetting& setting : kGridSettings) {
        // The entry is recognised by its field, not its position, so the table can be reordered.
        // The stored setting is not read in this case.
        if (gridHidden && setting.field == kGridShow.field) {
            painter->GridShow = 0;
            continue;
        }
        LoadSetting(painter, setting);
    }
    // The cast makes a negative setting count as below 1. Without it, a stored -4 would be read as
    // 4294967292 and pass as a valid cell size.
    for (UINT* cell : {&painter->GridX, &painter->GridY})
        if (static_cast<int>(*cell) < kSmallestGridCell) *cell = kDefaultGridCell;
}

void QXWS_UtilSaveGridOptions(CQXWS_ControlPainter* painter) {
    for (const WindowSetting& setting : kGridSettings) SaveSetting(painter, setting);
}

void QXWS_UtilPainterTitle(CQXWS_ControlPainter* painter, char* title, size_t size) {
    std::string format = TitleFormat(painter);
    // Skips the five characters "%s - " at the front of the title format, so "%s - Window" gives
    // "Window". Each title string must keep that prefix length. A format of five characters or
    // fewer gives an empty title, and a long title is cut to fit size.
    lstrcpynA(title, format.size() > 5 ? format.c_str() + 5 : "", static_cast<int>(size));
}

int QXWS_UtilMessageBox(CQXWS_ControlPainter* painter, HWND owner, UINT stringId, UINT style) {
    char title[kTextSize];
    QXWS_UtilPainterTitle(painter, title, sizeof title);
    return MessageBoxA(owner, QXWS_LoadModuleString(stringId, kTextSize).c_str(), title, style);
}

// Asks the host's service provider for the caption context and reads the environment's caption
// from it. Returns false, with *text untouched, when the provider, service or context is
// unavailable. Once the context is reached the result is true, even if the caption itself is null
// and reads as empty.
bool QXWS_EnvironmentCaption(ContextRecord* context, const char* library, std::string* text) {
    IQXWS_ServiceProvider* provider = context->ServiceProvider;
    if (provider == nullptr) return false;
    IUnknown* service = nullptr;
    if (FAILED(provider->QueryService(IID_IQXWS_CaptionContextService, reinterpret_cast<void**>(&service))) || service == nullptr)
        return false;
    // Each interface goes into a holder as soon as it is obtained, so the early returns need no
    // release code of their own.
    CQX_IfacePtr<IUnknown> heldService;
    heldService.Attach(service);
    IQXWS_CaptionContext* captionContext = nullptr;
    if (FAILED(service->QueryInterface(IID_IQXWS_CaptionContext, reinterpret_cast<void**>(&captionContext))) || captionContext == nullptr)
        return false;
    CQX_IfacePtr<IQXWS_CaptionContext> heldContext;
    heldContext.Attach(captionContext);
    IQXVM_String* caption = nullptr;
    captionContext->GetCaption(&caption);
    CQX_IfacePtr<IQXVM_String> heldCaption;
    heldCaption.Attach(caption);
    const char* captionText = nullptr;
    if (caption != nullptr) caption->GetText(&captionText);
    *text = captionText != nullptr ? captionText : "";
    // The parentheses look unbalanced because QXWS_UtilSetCaption adds the outer pair. Caption
    // "Dev" and library "app" make "Dev) (app" here, which becomes "(Dev) (app)" there.
    if (library != nullptr && library[0] != '\0') *text += std::string(") (") + library;
    return true;
}

// Builds the part of the caption that describes the object, then leaves the rest to
// QXWS_UtilFormatCaption. A modified "w_main" in environment "Dev" and library "app" gives "w_main
// * (Dev) (app)". A null or empty name shows the untitled text.
void QXWS_UtilSetCaption(CQXWS_ControlPainter* painter, const char* name, const char* ancestor) {
    // A window or user object made from a system class ("window") is not shown as inherited.
    if (ancestor != nullptr && ancestor[0] != '\0' && painter->Context->ClassTable != nullptr) {
        WORD group = QXVM_NO_GROUP;
        // The lookup has to come first, since it fills in the group that the second half of the
        // condition tests.
        if (!QXVM_IsNoneClass(QXVM_LookupClass(painter->Context->ClassTable, ancestor, &group)) &&
            group == QXVM_SYSTEM_GROUP)
            ancestor = nullptr;
    }
    bool named = name != nullptr && name[0] != '\0';
    std::string shown = named ? name : QXWS_LoadModuleString(QXWS_IDS_UNTITLED, kTextSize);
    // The library is looked up only for a named object. It reaches the caption through the
    // environment text, so without a caption context it is not shown either.
    const char* library = named && painter->PaintedObject != nullptr ? painter->PaintedObject->GroupText() : nullptr;
    std::string environment;
    std::string caption = shown;
    if (painter->Modified != 0) caption += " *";
    if (QXWS_EnvironmentCaption(painter->Context, library, &environment)) caption += " (" + environment + ")";
    QXWS_UtilFormatCaption(painter, caption.c_str(), ancestor);
}

void QXWS_UtilFormatCaption(CQXWS_ControlPainter* painter, const char* caption, const char* ancestor) {
    std::string text = caption;
    // The ancestor appears only for painter kinds whose traits ask for it. The inherited format
    // must take the caption first and the ancestor second, in the order they are passed.
    if (ancestor != nullptr && ancestor[0] != '\0' && QXWS_PainterKindTraitsOf(painter).captionNamesAncestor) {
        char inherited[1024];
        wsprintfA(inherited, QXWS_LoadModuleString(QXWS_IDS_INHERITED_FROM, kTextSize).c_str(), caption, ancestor);
        text = inherited;
    }
    text = Format1(TitleFormat(painter), text);
    char current[kTextSize] = {};
    GetWindowTextA(painter->MdiChildFrame, current, sizeof current);
    // An unchanged caption is left alone, which avoids a repaint of the title and a needless menu
    // refresh.
    if (std::strncmp(current, text.c_str(), kCaptionCompared) == 0) return;
    SetWindowTextA(painter->MdiChildFrame, text.c_str());
    // The MDI client's window menu lists the child titles, so it is refreshed after the new title
    // is set. Posting lets the current work finish first.
    PostMessageA(painter->Context->MdiClient, WM_MDIREFRESHMENU, 0, 0);
}

// Fills pane 1 with the selected control's name and pane 2 with its place. Does nothing while the
// status line is held or before a selection list exists.
void QXWS_UtilStatusReset(CQXWS_ControlPainter* painter) {
    if (painter->StatusHeld != 0 || painter->SelectionList == nullptr) return;
    // Walking the list moves its own current position. Saving and restoring it lets a caller that
    // is itself partway through the selection continue from where it was.
    QXVM_LISTPOS saved = QXVM_ListSavePos(painter->SelectionList);
    auto* first = static_cast<CQXWS_Object*>(QXVM_ListFirst(painter->SelectionList));
    bool several = first != nullptr && QXVM_ListNext(painter->SelectionList) != nullptr;
    QXVM_ListRestorePos(painter->SelectionList, saved);
    std::string name;
    std::string place;
    if (first == nullptr) {
        name = QXWS_LoadModuleString(QXWS_IDS_NOTHING_SELECTED, kTextSize);
    } else if (several) {
        name = QXWS_LoadModuleString(QXWS_IDS_GROUP_SELECTED, kTextSize);
    } else {
        name = Format1(QXWS_LoadModuleString(QXWS_IDS_NAME_OF_SELECTION, kTextSize), first->Name());
        place = PlaceText(painter, first);
    }
    QXSYS_SetStatusPaneText(painter->Window(), 1, name.c_str());
    // The place is empty for no selection or a group, so this call also clears what an earlier
    // single selection left in the pane.
    QXSYS_SetStatusPaneText(painter->Window(), 2, place.c_str());
}

// System services copy the layout, so the painter's block and buffers go at once.
void QXWS_UtilInitStatusBar(CQXWS_ControlPainter* painter, UINT width) {
    constexpr UINT kNarrowest = 12;
    auto* layout = static_cast<StatusPaneLayout*>(QXVM_HeapAlloc(painter->Heap, sizeof(StatusPaneLayout), 0));
    if (layout == nullptr) return;
    // The narrow case sets only messageWidth and relies on this clearing for a pane count of 0.
    std::memset(layout, 0, sizeof *layout);
    // The layout points into these buffers, so they must stay in scope until QXSYS_InitStatusPanes
    // returns.
    char buffers[3][121] = {};
    if (width >= kNarrowest) {
        DWORD usable = width - 6;
        DWORD pane = usable / 8;
        layout->paneCount = 3;
        layout->messageWidth = usable - 3 * (pane + 2);
        DWORD x = layout->messageWidth + 2;
        for (int i = 0; i < 3; ++i) {
            layout->panes[i] = {x, pane, buffers[i], 0};
            x += pane + 2;
        }
    } else {
        layout->messageWidth = 2;
    }
    QXSYS_InitStatusPanes(painter->Context, painter->Window(), layout);
    QXVM_HeapFree(painter->Heap, layout);
    // The panes start out with empty texts, so they are filled from the selection once they exist.
    QXWS_UtilStatusReset(painter);
}

void QXWS_UtilSetCurrentAlign(CQXWS_ControlPainter* painter) {
    // The three buttons act as a radio group: the one equal to CurrentAlign is checked and the
    // others get state 0. If CurrentAlign holds some other value, none is checked.
    for (UINT button : kAlignButtons)
        QXSYS_SetCommandState(painter->Context, painter->Window(), button, button == painter->CurrentAlign ? kCommandChecked : 0);
}

// The script command has two ids, one for an object with a script and one for an object without.
// ScriptCommandId records which of them the toolbar and menu carry now, and nothing happens if it
// is already the wanted one.
void QXWS_UtilSetScriptCommandId(CQXWS_ControlPainter* painter, BOOL hasScript) {
    UINT wanted = hasScript ? QXWS_CMD_SCRIPT_OF_CONTROL : QXWS_CMD_SCRIPT;
    if (painter->ScriptCommandId == wanted) return;
    QXSYS_ReplaceCommandId(painter->Context, painter->Window(), painter->ScriptCommandId, wanted);
    if (painter->MenuHandle != nullptr) {
        char text[kTextSize] = {};
        // ModifyMenuA replaces the item's text along with its id, so the present text is read
        // first and handed back.
        GetMenuStringA(painter->MenuHandle, painter->ScriptCommandId, text, sizeof text, MF_BYCOMMAND);
        ModifyMenuA(painter->MenuHandle, painter->ScriptCommandId, MF_BYCOMMAND | MF_STRING, wanted, text);
    }
    // This comes last because the toolbar and menu replacements above both find the item by its
    // old id.
    painter->ScriptCommandId = wanted;
}

void QXWS_UtilUpdateScriptCommand(CQXWS_ControlPainter* painter) {
    if (painter->PaintedObject == nullptr) return;
    QXWS_UtilSetScriptCommandId(painter, QXVM_ClassOp2014(painter->Context->ClassTable, painter->PaintedObject->ClassId));
}

void QXWS_UtilCheckMenuItem(CQXWS_ControlPainter* painter, UINT command, BOOL checked) {
    // The check mark applies only to a popup menu that is currently open; without one the call has
    // no effect.
    if (painter->PopupMenu != nullptr)
        CheckMenuItem(painter->PopupMenu, command, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

namespace {

constexpr int kFirstColorItem = QXWS_CMD_STYLE_BAR_BACK_COLOR;
constexpr int kSecondColorItem = QXWS_CMD_STYLE_BAR_TEXT_COLOR;
constexpr int kBorderItems[] = {QXWS_CMD_STYLE_BAR_BORDER_2, QXWS_CMD_STYLE_BAR_BORDER};
// Hyperlinks share slot 4 with plain texts for their first colour. Their second colour has a slot
// of its own, so that storing it does not overwrite the plain texts' colour in slot 5.
constexpr UINT kHyperlinkSecondColorSlot = 8;
constexpr UINT kNoBorderItem = 0;
// The style bar item of each border code 0..6.
constexpr UINT kBorderCodeItems[] = {QXWS_CMD_BORDER_NONE,      QXWS_CMD_BORDER_SHADOW_BOX, QXWS_CMD_BORDER_BOX,
                                     QXWS_CMD_BORDER_RESIZE,    QXWS_CMD_BORDER_UNDERLINE,  QXWS_CMD_BORDER_LOWERED,
                                     QXWS_CMD_BORDER_RAISED};
constexpr UINT kUnderlineBorder = 4;
constexpr UINT kKeptBorderKinds = 3;  // StyleBarBorders: kinds 0..2

// The StyleBarColors index of a kind's first colour, or -1 for a kind that keeps none.
int FirstColorSlot(UINT kind) {
    // Slots go in pairs: 0 and 1 for edits, 2 and 3 for shapes, 4 and 5 for plain texts, 6 and 7
    // for containers. Callers must check for -1 before indexing with the result.
    switch (kind) {
    case QXWS_COLORS_EDIT: return 0;
    case QXWS_COLORS_SHAPE: return 2;
    case QXWS_COLORS_PLAIN:
    case QXWS_COLORS_HYPERLINK: return 4;
    case QXWS_COLORS_CONTAINER: return 6;
    default: return -1;
    }
}

// Shows a border in both drop-downs and remembers it for its kind. The drop-downs receive the item
// id, or the bare code when there is no item. What is remembered is the code, and only for kinds 0
// to 2, which keeps the index inside StyleBarBorders.
void ShowBorder(CQXWS_ControlPainter* painter, UINT kind, UINT code, UINT item) {
    LRESULT value = item != kNoBorderItem ? static_cast<LRESULT>(item) : static_cast<LRESULT>(code);
    for (int border : kBorderItems) QXSYS_SetStyleBarValue(painter->Context, painter->Window(), border, value);
    if (kind < kKeptBorderKinds) painter->StyleBarBorders[kind] = code;
}

// Code 2 gives the box item, for example, and a code of 7 or more gives kNoBorderItem instead of
// reading past the table.
UINT BorderItem(UINT code) { return code < std::size(kBorderCodeItems) ? kBorderCodeItems[code] : kNoBorderItem; }

// Pairs (first, second) of kinds 0, 2 and 4 when the painter shows the 3D look by default:
// edits on the window colour, shapes and texts on the button face.
constexpr DWORD kDefault3DEditColors[] = {QXVM_COLOR_WINDOW_BACKGROUND, QXVM_COLOR_WINDOW_TEXT};
constexpr DWORD kDefault3DColors[] = {QXVM_COLOR_BUTTON_FACE, QXVM_COLOR_WINDOW_TEXT};
constexpr DWORD kHyperlinkTextColor = 0x8000080;
// Indexed by border kind: kind 0 starts with code 5, the lowered border, and kinds 1 and 2 with
// code 0, no border.
constexpr UINT kResetBorders[] = {5, 0, 0};
constexpr UINT kRefreshBorders = 0x1;
constexpr int kFontHeightAxis = 4;

// The format commands whose bitmaps the painter keeps, in FormatBitmaps order.
constexpr UINT kFormatBitmapIds[] = {QXWS_CMD_ALIGN_LEFT,   QXWS_CMD_ALIGN_VERTICAL_CENTER,   QXWS_CMD_ALIGN_RIGHT,
                                     QXWS_CMD_ALIGN_TOP,    QXWS_CMD_ALIGN_HORIZONTAL_CENTER, QXWS_CMD_ALIGN_BOTTOM,
                                     QXWS_CMD_SPACE_HORIZONTAL, QXWS_CMD_SPACE_VERTICAL,      QXWS_CMD_SIZE_WIDTH,
                                     QXWS_CMD_SIZE_HEIGHT};
// QXWS_UtilLoadFormatBitmaps uses one index for both arrays, so the build stops if their lengths
// ever differ.
static_assert(std::size(kFormatBitmapIds) == std::extent_v<decltype(CQXWS_ControlPainter::FormatBitmaps)>);

void ShowApplicationFont(CQXWS_ControlPainter* painter, const ApplicationFont& source) {
    LOGFONTA font{};
    // Only a positive height is converted from pixels to units; zero and negative heights pass
    // through as they are.
    font.lfHeight = source.Height > 0 ? QXVM_PixelsToUnits(source.Height, kFontHeightAxis) : source.Height;
    font.lfWeight = source.Weight;
    font.lfItalic = source.Italic;
    font.lfUnderline = source.Underline;
    font.lfCharSet = source.CharSet;
    font.lfPitchAndFamily = source.PitchAndFamily;
    std::memcpy(font.lfFaceName, source.FaceName, sizeof font.lfFaceName);
    // The copy takes the whole fixed-size field, which might be full to its last byte, so a
    // terminator is forced.
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    QXSYS_SetStyleBarFont(painter->Context, painter->Window(), &font);
    painter->FontUnderline = source.Underline;
}

// The default colour pairs: the application's, or for kinds 0, 2 and 4 the 3D ones.
void ResetColors(CQXWS_ControlPainter* painter, const ApplicationRecord& application) {
    const DWORD applicationColors[] = {application.DefaultBackColor, application.DefaultTextColor};
    const bool default3D = painter->Default3D != 0;
    // Writes the stored colours without showing them. It must be called only with kinds that have
    // a slot, since FirstColorSlot's -1 is not checked here.
    auto setPair = [painter](UINT kind, const DWORD* pair) {
        int slot = FirstColorSlot(kind);
        painter->StyleBarColors[slot] = pair[0];
        painter->StyleBarColors[slot + 1] = pair[1];
    };
    setPair(QXWS_COLORS_EDIT, default3D ? kDefault3DEditColors : applicationColors);
    // Shapes take the application's colours in both looks, while edits, plain texts and containers
    // switch to the 3D pairs.
    setPair(QXWS_COLORS_SHAPE, applicationColors);
    setPair(QXWS_COLORS_PLAIN, default3D ? kDefault3DColors : applicationColors);
    painter->StyleBarColors[kHyperlinkSecondColorSlot] = kHyperlinkTextColor;
    const DWORD* container = default3D ? kDefault3DColors : applicationColors;
    // The container pair goes through the public setter, which stores it and also displays it.
    // These are therefore the colours the style bar shows after a reset.
    QXWS_UtilSetStyleBarColors(painter, QXWS_COLORS_CONTAINER, container[0], container[1]);
}

}  // namespace

// Stores a colour pair for its kind and shows it in the two colour items. A kind without a slot is
// still shown, but nothing is remembered for it.
void QXWS_UtilSetStyleBarColors(CQXWS_ControlPainter* painter, UINT kind, DWORD first, DWORD second) {
    int slot = FirstColorSlot(kind);
    if (slot >= 0) {
        painter->StyleBarColors[slot] = first;
        painter->StyleBarColors[kind == QXWS_COLORS_HYPERLINK ? kHyperlinkSecondColorSlot : slot + 1] = second;
    }
    QXSYS_SetStyleBarColor(painter->Context, painter->Window(), kFirstColorItem, first);
    QXSYS_SetStyleBarColor(painter->Context, painter->Window(), kSecondColorItem, second);
}

void QXWS_UtilShowFormBorder(CQXWS_ControlPainter* painter, UINT kind, UINT code) {
    ShowBorder(painter, kind, code, BorderItem(code));
}

void QXWS_UtilShowControlBorder(CQXWS_ControlPainter* painter, UINT kind, BOOL, UINT code, BOOL) {
    // An underline border on a control is sent as the bare code 4, whereas QXWS_UtilShowFormBorder
    // sends the underline item for the same code.
    ShowBorder(painter, kind, code, code == kUnderlineBorder ? kNoBorderItem : BorderItem(code));
}

// Puts font, alignment, colours and borders back to their defaults. It applies to painter kinds
// whose traits ask for it and to painters of a visual class; for others the style bar is left as
// it is.
void QXWS_UtilResetStyleBar(CQXWS_ControlPainter* painter) {
    if (!QXWS_PainterKindTraitsOf(painter).resetsStyleBar && !QXWS_PaintsVisualClass(painter)) return;
    // The host always holds an application record; without one the font and colours stay.
    const ApplicationRecord* application = painter->Context->Application;
    if (application != nullptr) ShowApplicationFont(painter, application->TextFont());
    // The field is set before the call because QXWS_UtilSetCurrentAlign takes the button to check
    // from it.
    painter->CurrentAlign = QXWS_CMD_ALIGN_TEXT_LEFT;
    QXWS_UtilSetCurrentAlign(painter);
    if (application != nullptr) ResetColors(painter, *application);
    std::copy(std::begin(kResetBorders), std::end(kResetBorders), painter->StyleBarBorders);
    // The bit is added with OR so that other refresh requests already pending are kept.
    painter->StyleBarRefresh |= kRefreshBorders;
}

void QXWS_UtilLoadFormatBitmaps(CQXWS_ControlPainter* painter) {
    if (!QXWS_PainterKindTraitsOf(painter).formatBitmaps) return;
    // The bitmap resources carry the same numbers as their commands, so one table serves for both.
    // A bitmap that cannot be loaded leaves a null handle in its place. LoadBitmapA passes
    // ownership on, so the handles need DeleteObject when they are no longer used.
    for (size_t i = 0; i < std::size(kFormatBitmapIds); ++i)
        painter->FormatBitmaps[i] = LoadBitmapA(painter->Context->HostResources, MAKEINTRESOURCEA(kFormatBitmapIds[i]));
}
