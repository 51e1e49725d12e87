/*
 * Checks the records that describe a window's controls: their window class, style bits, extension
 * records and lists, and who frees which part. A test declares controls with ClassBuilder, sets
 * attributes on the classes, creates an instance and turns it into a record, either in place with
 * QXVM_InitControlDefinition, on the heap with NewControlDefinition, or as a chain for a whole
 * window with QXVM_CtlOp103. Attributes must be set before the instance is created. Afterwards the
 * window part of a record is freed, then the record if it is on the heap, and several tests
 * compare heap and live block counts to show that nothing was left or freed twice.
 */
#include "platform/qxvm/qxvm.h"

#include "platform/qxvm/button_edit_records.h"
#include "platform/qxvm/control_pictures.h"
#include "platform/qxvm/list_control_records.h"
#include "platform/qxvm/tab_records.h"

#include "tests/platform/qxvm/allocation_counts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Gives each test a fresh class table and heap, joined in a window context that the calls for
// building chains and freeing records take.
class ControlDefinitions : public qxtest::AllocationCounts {
protected:
    void SetUp() override {
        table = QXVM_CreateClassTable();
        heap = QXVM_HeapCreate();
        windowContext = {table, heap, nullptr};
        // Counted after the table and heap are made, so that a test can compare against it while
        // both still exist.
        liveAfterSetUp = qxvm::LiveBlockCount();
    }
    void TearDown() override {
        QXVM_HeapDestroy(heap);
        QXVM_DestroyClassTable(table);
    }

    // An instance of a new control of the window, of the type, with the attributes set.
    RuntimeInstance* NewControlInstance(qxvm::ClassBuilder& window, WORD typeCode,
                                        const std::vector<std::pair<const char*, const char*>>& attributes) {
        // The running number makes names such as c_0 and c_1, so one window can take many controls
        // without two sharing a name. The attributes go onto the control's class first and so
        // reach the instance made from it. The caller destroys the instance.
        TypeId control = window.AddControl(("c_" + std::to_string(controls++)).c_str(), typeCode, window.Main());
        for (const auto& [name, value] : attributes) window.Set(control, name, value);
        return QXVM_CreateInstance(table, control);
    }

    ClassTableRecord* table = nullptr;
    QXVM_HEAP heap = nullptr;
    WindowContextRecord windowContext{};
    size_t liveAfterSetUp = 0;
    int controls = 0;  // made by NewControlInstance
};

// Every control type's record: its window class, its extension records (zeroed, of the sizes
// the design-time copies use) and the common style bits.
TEST_F(ControlDefinitions, EachTypeGetsItsClassAndExtensionRecords) {
    struct Case {
        WORD typeCode;
        const char* runtimeText;
        // The least size in bytes of the first and second extension record; 0 says that the type
        // must have no such record.
        size_t extension1, extension2;
    };
    const Case cases[] = {
        {QXVM_CLASS_COMMANDBUTTON, "Button", 8, 0},       {QXVM_CLASS_CHECKBOX, "Button", 8, 0},
        {QXVM_CLASS_RADIOBUTTON, "Button", 4, 16},        {QXVM_CLASS_PICTUREBUTTON, "Button", 40, 12},
        {QXVM_CLASS_STATICTEXT, "Static", 28, 8},         {QXVM_CLASS_STATICHYPERLINK, "Static", 28, 8},
        {QXVM_CLASS_SINGLELINEEDIT, "Edit", 8, 0},        {QXVM_CLASS_MULTILINEEDIT, "Edit", 20, 0},
        {QXVM_CLASS_EDITMASK, "Edit", 56, 0},             {QXVM_CLASS_RICHTEXTEDIT, QX_RUNTIME_RICHEDIT_CLASS, 146, 0},
        {QXVM_CLASS_TAB, QX_RUNTIME_TAB_CLASS, 12, 0},    {QXVM_CLASS_HSCROLLBAR, "ScrollBar", 16, 0},
        {QXVM_CLASS_HTRACKBAR, QX_RUNTIME_TRACKBAR_CLASS, 36, 0}, {QXVM_CLASS_VPROGRESSBAR, QX_RUNTIME_PROGRESS_CLASS, 24, 0},
        {QXVM_CLASS_LINE, "qxdraw90", 12, 0},             {QXVM_CLASS_OVAL, "qxdraw90", 20, 0},
        {QXVM_CLASS_ROUNDRECTANGLE, "qxdraw90", 28, 0},   {QXVM_CLASS_PICTURE, "qxpicture90", 32, 12},
        {QXVM_CLASS_OLECONTROL, "qxole90", 56, 44},       {QXVM_CLASS_USEROBJECT, "fnudo390", 48, 48},
        {QXVM_CLASS_ROWSHEET, "qxrs90", 12, 0},           {QXVM_CLASS_LISTVIEW, WC_LISTVIEWA, 76, 0},
    };
    // One window class holds the controls of all the cases, which is why their names are built
    // from the type code.
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeCode);
        TypeId control = w.AddControl(("c_" + std::to_string(c.typeCode)).c_str(), c.typeCode, w.Main());
        w.Set(control, "Visible", "false");
        RuntimeInstance* instance = QXVM_CreateInstance(table, control);
        ASSERT_NE(instance, nullptr);
        // A record filled in place starts out empty on the stack. Only what it points to has to be
        // freed later, not the record.
        ControlDefinition definition{};
        QXVM_InitControlDefinition(table, instance, c.typeCode, &definition);
        EXPECT_EQ(definition.TypeCode, c.typeCode);
        EXPECT_EQ(definition.Instance, instance);
        EXPECT_STREQ(definition.RuntimeText, c.runtimeText);
        EXPECT_EQ(definition.Style & (WS_CHILD | WS_VISIBLE), DWORD(WS_CHILD));  // Visible false read back
        qxvm::ExtensionSizes sizes = qxvm::DefinitionExtensionSizes(c.typeCode);
        EXPECT_GE(sizes.first, c.extension1);  // records holding pointers are wider here
        EXPECT_GE(sizes.second, c.extension2);
        // Sizes may be larger than listed, but whether there is a second record at all must agree
        // exactly. The next two checks ask the same of the filled record's pointers.
        EXPECT_EQ(sizes.second == 0, c.extension2 == 0);
        EXPECT_EQ(definition.Extension1 != nullptr, c.extension1 != 0);
        EXPECT_EQ(definition.Extension2 != nullptr, c.extension2 != 0);
        if (definition.Extension2 != nullptr) {
            // Counts the zero bytes over the listed size only, so a record that is wider here is
            // not checked past that point.
            const auto* bytes = static_cast<const BYTE*>(definition.Extension2);
            EXPECT_EQ(std::count(bytes, bytes + c.extension2, 0), std::ptrdiff_t(c.extension2));
        }
        // Gives up what the record holds for its window, including its extension records, before
        // the instance it was filled from is destroyed.
        QXVM_FreeControlWindow(&windowContext, &definition);
        QXVM_DestroyInstance(table, instance);
    }
    EXPECT_EQ(BadFrees(), 0u);
    EXPECT_EQ(qxvm::LiveBlockCount(), liveAfterSetUp);
}

