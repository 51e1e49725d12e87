/*
 * Checks the byte block that carries menu items over the clipboard, from both ends. Most tests
 * build a small menu, turn some of its items into a block with QXWS_WriteMenuClipRecords, feed
 * that block to QXWS_ReadMenuClipRecords through Paste, and compare the new items with their
 * sources. The layout test looks at the raw bytes instead, and the damage test alters them before
 * pasting. Pasted items stay in the menu unless a test undoes them, so expected counts and
 * positions build on earlier pastes.
 */
#include "tests/painters/menu/menu_painter_fixture.h"

#include "painters/menu/menu_clip_records.h"
#include "painters/menu/menu_clip_reader.h"
#include "painters/menu/menu_clip_writer.h"
#include "framework/module/multibyte_strings.h"
#include "painters/menu/menu_undo_action.h"

#include <cstring>
#include <memory>

namespace {

using namespace qxtest;

NameAtom Atom(QXWS_PropertyAtom which) { return QXWS_Atom(which); }

// Holds borrowed pointers into the open menu's tree. SetUp fills in the painter, model and root;
// the item pointers stay null until a test calls MakeMenu.
class MenuClipRecords : public MenuPainterTest {
protected:
    void SetUp() override {
        CQXWS_MenuUndoAction::ResetHiddenNameCounter();
        painter = OpenMenu(1);
        // A fatal failure in SetUp makes the framework skip the test body, so a null painter is
        // never dereferenced, here or in a test.
        ASSERT_NE(painter, nullptr);
        model = painter->Model();
        root = model->RootItem.get();
    }

    // File (New, Recent (One, Two), Exit), then Help.
    void MakeMenu() {
        // The last argument of Add is the sibling to insert after, so each call needs the item
        // made before it. This gives seven items: File, New, Recent, One, Two, Exit and Help.
        file = Add(painter, root, "&File");
        help = Add(painter, root, "&Help", 0, file);
        CQXWS_MenuItem* fresh = Add(painter, file, "&New\tCtrl+N", 0x14E);
        recent = Add(painter, file, "&Recent", 0, fresh);
        Add(painter, file, "E&xit", 0, recent);
        // The inner Add is an argument of the outer one and so runs first: "One" exists by the
        // time "Two" is placed after it.
        Add(painter, recent, "Two", 0, Add(painter, recent, "One"));
    }
    // The block's bytes in a heap block of exactly their size, so that the sanitizers see any
    // read past its end.
    CQXWS_MenuItem* Paste(const std::vector<BYTE>& bytes, CQXWS_MenuItem* target, CQXWS_MenuItem* parent, UINT mode = 0) {
        // An empty block still gets one byte, so the reader receives a pointer to real storage
        // together with a size of 0.
        auto exact = std::make_unique<BYTE[]>(bytes.size() + (bytes.empty() ? 1 : 0));
        // data() of an empty vector may be null, and memcpy must not be given a null pointer even
        // for zero bytes.
        if (!bytes.empty()) std::memcpy(exact.get(), bytes.data(), bytes.size());
        return QXWS_ReadMenuClipRecords(target, parent, exact.get(), bytes.size(), mode);
    }
    // Lists the item's descendants depth first, without the item itself. Each text is followed by
    // a space and children stand in parentheses, so Recent gives "One Two " and its parent shows
    // it as "&Recent(One Two ) ".
    std::string Texts(CQXWS_MenuItem* item) {
        std::string text;
        for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling) {
            text += Text(child);
            if (child->FirstChild != nullptr) text.append("(").append(Texts(child)).append(")");
            text += " ";
        }
        return text;
    }
    // Counts descendants at every depth but not the item itself. After MakeMenu the root gives 7:
    // File with its five descendants, and Help.
    UINT Count(CQXWS_MenuItem* item) {
        UINT count = 0;
        for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling) count += 1 + Count(child);
        return count;
    }
    ClassTableRecord* table() { return model->ClassTable; }
    // Finds a routine number by event name, or 0xFFFF when the class has no such event. The number
    // is copied out before the event table is freed; if a name occurred twice, the last entry
    // would win.
    WORD EventOf(CQXWS_MenuItem* item, const char* name) {
        DWORD count = 0;
        EventTableEntry* events = QXVM_ClassOp2161(table(), item->ClassId, &count);
        WORD routine = 0xFFFF;
        for (DWORD i = 0; i < count; ++i)
            if (std::strcmp(events[i].Name, name) == 0) routine = events[i].RoutineNumber;
        QXVM_ContextFree(table(), events);
        return routine;
    }
    // Turns a null script into "(none)", because a std::string cannot be built from null and the
    // tests need to tell no script from an empty one.
    std::string Script(CQXWS_MenuItem* item, const char* event) {
        const char* script = QXVM_GetEventScript(table(), item->ClassId, EventOf(item, event));
        return script != nullptr ? script : "(none)";
    }

    CQXWS_MenuPainter* painter = nullptr;
    CQXWS_MenuModel* model = nullptr;
    CQXWS_MenuItem* root = nullptr;
    CQXWS_MenuItem* file = nullptr;
    CQXWS_MenuItem* help = nullptr;
    CQXWS_MenuItem* recent = nullptr;
};

