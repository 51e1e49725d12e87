/*
 * Creates grid objects from syntax texts held in the program and translates a grid object into the
 * layout a GridWindow works with. A column's layout is gathered from three places: its object in
 * the detail band, the table column its id points at, and a header text found by name. Columns are
 * collected with their x and sorted before they replace the grid's old ones. The typed grid at the
 * end goes through the same syntax reader as the engine's own object.
 */
#include "platform/qxrse/grid_objects.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/qxrse/grid_messages.h"
#include "platform/qxrse/grid_testing.h"
#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxrse/rowsheet_window.h"

namespace {

constexpr char kObjectLibrary[] = "qxrso90.dll";

// The structure view's member grid: the marker column at the left, then type and name.
constexpr char kStructureBody[] =
    "release 1;\r\n"
    "rowsheet(units=0 color=16777215 presentation=grid)\r\n"
    "table(column=(type=char(40) name=var_type) column=(type=char(40) name=var_name) column=(type=char(1) name=var_row))\r\n"
    "header(height=18 color=\"12632256\")\r\n"
    "detail(height=18 color=\"16777215\")\r\n"
    "summary(height=0 color=\"16777215\")\r\n"
    "footer(height=0 color=\"16777215\")\r\n"
    "text(name=var_type_t band=header x=\"20\" y=\"2\" width=\"80\" height=\"14\" text=\"Type\")\r\n"
    "text(name=var_name_t band=header x=\"100\" y=\"2\" width=\"160\" height=\"14\" text=\"Name\")\r\n"
    "column(name=var_row band=detail id=3 x=\"0\" y=\"0\" width=\"20\" height=\"18\" tabsequence=0)\r\n"
    "column(name=var_type band=detail id=1 x=\"20\" y=\"0\" width=\"80\" height=\"18\" tabsequence=10)\r\n"
    "column(name=var_name band=detail id=2 x=\"100\" y=\"0\" width=\"160\" height=\"18\" tabsequence=20)\r\n";

struct LibraryObject {
    std::string_view name;
    const char* syntax;
};
// A further stored object needs only another entry here, as LoadEngineObject searches the whole
// table.
constexpr LibraryObject kLibraryObjects[] = {{"structure_body", kStructureBody}};

// from_chars leaves number alone when it cannot read one or the value overflows, so the fallback
// covers those cases as well as a missing attribute. Reading stops at the first character that
// does not belong to the number: "12px" gives 12.
int NumberOf(const qxrse::Attributes& attributes, std::string_view name, int fallback = 0) {
    int number = fallback;
    if (attributes.Has(name)) {
        const std::string_view text = attributes.TextOf(name);
        std::from_chars(text.data(), text.data() + text.size(), number);
    }
    return number;
}

// Copies the text, because the view from Attributes is valid only until the list changes.
std::string TextOf(const qxrse::Attributes& attributes, std::string_view name) {
    return std::string(attributes.TextOf(name));
}

}  // namespace

namespace qxrse {

QXRSE_OBJECT LoadEngineObject(const char* library, const char* name) {
    // The library name is compared through SameName, but the object name below must match exactly.
    // Each successful load creates a new object from the syntax.
    if (library == nullptr || name == nullptr || !SameName(library, kObjectLibrary)) return nullptr;
    for (const LibraryObject& object : kLibraryObjects)
        if (object.name == name) return QXRSE_CreateFromSyntax(object.syntax, nullptr, 0, 0);
    return nullptr;
}

bool IsGridObject(QXRSE_OBJECT object) {
    // An object without the setting yields an empty text and so is no grid.
    return object != nullptr && TextOf(object->settings, "presentation") == "grid";
}

void ReadGridLayout(QXRSE_OBJECT object, GridWindow& grid) {
    // Band 0 is the header and band 1 the detail, the same numbering that Band() is tested against
    // below. The object must not be null and must have both bands.
    grid.headerHeight = NumberOf(object->bands[0], "height");
    grid.detailHeight = NumberOf(object->bands[1], "height");
    std::vector<std::pair<int, GridColumn>> placed;
    for (const auto& item : object->Objects()) {
        if (item->kind != ObjectKindOf("column") || item->Band() != 1) continue;
        GridColumn column;
        column.name = item->Name();
        column.number = NumberOf(item->attributes, "id");
        column.width = NumberOf(item->attributes, "width");
        // A tabsequence of 0, or none at all, makes a column that takes no input, as var_row is in
        // the structure grid.
        column.input = NumberOf(item->attributes, "tabsequence") != 0;
        // Ids count from 1 and the vector from 0: id 3 reads columns[2]. An id of 0 or one past
        // the table keeps the default value type.
        if (column.number >= 1 && size_t(column.number) <= object->columns.size())
            column.valueType = ValueTypeOf(TextOf(object->columns[size_t(column.number) - 1], "type"));
        // For var_type this finds var_type_t and takes "Type"; var_row has no such text, so its
        // header keeps its default.
        if (const FormItem* header = object->Find(column.name + "_t")) column.header = TextOf(header->attributes, "text");
        placed.emplace_back(NumberOf(item->attributes, "x"), std::move(column));
    }
    // Sorting by x puts var_row (0) before var_type (20) and var_name (100), whatever order the
    // objects came in. Columns with equal x keep their object order, which is why the sort is
    // stable.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Old columns go first, so reading a layout again replaces them instead of adding to them.
    grid.columns.clear();
    for (auto& [x, column] : placed) grid.columns.push_back(std::move(column));
}

}  // namespace qxrse

namespace {
// No column's position equals its number: m stands first but is number 5, and t stands second but
// is number 1. Code that mixes up the two therefore shows. Only t has a header text.
constexpr char kTypedGrid[] =
    "rowsheet(presentation=grid)\r\n"
    "table(column=(type=char(20) name=t) column=(type=long name=n) column=(type=decimal(2) name=d) "
    "column=(type=datetime name=w) column=(type=char(1) name=m))\r\n"
    "header(height=10)\r\ndetail(height=12)\r\nsummary(height=0)\r\nfooter(height=0)\r\n"
    "text(name=t_t band=header x=20 y=0 width=20 height=10 text=\"Text\")\r\n"
    "column(name=m band=detail id=5 x=0 width=20 height=12 tabsequence=0)\r\n"
    "column(name=t band=detail id=1 x=20 width=20 height=12 tabsequence=10)\r\n"
    "column(name=n band=detail id=2 x=40 width=20 height=12 tabsequence=20)\r\n"
    "column(name=d band=detail id=3 x=60 width=20 height=12 tabsequence=30)\r\n"
    "column(name=w band=detail id=4 x=80 width=20 height=12 tabsequence=40)\r\n";
}  // namespace

QXRSE_OBJECT qxrse::MakeTypedGridObject() { return QXRSE_CreateFromSyntax(kTypedGrid, nullptr, 0, 0); }
