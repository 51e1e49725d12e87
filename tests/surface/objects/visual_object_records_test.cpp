/*
 * Checks how a visual object takes over, copies, reads and frees its definition record, and which
 * texts it then holds itself. The fixture makes an object from a run-time instance and keeps that
 * instance in instance_; the tests release the object first, destroy the instance next and clear
 * the field before the following case. Heap block and bad-free counts taken around a step show
 * whether everything was freed, and freed once. The last three tests match property names against
 * the name atoms, which each of them holds while it runs.
 */
#include "tests/support/design_object_fixture.h"

#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/instances.h"
#include "platform/qxvm/list_control_records.h"
#include "platform/qxvm/memory.h"
#include "platform/qxvm/type_codes.h"
#include "framework/module/com_helpers.h"
#include "framework/types/name_atoms.h"
#include "surface/objects/counted_texts.h"
#include "surface/objects/visual_object.h"

#include <cctype>
#include <iterator>
#include <cstring>
#include <string>
#include <utility>

namespace {

using namespace qxtest;

class VisualRecords : public ObjectTest {
protected:
    // A visual object of the type whose Definition the run-time filled from a system instance.
    ObjectRef MakeVisual(WORD type) { return MakeVisualOf(type, QXVM_MakeTypeId(0, type)); }
    // The same from an instance of a user class of the type that sets its Tag, Pointer and
    // DragIcon to the texts (a null text: left as the system class has it).
    ObjectRef MakeVisualWithTexts(WORD type, const qxvm::InstanceTexts& texts) {
        // The counter gives each call a class name of its own (u_texts_1, u_texts_2), because a
        // test may build several such classes into the same table.
        qxvm::ClassBuilder made(Table(), "lib.qxl", ("u_texts_" + std::to_string(++madeClasses_)).c_str(), type);
        // Only a null text is skipped; an empty text is set on the class. The tests use both
        // forms, since both have to lead to the defaults.
        for (const auto& [name, value] : {std::pair{"Tag", texts.tag}, {"Pointer", texts.pointer}, {"DragIcon", texts.dragIcon}})
            if (value != nullptr) made.Set(made.Main(), name, value);
        return MakeVisualOf(type, made.Main());
    }
    // Overwrites instance_ without destroying what it held, so a caller that makes a second object
    // must first destroy the earlier instance or move it out. The checks are EXPECT and not ASSERT
    // because a function that returns a value can't use ASSERT.
    ObjectRef MakeVisualOf(WORD type, TypeId classId) {
        auto* object = new CQXWS_VisualObject(Container());
        object->TypeCode = type;
        instance_ = QXVM_CreateInstance(Table(), classId);
        EXPECT_NE(instance_, nullptr);
        EXPECT_EQ(object->AllocDefinition(instance_), S_OK);
        return ObjectRef(object);
    }
    // Destroys the instance of a test that ended early or left it in place. The ObjectRef locals
    // of the test body are gone by then, so the object is still released before its instance.
    ~VisualRecords() override {
        if (instance_ != nullptr) QXVM_DestroyInstance(Table(), instance_);
    }
    // Blocks now in use in the painter's heap; an equal count before and after a step means that
    // the step freed as many as it allocated.
    size_t HeapBlocks() { return qxvm::HeapBlockCount(Painter()->Heap); }