// The fields sit at their offsets, little-endian; the links are block offsets, the last 0.
TEST_F(MenuClipRecords, RecordsAreWrittenFieldByFieldAtTheirOffsets) {
    MakeMenu();
    CQXWS_MenuItem* fresh = file->FirstChild;
    fresh->SetTextProperty(Atom(QXWS_PropertyAtom::MicroHelp), "Makes a new file");
    // The two bytes differ, so a swapped byte order would show: 0x03 must come first, then 0x02.
    fresh->SetShortProperty(Atom(QXWS_PropertyAtom::ToolbarItemOrder), 0x0203);
    std::vector<BYTE> block = QXWS_WriteMenuClipRecords({fresh, help}, TRUE);
    // Sections is the length of a record's fixed part. The fixed offsets read below are in bounds
    // only if the block is at least this long, so a failure must stop the test.
    ASSERT_GE(block.size(), 2 * QXWS_MenuClipItem::Sections);
    // The size function gives an upper bound for each record; the block may turn out smaller than
    // the sum.
    EXPECT_LE(block.size(), QXWS_GetMenuClipItemSize(fresh) + QXWS_GetMenuClipItemSize(help));
    // Reads up to the first zero byte, so it relies on the text at that offset being terminated
    // inside the block.
    auto text = [&](size_t at) { return std::string(reinterpret_cast<const char*>(&block[at])); };
    auto number = [&](size_t at) { return block[at] | block[at + 1] << 8 | block[at + 2] << 16 | block[at + 3] << 24; };
    using namespace QXWS_MenuClipItem;
    EXPECT_EQ(text(Marker), "@_CLIPITEM");
    EXPECT_EQ(number(Moved), 1);
    EXPECT_EQ(text(Name), fresh->Name);
    EXPECT_EQ(text(ObjectType), "MENU");
    EXPECT_EQ(text(Label), "&New");
    EXPECT_EQ(text(ShortcutText), "Ctrl+N");
    // The shortcut 0x14E is split into the low byte 0x4E and, after it, the high byte 0x01.
    EXPECT_EQ(block[Shortcut], 0x4E);
    EXPECT_EQ(block[Shortcut + 1], 0x01);
    EXPECT_EQ(text(MicroHelp), "Makes a new file");
    EXPECT_EQ(block[ToolbarItemOrder], 0x03);
    EXPECT_EQ(block[ToolbarItemOrder + 1], 0x02);
    EXPECT_EQ(number(Visible), 1);
    EXPECT_EQ(number(Checked), 0);
    EXPECT_EQ(number(ChildCount), 0);
    EXPECT_EQ(text(MergeOption), "merge!");
    const DWORD routines = number(RoutineCount);
    EXPECT_EQ(routines, 4u);  // create, destroy, clicked, selected
    const size_t second = number(NextRecord);
    EXPECT_GT(second, size_t(Sections));
    ASSERT_LT(second, block.size());
    EXPECT_EQ(text(second), "@_CLIPITEM");
    // In PreviousRecord, 0 is a real offset, that of the first record at the start of the block.
    // In NextRecord, 0 marks the end of the chain.
    EXPECT_EQ(size_t(number(second + PreviousRecord)), 0u);
    EXPECT_EQ(number(second + NextRecord), 0);
    // The first event section starts right after the fixed part and is already "clicked": create
    // and destroy are included in RoutineCount but have no section ahead of it.
    EXPECT_EQ(text(Sections), "@_CLIPEVENT");
    EXPECT_EQ(text(Sections + QXWS_MenuClipEvent::Name), "clicked");
    EXPECT_EQ(block[Sections + QXWS_MenuClipEvent::EventId], 0xFF);
    // The shortcut uses two bytes; the rest of the space up to MicroHelp must be zero rather than
    // leftover memory.
    for (size_t at = Shortcut + 2; at < MicroHelp; ++at) EXPECT_EQ(block[at], 0) << "reserved byte " << at;
}

