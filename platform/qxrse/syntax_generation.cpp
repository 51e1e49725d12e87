/*
 * Writes the syntax text of a new rowsheet from a SELECT and a style text. The style is read
 * first, then the SELECT's tables and columns are resolved against the database catalog, a label
 * and a column object are placed for each, and the statements are written out. The chosen columns
 * keep the SELECT's order throughout, and the ids, the table statement and the kept SELECT pair up
 * by that position. What is worked out here wins over the style, whose items only fill in what is
 * missing. A failure at any step ends the work with a reason in the error text.
 */
#include "platform/qxrse/syntax_generation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/qxrse/rowsheet_describe.h"
#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxrse/rowsheet_objects.h"
#include "platform/qxdts/database_catalog.h"
#include "platform/qxvm/display_units.h"
#include "platform/qxvm/select_text.h"

namespace {

using qxrse::Item;
using qxrse::Value;

constexpr int kRowHeight = 16;
constexpr int kLeftMargin = 8;
// An assumed width per character in pixels; no font is measured, so label and column widths are
// estimates.
constexpr int kCharWidth = 7;
constexpr int kGap = 8;

// What the style text's `style(…)` asks for, in pixels.
struct Layout {
    bool grid = false;
    int verticalSpread = 0;
    int horizontalSpread = 0;
    int topMargin = 0;
    int verticalSize = 0;  // 0: no limit
    bool qualifyNames = false;
};

// The pointers lead into the transaction's catalog, which must stay unchanged while they are in
// use; identity tests such as IsKey rely on them too.
struct Chosen {
    const CatalogTable* table;
    const CatalogColumn* column;
    std::string name;  // the rowsheet's column name
};

int Number(const std::vector<Item>& items, std::string_view name, int fallback) {
    const Value* value = qxrse::FindItem(items, name);
    // The fallback stands for a missing or empty value only; a text without leading digits gives 0
    // through atoi.
    return value != nullptr && !value->text.empty() ? std::atoi(value->text.c_str()) : fallback;
}

Layout LayoutOf(const std::vector<Item>& style) {
    // With no style statement the item list is empty and each setting takes its default, which
    // gives a free form without a vertical limit.
    Layout layout;
    const Value* type = qxrse::FindItem(style, "type");
    layout.grid = type != nullptr && qxrse::SameName(type->text, "grid");
    // The style's numbers are in rowsheet units and become pixels here; a negative spread counts
    // as 0, so neighbours cannot be pulled over each other.
    layout.verticalSpread = std::max(0, QXVM_PixelsToUnits(Number(style, "vertical_spread", 35), QXVM_UNITS_TO_PIXELS_Y));
    layout.horizontalSpread = std::max(0, QXVM_PixelsToUnits(Number(style, "horizontal_spread", 35), QXVM_UNITS_TO_PIXELS_X));
    layout.topMargin = QXVM_PixelsToUnits(Number(style, "detail_top_margin", 20), QXVM_UNITS_TO_PIXELS_Y);
    layout.verticalSize = std::max(0, QXVM_PixelsToUnits(Number(style, "vertical_size", 0), QXVM_UNITS_TO_PIXELS_Y));
    const Value* qualify = qxrse::FindItem(style, "table_qualify_names");
    layout.qualifyNames = qualify != nullptr && qxrse::SameName(qualify->text, "yes");
    return layout;
}

int WidthOf(const CatalogColumn& column) {
    const std::string& type = column.Type.ColumnType;
    // Seven pixels a character, held between 40 and 280: char(3) would be 21 and gets 40, char(10)
    // gets 70, char(100) would be 700 and gets 280. atoi stops at the closing bracket.
    if (type.rfind("char(", 0) == 0) return std::clamp(std::atoi(type.c_str() + 5) * kCharWidth, 40, 280);
    if (type == "long") return 70;
    if (type == "date" || type == "time") return 80;
    if (type == "datetime") return 130;
    return 90;
}

CatalogTable* FindTable(TableCatalog& catalog, const SqlQueryTable& wanted) {
    // The first match in catalog order wins; a table named without an owner matches under any
    // owner, and excluded tables are passed over.
    for (CatalogTable& table : catalog.Tables)
        if (table.Excluded == 0 && qxrse::SameName(table.Name, wanted.Name) &&
            (wanted.Owner.empty() || qxrse::SameName(table.Owner, wanted.Owner)))
            return &table;
    return nullptr;
}

const CatalogColumn* FindColumn(const CatalogTable& table, const std::string& name) {
    // A column whose value type is 0 is treated as absent, so selecting it ends in the "Unknown
    // column" message.
    for (const CatalogColumn& column : table.Columns)
        if (qxrse::SameName(column.Name, name) && column.Type.ValueType != 0) return &column;
    return nullptr;
}

// A name the rowsheet can hold as a bare word and an expression can use: letters, digits and _,
// a letter first ("first name" gives first_name, "1st" c_1st).
std::string ObjectNameOf(std::string_view wanted) {
    std::string name;
    for (char c : wanted) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Works byte by byte: a letter that takes two bytes in UTF-8 becomes two underscores. The
        // test below 0x80 keeps isalnum from accepting such bytes under some locale.
        name.push_back(byte < 0x80 && (std::isalnum(byte) || c == '_') ? c : '_');
    }
    // An empty name becomes "c_", and one that starts with an underscore gets the prefix as well:
    // "_id" gives c__id.
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) name.insert(0, "c_");
    return name;
}

