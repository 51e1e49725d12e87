/*
 * Binds the module's string ids to their English texts in one constant table and hands it out as a
 * view. The entries fall into complete messages, short captions and menu texts, and format strings
 * with %s or %d inserts. A format string and the call that fills it form a contract: the inserts'
 * number, order and types must match the arguments passed. Some entries also serve as descriptions
 * of undo steps, as "Control Add" does for the group opened when a control is added to the
 * surface.
 */
#include "resources/string_table.h"

#include "resources/string_ids.h"

namespace {

// Texts with printf-style inserts are filled by wsprintfA.
constexpr qxwin::StringResource kStrings[] = {
    {QXWS_IDS_APPLICATION, "Application"},
    {QXWS_IDS_APPLICATION_IN_USE, "Cannot change the application or create a new one when another painter is open"},
    {QXWS_IDS_ANCESTOR_CONTROLS_REMOVED, "This object contained references to controls that have been deleted from its ancestor. All of these references have been removed. These changes will take effect when you save the object."},
    {QXWS_IDS_SYSTEM, "System"},
    {QXWS_IDS_DUPLICATE_CONTROL_NAMES, "This object contains duplicate control names. All controls within an ancestor and descendant must have unique names. Do you want to reset them now?"},
    {QXWS_IDS_DUPLICATE_OBJECT_NAME, "'%s' is a duplicate object name."},
    {QXWS_IDS_GENERATION, "Generation"},
    {QXWS_IDS_INHERITED_FROM, "%s inherited from %s"},
    {QXWS_IDS_USER_OBJECT_NAME_CONFLICT, "The User Object class name conflicts with an existing control. Rename the User Object or the control and try again."},
    {QXWS_IDS_INVALID_OBJECT_NAME, "'%s' is an invalid object name."},
    {QXWS_IDS_OPTIONS, "Options"},
    {QXWS_IDS_INVISIBLES_SHOWN, "The Show Invisibles option has been enabled so that invisible controls that have just been pasted may be seen."},
    {QXWS_IDS_GROUP_SELECTED, "Group Selected"},
    {QXWS_IDS_NAME_OF_SELECTION, "Name: %s"},
    {QXWS_IDS_NOTHING_SELECTED, "Nothing Selected"},
    {QXWS_IDS_TRUE, "true"},
    {QXWS_IDS_FALSE, "false"},
    {QXWS_IDS_USER_OBJECT_PREFIX, "u"},
    {QXWS_IDS_USER_OBJECT_EXTENSION, ".udo"},
    {QXWS_IDS_SIZE_MOVE, "Size/Move"},
    {QXWS_IDS_UNTITLED, "(Untitled)"},
    {QXWS_IDS_WINDOW_PREFIX, "w"},
    {QXWS_IDS_WINDOW_EXTENSION, ".win"},
    {QXWS_IDS_CONNECTING_TO_DATABASE, "Connecting to Database ..."},
    {QXWS_IDS_READY, "Ready"},
    {QXWS_IDS_FUNCTION_NOT_FOUND, "Could not find the function \"%s\"."},
    {QXWS_IDS_EVENT_NOT_FOUND, "Could not find the event \"%s\"."},
    {QXWS_IDS_CONTROL_NOT_FOUND, "Could not find the control \"%s\"."},
    {QXWS_IDS_STRUCTURE_NOT_FOUND, "Could not find the structure \"%s\"."},
    {QXWS_IDS_NOT_A_STRUCTURE, "\"%s\" is not a structure."},
    {QXWS_IDS_PROPERTY_CHANGE, "Property Change"},
    {QXWS_IDS_CONTROL_ADD, "Control Add"},
    {QXWS_IDS_CONTROL_DELETE, "Control Delete"},
    {QXWS_IDS_UNDO_ITEM, "&Undo "},
    {QXWS_IDS_REDO_ITEM, "&Redo "},
    {QXWS_IDS_CANNOT_UNDO, "Can't &Undo"},
    {QXWS_IDS_CANNOT_REDO, "Can't &Redo"},
    {QXWS_IDS_PASTE_CONTROLS, "&Paste Controls"},
    {QXWS_IDS_PASTE_STRUCTURE, "&Paste Structure"},
    {QXWS_IDS_PASTE_FUNCTION, "&Paste Function"},
    {QXWS_IDS_PASTE_EVENT, "&Paste Event"},
    {QXWS_IDS_PASTE_TEXT, "&Paste Text"},
    {QXWS_IDS_PASTE_UNKNOWN_FORMAT, "&Paste (Unknown Format)"},
    {QXWS_IDS_PASTE_FROM_OTHER_PROCESS, "You can only paste controls into the same process that they were cut or copied from."},
    {QXWS_IDS_NAME, "Name"},
    {QXWS_IDS_UNDO_VIEW_GONE, "Cannot undo/redo item - view no longer exists."},
    {QXWS_IDS_INSERT_BREAKPOINT, "Insert Breakpoint"},
    {QXWS_IDS_CLEAR_BREAKPOINT, "Clear Breakpoint"},
    {QXWS_IDS_ENABLE_BREAKPOINT, "Enable Breakpoint"},
    {QXWS_IDS_DISABLE_BREAKPOINT, "Disable Breakpoint"},
    {QXWS_IDS_LIBRARY_MISSING, "Library %s does not exist."},
    {QXWS_IDS_LIBRARY_MISSING_TITLE, "Library Does Not Exist"},
    {QXWS_IDS_FORM_NEEDS_DATABASE, "Need a database connection to open the form painter."},
    {QXWS_IDS_DELAY_RANGE, "Delay must be between %d to %d"},
    {QXWS_IDS_QUICKFILL, "Quickfill"},
};

}  // namespace

// The view's length comes from the array, so a new entry needs no count to be kept in step. When
// changing a text, keep its inserts: "%s inherited from %s" takes two strings in that order, and
// "Delay must be between %d to %d" takes two integers. An ampersand marks the menu mnemonic, and
// the trailing blank of "&Undo " and "&Redo " separates them from whatever text is joined on. The
// quotes around a name belong to the text, not to the argument.
std::span<const qxwin::StringResource> QXWS_StringTable() { return kStrings; }