// Copy then paste gives new names; a moved record keeps its name when the menu has no item of
// that name (the item was cut), else it takes a new one too. The subtree comes back whole and
// in order, a cascading item in the middle of a drop-down included.
TEST_F(MenuClipRecords, PastedItemsComeBackWithTheirSubtreeAndTheRightNames) {
    MakeMenu();
    const std::string fileName = file->Name, original = Texts(root);
    std::vector<BYTE> copied = QXWS_WriteMenuClipRecords({file}, FALSE);
    CQXWS_MenuItem* pasted = Paste(copied, file, root);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted, file->NextSibling);
    EXPECT_NE(std::string(pasted->Name), fileName);
    EXPECT_EQ(Texts(pasted), Texts(file));
    // Comparing the two trees alone would also pass if both had gone wrong in the same way, so the
    // expected text is spelled out too.
    EXPECT_EQ(Texts(pasted), "&New\tCtrl+N &Recent(One Two ) E&xit ");

    struct Case {
        const char* what;
        bool cutFirst;
        bool keepsName;
    } cases[] = {{"cut, then pasted", true, true}, {"moved while the name is taken", false, false}};
    for (const Case& c : cases) {
        // Copied as a string, since the item it belongs to may be deleted before the comparison.
        const std::string name = recent->Name;
        std::vector<BYTE> moved = QXWS_WriteMenuClipRecords({recent}, TRUE);
        CQXWS_MenuItem* after = help;
        // The block was written beforehand and needs nothing from the item any more, so the
        // subtree can still be pasted after the deletion.
        if (c.cutFirst) model->DeleteItem(recent);
        CQXWS_MenuItem* item = Paste(moved, after, root);
        ASSERT_NE(item, nullptr) << c.what;
        EXPECT_EQ(std::string(item->Name) == name, c.keepsName) << c.what;
        EXPECT_EQ(Texts(item), "One Two ") << c.what;
        // The class in the table must carry the same name as the item, whether that name was kept
        // or newly made.
        EXPECT_STREQ(QXVM_GetClassName(table(), item->ClassId), item->Name) << c.what;
        EXPECT_EQ(item->ClassId == recent->ClassId, false) << c.what;
        // The next case works on the item just pasted. It is still in the menu, so its name is
        // taken and the paste has to choose another.
        recent = item;
    }
}

// Mode 0 pastes after the target, 1 before it, 2 as the parent's first child; further
// top-level records follow the previous one.
TEST_F(MenuClipRecords, ThePasteModePlacesTheFirstRecord) {
    MakeMenu();
    std::vector<BYTE> two = QXWS_WriteMenuClipRecords({recent->FirstChild, recent->FirstChild->NextSibling}, FALSE);
    const struct {
        UINT mode;
        const char* expected;
    } cases[] = {{0, "&File(&New\tCtrl+N &Recent(One Two ) E&xit ) &Help One Two "},
                 {1, "&File(&New\tCtrl+N &Recent(One Two ) E&xit ) One Two &Help "},
                 {2, "One Two &File(&New\tCtrl+N &Recent(One Two ) E&xit ) &Help "}};
    for (const auto& c : cases) {
        CQXWS_MenuItem* target = c.mode == 2 ? root : help;
        // The return value is the last top-level item pasted, "Two", not the first.
        CQXWS_MenuItem* last = Paste(two, target, root, c.mode);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(Text(last), "Two");
        EXPECT_EQ(Texts(root), c.expected) << c.mode;
        // One undo takes back the whole paste, both items together. Without it the next case would
        // find them still in the menu and its expected text would not match.
        painter->undoManager->Undo();
    }
}