// A record made on the heap with its extension records in its own block holds what a record
// filled in place holds; freeing its window's part leaves the extension records, and freeing
// the record frees them with it.
TEST_F(ControlDefinitions, ARecordMadeWithItsExtensionRecordsHoldsWhatAFilledOneHolds) {
    using Fields = std::vector<std::uintptr_t>;
    struct Case {
        WORD typeCode;
        std::vector<std::pair<const char*, const char*>> attributes;
        // The first extension record's fields (its padding is no one's), the first of them
        // the attributes set.
        std::function<Fields(const void* record)> fields;
        // Values expected for the leading entries of fields. It may be shorter than the full list:
        // for the command button {1} fixes Default alone, and Cancel is just compared with the
        // record filled in place.
        Fields set;
    };
    // Turns a text pointer into a number, so two records agree only if they point at the same
    // text, not merely at equal ones.
    auto text = [](const char* field) { return std::uintptr_t(field); };
    const Case cases[] = {
        {QXVM_CLASS_COMMANDBUTTON, {{"Default", "true"}, {"Text", "OK"}},
         [](const void* r) {
             const auto& b = *static_cast<const CommandButtonDefinitionExtension*>(r);
             return Fields{b.Default, b.Cancel};
         },
         {1}},
        {QXVM_CLASS_STATICTEXT, {{"Alignment", "right!"}, {"BorderColor", "255"}},  // two extension records
         [&](const void* r) {
             // With the attributes given, right! becomes Alignment 2 and the colour stays 255,
             // which are the first two fields listed here. The other fields are compared between
             // the two records only.
             const auto& t = *static_cast<const StaticTextDefinitionExtension*>(r);
             return Fields{std::uintptr_t(t.Alignment), t.BorderColor, t.Border, std::uintptr_t(t.FillPattern), t.FocusRectangle,
                           text(t.URL), t.DisabledLook};
         },
         {2, 255}},
        {QXVM_CLASS_RADIOBUTTON, {{"Checked", "true"}},
         [](const void* r) { return Fields{static_cast<const RadioButtonDefinitionExtension*>(r)->Checked}; }, {1}},
        {QXVM_CLASS_PICTURE, {{"Invert", "true"}, {"MaskColor", "12"}},
         [&](const void* r) {
             const auto& p = *static_cast<const PictureDefinitionExtension*>(r);
             return Fields{p.Invert, p.MaskColor, p.OriginalSize, text(p.PictureName), p.FocusRectangle, p.Map3DColors,
                           text(p.URL), text(p.HintletText)};
         },
         {1, 12}},
        {QXVM_CLASS_GROUPBOX, {{"Text", "Group"}}, nullptr, {}},  // none
    };
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeCode);
        RuntimeInstance* instance = NewControlInstance(w, c.typeCode, c.attributes);
        ControlDefinition* record = qxvm::NewControlDefinition(heap, table, instance, c.typeCode);
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->Instance, instance);
        // Both records come from the same instance, so any difference between them is due to the
        // way they were made.
        ControlDefinition filled{};  // the same instance's record, filled in place
        QXVM_InitControlDefinition(table, instance, c.typeCode, &filled);
        const qxvm::ExtensionSizes sizes = qxvm::DefinitionExtensionSizes(c.typeCode);
        // The bounds of the record's heap block. The loop below requires each extension record to
        // begin behind the ControlDefinition, to end inside the block and to be aligned like a
        // ControlDefinition, so freeing the one block frees the lot.
        const auto* start = reinterpret_cast<const char*>(record);
        const char* end = start + QXVM_HeapBlockSize(record);
        for (auto [own, size] : {std::pair{record->Extension1, sizes.first}, std::pair{record->Extension2, sizes.second}}) {
            // A type without such a record has size 0 and must have a null pointer; the rest of
            // the checks are then passed over.
            ASSERT_EQ(own != nullptr, size != 0);
            if (own == nullptr) continue;
            EXPECT_GE(static_cast<const char*>(own), start + sizeof(ControlDefinition));
            EXPECT_LE(static_cast<const char*>(own) + size, end);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(own) % alignof(ControlDefinition), 0u);
        }
        // The group box has no field reader, as it has no extension record to read.
        if (c.fields) {
            const Fields own = c.fields(record->Extension1);
            EXPECT_EQ(own, c.fields(filled.Extension1));
            EXPECT_EQ(Fields(own.begin(), own.begin() + std::ptrdiff_t(c.set.size())), c.set);
        }
        if (sizes.second != 0) {
            EXPECT_EQ(std::memcmp(record->Extension2, filled.Extension2, sizes.second), 0);  // zeroed
        }
        // The second record must start at or after the end of the first, so writing one cannot
        // change the other.
        if (record->Extension1 != nullptr && record->Extension2 != nullptr) {
            EXPECT_GE(static_cast<const char*>(record->Extension2), static_cast<const char*>(record->Extension1) + sizes.first);
        }
        EXPECT_STREQ(record->RuntimeText, filled.RuntimeText);
        EXPECT_EQ(record->Style, filled.Style);
        // Compares the pointers: both records refer to one and the same text instead of each
        // holding a copy.
        EXPECT_EQ(record->Text, filled.Text);
        EXPECT_EQ(std::memcmp(&record->Font.Get(), &filled.Font.Get(), sizeof(LOGFONTA)), 0);
        QXVM_FreeControlWindow(&windowContext, record);
        // The pointer is cleared, yet the heap still counts one block, the record with the
        // extension memory inside it. Freeing Extension1 as a block of its own would be wrong for
        // a record made this way.
        EXPECT_EQ(record->Extension1, nullptr);
        EXPECT_EQ(qxvm::HeapBlockCount(heap), 1u);
        QXVM_HeapFree(heap, record);
        // The record filled in place is cleaned up by this call alone, since the struct itself is
        // on the stack.
        QXVM_FreeControlWindow(&windowContext, &filled);
        QXVM_DestroyInstance(table, instance);
    }
    EXPECT_EQ(qxvm::HeapBlockCount(heap), 0u);
    EXPECT_EQ(BadFrees(), 0u);
    EXPECT_EQ(qxvm::LiveBlockCount(), liveAfterSetUp);
}

