// Form syntax generated from a catalogue of any names: a table of any name with up to four columns
// of any names and types, all of them selected, gives a rowsheet syntax (or is refused with a
// reason) that reads back into an object holding each column once, under an object name of
// letters, digits and _ that no other column or label has, with its real name in its dbname, a
// column object and a label of that name, and a SELECT that reads back.
//
// Input: a byte choosing the style, the table name, then for each column a byte choosing its
// type and its name; names end at a byte 1.
#include <cctype>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxvm/select_text.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_database.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr const char* kTypes[] = {"INTEGER", "VARCHAR(20)", "TEXT", "DECIMAL(10,2)", "DATE", "REAL", "BLOB"};
constexpr const char* kStyles[] = {"style(type=form vertical_spread=35 vertical_size=60)", "style(type=grid table_qualify_names=yes)"};

std::string Name(qxfuzz::FuzzInput& input) { return qxfuzz::UpToZero(input.Text('\x01')); }

bool IsObjectName(const std::string& name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

std::string Folded(std::string name) {
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

struct Released {
    void operator()(qxrse::RowsheetObject* object) const { object->Release(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qxfuzz::FuzzDatabase database;
    qxfuzz::FuzzInput input(data, size);
    const char* style = kStyles[input.Byte() % 2];
    const std::string table = Name(input);
    std::vector<std::string> columns;
    std::string create = "CREATE TABLE " + qxfuzz::QuotedName(table) + " (";
    while (!input.Empty() && columns.size() < 4) {
        const char* type = kTypes[input.Byte() % std::size(kTypes)];
        columns.push_back(Name(input));
        create += (columns.size() > 1 ? ", " : "") + qxfuzz::QuotedName(columns.back()) + " " + type;
    }
    create += ")";
    if (table.empty() || columns.empty()) return 0;
    for (const std::string& column : columns)
        if (column.empty()) return 0;
    if (!database.Make([&](sqlite3* db) { return sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }))
        return 0;

    SqlQuery query;
    query.Tables.push_back({table, ""});
    for (const std::string& column : columns) query.Columns.push_back({"", column});
    std::string error;
    const std::optional<std::string> syntax = qxrse::GenerateSyntax(database.transaction, query, style, error);
    if (!syntax) {
        QX_FUZZ_CHECK(!error.empty());
        return 0;
    }
    std::unique_ptr<qxrse::RowsheetObject, Released> object(qxrse::RowsheetObject::FromSyntax(*syntax, error));
    QX_FUZZ_CHECK(object != nullptr);
    QX_FUZZ_CHECK(object->columns.size() == columns.size());
    std::set<std::string> names;
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string name(object->columns[i].TextOf("name"));
        QX_FUZZ_CHECK(IsObjectName(name));
        QX_FUZZ_CHECK(names.insert(Folded(name)).second && names.insert(Folded(name + "_t")).second);
        QX_FUZZ_CHECK(object->columns[i].TextOf("dbname") == table + "." + columns[i]);
        QX_FUZZ_CHECK(object->Find(name) != nullptr && object->Find(name + "_t") != nullptr);
    }
    SqlQuery retrieve;
    QX_FUZZ_CHECK(qxvm::ParseSelect(std::string(object->tableAttributes.TextOf("retrieve")), retrieve, error));
    QX_FUZZ_CHECK(retrieve.Columns.size() == columns.size());
    return 0;
}
