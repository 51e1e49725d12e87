/*
 * Checks the name index, the collection and the item array through their COM-style interfaces,
 * comparing items by pointer. Text makes strings that serve both as names and as items, and Drain
 * turns an enumerator into a plain list that is compared with the expected order. Several tests
 * take the live block count before making anything and compare it after the last release, so a
 * reference kept too long shows up as a higher count. That comparison only works if the test
 * itself gives back what it made, the container as well as the strings.
 */
#include "platform/qxvm/qxvm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The caller gets one reference and must release it, or hand it to something that takes it over,
// as ItemArray's SetAt does.
IQXVM_String* Text(const char* text) {
    IQXVM_String* object = nullptr;
    QXVM_NewString(text, &object);
    return object;
}

// Takes over the caller's reference to the enumerator and releases it at the end. The items are
// released as soon as they are noted, so the pointers returned are borrowed: they are good for
// comparing, and for use only while the test or a container still holds the items.
std::vector<IUnknown*> Drain(IEnumUnknown* items) {
    std::vector<IUnknown*> all;
    IUnknown* item = nullptr;
    while (items->Next(1, &item, nullptr) == S_OK) all.push_back(item), item->Release();
    items->Release();
    return all;
}

// Works on one name with three items, so the order inside a name is what is tested; the exact flag
// also makes "OF_PRINT" a different name from "of_print".
TEST(NameIndex, KeepsSeveralItemsUnderOneNameInAddOrder) {
    size_t blocks = qxvm::LiveBlockCount();
    void* made = nullptr;
    ASSERT_EQ(QXVM_NewObject(QXVM_OBJECT_NAME_INDEX, QXVM_NAME_INDEX_EXACT, &made), S_OK);
    auto* index = static_cast<IQXVM_NameIndex*>(made);
    IQXVM_String* f = Text("of_print");
    IQXVM_String* upper = Text("OF_PRINT");
    IQXVM_String* first = Text("1");
    IQXVM_String* second = Text("2");
    IQXVM_String* third = Text("3");
    index->Add(f, first);
    index->Add(f, second);
    index->Add(f, third);

    IEnumUnknown* named = nullptr;
    ASSERT_EQ(index->EnumByName(f, &named), S_OK);
    EXPECT_EQ(Drain(named), (std::vector<IUnknown*>{first, second, third}));
    EXPECT_EQ(index->Remove(f, second), S_OK);  // a later item leaves the others in their order
    ASSERT_EQ(index->EnumByName(f, &named), S_OK);
    EXPECT_EQ(Drain(named), (std::vector<IUnknown*>{first, third}));
    EXPECT_EQ(index->Remove(f, third), S_OK);
    // With second and third gone, second is added anew and goes behind first, which is still the
    // item a look-up gives.
    index->Add(f, second);
    IUnknown* found = nullptr;
    ASSERT_EQ(index->FindByText("of_print", &found), S_OK);
    EXPECT_EQ(found, first);
    found->Release();
    EXPECT_EQ(index->Find(upper, &found), TYPE_E_ELEMENTNOTFOUND);

    // Taking away the oldest item makes the next one, second, the answer for the name. Removing
    // the same pair again changes nothing and reports S_FALSE, not an error.
    EXPECT_EQ(index->Remove(f, first), S_OK);
    EXPECT_EQ(index->Remove(f, first), S_FALSE);
    ASSERT_EQ(index->Find(f, &found), S_OK);
    EXPECT_EQ(found, second);
    found->Release();
    index->Release();
    for (IQXVM_String* s : {f, upper, first, second, third}) s->Release();
    EXPECT_EQ(qxvm::LiveBlockCount(), blocks);
    // An object kind the factory does not know is refused with E_INVALIDARG.
    EXPECT_EQ(QXVM_NewObject(7, 0, &made), E_INVALIDARG);
}

