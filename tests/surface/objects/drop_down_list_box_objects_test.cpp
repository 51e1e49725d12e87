/*
 * Drives plain and picture drop-down list boxes through their property setters and checks what
 * arrives in the definition, its extension record, the window and the property list. Make is used
 * where a definition is enough, Live where a window is needed, and the fixture's painter stands
 * for the design surface. A style change can replace the window, so the tests read
 * Definition->Window again after a setter and compare it with a handle taken before. Describe ties
 * an object to a property list, whose entries then follow later changes to that object.
 */
#include "tests/support/control_class_fixture.h"

#include "framework/module/com_helpers.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxsys/style_bar_services.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/list_control_records.h"
#include "platform/win32/headless.h"
#include "surface/objects/drop_down_list_box_objects.h"

#include <string>
#include <vector>

namespace {

using namespace qxtest;

class DropDownListBoxObjectsTest : public ControlClassTest {
protected:
    // The cast is unchecked, so the object must be of a combo box class. Fetch the record again
    // after a setter instead of keeping the pointer, because a re-created window comes with a new
    // record.
    static ComboBoxDefinitionExtension* Record(CQXWS_Object* combo) {
        return static_cast<ComboBoxDefinitionExtension*>(combo->Definition->Extension1);
    }
    // A refused text is reported without ending the test, unlike SetFlag, which returns its result
    // so that the caller can stop with ASSERT_EQ.
    static void SetText(CQXWS_Object* combo, QXWS_PropertyAtom name, const char* text) {
        EXPECT_EQ(combo->SetStringProperty(QXWS_Atom(name), QX_MakeString(text).Get()), S_OK);
    }
    static HRESULT SetFlag(CQXWS_Object* combo, QXWS_PropertyAtom name, BOOL value) {
        return combo->SetBooleanProperty(QXWS_Atom(name), value);
    }
    // CB_GETLBTEXT takes no buffer size, so an item must fit into 64 bytes with its terminator.
    // The lines come in the window's order, which for a sorted list need not be the order they
    // were set in.
    static std::vector<std::string> Lines(HWND window) {
        std::vector<std::string> lines;
        const LRESULT count = SendMessageA(window, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char line[64] = {};
            SendMessageA(window, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(line));
            lines.emplace_back(line);
        }
        return lines;
    }
    static SIZE SizeOf(HWND window) {
        RECT place{};
        GetWindowRect(window, &place);
        return {place.right - place.left, place.bottom - place.top};
    }
    static std::string WindowText(HWND window) {
        char text[64] = {};
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    // A property list holding the entries the class looks for, then the object's description.
    CQX_IfacePtr<CQXDEV_PropertyList> Describe(CQXWS_Object* object, BOOL several, const char* allowEdit = "false") {
        CQX_IfacePtr<CQXDEV_PropertyList> list;
        list.Attach(new CQXDEV_PropertyList());
        for (const char* name : {"Item", "AllowEdit", "Text"}) {
            IQXWS_PropertyEntry* entry = nullptr;
            list->AddProperty(QX_MakeString(name).Get(), QX_MakeString("").Get(), &entry);
            if (entry == nullptr) continue;
            // The text goes in before DescribeProperties runs, so the object finds the entry
            // already filled.
            if (std::string(name) == "AllowEdit") entry->SetText(QX_MakeString(allowEdit).Get());
            // Gives back the reference that AddProperty handed out. The entry stays in the list,
            // where the tests look it up later with Find.
            entry->Release();
        }
        object->DescribeProperties(list.Get(), several);
        return list;
    }
};

TEST_F(DropDownListBoxObjectsTest, TheComboKindReadsAsAllowEditAndShowList) {
    struct Case {
        DWORD kind;
        bool allowEdit, showList;
    };
    const Case cases[] = {
        {CBS_SIMPLE, true, true},
        {CBS_DROPDOWN, true, false},
        {CBS_DROPDOWNLIST, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CQXWS_Object* combo = Make(QXVM_CLASS_DROPDOWNLISTBOX);
        ASSERT_NE(combo, nullptr);
        // The combo kind is a number in the low two bits, not a set of flags: CBS_SIMPLE is 1,
        // CBS_DROPDOWN 2, CBS_DROPDOWNLIST 3. The old kind must be cleared first, or 3 | 1 would
        // stay 3 and the simple case would never be tested.
        combo->Definition->Style = (combo->Definition->Style & ~DWORD(3)) | c.kind;
        // The style was changed behind the object's back, so the definition is read again to
        // derive BindingFlags from it.
        ASSERT_EQ(combo->ReadDefinition(combo->Definition), S_OK);
        EXPECT_EQ((combo->BindingFlags & QXWS_BIND_ALLOW_EDIT) != 0, c.allowEdit);
        EXPECT_EQ((combo->BindingFlags & QXWS_BIND_SHOW_LIST) != 0, c.showList);
    }
}

// ShowList needs the edit field and turns AllowEdit on; AllowEdit off turns ShowList off, and
// the Text entry and the style bar's text box follow AllowEdit.
TEST_F(DropDownListBoxObjectsTest, AllowEditAndShowListGoTogether) {
    CQXWS_Object* combo = Live(QXVM_CLASS_DROPDOWNLISTBOX);
    CQX_IfacePtr<CQXDEV_PropertyList> list = Describe(combo, FALSE);
    EXPECT_FALSE(list->Find("Text")->IsEnabled());

    // Only ShowList is set here, starting from a list without an edit field, so the ALLOW_EDIT bit
    // checked next can only come from the coupling of the two.
    ASSERT_EQ(SetFlag(combo, QXWS_PropertyAtom::ShowList, TRUE), S_OK);
    EXPECT_EQ(combo->BindingFlags & (QXWS_BIND_ALLOW_EDIT | QXWS_BIND_SHOW_LIST),
              DWORD(QXWS_BIND_ALLOW_EDIT | QXWS_BIND_SHOW_LIST));
    EXPECT_EQ(DWORD(GetWindowLongA(combo->Definition->Window, GWL_STYLE)) & 3u, DWORD(CBS_SIMPLE));
    EXPECT_TRUE(list->Find("Text")->IsEnabled());
    EXPECT_TRUE(QXSYS_IsStyleBarTextOn(Context(), painter->PainterWindow));

    // Both flags are on at this point. Clearing AllowEdit must take ShowList along, which moves
    // the kind from 1 (CBS_SIMPLE) to 3 (CBS_DROPDOWNLIST).
    ASSERT_EQ(SetFlag(combo, QXWS_PropertyAtom::AllowEdit, FALSE), S_OK);
    EXPECT_EQ(combo->BindingFlags & (QXWS_BIND_ALLOW_EDIT | QXWS_BIND_SHOW_LIST), 0u);
    EXPECT_EQ(DWORD(GetWindowLongA(combo->Definition->Window, GWL_STYLE)) & 3u, DWORD(CBS_DROPDOWNLIST));
    EXPECT_FALSE(list->Find("Text")->IsEnabled());
    EXPECT_FALSE(QXSYS_IsStyleBarTextOn(Context(), painter->PainterWindow));

    // ShowList does not come back with AllowEdit: the kind becomes 2 (CBS_DROPDOWN), not 1.
    ASSERT_EQ(SetFlag(combo, QXWS_PropertyAtom::AllowEdit, TRUE), S_OK);
    EXPECT_EQ(DWORD(GetWindowLongA(combo->Definition->Window, GWL_STYLE)) & 3u, DWORD(CBS_DROPDOWN));
}

// A new window keeps the items, the text and the size the designer gave, and takes the text
// limit; a font change leaves the size alone.
TEST_F(DropDownListBoxObjectsTest, ReCreatedWindowKeepsItemsTextAndSize) {
    CQXWS_Object* combo = Live(QXVM_CLASS_DROPDOWNLISTBOX);
    // Without an edit field there would be neither a text of its own nor a limit to carry over to
    // the new window.
    ASSERT_EQ(SetFlag(combo, QXWS_PropertyAtom::AllowEdit, TRUE), S_OK);
    // Sorted is off while the items go in, so that turning it on below is a real style change and
    // "b", "a" has an order to lose.
    ASSERT_EQ(SetFlag(combo, QXWS_PropertyAtom::Sorted, FALSE), S_OK);
    SetText(combo, QXWS_PropertyAtom::Item, R"({"b","a"})");
    SetText(combo, QXWS_PropertyAtom::Text, "hello");
    ASSERT_EQ(combo->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Limit), 5), S_OK);

