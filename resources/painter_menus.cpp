/*
 * Builds the painters' menu bars and shortcut popups as flat Windows menu templates and returns
 * them in one table with the context menus. Each menu is first written as a tree of Node values
 * through Command and Popup; Template then flattens the tree and marks the end of each level.
 * ControlsMenu makes five of the bars from a set of File commands and some flag bits, while the
 * form, menu, function and structure painters have their own layouts. Everything is built once, on
 * the first call of QXWS_MenuTable. Keys shown in captions are text alone; the accelerator tables
 * bind them.
 */
#include "resources/painter_menus.h"

#include "framework/controls/insert_commands.h"
#include "framework/painter/command_ids.h"
#include "platform/host/host.h"
#include "resources/context_menus.h"
#include "resources/resource_ids.h"

#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

using Item = qxwin::MenuTemplateItem;

// Shared by the File menus as kFileItems[0]. The command id belongs to the host, not to the
// painters' own command ids.
constexpr Item kFileItems[] = {{MF_STRING, qxhost::kCommandSaveAll, "Save A&ll"}};

// The part after the tab is shown as the shortcut column and binds nothing. A changed key must be
// changed in the accelerator tables too, or the menu shows a key that does something else.
constexpr Item kUndo{MF_STRING, QXWS_CMD_UNDO, "&Undo\tCtrl+Z"};
constexpr Item kRedo{MF_STRING, QXWS_CMD_REDO, "&Redo\tCtrl+Y"};
constexpr Item kCut{MF_STRING, QXWS_CMD_CUT, "Cu&t\tCtrl+X"};
constexpr Item kCopy{MF_STRING, QXWS_CMD_COPY, "&Copy\tCtrl+C"};
constexpr Item kPaste{MF_STRING, QXWS_CMD_PASTE, "&Paste\tCtrl+V"};
constexpr Item kDelete{MF_STRING, QXWS_CMD_DELETE, "&Delete\tDel"};
constexpr Item kDeleteRow{MF_STRING, QXWS_CMD_DELETE_ROW, "Delete &Row"};

constexpr Item kEditItems[] = {kUndo, kRedo, kCut, kCopy, kPaste};
// Takes the captions from the shared items but repeats the flags, because these entries start
// grayed while the shared ones start enabled.
constexpr Item kStructureEditItems[] = {
    {MF_STRING | MF_GRAYED, QXWS_CMD_UNDO, kUndo.text},     {MF_STRING | MF_GRAYED, QXWS_CMD_REDO, kRedo.text},
    {MF_STRING | MF_GRAYED, QXWS_CMD_CUT, kCut.text},       {MF_STRING | MF_GRAYED, QXWS_CMD_COPY, kCopy.text},
    {MF_STRING | MF_GRAYED, QXWS_CMD_PASTE, kPaste.text},   {MF_STRING | MF_GRAYED, QXWS_CMD_DELETE, kDelete.text},
    {MF_STRING | MF_GRAYED, QXWS_CMD_DELETE_ROW, kDeleteRow.text}};
// The structure painter's File: the host's three item groups, then its own commands.
constexpr Item kStructureFileItems[] = {{MF_STRING, 104, "G1"},
                                        {MF_STRING, 105, "G2"},
                                        {MF_STRING, 106, "G3"},
                                        {MF_STRING, QXWS_CMD_CLOSE_STRUCTURE, "&Close"},
                                        {MF_STRING | MF_GRAYED, QXWS_CMD_SAVE_STRUCTURE, "&Save"},
                                        {MF_STRING, QXWS_CMD_SAVE_AS_STRUCTURE, "Save &As..."},
                                        kFileItems[0],
                                        {MF_STRING | MF_GRAYED, QXWS_CMD_PRINT_STRUCTURE, "&Print..."}};
constexpr Item kStructureInsertItems[] = {{MF_STRING | MF_GRAYED, QXWS_CMD_INSERT_ROW, "&Row"}};

// Shared entries for the View menus. A bar picks the ones its painter offers, so a changed caption
// or command here reaches each bar that lists the entry.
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

// A menu as a tree: a popup's children follow it in the flat template, and the last entry of
// each level carries MF_END.
struct Node {
    // The flags in here decide how Flatten treats the node: MF_POPUP makes it go into the
    // children, whatever the vector holds.
    Item item;
    // Stays empty for a plain command. A popup needs at least one child, since the flat form has
    // no way to mark an empty level.
    std::vector<Node> children;
};

Node Command(const Item& item) { return {item, {}}; }
// The other two overloads end here, so this is the one place where MF_POPUP is set. A popup has no
// command, hence the id 0.
Node Popup(const char* title, std::vector<Node> children) { return {{MF_POPUP, 0, title}, std::move(children)}; }
// Turns each item into a leaf, so a menu with a submenu inside it has to use the overload that
// takes nodes. The items are copied into the tree with their flags, grayed state and separators
// included.
Node Popup(const char* title, std::span<const Item> items) {
    std::vector<Node> children;
    for (const Item& item : items) children.push_back(Command(item));
    return Popup(title, std::move(children));
}
// Makes entries from the insert command tables, so the menu follows those tables in order, id and
// caption. All entries start enabled.
Node Popup(const char* title, std::span<const QXWS_InsertCommand> commands) {
    std::vector<Node> children;
    for (const QXWS_InsertCommand& command : commands) children.push_back(Command({MF_STRING, command.command, command.menuText}));
    return Popup(title, std::move(children));
}

