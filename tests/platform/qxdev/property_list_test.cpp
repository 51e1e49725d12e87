/*
 * Exercises property descriptions, the list of entries and the rows made from it, without any
 * window or source. A description is tab-separated key=value text; it decides an entry's group,
 * order and choices, and whether the entry offers the edit interface. The list owns the entries
 * and holds the visibility of groups, and PropertyRows turns both into the display order. Values
 * are stored as text throughout and converted when read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qxdev/property_rows.h"
#include "platform/qxdev/qxdev.h"

namespace {

using Choices = std::vector<QXDEV_PropertyChoice>;

CQX_IfacePtr<IQXVM_String> Str(const char* text) { return CQX_IfacePtr<IQXVM_String>::Adopt(qxdev::NewString(text)); }

TEST(PropertyDescription, ReadsTheKeysOfTheDescriptionString) {
    CQXDEV_PropertyDescription name("Group=General\tOrder=1\tStyle=EditText\tLabel=Name\tHelp=Class name\tMax=40");
    EXPECT_EQ(name.Group(), "General");
    EXPECT_EQ(name.Order(), 1);
    EXPECT_EQ(name.Style(), "EditText");
    EXPECT_EQ(name.Label(), "Name");
    EXPECT_EQ(name.Help(), "Class name");
    EXPECT_EQ(name.Max(), 40);
    EXPECT_FALSE(name.Has("Items"));
    EXPECT_FALSE(name.HasChoiceList());

    // "4x" is not read as 4 but gives 0. Flag has no '=' and still counts as present, the empty
    // piece between two tabs is skipped, and the second Label loses to the first.
    CQXDEV_PropertyDescription odd("Max=4x\tFlag\tLabel=a=b\t\tLabel=second");
    EXPECT_EQ(odd.Max(), 0) << "not a whole number";
    EXPECT_TRUE(odd.Has("Flag"));
    EXPECT_EQ(odd.Label(), "a=b") << "the first '=' splits; the first pair of a key holds";
}

TEST(PropertyDescription, PairsItemsWithValues) {
    struct Case {
        const char* text;
        Choices expected;
    };
    // Items and Values pair by position, so Left! gets "0". When just one of the two is given, it
    // serves as both text and value. The Grid style has Values but they are not choices, and a
    // choice style with neither key gives an empty list.
    const Case cases[] = {
        {"Style=SingleChoice\tItems=Center!|Left!|Right!\tValues=1|0|2", {{"Center!", "1"}, {"Left!", "0"}, {"Right!", "2"}}},
        {"Items=Menu|MenuCascade\tHelp=Choose", {{"Menu", "Menu"}, {"MenuCascade", "MenuCascade"}}},
        {"Style=Enum\tValues=a|b", {{"a", "a"}, {"b", "b"}}},
        {"Style=Grid\tValues=Pipe\tHeaders=Text|Picture Index\tLines=10", {}},
        {"Style=SingleChoice", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(CQXDEV_PropertyDescription(test.text).Choices(), test.expected);
    }
    // Lists split at '|' alone, so the blank in "Picture Index" stays.
    EXPECT_EQ(CQXDEV_PropertyDescription("Headers=Text|Picture Index").GetList("Headers"),
              (std::vector<std::string>{"Text", "Picture Index"}));
}

class PropertyListTest : public ::testing::Test {
protected:
    // The caller gets its own reference, so an entry outlives its removal from the list for as
    // long as the returned pointer is held.
    CQX_IfacePtr<IQXWS_PropertyEntry> Add(const char* name, const char* description) {
        IQXWS_PropertyEntry* entry = nullptr;
        EXPECT_EQ(list->AddProperty(Str(name).Get(), Str(description).Get(), &entry), S_OK);
        return CQX_IfacePtr<IQXWS_PropertyEntry>::Adopt(entry);
    }
    CQX_IfacePtr<CQXDEV_PropertyList> list = CQX_IfacePtr<CQXDEV_PropertyList>::Adopt(new CQXDEV_PropertyList());
};

TEST_F(PropertyListTest, KeepsEntriesInInsertionOrderFoundByExactName) {
    auto name = Add("name", "Group=General\tLabel=Name");
    auto text = Add("text", "Group=General\tLabel=Text");
    auto again = Add("name", "Group=Other");
    // The later description is ignored: the group checked below is still "General", not "Other".
    EXPECT_EQ(again.Get(), name.Get()) << "a second description of a name shares the entry";
    ASSERT_EQ(list->Count(), 2u);
    EXPECT_EQ(list->EntryAt(0)->Name(), "name");
    EXPECT_EQ(list->EntryAt(0)->Description().Group(), "General");
    EXPECT_EQ(list->EntryAt(1)->Name(), "text");

    IQXWS_PropertyEntry* found = nullptr;
    EXPECT_EQ(list->FindProperty(Str("text").Get(), &found), S_OK);
    EXPECT_EQ(found, text.Get());
    found->Release();
    // Names are matched with their case, so "Text" misses "text". The failed call also clears the
    // out pointer, which still held the earlier entry.
    EXPECT_EQ(list->FindProperty(Str("Text").Get(), &found), E_FAIL);
    EXPECT_EQ(found, nullptr);

    EXPECT_EQ(list->RemoveProperty(name.Get()), S_OK);
    // The name pointer keeps the entry alive, so the second removal is asked about a real object
    // that is merely no longer in the list.
    EXPECT_EQ(list->RemoveProperty(name.Get()), E_FAIL);
    EXPECT_EQ(list->Count(), 1u);
}

TEST_F(PropertyListTest, EnumeratesItsEntriesWithTheirNamesAndEditableState) {
    auto name = Add("name", "Group=General");
    auto text = Add("text", "Group=General");
    auto visible = Add("visible", "Group=General");
    EXPECT_EQ(text->SetEditable(FALSE), S_OK);
    IEnumUnknown* enumerator = nullptr;
    ASSERT_EQ(list->EnumEntries(&enumerator), S_OK);
    list->RemoveProperty(visible.Get());  // the enumerator keeps the entries as they were
    std::vector<std::string> seen;
    IQXWS_PropertyEntry* entry = nullptr;
    // COM lets the fetched count be null when one element is asked for. Each entry comes with a
    // reference, which the loop gives up.
    while (enumerator->Next(1, reinterpret_cast<IUnknown**>(&entry), nullptr) == S_OK) {
        IQXVM_String* entryName = nullptr;
        ASSERT_EQ(entry->GetName(&entryName), S_OK);
        // Starts as TRUE, so the "(read-only)" mark can only come from a FALSE written by the
        // call; SetEditable(FALSE) and IsEnabled thus share one state.
        BOOL enabled = TRUE;
        ASSERT_EQ(entry->IsEnabled(&enabled), S_OK);
        seen.push_back(qxdev::TextOf(entryName) + (enabled ? "" : " (read-only)"));
        entryName->Release();
        entry->Release();
    }
    enumerator->Release();
    EXPECT_EQ(seen, (std::vector<std::string>{"name", "text (read-only)", "visible"}));
    EXPECT_EQ(list->EnumEntries(nullptr), E_POINTER);
    EXPECT_EQ(name->IsEnabled(nullptr), E_POINTER);
}

TEST_F(PropertyListTest, HidesEntriesAndGroups) {
    auto name = Add("name", "Group=General");
    auto axis = Add("axis", "Group=Axis");
    // An entry is visible when neither its group nor the entry itself is hidden; hiding Axis
    // leaves "name" in General alone.
    list->ShowGroup(Str("Axis").Get(), FALSE);
    EXPECT_TRUE(list->IsVisible(*list->Find("name")));
    EXPECT_FALSE(list->IsVisible(*list->Find("axis")));
    list->ShowGroup(Str("Axis").Get(), TRUE);
    EXPECT_TRUE(list->IsVisible(*list->Find("axis")));
    name->Show(FALSE);
    name->Enable(FALSE);
    EXPECT_FALSE(list->IsVisible(*list->Find("name")));
    EXPECT_FALSE(list->Find("name")->IsEnabled());
    list->SetRedraw(FALSE);
    EXPECT_FALSE(list->Redraws());
}

// A group shows once, where its first entry is, with its entries by their Order (one Order
// keeps the list's order), also when an entry of it comes after another group's.
TEST_F(PropertyListTest, RowsGatherEachGroupUnderOneHeaderByOrder) {
    // Axis has Orders 1, 20 and 9, so it reads axis, unit, frame, and the hidden entry with Order
    // 5 drops out. unit comes after face in the list but joins the earlier Axis header. The two
    // Properties entries give no Order and keep their insertion order.
    Add("axis", "Group=Axis\tOrder=1");
    Add("frame", "Group=Axis\tOrder=20");
    Add("face", "Group=Text\tOrder=1");
    Add("unit", "Group=Axis\tOrder=9");
    Add("tag", "Group=Properties");
    Add("visible", "Group=Properties");
    Add("size", "Group=Text\tOrder=2");
    Add("hidden", "Group=Axis\tOrder=5")->Show(FALSE);
    std::vector<std::string> shown;
    // A header row has a null entry, and it is written in brackets to tell it from an entry's
    // name.
    for (const QXDEV_PropertyRow& row : qxdev::PropertyRows(*list.Get())) shown.push_back(row.entry ? row.entry->Name() : "[" + row.group + "]");
    EXPECT_EQ(shown, (std::vector<std::string>{"[Axis]", "axis", "unit", "frame", "[Text]", "face", "size", "[Properties]", "tag",
                                               "visible"}));
}

TEST_F(PropertyListTest, EntriesKeepTheirValueAsTextAndReadItAsNumberOrFlag) {
    auto entry = Add("alignment", "Style=SingleChoice\tItems=Center!|Left!|Right!\tValues=1|0|2");
    struct Case {
        const char* text;
        HRESULT longResult;
        LONG number;
        HRESULT boolResult;
        BOOL flag;
    };
    // "Right!" is a choice text, so as a number it gives its value 2, yet it is no flag. "TRUE" is
    // a flag but no number, and the empty text is a false flag but no number. For numeric text,
    // anything but 0 is true, as "-3" shows.
    const Case cases[] = {
        {"12", S_OK, 12, S_OK, TRUE},  {"-3", S_OK, -3, S_OK, TRUE},    {"0", S_OK, 0, S_OK, FALSE},
        {"Right!", S_OK, 2, E_FAIL, 0}, {"abc", E_FAIL, 0, E_FAIL, 0}, {"TRUE", E_FAIL, 0, S_OK, TRUE},
        {"", E_FAIL, 0, S_OK, FALSE},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        entry->SetText(Str(test.text).Get());
        // 99 is none of the expected results, so a call that returned S_OK without writing would
        // be noticed. After a failure the output is not checked.
        LONG number = 99;
        BOOL flag = 99;
        EXPECT_EQ(entry->GetLong(&number), test.longResult);
        if (test.longResult == S_OK) {
            EXPECT_EQ(number, test.number);
        }
        EXPECT_EQ(entry->GetBool(&flag), test.boolResult);
        if (test.boolResult == S_OK) {
            EXPECT_EQ(flag, test.flag);
        }
    }
    entry->SetLong(-42);
    IQXVM_String* text = nullptr;
    entry->GetText(&text);
    EXPECT_EQ(qxdev::TextOf(text), "-42");
    text->Release();
    entry->SetBool(TRUE);
    EXPECT_EQ(list->Find("alignment")->Value(), "1");
}

TEST_F(PropertyListTest, OnlyEntriesWithAChoiceListAnswerTheEditInterface) {
    auto plain = Add("name", "Style=EditText");
    // The EditMenu style alone makes the entry answer, although no items are described yet; they
    // are added through the interface.
    auto choice = Add("format", "Style=EditMenu");
    IQXWS_PropertyEntryEdit* edit = nullptr;
    EXPECT_EQ(plain->QueryInterface(IID_IQXWS_PropertyEntryEdit, reinterpret_cast<void**>(&edit)), E_NOINTERFACE);
    EXPECT_EQ(edit, nullptr);
    ASSERT_EQ(choice->QueryInterface(IID_IQXWS_PropertyEntryEdit, reinterpret_cast<void**>(&edit)), S_OK);

    // An item may be given in three forms: text and value parted by a tab, a description with
    // Items and Values that adds several, or plain text that is its own value. Series comes twice
    // with value 0 and is kept once, in its first place, so four choices result.
    edit->AddItem(Str("Series\t0").Get(), 0);
    edit->AddItem(Str("Items=Category|Value|Series\tValues=1|2|0").Get(), 0);
    edit->AddItem(Str("[General]").Get(), 0);
    // A reference to the live entry, so the later calls of Choices see the removals made through
    // edit.
    const CQXDEV_PropertyEntry& entry = *list->Find("format");
    EXPECT_EQ(entry.Choices(), (Choices{{"Series", "0"}, {"Category", "1"}, {"Value", "2"}, {"[General]", "[General]"}}));
    EXPECT_EQ(edit->RemoveItem(Str("Series").Get()), S_OK);
    EXPECT_EQ(edit->RemoveItem(Str("Series").Get()), E_FAIL);
    EXPECT_EQ(entry.Choices().size(), 3u);
    edit->RemoveAll();
    EXPECT_TRUE(entry.Choices().empty());
    edit->Release();
}

}  // namespace