// The style bits a record gets from its attributes are those the design-time classes read back.
TEST_F(ControlDefinitions, AttributesGiveTheirStyleBits) {
    struct Case {
        WORD typeCode;
        std::vector<std::pair<const char*, const char*>> attributes;
        // The exact bits expected, so a bit too many fails a case just as a missing one does.
        DWORD style, exStyle;  // besides WS_CHILD, WS_CLIPSIBLINGS and WS_VISIBLE
    };
    // Cases without attributes show a type's defaults; the others show which bits an attribute
    // adds or takes away. For a list view, ExtendedSelect drops LVS_SINGLESEL and ButtonHeader
    // false adds LVS_NOSORTHEADER. The combo box kinds are values, not separate bits: CBS_SIMPLE
    // is 1, CBS_DROPDOWN 2 and CBS_DROPDOWNLIST 3, so exactly one has to be chosen, and combining
    // the first two would give the third.
    const Case cases[] = {
        {QXVM_CLASS_MULTILINEEDIT,
         {{"Alignment", "right!"}, {"TextCase", "upper!"}, {"AutoVScroll", "true"}, {"HideSelection", "false"}},
         WS_BORDER | ES_MULTILINE | ES_RIGHT | ES_UPPERCASE | ES_AUTOVSCROLL | ES_NOHIDESEL, 0},
        // A single-line edit has no Alignment; it scrolls sideways and has a border by default.
        {QXVM_CLASS_SINGLELINEEDIT, {{"Alignment", "center!"}, {"TextCase", "lower!"}},
         WS_BORDER | ES_AUTOHSCROLL | ES_LOWERCASE, 0},
        {QXVM_CLASS_SINGLELINEEDIT, {{"AutoHScroll", "false"}, {"Border", "false"}}, 0, 0},
        {QXVM_CLASS_CHECKBOX, {}, BS_AUTOCHECKBOX, 0},
        {QXVM_CLASS_RADIOBUTTON, {}, BS_AUTORADIOBUTTON, 0},
        {QXVM_CLASS_LISTBOX, {{"VScrollBar", "true"}, {"HScrollBar", "false"}}, WS_BORDER | LBS_NOTIFY | WS_VSCROLL, 0},
        {QXVM_CLASS_LISTVIEW, {{"Border", "false"}}, LVS_SINGLESEL, 0},
        {QXVM_CLASS_LISTVIEW,
         {{"Border", "false"}, {"View", "listviewreport!"}, {"ExtendedSelect", "true"}, {"ButtonHeader", "false"}},
         LVS_REPORT | LVS_NOSORTHEADER, 0},
        {QXVM_CLASS_DROPDOWNLISTBOX, {{"Border", "false"}}, CBS_DROPDOWNLIST | CBS_SORT | CBS_AUTOHSCROLL, 0},
        {QXVM_CLASS_DROPDOWNLISTBOX, {{"Border", "false"}, {"ShowList", "true"}}, CBS_SIMPLE | CBS_SORT | CBS_AUTOHSCROLL, 0},
        {QXVM_CLASS_DROPDOWNPICTURELISTBOX,
         {{"Border", "false"}, {"AllowEdit", "true"}, {"Sorted", "false"}, {"AutoHScroll", "false"}, {"RightToLeft", "true"}},
         CBS_DROPDOWN, WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR},
        {QXVM_CLASS_STATICTEXT, {{"Alignment", "right!"}, {"Border", "false"}}, 0, 0},  // no edit bits for a static
        // A new tab's RaggedRight is true and its Alignment left.
        {QXVM_CLASS_TAB, {}, TCS_RAGGEDRIGHT | TCS_FORCELABELLEFT, 0},
        {QXVM_CLASS_TAB,
         {{"RaggedRight", "false"}, {"Multiline", "true"}, {"Hintlets", "true"}, {"Alignment", "center!"}},
         TCS_MULTILINE | QXVM_TAB_STYLE_HINTLETS, 0},
    };
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    for (const Case& c : cases) {
        // The type code alone does not tell the cases apart, as some types occur more than once,
        // so the place in the array is added. That works because c is a reference into the array.
        SCOPED_TRACE(std::to_string(c.typeCode) + " case " + std::to_string(&c - cases));
        RuntimeInstance* instance = NewControlInstance(w, c.typeCode, c.attributes);
        ASSERT_NE(instance, nullptr);
        ControlDefinition definition{};
        QXVM_InitControlDefinition(table, instance, c.typeCode, &definition);
        // WS_TABSTOP is masked out along with the three common bits, so these cases say nothing
        // about which controls get it. The full style is printed in hex when a case fails.
        EXPECT_EQ(definition.Style & ~DWORD(WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE | WS_TABSTOP), c.style) << std::hex << definition.Style;
        EXPECT_EQ(definition.ExStyle, c.exStyle);
        QXVM_FreeControlWindow(&windowContext, &definition);
        QXVM_DestroyInstance(table, instance);
    }
}