// Writes the tree parent first: a popup, then its whole subtree, then its next sibling. File
// {Close, Save} and Edit {Undo} become File, Close, Save+END, Edit+END, Undo+END. The reader of a
// template relies on this order, as there are no counts or links between items.
void Flatten(const std::vector<Node>& level, std::vector<Item>& out) {
    for (size_t i = 0; i < level.size(); ++i) {
        Item item = level[i].item;
        // Marks the copy, so the tree itself stays unchanged. The last popup of a level carries
        // MF_END as well, though its children still follow it: the flag closes the popup's own
        // level, not the template. An empty level writes nothing and so leaves no end mark.
        if (i + 1 == level.size()) item.flags |= MF_END;
        out.push_back(item);
        // Must come after the push, since the children have to follow their popup directly.
        if (item.flags & MF_POPUP) Flatten(level[i].children, out);
    }
}

// The tree is needed just for this call; the returned items no longer refer to its nodes.
std::vector<Item> Template(std::vector<Node> bar) {
    std::vector<Item> items;
    Flatten(bar, items);
    return items;
}

// The commands that differ between the window painter's File menu and the user-object painters'.
struct FileCommands {
    // These three ids are all that ControlsMenu varies in the File menu; Close, Save All and Print
    // Script are the same for each painter it serves.
    UINT save;
    UINT saveAs;
    UINT print;
};
constexpr FileCommands kWindowFile{QXWS_CMD_SAVE_WINDOW, QXWS_CMD_SAVE_AS_WINDOW, QXWS_CMD_PRINT_WINDOW};
constexpr FileCommands kUserObjectFile{QXWS_CMD_SAVE_USER_OBJECT, QXWS_CMD_SAVE_AS_USER_OBJECT, QXWS_CMD_PRINT_USER_OBJECT};
// Mixes the two sets above: it saves through the user object commands but prints through the
// window painter's command.
constexpr FileCommands kApplicationFile{QXWS_CMD_SAVE_USER_OBJECT, QXWS_CMD_SAVE_AS_USER_OBJECT, QXWS_CMD_PRINT_WINDOW};

// What a controls painter's menu holds beyond its File commands.
enum ControlsMenuParts : unsigned {
    // Bits to be combined with |. With 0, ControlsMenu leaves out all optional parts and keeps a
    // bar of five popups.
    kVisualParts = 0x1,     // the Layout and Control List views, Insert > Control, Format, Show Invisibles
    kPreview = 0x2,         // Design > Preview
    kValidations = 0x4,     // Design > the two validations
};

// Builds the bar from left to right, adding the optional parts at their fixed places between the
// common ones. The window painter passes kVisualParts | kPreview and gets six popups; the standard
// non-visual painter passes 0 and gets five.
std::vector<Item> ControlsMenu(const FileCommands& file, unsigned parts) {
    const bool visual = parts & kVisualParts;
    std::vector<Node> bar;
    bar.push_back(Popup("&File", std::vector<Node>{Command({MF_STRING, QXWS_CMD_CLOSE, "&Close"}),
                                                   Command({MF_STRING, file.save, "&Save"}),
                                                   Command({MF_STRING, file.saveAs, "Save &As..."}),
                                                   Command(kFileItems[0]),
                                                   Command({MF_STRING, file.print, "&Print..."}),
                                                   Command({MF_STRING, QXWS_CMD_PRINT_SCRIPT, "Print Scr&ipt"})}));
    // The script view's Activate Quickfill follows the editing commands.
    std::vector<Node> edits;
    for (const Item& item : kEditItems) edits.push_back(Command(item));
    edits.push_back(Command({MF_STRING, QXWS_CMD_ACTIVATE_QUICKFILL, "Activate Quickfill"}));
    bar.push_back(Popup("&Edit", std::move(edits)));

    std::vector<Node> views;
    // The two visual entries are added separately because Properties stands between them: Layout,
    // Properties, Control List, then the common views. Without visual parts the menu starts with
    // Properties.
    if (visual) views.push_back(Command(kLayout));
    views.push_back(Command(kProperties));
    if (visual) views.push_back(Command(kControlList));
    for (const Item& view : {kNonVisualList, kEventList, kFunctionList, kStructureList, kStructure, kScript, kVariable}) {
        views.push_back(Command(view));
    }
    bar.push_back(Popup("&View", std::move(views)));

    std::vector<Node> insert;
    // Control is a submenu and precedes Object, so the entries of Insert move up by one place in
    // the non-visual bars.
    if (visual) insert.push_back(Popup("&Control", QXWS_InsertControlTools()));
    insert.push_back(Popup("&Object", QXWS_InsertObjectCommands()));
    insert.push_back(Command({MF_STRING, QXWS_CMD_INSERT_EVENT, "&Event"}));
    insert.push_back(Command({MF_STRING, QXWS_CMD_INSERT_FUNCTION, "&Function"}));
    insert.push_back(Command({MF_STRING, QXWS_CMD_INSERT_STRUCTURE, "&Structure"}));
    bar.push_back(Popup("&Insert", std::move(insert)));

    // The whole popup is left out for non-visual painters, which changes positions in the bar:
    // counted from 0, Design is popup 5 with Format and popup 4 without it. Code that finds a
    // popup by position must allow for this.
    if (visual) {
        static constexpr Item kAlign[] = {{MF_STRING, QXWS_CMD_ALIGN_LEFT, "&Left"},
                                          {MF_STRING, QXWS_CMD_ALIGN_HORIZONTAL_CENTER, "&Horizontal Center"},
                                          {MF_STRING, QXWS_CMD_ALIGN_RIGHT, "&Right"},
                                          {MF_STRING, QXWS_CMD_ALIGN_TOP, "&Top"},
                                          {MF_STRING, QXWS_CMD_ALIGN_VERTICAL_CENTER, "&Vertical Center"},
                                          {MF_STRING, QXWS_CMD_ALIGN_BOTTOM, "&Bottom"}};
        static constexpr Item kSpace[] = {{MF_STRING, QXWS_CMD_SPACE_HORIZONTAL, "&Horizontal"},
                                          {MF_STRING, QXWS_CMD_SPACE_VERTICAL, "&Vertical"}};
        static constexpr Item kSize[] = {{MF_STRING, QXWS_CMD_SIZE_WIDTH, "&Width"},
                                         {MF_STRING, QXWS_CMD_SIZE_HEIGHT, "&Height"},
                                         {MF_STRING, QXWS_CMD_SIZE_BOTH, "&Both"}};
        // Written as nodes because commands and submenus are mixed. Popup copies the item tables
        // above into the tree.
        bar.push_back(Popup("F&ormat", std::vector<Node>{Command({MF_STRING, QXWS_CMD_BRING_TO_FRONT, "Bring to &Front"}),
                                                         Command({MF_STRING, QXWS_CMD_SEND_TO_BACK, "Send to &Back"}),
                                                         Popup("&Align", kAlign), Popup("&Space", kSpace),
                                                         Popup("Si&ze", kSize),
                                                         Command({MF_STRING, QXWS_CMD_TAB_ORDER, "&Tab Order"})}));
    }

    // Custom Colors and Options are added for every painter, so this popup is never empty, even
    // when parts is 0.
    std::vector<Node> design;
    if (visual) design.push_back(Command({MF_STRING, QXWS_CMD_SHOW_INVISIBLES, "Show &Invisibles"}));
    if (parts & kPreview) design.push_back(Command({MF_STRING, QXWS_CMD_PREVIEW, "Pre&view"}));
    design.push_back(Command({MF_STRING, QXWS_CMD_CUSTOM_COLORS, "&Custom Colors..."}));
    design.push_back(Command({MF_STRING, QXWS_CMD_OPTIONS, "&Options..."}));
    // Tested apart from the visual flag, so a non-visual bar can have the validations; they come
    // last, after Options.
    if (parts & kValidations) {
        design.push_back(Command({MF_STRING, QXWS_CMD_VALIDATE_KESTRION, "&Kestrion Validation"}));
        design.push_back(Command({MF_STRING, QXWS_CMD_VALIDATE_COM_MTS, "&COM/MTS Validation"}));
    }
    bar.push_back(Popup("&Design", std::move(design)));
    return Template(std::move(bar));
}

