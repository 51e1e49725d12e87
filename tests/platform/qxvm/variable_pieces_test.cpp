/*
 * Checks three ways of reading variable records against each other: whole lists that the caller
 * must free, walks that hand over pieces, and look-ups by name. Each case of the main test pairs a
 * function that copies a whole list with one that walks the same records, for classes, scopes and
 * runtime instances. The instances are made from the fixture's class table, so they are destroyed
 * before TearDown destroys it. The pieces' record structs are copied during a walk and their texts
 * read after it, so the texts must outlive the callback.
 */
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/instances.h"
#include "platform/qxvm/struct_members.h"

#include <gtest/gtest.h>

#include <functional>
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
// inherited window (set by it too), and shared and global variables.
class VariablePieces : public ::testing::Test {
protected:
    void SetUp() override {
        table = QXVM_CreateClassTable();
        qxvm::ClassBuilder base(table, "/tmp/app.qxl", "w_base", QXVM_CLASS_WINDOW);
        base.AddInstanceVariable(base.Main(), "is_title", "string", "Orders");
        for (int i = 0; i < 150; ++i) base.AddControl(("cb_" + std::to_string(i)).c_str(), QXVM_CLASS_COMMANDBUTTON);
        button = base.AddControl("cb_last", QXVM_CLASS_COMMANDBUTTON);
        auto derived = qxvm::ClassBuilder::Inheriting(table, "/tmp/app.qxl", "w_orders", base.Main());
        derived.AddInstanceVariable(derived.Main(), "ii_rows", "integer", "12", 1);
        // Sets an attribute on the inheriting window; its list must still hold a single Title, as
        // the look-up of "TITLE" below expects one record.
        derived.Set(derived.Main(), "Title", "All orders");
        derived.AddSharedVariable("si_open", "integer", "0").AddGlobalVariable("gs_user", "string", "me");
        window = base.Main();
        inherited = derived.Main();
    }
    void TearDown() override { QXVM_DestroyClassTable(table); }

    ClassTableRecord* table = nullptr;
    TypeId window = 0, inherited = 0, button = 0;
};

// The copied records of a list, freed.
std::vector<Copied> TakeCopies(ClassTableRecord* table, VariableRecord* records, DWORD count) {
    std::vector<Copied> copies = CopiesOf(records, count);
    QXVM_ContextFree(table, records);
    return copies;
}