// The buttons', static texts' and edits' own records and button kinds come from their attributes.
TEST_F(ControlDefinitions, ButtonTextAndEditRecordsTakeTheirAttributes) {
    struct Case {
        const char* label;
        WORD typeCode;
        std::vector<std::pair<const char*, const char*>> attributes;
        // Compared in the order in which the record stores them: a command button has Cancel
        // before Default, so Default alone gives {0, 1}. Just as many words as are listed here get
        // compared.
        std::vector<DWORD> words;  // the record's leading 32-bit words
        // Empty for types that are not buttons, where the same low bits of the style have other
        // meanings.
        std::optional<DWORD> buttonKind;  // a button's kind bits of its style
        DWORD exStyle;
    };
    // Several attributes together choose one button kind: a check box is BS_AUTOCHECKBOX as it
    // comes, ThreeState makes it BS_AUTO3STATE, and Automatic false gives the manual kind of
    // either. The state goes into the record and not into the style, so ThirdState shows up as the
    // second word.
    const Case cases[] = {
        {"default button", QXVM_CLASS_COMMANDBUTTON, {{"Default", "true"}}, {0, 1}, BS_DEFPUSHBUTTON, 0},
        {"cancel button", QXVM_CLASS_COMMANDBUTTON, {{"Cancel", "true"}}, {1, 0}, BS_PUSHBUTTON, 0},
        {"three-state box", QXVM_CLASS_CHECKBOX, {{"ThreeState", "true"}, {"ThirdState", "true"}}, {0, 1}, BS_AUTO3STATE, 0},
        {"manual box", QXVM_CLASS_CHECKBOX, {{"Automatic", "false"}, {"Checked", "true"}}, {1, 0}, BS_CHECKBOX, 0},
        {"manual three-state", QXVM_CLASS_CHECKBOX, {{"Automatic", "false"}, {"ThreeState", "true"}}, {0, 0}, BS_3STATE, 0},
        {"right-to-left radio", QXVM_CLASS_RADIOBUTTON, {{"Automatic", "false"}, {"RightToLeft", "true"}, {"Checked", "true"}},
         {1}, BS_RADIOBUTTON | BS_RIGHT, WS_EX_RTLREADING},
        {"centered static", QXVM_CLASS_STATICTEXT, {{"Alignment", "center!"}, {"Border", "true"}, {"BorderColor", "255"}},
         {1, 1, 0, 255}, std::nullopt, 0},
        {"limited edit", QXVM_CLASS_SINGLELINEEDIT, {{"Limit", "12"}, {"DisplayOnly", "true"}, {"RightToLeft", "true"}},
         {12, 1}, std::nullopt, WS_EX_RTLREADING | WS_EX_RIGHT},
    };
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RuntimeInstance* instance = NewControlInstance(w, c.typeCode, c.attributes);
        ASSERT_NE(instance, nullptr);
        ControlDefinition definition{};
        QXVM_InitControlDefinition(table, instance, c.typeCode, &definition);
        ASSERT_NE(definition.Extension1, nullptr);
        // Reads the record as plain 32-bit words. This holds for the leading fields listed in the
        // cases, so a case must not list words past the end of its type's record.
        const auto* words = static_cast<const DWORD*>(definition.Extension1);
        EXPECT_EQ(std::vector<DWORD>(words, words + c.words.size()), c.words);
        if (c.buttonKind) {
            // Keeps the kind in the low four bits and BS_RIGHT, 0x200. The right-to-left radio
            // button gives 0x204, which is BS_RADIOBUTTON, 4, with BS_RIGHT.
            EXPECT_EQ(definition.Style & 0x20F, *c.buttonKind);
        }
        EXPECT_EQ(definition.ExStyle, c.exStyle);
        QXVM_FreeControlWindow(&windowContext, &definition);
        QXVM_DestroyInstance(table, instance);
    }
}

