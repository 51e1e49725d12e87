/*
 * Checks that walking a class's variables piece by piece gives the same records as asking for the
 * whole list at once. The fixture builds a class table with a base window and a window inheriting
 * from it; each case takes the allocated list from QXVM_GetStructMembers or
 * QXVM_GetScopeVariables, copies and frees it, then gathers the pieces from qxvm::VisitVariables
 * and compares. Copying into Copied makes the comparison go by text content, since the two answers
 * need not share pointers.
 */
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/struct_members.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A record with its texts copied, to compare what two answers hold.
struct Copied {
    std::string name, typeName, value;
    WORD flags, typeWord;
    DWORD access, writeAccess, readAccess;
    BYTE varFlags;
    bool operator==(const Copied&) const = default;
};

// The three text pointers must not be null, as a std::string cannot be built from one.
Copied CopyOf(const VariableRecord& record) {
    return {record.Name, record.TypeName, record.ValueText, record.Flags, record.TypeWord,
            record.Access, record.WriteAccess, record.ReadAccess, record.VarFlags};
}

std::vector<Copied> CopiesOf(const VariableRecord* records, DWORD count) {
    std::vector<Copied> copies;
    for (DWORD i = 0; i < count; ++i) copies.push_back(CopyOf(records[i]));
    return copies;
}

// A window with more controls than a piece holds records, variables of its own and of an
// inherited window, and shared and global variables.
class StructMemberPieces : public ::testing::Test {
protected:
    void SetUp() override {
        table = QXVM_CreateClassTable();
        qxvm::ClassBuilder base(table, "/tmp/app.qxl", "w_base", QXVM_CLASS_WINDOW);
        base.AddInstanceVariable(base.Main(), "is_title", "string", "Orders");
        // With cb_last this makes 151 controls, enough for the member list to need more than two
        // pieces.
        for (int i = 0; i < 150; ++i) base.AddControl(("cb_" + std::to_string(i)).c_str(), QXVM_CLASS_COMMANDBUTTON);
        button = base.AddControl("cb_last", QXVM_CLASS_COMMANDBUTTON);
        auto derived = qxvm::ClassBuilder::Inheriting(table, "/tmp/app.qxl", "w_orders", base.Main());
        derived.AddInstanceVariable(derived.Main(), "ii_rows", "integer", "12", 1);
        derived.AddSharedVariable("si_open", "integer", "0").AddGlobalVariable("gs_user", "string", "me");
        window = base.Main();
        inherited = derived.Main();
    }
    void TearDown() override { QXVM_DestroyClassTable(table); }

    ClassTableRecord* table = nullptr;
    TypeId window = 0, inherited = 0, button = 0;
};

TEST_F(StructMemberPieces, PiecesHoldTheRecordsOfTheCopiedListInOrder) {
    struct Case {
        const char* what;
        TypeId id;
        qxvm::VariableList list;
    };
    const TypeId unknown = QXVM_MakeTypeId(0x0200, 0x7FF0);
    const Case cases[] = {
        {"a window's members, across pieces", window, qxvm::VariableList::Members},
        {"an inherited window's, its own and inherited", inherited, qxvm::VariableList::Members},
        {"a control's attributes", button, qxvm::VariableList::Members},
        {"the group's shared variables", inherited, qxvm::VariableList::Shared},
        {"the global variables", inherited, qxvm::VariableList::Globals},
        {"an unknown class", unknown, qxvm::VariableList::Members},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DWORD count = 0;
        // Members come from one call and scope variables from another, whose two flags are set
        // from the case's list: Shared passes true and false, Globals false and true.
        VariableRecord* records =
            c.list == qxvm::VariableList::Members ? QXVM_GetStructMembers(table, c.id, &count)
                                                  : QXVM_GetScopeVariables(table, c.id, c.list == qxvm::VariableList::Shared,
                                                                           c.list == qxvm::VariableList::Globals, &count);
        // The texts are copied before the free below, which may take them with the records.
        const std::vector<Copied> expected = CopiesOf(records, count);
        QXVM_ContextFree(table, records);

        std::vector<VariableRecord> pieceRecords;  // read after the walk: their texts are the class's
        size_t pieces = 0;
        qxvm::VisitVariables(table, c.id, c.list, [&](const qxvm::VariablePiece& piece) {
            ++pieces;
            // A piece starts where the ones before it ended: after 100 records gathered, the next
            // first must be 100, which rules out gaps and overlaps.
            EXPECT_EQ(piece.first, pieceRecords.size());
            EXPECT_EQ(piece.total, expected.size());
            // An empty piece is allowed just for an empty list, which is still visited once with a
            // count and a total of 0.
            EXPECT_TRUE(piece.count != 0 || piece.total == 0);
            for (DWORD i = 0; i < piece.count; ++i) pieceRecords.push_back(piece.records[i]);
        });
        EXPECT_GE(pieces, 1u);
        std::vector<Copied> visited;
        for (const VariableRecord& record : pieceRecords) visited.push_back(CopyOf(record));
        EXPECT_EQ(visited, expected);
    }
}

TEST_F(StructMemberPieces, AWindowOfManyControlsComesInSeveralPieces) {
    std::vector<DWORD> counts;
    qxvm::VisitVariables(table, window, qxvm::VariableList::Members,
                         [&](const qxvm::VariablePiece& piece) { counts.push_back(piece.count); });
    // Stops the test here if there are too few pieces, since front and back need a non-empty
    // vector and comparing sizes means little with fewer than two full pieces.
    ASSERT_GT(counts.size(), 2u);
    for (size_t i = 0; i + 1 < counts.size(); ++i) EXPECT_EQ(counts[i], counts.front());  // full pieces, then the rest
    EXPECT_LE(counts.back(), counts.front());
}

}  // namespace
