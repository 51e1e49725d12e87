#include "framework/controls/captions_status.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/module/module_startup.h"
#include "framework/painter/command_ids.h"
#include "platform/host/context_services.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"

namespace {

constexpr int kTextSize = 260;
constexpr int kCaptionCompared = 259;

std::string LoadText(UINT stringId) {
    char text[kTextSize] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, stringId, text, sizeof text);
    return text;
}

// The settings of the "Window" section and the painter field each is kept in.
struct WindowSetting {
    UINT keyId;
    int defaultValue;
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
    std::string section = LoadText(QXWS_IDS_WINDOW_SECTION);
    std::string key = LoadText(setting.keyId);
    painter->*setting.field =
        static_cast<UINT>(QXSYS_GetProfileInt(painter->Context, section.c_str(), key.c_str(), setting.defaultValue));
}

void SaveSetting(CQXWS_ControlPainter* painter, const WindowSetting& setting) {
    char value[16];
    std::snprintf(value, sizeof value, "%i", static_cast<int>(painter->*setting.field));
    QXSYS_SetProfileString(painter->Context, LoadText(QXWS_IDS_WINDOW_SECTION).c_str(), LoadText(setting.keyId).c_str(), value);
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
        if (title.painterKind == painter->PainterKind) return LoadText(title.stringId);
    return LoadText(QXWS_IDS_WINDOW_TITLE);
}

std::string Format1(const std::string& format, const std::string& value) {
    char text[1024];
    wsprintfA(text, format.c_str(), value.c_str());
    return text;
}

// The environment's caption text, with the library joined when there is one; false when the
// environment offers no caption service.
bool EnvironmentCaption(CQXWS_ControlPainter* painter, const char* library, std::string* text) {
    IQXWS_ServiceProvider* provider = painter->Context->ServiceProvider;
    if (provider == nullptr) return false;
    IUnknown* service = nullptr;
    if (FAILED(provider->QueryService(IID_IQXWS_CaptionContextService, reinterpret_cast<void**>(&service))) || service == nullptr)
        return false;
    CQX_IfacePtr<IUnknown> heldService;
    heldService.Attach(service);
    IQXWS_CaptionContext* context = nullptr;
    if (FAILED(service->QueryInterface(IID_IQXWS_CaptionContext, reinterpret_cast<void**>(&context))) || context == nullptr)
        return false;
    CQX_IfacePtr<IQXWS_CaptionContext> heldContext;
    heldContext.Attach(context);
    IQXVM_String* caption = nullptr;
    context->GetCaption(&caption);
    CQX_IfacePtr<IQXVM_String> heldCaption;
    heldCaption.Attach(caption);
    const char* captionText = nullptr;
    if (caption != nullptr) caption->GetText(&captionText);
    *text = captionText != nullptr ? captionText : "";
    if (library != nullptr && library[0] != '\0') *text += std::string(") (") + library;
    return true;
}

// A status line value in the painted object's units.
int Units(LONG pixels, int axis) { return static_cast<int>(QXVM_PixelsToUnits(pixels, axis)); }

