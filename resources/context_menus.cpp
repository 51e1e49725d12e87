/*
 * Builds the context menus as flat menu templates and maps each menu id to one of them. Shared
 * item constants are combined by Popup into vectors, which a single static ContextMenus object
 * holds. The table function creates that object on its first call and then returns the same table
 * each time. Several ids use one vector, so a change to such a menu shows in each place that uses
 * it.
 */
#include "resources/context_menus.h"

#include "framework/controls/tab_order.h"
#include "framework/painter/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/script_context_menu.h"

#include <initializer_list>
#include <vector>

namespace {

using Item = qxwin::MenuTemplateItem;

// The shared items carry no MF_END, because their place differs from menu to menu; Popup sets the
// flag on its own copy.
constexpr Item kScript{MF_STRING, QXWS_CMD_SCRIPT_OF_CONTROL, "&Script"};
constexpr Item kCut{MF_STRING, QXWS_CMD_CUT, "Cu&t"};
constexpr Item kCopy{MF_STRING, QXWS_CMD_COPY, "&Copy"};
constexpr Item kDelete{MF_STRING, QXWS_CMD_DELETE, "&Delete"};
constexpr Item kDuplicate{MF_STRING, QXWS_CMD_DUPLICATE, "Duplicate"};
constexpr Item kToFront{MF_STRING, QXWS_CMD_BRING_TO_FRONT, "Bring to &Front"};
constexpr Item kToBack{MF_STRING, QXWS_CMD_SEND_TO_BACK, "Send to &Back"};
// Opens the properties of a control. Other menus show the same caption with a different command,
// so check the command and not the text before replacing an inline item with this one.
constexpr Item kProperties{MF_STRING, QXWS_CMD_CONTROL_PROPERTIES, "P&roperties"};
// Differs from the inline "&Paste" items, which send QXWS_CMD_PASTE; this one is for menus of
// things that can hold controls: a tab, a tab page or a window's surface.
constexpr Item kPasteInto{MF_STRING, QXWS_CMD_PASTE_INTO, "&Paste"};

// A menu of one popup holding the items; the popup's and the last item's MF_END are set here.
std::vector<Item> Popup(std::initializer_list<Item> items) {
    // The popup entry carries MF_END as it is the only entry on its level; the entries after it
    // are its children.
    std::vector<Item> menu{{static_cast<UINT>(MF_POPUP | MF_END), 0, "Popup"}};
    menu.insert(menu.end(), items.begin(), items.end());
    // A template level ends at the entry with MF_END, so the last child needs it. Popup({kScript,
    // kProperties}) gives three entries: the popup, Script, and Properties with MF_END added. With
    // no items the last entry is the popup, which has the flag already.
    menu.back().flags |= MF_END;
    return menu;
}

// The prototype pane's: the routine's commands (in a controls painter only), then its rows'.
constexpr Item kDeleteRoutine{MF_STRING, QXWS_CMD_DELETE_ROUTINE, "&Delete"};
constexpr Item kNewEvent{MF_STRING, QXWS_CMD_NEW_EVENT, "New &Event"};
constexpr Item kNewFunction{MF_STRING, QXWS_CMD_NEW_FUNCTION, "New &Function"};
// This and the next three items form the parameter part, shared by the full prototype menu and the
// one for parameters only.
constexpr Item kAddParameter{MF_STRING, QXWS_CMD_ADD_PARAMETER, "&Add Parameter"};
constexpr Item kInsertParameter{MF_STRING, QXWS_CMD_INSERT_PARAMETER, "&Insert Parameter"};
constexpr Item kDeleteParameter{MF_STRING, QXWS_CMD_DELETE_PARAMETER, "Delete &Parameter"};
constexpr Item kShowLabels{MF_STRING, QXWS_CMD_SHOW_LABELS, "Show &Labels"};

// The member initializers build the vectors when the object is constructed. The one instance is
// static, so the vectors stay in place while the table is in use.
struct ContextMenus {
    // Serves both ordinary controls and drawing objects.
    std::vector<Item> control = Popup({kScript, kCut, kCopy, kDelete, kDuplicate, kToFront, kToBack, kProperties});
    // Has no Script or Duplicate entry, and its properties item sends a command of its own.
    std::vector<Item> formObject = Popup({kCut, kCopy, kDelete, kToFront, kToBack,
                                          {MF_STRING, QXWS_CMD_FORM_DETAIL_HEIGHT,
                                           "Set the height of the Grid's detail"},
                                          {MF_STRING, QXWS_CMD_FORM_HEADER_HEIGHT,
                                           "Set the height of the Grid's header"},
                                          {MF_STRING, QXWS_CMD_FORM_OBJECT_TEXT, "Set the text for this control"},
                                          {MF_STRING, QXWS_CMD_FORM_OBJECT_PROPERTIES, "P&roperties"}});
    // The control menu with the Modify command put in before the properties.
    std::vector<Item> rowsheet = Popup({kScript, kCut, kCopy, kDelete, kDuplicate, kToFront, kToBack,
                                        {MF_STRING, QXWS_CMD_MODIFY_ROWSHEET, "&Modify RowSheet..."}, kProperties});
    // Offers no cut, copy or delete: only the data source, the update settings and the properties
    // can be reached here.
    std::vector<Item> formRowsheet = Popup({{MF_STRING, QXWS_CMD_EDIT_DATA_SOURCE, "Edit &Data Source"},
                                            {MF_STRING, QXWS_CMD_UPDATE_CHARACTERISTICS, "&Update Characteristics..."},
                                            kProperties});
    // Without Duplicate as well as without Script.
    std::vector<Item> rowsheetNoScripts = Popup({kCut, kCopy, kDelete, kToFront, kToBack, kProperties});
    std::vector<Item> customUserObject = Popup({kScript, kProperties});
    // Leaves out the two stacking commands, and opens the properties through QXWS_CMD_PROPERTIES
    // instead of the control's command.
    std::vector<Item> nonVisual =
        Popup({kScript, kCut, kCopy, kDelete, kDuplicate, {MF_STRING, QXWS_CMD_PROPERTIES, "P&roperties"}});
    // Has two property entries with separate commands, one for the OLE control's properties and
    // one for the usual control properties.
    std::vector<Item> oleCustom =
        Popup({kScript, kCut, kCopy, kDelete, kToFront, kToBack,
               {MF_STRING, QXWS_CMD_OLE_CONTROL_PROPERTIES, "&OLE Control Properties..."}, kProperties});
    std::vector<Item> oleContainer = Popup({kScript, kCut, kCopy,
                                            {MF_STRING, QXWS_CMD_OLE_PASTE_SPECIAL, "&Paste Special..."}, kDelete,
                                            {MF_STRING, QXWS_CMD_OLE_CLEAR, "Cl&ear"},
                                            {MF_STRING, QXWS_CMD_OLE_INSERT, "&Insert..."},
                                            {MF_STRING, QXWS_CMD_OLE_OPEN, "&Open..."}, kToFront, kToBack, kProperties});
    std::vector<Item> tab = Popup({kScript, kCut, kCopy, kPasteInto, kDelete,
                                   {MF_STRING, QXWS_CMD_INSERT_TAB_PAGE, "&Insert TabPage"},
                                   {MF_STRING, QXWS_CMD_INSERT_USER_OBJECT_PAGE, "Insert User &Object..."}, kToFront,
                                   kToBack, kProperties});
    // Cut, copy, delete, script and properties use the tab page's own commands, although their
    // captions match the control menu; reusing the shared items would send the control commands
    // instead. Only Paste is shared.
    std::vector<Item> tabPage = Popup({{MF_STRING, QXWS_CMD_TAB_PAGE_SCRIPT, "&Script"},
                                       {MF_STRING, QXWS_CMD_TAB_PAGE_CUT, "Cu&t"},
                                       {MF_STRING, QXWS_CMD_TAB_PAGE_COPY, "&Copy"}, kPasteInto,
                                       {MF_STRING, QXWS_CMD_TAB_PAGE_DELETE, "&Delete"},
                                       {MF_STRING, QXWS_CMD_TAB_ORDER_OF_CONTROL, "&Tab Order"},
                                       {MF_STRING, QXWS_CMD_TAB_PAGE_PROPERTIES, "P&roperties"}});
    std::vector<Item> windowSurface =
        Popup({kScript, kPasteInto, {MF_STRING, QXWS_CMD_SURFACE_PROPERTIES, "P&roperties"}});
    // Used for the menu bar and for the tree view. Delete has its own command here, while cut,
    // copy and duplicate are the shared ones.
    std::vector<Item> menuItem = Popup({kScript, kCut, kCopy, {MF_STRING, QXWS_CMD_PASTE, "&Paste"},
                                           {MF_STRING, QXWS_CMD_DELETE_MENU_ITEM, "&Delete"}, kDuplicate,
                                           {MF_STRING, QXWS_CMD_MENU_ITEM_TEXT, "Edit Menu Item Te&xt"},
                                           {MF_STRING, QXWS_CMD_INSERT_MENU_ITEM, "&Insert Menu Item"},
                                           {MF_STRING, QXWS_CMD_INSERT_MENU_ITEM_AT_END, "Insert Menu Item At &End"},
                                           {MF_STRING, QXWS_CMD_INSERT_SUBMENU_ITEM, "Insert &Submenu Item"},
                                           {MF_STRING, QXWS_CMD_PROPERTIES, "P&roperties"}});
    // Three deletions stand side by side with separate commands: the plain Delete, the whole
    // structure, and one row.
    std::vector<Item> structureView = Popup({kCut, kCopy, {MF_STRING, QXWS_CMD_PASTE, "&Paste"}, kDelete,
                                             {MF_STRING, QXWS_CMD_DELETE_STRUCTURE, "&Delete Structure"},
                                             {MF_STRING, QXWS_CMD_INSERT_ROW, "Insert Row"},
                                             {MF_STRING, QXWS_CMD_DELETE_ROW, "Delete Row"}});
    // The first four entries concern the routine and the last four its parameters;
    // prototypeParameters repeats those last four in the same order.
    std::vector<Item> prototype = Popup({kDeleteRoutine, kDuplicate, kNewEvent, kNewFunction, kAddParameter, kInsertParameter,
                                         kDeleteParameter, kShowLabels});
    std::vector<Item> prototypeParameters = Popup({kAddParameter, kInsertParameter, kDeleteParameter, kShowLabels});
    // The event and function lists' items.
    std::vector<Item> routineList = Popup({{MF_STRING, QXWS_CMD_LIST_OPEN, "&Script"}, {MF_SEPARATOR, 0, nullptr}, kCut,
                                           kCopy, {MF_STRING, QXWS_CMD_PASTE, "&Paste"},
                                           {MF_STRING, QXWS_CMD_LIST_DELETE, "&Delete"}, kDuplicate,
                                           {MF_SEPARATOR, 0, nullptr}, {MF_STRING, QXWS_CMD_LIST_ADD, "Add"}});
    // Open and Add use the structure's captions, but Open sends the same command as in the routine
    // list.
    std::vector<Item> structureList = Popup({{MF_STRING, QXWS_CMD_LIST_OPEN, "Structure"}, kCut, kCopy,
                                             {MF_STRING, QXWS_CMD_PASTE, "&Paste"},
                                             {MF_STRING, QXWS_CMD_DELETE_STRUCTURE, "&Delete"}, kDuplicate,
                                             {MF_STRING, QXWS_CMD_NEW_STRUCTURE, "Add"}});
};

}  // namespace

