/*
 * Checks the edit mask control at design time: how its record, its window and its property list
 * stay in step. Setters write the record and re-create the window, so handles are taken before a
 * change and compared afterwards. Describe builds a property list and lets the object describe
 * itself into it, after which the Min, Max and Mask entries follow the object. The other direction
 * is covered too, where an edited entry is handed back through ApplyProperty and ends up in the
 * MinMax text.
 */
#include "tests/support/control_class_fixture.h"

#include "framework/module/com_helpers.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxvm/button_edit_records.h"
#include "platform/qxvm/heap.h"
#include "platform/win32/headless.h"
#include "surface/objects/edit_mask_object.h"

#include <string>
#include <vector>

namespace {

using namespace qxtest;

class EditMaskObjectTest : public ControlClassTest {
protected:
    // Unchecked cast: the object must be an edit mask. Call it again after a setter, since the
    // record may have been replaced along with the window.
    static EditMaskDefinitionExtension* Record(CQXWS_Object* mask) {
        return static_cast<EditMaskDefinitionExtension*>(mask->Definition->Extension1);
    }
    static void SetText(CQXWS_Object* mask, QXWS_PropertyAtom name, const char* text) {
        EXPECT_EQ(mask->SetStringProperty(QXWS_Atom(name), QX_MakeString(text).Get()), S_OK);
    }
    // Needed to reach ShowMaskChoices, which is called on the edit mask class and not through
    // CQXWS_Object.
    static CQXWS_EditMaskObject* AsMask(CQXWS_Object* object) { return static_cast<CQXWS_EditMaskObject*>(object); }
    // A property list with the multi-line edit's entries and Mask (an entry with a choice list),
    // then the object's description.
    static CQX_IfacePtr<CQXDEV_PropertyList> Describe(CQXWS_Object* object, BOOL several) {
        CQX_IfacePtr<CQXDEV_PropertyList> list;
        list.Attach(new CQXDEV_PropertyList());
        for (const char* name : {"HScrollBar", "VScrollBar", "AutoHScroll", "AutoVScroll", "HideSelection",
                                 "IgnoreDefaultButton", "RightToLeft", "Limit", "TabStop", "Mask", "Alignment"}) {
            IQXWS_PropertyEntry* entry = nullptr;
            const char* description = std::string(name) == "Mask" ? "Style=EditMenu" : "";
            list->AddProperty(QX_MakeString(name).Get(), QX_MakeString(description).Get(), &entry);
            // Releases the reference received from AddProperty; the list still finds the entry by
            // name afterwards.
            if (entry != nullptr) entry->Release();
        }
        object->DescribeProperties(list.Get(), several);
        return list;
    }
    static std::vector<std::string> ChoiceValues(const CQXDEV_PropertyEntry* entry) {
        std::vector<std::string> values;
        for (const QXDEV_PropertyChoice& choice : entry->Choices()) values.push_back(choice.value);
        return values;
    }
};

// MinMax shows as Min and Max; editing one of them writes MinMax anew and re-creates the window.
TEST_F(EditMaskObjectTest, MinAndMaxShowAndWriteMinMax) {
    CQXWS_Object* mask = Live(QXVM_CLASS_EDITMASK);
    SetText(mask, QXWS_PropertyAtom::MinMax, "1~10");
    CQX_IfacePtr<CQXDEV_PropertyList> list = Describe(mask, FALSE);
    ASSERT_NE(list->Find("Min"), nullptr);
    ASSERT_NE(list->Find("Max"), nullptr);
    EXPECT_EQ(list->Find("Min")->Value(), "1");
    EXPECT_EQ(list->Find("Max")->Value(), "10");

    HWND window = mask->Definition->Window;
    // A plain pointer into the list, which must stay alive while the pointer is used.
    CQXDEV_PropertyEntry* max = list->Find("Max");
    // This changes the entry alone. ApplyProperty carries it into the object, which joins both
    // entries again: Min "1" and Max "20" give "1~20".
    max->SetText(QX_MakeString("20").Get());
    ASSERT_EQ(mask->ApplyProperty(list.Get(), max, FALSE), S_OK);
    EXPECT_STREQ(Record(mask)->MinMax, "1~20");
    EXPECT_NE(mask->Definition->Window, window);
    EXPECT_FALSE(IsWindow(window));

    // Without "~" only Min changes.
    SetText(mask, QXWS_PropertyAtom::MinMax, "5");
    EXPECT_EQ(list->Find("Min")->Value(), "5");
    // The 20 is left over from the edit above, as the new text "5" holds no second part to replace
    // it.
    EXPECT_EQ(list->Find("Max")->Value(), "20");
}

TEST_F(EditMaskObjectTest, SeveralSelectedShowNoMinMaxAndWriteNone) {
    CQXWS_Object* mask = Live(QXVM_CLASS_EDITMASK);
    SetText(mask, QXWS_PropertyAtom::MinMax, "1~10");
    CQX_IfacePtr<CQXDEV_PropertyList> list = Describe(mask, TRUE);
    EXPECT_EQ(list->Find("Min"), nullptr);
    EXPECT_EQ(list->Find("Max"), nullptr);
    // Applying an unrelated entry must not rebuild MinMax from the Min and Max entries, which do
    // not exist for a multiple selection.
    ASSERT_EQ(mask->ApplyProperty(list.Get(), list->Find("Mask"), TRUE), S_OK);
    EXPECT_STREQ(Record(mask)->MinMax, "1~10");
}

TEST_F(EditMaskObjectTest, TheMultiLineEntriesAMaskHasNoUseForAreHidden) {
    CQX_IfacePtr<CQXDEV_PropertyList> list = Describe(Live(QXVM_CLASS_EDITMASK), FALSE);
    for (const char* name : {"HScrollBar", "VScrollBar", "AutoHScroll", "AutoVScroll", "HideSelection",
                             "IgnoreDefaultButton", "RightToLeft", "Limit", "TabStop"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(list->Find(name)->IsShown());
    }
    // These two show that the class hides chosen entries and not the whole list.
    EXPECT_TRUE(list->Find("Alignment")->IsShown());
    EXPECT_TRUE(list->Find("Mask")->IsShown());
}

// The Mask entry offers the masks of the data type; a decimal mask takes the number masks and a
// data type the class does not know offers none.
TEST_F(EditMaskObjectTest, MaskChoicesFollowTheDataType) {
    CQXWS_Object* mask = Live(QXVM_CLASS_EDITMASK);
    CQX_IfacePtr<CQXDEV_PropertyList> list = Describe(mask, FALSE);
    const CQXDEV_PropertyEntry* entry = list->Find("Mask");
    ASSERT_FALSE(entry->Choices().empty());
    EXPECT_EQ(ChoiceValues(entry).front(), "!");  // the string masks of the default type

    // The choices are replaced without a new description: the setter refills the entry that the
    // last Describe tied to the object.
    ASSERT_EQ(mask->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::MaskDataType), 6), S_OK);
    EXPECT_EQ(Record(mask)->MaskDataType, 6);
    EXPECT_EQ(ChoiceValues(entry), (std::vector<std::string>{"#", "[currency(7)]", "###,###.00", "#####"}));
    ASSERT_EQ(mask->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::MaskDataType), 4), S_OK);
    EXPECT_EQ(ChoiceValues(entry).front(), "hh:mm:ss:fff");

    // Written straight into the record, past the setter, so the choices have to be refreshed by
    // hand. The expected empty list also proves that the masks of type 4 are cleared and not left
    // standing.
    Record(mask)->MaskDataType = 7;
    AsMask(mask)->ShowMaskChoices();
    EXPECT_TRUE(entry->Choices().empty());
}

