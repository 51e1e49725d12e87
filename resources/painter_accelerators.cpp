#include "resources/painter_accelerators.h"

#include <array>
#include <iterator>

#include "framework/painter/command_ids.h"
#include "resources/resource_ids.h"

namespace {

constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kCtrlShift = FVIRTKEY | FCONTROL | FSHIFT;

// The script view's keys, which every painter with a script view carries.
constexpr ACCEL kScriptKeys[] = {
    {kCtrl, '1', QXWS_CMD_CONTROL_DROPDOWN},
    {kCtrl, '2', QXWS_CMD_SCRIPT_DROPDOWN},
    {kCtrl, '3', QXWS_CMD_ANCESTOR_DROPDOWN},
    {kCtrl, '4', QXWS_CMD_TOGGLE_PROTOTYPE},
    {kCtrl, '5', QXWS_CMD_TOGGLE_ERRORS},
    {kCtrl, '6', QXWS_CMD_PROTOTYPE_WINDOW},
    {kCtrl, '7', QXWS_CMD_SCRIPT_WINDOW},
    {kCtrl, '8', QXWS_CMD_ERROR_WINDOW},
};

// A painter's own keys followed by the script view's.
template <size_t N>
constexpr std::array<ACCEL, N + std::size(kScriptKeys)> WithScriptKeys(const ACCEL (&own)[N]) {
    std::array<ACCEL, N + std::size(kScriptKeys)> keys{};
    size_t next = 0;
    for (const ACCEL& key : own) keys[next++] = key;
    for (const ACCEL& key : kScriptKeys) keys[next++] = key;
    return keys;
}

// The window painter's keys: its Edit menu's, those of the additional shortcuts menu, and
// Escape, which ends placing a control and the tab-order mode.
constexpr ACCEL kWindowPainterOwnKeys[] = {
    {FVIRTKEY, VK_ESCAPE, QXWS_CMD_ESCAPE},
    {kCtrl, 'Z', QXWS_CMD_UNDO},
    {kCtrl, 'Y', QXWS_CMD_REDO},
    {kCtrl, 'X', QXWS_CMD_CUT},
    {kCtrl, 'C', QXWS_CMD_COPY},
    {kCtrl, 'V', QXWS_CMD_PASTE},
    {kCtrl, 'B', QXWS_CMD_STYLE_BOLD},
    {kCtrlShift, 'B', QXWS_CMD_STYLE_BOLD},
    {kCtrl, 'I', QXWS_CMD_STYLE_ITALIC},
    {kCtrlShift, 'I', QXWS_CMD_STYLE_ITALIC},
    {kCtrl, 'U', QXWS_CMD_STYLE_UNDERLINE},
    {kCtrlShift, 'U', QXWS_CMD_STYLE_UNDERLINE},
    {kCtrl, 'L', QXWS_CMD_ALIGN_TEXT_LEFT},
    {kCtrl, 'E', QXWS_CMD_ALIGN_TEXT_CENTER},
    {kCtrl, 'R', QXWS_CMD_ALIGN_TEXT_RIGHT},
    {FVIRTKEY | FSHIFT, VK_F1, QXWS_CMD_CONTEXT_HELP},
    {FVIRTKEY, VK_F4, QXWS_CMD_NEXT_MARKER},
};
constexpr auto kWindowPainterKeys = WithScriptKeys(kWindowPainterOwnKeys);

// The menu painter's keys: its item commands' and the script view's editing commands'.
constexpr ACCEL kMenuPainterOwnKeys[] = {
    {kCtrl, 'A', QXWS_CMD_SELECT_ALL},
    {kCtrl, 'C', QXWS_CMD_COPY},
    {kCtrlShift, 'E', QXWS_CMD_INSERT_MENU_ITEM_AT_END},
    {kCtrl, 'F', QXWS_CMD_FIND},
    {kCtrl, 'G', QXWS_CMD_FIND_NEXT},
    {kCtrlShift, 'G', QXWS_CMD_GOTO_LINE},
    {kCtrl, 'H', QXWS_CMD_REPLACE},
    {kCtrl, 'L', QXWS_CMD_COMPILE_SCRIPT},
    {kCtrl, 'P', QXWS_CMD_PRINT_WINDOW},
    {kCtrl, 'S', QXWS_CMD_SAVE_MENU},
    {kCtrlShift, 'S', QXWS_CMD_INSERT_SUBMENU_ITEM},
    {kCtrl, 'T', QXWS_CMD_DUPLICATE},
    {kCtrl, 'V', QXWS_CMD_PASTE},
    {FVIRTKEY, VK_DELETE, QXWS_CMD_DELETE_MENU_ITEM},
    {FVIRTKEY, VK_F2, QXWS_CMD_MENU_ITEM_TEXT},
    {FVIRTKEY, VK_INSERT, QXWS_CMD_INSERT_MENU_ITEM},
    {kCtrl, 'W', QXWS_CMD_CLOSE_MENU},
    {kCtrl, 'X', QXWS_CMD_CUT},
    {kCtrl, 'Y', QXWS_CMD_REDO},
    {kCtrl, 'Z', QXWS_CMD_UNDO},
    {FVIRTKEY, VK_F1, QXWS_CMD_CONTEXT_HELP},
};
constexpr auto kMenuPainterKeys = WithScriptKeys(kMenuPainterOwnKeys);

// The visual user object painter's keys: those its Edit menu and its additional shortcuts menu
// show.
constexpr ACCEL kUserObjectPainterOwnKeys[] = {
    {kCtrl, 'Z', QXWS_CMD_UNDO},
    {kCtrl, 'Y', QXWS_CMD_REDO},
    {kCtrl, 'X', QXWS_CMD_CUT},
    {kCtrl, 'C', QXWS_CMD_COPY},
    {kCtrl, 'V', QXWS_CMD_PASTE},
    {kCtrl, 'B', QXWS_CMD_STYLE_BOLD},
    {kCtrlShift, 'B', QXWS_CMD_STYLE_BOLD},
    {kCtrl, 'I', QXWS_CMD_STYLE_ITALIC},
    {kCtrlShift, 'I', QXWS_CMD_STYLE_ITALIC},
    {kCtrl, 'U', QXWS_CMD_STYLE_UNDERLINE},
    {kCtrlShift, 'U', QXWS_CMD_STYLE_UNDERLINE},
    {kCtrl, 'L', QXWS_CMD_ALIGN_TEXT_LEFT},
    {kCtrl, 'E', QXWS_CMD_ALIGN_TEXT_CENTER},
    {kCtrl, 'R', QXWS_CMD_ALIGN_TEXT_RIGHT},
    {FVIRTKEY | FSHIFT, VK_F1, QXWS_CMD_CONTEXT_HELP},
    {FVIRTKEY, VK_F4, QXWS_CMD_NEXT_MARKER},
};
constexpr auto kUserObjectPainterKeys = WithScriptKeys(kUserObjectPainterOwnKeys);

// The non-visual user object painters' keys: their Edit menu's and those of the shortcuts menu
// they share with the menu painter.
constexpr ACCEL kNonVisualPainterOwnKeys[] = {
    {kCtrl, 'Z', QXWS_CMD_UNDO},
    {kCtrl, 'Y', QXWS_CMD_REDO},
    {kCtrl, 'X', QXWS_CMD_CUT},
    {kCtrl, 'C', QXWS_CMD_COPY},
    {kCtrl, 'V', QXWS_CMD_PASTE},
    {FVIRTKEY, VK_F1, QXWS_CMD_CONTEXT_HELP},
};
constexpr auto kNonVisualPainterKeys = WithScriptKeys(kNonVisualPainterOwnKeys);

// The structure painter's keys: its File commands and its views' edit commands.
constexpr ACCEL kStructurePainterKeys[] = {
    {kCtrl, 'C', QXWS_CMD_STRUCTURE_COPY_KEY}, {kCtrl, 'P', QXWS_CMD_PRINT_STRUCTURE},
    {kCtrl, 'S', QXWS_CMD_SAVE_STRUCTURE},     {kCtrl, 'V', QXWS_CMD_STRUCTURE_PASTE_KEY},
    {kCtrl, 'W', QXWS_CMD_CLOSE_STRUCTURE},    {kCtrl, 'X', QXWS_CMD_STRUCTURE_CUT_KEY},
    {kCtrl, 'Y', QXWS_CMD_REDO},               {kCtrl, 'Z', QXWS_CMD_STRUCTURE_UNDO_KEY},
};

// The function painter's keys: its Edit and File menus' and the script view's.
constexpr ACCEL kFunctionPainterOwnKeys[] = {
    {kCtrl, 'A', QXWS_CMD_SELECT_ALL},   {kCtrl, 'C', QXWS_CMD_COPY},
    {kCtrl, 'E', QXWS_CMD_FUNCTION_KEY_E}, {kCtrl, 'F', QXWS_CMD_FIND},
    {kCtrl, 'G', QXWS_CMD_FIND_NEXT},    {kCtrlShift, 'G', QXWS_CMD_GOTO_LINE},
    {kCtrl, 'H', QXWS_CMD_REPLACE},      {kCtrl, 'L', QXWS_CMD_COMPILE_SCRIPT},
    {kCtrl, 'S', QXWS_CMD_SAVE_WINDOW},  {kCtrl, 'V', QXWS_CMD_PASTE},
    {FVIRTKEY | FSHIFT, VK_F1, QXWS_CMD_CONTEXT_HELP}, {kCtrl, 'X', QXWS_CMD_CUT},
    {kCtrl, 'Y', QXWS_CMD_REDO},         {kCtrl, 'Z', QXWS_CMD_UNDO},
    {kCtrl, 'P', QXWS_CMD_PRINT_FUNCTION},
};
constexpr auto kFunctionPainterKeys = WithScriptKeys(kFunctionPainterOwnKeys);

constexpr qxwin::AcceleratorResource kAccelerators[] = {
    {QXWS_ACCELERATORS_FUNCTION_PAINTER, kFunctionPainterKeys},
    {QXWS_ACCELERATORS_STRUCTURE_PAINTER, kStructurePainterKeys},
    {QXWS_ACCELERATORS_USER_OBJECT_PAINTER, kUserObjectPainterKeys},
    {QXWS_ACCELERATORS_NONVISUAL_PAINTER, kNonVisualPainterKeys},
    // The application painter's menus show the same keys as the non-visual painters'.
    {QXWS_ACCELERATORS_APPLICATION_PAINTER, kNonVisualPainterKeys},
    {QXWS_ACCELERATORS_WINDOW_PAINTER, kWindowPainterKeys},
    {QXWS_ACCELERATORS_MENU_PAINTER, kMenuPainterKeys},
};

}  // namespace

std::span<const qxwin::AcceleratorResource> QXWS_AcceleratorTable() { return kAccelerators; }
