#include "tests/painters/menu/menu_property_fixture.h"

namespace {

using namespace qxtest;

using MenuProperties = MenuPropertyTest;

std::string UndoDescription(IQXWS_UndoManager* undo) {
    IQXVM_String* description = nullptr;
    if (FAILED(undo->GetUndoDescription(&description))) return "";
    auto held = QX_Adopt(description);
    return QX_TextOf(description);
}

// The modifiers come before the key in a fixed order whatever order they were chosen in; each
// change is one undo step, and (None) leaves only the label.
TEST_F(MenuProperties, ShortcutEntriesWriteTextAndValueAsOneStep) {
    CQXWS_MenuItem* file = Add(painter, root, "File");
    CQXWS_MenuItem* save = Add(painter, file, "Save");
    ASSERT_TRUE(Show(save));
    SetFlag("shortcutshift", TRUE);
    SetFlag("shortcutctrl", TRUE);
    EXPECT_EQ(Text(save), "Save") << "no key yet: no shortcut text";
    TypeText("shortcutkey", "S");  // the choices as the list hands them on
    EXPECT_EQ(Text(save), "Save\tCtrl+Shift+S");
    EXPECT_EQ(Shortcut(save), 0x553);
    EXPECT_EQ(Value("textlabel"), "Save");

    IQXWS_UndoManager* undo = painter->undoManager.Get();
    EXPECT_EQ(UndoDescription(undo), "Property Change");
    ASSERT_EQ(undo->Undo(), S_OK);
    EXPECT_EQ(Text(save), "Save") << "one Undo takes back both Text and Shortcut";
    EXPECT_EQ(Shortcut(save), 0x500);
    ASSERT_EQ(undo->Redo(), S_OK);

    TypeText("shortcutkey", "(None)");
    EXPECT_EQ(Text(save), "Save");
    EXPECT_EQ(Shortcut(save), 0x500);

    struct Case {
        USHORT value;
        const char* text;
    };
    const Case keys[] = {
        {0x200 | 112, "Save\tAlt+F1"}, {123, "Save\tF12"},     {0x100 | 46, "Save\tCtrl+Del"},
        {0x700 | 45, "Save\tCtrl+Alt+Shift+Ins"}, {'7', "Save\t7"}, {0x100 | 0x6A, "Save\tCtrl+"},
    };
    auto* source = static_cast<CQXWS_MenuPropertySource*>(request.answer);
    for (const Case& key : keys) {
        source->ApplyShortcut(key.value);
        EXPECT_EQ(Text(save), key.text) << key.value;
    }
}

// A shortcut set from elsewhere shows at once; an item with children shows its shortcut
// read-only; other properties change no entry.
TEST_F(MenuProperties, ShortcutEntriesFollowTheItem) {
    CQXWS_MenuItem* file = Add(painter, root, "File");
    CQXWS_MenuItem* open = Add(painter, file, "Open");
    ASSERT_TRUE(Show(file));
    for (const char* name : {"shortcutkey", "shortcutalt", "shortcutctrl", "shortcutshift"})
        EXPECT_FALSE(Entry(name)->IsEnabled()) << name;

    ASSERT_TRUE(Show(open));
    EXPECT_TRUE(Entry("shortcutkey")->IsEnabled());
    open->SetShortProperty(QXWS_Atom(QXWS_PropertyAtom::Shortcut), SHORT(0x200 | 'O'));
    BOOL flag = FALSE;
    EXPECT_EQ(Value("shortcutkey"), "79");
    ASSERT_EQ(Entry("shortcutalt")->GetBool(&flag), S_OK);
    EXPECT_TRUE(flag);
    ASSERT_EQ(Entry("shortcutctrl")->GetBool(&flag), S_OK);
    EXPECT_FALSE(flag);

    std::string name = open->Name;
    open->SetBoolProperty(QXWS_Atom(QXWS_PropertyAtom::Enabled), FALSE);
    EXPECT_EQ(Value("textlabel"), "Open");
    EXPECT_EQ(open->Name, name);
}

// A new text renames an unlocked item after its name characters and keeps the shortcut text;
// a locked item keeps its name.
TEST_F(MenuProperties, TextRenamesOnlyAnUnlockedItem) {
    CQXWS_MenuItem* file = Add(painter, root, "File", SHORT(0x100 | 'F'));
    file->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), "File\tCtrl+F");
    ASSERT_TRUE(Show(file));
    EXPECT_EQ(Value("lockname"), "0");
    EXPECT_TRUE(Entry("name")->IsEnabled());
    TypeText("textlabel", "Open File...");
    EXPECT_EQ(Text(file), "Open File...\tCtrl+F");
    EXPECT_STREQ(file->Name, "m_openfile");
    EXPECT_EQ(ClassName(file), "m_openfile");
    EXPECT_EQ(Value("name"), "m_openfile");

    SetFlag("lockname", TRUE);
    EXPECT_FALSE(Entry("name")->IsEnabled());
    TypeText("textlabel", "Close");
    EXPECT_EQ(Text(file), "Close\tCtrl+F");
    EXPECT_STREQ(file->Name, "m_openfile");

    SetFlag("lockname", FALSE);
    file->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), "Print Setup");
    EXPECT_EQ(Value("textlabel"), "Print Setup") << "a text set elsewhere shows in the entry";
    EXPECT_STREQ(file->Name, "m_printsetup");
}