// A multi-line edit's tab stops are a count-first array on the heap of its record.
TEST_F(ControlDefinitions, MultiLineEditTabStopsAreCountFirstOnTheRecordsHeap) {
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    TypeId control = w.AddControl("mle_1", QXVM_CLASS_MULTILINEEDIT, w.Main());
    w.Set(control, "TabStop", "{8,16}");
    RuntimeInstance* instance = QXVM_CreateInstance(table, control);
    ASSERT_NE(instance, nullptr);
    // The record is put on the heap here, unlike the stack records of the other tests, because the
    // place of the record decides where its tab stops go. It is set to an empty one before it is
    // filled.
    auto* definition = static_cast<ControlDefinition*>(QXVM_HeapAlloc(heap, sizeof(ControlDefinition), 0));
    *definition = ControlDefinition{};
    QXVM_InitControlDefinition(table, instance, QXVM_CLASS_MULTILINEEDIT, definition);
    const auto* record = static_cast<const MultiLineEditDefinitionExtension*>(definition->Extension1);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->TabStop, nullptr);
    // The array is one longer than its count: "{8,16}" is stored as 2, 8, 16.
    EXPECT_EQ(std::vector<LONG>(record->TabStop, record->TabStop + 3), (std::vector<LONG>{2, 8, 16}));
    EXPECT_EQ(qxvm::HeapOf(record->TabStop), heap);
    // The tab stops are a block of their own and are freed through the record's pointer. This has
    // to come before the next call, which gives up the extension record holding that pointer.
    QXVM_HeapFree(heap, record->TabStop);
    QXVM_FreeControlWindow(&windowContext, definition);
    QXVM_HeapFree(heap, definition);
    QXVM_DestroyInstance(table, instance);
}

// The texts of a string array joined by '|', "-" for none.
std::string Joined(char* const* strings) {
    // A missing array gives "-", while one that is there but holds nothing gives an empty text, so
    // the two cannot be mistaken for each other in a test.
    if (strings == nullptr) return "-";
    std::string joined;
    // The array has no count and ends at its null pointer. The bar goes before each text but the
    // first, and is used instead of a comma because items may hold commas themselves.
    for (char* const* at = strings; *at != nullptr; ++at) joined.append(at == strings ? "" : "|").append(*at);
    return joined;
}
// The numbers of an index array before its end mark, or of a count-first array after its
// count, joined by ','; "-" for none.
std::string Numbers(const LONG* numbers, bool countFirst) {
    if (numbers == nullptr) return "-";
    std::vector<LONG> listed;
    // The first number is the count, so 2, 5, 9 lists 5 and 9. The other form is read up to
    // QXVM_INDEX_LIST_END, which is not listed.
    if (countFirst) listed.assign(numbers + 1, numbers + 1 + numbers[0]);
    else for (const LONG* at = numbers; *at != QXVM_INDEX_LIST_END; ++at) listed.push_back(*at);
    std::string joined;
    for (size_t i = 0; i < listed.size(); ++i) joined.append(i == 0 ? "" : ",").append(std::to_string(listed[i]));
    return joined;
}