// The object name of a column, unlike every name already taken (letter case ignored), its
// label's name ("NAME_t") included; a number is added where the plain name is taken.
std::string UniqueObjectName(std::string_view wanted, std::vector<std::string>& taken) {
    const std::string base = ObjectNameOf(wanted);
    // Checks the label's name along with the column's. After a column a_t has taken a_t and a_t_t,
    // a column a would need the label a_t, so it becomes a_2 with the label a_2_t.
    auto isTaken = [&](const std::string& name) {
        return std::any_of(taken.begin(), taken.end(), [&](const std::string& other) {
            return qxrse::SameName(other, name) || qxrse::SameName(other, name + "_t");
        });
    };
    std::string name = base;
    for (int number = 2; isTaken(name) || isTaken(name + "_t"); ++number) name = base + "_" + std::to_string(number);
    taken.push_back(name);
    taken.push_back(name + "_t");
    return name;
}

// Each selected column with its table and its object name in the rowsheet ("table_column" only
// where two tables give one name).
bool ChooseColumns(DbTransaction& transaction, const SqlQuery& query, std::vector<const CatalogTable*>& tables,
                   std::vector<Chosen>& chosen, std::string& error) {
    // The catalog is fetched only when the transaction has none yet, and stays with the
    // transaction for later calls.
    if (transaction.Catalog == nullptr && !QXVM_FormOp5337(&transaction, &transaction.Catalog)) {
        error = "No database is connected.";
        return false;
    }
    // The SELECT the rowsheet keeps names a column by its table with a dot between: a name that
    // holds a dot would read back as another.
    for (const SqlQueryColumn& wanted : query.Columns)
        if (wanted.Name.find('.') != std::string::npos) {
            error = "The name " + wanted.Name + " holds a dot: a form cannot name it.";
            return false;
        }
    for (const SqlQueryTable& wanted : query.Tables) {
        if (wanted.Name.find('.') != std::string::npos) {
            error = "The name " + wanted.Name + " holds a dot: a form cannot name it.";
            return false;
        }
        // All tables are described before the first column is looked up, so the column pointers
        // taken below are not disturbed by a later description.
        CatalogTable* table = FindTable(*transaction.Catalog, wanted);
        if (table == nullptr || !QXVM_DbDescribeTable(&transaction, table, 0)) {
            error = "Unknown table " + wanted.Name + ".";
            return false;
        }
        tables.push_back(table);
    }
    for (const SqlQueryColumn& wanted : query.Columns) {
        const CatalogTable* owner = nullptr;
        const CatalogColumn* column = nullptr;
        // A column named without a table goes to the first table of the SELECT that has it; one
        // named with a table is looked for there alone.
        for (const CatalogTable* table : tables)
            if ((wanted.Table.empty() || qxrse::SameName(wanted.Table, table->Name)) && (column = FindColumn(*table, wanted.Name))) {
                owner = table;
                break;
            }
        if (column == nullptr) {
            // tables.front() needs at least one table, which GenerateSyntax makes sure of before
            // calling.
            error = "Unknown column " + wanted.Name + " of table " + (wanted.Table.empty() ? tables.front()->Name : wanted.Table) + ".";
            return false;
        }
        chosen.push_back({owner, column, column->Name});
    }
    std::vector<std::string> taken;
    for (Chosen& one : chosen) {
        // Needs the complete list, hence a second pass. If orders and customers both give id, the
        // names are orders_id and customers_id; id selected twice from one table is not shared and
        // becomes id and id_2.
        const bool shared = std::count_if(chosen.begin(), chosen.end(), [&](const Chosen& other) {
                                return qxrse::SameName(other.column->Name, one.column->Name) && other.table != one.table;
                            }) > 0;
        one.name = UniqueObjectName(shared ? one.table->Name + "_" + one.column->Name : one.column->Name, taken);
    }
    return true;
}

