/*
 * Writes one embedded SQL statement from a query and a mode. ScriptStatement picks the statement's
 * frame, and Joined fills it by running the query's columns through ColumnName, Variable or
 * Assignment. As the same column order is used each time, names and variables pair up by position.
 */
#include "platform/qxsql/script_statement.h"

#include <cctype>

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char kCursorPlaceholder[] = "/*cursor*/";

std::string Joined(const SqlQuery& chosen, std::string (*each)(const SqlQueryColumn&)) {
    std::string out;
    // With Variable, the columns id and name give ":id, :name"; no columns give an empty text.
    for (size_t i = 0; i < chosen.Columns.size(); ++i) out += (i ? ", " : "") + each(chosen.Columns[i]);
    return out;
}

std::string ColumnName(const SqlQueryColumn& column) { return qxvm::PlainIdentifier(column.Name); }
std::string Variable(const SqlQueryColumn& column) {
    std::string variable(1, ':');
    return variable.append(qxsql::ScriptVariable(column.Name));
}
std::string Assignment(const SqlQueryColumn& column) { return ColumnName(column) + " = " + Variable(column); }

std::string TableName(const SqlQuery& chosen) {
    if (chosen.Tables.empty()) return {};
    // The statements name the first table alone; further tables of the query are not written.
    const SqlQueryTable& table = chosen.Tables.front();
    return qxvm::PlainIdentifier(table.Owner.empty() ? table.Name : table.Owner + "." + table.Name);
}

std::string WhereLine(const SqlQuery& chosen) {
    const std::string where = qxvm::WritePlainWhere(chosen);
    // Without a condition no WHERE is written, and a plain UPDATE or DELETE then applies to every
    // row of the table.
    return where.empty() ? std::string() : kLineEnd + std::string("WHERE ") + where;
}

}  // namespace

namespace qxsql {

// The range test relies on the eight modes being consecutive, 1000 to 1007; 1020 and 1021 fall
// outside it.
bool IsScriptStatementMode(DWORD mode) { return mode >= QXSQL_MODE_CURSOR_DECLARE && mode <= QXSQL_MODE_DELETE; }

std::string ScriptVariable(const std::string& column) {
    std::string name = column;
    // "unit price" becomes "unit_price". The cast matters because isalnum is undefined for
    // negative char values.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') c = '_';
    return name;
}

std::string ScriptStatement(DWORD mode, const SqlQuery& chosen) {
    const std::string table = TableName(chosen);
    // The cursor forms of UPDATE and DELETE act on the cursor's row, so the query's own conditions
    // are left out of them.
    const std::string whereCurrent = kLineEnd + std::string("WHERE CURRENT OF ") + kCursorPlaceholder;
    switch (mode) {
    case QXSQL_MODE_CURSOR_DECLARE:
        return std::string("DECLARE ") + kCursorPlaceholder + " CURSOR FOR" + kLineEnd + "SELECT " + Joined(chosen, ColumnName) +
               kLineEnd + "FROM " + table + WhereLine(chosen) + ";";
    case QXSQL_MODE_CURSOR_FETCH: return std::string("FETCH ") + kCursorPlaceholder + " INTO " + Joined(chosen, Variable) + ";";
    case QXSQL_MODE_CURSOR_UPDATE: return "UPDATE " + table + " SET " + Joined(chosen, Assignment) + whereCurrent + ";";
    case QXSQL_MODE_CURSOR_DELETE: return "DELETE FROM " + table + whereCurrent + ";";
    case QXSQL_MODE_SELECT:
        return "SELECT " + Joined(chosen, ColumnName) + kLineEnd + "INTO " + Joined(chosen, Variable) + kLineEnd + "FROM " + table +
               WhereLine(chosen) + ";";
    case QXSQL_MODE_INSERT:
        return "INSERT INTO " + table + " (" + Joined(chosen, ColumnName) + ")" + kLineEnd + "VALUES (" + Joined(chosen, Variable) + ");";
    case QXSQL_MODE_UPDATE: return "UPDATE " + table + " SET " + Joined(chosen, Assignment) + WhereLine(chosen) + ";";
    case QXSQL_MODE_DELETE: return "DELETE FROM " + table + WhereLine(chosen) + ";";
    default: return {};
    }
}

}  // namespace qxsql