    // The instance behind the object made last, owned by the fixture; null once a test has
    // destroyed it or taken it over.
    RuntimeInstance* instance_ = nullptr;
    int madeClasses_ = 0;
};

// What a copied record must have for one class: the sizes in bytes of its two extensions, where 0
// means that the pointer in the copy is null.
struct CopyCase {
    WORD type;
    size_t extension1;
    size_t extension2;
};

// Duplicates a record, compares it with the original and frees it again. Texts are compared by
// pointer, as the copy refers to the same characters; extensions must be separate blocks with the
// same content.
TEST_F(VisualRecords, CopyOwnsExtensionsOfItsClassAndSharesTexts) {
    const CopyCase cases[] = {
        {QXVM_CLASS_COMMANDBUTTON, 8, 0},
        {QXVM_CLASS_GROUPBOX, 0, 0},
        {QXVM_CLASS_LISTBOX, sizeof(ListBoxDefinitionExtension), 16},
        {QXVM_CLASS_GRAPH, 0, 0},  // the graph's records are never shared with a copy
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.type);
        ObjectRef object = MakeVisual(c.type);
        ControlDefinition* original = object->Definition;
        ASSERT_NE(original, nullptr);
        // The text comes from the painter's heap and the flag makes the object its owner, so that
        // the object's release frees it and the copy's does not.
        original->Text = QXVM_HeapStrDup(Painter()->Heap, "OK", 0);
        object->AttributeFlags |= QXWS_ATTR_OWN_TEXT;
        // Taken after the text is allocated, so the count returns to this value only if freeing
        // the copy frees its record and extensions and leaves the shared text.
        const size_t blocksBefore = HeapBlocks();

        ControlDefinition* copy = nullptr;
        ASSERT_EQ(object->DuplicateDefinition(&copy), S_OK);
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy, original);
        EXPECT_EQ(copy->Text, original->Text);
        EXPECT_EQ(copy->RuntimeText, original->RuntimeText);
        // Both extensions go through the same check. For the command button the first must be a
        // new block of 8 bytes and the second null; for the list box both must be new blocks.
        for (auto [mine, theirs, size] : {std::tuple{copy->Extension1, original->Extension1, c.extension1},
                                          std::tuple{copy->Extension2, original->Extension2, c.extension2}}) {
            if (size == 0) {
                EXPECT_EQ(mine, nullptr);
                continue;
            }
            ASSERT_NE(mine, nullptr);
            EXPECT_NE(mine, theirs);
            EXPECT_EQ(QXVM_HeapBlockSize(mine), size);
            EXPECT_EQ(std::memcmp(mine, theirs, size), 0);
        }

        EXPECT_EQ(object->FreeDefinition(copy), S_OK);
        EXPECT_EQ(HeapBlocks(), blocksBefore);
        // The original is still in use after the copy is gone, so its text has to be readable.
        EXPECT_STREQ(original->Text, "OK");
        object.Reset();
        // Clearing the field after this call keeps the fixture's destructor from destroying the
        // same instance again.
        QXVM_DestroyInstance(Table(), instance_);
        instance_ = nullptr;
    }
}

// Releases one object with a heap text that it owns and one with a static text that it does not.
// Forgetting the first would leave a block behind, and freeing the second would hand the heap
// memory that it never allocated.
TEST_F(VisualRecords, DestructorFreesTheTextOnlyWhenOwned) {
    static char runtimeText[] = "runtime's";
    for (bool owned : {true, false}) {
        SCOPED_TRACE(owned);
        // The baseline is older than the object, so its record and extensions must be gone as
        // well. The instance is still alive at the later check, so the equal count also requires
        // that it leaves no block of its own in the painter's heap.
        const size_t blocksBefore = HeapBlocks();
        const size_t badFreesBefore = qxvm::BadFreeCount();
        ObjectRef object = MakeVisual(QXVM_CLASS_COMMANDBUTTON);
        object->Definition->Text = owned ? QXVM_HeapStrDup(Painter()->Heap, "Cancel", 0) : runtimeText;
        if (owned) object->AttributeFlags |= QXWS_ATTR_OWN_TEXT;
        object.Reset();
        EXPECT_EQ(HeapBlocks(), blocksBefore);
        EXPECT_EQ(qxvm::BadFreeCount(), badFreesBefore);
        EXPECT_STREQ(runtimeText, "runtime's");
        QXVM_DestroyInstance(Table(), instance_);
        instance_ = nullptr;
    }
}

// ChangeStyleProperty lets the callback edit the record and then calls ApplyStyle, which must get
// the earlier values as its argument while Definition already has the new ones. The subclass notes
// both, here 0 before and 2 now.
TEST_F(VisualRecords, StyleChangeHandsTheOldRecordToApplyStyle) {
    class StyleWatcher final : public CQXWS_VisualObject {
    public:
        using CQXWS_VisualObject::CQXWS_VisualObject;
        HRESULT ApplyStyle(ControlDefinition* before) override {
            seenBefore = before->BorderStyle;
            seenNow = Definition->BorderStyle;
            return S_OK;
        }
        // 99 is neither the old nor the new border style, so the test fails if ApplyStyle is not
        // called.
        DWORD seenBefore = 99, seenNow = 99;
    };
    // Set up by hand because MakeVisualOf creates a plain visual object and not the watcher.
    instance_ = QXVM_CreateInstance(Table(), QXVM_MakeTypeId(0, QXVM_CLASS_COMMANDBUTTON));
    auto* watcher = new StyleWatcher(Container());
    ObjectRef held(watcher);
    watcher->TypeCode = QXVM_CLASS_COMMANDBUTTON;
    ASSERT_EQ(watcher->AllocDefinition(instance_), S_OK);
    watcher->Definition->BorderStyle = 0;
    // The earlier record exists beside the current one during ApplyStyle; the equal count
    // afterwards shows that nothing of it remains.
    const size_t blocksBefore = HeapBlocks();
    EXPECT_EQ(watcher->ChangeStyleProperty([](ControlDefinition& record) { record.BorderStyle = 2; }), S_OK);
    EXPECT_EQ(watcher->seenBefore, 0u);
    EXPECT_EQ(watcher->seenNow, 2u);
    EXPECT_EQ(HeapBlocks(), blocksBefore);
}