    // Taken after all the preparing setters, since those may replace the window too.
    HWND old = combo->Definition->Window;
    ASSERT_EQ(SetFlag(combo, QXWS_PropertyAtom::Sorted, TRUE), S_OK);
    HWND made = combo->Definition->Window;
    ASSERT_NE(made, old);
    EXPECT_FALSE(IsWindow(old));
    EXPECT_NE(DWORD(GetWindowLongA(made, GWL_STYLE)) & CBS_SORT, 0u);
    EXPECT_EQ(Lines(made), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(WindowText(made), "hello");
    const SIZE designed{combo->Definition->Width, combo->Definition->Height};
    EXPECT_EQ(SizeOf(made).cx, designed.cx);
    EXPECT_EQ(SizeOf(made).cy, designed.cy);
    // The edit field is the child window of an editable combo box, and it is the one that holds
    // the text limit.
    HWND edit = GetWindow(made, GW_CHILD);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 5);

    LOGFONTA large{};
    // A negative height asks for a character height of 30, large enough that a combo box left to
    // itself would resize to fit the font.
    large.lfHeight = -30;
    HFONT font = CreateFontIndirectA(&large);
    SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(SizeOf(made).cy, designed.cy);
    EXPECT_EQ(painter->SendingToControl, 0u);
    // The window does not own the font, so it is put back to the system font before the font is
    // deleted.
    SendMessageA(made, WM_SETFONT, 0, FALSE);
    DeleteObject(font);