// The whole enumeration gives every item in the order it was added, whatever the names, and is
// a snapshot that later changes leave alone.
TEST(NameIndex, EnumeratesEveryItemInAddOrderAsASnapshot) {
    size_t blocks = qxvm::LiveBlockCount();
    void* made = nullptr;
    ASSERT_EQ(QXVM_NewObject(QXVM_OBJECT_NAME_INDEX, QXVM_NAME_INDEX_EXACT, &made), S_OK);
    auto* index = static_cast<IQXVM_NameIndex*>(made);
    std::vector<IQXVM_String*> names;
    // Names run from "name19" down to "name0", so an enumeration that followed the names' own
    // order instead of the add order would give a different list.
    for (int i = 0; i < 20; ++i) names.push_back(Text(("name" + std::to_string(19 - i)).c_str()));
    for (IQXVM_String* name : names) index->Add(name, name);
    IQXVM_String* again = Text("again");
    // The second item of names[3] must come after all twenty first items in the whole enumeration,
    // not next to its namesake. With names[5] taken out, twenty items are left.
    index->Add(names[3], again);
    index->Remove(names[5], names[5]);
    IEnumUnknown* all = nullptr;
    ASSERT_EQ(index->NewEnum(&all), S_OK);
    IEnumUnknown* same = nullptr;  // of the index unchanged
    ASSERT_EQ(index->NewEnum(&same), S_OK);
    // Changes the index after two enumerators were made and before the third, so only the third
    // may show this item. RemoveAll then empties the index while all three are still unread.
    IQXVM_String* late = Text("late");
    index->Add(late, late);
    IEnumUnknown* later = nullptr;
    ASSERT_EQ(index->NewEnum(&later), S_OK);
    index->RemoveAll();
    std::vector<IUnknown*> expected(names.begin(), names.end());
    expected.erase(expected.begin() + 5);
    expected.push_back(again);
    EXPECT_EQ(Drain(all), expected);
    EXPECT_EQ(Drain(same), expected);
    expected.push_back(late);
    EXPECT_EQ(Drain(later), expected);
    // An emptied index still gives an enumerator and S_OK; it just has nothing to list.
    ASSERT_EQ(index->NewEnum(&all), S_OK);
    EXPECT_TRUE(Drain(all).empty());
    EXPECT_EQ(index->NewEnum(nullptr), E_POINTER);
    index->Release();
    for (IQXVM_String* name : names) name->Release();
    again->Release();
    late->Release();
    EXPECT_EQ(qxvm::LiveBlockCount(), blocks);
}

// Without the exact flag, names match ignoring ASCII case only (bytes past 127 are compared as
// they are); items under names that differ only in case are one name's items, in add order.
TEST(NameIndex, IgnoresAsciiCaseUnlessExact) {
    size_t blocks = qxvm::LiveBlockCount();
    void* made = nullptr;
    ASSERT_EQ(QXVM_NewObject(QXVM_OBJECT_NAME_INDEX, 0, &made), S_OK);
    auto* index = static_cast<IQXVM_NameIndex*>(made);
    IQXVM_String* one = Text("1");
    IQXVM_String* two = Text("2");
    IQXVM_String* three = Text("3");
    IQXVM_String* mixed = Text("Text");
    IQXVM_String* upper = Text("TEXT");
    // The byte 0xC4 is past ASCII; the hex escape ends at the x, which is no hex digit, so the
    // name is two bytes long.
    IQXVM_String* accented = Text("\xC4x");
    index->Add(mixed, one);
    index->Add(upper, two);
    index->Add(accented, three);
    struct Case {
        const char* name;
        IUnknown* first;
    };
    // "\xC4X" matches because only its ASCII letter differs in case. "\xE4x" does not, though 0xE4
    // is the small form of the letter 0xC4 in the Western Windows code page. "Tex" shows that the
    // beginning of a name is no match.
    const Case cases[] = {{"tExT", one}, {"text", one}, {"\xC4X", three}, {"\xE4x", nullptr}, {"Tex", nullptr}};
    for (const Case& c : cases) {
        IUnknown* found = nullptr;
        EXPECT_EQ(index->FindByText(c.name, &found), c.first != nullptr ? S_OK : TYPE_E_ELEMENTNOTFOUND) << c.name;
        EXPECT_EQ(found, c.first) << c.name;
        if (found != nullptr) found->Release();
    }
    IEnumUnknown* named = nullptr;
    IQXVM_String* lower = Text("text");
    ASSERT_EQ(index->EnumByName(lower, &named), S_OK);
    EXPECT_EQ(Drain(named), (std::vector<IUnknown*>{one, two}));
    // Removal needs the item to be under that very name: one is in the index, but under "Text", so
    // nothing goes. The next line finds it through "TEXT", which is the same name here.
    EXPECT_EQ(index->Remove(accented, one), S_FALSE);
    EXPECT_EQ(index->Remove(upper, one), S_OK);
    IUnknown* found = nullptr;
    ASSERT_EQ(index->Find(mixed, &found), S_OK);
    EXPECT_EQ(found, two);
    found->Release();
    EXPECT_EQ(index->Remove(mixed, two), S_OK);
    EXPECT_EQ(index->Find(mixed, &found), TYPE_E_ELEMENTNOTFOUND);
    index->Release();
    for (IQXVM_String* s : {one, two, three, mixed, upper, accented, lower}) s->Release();
    EXPECT_EQ(qxvm::LiveBlockCount(), blocks);
}