// One class with the texts its instance gives and the texts the object must report after the read.
// Null leaves the system class's text and an empty string sets an empty one.
struct ReadCase {
    const char* label;
    WORD type;
    DWORD classFlags;  // AttributeFlags the class constructor would set
    const char* pointer;
    const char* dragIcon;
    const char* wantPointer;
    const char* wantDragIcon;
};

// Reads a record whose text belongs to the run-time and checks what the object copies, what it
// replaces by a default and what it moves into its own flags.
TEST_F(VisualRecords, ReadDefinitionTakesOverTheRuntimeTexts) {
    // Missing pointers become "Arrow!" for the button but "ibeam!" for the two edit classes, and a
    // missing drag icon becomes "None!". The group box has no pointer flag, so its "Hand!" is
    // ignored and it reports "Arrow!".
    const ReadCase cases[] = {
        {"button keeps its pointer", QXVM_CLASS_COMMANDBUTTON, QXWS_ATTR_POINTER | QXWS_ATTR_OWN_TEXT, "Hand!", "drag.ico",
         "Hand!", "drag.ico"},
        {"button defaults", QXVM_CLASS_COMMANDBUTTON, QXWS_ATTR_POINTER | QXWS_ATTR_OWN_TEXT, nullptr, "", "Arrow!", "None!"},
        {"edit defaults to ibeam", QXVM_CLASS_SINGLELINEEDIT, QXWS_ATTR_POINTER | QXWS_ATTR_OWN_TEXT, "", nullptr, "ibeam!",
         "None!"},
        {"mask defaults to ibeam", QXVM_CLASS_EDITMASK, QXWS_ATTR_POINTER, "", nullptr, "ibeam!", "None!"},
        {"no pointer property", QXVM_CLASS_GROUPBOX, 0, "Hand!", nullptr, "Arrow!", "None!"},
    };
    static char runtimeText[] = "runtime text";
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.label);
        ObjectRef object = MakeVisualWithTexts(c.type, {"tag", c.pointer, c.dragIcon});
        object->AttributeFlags |= c.classFlags;
        ControlDefinition* record = object->Definition;
        // A static array, so that comparing the pointers after the read tells a copied text from
        // one left in place.
        record->Text = runtimeText;
        // Must move out of the record: after the read the field is 0 and the object's binding flag
        // is set instead.
        record->BringToTop = 1;
        ASSERT_EQ(object->ReadDefinition(record), S_OK);

        const bool ownsText = (c.classFlags & QXWS_ATTR_OWN_TEXT) != 0;
        // With the own-text flag the record gets a new pointer; the edit mask and the group box
        // lack the flag and keep the run-time's pointer. The characters are the same in both
        // cases.
        EXPECT_EQ(record->Text != runtimeText, ownsText);
        EXPECT_STREQ(record->Text, "runtime text");
        EXPECT_EQ(Text(object->Pointer()), c.wantPointer);
        EXPECT_EQ(Text(object->DragIcon()), c.wantDragIcon);
        EXPECT_EQ(Text(object->Tag()), "tag");
        EXPECT_NE(object->Tag(), qxvm::InstanceTextsOf(*record).tag);  // a copy: the instance's goes with it
        EXPECT_EQ(record->BringToTop, 0u);
        EXPECT_NE(object->BindingFlags & QXWS_BIND_BRING_TO_TOP, 0u);
        object.Reset();  // frees the owned copy only: the runtime text stays readable
        EXPECT_STREQ(runtimeText, "runtime text");
        QXVM_DestroyInstance(Table(), instance_);
        instance_ = nullptr;
    }
}