// The place text of pane 2 for one selected control.
std::string PlaceText(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    RECT place{};
    bool live = GetCapture() != nullptr && painter->MouseMode != QXWS_MOUSE_IDLE && painter->PopupMenu == nullptr;
    if (live) {
        place = control->CachedRect;
    } else if (control->Definition != nullptr) {
        const ControlDefinition& definition = *control->Definition;
        place = {definition.X, definition.Y, definition.X + definition.Width, definition.Y + definition.Height};
    }
    char text[64];
    if (control->TypeCode == QXVM_CLASS_LINE) {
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

constexpr UINT kAlignButtons[] = {1092, 1094, 1096};

}  // namespace

void QXWS_UtilLoadDefault3D(CQXWS_ControlPainter* painter) { LoadSetting(painter, kDefault3D); }
void QXWS_UtilSaveDefault3D(CQXWS_ControlPainter* painter) { SaveSetting(painter, kDefault3D); }

// GridShow stays 0 while the environment hides the grid; a cell below 1 reads as 8.
void QXWS_UtilLoadGridOptions(CQXWS_ControlPainter* painter) {
    bool gridHidden = (painter->Context->OptionFlags & kGridHiddenOptions) != 0;
    for (const WindowSetting& setting : kGridSettings) {
        if (gridHidden && setting.field == kGridShow.field) {
            painter->GridShow = 0;
            continue;
        }
        LoadSetting(painter, setting);
    }
    for (UINT* cell : {&painter->GridX, &painter->GridY})
        if (static_cast<int>(*cell) < kSmallestGridCell) *cell = kDefaultGridCell;
}

void QXWS_UtilSaveGridOptions(CQXWS_ControlPainter* painter) {
    for (const WindowSetting& setting : kGridSettings) SaveSetting(painter, setting);
}

void QXWS_UtilPainterTitle(CQXWS_ControlPainter* painter, char* title, size_t size) {
    std::string format = TitleFormat(painter);
    lstrcpynA(title, format.size() > 5 ? format.c_str() + 5 : "", static_cast<int>(size));
}

int QXWS_UtilMessageBox(CQXWS_ControlPainter* painter, HWND owner, UINT stringId, UINT style) {
    char title[kTextSize];
    QXWS_UtilPainterTitle(painter, title, sizeof title);
    return MessageBoxA(owner, LoadText(stringId).c_str(), title, style);
}

void QXWS_UtilSetCaption(CQXWS_ControlPainter* painter, const char* name, const char* ancestor) {
    bool named = name != nullptr && name[0] != '\0';
    std::string shown = named ? name : LoadText(QXWS_IDS_UNTITLED);
    const char* library = named && painter->PaintedObject != nullptr ? painter->PaintedObject->GroupText : nullptr;
    std::string environment;
    std::string caption = shown;
    if (painter->Modified != 0) caption += " *";
    if (EnvironmentCaption(painter, library, &environment)) caption += " (" + environment + ")";
    QXWS_UtilFormatCaption(painter, caption.c_str(), ancestor);
}

void QXWS_UtilFormatCaption(CQXWS_ControlPainter* painter, const char* caption, const char* ancestor) {
    std::string text = caption;
    if (ancestor != nullptr && ancestor[0] != '\0' && painter->PainterKind != QXWS_PAINTER_FORM) {
        char inherited[1024];
        wsprintfA(inherited, LoadText(QXWS_IDS_INHERITED_FROM).c_str(), caption, ancestor);
        text = inherited;
    }
    text = Format1(TitleFormat(painter), text);
    char current[kTextSize] = {};
    GetWindowTextA(painter->MdiChildFrame, current, sizeof current);
    if (std::strncmp(current, text.c_str(), kCaptionCompared) == 0) return;
    SetWindowTextA(painter->MdiChildFrame, text.c_str());
    PostMessageA(painter->Context->MdiClient, WM_MDIREFRESHMENU, 0, 0);
}

void QXWS_UtilStatusReset(CQXWS_ControlPainter* painter) {
    if (painter->StatusHeld != 0 || painter->SelectionList == nullptr) return;
    QXVM_LISTPOS saved = QXVM_ListSavePos(painter->SelectionList);
    auto* first = static_cast<CQXWS_Object*>(QXVM_ListFirst(painter->SelectionList));
    bool several = first != nullptr && QXVM_ListNext(painter->SelectionList) != nullptr;
    QXVM_ListRestorePos(painter->SelectionList, saved);
    std::string name;
    std::string place;
    if (first == nullptr) {
        name = LoadText(QXWS_IDS_NOTHING_SELECTED);
    } else if (several) {
        name = LoadText(QXWS_IDS_GROUP_SELECTED);
    } else {
        name = Format1(LoadText(QXWS_IDS_NAME_OF_SELECTION), first->Name);
        place = PlaceText(painter, first);
    }
    QXSYS_SetStatusPaneText(painter->Window(), 1, name.c_str());
    QXSYS_SetStatusPaneText(painter->Window(), 2, place.c_str());
}

// System services copy the layout, so the painter's block and buffers go at once.
void QXWS_UtilInitStatusBar(CQXWS_ControlPainter* painter, UINT width) {
    constexpr UINT kNarrowest = 12;
    auto* layout = static_cast<StatusPaneLayout*>(QXVM_HeapAlloc(painter->Heap, sizeof(StatusPaneLayout), 0));
    if (layout == nullptr) return;
    std::memset(layout, 0, sizeof *layout);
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
    QXWS_UtilStatusReset(painter);
}

void QXWS_UtilSetCurrentAlign(CQXWS_ControlPainter* painter) {
    for (UINT button : kAlignButtons)
        QXSYS_SetCommandState(painter->Context, painter->Window(), button, button == painter->CurrentAlign ? kCommandChecked : 0);
}

void QXWS_UtilSetScriptCommandId(CQXWS_ControlPainter* painter, BOOL hasScript) {
    UINT wanted = hasScript ? QXWS_CMD_SCRIPT_OF_CONTROL : QXWS_CMD_SCRIPT;
    if (painter->ScriptCommandId == wanted) return;
    QXSYS_ReplaceCommandId(painter->Context, painter->Window(), painter->ScriptCommandId, wanted);
    if (painter->MenuHandle != nullptr) {
        char text[kTextSize] = {};
        GetMenuStringA(painter->MenuHandle, painter->ScriptCommandId, text, sizeof text, MF_BYCOMMAND);
        ModifyMenuA(painter->MenuHandle, painter->ScriptCommandId, MF_BYCOMMAND | MF_STRING, wanted, text);
    }
    painter->ScriptCommandId = wanted;
}

void QXWS_UtilUpdateScriptCommand(CQXWS_ControlPainter* painter) {
    const CQXWS_Object* main = painter->PaintedObject;
    if (main == nullptr) return;
    QXWS_UtilSetScriptCommandId(painter, QXVM_ClassOp2014(painter->Context->ClassTable, main->ClassId));
}

// The colour pair of each kind in StyleBarColors: kinds 0, 1, 2 and 4 keep both colours; kind 3
// keeps its background in kind 2's first slot and its text colour in a slot of its own.
namespace {
struct ColourSlots {
    int first;
    int second;
};
constexpr ColourSlots kColourSlots[] = {{0, 1}, {2, 3}, {4, 5}, {4, 8}, {6, 7}};
constexpr int kStyleBarBackItem = 700;
constexpr int kStyleBarTextItem = 702;
}  // namespace

void QXWS_UtilSetStyleBarColors(CQXWS_ControlPainter* painter, UINT kind, DWORD first, DWORD second) {
    if (kind >= std::size(kColourSlots)) return;
    painter->StyleBarColors[kColourSlots[kind].first] = first;
    painter->StyleBarColors[kColourSlots[kind].second] = second;
    QXSYS_SetStyleBarColor(painter->Context, painter->PainterWindow, kStyleBarBackItem, first);
    QXSYS_SetStyleBarColor(painter->Context, painter->PainterWindow, kStyleBarTextItem, second);
}

void QXWS_UtilCheckMenuItem(CQXWS_ControlPainter* painter, UINT item, BOOL checked) {
    if (painter->PopupMenu == nullptr) return;
    CheckMenuItem(painter->PopupMenu, item, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}