// Many names, so that the index grows and names share runs of places: after each removal, in
// an order that takes names from the middle of runs, every name left is found with its item
// and no removed one is, and the whole enumeration gives those left in add order; names added
// again afterwards are found and enumerated too.
TEST(NameIndex, FindsEveryNameLeftAsNamesComeAndGo) {
    // Runs the whole course once ignoring case and once exact, since the two ways of comparing
    // names must both survive growth and removal.
    for (UINT flags : {0u, UINT(QXVM_NAME_INDEX_EXACT)}) {
        SCOPED_TRACE(flags);
        const size_t blocks = qxvm::LiveBlockCount();
        void* made = nullptr;
        ASSERT_EQ(QXVM_NewObject(QXVM_OBJECT_NAME_INDEX, flags, &made), S_OK);
        auto* index = static_cast<IQXVM_NameIndex*>(made);
        constexpr int kNames = 300;
        std::vector<IQXVM_String*> names;
        for (int i = 0; i < kNames; ++i) names.push_back(Text(("st_" + std::to_string(i)).c_str()));
        std::vector<bool> present(kNames, true);
        for (IQXVM_String* name : names) ASSERT_EQ(index->Add(name, name), S_OK);
        auto expectContents = [&] {
            for (int i = 0; i < kNames; ++i) {
                IUnknown* found = nullptr;
                // Without the exact flag the look-up uses "ST_" for names added as "st_", so each
                // one found also proves that case is ignored on a large index.
                const std::string text = (flags == 0 ? "ST_" : "st_") + std::to_string(i);
                EXPECT_EQ(index->FindByText(text.c_str(), &found), present[i] ? S_OK : TYPE_E_ELEMENTNOTFOUND) << i;
                EXPECT_EQ(found, present[i] ? names[i] : nullptr) << i;
                if (found != nullptr) found->Release();
            }
            std::vector<IUnknown*> left;
            for (int i = 0; i < kNames; ++i)
                if (present[i]) left.push_back(names[i]);
            IEnumUnknown* all = nullptr;
            ASSERT_EQ(index->NewEnum(&all), S_OK);
            EXPECT_EQ(Drain(all), left);
        };
        // Step 3 removes numbers 0, 3, 6 and so on, 100 names; step 2 removes the 100 even ones
        // left; step 1 removes the last 100. The index is therefore empty after the third round.
        for (int step : {3, 2, 1}) {
            for (int i = 0; i < kNames; i += step) {
                if (!present[i]) continue;
                EXPECT_EQ(index->Remove(names[i], names[i]), S_OK);
                present[i] = false;
            }
            expectContents();
            if (::testing::Test::HasFailure()) break;
        }
        // Puts back 150 to 299 in rising order. As the index was emptied first, their add order
        // equals their number order, which is how expectContents builds its list.
        for (int i = kNames / 2; i < kNames; ++i) index->Add(names[i], names[i]), present[i] = true;
        expectContents();
        index->Release();
        for (IQXVM_String* name : names) name->Release();
        EXPECT_EQ(qxvm::LiveBlockCount(), blocks);
    }
}