// Objects left with the default pointer and drag icon and without a tag share one copy of each
// text instead of a heap copy each; texts of their own are copies apart from the record's, one
// counted copy for the objects that hold one text alike, held by the one record of the three
// texts they share, which ends with its last holder; freeing both kinds frees no block twice.
TEST_F(VisualRecords, DefaultTextsAreSharedAndOwnTextsAreCountedCopies) {
    const size_t badFrees = qxvm::BadFreeCount();
    // Raw pointers, because the test is about which objects share one text and equal characters
    // would not show that.
    struct Held {
        const char *pointer, *dragIcon, *tag;
    };
    // Returns the object with its reference: the exchange empties the local ObjectRef, so the
    // caller must put the pointer into one of its own. The instance stays in instance_, and the
    // caller moves it out before the next call overwrites it.
    auto read = [&](const char* pointer, const char* dragIcon, const char* tag) {
        ObjectRef object = MakeVisualWithTexts(QXVM_CLASS_COMMANDBUTTON, {tag, pointer, dragIcon});
        object->AttributeFlags |= QXWS_ATTR_POINTER | QXWS_ATTR_OWN_TEXT;
        ControlDefinition* record = object->Definition;
        record->Text = nullptr;
        EXPECT_EQ(object->ReadDefinition(record), S_OK);
        return std::exchange(object.object, nullptr);
    };
    // The two objects ask for the defaults in opposite ways, null for one text and empty for the
    // other, and must still end up with the same pointers.
    ObjectRef first(read(nullptr, "", nullptr));
    RuntimeInstance* firstInstance = std::exchange(instance_, nullptr);
    ObjectRef second(read("", nullptr, nullptr));
    const Held a{first->Pointer(), first->DragIcon(), first->Tag()}, b{second->Pointer(), second->DragIcon(), second->Tag()};
    EXPECT_EQ(Text(a.pointer), "Arrow!");
    EXPECT_EQ(Text(a.dragIcon), "None!");
    EXPECT_EQ(Text(a.tag), "");
    // No heap owns the default texts, so an object has no block to free for them.
    for (const char* text : {a.pointer, a.dragIcon, a.tag}) EXPECT_EQ(qxvm::HeapOf(text), nullptr);
    EXPECT_EQ(a.pointer, b.pointer);
    EXPECT_EQ(a.dragIcon, b.dragIcon);
    EXPECT_EQ(a.tag, b.tag);
    first.Reset();
    QXVM_DestroyInstance(Table(), firstInstance);
    EXPECT_EQ(Text(second->Pointer()), "Arrow!");  // the shared texts outlive the first object
    second.Reset();
    QXVM_DestroyInstance(Table(), std::exchange(instance_, nullptr));

    const char* const texts[] = {"Hand!", "drag.ico", "tag"};
    ObjectRef own(read(texts[0], texts[1], texts[2]));
    RuntimeInstance* ownInstance = std::exchange(instance_, nullptr);
    ObjectRef alike(read(texts[0], texts[1], texts[2]));
    RuntimeInstance* alikeInstance = std::exchange(instance_, nullptr);
    const char* const held[] = {own->Pointer(), own->DragIcon(), own->Tag()};
    const char* const heldAlike[] = {alike->Pointer(), alike->DragIcon(), alike->Tag()};
    CQXWS_CountedTexts& counted = CQXWS_CountedTexts::Process();
    // The order here is tag, pointer, drag icon, unlike the arrays above, which start with the
    // pointer.
    const CQXWS_TagTexts::Texts ownTexts = {own->Tag(), own->Pointer(), own->DragIcon()};
    // Two objects use each text, yet it has one holder: the objects hold the common record and the
    // record holds the text. The record therefore counts 2, then 1, then 0 as the objects go,
    // while each text stays at 1 until the record ends.
    for (size_t i = 0; i < std::size(held); ++i) {
        EXPECT_EQ(Text(held[i]), texts[i]);
        EXPECT_EQ(heldAlike[i], held[i]);
        EXPECT_EQ(counted.HoldersOf(texts[i]), 1u) << texts[i];
    }
    EXPECT_EQ(CQXWS_TagTexts::HoldersOf(ownTexts), 2u);
    own.Reset();
    QXVM_DestroyInstance(Table(), ownInstance);
    EXPECT_EQ(Text(alike->Pointer()), "Hand!");
    EXPECT_EQ(CQXWS_TagTexts::HoldersOf(ownTexts), 1u);
    for (const char* text : texts) EXPECT_EQ(counted.HoldersOf(text), 1u) << text;
    alike.Reset();
    QXVM_DestroyInstance(Table(), alikeInstance);
    EXPECT_EQ(CQXWS_TagTexts::HoldersOf(ownTexts), 0u);
    for (const char* text : texts) EXPECT_EQ(counted.HoldersOf(text), 0u) << text;
    EXPECT_EQ(qxvm::BadFreeCount(), badFrees);
}