// Text keeps its tabs except a trailing one; text fields are restored only when not empty.
TEST_F(MenuClipRecords, TextsAndPropertiesRoundTrip) {
    MakeMenu();
    CQXWS_MenuItem* item = help;
    const struct {
        const char* text;
        const char* pasted;
    } cases[] = {{"Open", "Open"}, {"Open\tCtrl+O", "Open\tCtrl+O"}, {"A\tB\tC", "A\tB\tC"}, {"Open\t", "Open"}};
    item->SetTextProperty(Atom(QXWS_PropertyAtom::Tag), "tagged");
    item->SetBoolProperty(Atom(QXWS_PropertyAtom::Checked), TRUE);
    item->SetBoolProperty(Atom(QXWS_PropertyAtom::Enabled), FALSE);
    item->SetBoolProperty(Atom(QXWS_PropertyAtom::ToolbarItemDown), TRUE);
    item->SetTextProperty(Atom(QXWS_PropertyAtom::ToolbarItemName), "Save!");
    item->SetShortProperty(Atom(QXWS_PropertyAtom::ToolbarItemBarIndex), 3);
    for (const auto& c : cases) {
        item->SetTextProperty(Atom(QXWS_PropertyAtom::Text), c.text);
        // The copy is a new item after help, and help itself stays as it was, so each case starts
        // from the same source and properties.
        CQXWS_MenuItem* copy = Paste(QXWS_WriteMenuClipRecords({item}, FALSE), help, root);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(Text(copy), c.pasted) << c.text;
        char tag[80] = {}, picture[80] = {};
        copy->GetTextProperty(Atom(QXWS_PropertyAtom::Tag), tag, sizeof tag);
        copy->GetTextProperty(Atom(QXWS_PropertyAtom::ToolbarItemName), picture, sizeof picture);
        EXPECT_STREQ(tag, "tagged");
        EXPECT_STREQ(picture, "Save!");
        // Each variable starts with the opposite of the expected value, so a getter that wrote
        // nothing would fail the checks below.
        BOOL checked = FALSE, enabled = TRUE, down = FALSE;
        SHORT bar = 0;
        copy->GetBoolProperty(Atom(QXWS_PropertyAtom::Checked), &checked);
        copy->GetBoolProperty(Atom(QXWS_PropertyAtom::Enabled), &enabled);
        copy->GetBoolProperty(Atom(QXWS_PropertyAtom::ToolbarItemDown), &down);
        copy->GetShortProperty(Atom(QXWS_PropertyAtom::ToolbarItemBarIndex), &bar);
        EXPECT_TRUE(checked);
        EXPECT_FALSE(enabled);
        EXPECT_TRUE(down);
        EXPECT_EQ(bar, 3);
    }
}

// A pasted item after one with ShiftToRight set has it set, whatever its record says.
TEST_F(MenuClipRecords, ShiftToRightFollowsThePreviousSibling) {
    MakeMenu();
    // Written before ShiftToRight is set on help, so the pasted item can't have got the value from
    // its record.
    std::vector<BYTE> plain = QXWS_WriteMenuClipRecords({help}, FALSE);
    help->SetBoolProperty(Atom(QXWS_PropertyAtom::ShiftToRight), TRUE);
    CQXWS_MenuItem* item = Paste(plain, help, root);
    ASSERT_NE(item, nullptr);
    BOOL shifted = FALSE;
    item->GetBoolProperty(Atom(QXWS_PropertyAtom::ShiftToRight), &shifted);
    EXPECT_TRUE(shifted);
    // The state is held in the item's own member as well as being readable as a property, and the
    // two must agree.
    EXPECT_EQ(item->ShiftToRight, 1u);
    EXPECT_EQ(item->PrevSibling, help);
}

