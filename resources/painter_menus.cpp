#include "resources/painter_menus.h"

#include <initializer_list>
#include <vector>

namespace {

using Item = qxwin::MenuTemplateItem;

constexpr Item kFileItems[] = {{MF_STRING, 167, "Save A&ll"}};

constexpr Item kEditItems[] = {
    {MF_STRING, 1258, "&Undo\tCtrl+Z"}, {MF_STRING, 1348, "&Redo\tCtrl+Y"}, {MF_STRING, 1260, "Cu&t\tCtrl+X"},
    {MF_STRING, 1262, "&Copy\tCtrl+C"}, {MF_STRING, 1264, "&Paste\tCtrl+V"},
};
constexpr Item kStructureEditItems[] = {
    {MF_STRING, 1258, "&Undo\tCtrl+Z"}, {MF_STRING, 1348, "&Redo\tCtrl+Y"}, {MF_STRING, 1260, "Cu&t\tCtrl+X"},
    {MF_STRING, 1262, "&Copy\tCtrl+C"}, {MF_STRING, 1264, "&Paste\tCtrl+V"}, {MF_STRING, 1266, "&Delete\tDel"},
    {MF_STRING, 1934, "Delete &Row"},
};

constexpr Item kLayout{MF_STRING, 40249, "&Layout"};
constexpr Item kBarMenu{MF_STRING, 40251, "WYSIWYG &Menu View"};
constexpr Item kTreeMenu{MF_STRING, 40252, "&Tree  Menu View"};
constexpr Item kStructure{MF_STRING, 40253, "St&ructure"};
constexpr Item kScript{MF_STRING, 40254, "&Script"};
constexpr Item kProperties{MF_STRING, 40255, "&Properties"};
constexpr Item kControlList{MF_STRING, 40256, "&Control List"};
constexpr Item kEventList{MF_STRING, 40257, "&Event List"};
constexpr Item kFunctionList{MF_STRING, 40258, "&Function List"};
constexpr Item kStructureList{MF_STRING, 40259, "Str&ucture List"};
constexpr Item kNonVisualList{MF_STRING, 40306, "&Non-Visual Object List"};
constexpr Item kVariable{MF_STRING, 6253, "&Variable"};
constexpr Item kLayouts{MF_STRING, 121, "La&youts"};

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
        {6198, bars.controls},  {6197, bars.controls}, {6219, bars.nonVisual}, {6220, bars.nonVisual},
        {6179, bars.nonVisual}, {6180, bars.form},     {7505, bars.menu},      {6178, bars.function},
        {6199, bars.structure},
    };
    return kMenus;
}
