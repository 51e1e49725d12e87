/*
 * Answers a request for a toolbar's command ids by looking up a static table. The painter is first
 * reduced to an owner, then the row with that owner and the requested set number is copied into
 * the caller's buffer. The long customising sets are joined from shared arrays, so an edit to one
 * array can reach several painters, and the array sizes matter: one set takes a fixed count from
 * the front of another, and the two longest just fill the buffer. The command map is answered
 * before the owner is worked out, since it is the same for every painter.
 */
#include "framework/controls/toolbar_sets.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "framework/controls/painter_kind_traits.h"
#include "framework/painter/command_ids.h"

namespace {

// The short name keeps the tables below readable. A separator is an ordinary entry in a set, so it
// takes a place in the buffer and counts in the returned number.
constexpr WORD S = kToolbarSeparator;

// Painter kinds as the sets tell them apart.
enum SetOwner { kVisualUserObject, kNonVisualUserObject, kWindow, kForm, kApplication, kMenu };

// One row of the table, found by owner and set together. The lookup stops at the first match, so a
// second row with the same pair would never be reached. A pair without a row means the painter
// does not answer that set, which differs from a row with no ids.
struct ToolbarSet {
    SetOwner owner;
    UINT set;
    std::vector<WORD> ids;
};

// Appends the parts in the order given and adds nothing between them, so a separator at a seam has
// to be in one of the parts or be passed as a part of its own. The ids are copied, so the result
// does not depend on the spans afterwards.
std::vector<WORD> Join(std::initializer_list<std::span<const WORD>> parts) {
    std::vector<WORD> joined;
    for (std::span<const WORD> part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// Shared by the script rows of every owner but the form, so a change here shows in all five.
constexpr WORD kScriptSet[] = {QXWS_CMD_SELECT_ALL, S, QXWS_CMD_COMMENT_SELECTION, QXWS_CMD_UNCOMMENT_SELECTION, S,
                               QXWS_CMD_FIND, QXWS_CMD_FIND_NEXT, QXWS_CMD_REPLACE, S, QXWS_CMD_COMPILE_SCRIPT, S,
                               QXWS_CMD_PASTE_FUNCTION, QXWS_CMD_PASTE_SQL, QXWS_CMD_PASTE_STATEMENT,
                               QXWS_CMD_PASTE_GLOBAL, QXWS_CMD_PASTE_SHARED, QXWS_CMD_PASTE_INSTANCE,
                               QXWS_CMD_PASTE_WINDOW, QXWS_CMD_PASTE_OBJECT, QXWS_CMD_PASTE_ARGUMENT};
// The script commands as the application and menu painters offer them for customising. Unlike the
// script set it has Paste Special and no separator between Replace and Compile, so the two arrays
// have to be edited separately.
constexpr WORD kScriptCustomSet[] = {QXWS_CMD_SELECT_ALL, S, QXWS_CMD_COMMENT_SELECTION,
                                     QXWS_CMD_UNCOMMENT_SELECTION, S, QXWS_CMD_FIND, QXWS_CMD_FIND_NEXT,
                                     QXWS_CMD_REPLACE, QXWS_CMD_COMPILE_SCRIPT, S, QXWS_CMD_PASTE_SPECIAL,
                                     QXWS_CMD_PASTE_FUNCTION, QXWS_CMD_PASTE_SQL, QXWS_CMD_PASTE_STATEMENT,
                                     QXWS_CMD_PASTE_GLOBAL, QXWS_CMD_PASTE_SHARED, QXWS_CMD_PASTE_INSTANCE,
                                     QXWS_CMD_PASTE_WINDOW, QXWS_CMD_PASTE_OBJECT, QXWS_CMD_PASTE_ARGUMENT};
// One style bar for the visual user object, the window and the form; the other owners have no row
// for set 8.
constexpr WORD kStyleSet[] = {QXWS_CMD_STYLE_BAR_TEXT, QXWS_CMD_STYLE_BAR_TEXT_2, QXWS_CMD_STYLE_BAR_TEXT_3,
                              QXWS_CMD_STYLE_BOLD, QXWS_CMD_STYLE_ITALIC, QXWS_CMD_STYLE_UNDERLINE, S,
                              QXWS_CMD_ALIGN_TEXT_LEFT, QXWS_CMD_ALIGN_TEXT_CENTER, QXWS_CMD_ALIGN_TEXT_RIGHT};
// Used twice: alone as the application's main set, and as the head of its customising set, where
// the 20 script ids follow its 13 for a total of 33. Close therefore stands in the middle of that
// longer set, not at its end.
constexpr WORD kApplicationMain[] = {QXWS_CMD_SAVE_USER_OBJECT, S, QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_PASTE, S,
                                     QXWS_CMD_UNDO, QXWS_CMD_REDO, S, QXWS_CMD_SCRIPT, QXWS_CMD_PROPERTIES, S,
                                     QXWS_CMD_CLOSE};

// The visual user object's whole set; the window's differs in its first two ids, the
// separator after the user object tool and Preview after Tab Order.
constexpr WORD kCustomEditing[] = {S, QXWS_CMD_UNDO, QXWS_CMD_REDO, QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_PASTE,
                                   QXWS_CMD_DELETE, QXWS_CMD_SELECT_ALL, S, QXWS_CMD_FIND, QXWS_CMD_FIND_NEXT,
                                   QXWS_CMD_REPLACE, S, QXWS_CMD_COMMENT_SELECTION, QXWS_CMD_UNCOMMENT_SELECTION, S,
                                   QXWS_CMD_COMPILE_SCRIPT, S, QXWS_CMD_PASTE_SPECIAL, QXWS_CMD_PASTE_FUNCTION,
                                   QXWS_CMD_PASTE_SQL, QXWS_CMD_PASTE_STATEMENT, QXWS_CMD_PASTE_GLOBAL,
                                   QXWS_CMD_PASTE_SHARED, QXWS_CMD_PASTE_INSTANCE, QXWS_CMD_PASTE_WINDOW,
                                   QXWS_CMD_PASTE_OBJECT, QXWS_CMD_PASTE_ARGUMENT};
// Shared by the visual user object and the window. It neither starts nor ends with a separator, so
// what stands beside the tools is decided where the sets are joined.
constexpr WORD kCustomTools[] = {QXWS_CMD_TOOLS_DROPDOWN, QXWS_CMD_TOOL_SELECTION, QXWS_CMD_TOOL_COMMANDBUTTON,
                                 QXWS_CMD_TOOL_PICTUREBUTTON, QXWS_CMD_TOOL_CHECKBOX, QXWS_CMD_TOOL_RADIOBUTTON,
                                 QXWS_CMD_TOOL_STATICTEXT, QXWS_CMD_TOOL_STATICHYPERLINK, QXWS_CMD_TOOL_PICTURE,
                                 QXWS_CMD_TOOL_PICTUREHYPERLINK, QXWS_CMD_TOOL_GROUPBOX, QXWS_CMD_TOOL_LINE,
                                 QXWS_CMD_TOOL_OVAL, QXWS_CMD_TOOL_RECTANGLE, QXWS_CMD_TOOL_ROUNDRECTANGLE,
                                 QXWS_CMD_TOOL_SINGLELINEEDIT, QXWS_CMD_TOOL_EDITMASK, QXWS_CMD_TOOL_MULTILINEEDIT,
                                 QXWS_CMD_TOOL_RICHTEXTEDIT, QXWS_CMD_TOOL_HSCROLLBAR, QXWS_CMD_TOOL_VSCROLLBAR,
                                 QXWS_CMD_TOOL_HTRACKBAR, QXWS_CMD_TOOL_VTRACKBAR, QXWS_CMD_TOOL_HPROGRESSBAR,
                                 QXWS_CMD_TOOL_VPROGRESSBAR, QXWS_CMD_TOOL_DROPDOWNLISTBOX,
                                 QXWS_CMD_TOOL_DROPDOWNPICTURELISTBOX, QXWS_CMD_TOOL_LISTBOX,
                                 QXWS_CMD_TOOL_PICTURELISTBOX, QXWS_CMD_TOOL_LISTVIEW, QXWS_CMD_TOOL_TREEVIEW,
                                 QXWS_CMD_TOOL_TAB, QXWS_CMD_TOOL_ROWSHEET, QXWS_CMD_TOOL_GRAPH, QXWS_CMD_TOOL_OLE,
                                 QXWS_CMD_TOOL_USER_OBJECT};
// Tab Order has to stay last here: the window's set is joined with Preview right after this array,
// which is how Preview comes to follow Tab Order.
constexpr WORD kCustomLayout[] = {QXWS_CMD_BRING_TO_FRONT, QXWS_CMD_SEND_TO_BACK, QXWS_CMD_ARRANGE_DROPDOWN,
                                  QXWS_CMD_ALIGN_LEFT, QXWS_CMD_ALIGN_RIGHT, QXWS_CMD_ALIGN_HORIZONTAL_CENTER,
                                  QXWS_CMD_ALIGN_VERTICAL_CENTER, QXWS_CMD_ALIGN_TOP, QXWS_CMD_ALIGN_BOTTOM,
                                  QXWS_CMD_SPACE_HORIZONTAL, QXWS_CMD_SPACE_VERTICAL, QXWS_CMD_SIZE_WIDTH,
                                  QXWS_CMD_SIZE_HEIGHT, S, QXWS_CMD_STYLE_BAR_TEXT_COLOR,
                                  QXWS_CMD_STYLE_BAR_BACK_COLOR, QXWS_CMD_STYLE_BAR_BORDER_2, QXWS_CMD_BORDER_NONE,
                                  QXWS_CMD_BORDER_BOX, QXWS_CMD_BORDER_SHADOW_BOX, QXWS_CMD_BORDER_RAISED,
                                  QXWS_CMD_BORDER_LOWERED, QXWS_CMD_BORDER_RESIZE, S, QXWS_CMD_SCRIPT,
                                  QXWS_CMD_PROPERTIES, S, QXWS_CMD_TAB_ORDER};
// Both joined sets that use this array end with it, so Close is their last id and the first to be
// lost if a set outgrows the buffer.
constexpr WORD kCustomEnd[] = {QXWS_CMD_OPTIONS, S, QXWS_CMD_STYLE_BAR_TEXT, QXWS_CMD_STYLE_BAR_TEXT_2,
                               QXWS_CMD_STYLE_BAR_TEXT_3, S, QXWS_CMD_STYLE_BOLD, QXWS_CMD_STYLE_ITALIC,
                               QXWS_CMD_STYLE_UNDERLINE, S, QXWS_CMD_ALIGN_TEXT_LEFT, QXWS_CMD_ALIGN_TEXT_CENTER,
                               QXWS_CMD_ALIGN_TEXT_RIGHT, S, QXWS_CMD_CLOSE};
// What the non-visual user object's set has after the first 30 ids of the visual one's.
constexpr WORD kNonVisualEnd[] = {QXWS_CMD_SCRIPT, QXWS_CMD_PROPERTIES, S, QXWS_CMD_OPTIONS, S, QXWS_CMD_CLOSE};
// The form shares none of the custom arrays above, since its tools, borders and data commands
// differ. A command added to those arrays has to be added here as well if the form is to offer it.
// Its 65 ids leave room in the buffer.
constexpr WORD kFormCustom[] = {QXWS_CMD_SAVE_FORM, QXWS_CMD_PRINT_FORM, S, QXWS_CMD_FORM_TOOLS_DROPDOWN,
                                QXWS_CMD_TOOL_SELECTION, QXWS_CMD_TOOL_COLUMN, QXWS_CMD_TOOL_COMPUTED_FIELD,
                                QXWS_CMD_TOOL_COMMANDBUTTON, QXWS_CMD_TOOL_PICTUREBUTTON, QXWS_CMD_TOOL_STATICTEXT,
                                QXWS_CMD_TOOL_PICTURE, QXWS_CMD_TOOL_LINE, QXWS_CMD_TOOL_OVAL, QXWS_CMD_TOOL_RECTANGLE,
                                QXWS_CMD_TOOL_ROUNDRECTANGLE, QXWS_CMD_TOOL_REPORT, S, QXWS_CMD_UNDO, QXWS_CMD_CUT,
                                QXWS_CMD_COPY, QXWS_CMD_PASTE, QXWS_CMD_DELETE, S, QXWS_CMD_BRING_TO_FRONT,
                                QXWS_CMD_SEND_TO_BACK, QXWS_CMD_ARRANGE_DROPDOWN, QXWS_CMD_ALIGN_LEFT,
                                QXWS_CMD_ALIGN_RIGHT, QXWS_CMD_ALIGN_HORIZONTAL_CENTER, QXWS_CMD_ALIGN_VERTICAL_CENTER,
                                QXWS_CMD_ALIGN_TOP, QXWS_CMD_ALIGN_BOTTOM, QXWS_CMD_SPACE_HORIZONTAL,
                                QXWS_CMD_SPACE_VERTICAL, QXWS_CMD_SIZE_WIDTH, QXWS_CMD_SIZE_HEIGHT, S,
                                QXWS_CMD_STYLE_BAR_TEXT_COLOR, QXWS_CMD_STYLE_BAR_BACK_COLOR, QXWS_CMD_STYLE_BAR_BORDER,
                                QXWS_CMD_BORDER_NONE, QXWS_CMD_BORDER_UNDERLINE, QXWS_CMD_BORDER_BOX,
                                QXWS_CMD_BORDER_SHADOW_BOX, QXWS_CMD_BORDER_RAISED, QXWS_CMD_BORDER_LOWERED,
                                QXWS_CMD_BORDER_RESIZE, QXWS_CMD_AUTOSIZE_HEIGHT, QXWS_CMD_PROPERTIES, S,
                                QXWS_CMD_TAB_ORDER, QXWS_CMD_DATA_SOURCE, QXWS_CMD_RUN, QXWS_CMD_OPTIONS, S,
                                QXWS_CMD_CLOSE, QXWS_CMD_STYLE_BAR_TEXT, QXWS_CMD_STYLE_BAR_TEXT_2,
                                QXWS_CMD_STYLE_BAR_TEXT_3, QXWS_CMD_STYLE_BOLD, QXWS_CMD_STYLE_ITALIC,
                                QXWS_CMD_STYLE_UNDERLINE, QXWS_CMD_ALIGN_TEXT_LEFT, QXWS_CMD_ALIGN_TEXT_CENTER,
                                QXWS_CMD_ALIGN_TEXT_RIGHT};
// The menu's own commands, placed before the script ids in its customising set: 19 here and 20
// there make 39.
constexpr WORD kMenuCustomFirst[] = {QXWS_CMD_SAVE_MENU, QXWS_CMD_PRINT_MENU, S, QXWS_CMD_CUT, QXWS_CMD_COPY,
                                     QXWS_CMD_PASTE, S, QXWS_CMD_UNDO, QXWS_CMD_REDO, S, QXWS_CMD_INSERT_MENU_ITEM,
                                     QXWS_CMD_DELETE_MENU_ITEM, S, QXWS_CMD_SCRIPT_OF_CONTROL, QXWS_CMD_PROPERTIES, S,
                                     QXWS_CMD_OPTIONS, S, QXWS_CMD_CLOSE_MENU};
// An array of one, because Join takes spans and not single ids. It stands between the tools and
// the layout commands of the visual user object; the window's set leaves it out.
constexpr WORD kSeparator[] = {S};
constexpr WORD kUserObjectFirst[] = {QXWS_CMD_SAVE_USER_OBJECT, QXWS_CMD_PRINT_USER_OBJECT};
constexpr WORD kWindowFirst[] = {QXWS_CMD_SAVE_WINDOW, QXWS_CMD_PRINT_WINDOW};
constexpr WORD kWindowPreview[] = {QXWS_CMD_PREVIEW};

// Both statics are built on the first call and kept until the program ends, so the returned
// reference stays valid and later requests only search. The visual set is declared first because
// two rows are made from it: one copies it whole, the other takes its first 30 ids. Those 30 are
// the 2 of the user object's first ids and the 28 editing ids, so the cut falls just before the
// tools. An id added to either array would push Paste Argument out of the non-visual set unless
// the count is raised too.
const std::vector<ToolbarSet>& Sets() {
    static const std::vector<WORD> visualCustom =
        Join({kUserObjectFirst, kCustomEditing, kCustomTools, kSeparator, kCustomLayout, kCustomEnd});
    static const std::vector<ToolbarSet> sets = {
        {kVisualUserObject, 0, {QXWS_CMD_SAVE_USER_OBJECT, S, QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_PASTE, S,
                                QXWS_CMD_UNDO, QXWS_CMD_REDO, S, QXWS_CMD_TOOLS_DROPDOWN, S, QXWS_CMD_SCRIPT,
                                QXWS_CMD_PROPERTIES, S, QXWS_CMD_TAB_ORDER, S, QXWS_CMD_CLOSE}},
        {kNonVisualUserObject, 0, {QXWS_CMD_SAVE_USER_OBJECT, S, QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_PASTE, S,
                                   QXWS_CMD_UNDO, QXWS_CMD_REDO, S, QXWS_CMD_SCRIPT, QXWS_CMD_PROPERTIES, S,
                                   QXWS_CMD_CLOSE}},
        {kWindow, 0, {QXWS_CMD_SAVE_WINDOW, S, QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_PASTE, S, QXWS_CMD_UNDO,
                      QXWS_CMD_REDO, S, QXWS_CMD_TOOLS_DROPDOWN, S, QXWS_CMD_SCRIPT, QXWS_CMD_PROPERTIES, S,
                      QXWS_CMD_TAB_ORDER, QXWS_CMD_PREVIEW, S, QXWS_CMD_CLOSE}},
        {kForm, 0, {QXWS_CMD_SAVE_FORM, S, QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_PASTE, QXWS_CMD_DELETE, S,
                    QXWS_CMD_UNDO, QXWS_CMD_REDO, S, QXWS_CMD_FORM_TOOLS_DROPDOWN, S, QXWS_CMD_PROPERTIES, S,
                    QXWS_CMD_TAB_ORDER, QXWS_CMD_DATA_SOURCE, QXWS_CMD_RUN, S, QXWS_CMD_CLOSE}},
        {kApplication, 0, Join({kApplicationMain})},
        {kMenu, 0, {QXWS_CMD_SAVE_MENU, S, QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_PASTE, S, QXWS_CMD_UNDO, QXWS_CMD_REDO,
                    S, QXWS_CMD_INSERT_MENU_ITEM, QXWS_CMD_DELETE_MENU_ITEM, S, QXWS_CMD_SCRIPT_OF_CONTROL,
                    QXWS_CMD_PROPERTIES, S, QXWS_CMD_CLOSE_MENU}},
        {kVisualUserObject, 1, Join({kScriptSet})},
        {kNonVisualUserObject, 1, Join({kScriptSet})},
        {kWindow, 1, Join({kScriptSet})},
        {kForm, 1, {}},
        {kApplication, 1, Join({kScriptSet})},
        {kMenu, 1, Join({kScriptSet})},
        {kVisualUserObject, 2, {QXWS_CMD_BRING_TO_FRONT, QXWS_CMD_SEND_TO_BACK, S, QXWS_CMD_ARRANGE_DROPDOWN, S,
                                QXWS_CMD_STYLE_BAR_TEXT_COLOR, QXWS_CMD_STYLE_BAR_BACK_COLOR,
                                QXWS_CMD_STYLE_BAR_BORDER}},
        {kWindow, 2, {QXWS_CMD_BRING_TO_FRONT, QXWS_CMD_SEND_TO_BACK, S, QXWS_CMD_ARRANGE_DROPDOWN, S,
                      QXWS_CMD_STYLE_BAR_TEXT_COLOR, QXWS_CMD_STYLE_BAR_BACK_COLOR, QXWS_CMD_STYLE_BAR_BORDER}},
        {kForm, 2, {QXWS_CMD_BRING_TO_FRONT, QXWS_CMD_SEND_TO_BACK, S, QXWS_CMD_ARRANGE_DROPDOWN,
                    QXWS_CMD_AUTOSIZE_HEIGHT, S, QXWS_CMD_STYLE_BAR_TEXT_COLOR, QXWS_CMD_STYLE_BAR_BACK_COLOR,
                    QXWS_CMD_STYLE_BAR_BORDER}},
        {kVisualUserObject, 8, Join({kStyleSet})},
        {kWindow, 8, Join({kStyleSet})},
        {kForm, 8, Join({kStyleSet})},
        {kVisualUserObject, 16, visualCustom},
        {kWindow, 16,
         Join({kWindowFirst, kCustomEditing, kCustomTools, kCustomLayout, kWindowPreview, kCustomEnd})},
        {kNonVisualUserObject, 16, Join({std::span<const WORD>(visualCustom).first(30), kNonVisualEnd})},
        {kForm, 16, Join({kFormCustom})},
        {kApplication, 16, Join({kApplicationMain, kScriptCustomSet})},
        {kMenu, 16, Join({kMenuCustomFirst, kScriptCustomSet})},
    };
    return sets;
}

struct CommandMapping {
    WORD menuCommand;
    WORD toolbarCommand;
};
// Several menu commands may share one toolbar command, as both delete commands do, so the map
// cannot be read backwards. For example, a request with Save Menu is answered with Save Window.
constexpr CommandMapping kCommandMap[] = {
    {QXWS_CMD_MENU_COPY, QXWS_CMD_COPY},
    {QXWS_CMD_MENU_DELETE, QXWS_CMD_DELETE},
    {QXWS_CMD_CLOSE_MENU, QXWS_CMD_CLOSE},
    {QXWS_CMD_SAVE_MENU, QXWS_CMD_SAVE_WINDOW},
    {QXWS_CMD_PRINT_MENU, QXWS_CMD_PRINT_WINDOW},
    {QXWS_CMD_DELETE_MENU_ITEM, QXWS_CMD_DELETE},
    {QXWS_CMD_INSERT_MENU_ITEM, QXWS_CMD_INSERT_ROW},
};

// Whose sets a painter shows, by its kind; a painter of a user object shows those of its class
// kind, one of no row the window's.
constexpr std::pair<UINT, SetOwner> kKindOwners[] = {
    {QXWS_PAINTER_FORM, kForm},
    {QXWS_PAINTER_APPLICATION, kApplication},
    {QXWS_PAINTER_MENU, kMenu},
};

// The trait is tested before the table, so a user object painter never reaches the rows, and any
// class kind other than non-visual counts as visual. For the rest, a kind without a row falls
// through to the window.
SetOwner OwnerOf(const CQXWS_ControlPainter* painter) {
    if (QXWS_PainterKindTraitsOf(painter).classKindOfObject)
        return painter->UserObjectKind == QXWS_USER_OBJECT_NONVISUAL ? kNonVisualUserObject : kVisualUserObject;
    for (auto [kind, owner] : kKindOwners)
        if (kind == painter->PainterKind) return owner;
    return kWindow;
}

}  // namespace

LRESULT QXWS_ToolbarSetRequest(const CQXWS_ControlPainter* painter, WPARAM set, LPARAM lParam, bool* handled) {
    *handled = true;
    // For this set lParam is a command id and not a buffer address, so it has to be dealt with
    // before the copying code below. Only its low 16 bits are compared.
    if (set == kToolbarSetCommandMap) {
        for (const CommandMapping& mapping : kCommandMap)
            if (mapping.menuCommand == static_cast<WORD>(lParam)) return mapping.toolbarCommand;
        // An unmapped command still counts as handled; 0 tells the caller that there is no toolbar
        // counterpart.
        return 0;
    }
    SetOwner owner = OwnerOf(painter);
    for (const ToolbarSet& entry : Sets()) {
        if (entry.owner != owner || entry.set != set) continue;
        // The form's script row is empty on purpose: it answers 0 ids as handled, which keeps the
        // request off the default path. As this test comes first, an empty set needs no buffer.
        if (entry.ids.empty()) return 0;
        // Without a buffer there is nowhere to copy the ids, so the request is reported as not
        // handled, just like a set without a row.
        if (lParam == 0) break;
        // The limit protects the caller's buffer. The visual user object's set has 2 + 28 + 36 + 1
        // + 28 + 15 = 110 ids and the window's 2 + 28 + 36 + 28 + 1 + 15 = 110, exactly the
        // maximum. One more id in a shared array would silently drop Close from both, so the
        // maximum and the caller's buffer must grow first.
        size_t count = std::min(entry.ids.size(), kToolbarSetMaxIds);
        std::copy_n(entry.ids.begin(), count, reinterpret_cast<WORD*>(lParam));
        return static_cast<LRESULT>(count);
    }
    *handled = false;
    return 0;
}