// The one table whose whole primary key is selected, when the SELECT reads one table.
const CatalogTable* UpdateTable(const std::vector<const CatalogTable*>& tables, const std::vector<Chosen>& chosen) {
    // Without a primary key, or with several tables, the result is null and the table statement
    // gets no key or update items.
    if (tables.size() != 1 || !tables.front()->PrimaryKey) return nullptr;
    const CatalogTable* table = tables.front();
    // Positions count from 1. With a key of two columns and only one of them selected, the rows
    // could not be told apart, so there is no update table.
    for (int position : table->PrimaryKey->Positions) {
        const CatalogColumn& key = table->Columns[size_t(position) - 1];
        if (std::none_of(chosen.begin(), chosen.end(), [&](const Chosen& one) { return one.column == &key; })) return nullptr;
    }
    return table;
}

bool IsKey(const CatalogTable& table, const CatalogColumn& column) {
    if (!table.PrimaryKey) return false;
    for (int position : table.PrimaryKey->Positions)
        if (&table.Columns[size_t(position) - 1] == &column) return true;
    return false;
}

std::string StatementText(std::string_view keyword, const std::vector<Item>& items) {
    std::string out(keyword);
    out += '(';
    qxrse::WriteItems(items, out);
    out += ")\r\n";
    return out;
}

Item Bare(std::string name, std::string text) { return {std::move(name), Value::Bare(std::move(text))}; }
Item Quoted(std::string name, std::string text) { return {std::move(name), Value::Quoted(std::move(text))}; }
// The layout is worked out in pixels and written in the rowsheet's units.
Item Across(std::string name, int pixels) {
    return Quoted(std::move(name), std::to_string(QXVM_PixelsToUnits(pixels, QXVM_PIXELS_TO_UNITS_X)));
}
Item Down(std::string name, int pixels) {
    return Quoted(std::move(name), std::to_string(QXVM_PixelsToUnits(pixels, QXVM_PIXELS_TO_UNITS_Y)));
}

// The defaults of a statement kind after the style: its items, or none.
std::vector<Item> DefaultsOf(const std::vector<qxrse::Statement>& statements, std::string_view keyword) {
    // Only the first statement of a keyword counts; a repeated one is ignored.
    for (const qxrse::Statement& statement : statements)
        if (qxrse::SameName(statement.keyword, keyword)) return statement.items;
    return {};
}

void AppendDefaults(std::vector<Item>& items, const std::vector<Item>& defaults) {
    // An item already there stays as it is: a width in the style's column statement does not
    // replace the computed one, while a font item is added. Of a name repeated in the defaults,
    // the first is kept.
    for (const Item& item : defaults)
        if (qxrse::FindItem(items, item.name) == nullptr) items.push_back(item);
}

std::string TableStatement(const SqlQuery& query, const std::vector<Chosen>& chosen, const CatalogTable* update) {
    std::vector<Item> items;
    for (const Chosen& one : chosen) {
        std::vector<Item> column{Bare("type", one.column->Type.ColumnType), Bare("name", one.name),
                                 Quoted("dbname", one.table->Name + "." + one.column->Name)};
        // Key columns are marked so that a row can be found again; this is reached only when the
        // whole key is selected.
        if (update != nullptr && IsKey(*update, *one.column)) column.push_back(Bare("key", "yes"));
        if (update != nullptr) column.push_back(Bare("update", "yes"));
        Value list;
        list.kind = Value::Kind::List;
        list.items = std::move(column);
        items.push_back({"column", std::move(list)});
    }
    // The SELECT kept names each column with the table it was found in.
    SqlQuery qualified = query;
    // chosen[i] belongs to query.Columns[i], because ChooseColumns adds exactly one entry per
    // selected column, in order. The caller's query is left untouched, as a copy is changed.
    for (size_t i = 0; i < chosen.size(); ++i) qualified.Columns[i].Table = chosen[i].table->Name;
    items.push_back(Quoted("retrieve", qxvm::WriteSelect(qualified)));
    if (update != nullptr) items.push_back(Quoted("update", update->Name));
    return StatementText("table", items);
}