std::span<const qxwin::MenuResource> QXWS_ContextMenuTable() {
    // Has to be declared before the table, whose initializers read its vectors. Both are built
    // once, on the first call.
    static const ContextMenus menus;
    // A new menu needs an entry here as well as its vector above; the script view's menu is the
    // one that comes from another module.
    static const qxwin::MenuResource kMenus[] = {
        {QXWS_MENU_CONTROL, menus.control},
        {QXWS_MENU_FORM_OBJECT, menus.formObject},
        {QXWS_MENU_DRAWING_OBJECT, menus.control},
        {QXWS_MENU_ROWSHEET, menus.rowsheet},
        {QXWS_MENU_FORM_ROWSHEET, menus.formRowsheet},
        {QXWS_MENU_ROWSHEET_NO_SCRIPTS, menus.rowsheetNoScripts},
        {QXWS_MENU_CUSTOM_USER_OBJECT_SURFACE, menus.customUserObject},
        {QXWS_MENU_NONVISUAL_SURFACE, menus.nonVisual},
        {QXWS_MENU_OLE_CUSTOM_CONTROL, menus.oleCustom},
        {QXWS_MENU_OLE_CONTAINER, menus.oleContainer},
        {QXWS_MENU_TAB, menus.tab},
        {QXWS_MENU_TAB_PAGE, menus.tabPage},
        {QXWS_MENU_WINDOW_SURFACE, menus.windowSurface},
        {QXWS_MENU_BAR_MENU_ITEM, menus.menuItem},
        {QXWS_MENU_TREE_MENU_ITEM, menus.menuItem},
        {QXWS_MENU_STRUCTURE_VIEW, menus.structureView},
        {QXWS_MENU_PROTOTYPE, menus.prototype},
        {QXWS_MENU_PROTOTYPE_PARAMETERS, menus.prototypeParameters},
        {QXWS_MENU_FUNCTION_LIST, menus.routineList},
        {QXWS_MENU_EVENT_LIST, menus.routineList},
        {QXWS_MENU_STRUCTURE_LIST, menus.structureList},
        {QXWS_MENU_SCRIPT_VIEW, QXWS_ScriptContextMenu()},
    };
    return kMenus;
}