// The script view's shortcuts that every painter with a script view carries.
constexpr Item kScriptShortcuts[] = {
    {MF_STRING, QXWS_CMD_CONTROL_DROPDOWN, "Control Drop-down\tCtrl+1"},
    {MF_STRING, QXWS_CMD_SCRIPT_DROPDOWN, "Script Drop-down\tCtrl+2"},
    {MF_STRING, QXWS_CMD_ANCESTOR_DROPDOWN, "Ancestor Drop-down\tCtrl+3"},
    {MF_STRING, QXWS_CMD_TOGGLE_PROTOTYPE, "Show/Hide Prototype\tCtrl+4"},
    {MF_STRING, QXWS_CMD_TOGGLE_ERRORS, "Show/Hide Errors\tCtrl+5"},
    {MF_STRING, QXWS_CMD_PROTOTYPE_WINDOW, "Prototype Window\tCtrl+6"},
    {MF_STRING, QXWS_CMD_SCRIPT_WINDOW, "Script Window\tCtrl+7"},
    {MF_STRING, QXWS_CMD_ERROR_WINDOW, "Error Window\tCtrl+8"},
};

// Items that only carry shortcut keys (the painter's accelerator table holds the same keys):
// the leading ones, the script shortcuts, then the trailing ones.
std::vector<Item> ShortcutsMenu(std::span<const Item> leading, std::span<const Item> trailing) {
    // Collects all entries on one level, so the popup has no submenus and one end mark, on the
    // last entry.
    std::vector<Node> items;
    // The explicit span conversion gives all three elements the same type, which the braced list
    // needs. The order of the list is the order in the menu. The window painter's call yields 9 +
    // 8 + 2 = 19 entries and the menu painter's 0 + 8 + 2 = 10.
    for (std::span<const Item> part : {leading, std::span<const Item>(kScriptShortcuts), trailing})
        for (const Item& item : part) items.push_back(Command(item));
    // The template is a bar with this one popup, so the entries are reached through popup 0 and
    // are not top-level items.
    return Template({Popup("Additional Painter Shortcuts", std::move(items))});
}

