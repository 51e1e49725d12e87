/*
 * Reads the rows of qx_editstyles through SQLite into a hash table keyed by style name, and
 * applies one such style to a column's edit context. The table hangs on the transaction block:
 * QXVM_FormOp5433 rebuilds it, while QXVM_FormOp5435 builds it only when there is none and
 * otherwise looks names up without reading the database again. Allocations for the column come
 * from the context's own heap and group.
 */
#include "platform/qxvm/named_styles.h"

#include "platform/qxdts/database_catalog.h"

#include <sqlite3.h>

#include <new>
#include <string_view>

namespace {

void FreeStyle(void* value) { delete static_cast<QXVM_NamedStyle*>(value); }

// A column the table lacks and a NULL both give an empty text, which HeapText later turns into a
// null pointer.
std::string TextOf(sqlite3_stmt* statement, int column) {
    if (column < 0) return {};
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// The columns of the row by name, -1 for one the table lacks.
struct StyleColumns {
    int name = -1, kind = -1, value = -1, type = -1, style = -1, codeTable = -1, mask = -1;
};

StyleColumns ColumnsOf(sqlite3_stmt* statement) {
    StyleColumns columns;
    struct Named {
        std::string_view name;
        int StyleColumns::*field;
    };
    static constexpr Named kNames[] = {{"name", &StyleColumns::name},   {"kind", &StyleColumns::kind},
                                       {"value", &StyleColumns::value}, {"type", &StyleColumns::type},
                                       {"style", &StyleColumns::style}, {"codetable", &StyleColumns::codeTable},
                                       {"mask", &StyleColumns::mask}};
    // Names match without regard to case, so "CodeTable" fills codeTable; columns not in kNames
    // are passed over, and of two with the same name the last counts.
    for (int i = 0; i < sqlite3_column_count(statement); ++i)
        for (const Named& named : kNames)
            if (sqlite3_stricmp(sqlite3_column_name(statement, i), std::string(named.name).c_str()) == 0) columns.*named.field = i;
    return columns;
}

void ReadStyles(sqlite3* connection, QXVM_HashTable* table) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, "SELECT * FROM qx_editstyles ORDER BY rowid", -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return;
    }
    const StyleColumns columns = ColumnsOf(statement);
    auto number = [&](int column) { return column < 0 ? 0 : sqlite3_column_int(statement, column); };
    // Without a name column no row is read. The loop ends the same way at the last row and at an
    // error, keeping the rows read so far.
    while (columns.name >= 0 && sqlite3_step(statement) == SQLITE_ROW) {
        if (sqlite3_column_type(statement, columns.name) == SQLITE_NULL) continue;
        auto* style = new QXVM_NamedStyle{TextOf(statement, columns.name), static_cast<WORD>(number(columns.kind)),
                                          static_cast<LONG>(number(columns.value)), TextOf(statement, columns.type),
                                          static_cast<DWORD>(number(columns.style)), TextOf(statement, columns.codeTable),
                                          TextOf(statement, columns.mask)};
        QXVM_HashTableSet(table, style->Name.c_str(), style);
    }
    sqlite3_finalize(statement);
}

char* HeapText(const ColumnEditInfo& info, const std::string& text) {
    return text.empty() ? nullptr : QXVM_HeapStrDup(info.Heap, text.c_str(), info.Group);
}

}  // namespace

void QXVM_FormOp5433(DbTransaction* transaction) {
    if (transaction == nullptr) return;
    QXVM_HashTableFree(transaction->NamedStyles);
    transaction->NamedStyles = QXVM_HashTableNew(FreeStyle);
    // Without a connection the table is still made, but empty, so QXVM_FormOp5433 has to run again
    // once there is one.
    if (transaction->Connection != nullptr) ReadStyles(transaction->Connection, transaction->NamedStyles);
}

BOOL QXVM_FormOp5435(DbTransaction* transaction, ColumnEditInfo* info, const char* name) {
    if (transaction == nullptr || info == nullptr || info->Block == nullptr || name == nullptr) return FALSE;
    if (transaction->NamedStyles == nullptr) QXVM_FormOp5433(transaction);
    const auto* style = static_cast<const QXVM_NamedStyle*>(QXVM_HashTableLookup(transaction->NamedStyles, name));
    // An unknown name and a failed allocation leave by the same FALSE, before the context is
    // touched.
    void* made = style != nullptr ? QXVM_HeapAlloc(info->Heap, sizeof(ColumnEditBlock), info->Group) : nullptr;
    if (made == nullptr) return FALSE;
    auto* block = new (made) ColumnEditBlock(*info->Block);
    // Style 0 keeps the flags copied from Block.
    if (style->Style != 0) block->Flags = style->Style;
    // Unlike the flags, these texts replace the copied ones even when empty: the block then holds
    // null.
    block->CodeTable = HeapText(*info, style->CodeTable);
    block->Mask = HeapText(*info, style->Mask);
    block->StyleName = HeapText(*info, style->Name);
    info->StyleBlock = block;
    return TRUE;
}