    // Limit 0 reaches the window as CB_LIMITTEXT 0: no limit of its own.
    ASSERT_EQ(combo->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Limit), 0), S_OK);
    EXPECT_EQ(Record(combo)->Limit, 0u);
    // The record keeps the 0 it was given, while the edit field reports the system's own maximum
    // for a combo box.
    EXPECT_EQ(SendMessageA(GetWindow(combo->Definition->Window, GW_CHILD), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

// A style that does not change keeps the window; the lists move to each new record and are
// neither lost nor leaked.
TEST_F(DropDownListBoxObjectsTest, OnlyAChangedStyleReCreatesAndTheListsMove) {
    CQXWS_Object* combo = Live(QXVM_CLASS_DROPDOWNPICTURELISTBOX);
    SetText(combo, QXWS_PropertyAtom::Item, R"({"a","b"})");
    SetText(combo, QXWS_PropertyAtom::ItemPictureIndex, "{1, 2}");
    SetText(combo, QXWS_PropertyAtom::PictureName, R"({"p.bmp"})");
    // Brings Sorted to a known value first, so the second identical call is certain to change
    // nothing.
    ASSERT_EQ(SetFlag(combo, QXWS_PropertyAtom::Sorted, FALSE), S_OK);
    HWND window = combo->Definition->Window;
    ASSERT_EQ(SetFlag(combo, QXWS_PropertyAtom::Sorted, FALSE), S_OK);
    EXPECT_EQ(combo->Definition->Window, window);

    // Counted once the lists are in place, so the number already includes them and any growth
    // comes from the re-creations below.
    const size_t blocks = qxvm::HeapBlockCount(combo->Heap());
    // Starts from FALSE and sets TRUE for even i and FALSE for odd i, so all ten calls change the
    // style. The last one, i = 9, ends on FALSE, the state in which the blocks were counted.
    for (int i = 0; i < 10; ++i) ASSERT_EQ(SetFlag(combo, QXWS_PropertyAtom::Sorted, i % 2 == 0), S_OK);
    EXPECT_EQ(qxvm::HeapBlockCount(combo->Heap()), blocks);
    EXPECT_EQ(Lines(combo->Definition->Window), (std::vector<std::string>{"a", "b"}));
    // The picture index travels as item data: the item at position 1 is "b", whose index is 2.
    EXPECT_EQ(SendMessageA(combo->Definition->Window, CB_GETITEMDATA, 1, 0), 2);
    ASSERT_NE(Record(combo)->PictureName, nullptr);
    EXPECT_STREQ(Record(combo)->PictureName[0], "p.bmp");
}

TEST_F(DropDownListBoxObjectsTest, BorderStyleWaitsForTheBorder) {
    CQXWS_Object* combo = Live(QXVM_CLASS_DROPDOWNLISTBOX);
    ASSERT_EQ(SetFlag(combo, QXWS_PropertyAtom::Border, FALSE), S_OK);
    HWND window = combo->Definition->Window;
    // The call succeeds although nothing visible changes: without a border the value is only
    // remembered, and it reaches the definition when Border is turned on.
    EXPECT_EQ(combo->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::BorderStyle), 6), S_OK);
    EXPECT_EQ(combo->Definition->BorderStyle, 0u);
    EXPECT_EQ(combo->Definition->Window, window);
    ASSERT_EQ(SetFlag(combo, QXWS_PropertyAtom::Border, TRUE), S_OK);
    EXPECT_EQ(combo->Definition->BorderStyle, 6u);
}