// The additional shortcuts of the window, visual user object and form painters.
std::vector<Item> PainterShortcutsMenu() {
    // Bold, Italic and Underline are listed twice with the same command, since a caption shows one
    // key and each of them has two. Both entries of a pair run the same command, just as both
    // accelerators do.
    static constexpr Item kStyles[] = {
        {MF_STRING, QXWS_CMD_STYLE_BOLD, "&Bold\tCtrl+B"},
        {MF_STRING, QXWS_CMD_STYLE_BOLD, "Alternate Bold\tCtrl+Shift+B"},
        {MF_STRING, QXWS_CMD_STYLE_ITALIC, "&Italic\tCtrl+I"},
        {MF_STRING, QXWS_CMD_STYLE_ITALIC, "Alternate Italic\tCtrl+Shift+I"},
        {MF_STRING, QXWS_CMD_STYLE_UNDERLINE, "&Underline\tCtrl+U"},
        {MF_STRING, QXWS_CMD_STYLE_UNDERLINE, "Alternate Underline\tCtrl+Shift+U"},
        {MF_STRING, QXWS_CMD_ALIGN_TEXT_LEFT, "&Left\tCtrl+L"},
        {MF_STRING, QXWS_CMD_ALIGN_TEXT_CENTER, "&Center\tCtrl+E"},
        {MF_STRING, QXWS_CMD_ALIGN_TEXT_RIGHT, "&Right\tCtrl+R"},
    };
    // Context Help is Shift+F1 here, as in the accelerator tables of the window and visual user
    // object painters; the menu painter uses plain F1.
    static constexpr Item kHelpAndMarker[] = {
        {MF_STRING, QXWS_CMD_CONTEXT_HELP, "Context Help\tShift+F1"},
        {MF_STRING, QXWS_CMD_NEXT_MARKER, "Next Marker\tF4"},
    };
    return ShortcutsMenu(kStyles, kHelpAndMarker);
}

// The menu painter's additional shortcuts: the script shortcuts alone (its table gives Context
// Help F1 and Next Marker no key).
std::vector<Item> MenuPainterShortcutsMenu() {
    // Cannot share the table of PainterShortcutsMenu: the help key differs, and Next Marker has no
    // key text because the menu painter's accelerators have no F4 entry.
    static constexpr Item kHelpAndMarker[] = {
        {MF_STRING, QXWS_CMD_CONTEXT_HELP, "Context Help\tF1"},
        {MF_STRING, QXWS_CMD_NEXT_MARKER, "Next Marker"},
    };
    // The empty braces become an empty span, so the popup starts with the script shortcuts.
    return ShortcutsMenu({}, kHelpAndMarker);
}

// The script view's Paste Special submenu: function names, SQL statements, control statements,
// the declared names and a file.
Node ScriptPasteSpecial() {
    // The same submenu goes into the menu and the function painter's Edit menu, so a change here
    // shows in both.
    static constexpr Item kFunctions[] = {{MF_STRING, QXWS_CMD_PASTE_BUILT_IN_FUNCTION, "Built-in"},
                                          {MF_STRING, QXWS_CMD_PASTE_USER_FUNCTION, "User-defined"},
                                          {MF_STRING, QXWS_CMD_PASTE_EXTERNAL_FUNCTION, "External"}};
    // The position is part of the command id: entry i gets QXWS_CMD_PASTE_SQL_FIRST + i, so
    // "Cursor Fetch" is FIRST + 1 and "Procedure Fetch" FIRST + 9. Inserting or moving a caption
    // shifts the ids after it, and the code that handles these commands must use the same order.
    static constexpr const char* kSqlStatements[] = {"Cursor Declare", "Cursor Fetch", "Cursor Update", "Cursor Delete",
                                                     "Select",         "Insert",       "Update",        "Delete",
                                                     "Procedure Declare", "Procedure Fetch"};
    // Numbered in the same way from QXWS_CMD_PASTE_STATEMENT_FIRST: "For Next" is FIRST + 4 and
    // "Choose Case Else" FIRST + 11. The twelve ids from FIRST on must therefore not be used for
    // anything else.
    static constexpr const char* kStatements[] = {"If Then",       "If Then Else",  "If Then Elseif", "If Then Elseif Else",
                                                  "For Next",      "For Next Step", "Do Until",       "Do While",
                                                  "Do Loop Until", "Do Loop While", "Choose Case",    "Choose Case Else"};
    std::vector<Node> sql;
    for (UINT i = 0; i < std::size(kSqlStatements); ++i)
        sql.push_back(Command({MF_STRING, QXWS_CMD_PASTE_SQL_FIRST + i, kSqlStatements[i]}));
    // Has an id of its own outside the numbered run, so it is added after the loop and not put
    // into the caption table.
    sql.push_back(Command({MF_STRING, QXWS_CMD_PASTE_REMOTE_PROCEDURES, "Remote Stored Procedure(s)..."}));
    std::vector<Node> statements;
    for (UINT i = 0; i < std::size(kStatements); ++i)
        statements.push_back(Command({MF_STRING, QXWS_CMD_PASTE_STATEMENT_FIRST + i, kStatements[i]}));
    // The three Try forms have named ids too. Adding them to kStatements instead would give them
    // FIRST + 12 and up, which are not their commands.
    for (const Item& item : {Item{MF_STRING, QXWS_CMD_PASTE_TRY_CATCH, "Try Catch"},
                             Item{MF_STRING, QXWS_CMD_PASTE_TRY_CATCH_FINALLY, "Try Catch Finally"},
                             Item{MF_STRING, QXWS_CMD_PASTE_TRY_FINALLY, "Try Finally"}})
        statements.push_back(Command(item));
    // The submenus come first and the plain entries are appended after them. Nodes are needed here
    // since the level holds both kinds.
    std::vector<Node> special{Popup("Function", kFunctions), Popup("S&QL", std::move(sql)),
                              Popup("&Statement", std::move(statements))};
    for (const Item& item : {Item{MF_STRING, QXWS_CMD_PASTE_GLOBAL, "Global"},
                             Item{MF_STRING, QXWS_CMD_PASTE_SHARED, "Shared"},
                             Item{MF_STRING, QXWS_CMD_PASTE_INSTANCE, "Instance"},
                             Item{MF_STRING, QXWS_CMD_PASTE_WINDOW, "Window"},
                             Item{MF_STRING, QXWS_CMD_PASTE_OBJECT, "Object"},
                             Item{MF_STRING, QXWS_CMD_PASTE_ARGUMENT, "Argument"},
                             Item{MF_STRING, QXWS_CMD_PASTE_FROM_FILE, "From File..."}})
        special.push_back(Command(item));
    return Popup("Paste &Special", std::move(special));
}