struct Placed {
    std::vector<Item> column;
    std::vector<Item> text;
};

// Free form: label and column side by side, one row each, a new column of rows where the
// vertical size is reached. Grid: headings side by side above one row.
std::vector<Placed> PlaceObjects(const std::vector<Chosen>& chosen, const Layout& layout, int& headerHeight, int& detailHeight) {
    std::vector<Placed> placed;
    size_t labelChars = 0;
    // The extra character is for the colon in free form. The longest label sets one width for all,
    // so the columns of a block line up.
    for (const Chosen& one : chosen) labelChars = std::max(labelChars, qxrse::ColumnLabel(one.name).size() + 1);
    const int labelWidth = int(labelChars) * kCharWidth;
    int x = kLeftMargin, y = layout.topMargin, blockWidth = 0;
    // A grid header holds two text rows and a gap, 40 pixels; its detail band holds one row and a
    // gap, 24. Objects stand at y 4, which leaves half the gap above and half below.
    headerHeight = layout.grid ? 2 * kRowHeight + kGap : 0;
    detailHeight = layout.grid ? kRowHeight + kGap : 0;
    for (size_t i = 0; i < chosen.size(); ++i) {
        const Chosen& one = chosen[i];
        const int width = WidthOf(*one.column);
        Placed object;
        // The id is the column's 1-based place in the table statement, which ties the object to
        // its table column.
        const std::string id = std::to_string(i + 1);
        if (layout.grid) {
            object.column = {Bare("band", "detail"), Bare("id", id), Bare("name", one.name), Across("x", x), Down("y", 4),
                             Across("width", width), Down("height", kRowHeight), Bare("tabsequence", std::to_string(10 * (i + 1)))};
            std::string label = qxrse::ColumnLabel(one.name);
            // A heading breaks at each space, so "Order Date" becomes two lines for the box of
            // double height.
            std::replace(label.begin(), label.end(), ' ', '\n');
            object.text = {Bare("band", "header"), Bare("name", one.name + "_t"), Quoted("text", label), Across("x", x),
                           Down("y", 4), Across("width", width), Down("height", 2 * kRowHeight)};
            x += width + layout.horizontalSpread;
        } else {
            // With a limit of 60, a top margin of 5 and a spread of 10, rows start at 5 and 31;
            // the next would end at 73, so it opens a new block. The last condition gives each
            // block at least one row, even when the limit is smaller than a row.
            if (layout.verticalSize > 0 && y + kRowHeight > layout.verticalSize && y > layout.topMargin) {
                x += blockWidth + layout.horizontalSpread;
                y = layout.topMargin;
                blockWidth = 0;
            }
            object.column = {Bare("band", "detail"), Bare("id", id), Bare("name", one.name), Across("x", x + labelWidth + kGap),
                             Down("y", y), Across("width", width), Down("height", kRowHeight),
                             Bare("tabsequence", std::to_string(10 * (i + 1)))};
            object.text = {Bare("band", "detail"), Bare("name", one.name + "_t"), Quoted("text", qxrse::ColumnLabel(one.name) + ":"),
                           Across("x", x), Down("y", y), Across("width", labelWidth), Down("height", kRowHeight),
                           Quoted("alignment", "1")};
            // The widest row of the current block decides where the next block begins.
            blockWidth = std::max(blockWidth, labelWidth + kGap + width);
            // The lowest row of any block counts, with the top margin repeated below it; the last
            // block may be shorter than the others.
            detailHeight = std::max(detailHeight, y + kRowHeight + layout.topMargin);
            y += kRowHeight + layout.verticalSpread;
        }
        placed.push_back(std::move(object));
    }
    return placed;
}

}  // namespace

