/*
 * Translates the names callers use into a set of attributes inside the rowsheet object plus the
 * name stored there, so that reading and writing a key reach the same spot. The lookups change
 * nothing; they return pointers into the object, which stay good only while the columns and
 * objects they point to exist. Small constant tables supply the aliases, the defaults of settings
 * and the names that need whole numbers.
 */
#include "platform/qxrse/rowsheet_keys.h"

#include <algorithm>

namespace qxrse {

namespace {

// Pairs the name a caller writes with the name the value is stored under.
struct Alias {
    std::string_view key;
    std::string_view attribute;
};
constexpr Alias kTableAliases[] = {{"select.attribute", "retrieve"}, {"select", "retrieve"}, {"updatetable", "update"}};
// Pairs with two equal names matter too: being listed is what sends an attribute to the table
// column instead of the object showing it.
constexpr Alias kColumnAttributes[] = {{"coltype", "type"},   {"values", "values"},           {"key", "key"},
                                       {"update", "update"},  {"validation", "validation"},   {"initial", "initial"},
                                       {"dbname", "dbname"},  {"validationmsg", "validationmsg"}};

struct Setting {
    std::string_view name;
    const char* value;
};
constexpr Setting kSettingDefaults[] = {{"units", "0"},           {"color", "16777215"},      {"pointer", "Arrow!"},
                                        {"grid.lines", "0"},      {"show.definition", "1"},   {"selected.mouse", "yes"},
                                        {"help.file", ""},        {"help.command", "0"},      {"help.typeid", "0"}};

constexpr std::string_view kNumberAttributes[] = {"x",  "y",  "width", "height", "x1",          "y1",         "x2",
                                                  "y2", "id", "font.height", "font.weight", "tabsequence", "pen.width"};

// Matches the whole key, so the order of a table's entries makes no difference; the result points
// into the constant table.
template <size_t N>
const Alias* FindAlias(const Alias (&table)[N], std::string_view key) {
    auto found = std::find_if(std::begin(table), std::end(table), [&](const Alias& alias) { return SameName(alias.key, key); });
    return found != std::end(table) ? found : nullptr;
}

}  // namespace

// The place found here has attributes in every case, and Assign dereferences them without a test.
// For example, "table.select" leads to the table's attributes under "retrieve".
KeyPlace RowsheetKeyPlace(RowsheetObject& object, std::string_view key) {
    constexpr std::string_view kTable = "table.";
    if (key.size() > kTable.size() && SameName(key.substr(0, kTable.size()), kTable)) {
        std::string_view rest = key.substr(kTable.size());
        const Alias* alias = FindAlias(kTableAliases, rest);
        return {&object.tableAttributes, std::string(alias != nullptr ? alias->attribute : rest)};
    }
    // A dotted key whose first part is no band stays whole and is taken as a setting, which is how
    // "grid.lines" works.
    if (size_t dot = key.find('.'); dot != std::string_view::npos)
        if (int band = BandOf(key.substr(0, dot)); band >= 0) return {&object.bands[size_t(band)], std::string(key.substr(dot + 1))};
    return {&object.settings, std::string(key)};
}

KeyPlace ObjectKeyPlace(RowsheetObject& object, FormItem& item, std::string_view attribute) {
    // Falls through to the object's own attributes when it has no table column, so a listed name
    // such as "values" can still be stored on other kinds of object.
    if (const Alias* alias = FindAlias(kColumnAttributes, attribute))
        if (Attributes* column = object.ColumnOf(item)) return {column, std::string(alias->attribute)};
    return {&item.attributes, std::string(attribute)};
}

KeyPlace TableColumnKeyPlace(RowsheetObject& object, std::string_view column, std::string_view attribute) {
    // "name" is not in the list, so a column without an object cannot be renamed this way;
    // AssignObject relies on that.
    const Alias* alias = FindAlias(kColumnAttributes, attribute);
    Attributes* columnAttributes = alias != nullptr ? object.TableColumn(column) : nullptr;
    return columnAttributes != nullptr ? KeyPlace{columnAttributes, std::string(alias->attribute)} : KeyPlace{};
}

const char* SettingDefault(std::string_view name) {
    auto found = std::find_if(std::begin(kSettingDefaults), std::end(kSettingDefaults),
                              [&](const Setting& setting) { return SameName(setting.name, name); });
    return found != std::end(kSettingDefaults) ? found->value : nullptr;
}

// Expects the stored name, after aliases are resolved.
bool IsNumberAttribute(std::string_view name) {
    return std::any_of(std::begin(kNumberAttributes), std::end(kNumberAttributes),
                       [&](std::string_view number) { return SameName(number, name); });
}

}  // namespace qxrse