// Every mask property makes the window anew, Spin alone included; the texts go along with the
// record and nothing leaks.
TEST_F(EditMaskObjectTest, EveryChangeReCreatesTheWindowAndKeepsTheTexts) {
    CQXWS_Object* mask = Live(QXVM_CLASS_EDITMASK);
    SetText(mask, QXWS_PropertyAtom::Mask, "###");
    SetText(mask, QXWS_PropertyAtom::DisplayData, "shown");
    SetText(mask, QXWS_PropertyAtom::MinMax, "0~9");
    // Counted after the three texts are stored, so copies that are not freed on a re-creation
    // would show as growth.
    const size_t blocks = qxvm::HeapBlockCount(mask->Heap());
    // Spin is TRUE for even i and FALSE for odd i, so the loop ends at i = 9 with Spin off, as the
    // record check below expects.
    for (int i = 0; i < 10; ++i) {
        HWND old = mask->Definition->Window;
        ASSERT_EQ(mask->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Spin), i % 2 == 0), S_OK);
        ASSERT_NE(mask->Definition->Window, old);
        EXPECT_FALSE(IsWindow(old));
        // GW_CHILD gives the topmost child of the parent, so the new window has to be in front and
        // the old one gone.
        EXPECT_EQ(GetWindow(Parent(), GW_CHILD), mask->Definition->Window);
    }
    EXPECT_EQ(qxvm::HeapBlockCount(mask->Heap()), blocks);
    EXPECT_EQ(Record(mask)->Spin, 0u);
    EXPECT_STREQ(Record(mask)->Mask, "###");
    EXPECT_STREQ(Record(mask)->DisplayData, "shown");
    EXPECT_STREQ(Record(mask)->MinMax, "0~9");
    EXPECT_NE(DWORD(GetWindowLongA(mask->Definition->Window, GWL_STYLE)) & ES_MULTILINE, 0u);
}

// Increment is a double: a fraction and a step beyond 16 bits are kept as given.
TEST_F(EditMaskObjectTest, IncrementKeepsItsDoubleValue) {
    CQXWS_Object* mask = Live(QXVM_CLASS_EDITMASK);
    // The three values have exact binary forms, so comparing doubles for equality is sound here.
    // 100000 does not fit into 16 bits, and -2.25 covers sign and fraction together.
    for (const auto& [text, value] : {std::pair{"0.5", 0.5}, std::pair{"100000", 100000.0}, std::pair{"-2.25", -2.25}}) {
        SCOPED_TRACE(text);
        SetText(mask, QXWS_PropertyAtom::Increment, text);
        EXPECT_EQ(Record(mask)->Increment, value);
    }
}

TEST_F(EditMaskObjectTest, PlacedEditMasksTakeTheirDefaults) {
    CQXWS_Object* mask = Make(QXVM_CLASS_EDITMASK, TRUE);
    CQXWS_Object* multi = Make(QXVM_CLASS_MULTILINEEDIT, TRUE);
    EXPECT_GT(mask->Definition->Width, 0);
    // A mask is one line high, so it must not take over the height of the multi-line edit.
    EXPECT_LT(mask->Definition->Height, multi->Definition->Height);
    EXPECT_EQ(Record(mask)->MaskDataType, 1);
}

}  // namespace
