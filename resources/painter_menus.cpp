#include "resources/painter_menus.h"

#include "resources/context_menus.h"

#include "framework/painter/command_ids.h"
#include "platform/host/host.h"
#include "resources/resource_ids.h"

#include <initializer_list>
#include <vector>

namespace {

using Item = qxwin::MenuTemplateItem;

constexpr Item kFileItems[] = {{MF_STRING, qxhost::kCommandSaveAll, "Save A&ll"}};

constexpr Item kUndo{MF_STRING, QXWS_CMD_UNDO, "&Undo\tCtrl+Z"};
constexpr Item kRedo{MF_STRING, QXWS_CMD_REDO, "&Redo\tCtrl+Y"};
constexpr Item kCut{MF_STRING, QXWS_CMD_CUT, "Cu&t\tCtrl+X"};
constexpr Item kCopy{MF_STRING, QXWS_CMD_COPY, "&Copy\tCtrl+C"};
constexpr Item kPaste{MF_STRING, QXWS_CMD_PASTE, "&Paste\tCtrl+V"};
constexpr Item kDelete{MF_STRING, QXWS_CMD_DELETE, "&Delete\tDel"};
constexpr Item kDeleteRow{MF_STRING, QXWS_CMD_DELETE_ROW, "Delete &Row"};

constexpr Item kEditItems[] = {kUndo, kRedo, kCut, kCopy, kPaste};
constexpr Item kStructureEditItems[] = {kUndo, kRedo, kCut, kCopy, kPaste, kDelete, kDeleteRow};

constexpr Item kLayout{MF_STRING, QXWS_CMD_VIEW_LAYOUT, "&Layout"};
constexpr Item kBarMenu{MF_STRING, QXWS_CMD_VIEW_BAR_MENU, "WYSIWYG &Menu View"};
constexpr Item kTreeMenu{MF_STRING, QXWS_CMD_VIEW_TREE_MENU, "&Tree  Menu View"};
constexpr Item kStructure{MF_STRING, QXWS_CMD_VIEW_STRUCTURE, "St&ructure"};
constexpr Item kScript{MF_STRING, QXWS_CMD_VIEW_SCRIPT, "&Script"};
constexpr Item kProperties{MF_STRING, QXWS_CMD_VIEW_PROPERTIES, "&Properties"};
constexpr Item kControlList{MF_STRING, QXWS_CMD_VIEW_CONTROL_LIST, "&Control List"};
constexpr Item kEventList{MF_STRING, QXWS_CMD_VIEW_EVENT_LIST, "&Event List"};
constexpr Item kFunctionList{MF_STRING, QXWS_CMD_VIEW_FUNCTION_LIST, "&Function List"};
constexpr Item kStructureList{MF_STRING, QXWS_CMD_VIEW_STRUCTURE_LIST, "Str&ucture List"};
constexpr Item kNonVisualList{MF_STRING, QXWS_CMD_VIEW_NONVISUAL_LIST, "&Non-Visual Object List"};
constexpr Item kVariable{MF_STRING, QXWS_CMD_VIEW_VARIABLE, "&Variable"};
constexpr Item kLayouts{MF_STRING, QXWS_CMD_LAYOUTS, "La&youts"};

// A menu bar of File, Edit and (when it has items) View; the item lists' last entries get
// MF_END here.
std::vector<Item> MenuBar(std::span<const Item> edit, std::initializer_list<Item> view) {
    std::vector<Item> bar;
    auto popup = [&bar](const char* title, std::span<const Item> items, bool last) {
        bar.push_back({static_cast<UINT>(MF_POPUP | (last ? MF_END : 0)), 0, title});
        for (const Item& item : items) bar.push_back(item);
        bar.back().flags |= MF_END;
    };
    popup("&File", kFileItems, false);
    popup("&Edit", edit, view.size() == 0);
    if (view.size() != 0) popup("&View", std::span<const Item>(view.begin(), view.size()), true);
    return bar;
}

struct MenuBars {
    std::vector<Item> controls = MenuBar(kEditItems, {kLayout, kProperties, kControlList, kNonVisualList, kEventList,
                                                      kFunctionList, kStructureList, kStructure, kScript, kVariable});
    std::vector<Item> nonVisual = MenuBar(kEditItems, {kProperties, kNonVisualList, kEventList, kFunctionList,
                                                       kStructureList, kStructure, kScript, kVariable});
    std::vector<Item> form = MenuBar(kEditItems, {kLayout, kProperties});
    std::vector<Item> menu = MenuBar(kEditItems, {kBarMenu, kTreeMenu, kProperties, kEventList, kFunctionList, kScript,
                                                  kVariable, kStructureList, kStructure, kLayouts});
    std::vector<Item> function = MenuBar(kEditItems, {kScript, kVariable});
    std::vector<Item> structure = MenuBar(kStructureEditItems, {});
};

}  // namespace

std::span<const qxwin::MenuResource> QXWS_MenuTable() {
    static const MenuBars bars;
    static const qxwin::MenuResource kMenus[] = {
        {QXWS_MENU_WINDOW_PAINTER, bars.controls},
        {QXWS_MENU_USER_OBJECT_PAINTER, bars.controls},
        {QXWS_MENU_CUSTOM_NONVISUAL_PAINTER, bars.nonVisual},
        {QXWS_MENU_STANDARD_NONVISUAL_PAINTER, bars.nonVisual},
        {QXWS_MENU_APPLICATION_PAINTER, bars.nonVisual},
        {QXWS_MENU_FORM_PAINTER, bars.form},
        {QXWS_MENU_MENU_PAINTER, bars.menu},
        {QXWS_MENU_FUNCTION_PAINTER, bars.function},
        {QXWS_MENU_STRUCTURE_PAINTER, bars.structure},
    };
    // The context menus of the surface join the bars in one table.
    static const std::vector<qxwin::MenuResource> kAllMenus = [] {
        std::vector<qxwin::MenuResource> all(std::begin(kMenus), std::end(kMenus));
        std::span<const qxwin::MenuResource> context = QXWS_ContextMenuTable();
        all.insert(all.end(), context.begin(), context.end());
        return all;
    }();
    return kAllMenus;
}