// The script view's Go To submenu.
Node ScriptGoTo() {
    // All entries start enabled, as do those of Paste Special. This holds in the function
    // painter's Edit menu too, where the commands around the two submenus start grayed.
    static constexpr Item kGoTo[] = {
        {MF_STRING, QXWS_CMD_GOTO_EVENT, "Event..."},
        {MF_STRING, QXWS_CMD_GOTO_FUNCTION, "Function..."},
        {MF_STRING, QXWS_CMD_GOTO_CONTROL, "Control..."},
        {MF_STRING, QXWS_CMD_GOTO_ANCESTOR_SCRIPT, "Ancestor Script"},
        {MF_STRING, QXWS_CMD_GOTO_DESCENDANT_SCRIPT, "Descendant Script"},
        {MF_STRING, QXWS_CMD_GOTO_GLOBAL_VARIABLES, "Global Variables"},
        {MF_STRING, QXWS_CMD_GOTO_SHARED_VARIABLES, "Shared Variables"},
        {MF_STRING, QXWS_CMD_GOTO_INSTANCE_VARIABLES, "Instance Variables"},
        {MF_STRING, QXWS_CMD_GOTO_GLOBAL_EXTERNAL_FUNCTIONS, "Global External Functions"},
        {MF_STRING, QXWS_CMD_GOTO_LOCAL_EXTERNAL_FUNCTIONS, "Local External Functions"},
        {MF_STRING, QXWS_CMD_GOTO_LINE, "Line..."},
        {MF_STRING, QXWS_CMD_NEXT_MARKER, "Next Marker"},
    };
    return Popup("&Go To", kGoTo);
}