// Events past create and destroy travel with their arguments and scripts: a script of an
// inherited event is stored on the new class, an event the class declared is declared again
// with or without its script. A marker inside or at the end of a script is never a record.
TEST_F(MenuClipRecords, EventsWithArgumentsAndScriptsRoundTrip) {
    MakeMenu();
    CQXWS_MenuItem* item = help;
    const char* names[] = {"count", "title"};
    const char* types[] = {"long", "string"};
    const DWORD kinds[] = {QXVM_PASS_BY_VALUE, QXVM_PASS_BY_REFERENCE};
    // This script has the marker text in its middle and the "clicked" script below has it at its
    // end; a reader that searched for markers inside scripts would make extra items.
    ASSERT_NE(QXVM_ClassOp2306(table(), item->ClassId, "ue_fill", "long", 2, kinds, types, names, nullptr,
                               "return count @_CLIPITEM more", 0), 0xFFFF);
    ASSERT_NE(QXVM_ClassOp2146(table(), item->ClassId, "ue_empty", QXVM_MenuOp139(3), "", 0, nullptr, nullptr, nullptr,
                               nullptr, 0), 0xFFFF);
    ASSERT_TRUE(QXVM_SetEventScript(table(), item->ClassId, EventOf(item, "clicked"), "open(w_main) // @_CLIPITEM", 0));

    // Help goes first so that another record follows its scripts. The return value is therefore
    // the copy of File, and the copy of Help is found next to the original.
    CQXWS_MenuItem* copy = Paste(QXWS_WriteMenuClipRecords({item, file}, FALSE), help, root);
    ASSERT_NE(copy, nullptr);
    // Seven items were there and the block holds all seven again, Help and File with its five
    // descendants, which makes 14.
    EXPECT_EQ(Count(root), 2 * 7u) << "every record made one item, none more";
    CQXWS_MenuItem* pasted = help->NextSibling;
    EXPECT_EQ(Script(pasted, "clicked"), "open(w_main) // @_CLIPITEM");
    EXPECT_EQ(Script(pasted, "ue_fill"), "return count @_CLIPITEM more");
    WORD fill = EventOf(pasted, "ue_fill");
    ASSERT_NE(fill, 0xFFFF);
    DWORD count = 0;
    const char* returnType = nullptr;
    ArgumentRecord* arguments = QXVM_GetRoutineArguments(table(), pasted->ClassId, fill, &count, &returnType, nullptr);
    ASSERT_EQ(count, 2u);
    EXPECT_STREQ(arguments[1].Name, "title");
    EXPECT_STREQ(arguments[1].TypeName, "string");
    EXPECT_EQ(arguments[1].PassKind, DWORD(QXVM_PASS_BY_REFERENCE));
    // Checked before the argument block is freed in the next step.
    EXPECT_STREQ(returnType, "long");
    QXVM_ContextFree(table(), arguments);
    WORD empty = EventOf(pasted, "ue_empty");
    ASSERT_NE(empty, 0xFFFF);
    WORD eventId = 0;
    // Only the event id is wanted, so the other outputs are null and the returned block is freed
    // at once.
    QXVM_ContextFree(table(), QXVM_GetRoutineInfo(table(), pasted->ClassId, empty, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, &eventId, nullptr, nullptr));
    EXPECT_EQ(eventId, 3);
    EXPECT_EQ(Script(pasted, "ue_empty"), "(none)");
    EXPECT_EQ(Texts(pasted->NextSibling), Texts(file));
}

// A block cut short pastes the whole records it holds; counts that reach past the end (1000
// children, 70000 arguments) read nothing outside the block, and once a record's end is lost
// nothing after it is read; bytes that are no records paste nothing.
TEST_F(MenuClipRecords, DamagedBlocksPasteWhatTheyHoldAndReadNothingOutside) {
    MakeMenu();
    // Gives Help, the last record, a script, so that cutting bytes off the end of the block lands
    // inside script text.
    QXVM_SetEventScript(table(), help->ClassId, EventOf(help, "clicked"), "beep(1)", 0);
    const std::vector<BYTE> whole = QXWS_WriteMenuClipRecords({file, help}, FALSE);
    const size_t record = QXWS_MenuClipItem::Sections;
    // Returns a copy of the block with four bytes replaced, low byte first: 1000 becomes E8 03 00
    // 00. The original stays intact for the other cases.
    auto withNumber = [&](size_t at, DWORD value) {
        std::vector<BYTE> bytes = whole;
        for (size_t i = 0; i < 4; ++i) bytes[at + i] = BYTE(value >> (8 * i));
        return bytes;
    };
    // One byte less than the fixed part gives no item; the fixed part plus three bytes gives File
    // alone, without children. A false child count loses nothing, as the records themselves still
    // end correctly. 70000 does not fit in 16 bits, so a reader that shortened it would see 4464.
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
        UINT items;
    } cases[] = {
        {"whole", whole, 7},
        {"cut inside the first record", std::vector<BYTE>(whole.begin(), whole.begin() + record - 1), 0},
        {"cut after the first record's fixed part", std::vector<BYTE>(whole.begin(), whole.begin() + record + 3), 1},
        {"cut inside the last script", std::vector<BYTE>(whole.begin(), whole.end() - 3), 7},
        {"1000 children", withNumber(QXWS_MenuClipItem::ChildCount, 1000), 7},
        {"70000 arguments: the rest is not sought", withNumber(record + QXWS_MenuClipEvent::ArgumentCount, 70000), 1},
        {"no records", std::vector<BYTE>(3000, '@'), 0},
        {"empty", {}, 0},
    };
    // The argument count case patches a field at this offset, which makes sense only if an event
    // section starts here.
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(&whole[record])), "@_CLIPEVENT");
    for (const auto& c : cases) {
        // Earlier cases leave their items in the menu, so only the increase is compared.
        const UINT before = Count(root);
        Paste(c.bytes, help, root);
        EXPECT_EQ(Count(root) - before, c.items) << c.what;
    }
}