TEST_F(VariablePieces, PiecesHoldTheRecordsOfTheCopiedListInOrder) {
    using Visit = std::function<void(const qxvm::VariablePiece&)>;
    // Both sides are held as std::function, so lists of different origin share one loop: copied
    // gives the expected records, walk feeds a visitor.
    struct Case {
        const char* what;
        std::function<std::vector<Copied>()> copied;
        std::function<void(const Visit&)> walk;
    };
    // These helpers return lambdas that run later, inside the loop, so the id and list are
    // captured by value; references to the helper's parameters would dangle by then.
    auto members = [this](TypeId id, qxvm::VariableList list) {
        return [this, id, list](const Visit& visit) { qxvm::VisitVariables(table, id, list, visit); };
    };
    auto structMembers = [this](TypeId id) {
        return [this, id] {
            DWORD count = 0;
            VariableRecord* records = QXVM_GetStructMembers(table, id, &count);
            return TakeCopies(table, records, count);
        };
    };
    // Uses the inheriting window, the one whose builder added the shared and global variables; (1,
    // 0) asks for the shared ones and (0, 1) for the global ones.
    auto scope = [this](UINT shared, UINT globals) {
        return [this, shared, globals] {
            DWORD count = 0;
            VariableRecord* records = QXVM_GetScopeVariables(table, inherited, shared, globals, &count);
            return TakeCopies(table, records, count);
        };
    };
    // Made before the cases, whose lambdas hold the raw pointers, and kept until the last case has
    // run.
    RuntimeInstance* windowInstance = QXVM_CreateInstance(table, inherited);
    RuntimeInstance* buttonInstance = QXVM_CreateInstance(table, button);
    auto instanceMembers = [](RuntimeInstance* instance) {
        return [instance](const Visit& visit) { qxvm::VisitInstanceMembers(instance, visit); };
    };
    auto instanceRecords = [this](RuntimeInstance* instance) {
        return [this, instance] {
            DWORD count = 0;
            VariableRecord* records = QXVM_GetInstanceAttrRecords(table, instance, &count, 1);
            return TakeCopies(table, records, count);
        };
    };
    const TypeId unknown = QXVM_MakeTypeId(0x0200, 0x7FF0);
    const Case cases[] = {
        {"a window's members, across pieces", structMembers(window), members(window, qxvm::VariableList::Members)},
        {"an inherited window's, its own and inherited", structMembers(inherited),
         members(inherited, qxvm::VariableList::Members)},
        {"a control's attributes", structMembers(button), members(button, qxvm::VariableList::Members)},
        {"the group's shared variables", scope(1, 0), members(inherited, qxvm::VariableList::Shared)},
        {"the global variables", scope(0, 1), members(inherited, qxvm::VariableList::Globals)},
        {"an unknown class", structMembers(unknown), members(unknown, qxvm::VariableList::Members)},
        {"an inherited window's instance, its values", instanceRecords(windowInstance), instanceMembers(windowInstance)},
        {"a control's instance", instanceRecords(buttonInstance), instanceMembers(buttonInstance)},
        {"no instance", [] { return std::vector<Copied>{}; }, instanceMembers(nullptr)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For no instance the expected list is a plain empty vector, and the walk over a null
        // instance must still make one visit, with count and total 0.
        const std::vector<Copied> expected = c.copied();
        std::vector<VariableRecord> pieceRecords;  // read after the walk: their texts are the class's
        size_t pieces = 0;
        c.walk([&](const qxvm::VariablePiece& piece) {
            ++pieces;
            // The field first counts the records handed over so far, so a skipped or repeated
            // piece fails here even before the lists are compared.
            EXPECT_EQ(piece.first, pieceRecords.size());
            EXPECT_EQ(piece.total, expected.size());
            EXPECT_TRUE(piece.count != 0 || piece.total == 0);
            for (DWORD i = 0; i < piece.count; ++i) pieceRecords.push_back(piece.records[i]);
        });
        EXPECT_GE(pieces, 1u);
        std::vector<Copied> visited;
        for (const VariableRecord& record : pieceRecords) visited.push_back(CopyOf(record));
        EXPECT_EQ(visited, expected);
    }
    QXVM_DestroyInstance(table, windowInstance);
    QXVM_DestroyInstance(table, buttonInstance);
}

TEST_F(VariablePieces, AWindowOfManyControlsComesInSeveralPieces) {
    std::vector<DWORD> counts;
    qxvm::VisitVariables(table, window, qxvm::VariableList::Members,
                         [&](const qxvm::VariablePiece& piece) { counts.push_back(piece.count); });
    ASSERT_GT(counts.size(), 2u);
    // The bound i + 1 leaves out the last piece: counts of 60, 60 and 32 would pass, 60, 32 and 60
    // would not.
    for (size_t i = 0; i + 1 < counts.size(); ++i) EXPECT_EQ(counts[i], counts.front());  // full pieces, then the rest
    EXPECT_LE(counts.back(), counts.front());
}

// A look-up by name hands the records VisitVariables gives for that name (told apart ignoring
// case), each with its place in the list, and no other.
TEST_F(VariablePieces, ANamedVisitHandsTheRecordsOfThatNameWithTheirPlaces) {
    struct Case {
        TypeId id;
        qxvm::VariableList list;
        const char* name;
    };
    // TITLE differs in case from the Title set above, cb_149 comes from the base window, and the
    // last two must find nothing: a name that was not declared, and QXVM_NONE_ID as the class.
    for (const Case& c : {Case{inherited, qxvm::VariableList::Members, "TITLE"}, Case{inherited, qxvm::VariableList::Members, "cb_149"},
                          Case{inherited, qxvm::VariableList::Members, "ii_rows"}, Case{inherited, qxvm::VariableList::Shared, "si_open"},
                          Case{window, qxvm::VariableList::Members, "no_such"}, Case{QXVM_NONE_ID, qxvm::VariableList::Members, "Title"}}) {
        // The expected places are worked out from a full walk: the record at i = 3 of a piece
        // whose first is 64 has place 67.
        std::vector<std::pair<DWORD, Copied>> expected, found;
        qxvm::VisitVariables(table, c.id, c.list, [&](const qxvm::VariablePiece& piece) {
            for (DWORD i = 0; i < piece.count; ++i)
                if (qxvm::SameFoldedName(piece.records[i].Name, c.name)) expected.emplace_back(piece.first + i, CopyOf(piece.records[i]));
        });
        qxvm::VisitVariablesNamed(table, c.id, c.list, c.name,
                                  [&](const VariableRecord& record, DWORD index) { found.emplace_back(index, CopyOf(record)); });
        EXPECT_EQ(found, expected) << c.name;
        // Equal lists could both be empty, so the number of matches is checked as well. The ||
        // binds tighter than the ?:, so either condition selects 0.
        EXPECT_EQ(found.size(), std::string(c.name) == "no_such" || c.id == QXVM_NONE_ID ? 0u : 1u) << c.name;
    }
}

}  // namespace