// The list controls' records carry the items, picture indexes, picture names and tab stops of
// their instance, each list a block on the record's heap, with the pictures' sizes and colours
// beside them; a list the instance leaves empty is none. An item keeps the commas and quotes
// its literal holds.
TEST_F(ControlDefinitions, ListRecordsTakeTheirListsFromTheInstance) {
    using Attributes = std::vector<std::pair<const char*, const char*>>;
    // Lets a case name pointers of different types in one list, each turned into a plain block
    // address.
    auto lists = [](std::initializer_list<const void*> blocks) { return std::vector<const void*>(blocks); };
    const struct Case {
        WORD typeCode;
        Attributes attributes;
        // Writes the first extension record out as one line of text, so that a single comparison
        // with described covers the fields of the case.
        std::function<std::string(const void*)> describe;
        // Names the list blocks the record is expected to have, which the test then frees. A list
        // missing here would stay on the heap and fail the block count at the end of the case.
        std::function<std::vector<const void*>(const void*)> blocks;
        const char* described;
    } cases[] = {
        {QXVM_CLASS_LISTBOX, {{"Item", R"({"al,pha","be~"ta"})"}, {"TabStop", "{5, 9}"}},
         [](const void* r) {
             // The first item keeps its comma, and the ~" in the second becomes a plain quote, so
             // two items come out, not three. The blank in "{5, 9}" is dropped. A plain list box
             // has no pictures, hence the two "-".
             const auto& l = *static_cast<const ListBoxDefinitionExtension*>(r);
             return Numbers(l.TabStop, true) + " " + Joined(l.Item) + " " + Numbers(l.ItemPictureIndex, false) + " " +
                    Joined(l.PictureName);
         },
         [&](const void* r) {
             const auto& l = *static_cast<const ListBoxDefinitionExtension*>(r);
             return lists({l.TabStop, l.Item});
         },
         "5,9 al,pha|be\"ta - -"},
        {QXVM_CLASS_PICTURELISTBOX,
         {{"Item", R"({"alpha","beta"})"}, {"ItemPictureIndex", "{2,1}"}, {"PictureName", R"({"a.bmp","b.bmp"})"},
          {"PictureWidth", "16"}, {"PictureHeight", "12"}, {"PictureMaskColor", "255"}},
         [](const void* r) {
             // This case sets no TabStop, yet the text begins with 8: the record comes with one
             // tab stop of 8 in a block of its own, which is therefore among the blocks to free.
             const auto& l = *static_cast<const ListBoxDefinitionExtension*>(r);
             return Numbers(l.TabStop, true) + " " + Joined(l.Item) + " " + Numbers(l.ItemPictureIndex, false) + " " +
                    Joined(l.PictureName) + " " + std::to_string(l.PictureWidth) + "x" + std::to_string(l.PictureHeight) +
                    " " + std::to_string(l.PictureMaskColor);
         },
         [&](const void* r) {
             const auto& l = *static_cast<const ListBoxDefinitionExtension*>(r);
             return lists({l.TabStop, l.Item, l.ItemPictureIndex, l.PictureName});
         },
         "8 alpha|beta 2,1 a.bmp|b.bmp 16x12 255"},
        {QXVM_CLASS_DROPDOWNLISTBOX, {{"Item", R"({"one"})"}, {"Limit", "5"}},
         [](const void* r) {
             // Limit stands directly in the record, while the items are a separate block, the only
             // one this case has to free.
             const auto& c = *static_cast<const ComboBoxDefinitionExtension*>(r);
             return std::to_string(c.Limit) + " " + Joined(c.Item) + " " + Numbers(c.ItemPictureIndex, false);
         },
         [&](const void* r) { return lists({static_cast<const ComboBoxDefinitionExtension*>(r)->Item}); },
         "5 one -"},
        {QXVM_CLASS_DROPDOWNPICTURELISTBOX,
         {{"Item", R"({"alpha","beta"})"}, {"ItemPictureIndex", "{2,1}"}, {"PictureName", R"({"a.bmp"})"}, {"PictureWidth", "20"}},
         [](const void* r) {
             const auto& c = *static_cast<const ComboBoxDefinitionExtension*>(r);
             return Joined(c.Item) + " " + Numbers(c.ItemPictureIndex, false) + " " + Joined(c.PictureName) + " " +
                    std::to_string(c.PictureWidth);
         },
         [&](const void* r) {
             const auto& c = *static_cast<const ComboBoxDefinitionExtension*>(r);
             return lists({c.Item, c.ItemPictureIndex, c.PictureName});
         },
         "alpha|beta 2,1 a.bmp 20"},
        {QXVM_CLASS_LISTVIEW,
         {{"Item", R"({"alpha","beta"})"}, {"ItemPictureIndex", "{2,1}"}, {"LargePictureName", R"({"l.bmp"})"},
          {"SmallPictureName", R"({"s.bmp"})"}, {"StatePictureName", R"({"t.bmp"})"}, {"SortType", "descending!"}},
         [](const void* r) {
             // The large, small and state pictures are three separate lists, so each gets a
             // different file name here to show up any mix-up. The order descending! is stored as
             // 2.
             const auto& v = *static_cast<const ListViewDefinitionExtension*>(r);
             return Joined(v.Item) + " " + Numbers(v.ItemPictureIndex, false) + " " + Joined(v.LargePictureName) + " " +
                    Joined(v.SmallPictureName) + " " + Joined(v.StatePictureName) + " " + std::to_string(v.SortType);
         },
         [&](const void* r) {
             const auto& v = *static_cast<const ListViewDefinitionExtension*>(r);
             return lists({v.Item, v.ItemPictureIndex, v.LargePictureName, v.SmallPictureName, v.StatePictureName});
         },
         "alpha|beta 2,1 l.bmp s.bmp t.bmp 2"},
        {QXVM_CLASS_TREEVIEW,
         {{"PictureName", R"({"a.bmp","b.bmp"})"}, {"StatePictureName", R"({"s.bmp"})"}, {"Indent", "3"},
          {"DeleteItems", "true"}, {"PictureWidth", "16"}, {"StatePictureMaskColor", "7"}, {"SortType", "ascending!"}},
         [](const void* r) {
             // A tree view has two picture lists and no items among the fields read. Plain values
             // come out as numbers: DeleteItems true is 1 and the order ascending! is 1.
             const auto& t = *static_cast<const TreeViewDefinitionExtension*>(r);
             return Joined(t.PictureName) + " " + Joined(t.StatePictureName) + " " + std::to_string(t.Indent) + " " +
                    std::to_string(t.DeleteItems) + " " + std::to_string(t.PictureWidth) + " " +
                    std::to_string(t.StatePictureMaskColor) + " " + std::to_string(t.SortType);
         },
         [&](const void* r) {
             const auto& t = *static_cast<const TreeViewDefinitionExtension*>(r);
             return lists({t.PictureName, t.StatePictureName});
         },
         "a.bmp|b.bmp s.bmp 3 1 16 7 1"},
    };
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeCode);
        RuntimeInstance* instance = NewControlInstance(w, c.typeCode, c.attributes);
        ASSERT_NE(instance, nullptr);
        // Made on the heap, so the lists must end up on this heap too, which HeapOf checks below.
        ControlDefinition* record = qxvm::NewControlDefinition(heap, table, instance, c.typeCode);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(c.describe(record->Extension1), c.described);
        // The lists are freed one by one while the record is still there, as their addresses are
        // read from it; FreeDefinition comes after.
        for (const void* block : c.blocks(record->Extension1)) {
            EXPECT_EQ(qxvm::HeapOf(block), heap);
            QXVM_HeapFree(heap, const_cast<void*>(block));
        }
        qxvm::FreeDefinition(record);
        QXVM_DestroyInstance(table, instance);
        // Checked within the loop, so a block left behind is reported for the type that left it.
        EXPECT_EQ(qxvm::HeapBlockCount(heap), 0u);
    }
    EXPECT_EQ(BadFrees(), 0u);
}