namespace qxrse {

// Only the first letter of each word is changed: order_date gives "Order Date", but ORDER_DATE
// gives "ORDER DATE". Two underscores in a row give two spaces.
std::string ColumnLabel(const std::string& name) {
    std::string label;
    bool start = true;
    for (char c : name) {
        if (c == '_') {
            label.push_back(' ');
            start = true;
            continue;
        }
        label.push_back(start ? char(std::toupper(static_cast<unsigned char>(c))) : c);
        start = false;
    }
    return label;
}

std::optional<std::string> GenerateSyntax(DbTransaction& transaction, const SqlQuery& query, const std::string& style,
                                          std::string& error) {
    std::optional<std::vector<Statement>> statements = ReadSyntax(style, error);
    if (!statements) return std::nullopt;
    std::vector<const CatalogTable*> tables;
    std::vector<Chosen> chosen;
    // Has to come before ChooseColumns, which reads the first table in one of its messages.
    if (query.Tables.empty() || query.Columns.empty()) {
        error = "The SELECT names no table or no column.";
        return std::nullopt;
    }
    if (!ChooseColumns(transaction, query, tables, chosen, error)) return std::nullopt;
    const Layout layout = LayoutOf(DefaultsOf(*statements, "style"));
    int headerHeight = 0, detailHeight = 0;
    std::vector<Placed> placed = PlaceObjects(chosen, layout, headerHeight, detailHeight);

    std::string out = "release 1;\r\n";
    // processing 1 is the value by which the control window recognises a grid and allows column
    // dragging. Both items are set before the defaults are added, so the style cannot change them.
    std::vector<Item> settings{Bare("units", "0"), Bare("processing", layout.grid ? "1" : "0")};
    AppendDefaults(settings, DefaultsOf(*statements, "rowsheet"));
    out += StatementText("rowsheet", settings);
    out += TableStatement(query, chosen, UpdateTable(tables, chosen));
    const std::pair<const char*, int> bands[] = {{"header", headerHeight}, {"detail", detailHeight}, {"summary", 0}, {"footer", 0}};
    for (const auto& [band, height] : bands) {
        // The height is set first, so the style cannot override it; its other band items, such as
        // a colour, are added.
        std::vector<Item> items{Down("height", height)};
        AppendDefaults(items, DefaultsOf(*statements, band));
        out += StatementText(band, items);
    }
    for (Placed& object : placed) {
        AppendDefaults(object.column, DefaultsOf(*statements, "column"));
        out += StatementText("column", object.column);
    }
    for (Placed& object : placed) {
        AppendDefaults(object.text, DefaultsOf(*statements, "text"));
        out += StatementText("text", object.text);
    }
    return out;
}

}  // namespace qxrse

char* QXRSE_GenerateSyntax(QXVM_HEAP heap, DWORD, DbTransaction* transaction, const char*, const SqlQuery* query, const char* style,
                           char* error) {
    std::string reason;
    std::optional<std::string> syntax;
    if (transaction == nullptr || query == nullptr) reason = "No SELECT or no database to generate from.";
    else syntax = qxrse::GenerateSyntax(*transaction, *query, style != nullptr ? style : "", reason);
    if (!syntax) {
        if (error != nullptr) {
            // strncpy adds no null when it cuts the text, hence the explicit one. It also pads a
            // shorter text with nulls up to the limit, so the caller's buffer must really hold
            // QXRSE_ERROR_BUFFER_SIZE characters.
            std::strncpy(error, reason.c_str(), QXRSE_ERROR_BUFFER_SIZE - 1);
            error[QXRSE_ERROR_BUFFER_SIZE - 1] = '\0';
        }
        return nullptr;
    }
    // The result is a copy on the caller's heap, to be given back through QXRSE_FreeSyntax with
    // the same heap. On success the error buffer is not written.
    return QXVM_HeapStrDup(heap, syntax->c_str(), 0);
}

void QXRSE_FreeSyntax(QXVM_HEAP heap, char* syntax) {
    // A null text is accepted, so the result of a failed generation can be passed here unchecked.
    if (heap != nullptr && syntax != nullptr) QXVM_HeapFree(heap, syntax);
}