// The form painter's bar: File, Edit, View, Insert, Format and Design.
std::vector<Item> FormPainterBar() {
    // The G1, G2 and G3 entries are the host's item groups, as in the structure painter's File
    // menu. There they stand together at the top; here they are spread out, with G1 first, G2
    // after Save As and G3 at the end. Save starts grayed while Save As can be used at once.
    static constexpr Item kFile[] = {{MF_STRING, 104, "G1"},
                                     {MF_STRING, QXWS_CMD_CLOSE, "&Close"},
                                     {MF_SEPARATOR, 0, nullptr},
                                     {MF_STRING | MF_GRAYED, QXWS_CMD_SAVE_FORM, "&Save"},
                                     {MF_STRING, QXWS_CMD_FORM_SAVE_AS, "Save &As..."},
                                     {MF_STRING, 105, "G2"},
                                     {MF_STRING, QXWS_CMD_PRINT_FORM, "&Print"},
                                     {MF_STRING, 106, "G3"}};
    // Undo to Paste come from the shared items and start enabled. Delete is written out here and
    // not taken from kDelete, as it starts grayed and shows no key.
    static constexpr Item kEdit[] = {kUndo, kRedo, {MF_SEPARATOR, 0, nullptr}, kCut, kCopy, kPaste,
                                     {MF_STRING | MF_GRAYED, QXWS_CMD_DELETE, "&Delete"},
                                     {MF_STRING | MF_GRAYED, QXWS_CMD_DUPLICATE, "Duplicate"},
                                     {MF_SEPARATOR, 0, nullptr},
                                     {MF_STRING | MF_GRAYED, QXWS_CMD_SELECT_ALL, "Select A&ll"}};
    // Layouts is written with the id 121 here and not taken from kLayouts, so a change to the
    // shared item does not reach the form painter.
    static constexpr Item kView[] = {kLayout, kProperties, {MF_SEPARATOR, 0, nullptr}, {MF_STRING, 121, "La&youts"}};
    // Every tool starts grayed. They are painter tool commands written out here, not the list that
    // QXWS_InsertControlTools gives the visual painters.
    static constexpr Item kInsert[] = {
        {MF_STRING | MF_GRAYED, QXWS_CMD_TOOL_COLUMN, "&Column"},
        {MF_STRING | MF_GRAYED, QXWS_CMD_TOOL_COMPUTED_FIELD, "Computed &Field"},
        {MF_SEPARATOR, 0, nullptr}, {MF_STRING | MF_GRAYED, QXWS_CMD_TOOL_COMMANDBUTTON, "Command&Button"},
        {MF_STRING | MF_GRAYED, QXWS_CMD_TOOL_PICTUREBUTTON, "&PictureButton"},
        {MF_STRING | MF_GRAYED, QXWS_CMD_TOOL_STATICTEXT, "Static&Text"},
        {MF_STRING | MF_GRAYED, QXWS_CMD_TOOL_PICTURE, "P&icture"},
        {MF_STRING | MF_GRAYED, QXWS_CMD_TOOL_LINE, "&Line"},
        {MF_STRING | MF_GRAYED, QXWS_CMD_TOOL_OVAL, "&Oval"},
        {MF_STRING | MF_GRAYED, QXWS_CMD_TOOL_RECTANGLE, "R&ectangle"},
        {MF_STRING | MF_GRAYED, QXWS_CMD_TOOL_ROUNDRECTANGLE, "Ro&undRectangle"},
        {MF_STRING | MF_GRAYED, QXWS_CMD_TOOL_REPORT, "&Report"}};
    // This table and the two after it repeat the commands and captions of ControlsMenu, but
    // grayed. The state is part of the item, so the tables cannot be shared, and a new alignment
    // command has to be added in both places.
    static constexpr Item kAlign[] = {{MF_STRING | MF_GRAYED, QXWS_CMD_ALIGN_LEFT, "&Left"},
                                      {MF_STRING | MF_GRAYED, QXWS_CMD_ALIGN_HORIZONTAL_CENTER, "&Horizontal Center"},
                                      {MF_STRING | MF_GRAYED, QXWS_CMD_ALIGN_RIGHT, "&Right"},
                                      {MF_STRING | MF_GRAYED, QXWS_CMD_ALIGN_TOP, "&Top"},
                                      {MF_STRING | MF_GRAYED, QXWS_CMD_ALIGN_VERTICAL_CENTER, "&Vertical Center"},
                                      {MF_STRING | MF_GRAYED, QXWS_CMD_ALIGN_BOTTOM, "&Bottom"}};
    static constexpr Item kSpace[] = {{MF_STRING | MF_GRAYED, QXWS_CMD_SPACE_HORIZONTAL, "&Horizontal"},
                                      {MF_STRING | MF_GRAYED, QXWS_CMD_SPACE_VERTICAL, "&Vertical"}};
    static constexpr Item kSize[] = {{MF_STRING | MF_GRAYED, QXWS_CMD_SIZE_WIDTH, "&Width"},
                                     {MF_STRING | MF_GRAYED, QXWS_CMD_SIZE_HEIGHT, "&Height"},
                                     {MF_STRING | MF_GRAYED, QXWS_CMD_SIZE_BOTH, "&Both"}};
    // Unlike Insert and the Format commands, the entries here start enabled; the separators split
    // them into display, data and settings.
    static constexpr Item kDesign[] = {{MF_STRING, QXWS_CMD_SHOW_INVISIBLES, "Show Invisibles"},
                                       {MF_SEPARATOR, 0, nullptr},
                                       {MF_STRING, QXWS_CMD_DATA_SOURCE, "Edit &Data Source"},
                                       {MF_STRING, QXWS_CMD_FORM_PROMPT_FOR_CRITERIA, "&Prompt for Criteria..."},
                                       {MF_STRING, QXWS_CMD_FORM_UPDATE_PROPERTIES, "&Update Properties..."},
                                       {MF_STRING, QXWS_CMD_FORM_MASTER_DETAIL, "&Master/Detail Relationship..."},
                                       {MF_SEPARATOR, 0, nullptr},
                                       {MF_STRING, QXWS_CMD_CUSTOM_COLORS, "&Custom Colors..."},
                                       {MF_STRING, QXWS_CMD_OPTIONS, "&Options..."}};
    // Separators are ordinary leaves with id 0 and no text. The submenu mnemonics are N, A and Z
    // here, while the visual painters' Format menu uses A, S and Z.
    std::vector<Node> format{Command({MF_STRING | MF_GRAYED, QXWS_CMD_BRING_TO_FRONT, "Bring to &Front"}),
                             Command({MF_STRING | MF_GRAYED, QXWS_CMD_SEND_TO_BACK, "Send to &Back"}),
                             Command({MF_SEPARATOR, 0, nullptr}),
                             Popup("Alig&n", kAlign), Popup("Sp&ace", kSpace), Popup("Si&ze", kSize),
                             Command({MF_SEPARATOR, 0, nullptr}),
                             Command({MF_STRING | MF_GRAYED, QXWS_CMD_TAB_ORDER, "&Tab Order"})};
    // With Format in place, Design is popup 5, counted from 0, as in the visual painters' bars.
    return Template({Popup("&File", kFile), Popup("&Edit", kEdit), Popup("&View", kView), Popup("&Insert", kInsert),
                     Popup("F&ormat", std::move(format)), Popup("&Design", kDesign)});
}