TEST_F(DropDownListBoxObjectsTest, PictureVariantShowsItsItemsAsOneGrid) {
    CQXWS_Object* combo = Live(QXVM_CLASS_DROPDOWNPICTURELISTBOX);
    CQX_IfacePtr<CQXDEV_PropertyList> list = Describe(combo, FALSE);
    EXPECT_FALSE(list->Find("Item")->IsShown());
    SetText(combo, QXWS_PropertyAtom::Item, R"({"a","b"})");
    SetText(combo, QXWS_PropertyAtom::ItemPictureIndex, "{1, 2}");
    ASSERT_NE(list->Find("Items"), nullptr);
    // The grid value alternates text and picture index, item by item. Both setters ran after
    // Describe, so this also shows that the entry follows changes.
    EXPECT_EQ(list->Find("Items")->Value(), "a|1|b|2");

    // With several objects selected there is no single item list or accelerator to show, so
    // neither entry is added.
    CQX_IfacePtr<CQXDEV_PropertyList> several = Describe(Live(QXVM_CLASS_DROPDOWNPICTURELISTBOX), TRUE);
    EXPECT_EQ(several->Find("Items"), nullptr);
    EXPECT_EQ(several->Find("Accelerator"), nullptr);
}

// The lent brush and colour of the erase go back to the definition; a right click in tab-order
// mode shows no menu.
TEST_F(DropDownListBoxObjectsTest, DesignTimeMessagesLeaveTheDefinitionAsItWas) {
    CQXWS_Object* combo = Live(QXVM_CLASS_DROPDOWNLISTBOX);
    HWND window = combo->Definition->Window;
    const HBRUSH brush = combo->Definition->RuntimeBrush;
    const DWORD backColor = combo->Definition->BackColor;
    HDC dc = GetDC(window);
    SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(window, dc);
    EXPECT_EQ(combo->Definition->RuntimeBrush, brush);
    EXPECT_EQ(combo->Definition->BackColor, backColor);

    painter->TabOrderMode = 1;
    // The check compares with a count taken beforehand, so modals recorded earlier do not matter.
    const size_t shownBefore = qxwin::ShownModals().size();
    EXPECT_EQ(SendMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3)), 0);
    EXPECT_EQ(qxwin::ShownModals().size(), shownBefore);
    // Puts the painter back to its normal mode.
    painter->TabOrderMode = 0;
}

TEST_F(DropDownListBoxObjectsTest, PlacedComboBoxesTakeTheirDefaults) {
    CQXWS_Object* plain = Make(QXVM_CLASS_DROPDOWNLISTBOX, TRUE);
    CQXWS_Object* pictures = Make(QXVM_CLASS_DROPDOWNPICTURELISTBOX, TRUE);
    EXPECT_EQ(Record(plain)->PictureMaskColor, 0u);
    // The picture class starts with a mask colour of its own, while the plain class leaves the
    // same field at 0.
    EXPECT_EQ(Record(pictures)->PictureMaskColor, 0x20000000u);
    EXPECT_GT(plain->Definition->Height, 0);
    EXPECT_EQ(pictures->Definition->Height, plain->Definition->Height);
}

}  // namespace