// Window style bits and border style put into a record, the flags the object has beforehand, and
// the flags expected once the result is masked with kRead.
struct StyleCase {
    DWORD style;
    DWORD borderStyle;
    DWORD classFlags;
    DWORD want;
};

TEST_F(VisualRecords, ReadDefinitionTurnsStyleBitsIntoFlags) {
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so WS_BORDER alone gives a border and no
    // title bar. Border style 3 gives border and resizable without any style bit, while
    // WS_THICKFRAME gives resizable only.
    const StyleCase cases[] = {
        {WS_VISIBLE, 0, QXWS_ATTR_ENABLED_SUPPORTED, QXWS_ATTR_VISIBLE | QXWS_ATTR_ENABLED},
        {WS_VISIBLE | WS_DISABLED, 0, QXWS_ATTR_ENABLED_SUPPORTED, QXWS_ATTR_VISIBLE},
        {0, 0, 0, 0},  // without the Enabled property no Enabled flag
        {WS_BORDER, 0, 0, QXWS_ATTR_BORDER},
        {WS_BORDER | WS_DLGFRAME | WS_SYSMENU, 0, 0, QXWS_ATTR_TITLE_BAR | QXWS_ATTR_BORDER | QXWS_ATTR_CONTROL_MENU},
        {0, 3, 0, QXWS_ATTR_BORDER | QXWS_ATTR_RESIZABLE},
        {WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL, 0, 0, QXWS_ATTR_RESIZABLE | QXWS_ATTR_HSCROLL | QXWS_ATTR_VSCROLL},
        {WS_MAXIMIZEBOX | WS_MINIMIZEBOX, 0, 0, QXWS_ATTR_MAX_BOX | QXWS_ATTR_MIN_BOX},
    };
    // The flags under test. Others, such as QXWS_ATTR_ENABLED_SUPPORTED that a case puts in
    // itself, are masked out before the comparison.
    constexpr DWORD kRead = QXWS_ATTR_VISIBLE | QXWS_ATTR_ENABLED | QXWS_ATTR_TITLE_BAR | QXWS_ATTR_BORDER |
                            QXWS_ATTR_CONTROL_MENU | QXWS_ATTR_RESIZABLE | QXWS_ATTR_HSCROLL | QXWS_ATTR_VSCROLL |
                            QXWS_ATTR_MAX_BOX | QXWS_ATTR_MIN_BOX;
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.style);
        ObjectRef object = MakeVisual(QXVM_CLASS_COMMANDBUTTON);
        // Assigned and not added, so that flags left by the constructor can't reach the result.
        object->AttributeFlags = c.classFlags;
        object->Definition->Style = c.style;
        object->Definition->BorderStyle = c.borderStyle;
        // Starts positive, so the negative height checked below can only come from the read.
        object->Definition->Font.Edit([](LOGFONTA& f) { f.lfHeight = 12; });
        ASSERT_EQ(object->ReadDefinition(object->Definition), S_OK);
        EXPECT_EQ(object->AttributeFlags & kRead, c.want);
        EXPECT_LT(object->Definition->Font->lfHeight, 0);  // points became pixels, negated
        object.Reset();
        QXVM_DestroyInstance(Table(), instance_);
        instance_ = nullptr;
    }
}

// Whatever the record's instance gives (a window's has no drag icon: a control's stands in).
TEST_F(VisualRecords, WindowKeepsNoDragIcon) {
    ObjectRef object = MakeVisualWithTexts(QXVM_CLASS_COMMANDBUTTON, {nullptr, nullptr, "drag.ico"});
    // The type changes after the record was made from a button, so the read has to go by TypeCode.
    // The result is null and not the "None!" that a control would get.
    object->TypeCode = QXVM_CLASS_WINDOW;
    ASSERT_STREQ(qxvm::InstanceTextsOf(*object->Definition).dragIcon, "drag.ico");
    ASSERT_EQ(object->ReadDefinition(object->Definition), S_OK);
    EXPECT_EQ(object->DragIcon(), nullptr);
}