// An external user object's window is of the class it names, in a copy of its own that outlives
// the instance; the fixed class names are shared by the records, which free none of them. A
// class nobody registered gets the run-time's placeholder window.
TEST_F(ControlDefinitions, AnExternalUserObjectIsOfItsOwnClass) {
    struct Case {
        const char* name;
        const char* objectType;  // null: left as it comes
        const char* className;
        const char* runtimeText;
        // The class the window really has once created. It differs from the record's text for
        // "gauge", which is not registered and so ends up as a "qxextern90" window.
        const char* windowClass;
    };
    // The class name counts only together with externalvisual!: uo_own names "Edit" but stays an
    // ordinary user object, and uo_unnamed is external but names nothing, so both get the shared
    // class text.
    const Case cases[] = {
        {"uo_ext", "externalvisual!", "Edit", "Edit", "Edit"},
        {"uo_gauge", "externalvisual!", "gauge", "gauge", "qxextern90"},
        {"uo_unnamed", "externalvisual!", nullptr, "fnudo390", "fnudo390"},
        {"uo_own", nullptr, "Edit", "fnudo390", "fnudo390"},
        {"uo_plain", nullptr, nullptr, "fnudo390", "fnudo390"},
    };
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    for (const Case& c : cases) {
        TypeId control = w.AddControl(c.name, QXVM_CLASS_USEROBJECT);
        if (c.objectType != nullptr) w.Set(control, "ObjectType", c.objectType);
        if (c.className != nullptr) w.Set(control, "ClassName", c.className);
    }
    RuntimeInstance* instance = QXVM_CreateInstance(table, w.Main());
    ControlDefinition* chain = QXVM_CtlOp103(&windowContext, instance, 0);
    // Destroyed before the chain is read, so a class name that still pointed into the instance
    // would no longer be valid in the checks below.
    QXVM_DestroyInstance(table, instance);
    // A popup that is never shown, of a system class, serves as parent for the control windows.
    HWND parent = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr, nullptr, nullptr);
    // The records come in the order in which the controls were added, so the walk along the chain
    // can go step by step with the cases.
    ControlDefinition* definition = chain;
    const char* shared = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(definition, nullptr);
        EXPECT_STREQ(definition->RuntimeText, c.runtimeText);
        if (std::string(c.runtimeText) == "fnudo390") {
            // Remembers the address of the first shared class text. The comparison after it is
            // between pointers, so an equal text in a second copy would fail.
            if (shared == nullptr) shared = definition->RuntimeText;
            EXPECT_EQ(definition->RuntimeText, shared);  // one text shared
        }
        HWND window = QXVM_CreateControlWindow(&windowContext, definition, parent);
        // Starts empty, so that a window that could not be made fails the comparison. The 32 bytes
        // are enough for the longest class name expected, with its end mark.
        char className[32] = "";
        GetClassNameA(window, className, sizeof className);
        EXPECT_STREQ(className, c.windowClass);
        // Frees the window's part only. The record stays, so its NextSibling can still be followed
        // on the next line, and the whole chain is freed after the loop.
        QXVM_FreeControlWindow(&windowContext, definition);
        definition = definition->NextSibling;
    }
    // Takes with it any child windows that still exist, before the records are freed.
    DestroyWindow(parent);
    qxvm::FreeDefinitionChain(chain);
    EXPECT_EQ(BadFrees(), 0u);
    EXPECT_EQ(qxvm::LiveBlockCount(), liveAfterSetUp);
}

// A tab of two pages, each a user object holding one button: the chain nests, outlives the
// instance, and is the caller's to free.
TEST_F(ControlDefinitions, ContainersChainTheirOwnControls) {
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    TypeId tab = w.AddControl("tab_1", QXVM_CLASS_TAB);
    // Added to the window between the tab and its pages. In the chain it must still follow the tab
    // as a sibling and not be mixed with the pages, which hang below the tab.
    TypeId button = w.AddControl("cb_after", QXVM_CLASS_COMMANDBUTTON);
    for (const char* page : {"tabpage_1", "tabpage_2"}) {
        TypeId pageClass = w.AddControl(page, QXVM_CLASS_USEROBJECT, tab);
        // Hung below the page's own class, so that the nesting is three deep: tab, page, button.
        w.AddControl((std::string("cb_") + page).c_str(), QXVM_CLASS_COMMANDBUTTON, pageClass);
    }
    w.Set(button, "X", "90");
    RuntimeInstance* instance = QXVM_CreateInstance(table, w.Main());
    ControlDefinition* chain = QXVM_CtlOp103(&windowContext, instance, 0);
    QXVM_DestroyInstance(table, instance);  // the chain stays readable

    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->TypeCode, QXVM_CLASS_TAB);
    ASSERT_NE(chain->NextSibling, nullptr);
    EXPECT_EQ(chain->NextSibling->TypeCode, QXVM_CLASS_COMMANDBUTTON);
    // The X of 90 set above arrives as 20: the record holds a converted value and not the
    // attribute as written.
    EXPECT_EQ(chain->NextSibling->X, 20);
    EXPECT_EQ(chain->NextSibling->FirstChild, nullptr);
    int pages = 0;
    // Walks the tab's children along their sibling links and counts them in the same step, so a
    // link that ended early or ran on would give a number other than 2.
    for (const ControlDefinition* page = chain->FirstChild; page != nullptr; page = page->NextSibling, ++pages) {
        EXPECT_EQ(page->TypeCode, QXVM_CLASS_USEROBJECT);
        EXPECT_STREQ(page->RuntimeText, "fnudo390");
        ASSERT_NE(page->FirstChild, nullptr);
        EXPECT_EQ(page->FirstChild->TypeCode, QXVM_CLASS_COMMANDBUTTON);
        // The list of a page's controls ends with its own button and does not run on into the
        // other page.
        EXPECT_EQ(page->FirstChild->NextSibling, nullptr);
    }
    EXPECT_EQ(pages, 2);
    // One call on the first record frees siblings and children at any depth used here, as the heap
    // count of 0 after it shows.
    qxvm::FreeDefinitionChain(chain);
    EXPECT_EQ(qxvm::HeapBlockCount(heap), 0u);
    EXPECT_EQ(BadFrees(), 0u);
    EXPECT_EQ(qxvm::LiveBlockCount(), liveAfterSetUp);
}