TEST(Collection, EnumeratesASnapshotAndHoldsItsItems) {
    size_t blocks = qxvm::LiveBlockCount();
    IQXVM_Collection* list = nullptr;
    ASSERT_EQ(QXVM_NewCollection(&list), S_OK);
    BOOL empty = FALSE;
    list->IsEmpty(&empty);
    EXPECT_TRUE(empty);
    IQXVM_String* a = Text("a");
    IQXVM_String* b = Text("b");
    list->Append(a);
    list->Append(b);
    IEnumUnknown* items = nullptr;
    list->NewEnum(&items);
    // Removed after the enumerator was made, so the enumerator must still give a, while the list
    // itself now holds just b.
    list->Remove(a);
    EXPECT_EQ(Drain(items), (std::vector<IUnknown*>{a, b}));
    list->IsEmpty(&empty);
    EXPECT_FALSE(empty);
    list->RemoveAll();
    list->Release();
    a->Release(), b->Release();
    EXPECT_EQ(qxvm::LiveBlockCount(), blocks);
}

// Inserting before an entry puts the item in its place; with no entry or one the collection
// does not hold, the item goes to the end.
TEST(Collection, InsertBeforeAnEntryOrAtTheEnd) {
    IQXVM_Collection* list = nullptr;
    ASSERT_EQ(QXVM_NewCollection(&list), S_OK);
    IQXVM_String* a = Text("a");
    IQXVM_String* b = Text("b");
    IQXVM_String* c = Text("c");
    IQXVM_String* d = Text("d");
    IQXVM_String* stranger = Text("x");
    // The list grows as b, then a b, then a b c, then a b d c: null and the stranger both mean the
    // end, while b and c are found and inserted before. A null item is refused and leaves the list
    // as it was.
    EXPECT_EQ(list->InsertBefore(b, nullptr), S_OK);
    EXPECT_EQ(list->InsertBefore(a, b), S_OK);
    EXPECT_EQ(list->InsertBefore(c, stranger), S_OK);
    EXPECT_EQ(list->InsertBefore(d, c), S_OK);
    EXPECT_EQ(list->InsertBefore(nullptr, a), E_INVALIDARG);
    IEnumUnknown* items = nullptr;
    list->NewEnum(&items);
    EXPECT_EQ(Drain(items), (std::vector<IUnknown*>{a, b, d, c}));
    list->Release();
    for (IQXVM_String* s : {a, b, c, d, stranger}) s->Release();
}

}  // namespace

namespace {

// A successful SetAt takes the caller's reference, so first and "again" are not released here. A
// refused one leaves the reference with the caller, which is why beyond is.
TEST(ItemArray, TakesOverTheReferenceOfEachPlaceAndRefusesPlacesPastTheEnd) {
    size_t blocks = qxvm::LiveBlockCount();
    IQXVM_ItemArray* array = nullptr;
    ASSERT_EQ(QXVM_NewItemArray(2, &array), S_OK);
    ULONG count = 0;
    array->GetCount(&count);
    EXPECT_EQ(count, 2u);
    IQXVM_String* first = Text("first");
    EXPECT_EQ(array->SetAt(0, first), S_OK);
    EXPECT_EQ(array->SetAt(0, Text("again")), S_OK);  // the place's old item goes
    IQXVM_String* beyond = Text("beyond");
    EXPECT_EQ(array->SetAt(2, beyond), E_INVALIDARG);
    beyond->Release();
    // A pointer that is not null to start with, so that the null seen afterwards must have been
    // written by GetAt for the empty place.
    IUnknown* item = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(array->GetAt(1, &item), S_OK);
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(array->GetAt(2, &item), E_INVALIDARG);
    ASSERT_EQ(array->GetAt(0, &item), S_OK);
    const char* text = nullptr;
    static_cast<IQXVM_String*>(item)->GetText(&text);
    EXPECT_STREQ(text, "again");
    item->Release();
    array->Release();
    EXPECT_EQ(qxvm::LiveBlockCount(), blocks);
}

}  // namespace
