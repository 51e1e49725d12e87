/*
 * Builds one table that pairs string ids with texts for the prototype view. The fixed texts carry
 * their ids in their rows, while the type names get theirs from their position in a separate
 * array. The first call to the accessor joins both into a static vector, and that call and later
 * ones return a view of it.
 */
#include "resources/prototype_strings.h"

#include <vector>

namespace {

// Position sets the id: "any" at index 0 becomes 5100, "integer" at 19 becomes 5119 and "window"
// at 48 becomes 5148. Inserting or reordering a name shifts the ids after it. Too many names fail
// to compile, but too few leave null pointers at the end.
constexpr const char* kDeclaredTypes[QXWS_DECLARED_TYPE_COUNT] = {
    "any", "blob", "boolean", "character", "checkbox", "commandbutton", "datastore", "rowsheet", "date", "datetime",
    "dropdownpicturelistbox", "decimal", "double", "dropdownlistbox", "rowsheetchild", "editmask", "graph", "groupbox",
    "hscrollbar", "integer", "line", "listbox", "listview", "long", "longlong", "menu", "multilineedit", "olecontrol",
    "oval", "picturebutton", "picturelistbox", "picture", "radiobutton", "real", "rectangle", "richtextedit",
    "roundrectangle", "singlelineedit", "statictext", "string", "tab", "time", "transaction", "treeview",
    "unsignedinteger", "unsignedlong", "userobject", "vscrollbar", "window",
};

// Rows are not in id order, so a lookup can't use binary search.
constexpr qxwin::StringResource kTexts[] = {
    {QXWS_IDS_EXTERNAL_LABEL, "External"},
    {QXWS_IDS_DELETE_EVENT_ITEM, "Delete Event"},
    {QXWS_IDS_DELETE_FUNCTION_ITEM, "Delete Function"},
    {QXWS_IDS_EVENT_ID_LABEL, "Event ID"},
    {QXWS_IDS_ACCESS_CHANGE, "%s Access Change"},
    {QXWS_IDS_ACCESS_CHANGE + 1, "%s Return Change"},
    {QXWS_IDS_ACCESS_CHANGE + 2, "%s Name Change"},
    {QXWS_IDS_ACCESS_CHANGE + 3, "%s Argument Style Change"},
    {QXWS_IDS_ACCESS_CHANGE + 4, "%s Argument Type Change"},
    {QXWS_IDS_ACCESS_CHANGE + 5, "%s Argument Name Change"},
    {QXWS_IDS_ACCESS_CHANGE + 6, "%s External Change"},
    {QXWS_IDS_ACCESS_CHANGE + 7, "%s Event ID Change"},
    {QXWS_IDS_ACCESS_CHANGE + 8, "%s Add Argument Change"},
    {QXWS_IDS_ACCESS_CHANGE + 9, "%s Insert Argument Change"},
    {QXWS_IDS_ACCESS_CHANGE + 10, "%s Delete Argument Change"},
    {QXWS_IDS_EXCEPTION_CHANGE, "%s Exception Change"},
    {QXWS_IDS_EVENT_PREFIX, "Event "},
    {QXWS_IDS_FUNCTION_PREFIX, "Function "},
    {QXWS_IDS_ACCESS_LABEL, "Access"},
    {QXWS_IDS_RETURN_TYPE_LABEL, "Return Type"},
    {QXWS_IDS_FUNCTION_NAME_LABEL, "Function Name"},
    {QXWS_IDS_EVENT_NAME_LABEL, "Event Name"},
    {QXWS_IDS_PASS_BY_LABEL, "Pass By"},
    {QXWS_IDS_ARGUMENT_TYPE_LABEL, "Argument Type"},
    {QXWS_IDS_ARGUMENT_NAME_LABEL, "Argument Name"},
    {QXWS_IDS_THROWS_LABEL, "Throws:"},
};

}  // namespace

// The span stays valid until static destruction, since the const vector never reallocates once
// built.
std::span<const qxwin::StringResource> QXWS_PrototypeStrings() {
    static const std::vector<qxwin::StringResource> kAll = [] {
        std::vector<qxwin::StringResource> all(std::begin(kTexts), std::end(kTexts));
        // Appends the type names after the fixed texts, computing each id from its index.
        for (UINT at = 0; at < QXWS_DECLARED_TYPE_COUNT; ++at) all.push_back({QXWS_IDS_FIRST_DECLARED_TYPE + at, kDeclaredTypes[at]});
        return all;
    }();
    return kAll;
}