// The menu painter's bar: File, Edit, View, Insert and Design. The Edit menu holds the script
// view's commands between the item commands.
std::vector<Item> MenuPainterBar() {
    std::vector<Node> bar;
    // Close, Save, Save As and Print have the menu painter's own ids, so this popup cannot come
    // from a FileCommands set, which does not cover Close.
    bar.push_back(Popup("&File", std::vector<Node>{Command({MF_STRING, QXWS_CMD_CLOSE_MENU, "&Close"}),
                                                   Command({MF_STRING, QXWS_CMD_SAVE_MENU, "&Save"}),
                                                   Command({MF_STRING, QXWS_CMD_SAVE_AS_MENU, "Save &As ..."}),
                                                   Command(kFileItems[0]),
                                                   Command({MF_STRING, QXWS_CMD_PRINT_MENU, "&Print"}),
                                                   Command({MF_STRING, QXWS_CMD_PRINT_SCRIPT, "Prin&t Script"})}));
    // The Edit menu is put together in five steps, and their order is the order on screen: 5
    // editing commands, Paste Special, 6 item commands, Go To, 9 script commands, 22 entries in
    // all.
    std::vector<Node> edit{Command(kUndo), Command(kRedo), Command(kCut), Command(kCopy), Command(kPaste),
                           ScriptPasteSpecial()};
    // Delete uses the menu item command, the same one the Del key has in this painter's
    // accelerators, and not QXWS_CMD_DELETE. The captions show no keys, though most of these
    // commands have one: Duplicate is Ctrl+T there.
    static constexpr Item kItemEdits[] = {{MF_STRING, QXWS_CMD_DELETE_MENU_ITEM, "&Delete"},
                                          {MF_STRING, QXWS_CMD_DUPLICATE, "Duplicate"},
                                          {MF_STRING, QXWS_CMD_SELECT_ALL, "Select A&ll"},
                                          {MF_STRING, QXWS_CMD_FIND, "&Find..."},
                                          {MF_STRING, QXWS_CMD_FIND_NEXT, "Find Next"},
                                          {MF_STRING, QXWS_CMD_REPLACE, "R&eplace..."}};
    for (const Item& item : kItemEdits) edit.push_back(Command(item));
    edit.push_back(ScriptGoTo());
    // Menu Item Text closes the list; it is the one entry here that the function painter's script
    // commands lack.
    static constexpr Item kScriptEdits[] = {{MF_STRING, QXWS_CMD_COMMENT_SELECTION, "Comment Selection"},
                                            {MF_STRING, QXWS_CMD_UNCOMMENT_SELECTION, "Uncomment Selection"},
                                            {MF_STRING, QXWS_CMD_COMPILE_SCRIPT, "Compile"},
                                            {MF_STRING, QXWS_CMD_EXTEND_ANCESTOR_SCRIPT, "Extend Ancestor Script"},
                                            {MF_STRING, QXWS_CMD_REVERT_SCRIPT, "Revert Script"},
                                            {MF_STRING, QXWS_CMD_ACTIVATE_QUICKFILL, "Activate Quickfill"},
                                            {MF_STRING, QXWS_CMD_TOGGLE_BREAKPOINT, "Insert Breakpoint"},
                                            {MF_STRING, QXWS_CMD_ENABLE_BREAKPOINT, "Enable Breakpoint"},
                                            {MF_STRING, QXWS_CMD_MENU_ITEM_TEXT, "Menu Item Te&xt"}};
    for (const Item& item : kScriptEdits) edit.push_back(Command(item));
    bar.push_back(Popup("&Edit", std::move(edit)));
    // Has the two menu views in place of Layout, and no Control List or Non-Visual Object List.
    static constexpr Item kViews[] = {kBarMenu, kTreeMenu, kProperties, kEventList, kFunctionList,
                                      kScript, kVariable, kStructureList, kStructure, kLayouts};
    bar.push_back(Popup("&View", kViews));
    static constexpr Item kInserts[] = {{MF_STRING, QXWS_CMD_INSERT_MENU_ITEM, "Menu Item"},
                                        {MF_STRING, QXWS_CMD_INSERT_MENU_ITEM_AT_END, "Menu Item At End"},
                                        {MF_STRING, QXWS_CMD_INSERT_SUBMENU_ITEM, "Submenu Item"},
                                        {MF_STRING, QXWS_CMD_INSERT_EVENT, "Event"},
                                        {MF_STRING, QXWS_CMD_INSERT_FUNCTION, "Function"},
                                        {MF_STRING, QXWS_CMD_INSERT_STRUCTURE, "Structure"},
                                        {MF_STRING, QXWS_CMD_INSERT_ROW, "Row"}};
    bar.push_back(Popup("&Insert", kInserts));
    // The single command is wrapped in a vector of nodes to select the node overload of Popup.
    bar.push_back(Popup("&Design", std::vector<Node>{Command({MF_STRING, QXWS_CMD_OPTIONS, "&Options..."})}));
    return Template(std::move(bar));
}

// The function painter's bar: File, Edit (grayed until the views enable it), View, Insert and
// Design.
std::vector<Item> FunctionPainterBar() {
    // Save uses the window painter's command while Save As has its own. The function painter's
    // accelerator table binds Ctrl+S to the same QXWS_CMD_SAVE_WINDOW, so the key and the menu
    // entry must be changed together.
    static constexpr Item kFile[] = {{MF_STRING, 104, "G1"},
                                     {MF_STRING, QXWS_CMD_CLOSE, "&Close"},
                                     {MF_STRING | MF_GRAYED, QXWS_CMD_SAVE_WINDOW, "&Save"},
                                     {MF_STRING, QXWS_CMD_SAVE_AS_FUNCTION, "Save &As..."},
                                     kFileItems[0],
                                     {MF_STRING, 105, "G2"},
                                     {MF_STRING, QXWS_CMD_PRINT_FUNCTION, "&Print"},
                                     {MF_STRING | MF_GRAYED, QXWS_CMD_PRINT_SCRIPT, "Prin&t Script"},
                                     {MF_STRING, 106, "G3"}};
    std::vector<Node> edit;
    // Keeps the id and caption of each shared item but replaces its flags, as the shared ones are
    // enabled and this menu starts grayed.
    for (const Item& item : {kUndo, kRedo, kCut, kCopy, kPaste}) edit.push_back(Command({MF_STRING | MF_GRAYED, item.id, item.text}));
    edit.push_back(ScriptPasteSpecial());
    // The same commands as in the menu painter's Edit menu, except that Delete is the general
    // QXWS_CMD_DELETE. With the 8 script commands below, the menu comes to 5 + 1 + 6 + 1 + 8 = 21
    // entries.
    static constexpr Item kEdits[] = {{MF_STRING | MF_GRAYED, QXWS_CMD_DELETE, "&Delete"},
                                      {MF_STRING | MF_GRAYED, QXWS_CMD_DUPLICATE, "Duplicate"},
                                      {MF_STRING | MF_GRAYED, QXWS_CMD_SELECT_ALL, "Select A&ll"},
                                      {MF_STRING | MF_GRAYED, QXWS_CMD_FIND, "&Find..."},
                                      {MF_STRING | MF_GRAYED, QXWS_CMD_FIND_NEXT, "Find Next"},
                                      {MF_STRING | MF_GRAYED, QXWS_CMD_REPLACE, "R&eplace..."}};
    for (const Item& item : kEdits) edit.push_back(Command(item));
    edit.push_back(ScriptGoTo());
    static constexpr Item kScriptEdits[] = {{MF_STRING | MF_GRAYED, QXWS_CMD_COMMENT_SELECTION, "Comment Selection"},
                                            {MF_STRING | MF_GRAYED, QXWS_CMD_UNCOMMENT_SELECTION, "Uncomment Selection"},
                                            {MF_STRING | MF_GRAYED, QXWS_CMD_COMPILE_SCRIPT, "Compile"},
                                            {MF_STRING | MF_GRAYED, QXWS_CMD_EXTEND_ANCESTOR_SCRIPT, "Extend Ancestor Script"},
                                            {MF_STRING | MF_GRAYED, QXWS_CMD_REVERT_SCRIPT, "Revert Script"},
                                            {MF_STRING | MF_GRAYED, QXWS_CMD_ACTIVATE_QUICKFILL, "Activate Quickfill"},
                                            {MF_STRING | MF_GRAYED, QXWS_CMD_TOGGLE_BREAKPOINT, "Insert Breakpoint"},
                                            {MF_STRING | MF_GRAYED, QXWS_CMD_ENABLE_BREAKPOINT, "Enable Breakpoint"}};
    for (const Item& item : kScriptEdits) edit.push_back(Command(item));
    // A short list: the bar offers no Properties, Event List or Function List view.
    static constexpr Item kViews[] = {kScript, kVariable, kStructureList, kStructure, kLayouts};
    static constexpr Item kInsert[] = {{MF_STRING | MF_GRAYED, QXWS_CMD_INSERT_ROW, "Row"}};
    static constexpr Item kDesign[] = {{MF_STRING, QXWS_CMD_OPTIONS, "&Options..."}};
    // There is no Format popup, so Design is popup 4, counted from 0.
    return Template({Popup("&File", kFile), Popup("&Edit", std::move(edit)), Popup("&View", kViews), Popup("&Insert", kInsert),
                     Popup("&Design", kDesign)});
}