// Texts longer than their fields are cut to what the field holds with its terminator (79
// bytes, 19 for a return type), never inside a double-byte character.
TEST_F(MenuClipRecords, OverLongTextsAreCutBetweenCharacters) {
    // The flag is initialised again after each change of code page, and before any text is
    // handled. Page 932 has two-byte characters, which the cutting rule needs.
    qxwin::SetCodePage(932);
    QX_InitMultiByteFlag();
    MakeMenu();
    // wide is one single byte and 50 two-byte characters, 101 bytes in all.
    const std::string single(100, 'a'), wide = [] {
        std::string text("a");
        for (int i = 0; i < 50; ++i) text += "\x82\xa0";
        return text;
    }();
    // In wide, 1 + 39 * 2 = 79 bytes end exactly between characters. With one more "a" in front, 2
    // + 38 * 2 = 78, and the 79th byte would be the first half of a character, so it is dropped.
    const struct {
        std::string text;
        size_t kept;
    } cases[] = {{single, 79}, {wide, 79}, {"a" + wide, 78}};
    for (const auto& c : cases) {
        help->SetTextProperty(Atom(QXWS_PropertyAtom::MicroHelp), c.text.c_str());
        CQXWS_MenuItem* copy = Paste(QXWS_WriteMenuClipRecords({help}, FALSE), help, root);
        ASSERT_NE(copy, nullptr);
        // Much larger than the 79 bytes a field keeps, so any cut seen here comes from the record
        // and not from this buffer.
        char text[256] = {};
        copy->GetTextProperty(Atom(QXWS_PropertyAtom::MicroHelp), text, sizeof text);
        EXPECT_EQ(std::string(text), c.text.substr(0, c.kept)) << c.kept;
    }
    const char* names[] = {"a"};
    const char* types[] = {"long"};
    const DWORD kinds[] = {QXVM_PASS_BY_VALUE};
    // The return type is 30 bytes long; its first 19 are "n_a_type_name_of_30", which is what must
    // come back.
    ASSERT_NE(QXVM_ClassOp2306(table(), help->ClassId, "ue_long", "n_a_type_name_of_30_bytes_long", 1, kinds, types, names,
                               nullptr, "return 0", 0), 0xFFFF);
    CQXWS_MenuItem* copy = Paste(QXWS_WriteMenuClipRecords({help}, FALSE), help, root);
    ASSERT_NE(copy, nullptr);
    const char* returnType = nullptr;
    QXVM_ContextFree(table(), QXVM_GetRoutineInfo(table(), copy->ClassId, EventOf(copy, "ue_long"), nullptr, nullptr,
                                                  &returnType, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_STREQ(returnType, "n_a_type_name_of_30");
    // The code page and the flag are not part of the fixture and would carry over into later
    // tests.
    qxwin::SetCodePage(1252);
    QX_InitMultiByteFlag();
}

// The name must match as a whole, ignoring case: "menuCascade" is accepted, but "MENUCASCADES" is
// not, although it begins with the right letters. Any other name tried here, empty and null
// included, gives the plain menu class.
TEST_F(MenuClipRecords, TheTypeNameChoosesTheItemsClass) {
    const struct {
        const char* name;
        WORD code;
    } cases[] = {{"MENUCASCADE", QXVM_CLASS_MENUCASCADE}, {"menuCascade", QXVM_CLASS_MENUCASCADE},
                 {"MENU", QXVM_CLASS_MENU},               {"MENUCASCADES", QXVM_CLASS_MENU},
                 {"", QXVM_CLASS_MENU},                   {nullptr, QXVM_CLASS_MENU}};
    for (const auto& c : cases) EXPECT_EQ(QXWS_MenuClipTypeCode(c.name), c.code) << (c.name ? c.name : "null");
}

}  // namespace