// A property name matches its atom letter case aside, and only the whole name does.
TEST_F(VisualRecords, PropertyNamesMatchTheirAtomWhole) {
    using Atom = QXWS_PropertyAtom;
    QXWS_HoldNameAtoms();
    // The false cases near "Width" differ from it in one respect each: a letter short, a letter
    // long, another first letter, a trailing blank.
    const struct {
        const char* name;
        Atom atom;
        bool matches;
    } kCases[] = {
        {"x", Atom::XPosition, true},   {"X", Atom::XPosition, true},    {"xx", Atom::XPosition, false},
        {"", Atom::XPosition, false},   {"Width", Atom::Width, true},    {"wIDTH", Atom::Width, true},
        {"Widt", Atom::Width, false},   {"Widths", Atom::Width, false},  {"Height", Atom::Width, false},
        {"\x82\x60", Atom::XPosition, false}, {"Yidth", Atom::Width, false}, {"width ", Atom::Width, false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(QXWS_IsProperty(QX_MakeString(c.name).Get(), c.atom), c.matches) << '"' << c.name << '"';
    // The atom's own string must match too, and a null name matches nothing.
    EXPECT_TRUE(QXWS_IsProperty(QXWS_Atom(Atom::Y), Atom::Y));
    EXPECT_FALSE(QXWS_IsProperty(nullptr, Atom::Y));
    QXWS_ReleaseNameAtoms();
}

// A table's first letters pass each of its names, written in either case, and turn away a name
// whose first letter no name of the table has.
TEST_F(VisualRecords, ATablesFirstLettersPassItsNamesOnly) {
    using Atom = QXWS_PropertyAtom;
    QXWS_HoldNameAtoms();
    const struct {
        Atom name;
    } kRows[] = {{Atom::TextSize}, {Atom::Weight}, {Atom::BackColor}, {Atom::Italic}};
    // A set of first letters, here those of TextSize, Weight, BackColor and Italic. "Tag" passes
    // because it shares its first letter with TextSize, so a pass only means that the full
    // comparison is still needed.
    const uint32_t letters = QXWS_FirstLettersOf(kRows);
    const struct {
        const char* name;
        bool passes;
    } kCases[] = {
        {"textsize", true}, {"WEIGHT", true}, {"BackColor", true}, {"italic", true}, {"Tag", true},
        {"x", false},       {"Y", false},     {"", false},          {"\x82\x60", false}, {"height", false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(QXWS_PropertyName(QX_MakeString(c.name).Get()).MayBeOneOf(letters), c.passes) << '"' << c.name << '"';
    // A null name is turned away even when every bit of the set is on.
    EXPECT_FALSE(QXWS_PropertyName(nullptr).MayBeOneOf(~0u));
    QXWS_ReleaseNameAtoms();
}

// A name read once and tried against every atom, as a property is dispatched: written in
// capitals or in small letters, it is each atom whose text it is, and no other.
TEST_F(VisualRecords, ANameReadOnceIsEveryAtomOfItsTextOnly) {
    QXWS_HoldNameAtoms();
    constexpr auto kCount = static_cast<size_t>(QXWS_PropertyAtom::Count);
    for (size_t i = 0; i < kCount; ++i) {
        const std::string text = QXWS_AtomText(static_cast<QXWS_PropertyAtom>(i));
        std::string upper = text, lower = text;
        // The cast to unsigned char is needed because std::toupper and std::tolower are undefined
        // for negative values other than EOF.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const std::string& written : {upper, lower}) {
            const CQX_StringPtr name = QX_MakeString(written);
            const QXWS_PropertyName named(name.Get());
            // Each spelling is tried against the whole atom list, and the expected answer comes
            // from comparing the texts. Two atoms whose texts differ only in case would therefore
            // both have to match.
            for (size_t j = 0; j < kCount; ++j) {
                const auto other = static_cast<QXWS_PropertyAtom>(j);
                EXPECT_EQ(named.Is(other), qxvm::SameFoldedName(text.c_str(), QXWS_AtomText(other)))
                    << '"' << written << "\" against \"" << QXWS_AtomText(other) << '"';
            }
        }
    }
    QXWS_ReleaseNameAtoms();
}

}  // namespace