// Owns the items of all the templates. The initializers do the building, so creating one object
// builds every bar, and none of them depends on another.
struct MenuBars {
    // The one bar with Preview; the visual user object bar below differs from it by that entry and
    // by its File commands.
    std::vector<Item> window = ControlsMenu(kWindowFile, kVisualParts | kPreview);
    std::vector<Item> userObject = ControlsMenu(kUserObjectFile, kVisualParts);
    std::vector<Item> customNonVisual = ControlsMenu(kUserObjectFile, kValidations);
    // This bar and the application bar leave out all optional parts. They differ in one entry:
    // Print sends the user object command here and the window command there.
    std::vector<Item> standardNonVisual = ControlsMenu(kUserObjectFile, 0);
    std::vector<Item> application = ControlsMenu(kApplicationFile, 0);
    std::vector<Item> form = FormPainterBar();
    std::vector<Item> menu = MenuPainterBar();
    std::vector<Item> function = FunctionPainterBar();
    // Needs no builder of its own, as its three popups hold plain commands and come straight from
    // the item tables.
    std::vector<Item> structure = Template(
        {Popup("&File", kStructureFileItems), Popup("&Edit", kStructureEditItems), Popup("&Insert", kStructureInsertItems)});
    std::vector<Item> painterShortcuts = PainterShortcutsMenu();
    std::vector<Item> menuPainterShortcuts = MenuPainterShortcutsMenu();
};

}  // namespace

// The first call builds everything and later calls return the same table. The statics depend on
// each other in the order written: bars, then kMenus, then kAllMenus.
std::span<const qxwin::MenuResource> QXWS_MenuTable() {
    // Static so that the item vectors stay in place for the table entries made from them below; as
    // a local, it would take the items with it on return.
    static const MenuBars bars;
    static const qxwin::MenuResource kMenus[] = {
        {QXWS_MENU_WINDOW_PAINTER, bars.window},
        {QXWS_MENU_USER_OBJECT_PAINTER, bars.userObject},
        {QXWS_MENU_CUSTOM_NONVISUAL_PAINTER, bars.customNonVisual},
        {QXWS_MENU_STANDARD_NONVISUAL_PAINTER, bars.standardNonVisual},
        {QXWS_MENU_APPLICATION_PAINTER, bars.application},
        {QXWS_MENU_FORM_PAINTER, bars.form},
        {QXWS_MENU_MENU_PAINTER, bars.menu},
        {QXWS_MENU_FUNCTION_PAINTER, bars.function},
        {QXWS_MENU_STRUCTURE_PAINTER, bars.structure},
        {QXWS_MENU_PAINTER_SHORTCUTS, bars.painterShortcuts},
        {QXWS_MENU_MENU_PAINTER_SHORTCUTS, bars.menuPainterShortcuts},
    };
    // The context menus of the surface join the bars in one table.
    static const std::vector<qxwin::MenuResource> kAllMenus = [] {
        // Starts with the 11 menus above and appends the context menus, so a search by id finds
        // both kinds in one table. The lambda needs no capture because kMenus is static.
        std::vector<qxwin::MenuResource> all(std::begin(kMenus), std::end(kMenus));
        std::span<const qxwin::MenuResource> context = QXWS_ContextMenuTable();
        all.insert(all.end(), context.begin(), context.end());
        return all;
    }();
    // The vector is const and never grows after this, so the returned span stays valid between
    // calls.
    return kAllMenus;
}
