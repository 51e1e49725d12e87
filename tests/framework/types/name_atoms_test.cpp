/*
 * Tests the making, counting, order and texts of name atoms kept in shared state. Atoms are made
 * in three groups, by the routine of one group or all together by the first hold, and are freed by
 * the matching free routine or the last release. The tests watch this through the runtime's count
 * of live blocks, in which an atom counts as one, so holds have to be balanced before a test ends.
 */
#include "framework/types/name_atoms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A missing atom gives "<null>" instead of a crash, so a comparison reports it as a wrong text.
std::string TextOf(NameAtom atom) {
    const char* text = nullptr;
    if (atom == nullptr || FAILED(atom->GetText(&text))) return "<null>";
    return text;
}

TEST(NameAtoms, EachRoutineMakesItsGroupAndItsFreeReleasesAll) {
    struct Group {
        void (*init)();
        void (*free)();
        size_t count;
    };
    const Group groups[] = {
        {QXWS_InitTypeNameAtoms, QXWS_FreeTypeNameAtoms, 22},
        {QXWS_InitTypeInfoKeyAtoms, QXWS_FreeTypeInfoKeyAtoms, 55},
        {QXWS_InitPropertyNameAtoms, QXWS_FreePropertyNameAtoms, 327},
    };
    for (const Group& group : groups) {
        size_t before = qxvm::LiveBlockCount();
        group.init();
        EXPECT_EQ(qxvm::LiveBlockCount() - before, group.count);
        group.free();
        EXPECT_EQ(qxvm::LiveBlockCount(), before);
    }
    // The enums have to be as long as the groups made; an entry added to one side alone shows
    // here.
    EXPECT_EQ(static_cast<size_t>(QXWS_TypeNameAtom::Count), 22u);
    EXPECT_EQ(static_cast<size_t>(QXWS_TypeInfoAtom::Count), 55u);
    EXPECT_EQ(static_cast<size_t>(QXWS_PropertyAtom::Count), 327u);
}

TEST(NameAtoms, LiveFromTheFirstHolderToTheLastAndMadeAgainAfterwards) {
    size_t before = qxvm::LiveBlockCount();
    EXPECT_EQ(QXWS_Atom(QXWS_TypeNameAtom::LongLong), nullptr);

    QXWS_HoldNameAtoms();
    NameAtom first = QXWS_Atom(QXWS_PropertyAtom::BackColor);
    EXPECT_EQ(TextOf(first), "BackColor");
    QXWS_HoldNameAtoms();  // a second painter makes nothing new
    // The groups add up to 22 + 55 + 327 = 404; a second hold that made them again would give 808.
    EXPECT_EQ(qxvm::LiveBlockCount() - before, 404u);
    EXPECT_EQ(QXWS_Atom(QXWS_PropertyAtom::BackColor), first);
    QXWS_ReleaseNameAtoms();  // closing the first keeps them
    EXPECT_EQ(TextOf(QXWS_Atom(QXWS_TypeNameAtom::LongLong)), "longlong");
    QXWS_ReleaseNameAtoms();
    EXPECT_EQ(qxvm::LiveBlockCount(), before);
    EXPECT_EQ(QXWS_Atom(QXWS_TypeNameAtom::LongLong), nullptr);
    QXWS_ReleaseNameAtoms();  // an unbalanced release changes nothing
    EXPECT_EQ(QXWS_NameAtomHolders(), 0);

    // Had the extra release taken the count to -1, this hold would only bring it back to 0; the
    // atom found here shows that it counts as the first again.
    QXWS_HoldNameAtoms();
    EXPECT_EQ(TextOf(QXWS_Atom(QXWS_PropertyAtom::BackColor)), "BackColor");
    QXWS_ReleaseNameAtoms();
}

TEST(NameAtoms, TextsAndOrderOfTheGroups) {
    QXWS_HoldNameAtoms();
    struct Case {
        NameAtom atom;
        const char* text;
    };
    const Case cases[] = {
        {QXWS_Atom(QXWS_TypeNameAtom::Integer), "integer"},
        {QXWS_Atom(QXWS_TypeNameAtom::Array), "(array)"},
        {QXWS_Atom(QXWS_TypeNameAtom::BasicType), "basictype"},
        {QXWS_Atom(QXWS_TypeInfoAtom::QL_ArgumentType), "QL_ArgumentType"},
        {QXWS_Atom(QXWS_TypeInfoAtom::qx_nvo), "qx_nvo"},
        {QXWS_Atom(QXWS_TypeInfoAtom::WordTrue), "true"},
        {QXWS_Atom(QXWS_TypeInfoAtom::WordHidden), "hidden"},
        {QXWS_Atom(QXWS_PropertyAtom::Tag), "Tag"},
        {QXWS_Atom(QXWS_PropertyAtom::pen_color), "pen.color"},
        {QXWS_Atom(QXWS_PropertyAtom::Checkbox_3D), "Checkbox.3D"},
        {QXWS_Atom(QXWS_PropertyAtom::Checkbox_3states), "Checkbox.3states"},
        {QXWS_Atom(QXWS_PropertyAtom::Y2), "Y2"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextOf(c.atom), c.text);

    // The pick lists sit between Editmask.ReadOnly and Format, their parts joined by tabs.
    EXPECT_EQ(static_cast<int>(QXWS_PropertyAtom::PickListDate), static_cast<int>(QXWS_PropertyAtom::Editmask_ReadOnly) + 1);
    EXPECT_EQ(static_cast<int>(QXWS_PropertyAtom::Format), static_cast<int>(QXWS_PropertyAtom::PickListTime) + 1);
    std::string number = TextOf(QXWS_Atom(QXWS_PropertyAtom::PickListNumber));
    EXPECT_EQ(number, "Style=EditMenu\tItems=# - Number|[currency(7)] - International|###,###.00|#####\t"
                      "Values=#|[currency(7)]|###,###.00|#####");
    // The tabs must be real characters; a backslash would mean an escape sequence had been stored
    // as text.
    EXPECT_EQ(number.find('\\'), std::string::npos);
    QXWS_ReleaseNameAtoms();
}

TEST(NameAtoms, NamesCompareByContentAndLookAlikesDiffer) {
    QXWS_HoldNameAtoms();
    IQXVM_String* incoming = nullptr;
    ASSERT_EQ(QXVM_NewString("Checkbox.3D", &incoming), S_OK);
    // result starts as the answer that would fail the check, so a CompareExact that leaves it
    // untouched does not pass. incoming is a separate string, so the match rests on its text.
    int result = 1;
    QXWS_Atom(QXWS_PropertyAtom::Checkbox_3D)->CompareExact(incoming, &result);
    EXPECT_EQ(result, 0);
    result = 0;
    QXWS_Atom(QXWS_PropertyAtom::Checkbox_3states)->CompareExact(incoming, &result);
    EXPECT_NE(result, 0);
    incoming->Release();
    QXWS_ReleaseNameAtoms();
}

}  // namespace