// The root stands for the menu: only its name is shown, and the Toolbar group is off.
TEST_F(MenuProperties, TheRootShowsOnlyItsName) {
    Add(painter, root, "File");
    ASSERT_TRUE(Show(root));
    for (size_t at = 0; at < list->Count(); ++at) {
        CQXDEV_PropertyEntry* entry = list->EntryAt(at);
        EXPECT_EQ(list->IsVisible(*entry), entry->Name() == "name") << entry->Name();
    }
    EXPECT_EQ(list->Count(), 8u);
}

// Only a request for exactly the current item is answered.
TEST_F(MenuProperties, OtherRequestsAreLeftToOthers) {
    CQXWS_MenuItem* file = Add(painter, root, "File");
    CQXWS_MenuItem* help = Add(painter, root, "Help", 0, file);
    painter->Broadcast(nullptr, QXWSN_MENUCURRENTITEM, reinterpret_cast<WPARAM>(file));
    IQXWS_PropertyCollection* two[] = {file->TypeObject.Get(), help->TypeObject.Get(), nullptr};
    IQXWS_PropertyCollection* other[] = {help->TypeObject.Get(), nullptr};
    for (IQXWS_PropertyCollection** objectsAsked : {two, other}) {
        PropertyRequest asked{objectsAsked, list, nullptr};
        painter->Broadcast(nullptr, QXWSN_PROPERTYREQUEST, reinterpret_cast<WPARAM>(&asked));
        EXPECT_EQ(asked.answer, nullptr);
    }
}

// A new type rebuilds the item in the views; the same type in another case changes nothing.
TEST_F(MenuProperties, ObjectTypeChangeAsksTheViewsToRebuild) {
    CQXWS_MenuItem* file = Add(painter, root, "File");
    ASSERT_TRUE(Show(file));
    EXPECT_EQ(Value("objecttype"), "MENU");
    BusListener listener;
    painter->bus->Advise(&listener);
    TypeText("objecttype", "Menu");
    EXPECT_EQ(listener.Count(QXWSN_MENUITEMRETYPE), 0);
    TypeText("objecttype", "MenuCascade");
    EXPECT_EQ(listener.Count(QXWSN_MENUITEMRETYPE), 1);
    EXPECT_STREQ(file->ObjectType, "MenuCascade");
    painter->bus->Unadvise(&listener);
}

// A typed name reaches the item only through the checks, and never beyond what Name holds.
TEST_F(MenuProperties, TypedNamesGoThroughTheChecks) {
    CQXWS_MenuItem* file = Add(painter, root, "File");
    ASSERT_TRUE(Show(file));
    BusListener listener;
    painter->bus->Advise(&listener);
    TypeText("name", "m_file_menu");
    EXPECT_STREQ(file->Name, "m_file_menu");
    EXPECT_EQ(ClassName(file), "m_file_menu");
    EXPECT_EQ(listener.Count(QXWSN_CONTROLSCHANGED), 1);
    std::string longName = std::string("m_").append(43, 'x');
    TypeText("name", longName.c_str());
    EXPECT_EQ(std::string(file->Name), longName.substr(0, 40));
    EXPECT_EQ(Value("name"), longName.substr(0, 40));
    painter->bus->Unadvise(&listener);
}

// Entries still shown for a deleted item change nothing, even once its undo step is gone.
TEST_F(MenuProperties, EntriesOfADeletedItemApplyToNothing) {
    CQXWS_MenuItem* file = Add(painter, root, "File");
    Add(painter, root, "Help", 0, file);
    ASSERT_TRUE(Show(file));
    IQXWS_UndoManager* undo = painter->undoManager.Get();
    undo->BeginGroup(QX_MakeString("Menu Item Delete").Get());
    painter->Model()->DeleteItem(file);
    undo->EndGroup();
    undo->Clear();  // destroys the detached item
    TypeText("textlabel", "Open");
    TypeText("name", "m_open");
    EXPECT_EQ(Text(root->FirstChild), "Help");
    EXPECT_STRNE(root->FirstChild->Name, "m_open");
}

// An inherited item shows the ancestor's class and its own, and its lock cannot be undone.
TEST_F(MenuProperties, InheritedItemsShowTheirOriginAndStayLocked) {
    Close(painter);
    CQXWS_MenuPainter* ancestor = OpenMenu(1);
    ASSERT_NE(ancestor, nullptr);
    Add(ancestor, ancestor->Model()->RootItem.get(), "&File");
    AnswerSaveAs("m_anc");
    ASSERT_TRUE(ancestor->SaveAs());
    Close(ancestor);
    painter = OpenMenu(6, "m_anc");
    ASSERT_NE(painter, nullptr);
    CQXWS_MenuItem* file = painter->Model()->RootItem->FirstChild;
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(Show(file));
    EXPECT_EQ(Value("name"), std::string("m_anc::") + file->Name);
    EXPECT_FALSE(Entry("name")->IsEnabled());
    EXPECT_FALSE(Entry("lockname")->IsEnabled());
    EXPECT_FALSE(Entry("objecttype")->IsEnabled());
    SetFlag("lockname", FALSE);
    EXPECT_EQ(Value("lockname"), "1");
}

}  // namespace