// A freed record may be given a new class name and extension record and be freed again. What it
// owns goes and the pointers are cleared, while the text that belongs to the instance stays. The
// instance is kept alive until the end because Text points into it.
TEST_F(ControlDefinitions, FreeingReleasesOnlyWhatTheRecordOwns) {
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    w.Set(w.AddControl("st_1", QXVM_CLASS_STATICTEXT), "Text", "Name:");
    RuntimeInstance* instance = QXVM_CreateInstance(table, w.Main());
    ControlDefinition* definition = QXVM_CtlOp103(&windowContext, instance, 0);
    ASSERT_NE(definition, nullptr);
    // A record the painter rebuilt holds a class name copied onto the painter heap.
    QXVM_FreeControlWindow(&windowContext, definition);
    // Unlike the fixed class names that records share, this is a copy on the heap that belongs to
    // the record, so freeing must release it.
    definition->RuntimeText = QXVM_HeapStrDup(heap, "Static", 0);
    definition->Extension1 = QXVM_HeapAlloc(heap, 28, 0);
    // Kept to show that freeing leaves the pointer itself in place, and not just an equal text.
    const char* text = definition->Text;
    QXVM_FreeControlWindow(&windowContext, definition);
    EXPECT_EQ(definition->RuntimeText, nullptr);
    EXPECT_EQ(definition->Extension1, nullptr);
    EXPECT_EQ(definition->Extension2, nullptr);
    EXPECT_STREQ(definition->Text, "Name:");  // the instance's text is left alone
    EXPECT_EQ(definition->Text, text);
    QXVM_FreeControlWindow(&windowContext, definition);  // again: nothing left to free
    // A null record is accepted and nothing happens.
    QXVM_FreeControlWindow(&windowContext, nullptr);
    QXVM_HeapFree(heap, definition);
    QXVM_DestroyInstance(table, instance);
    // Reaches 0 only if the copied class name and the extension block set by hand were both freed
    // along with the record.
    EXPECT_EQ(qxvm::HeapBlockCount(heap), 0u);
    EXPECT_EQ(BadFrees(), 0u);
    EXPECT_EQ(qxvm::LiveBlockCount(), liveAfterSetUp);
}

// A tab's record: the page shown first, creation on demand and the flags of its strip.
TEST_F(ControlDefinitions, ATabsRecordTakesItsAttributes) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> attributes;
        // Given in the order of the fields: flags, the tab selected, creation on demand. A tab
        // without attributes has no flags, selects tab 1 and does not create on demand, hence {0,
        // 1, 0}.
        TabDefinitionExtension record;
    };
    // In the second case four attributes share the flags word: hidden text, bold selection and
    // right alignment add a bit constant each, and the position adds entry 6 of the table.
    // SelectedTab and CreateOnDemand have fields of their own, 3 and 1.
    const Case cases[] = {
        {{}, {0, 1, 0}},
        {{{"SelectedTab", "3"}, {"CreateOnDemand", "true"}, {"ShowText", "false"}, {"BoldSelectedText", "true"},
          {"Alignment", "right!"}, {"TabPosition", "tabsonbottomandtop!"}},
         {QXVM_TABF_NO_TEXT | QXVM_TABF_BOLD_SELECTED | QXVM_TABF_ALIGN_RIGHT | QXVM_TabPositionBits[6], 3, 1}},
    };
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(made);
        TypeId control = w.AddControl(("tab_" + std::to_string(made++)).c_str(), QXVM_CLASS_TAB, w.Main());
        for (const auto& [name, value] : c.attributes) w.Set(control, name, value);
        RuntimeInstance* instance = QXVM_CreateInstance(table, control);
        ASSERT_NE(instance, nullptr);
        ControlDefinition definition{};
        QXVM_InitControlDefinition(table, instance, QXVM_CLASS_TAB, &definition);
        const auto* record = static_cast<const TabDefinitionExtension*>(definition.Extension1);
        ASSERT_NE(record, nullptr);
        // Puts the three fields into a list of one type, so that a failure prints them side by
        // side. The cast is needed because braces do not accept a narrowing from the signed tab
        // number.
        EXPECT_EQ(std::vector<DWORD>({record->TabFlags, DWORD(record->SelectedTab), record->CreateOnDemand}),
                  std::vector<DWORD>({c.record.TabFlags, DWORD(c.record.SelectedTab), c.record.CreateOnDemand}));
        QXVM_FreeControlWindow(&windowContext, &definition);
        QXVM_DestroyInstance(table, instance);
    }
}

}  // namespace
