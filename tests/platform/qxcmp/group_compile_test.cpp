/*
 * Compiles the source texts of windows, menus, structures, applications and functions into a class
 * table and checks the classes, the texts handed back and the entries stored. A test mostly writes
 * an entry with Store, loads it with Load or LoadWindow, and compares a one-line description of a
 * class or the joined source of its group. Other tests build classes directly, hand them texts and
 * compile those, or compile a text over a group already held. Class table, compiler and library
 * file belong to the fixture; several tests drop table and compiler and make new ones, so that the
 * next load has to read the file.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/qxcmp/qxcmp.h"
#include "platform/qxcmp/source_model.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/class_model.h"
#include "platform/qxvm/type_codes.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/library_operations.h"
#include "platform/qxvm/runtime_instance.h"
#include "platform/qxvm/source_handover.h"
#include "tests/platform/qxcmp/expected_sources.h"
#include "tests/support/library_entries.h"
#include "tests/support/temporary_directory.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using qxtest::SourceLines;

// A class table with its compiler and one library file.
class GroupCompile : public ::testing::Test {
protected:
    // The compiler is created on the table, so the table comes first. The library file starts
    // without entries; tests add theirs with Store.
    GroupCompile() {
        QXVM_LibCreate(nullptr, library.c_str(), 0);
        table = QXVM_CreateClassTable();
        compiler = QXCMP_CreateCompiler(table);
    }
    // Takes down whatever pair the members point to at the end, the compiler before its table. A
    // test that replaces them must destroy the old pair itself and leave a valid new one here.
    ~GroupCompile() override {
        QXCMP_DestroyCompiler(compiler);
        QXVM_DestroyClassTable(table);
    }

    // Writes the text as one entry and closes both entry and library, so that a later load opens
    // the file afresh. The result of closing the entry is checked with the library's error text. A
    // failed ASSERT here leaves this helper, not the test that called it.
    void Store(const std::string& entry, const std::string& text) {
        QXVM_LIBRARY file = QXVM_LibOpen(nullptr, library.c_str(), QXVM_LIB_WRITE, 0);
        ASSERT_EQ(QXVM_LibEntryOpen(file, entry.c_str(), QXVM_LIB_WRITE, 0), 0);
        QXVM_LibEntryWrite(file, text.data(), DWORD(text.size()));
        ASSERT_EQ(QXVM_LibEntryClose(file), 0) << QXVM_LibErrorText();
        QXVM_LibClose(file);
    }

    std::string Entry(const std::string& entry) { return qxtest::LibraryEntryText(library, entry); }

    // Compiles a text into the class, as the painters hand their text over a character at a time.
    int CompileText(TypeId id, const std::string& source) {
        // Static, since the compiler takes a function without a context argument and only a lambda
        // without captures converts to one. The zero character ends the text. One text can be fed
        // at a time, so this must not be called from within itself.
        static std::string text;
        static size_t at;
        text = source;
        at = 0;
        QXCMP_ResetErrors(compiler);
        return QXCMP_CompileText(compiler, id, [] { return at < text.size() ? text[at++] : '\0'; });
    }

    // Loads by name from the fixture's library; a failure gives the none class, with the reason in
    // the library error text. The group is optional: without a pointer it goes into a local that
    // is dropped.
    TypeId Load(const char* name, WORD typeCode, WORD* group = nullptr) {
        WORD ignored = 0;
        return QXVM_ClassOp2069(table, name, library.c_str(), group == nullptr ? &ignored : group, typeCode);
    }

    // Stores a window's text as its entry and loads it: the group it is in.
    WORD LoadWindow(const char* name, const std::string& text) {
        // The suffix .srw belongs to the window type code passed to Load below; the two must agree
        // or the entry is not found.
        Store(std::string(name) + ".srw", text);
        WORD group = 0;
        EXPECT_FALSE(QXVM_IsNoneClass(Load(name, QXVM_CLASS_WINDOW, &group))) << QXVM_LibErrorText();
        return group;
    }

    // Gives a reference to the live record in the table, so it ends with the table or its group.
    // For a missing class the check fails and a shared empty record is returned, which lets the
    // test run on without a null reference.
    qxvm::ClassRecord& Class(WORD group, const char* name) {
        qxvm::ClassRecord* record = qxvm::ModelOf(table).FindInGroup(group, name);
        EXPECT_NE(record, nullptr) << name;
        static qxvm::ClassRecord none;
        return record == nullptr ? none : *record;
    }

    std::string NameOf(TypeId id) {
        const char* name = QXVM_GetClassName(table, id);
        return name == nullptr ? "<none>" : name;
    }

    // "name ancestor within", and the override and control texts of a class.
    std::string Describe(WORD group, const char* name) {
        // For example "cb_1 from cb_1 within w_desc; Text=Yes". The properties are those the class
        // sets itself, not what it inherits, and they come in the order kept, so comparing the
        // text checks their order as well. Control words count within the group and need its
        // number to make a type id.
        qxvm::ClassRecord& record = Class(group, name);
        std::string text = record.name + " from " + NameOf(record.ancestor);
        if (!QXVM_IsNoneClass(record.outer)) text.append(" within ").append(NameOf(record.outer));
        for (const auto& [property, value] : record.overrides) text.append("; ").append(property).append("=").append(value);
        if (!record.Controls().empty()) {
            text += "; controls";
            for (WORD word : record.Controls()) text.append(" ").append(NameOf(QXVM_MakeTypeId(group, word)));
        }
        return text;
    }

    // Looks a routine up by name, an event or a function alike, and gives its number; 0xFFFF
    // stands for a missing class or a missing routine.
    WORD Number(TypeId id, const char* routine) {
        qxvm::ClassRecord* record = qxvm::ModelOf(table).Find(id);
        const qxvm::Routine* found = record == nullptr ? nullptr : qxvm::ModelOf(table).FindRoutineByName(*record, routine);
        return found == nullptr ? 0xFFFF : found->number;
    }

    // Joins the texts a group hands back, in the order given, so that one comparison with the
    // stored source shows a part that is lost, doubled or misplaced.
    std::string Handed(WORD group) {
        std::string text;
        for (std::string_view part : qxvm::HandedTexts(table, group)) text += part;
        return text;
    }

    // Members are initialised in the order declared, so the directory must stand before the
    // library path built from it, and both are ready when the constructor's body creates the file.
    qxtest::TemporaryDirectory directory;
    std::string library = (directory / "app.qxl").string();
    ClassTableRecord* table;
    CompilerRecord* compiler;
};

TEST_F(GroupCompile, CompilesTheWindowWritersTextsWhole) {
    Store("w_two.srw", qxtest::kWTwoSource);
    Store("w_desc.srw", qxtest::kWDescSource);
    Store("w_frame.srw", qxtest::kWFrameSource);
    WORD two = 0, desc = 0, frame = 0;
    // w_two goes in first, so that w_desc finds its ancestor already in the table.
    ASSERT_FALSE(QXVM_IsNoneClass(Load("w_two", QXVM_CLASS_WINDOW, &two))) << QXVM_LibErrorText();
    ASSERT_FALSE(QXVM_IsNoneClass(Load("w_desc", QXVM_CLASS_WINDOW, &desc))) << QXVM_LibErrorText();
    ASSERT_FALSE(QXVM_IsNoneClass(Load("w_frame", QXVM_CLASS_WINDOW, &frame))) << QXVM_LibErrorText();

    struct ClassCase {
        WORD* group;
        const char* name;
        const char* described;
    };
    // The descendant's line shows Title alone, although w_two sets Width and Height: inherited
    // values are not copied down. Its cb_1 derives from the cb_1 of w_two, while cb_3, which is
    // new there, derives from the system's commandbutton.
    const ClassCase cases[] = {
        {&two, "w_two", "w_two from window; Width=1200; Height=800; Title=Two \"buttons\"; controls cb_1 cb_2"},
        {&two, "cb_1", "cb_1 from commandbutton within w_two; X=40; Y=30; Text=OK"},
        {&two, "cb_2", "cb_2 from commandbutton within w_two; X=300; Text=Cancel; Cancel=true"},
        {&desc, "w_desc", "w_desc from w_two; Title=Descendant; controls cb_1 cb_2 cb_3"},
        {&desc, "cb_1", "cb_1 from cb_1 within w_desc; Text=Yes"},
        {&desc, "cb_3", "cb_3 from commandbutton within w_desc; X=560; Text=Help"},
        {&frame, "w_frame", "w_frame from window; WindowType=mdi!; MenuName=m_main; controls mdi_1 cb_1"},
        {&frame, "mdi_1", "mdi_1 from mdiclient within w_frame; BackColor=268435456"},
    };
    for (const ClassCase& c : cases) EXPECT_EQ(Describe(*c.group, c.name), c.described);
    // For the cb_1 of w_desc the call answers with a type id, that of w_two's main class: the
    // window where the button's ancestor stands, not the one the button is in.
    EXPECT_EQ(QXVM_GetClassGroup(table, Class(desc, "cb_1").id), QXVM_FindClassInGroup(table, two, "w_two"));

    // The texts are handed over again as the writer hands them: stored again, they are the same.
    EXPECT_EQ(Handed(two), qxtest::kWTwoSource);
    EXPECT_EQ(Handed(desc), qxtest::kWDescSource);
    // The forward section is kept by the group and names the types without their properties; the
    // declaration checked next belongs to the single control and has them.
    EXPECT_EQ(qxvm::ModelOf(table).FindGroup(two)->forwardSource->view(),
              SourceLines({"global type w_two from window", "end type", "type cb_1 from commandbutton within w_two",
                           "end type", "type cb_2 from commandbutton within w_two", "end type"}));
    EXPECT_EQ(*Class(two, "cb_2").source.Get(qxvm::HandedSource::kDeclaration),
              SourceLines({"type cb_2 from commandbutton within w_two", "integer X = 300", "string Text = \"Cancel\"",
                           "boolean Cancel = true", "end type"}));

    RuntimeInstance* instance = QXVM_CreateInstance(table, QXVM_FindClassInGroup(table, desc, "w_desc"));
    ASSERT_NE(instance, nullptr);
    std::vector<std::string> children;
    for (RuntimeInstance* child : instance->children) children.push_back(NameOf(QXVM_GetInstanceClass(table, child)));
    EXPECT_EQ(children, (std::vector<std::string>{"cb_1", "cb_2", "cb_3"}));
    QXVM_DestroyInstance(table, instance);
}

// A descendant of w_two that declares the block of one of its buttons and adds one.
std::string WHalfSource() {
    // The create script runs the ancestor's first, so UpperBound(this.Control) counts w_two's two
    // buttons and cb_3 goes to place 3. The name w_two`cb_1 means the cb_1 of w_two. cb_2 is not
    // mentioned, so its class in w_half has to come from the ancestor.
    return SourceLines({"global type w_half from w_two", "end type", "type cb_3 from commandbutton within w_half", "end type",
                        "global type w_half from w_two", "cb_3 cb_3", "end type", "global w_half w_half",
                        "on w_half.create", "int iCurrent", "call super::create", "this.cb_3=create cb_3",
                        "iCurrent=UpperBound(this.Control)", "this.Control[iCurrent+1]=this.cb_3", "end on",
                        "type cb_1 from w_two`cb_1 within w_half", "integer X = 7", "end type",
                        "type cb_3 from commandbutton within w_half", "end type"});
}

// A descendant's controls are its ancestor's, each a class of its own whether its text declares
// it (with the grave accent) or not, then those its create script adds; the same one level
// further down. Its instance holds instances of those classes in that order.
TEST_F(GroupCompile, ADescendantHoldsItsAncestorsControlsThenItsOwn) {
    Store("w_two.srw", qxtest::kWTwoSource);
    Store("w_half.srw", WHalfSource());
    Store("w_bare.srw", SourceLines({"global type w_bare from w_two", "end type", "global type w_bare from w_two",
                                     "end type", "global w_bare w_bare"}));
    Store("w_deep.srw",
          SourceLines({"global type w_deep from w_half", "end type", "type cb_4 from commandbutton within w_deep", "end type",
                       "global type w_deep from w_half", "cb_4 cb_4", "end type", "global w_deep w_deep",
                       "on w_deep.create", "int iCurrent", "call super::create", "this.cb_4=create cb_4",
                       "iCurrent=UpperBound(this.Control)", "this.Control[iCurrent+1]=this.cb_4", "end on",
                       "type cb_3 from w_half`cb_3 within w_deep", "integer X = 9", "end type",
                       "type cb_4 from commandbutton within w_deep", "end type"}));
    struct Case {
        const char* window;
        std::vector<std::string> described;  // the window, then each control
    } const cases[] = {
        {"w_half", {"w_half from w_two; controls cb_1 cb_2 cb_3", "cb_1 from cb_1 within w_half; X=7",
                    "cb_2 from cb_2 within w_half", "cb_3 from commandbutton within w_half"}},
        {"w_bare", {"w_bare from w_two; controls cb_1 cb_2", "cb_1 from cb_1 within w_bare", "cb_2 from cb_2 within w_bare"}},
        {"w_deep", {"w_deep from w_half; controls cb_1 cb_2 cb_3 cb_4", "cb_1 from cb_1 within w_deep",
                    "cb_2 from cb_2 within w_deep", "cb_3 from cb_3 within w_deep; X=9", "cb_4 from commandbutton within w_deep"}},
    };
    // The cases share one table, so w_half is already held when w_deep, which derives from it, is
    // loaded.
    for (const Case& c : cases) {
        WORD group = 0;
        TypeId window = Load(c.window, QXVM_CLASS_WINDOW, &group);
        ASSERT_FALSE(QXVM_IsNoneClass(window)) << c.window << ": " << QXVM_LibErrorText();
        // The list starts with the window and is then filled from the instance's children.
        // Comparing it therefore checks the description of each class and the order in which the
        // instance holds them.
        std::vector<std::string> described{Describe(group, c.window)};
        RuntimeInstance* instance = QXVM_CreateInstance(table, window);
        ASSERT_NE(instance, nullptr);
        for (RuntimeInstance* child : instance->children) {
            TypeId id = QXVM_GetInstanceClass(table, child);
            // The class of a child must lie in the loaded window's own group, also for a control
            // that its text does not mention and that comes from the ancestor.
            EXPECT_EQ(QXVM_GroupWord(id), group) << NameOf(id);
            described.push_back(Describe(group, NameOf(id).c_str()));
        }
        QXVM_DestroyInstance(table, instance);
        EXPECT_EQ(described, c.described);
    }
}

// A descendant held while its ancestor is compiled anew takes up the ancestor's controls as they
// are now when it is opened again: a class of its own for the new one, none listed for the one
// dropped, its own control last.
TEST_F(GroupCompile, AHeldDescendantOpenedAgainHasItsAncestorsControlsAsTheyAreNow) {
    Store("w_two.srw", qxtest::kWTwoSource);
    Store("w_half.srw", WHalfSource());
    WORD two = 0, half = 0;
    ASSERT_FALSE(QXVM_IsNoneClass(Load("w_two", QXVM_CLASS_WINDOW, &two))) << QXVM_LibErrorText();
    ASSERT_FALSE(QXVM_IsNoneClass(Load("w_half", QXVM_CLASS_WINDOW, &half))) << QXVM_LibErrorText();
    ASSERT_EQ(Describe(half, "w_half"), "w_half from w_two; controls cb_1 cb_2 cb_3");
    // The new text keeps cb_1, drops cb_2 and adds sle_1.
    const std::string twoAgain = SourceLines(
        {"global type w_two from window", "end type", "type cb_1 from commandbutton within w_two", "end type",
         "type sle_1 from singlelineedit within w_two", "end type", "global type w_two from window", "cb_1 cb_1",
         "sle_1 sle_1", "end type", "global w_two w_two", "on w_two.create", "this.cb_1=create cb_1",
         "this.sle_1=create sle_1", "this.Control[]={this.cb_1,&", "this.sle_1}", "end on",
         "type cb_1 from commandbutton within w_two", "end type", "type sle_1 from singlelineedit within w_two", "end type"});
    // Compiles the text straight into the group already held, without going through the library;
    // an empty list of faults means that it was taken.
    ASSERT_TRUE(qxcmp::CompileEntryText(table, two, twoAgain).empty());
    EXPECT_EQ(Describe(half, "w_half"), "w_half from w_two; controls cb_1 cb_2 cb_3");  // held as it was
    WORD again = 0;
    // Opening a held window again gives the class and group it had, so ids taken earlier stay good
    // while the controls behind them are brought up to date.
    EXPECT_EQ(Load("w_half", QXVM_CLASS_WINDOW, &again), QXVM_FindClassInGroup(table, half, "w_half"));
    EXPECT_EQ(again, half);
    EXPECT_EQ(Describe(half, "w_half") + " | " + Describe(half, "sle_1"),
              "w_half from w_two; controls cb_1 sle_1 cb_3 | sle_1 from sle_1 within w_half");
}

// An entry's texts go back to each class whole wherever its parts lie: side by side in the
// writer's order (kept once, each class's parts where they lie in one block, a control's type
// block spliced from its forward line), one class's parts apart, or a body between them. A
// class handed a new text has it alone, and the others keep theirs.
TEST_F(GroupCompile, AnEntrysTextsGoBackToEachClassWholeWhereverItsPartsLie) {
    // The entry is cut into named pieces so that each case can join them in another order, and the
    // checks below can ask for one piece at a time.
    const std::string forward = SourceLines({"global type w_t from window", "end type", "type cb_1 from commandbutton within w_t", "end type"});
    const std::string main = SourceLines({"global type w_t from window", "cb_1 cb_1", "end type", "global w_t w_t"});
    const std::string create = SourceLines({"on w_t.create", "this.cb_1=create cb_1", "this.Control[]={this.cb_1}", "end on"});
    const std::string destroy = SourceLines({"on w_t.destroy", "destroy(this.cb_1)", "end on"});
    const std::string button = SourceLines({"type cb_1 from commandbutton within w_t", "integer X = 40", "end type"});
    const std::string body = SourceLines({"event cb_1::clicked;beep(1)", "end event"});
    const struct {
        const char* label;
        std::string text;
        bool keptOnce;
    } cases[] = {
        {"writer's order", forward + main + create + destroy + button, true},
        {"a class's parts apart", forward + main + button + create + destroy, false},
        {"a body between", forward + main + create + body + destroy + button, false},
        {"a body after", forward + main + create + destroy + button + body, true},
    };
    using Part = qxvm::HandedSource::Part;
    auto text = [&](WORD group, const char* name, Part part) {
        auto found = Class(group, name).source.Get(part);
        return found ? std::string(*found) : "<none>";
    };
    for (const auto& c : cases) {
        const WORD group = LoadWindow("w_t", c.text);
        EXPECT_EQ(Class(group, "cb_1").source.Spliced(), c.keptOnce) << c.label;
        const std::string_view forwardKept = qxvm::ModelOf(table).FindGroup(group)->forwardSource->view();
        EXPECT_EQ(forwardKept, forward) << c.label;
        EXPECT_EQ(text(group, "w_t", qxvm::HandedSource::kDeclaration), main) << c.label;
        EXPECT_EQ(text(group, "w_t", qxvm::HandedSource::kCreate), create) << c.label;
        EXPECT_EQ(text(group, "w_t", qxvm::HandedSource::kDestroy), destroy) << c.label;
        EXPECT_EQ(text(group, "cb_1", qxvm::HandedSource::kDeclaration), button) << c.label;
        // Whatever the order in the entry, the group hands its texts back in the writer's order.
        // The event body is not among them, so the two cases that have one expect the same text as
        // the others.
        EXPECT_EQ(Handed(group), forward + main + create + destroy + button) << c.label;
        // Compares addresses, not contents: when the parts are kept once, the main declaration
        // begins at the very byte where the forward section ends, so both are views into one block
        // of text.
        const bool adjacent = Class(group, "w_t").source.Get(qxvm::HandedSource::kDeclaration)->data() == forwardKept.data() + forwardKept.size();
        EXPECT_EQ(adjacent, c.keptOnce) << c.label;

        const std::string changed = SourceLines({"type cb_1 from commandbutton within w_t", "integer X = 41", "end type"});
        // The mask has one bit for each part handed over, and the three texts stand in the order
        // declaration, create, destroy. Parts whose bit is not set are passed as nullopt and stay
        // as they were.
        ASSERT_TRUE(qxvm::HandClassTexts(table, Class(group, "cb_1").id, 1u << qxvm::HandedSource::kDeclaration,
                                         {std::string_view(changed), std::nullopt, std::nullopt}));
        EXPECT_EQ(Handed(group), forward + main + create + destroy + changed) << c.label;
        // A held window is not read from the library again, so the next case, which stores another
        // text under the same name, needs an empty table.
        QXCMP_DestroyCompiler(compiler);
        QXVM_DestroyClassTable(table);
        table = QXVM_CreateClassTable();
        compiler = QXCMP_CreateCompiler(table);
    }
}

// An application's structure and global variables go back to their slots whether the structure's
// body stands in the forward section (as a text typed by hand has it) or after the global
// variables (as the painter writes it): written again as the painter writes it, with the
// forward section anew and the main block, the text holds each of them once.
TEST_F(GroupCompile, AnApplicationsStructureAndGlobalsGoBackToTheirOwnSlots) {
    // The pieces of the entry: the application's forward line, the structure's forward line, the
    // five global variables, the structure's body and the main block.
    const std::string head = SourceLines({"global type a_t from application", "end type"});
    const std::string structureLine = SourceLines({"type s_pair from structure within a_t", "end type"});
    const std::string globals = SourceLines({"global transaction sqlca", "global dynamicdescriptionarea sqlda",
                                             "global dynamicstagingarea sqlsa", "global error error", "global message message"});
    const std::string body = SourceLines({"type s_pair from structure within a_t", "long first", "long second", "end type"});
    const std::string main = SourceLines({"global type a_t from application", "end type", "global a_t a_t"});
    // The painter's order, which is both the first case and the result expected after the texts
    // are handed over anew.
    const std::string written = head + structureLine + globals + body + main;
    const struct {
        const char* label;
        std::string text;
        std::string forward;
        std::string mainDeclaration;
    } cases[] = {
        {"the painter's text", written, head + structureLine + globals, main},
        {"the body in the forward section", head + body + globals + main, head, globals + main},
    };
    using Part = qxvm::HandedSource::Part;
    auto text = [&](WORD group, const char* name, Part part) {
        auto found = Class(group, name).source.Get(part);
        return found ? std::string(*found) : "<none>";
    };
    for (const auto& c : cases) {
        Store("a_t.sra", c.text);
        WORD group = 0;
        ASSERT_FALSE(QXVM_IsNoneClass(Load("a_t", QXVM_CLASS_APPLICATION, &group))) << c.label << QXVM_LibErrorText();
        EXPECT_EQ(qxvm::ModelOf(table).FindGroup(group)->forwardSource->view(), c.forward) << c.label;
        EXPECT_EQ(text(group, "s_pair", qxvm::HandedSource::kDeclaration), body) << c.label;
        EXPECT_EQ(text(group, "a_t", qxvm::HandedSource::kDeclaration), c.mainDeclaration) << c.label;
        EXPECT_EQ(Handed(group), c.text) << c.label;

        const std::string forward = head + structureLine + globals;
        // Lengths include the terminating zero. In the second case the globals lay in the main
        // declaration: setting the forward section with them, then the main block without them,
        // leaves one copy. The structure's body is not handed over and must come from its own
        // slot.
        ASSERT_TRUE(QXVM_SetClassForwardSource(table, group, forward.c_str(), DWORD(forward.size() + 1)));
        ASSERT_TRUE(QXVM_AddClassDeclSource(table, Class(group, "a_t").id, main.c_str(), DWORD(main.size() + 1)));
        EXPECT_EQ(Handed(group), written) << c.label;
        QXCMP_DestroyCompiler(compiler);
        QXVM_DestroyClassTable(table);
        table = QXVM_CreateClassTable();
        compiler = QXCMP_CreateCompiler(table);
    }
}

// The non-visual object of a loaded window gets its instance from the window's create script as
// the writer writes it ("this.NAME=create NAME", the class its own nested one); a control's
// create statement makes none, and reading the create scripts leaves the controls' type blocks
// as they were kept.
TEST_F(GroupCompile, ALoadedWindowsCreateScriptMakesItsNonVisualObjects) {
    // The create script makes both members but puts cb_1 alone into Control, which is how the text
    // sets the transaction n_tr apart from the button.
    const std::string text = SourceLines({
        "global type w_nv from window", "end type", "type cb_1 from commandbutton within w_nv", "end type",
        "type n_tr from transaction within w_nv", "end type", "global type w_nv from window", "cb_1 cb_1", "n_tr n_tr",
        "end type", "global w_nv w_nv", "on w_nv.create", "this.cb_1=create cb_1",
        "this.n_tr=create n_tr", "this.Control[]={this.cb_1}", "end on",
        "on w_nv.destroy", "destroy(this.cb_1)", "destroy(this.n_tr)", "end on",
        "type cb_1 from commandbutton within w_nv", "integer X = 10", "end type",
        "type n_tr from transaction within w_nv descriptor \"qx_nvo\" = \"true\" ", "end type"});
    const WORD group = LoadWindow("w_nv", text);
    // Must hold before the instance is made, or the last check of the test could not tell whether
    // making it changed how the block is kept.
    ASSERT_TRUE(Class(group, "cb_1").source.Spliced());
    RuntimeInstance* instance = QXVM_CreateInstance(table, QXVM_FindClassInGroup(table, group, "w_nv"));
    ASSERT_NE(instance, nullptr);
    const struct {
        const char* variable;
        const char* madeClass;  // null: the variable holds no instance
    } cases[] = {{"n_tr", "n_tr"}, {"cb_1", nullptr}};
    for (const auto& c : cases) {
        InstanceVariableRecord* record = QXVM_ClassOp2396(table, instance, c.variable);
        RuntimeInstance* member = record == nullptr ? nullptr : QXVM_ClassOp2006(table, instance, record->Variable);
        QXVM_ContextFree(table, record);
        EXPECT_EQ(member == nullptr ? "<none>" : NameOf(QXVM_GetInstanceClass(table, member)),
                  c.madeClass == nullptr ? "<none>" : c.madeClass)
            << c.variable;
    }
    QXVM_DestroyInstance(table, instance);
    EXPECT_TRUE(Class(group, "cb_1").source.Spliced()) << "reading the create scripts laid a type block out whole";
}

// Controls' type blocks are kept spliced where that saves room: the line each begins with as
// the forward section declares it, the lines it ends with as an earlier control of its ancestor
// ends (cb_3 ends unlike cb_1: cb_4 ends as cb_3 does). Every text reads whole, in copies of the group too, and a control handed a new type
// block keeps its create script.
TEST_F(GroupCompile, ControlTypeBlocksKeptSplicedReadWhole) {
    // Gives the two lines with which the forward section declares one control. They have to match
    // the first line of the control's block, since that is the line left out when the block is
    // kept spliced.
    auto forwardLines = [](const char* name, const char* ancestor) {
        return std::string("type ").append(name).append(" from ").append(ancestor).append(" within w_s\r\nend type\r\n");
    };
    const std::string forward = SourceLines({"global type w_s from window", "end type"}) + forwardLines("cb_1", "commandbutton") +
                                forwardLines("cb_2", "commandbutton") + forwardLines("sle_1", "singlelineedit") +
                                forwardLines("cb_3", "commandbutton");
    const std::string main = SourceLines({"global type w_s from window", "cb_1 cb_1", "cb_2 cb_2", "sle_1 sle_1", "cb_3 cb_3", "st_1 st_1",
                                          "end type", "global w_s w_s"});
    const std::string create = SourceLines({"on w_s.create", "this.cb_1=create cb_1", "this.cb_2=create cb_2", "this.sle_1=create sle_1",
                                            "this.cb_3=create cb_3", "this.st_1=create st_1",
                                            "this.Control[]={this.cb_1,this.cb_2,this.sle_1,this.cb_3,this.st_1}", "end on"});
    const std::string destroy = SourceLines({"on w_s.destroy", "destroy(this.cb_1)", "end on"});
    // Neither st_1 nor cb_4 has a forward line. st_1 is the one statictext, so it has no earlier
    // ending to share either and is kept whole; cb_4 can still take its ending from cb_3.
    const struct {
        const char* name;
        std::string block;
        bool spliced;
    } controls[] = {
        {"cb_1", SourceLines({"type cb_1 from commandbutton within w_s", "integer X = 10", "integer Y = 20", "integer Width = 80", "string Text = \"OK\"", "end type"}), true},
        {"cb_2", SourceLines({"type cb_2 from commandbutton within w_s", "integer X = 110", "integer Y = 20", "integer Width = 80", "string Text = \"OK\"", "end type"}), true},
        {"sle_1", SourceLines({"type sle_1 from singlelineedit within w_s", "integer X = 10", "string Text = \"text\"", "end type"}), true},
        {"cb_3", SourceLines({"type cb_3 from commandbutton within w_s", "boolean Default = true", "boolean Cancel = true", "end type"}), true},
        {"st_1", SourceLines({"type st_1 from statictext within w_s", "string Text = \"label\"", "end type"}), false},  // no forward line
        {"cb_4", SourceLines({"type cb_4 from commandbutton within w_s", "boolean Default = true", "boolean Cancel = true", "end type"}), true},  // its ending alone
    };
    // A create script belonging to cb_2 itself, placed straight after its type block. It is there
    // to show that reading or replacing the block does not lose it.
    const std::string buttonCreate = SourceLines({"on cb_2.create", "TriggerEvent( this, \"constructor\" )", "end on"});
    std::string text = forward + main + create + destroy;
    for (const auto& control : controls) text.append(control.block).append(control.name == std::string_view("cb_2") ? buttonCreate : "");

    const WORD group = LoadWindow("w_s", text);
    EXPECT_FALSE(Class(group, "w_s").source.Spliced());
    // Has to come before a declaration is read, because reading a spliced one lays it out whole
    // and it then no longer counts as spliced.
    for (const auto& control : controls) EXPECT_EQ(Class(group, control.name).source.Spliced(), control.spliced) << control.name;
    // The copy is taken while the controls are still spliced. The loop below reads the originals
    // and so lays them out, yet the copy's cb_2 is still spliced afterwards: the two do not share
    // that state.
    const WORD copy = QXVM_GroupOp2018(table, group, "w_copy", library.c_str());
    ASSERT_NE(copy, QXVM_NO_GROUP);
    for (const auto& control : controls) {
        EXPECT_EQ(*Class(group, control.name).source.Get(qxvm::HandedSource::kDeclaration), control.block) << control.name;
        EXPECT_FALSE(Class(group, control.name).source.Spliced()) << control.name;
    }
    EXPECT_EQ(*Class(group, "cb_2").source.Get(qxvm::HandedSource::kCreate), buttonCreate);
    EXPECT_EQ(Handed(group), text);
    EXPECT_EQ(Class(copy, "cb_2").source.Spliced(), true) << "a copy keeps its own reading";
    EXPECT_EQ(Handed(copy), text);

    // Read afresh, a spliced control handed its type block alone keeps its create script, and
    // one handed a destroy script alone keeps its type block.
    QXCMP_DestroyCompiler(compiler);
    QXVM_DestroyClassTable(table);
    table = QXVM_CreateClassTable();
    compiler = QXCMP_CreateCompiler(table);
    const WORD again = LoadWindow("w_s", text);
    const std::string changed = SourceLines({"type cb_2 from commandbutton within w_s", "integer X = 111", "end type"});
    const std::string buttonDestroy = SourceLines({"on cb_1.destroy", "end on"});
    // The first call sets the declaration bit for cb_2, the second the destroy bit for cb_1, so
    // either call leaves the other parts of its control alone.
    ASSERT_TRUE(qxvm::HandClassTexts(table, Class(again, "cb_2").id, 1u << qxvm::HandedSource::kDeclaration,
                                     {std::string_view(changed), std::nullopt, std::nullopt}));
    ASSERT_TRUE(qxvm::HandClassTexts(table, Class(again, "cb_1").id, 1u << qxvm::HandedSource::kDestroy,
                                     {std::nullopt, std::nullopt, std::string_view(buttonDestroy)}));
    // The expected text is made from the original by two edits: the block of cb_2 is exchanged
    // while the create script after it stays, and cb_1's destroy script goes in directly behind
    // cb_1's block.
    std::string expected = text;
    expected.replace(expected.find(controls[1].block), controls[1].block.size(), changed);
    expected.insert(expected.find(controls[0].block) + controls[0].block.size(), buttonDestroy);
    EXPECT_EQ(Handed(again), expected);
}

// The handed texts are laid out in the entry text's own bytes: a control kept spliced whose
// own bytes begin its block (it has no forward line) and lie where they are to go, its splice
// before them, reads whole, with every text of the group after it.
TEST_F(GroupCompile, AControlKeptSplicedWhereItsOwnBytesLieReadsWhole) {
    // Both buttons end with these four lines, so the second can take them from the first. The
    // forward section names neither button, so their first lines cannot be shared.
    const std::string ending = SourceLines({"integer Width = 80", "integer Height = 24", "string Text = \"OK\"", "end type"});
    auto block = [&](const char* name, const char* x) {
        return std::string("type ").append(name).append(" from commandbutton within w_p\r\ninteger X = ").append(x).append("\r\n") + ending;
    };
    const std::string a = block("cb_a", "10"), b = block("cb_b", "110");
    const std::string text =
        SourceLines({"global type w_p from window", "end type", "global type w_p from window", "cb_a cb_a", "cb_b cb_b", "end type",
                     "global w_p w_p", "on w_p.create", "this.cb_a=create cb_a", "this.cb_b=create cb_b",
                     "this.Control[]={this.cb_a,this.cb_b}", "end on", "on w_p.destroy", "destroy(this.cb_a)", "destroy(this.cb_b)",
                     "end on"}) +
        a + b + SourceLines({"event cb_b::clicked;beep(1)", "end event"});
    const WORD group = LoadWindow("w_p", text);
    EXPECT_FALSE(Class(group, "cb_a").source.Spliced());
    EXPECT_TRUE(Class(group, "cb_b").source.Spliced());
    // The whole group is read before the single declarations: asking for cb_b first would lay its
    // block out, and this call would no longer meet the spliced form. The event body at the end is
    // not a handed text, so the expected text stops before it.
    EXPECT_EQ(Handed(group), text.substr(0, text.find("event cb_b::clicked")));
    EXPECT_EQ(*Class(group, "cb_b").source.Get(qxvm::HandedSource::kDeclaration), b);
    EXPECT_EQ(*Class(group, "cb_a").source.Get(qxvm::HandedSource::kDeclaration), a);
}

TEST_F(GroupCompile, AGroupNotInTheTableIsLoadedFromTheFirstLibraryOfTheSearchListHoldingIt) {
    const std::string first = (directory / "first.qxl").string();
    // This library has no entries, so the search finds nothing in it and has to go on to the
    // second one on the list.
    QXVM_LibCreate(nullptr, first.c_str(), 0);
    Store("w_two.srw", qxtest::kWTwoSource);
    const char* const searchList[] = {first.c_str(), library.c_str()};
    QXVM_SetLibraryList(table, searchList, 2);

    // With no library named, the lookup goes through the table's search list, and the name is
    // again matched in either case.
    WORD found = QXVM_FindGroup(table, nullptr, "W_TWO", QXVM_CLASS_WINDOW);
    ASSERT_NE(found, QXVM_NO_GROUP) << QXVM_LibErrorText();
    EXPECT_FALSE(QXVM_IsNoneClass(QXVM_FindClassInGroup(table, found, "w_two")));
    EXPECT_EQ(QXVM_FindGroup(table, nullptr, "w_two", QXVM_CLASS_WINDOW), found) << "held now: not loaded again";
    EXPECT_EQ(QXVM_FindGroup(table, nullptr, "w_none", QXVM_CLASS_WINDOW), QXVM_NO_GROUP);
    EXPECT_EQ(QXVM_FindGroup(table, nullptr, "m_none", QXVM_CLASS_MENU), QXVM_NO_GROUP);
}

// A load of an entry that is not there says so, whatever an earlier library operation left.
TEST_F(GroupCompile, ALoadThatFindsNoEntrySaysWhy) {
    // The path of a file that is not created, so the load fails at the library and not at the
    // entry.
    const std::string missing = (directory / "missing.qxl").string();
    const struct {
        std::string library;
        const char* name;
        WORD typeCode;
        // The suffix in the message follows from the type code, .srw for a window and .sru for a
        // user object; type code 0 adds none.
        std::string why;
    } kCases[] = {
        {library, "w_none", QXVM_CLASS_WINDOW, "Library " + library + " has no entry w_none.srw."},
        {library, "u_none", QXVM_CLASS_USEROBJECT, "Library " + library + " has no entry u_none.sru."},
        {library, "x_none", 0, "Library " + library + " has no entry x_none."},
    };
    for (const auto& c : kCases) {
        // Plants the message of another failure before each load. If the load did not write its
        // own reason, this old text would be found below.
        qxvm::SetLibraryError("Library other.qxl has no entry w_style.srw.");
        WORD group = 0;
        EXPECT_TRUE(QXVM_IsNoneClass(QXVM_ClassOp2069(table, c.name, c.library.c_str(), &group, c.typeCode)));
        EXPECT_EQ(group, QXVM_NO_GROUP);
        EXPECT_EQ(QXVM_LibErrorText(), c.why);
    }
    qxvm::SetLibraryError("");
    // The group pointer may be null. Here the message need only contain the library's path, as its
    // exact words are not fixed by this test.
    EXPECT_TRUE(QXVM_IsNoneClass(QXVM_ClassOp2069(table, "w_none", missing.c_str(), nullptr, QXVM_CLASS_WINDOW)));
    EXPECT_NE(std::string(QXVM_LibErrorText()).find(missing), std::string::npos) << QXVM_LibErrorText();
}

// An entry whose text declares no type of its name, or one of another kind, opens nothing, and
// the load says so (not that the library has no entry).
TEST_F(GroupCompile, ALoadOfATextThatIsNotItsEntrysTypeSaysWhy) {
    // One text that declares the window w_b is stored under several names. It fails because of the
    // entry it stands in: another name in the first case, the suffix of a menu or a user object in
    // the last two.
    const std::string window = "global type w_b from window\r\nend type\r\nglobal w_b w_b\r\n";
    const struct {
        const char* entry;
        std::string text;
        WORD typeCode;
        std::string why;
    } kCases[] = {
        {"w_a.srw", window, QXVM_CLASS_WINDOW, "w_a.srw: the text declares no type w_a."},
        {"w_e.srw", "", QXVM_CLASS_WINDOW, "w_e.srw: the text declares no type w_e."},
        {"w_b.srm", window, QXVM_CLASS_MENU, "w_b.srm: the type w_b is not of the kind of a .srm entry."},
        {"w_b.sru", window, QXVM_CLASS_USEROBJECT, "w_b.sru: the type w_b is not of the kind of a .sru entry."},
    };
    for (const auto& c : kCases) {
        Store(c.entry, c.text);
        // The names in this table are three characters long, so the cut gives the part before the
        // dot; a longer name added here would be cut short.
        const std::string name = std::string(c.entry).substr(0, 3);
        WORD group = 0;
        EXPECT_TRUE(QXVM_IsNoneClass(Load(name.c_str(), c.typeCode, &group))) << c.entry;
        EXPECT_EQ(group, QXVM_NO_GROUP) << c.entry;
        EXPECT_EQ(QXVM_LibErrorText(), library + ": " + c.why);
    }
    // The same text under its proper name and suffix loads, so the refusals above came from the
    // mismatch and left nothing behind that stands in the way.
    Store("w_b.srw", window);
    EXPECT_FALSE(QXVM_IsNoneClass(Load("w_b", QXVM_CLASS_WINDOW))) << QXVM_LibErrorText();
}

// A global structure's member may be another global structure of the library, looked for as an
// ancestor is; a structure that holds itself, at once or through another, is refused.
TEST_F(GroupCompile, AStructureMemberMayBeAnotherStructureButNeverItself) {
    Store("s_inner.srs", "global type s_inner from structure\r\nlong a\r\nend type\r\n");
    // Only s_outer is asked for below; s_inner has to be found in the same library while the
    // member is being compiled.
    Store("s_outer.srs", "global type s_outer from structure\r\ns_inner inner\r\nlong b\r\nend type\r\n");
    EXPECT_FALSE(QXVM_IsNoneClass(Load("s_outer", QXVM_CLASS_STRUCTURE))) << QXVM_LibErrorText();
    const struct {
        const char* entry;
        std::string text;
        const char* fault;
    } kCases[] = {
        {"s_self.srs", "global type s_self from structure\r\ns_self again\r\nend type\r\n",
         "The structure s_self contains itself through its member again."},
        {"s_ring.srs", "global type s_ring from structure\r\ns_back back\r\nend type\r\n",
         "The structure s_ring contains itself through its member back."},
    };
    // Stored before the loop because loading s_ring has to find it. The ring is then s_ring,
    // s_back, s_ring, and the fault is reported for s_ring at its member back.
    Store("s_back.srs", "global type s_back from structure\r\ns_ring ring\r\nend type\r\n");
    for (const auto& c : kCases) {
        Store(c.entry, c.text);
        const std::string name = std::string(c.entry).substr(0, std::string(c.entry).find('.'));
        EXPECT_TRUE(QXVM_IsNoneClass(Load(name.c_str(), QXVM_CLASS_STRUCTURE))) << c.entry;
        // Looks for the fault within the error text, since the text may say more, such as the
        // entry and line.
        EXPECT_NE(std::string(QXVM_LibErrorText()).find(c.fault), std::string::npos) << QXVM_LibErrorText();
    }
}

// The refusal of a structure that contains itself has a message id of its own, which the
// painters show in a message box; it counts as a fault, as the other compile faults do.
TEST_F(GroupCompile, AStructureThatContainsItselfIsAFaultOfItsOwnId) {
    // Here the class is made directly in the table and handed its declaration, so the fault
    // arrives as a compiler message with an id, not as the text of a failed library load.
    qxvm::ClassBuilder loop(table, library.c_str(), "s_loop", QXVM_CLASS_STRUCTURE);
    const std::string text = "global type s_loop from structure\r\nlong a\r\ns_loop again\r\nend type\r\n";
    QXVM_AddClassDeclSource(table, loop.Main(), text.c_str(), DWORD(text.size() + 1));
    QXCMP_ResetErrors(compiler);
    EXPECT_EQ(QXCMP_CompileClass(compiler, loop.Group()), 0);
    const CompilerMessage* message = QXCMP_FindMessage(compiler, QXCMP_MSG_CONTAINS_ITSELF);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, "The structure s_loop contains itself through its member again.");
    EXPECT_EQ(message->line, 3);
    EXPECT_TRUE(QXCMP_IsFault(message->id));
    EXPECT_TRUE(QXCMP_IsFault(QXCMP_MSG_ERROR));
    EXPECT_FALSE(QXCMP_IsFault(QXCMP_MSG_HEADER));
    // The fault is reported once, under its own id, and not a second time as a general error.
    EXPECT_EQ(QXCMP_FindMessage(compiler, QXCMP_MSG_ERROR), nullptr);
}

// There is no proxy generator: storing a proxy fails and the compiler's messages say why.
TEST_F(GroupCompile, StoringAProxyFailsWithTheCompilersMessage) {
    qxvm::ClassBuilder u(table, library.c_str(), "n_server", QXVM_CLASS_NONVISUALOBJECT);
    // Cleared first, so that the single message counted below comes from the attempt to store the
    // proxy.
    QXCMP_ResetErrors(compiler);
    EXPECT_LT(QXVM_ClassOp2236(table, u.Main(), "p_server", library.c_str(), "", 0), 0);
    ASSERT_EQ(QXCMP_MessageCount(compiler), 1u);
    EXPECT_EQ(QXCMP_GetMessage(compiler, 0)->text, "The proxy p_server cannot be stored: there is no proxy generator.");
}

TEST_F(GroupCompile, CompilesTheMenuWritersTextsWhole) {
    Store("m_main.srm", qxtest::kMMainSource);
    Store("m_anc.srm", qxtest::kMAncSource);
    Store("m_desc.srm", qxtest::kMDescSource);
    WORD main = 0, desc = 0;
    ASSERT_FALSE(QXVM_IsNoneClass(Load("m_main", QXVM_CLASS_MENU, &main))) << QXVM_LibErrorText();
    ASSERT_FALSE(QXVM_IsNoneClass(Load("m_desc", QXVM_CLASS_MENU, &desc))) << QXVM_LibErrorText();  // loads m_anc too
    // m_anc was not asked for by name; that its group is in the table shows that loading m_desc
    // brought its ancestor along.
    WORD anc = QXVM_FindGroupByName(table, "m_anc");
    ASSERT_NE(anc, QXVM_NO_GROUP);

    EXPECT_EQ(Describe(main, "m_main"), "m_main from menu; controls m_file");
    EXPECT_EQ(Describe(main, "m_file"), "m_file from menu within m_main; Text=&File; controls m_open");
    EXPECT_EQ(Describe(main, "m_open"), "m_open from menu within m_file; Text=&Open\tCtrl+O; Shortcut=335");
    EXPECT_EQ(Describe(anc, "m_file"), "m_file from menucascade within m_anc; Text=&File");
    EXPECT_EQ(Describe(desc, "m_desc"), "m_desc from m_anc; controls m_file m_help");
    EXPECT_EQ(Describe(desc, "m_file"), "m_file from m_file within m_desc");
    EXPECT_EQ(Describe(desc, "m_help"), "m_help from menu within m_desc; Text=&Help");
    // The item of m_anc is declared from menucascade, and its type code says so, not plain menu.
    EXPECT_EQ(QXVM_GetClassTypeCode(table, Class(anc, "m_file").id), UINT(QXVM_CLASS_MENUCASCADE));
    // The descendant's own variables name m_help alone. The inherited m_file has a class of its
    // own in this group, but its holder stays with the ancestor and is not declared a second time.
    std::vector<std::string> held;
    for (const auto& variable : Class(desc, "m_desc").variables) held.push_back(variable.name.str());
    EXPECT_EQ(held, std::vector<std::string>{"m_help"});
    EXPECT_EQ(Handed(main), qxtest::kMMainSource);
    EXPECT_EQ(Handed(desc), qxtest::kMDescSource);
}

// A menu's instance holds its items in its item array (attribute 9), in item order, each item's
// instance its own drop-down; a descendant's array begins with the ancestor's items.
TEST_F(GroupCompile, AMenuInstanceHoldsItsItemsInItemOrder) {
    Store("m_main.srm", qxtest::kMMainSource);
    Store("m_anc.srm", qxtest::kMAncSource);
    Store("m_desc.srm", qxtest::kMDescSource);
    WORD main = 0, desc = 0;
    // Both menus are loaded while this table is being initialised; should a load fail, the
    // instance below could not be made and the test stops there.
    struct Case {
        TypeId menu;
        std::vector<std::string> items;  // "name:Text", drop-downs after a ">"
    } cases[] = {
        {Load("m_main", QXVM_CLASS_MENU, &main), {"m_file:&File", ">m_open:&Open\tCtrl+O"}},
        {Load("m_desc", QXVM_CLASS_MENU, &desc), {"m_file:&File", "m_help:&Help"}},
    };
    for (const Case& c : cases) {
        RuntimeInstance* menu = QXVM_CreateInstance(table, c.menu);
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> seen;
        // The lambda is passed to itself because it cannot name itself in its own body. Elements
        // count from 1, and a count of 0 ends the recursion. Attribute 4 is read as the item's
        // text, so m_main gives "m_file:&File" and then ">m_open:&Open", a tab and "Ctrl+O", with
        // one ">" for each level down.
        auto walk = [&](auto& self, RuntimeInstance* parent, const std::string& indent) -> void {
            DWORD count = 0;
            AttributeArray* items = QXVM_GetArrayAttr(table, parent, 9, &count);
            for (DWORD element = 1; element <= count; ++element) {
                auto* item = static_cast<RuntimeInstance*>(const_cast<void*>(QXVM_GetArrayElement(table, items, element, nullptr)));
                seen.push_back(indent + NameOf(QXVM_GetInstanceClass(table, item)) + ":" + QXVM_GetAttrString(table, item, 4));
                self(self, item, indent + ">");
            }
        };
        walk(walk, menu, "");
        EXPECT_EQ(seen, c.items) << NameOf(c.menu);
        QXVM_DestroyInstance(table, menu);
    }
}

// A fresh instance of a system type has the type's defaults.
TEST_F(GroupCompile, AFreshInstanceOfASystemTypeHasItsDefaults) {
    // Asked for by class code alone; the instance's class is then found in the system group. The
    // none code at the end gives null and not an empty instance.
    RuntimeInstance* item = QXVM_ClassOp2501(table, QXVM_CLASS_MENUCASCADE);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(QXVM_GetInstanceClass(table, item), QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, QXVM_CLASS_MENUCASCADE));
    EXPECT_EQ(QXVM_GetAttrInt(table, item, 2), 1);   // Visible
    EXPECT_EQ(QXVM_GetAttrInt(table, item, 10), 0);  // Default
    QXVM_DestroyInstance(table, item);
    EXPECT_EQ(QXVM_ClassOp2501(table, QXVM_CLASS_NONE), nullptr);
}

// A window with two buttons and its descendant are handed over, compiled and stored; the class
// table is dropped and both reopen from the file as they were.
TEST_F(GroupCompile, AStoredGroupReopensAsItWasAfterTheClassTableIsDropped) {
    // Builds the window in the table first; the texts handed over next have to agree with the
    // classes made here, since the compile reads both together.
    qxvm::ClassBuilder w(table, library.c_str(), "w_two", QXVM_CLASS_WINDOW);
    TypeId cb1 = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    TypeId cb2 = w.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);
    w.SetScript(cb1, "clicked", "if a then\r\nb = 1\r\nend if");
    // Generic because the operations take different ids, a group for the forward section and a
    // type id for the others. The length passed includes the terminating zero.
    auto hand = [&](auto operation, auto id, const std::string& text) {
        operation(table, id, text.c_str(), DWORD(text.size() + 1));
    };
    hand(QXVM_SetClassForwardSource, w.Group(),
         SourceLines({"global type w_two from window", "end type", "type cb_1 from commandbutton within w_two", "end type",
                      "type cb_2 from commandbutton within w_two", "end type"}));
    hand(QXVM_AddClassDeclSource, w.Main(),
         SourceLines({"global type w_two from window", "string Title = \"Two\"", "cb_1 cb_1", "cb_2 cb_2", "end type",
                      "global w_two w_two"}));
    // The script lists cb_2 before cb_1, against the order in which they were made and declared.
    // The order of controls expected below, "cb_2 cb_1", shows that this list decides it.
    hand(QXVM_SetCreateEventSource, w.Main(),
         SourceLines({"on w_two.create", "this.cb_2=create cb_2", "this.cb_1=create cb_1", "this.Control[]={this.cb_2,&",
                      "this.cb_1}", "end on"}));
    hand(QXVM_SetDestroyEventSource, w.Main(),
         SourceLines({"on w_two.destroy", "destroy(this.cb_2)", "destroy(this.cb_1)", "end on"}));
    // A tilde is the escape character in a quoted value, so two of them stand for one and the
    // property reads O~K.
    hand(QXVM_AddClassDeclSource, cb1,
         SourceLines({"type cb_1 from commandbutton within w_two", "integer X = 40", "string Text = \"O~~K\"", "end type"}));
    hand(QXVM_AddClassDeclSource, cb2, SourceLines({"type cb_2 from commandbutton within w_two", "integer Y = 9", "end type"}));
    ASSERT_EQ(QXCMP_CompileClass(compiler, w.Group()), 1) << QXCMP_GetMessage(compiler, 0)->text;
    // The store writes w_two.srw with the source text, and also w_two.win, in which the same text
    // must be found.
    ASSERT_TRUE(QXVM_ClassOp2016(table, w.Group(), library.c_str(), "Two buttons")) << QXVM_LibErrorText();
    std::string stored = Entry("w_two.srw");
    EXPECT_EQ(stored, qxvm::GroupSourceText(table, w.Group()));
    EXPECT_NE(stored.find("event cb_1::clicked;if a then\r\nb = 1\r\nend if\r\nend event\r\n"), std::string::npos);
    EXPECT_NE(Entry("w_two.win").find(stored), std::string::npos);
    // Taken before the table is dropped and compared after the reload, so this text is the measure
    // of what the file has to bring back.
    std::string before = Describe(w.Group(), "w_two") + " | " + Describe(w.Group(), "cb_1") + " | " +
                         Describe(w.Group(), "cb_2");
    EXPECT_EQ(before, "w_two from window; Title=Two; controls cb_2 cb_1 | cb_1 from commandbutton within w_two; X=40; "
                      "Text=O~K | cb_2 from commandbutton within w_two; Y=9");

    // From here on the ids and the builder made above belong to a table that is gone; the class is
    // looked up again by name in the new one.
    QXCMP_DestroyCompiler(compiler);
    QXVM_DestroyClassTable(table);
    table = QXVM_CreateClassTable();
    compiler = QXCMP_CreateCompiler(table);
    WORD group = 0;
    ASSERT_FALSE(QXVM_IsNoneClass(Load("w_two", QXVM_CLASS_WINDOW, &group))) << QXVM_LibErrorText();
    EXPECT_EQ(Describe(group, "w_two") + " | " + Describe(group, "cb_1") + " | " + Describe(group, "cb_2"), before);
    qxvm::ClassRecord& button = Class(group, "cb_1");
    WORD clicked = Number(button.id, "clicked");
    // The script was set as its bare body; stored and read back it has the head "event
    // cb_1::clicked;" and the closing "end event" around it.
    EXPECT_STREQ(QXVM_GetEventScript(table, button.id, clicked), "event cb_1::clicked;if a then\r\nb = 1\r\nend if\r\nend event\r\n");
    EXPECT_EQ(qxvm::GroupSourceText(table, group), stored);
    WORD again = 0;
    EXPECT_EQ(Load("w_two", QXVM_CLASS_WINDOW, &again), QXVM_FindClassInGroup(table, group, "w_two"));  // held: no reload
    EXPECT_EQ(again, group);

    // A descendant stored beside it reopens with its ancestor loaded from the library.
    TypeId two = QXVM_FindClassInGroup(table, group, "w_two");
    // Built on the reloaded w_two, whose type id must come from the current table.
    auto desc = qxvm::ClassBuilder::Inheriting(table, library.c_str(), "w_desc", two);
    hand(QXVM_SetClassForwardSource, desc.Group(), SourceLines({"global type w_desc from w_two", "end type"}));
    hand(QXVM_AddClassDeclSource, desc.Main(),
         SourceLines({"global type w_desc from w_two", "string Title = \"D\"", "end type", "global w_desc w_desc"}));
    ASSERT_EQ(QXCMP_CompileClass(compiler, desc.Group()), 1);
    ASSERT_TRUE(QXVM_ClassOp2016(table, desc.Group(), library.c_str(), nullptr));
    // Dropped once more, so that w_two too is absent and loading w_desc has to fetch it from the
    // library.
    QXCMP_DestroyCompiler(compiler);
    QXVM_DestroyClassTable(table);
    table = QXVM_CreateClassTable();
    compiler = QXCMP_CreateCompiler(table);
    ASSERT_FALSE(QXVM_IsNoneClass(Load("w_desc", QXVM_CLASS_WINDOW, &group))) << QXVM_LibErrorText();
    // It holds its own classes of the ancestor's controls, though its text declares none.
    EXPECT_EQ(Describe(group, "w_desc") + " | " + Describe(group, "cb_1"),
              "w_desc from w_two; Title=D; controls cb_2 cb_1 | cb_1 from cb_1 within w_desc");
}

TEST_F(GroupCompile, ACompileFaultLeavesTheClassTableAndTheEntryAsTheyWere) {
    Store("w_two.srw", qxtest::kWTwoSource);
    WORD group = 0;
    ASSERT_FALSE(QXVM_IsNoneClass(Load("w_two", QXVM_CLASS_WINDOW, &group)));
    // The stored entry and the state of the classes are noted separately: a failed compile must
    // change neither the file nor the table.
    std::string entry = Entry("w_two.srw");
    std::string before = Describe(group, "w_two") + Describe(group, "cb_1") + Handed(group);
    qxvm::ClassRecord& button = Class(group, "cb_1");

    struct FaultCase {
        std::string declaration;  // cb_1's block
        const char* script;       // cb_1's clicked script
        int line;
        const char* words;
    };
    const FaultCase cases[] = {
        {SourceLines({"type cb_1 from commandbutton within w_two", "integer X = \"far\"", "end type"}), "", 26,
         "must be integer"},
        {SourceLines({"type cb_1 from commandbutton within w_two", "integer wIDTH = \"far\"", "end type"}), "", 26,
         "wIDTH must be integer"},
        {SourceLines({"type cb_1 from commandbutton within w_two", "boolean Visible = 5", "end type"}), "", 26,
         "Visible must be boolean"},
        {SourceLines({"type cb_1 from commandbutton within w_two", "fontfamily FontFamily = 5", "end type"}), "", 26,
         "FontFamily must be an enumerated value (name!)"},
        {SourceLines({"type cb_1 from commandbutton within w_two", "integer TabOrder = 99980", "end type"}), "", 26,
         "The value 99980 of TabOrder is out of the range of integer (from -32768 to 32767)."},
        {SourceLines({"type cb_1 from commandbutton within w_two", "integer X = -32769", "end type"}), "", 26,
         "The value -32769 of X"},
        {SourceLines({"type cb_1 from commandbutton within w_two", "integer Y = 123456789012345678901", "end type"}), "", 26,
         "The value 123456789012345678901 of Y"},
        {SourceLines({"type cb_1 from commandbutton within w_two", "Colour=3", "end type"}), "", 26, "not a property"},
        {SourceLines({"type cb_1 from nosuchclass within w_two", "end type"}), "", 25, "again from another ancestor"},
        {SourceLines({"type cb_1 from commandbutton within w_nowhere", "end type"}), "", 25, "again within another parent"},
        {SourceLines({"type cb_1 from commandbutton within w_two", "integer X = 5", "end"}), "", 27, "'end type' is expected"},
        {std::string(*button.source.Get(qxvm::HandedSource::kDeclaration)), "if a then\r\nb = 1", 1, "clicked: 'if' without 'end if'"},
    };
    for (const FaultCase& c : cases) {
        // A copy, because the next call replaces the text that the class hands out as a view.
        std::string previous(*button.source.Get(qxvm::HandedSource::kDeclaration));
        QXVM_AddClassDeclSource(table, button.id, c.declaration.c_str(), DWORD(c.declaration.size() + 1));
        WORD clicked = Number(button.id, "clicked");
        // An empty script text means that this case sets no script; the fault is then in the
        // declaration.
        if (*c.script) QXVM_SetEventScript(table, button.id, clicked, c.script, DWORD(strlen(c.script) + 1));
        QXCMP_ResetErrors(compiler);
        EXPECT_EQ(QXCMP_CompileClass(compiler, group), 0) << c.words;
        ASSERT_GE(QXCMP_MessageCount(compiler), 1u);
        const CompilerMessage* message = QXCMP_GetMessage(compiler, 0);
        EXPECT_EQ(message->id, QXCMP_MSG_ERROR);
        EXPECT_EQ(message->line, c.line) << message->text;
        EXPECT_NE(message->text.find(c.words), std::string::npos) << message->text;
        // The test takes back the text and script it handed over itself. What the comparison then
        // shows is that the compile, which failed, did not touch the classes.
        QXVM_AddClassDeclSource(table, button.id, previous.c_str(), DWORD(previous.size() + 1));
        QXVM_ClearEventScript(table, button.id, clicked);
        EXPECT_EQ(Describe(group, "w_two") + Describe(group, "cb_1") + Handed(group), before);
    }
    EXPECT_EQ(Entry("w_two.srw"), entry);
    // The group still compiles after the whole series of faults, so none of them left something
    // behind that would fail later.
    EXPECT_EQ(QXCMP_CompileClass(compiler, group), 1);

    // An entry whose text does not compile is not loaded, and says why.
    Store("w_bad.srw", SourceLines({"global type w_bad from w_missing", "end type", "global w_bad w_bad"}));
    EXPECT_TRUE(QXVM_IsNoneClass(Load("w_bad", QXVM_CLASS_WINDOW)));
    EXPECT_NE(std::string(QXVM_LibErrorText()).find("line 1: The ancestor w_missing of w_bad is not known."),
              std::string::npos) << QXVM_LibErrorText();
    // The group begun for the failed entry is gone as well, so the name is free for another load.
    EXPECT_EQ(QXVM_FindGroupByName(table, "w_bad"), QXVM_NO_GROUP);
}

// Controls of one ancestor that set their properties in other orders, in other case, or declare
// variables where another sets a property, each get their own values.
TEST_F(GroupCompile, ControlsOfOneAncestorEachFindTheirOwnProperties) {
    // The three buttons have the same ancestor but place their lines differently: cb_2 sets Width
    // before x, and cb_3 has the variable ii_other where cb_1 sets X. A place remembered from the
    // button before would give a wrong property.
    Store("w_row.srw", SourceLines({"global type w_row from window", "cb_1 cb_1", "cb_2 cb_2", "cb_3 cb_3", "end type",
                                    "global w_row w_row",
                                    "type cb_1 from commandbutton within w_row", "integer X = 1", "integer Width = 10",
                                    "integer ii_count = 3", "end type",
                                    "type cb_2 from commandbutton within w_row", "integer Width = 20", "integer x = 2",
                                    "integer ii_count = 4", "end type",
                                    "type cb_3 from commandbutton within w_row", "integer ii_other = 1", "integer X = 5",
                                    "integer WIDTH = 30", "end type"}));
    WORD group = 0;
    ASSERT_FALSE(QXVM_IsNoneClass(Load("w_row", QXVM_CLASS_WINDOW, &group))) << QXVM_LibErrorText();
    struct ControlCase {
        const char* name;
        const char* described;
        const char* variables;  // "name=value …"
    };
    // Property names come out in the ancestor's spelling, so "integer x = 2" is listed as X=2 and
    // WIDTH as Width. The names starting with ii_ are no properties and become variables of the
    // control.
    const ControlCase cases[] = {
        {"cb_1", "cb_1 from commandbutton within w_row; X=1; Width=10", "ii_count=3 "},
        {"cb_2", "cb_2 from commandbutton within w_row; Width=20; X=2", "ii_count=4 "},
        {"cb_3", "cb_3 from commandbutton within w_row; X=5; Width=30", "ii_other=1 "},
    };
    for (const ControlCase& c : cases) {
        EXPECT_EQ(Describe(group, c.name), c.described);
        std::string variables;
        for (const qxvm::Variable& variable : Class(group, c.name).variables) variables += variable.name + "=" + variable.Value() + " ";
        EXPECT_EQ(variables, c.variables) << c.name;
    }
}

// A text that fails after property values were changed puts them back: those of the classes it
// declared, and those a create script of a class it does not declare set.
TEST_F(GroupCompile, AFailedEntryCompilePutsBackThePropertyValuesItChanged) {
    Store("m_main.srm", qxtest::kMMainSource);
    WORD main = 0;
    ASSERT_FALSE(QXVM_IsNoneClass(Load("m_main", QXVM_CLASS_MENU, &main))) << QXVM_LibErrorText();
    // Descriptions cover the property values and the joined source covers the texts, so a change
    // left in either would show.
    auto state = [&] { return Describe(main, "m_main") + Describe(main, "m_file") + Describe(main, "m_open") + Handed(main); };
    const std::string before = state();
    // Each text makes its change first and fails at its end, on an event of m_none, which is not
    // declared. The first changes m_main through its type block; the second sets Text from a
    // create script of m_file, a class the text does not declare.
    const std::string texts[] = {
        SourceLines({"global type m_main from menu", "string Tag = \"changed\"", "end type", "event m_none::clicked;",
                     "end event"}),
        SourceLines({"on m_file.create", "this.Text = \"&Changed\"", "end on", "event m_none::clicked;", "end event"}),
    };
    for (const std::string& text : texts) {
        std::vector<qxcmp::SourceFault> faults = qxcmp::CompileEntryText(table, main, text);
        ASSERT_EQ(faults.size(), 1u) << text;
        EXPECT_EQ(faults[0].text, "The class of clicked is not declared.");
        EXPECT_EQ(state(), before) << text;
    }
}

// A text that fails after own variables, events or functions were changed puts them back, and
// the classes it made go again.
TEST_F(GroupCompile, AFailedEntryCompilePutsBackTheVariablesAndRoutinesItChanged) {
    Store("w_two.srw", qxtest::kWTwoSource);
    WORD group = 0;
    ASSERT_FALSE(QXVM_IsNoneClass(Load("w_two", QXVM_CLASS_WINDOW, &group))) << QXVM_LibErrorText();
    // Walks the group's own list of classes, so a class left over from a failed compile would
    // appear as an extra entry. For each class it adds variables with their values and routines
    // with number and declaration.
    auto state = [&] {
        std::string text;
        for (qxvm::ClassRecord* record : qxvm::ModelOf(table).FindGroup(group)->classes) {
            text.append(Describe(group, record->name.c_str())).append(":");
            for (const qxvm::Variable& v : record->variables) text.append(" ").append(v.name).append("=").append(v.Value());
            for (const qxvm::Routine& r : record->routines)
                text.append(" ").append(r.name).append("#").append(std::to_string(r.number)).append(r.declared.Read().declText);
            text.append(";");
        }
        return text + Handed(group);
    };
    const std::string before = state();
    // Two lines put after each text, so that it fails only once its changes have been made.
    const char* failing[] = {"event m_none::clicked;", "end event"};
    const std::vector<std::string> texts = {
        SourceLines({"global type w_two from window", "integer ii_new = 3", "event ue_new ( integer a )", "end type"}),
        SourceLines({"global type w_two from window", "end type", "public function integer wf_x ();return 1", "end function"}),
        SourceLines({"type cb_9 from commandbutton within w_two", "end type", "global type w_two from window", "cb_9 cb_9",
                     "end type", "type cb_1 from commandbutton within w_two", "event ue_one pbm_custom01", "end type"}),
    };
    for (const std::string& text : texts) {
        std::vector<qxcmp::SourceFault> faults = qxcmp::CompileEntryText(table, group, text + SourceLines({failing[0], failing[1]}));
        ASSERT_EQ(faults.size(), 1u) << text;
        EXPECT_EQ(faults[0].text, "The class of clicked is not declared.");
        EXPECT_EQ(state(), before) << text;
    }
    // Without the failing body each text changes them.
    std::string last = before;
    // Guards against an empty test: had a text changed nothing, putting it back would prove
    // nothing. The texts now build on each other, so the state is compared with that after the one
    // before and not with the start.
    for (const std::string& text : texts) {
        EXPECT_TRUE(qxcmp::CompileEntryText(table, group, text).empty()) << text;
        EXPECT_NE(state(), last) << text;
        last = state();
    }
}

// A text that fails after it changed any part of a class the group had puts every part back:
// the chain and nesting, the values, descriptors, controls, event scripts and routines with the
// numbers they gave.
TEST_F(GroupCompile, AFailedEntryCompilePutsBackEveryPartItChanged) {
    Store("w_two.srw", qxtest::kWTwoSource);
    WORD group = 0;
    ASSERT_FALSE(QXVM_IsNoneClass(Load("w_two", QXVM_CLASS_WINDOW, &group))) << QXVM_LibErrorText();
    // Gives cb_1 a clicked script first, so that the last of the failing texts has one to replace
    // and the old one must come back.
    ASSERT_TRUE(qxcmp::CompileEntryText(table, group, qxtest::kWTwoSource + SourceLines({"event cb_1::clicked;beep(1)", "end event"})).empty());
    // Goes further than the descriptions: type code, control array, the numbers from which later
    // classes and routines are counted, descriptors and scripts. A counter left too high would not
    // show in the names alone.
    auto state = [&] {
        std::string text;
        for (qxvm::ClassRecord* record : qxvm::ModelOf(table).FindGroup(group)->classes) {
            text.append(Describe(group, record->name.c_str())).append(" type ").append(std::to_string(record->typeCode));
            text.append(" array ").append(std::to_string(record->controlArray)).append(" numbers ");
            text.append(std::to_string(record->highestNumber)).append("/").append(std::to_string(record->lastMade));
            for (const auto& [name, value] : record->extras.Read().descriptors) text.append(" ").append(name).append("=").append(value);
            for (const qxvm::Routine& r : record->routines) text.append(" ").append(r.name).append("#").append(std::to_string(r.number));
            for (const auto& [number, script] : record->Scripts()) text.append(" script ").append(std::to_string(number)).append(script);
            text.append(";");
        }
        return text + Handed(group);
    };
    const std::string before = state();
    // One text for each kind of change: a descriptor, another ancestor for cb_1, cb_2 moved into
    // cb_1, a shorter control list, a new event, and another clicked script.
    const std::string texts[] = {
        SourceLines({"global type w_two from window descriptor \"qx_b\" = \"2\"", "end type"}),
        SourceLines({"type cb_1 from singlelineedit within w_two", "end type"}),
        SourceLines({"type cb_2 from commandbutton within cb_1", "end type"}),
        SourceLines({"on w_two.create", "this.Control[]={this.cb_2}", "end on"}),
        SourceLines({"global type w_two from window", "event ue_new ( integer a )", "end type"}),
        SourceLines({"event cb_1::clicked;beep(2)", "end event"}),
    };
    for (const std::string& text : texts) {
        // The event of the undeclared m_none is put last, so the compile meets its fault after the
        // change has been made.
        std::vector<qxcmp::SourceFault> faults = qxcmp::CompileEntryText(table, group, text + SourceLines({"event m_none::clicked;", "end event"}));
        ASSERT_EQ(faults.size(), 1u) << text;
        EXPECT_EQ(faults[0].text, "The class of clicked is not declared.");
        EXPECT_EQ(state(), before) << text;
    }
}

// Classes start with one shared create and destroy: a compile that declares one class's create
// again, with an argument, changes that class's alone, and a failed one changes none.
TEST_F(GroupCompile, AClassDeclaringItsCreateAgainChangesItsOwnAlone) {
    Store("w_two.srw", qxtest::kWTwoSource);
    WORD group = 0;
    ASSERT_FALSE(QXVM_IsNoneClass(Load("w_two", QXVM_CLASS_WINDOW, &group))) << QXVM_LibErrorText();
    // Describes one routine as class, number of arguments and return type, "cb_1 0" and the type
    // at first. Routine 0 is the create that the text below declares anew; routine 1 is its
    // destroy.
    auto arguments = [&](const char* name, WORD routine) {
        DWORD count = 0;
        const char* returnType = nullptr;
        TypeId id = Class(group, name).id;
        QXVM_ContextFree(table, QXVM_GetRoutineArguments(table, id, routine, &count, &returnType, nullptr));
        return std::string(name) + " " + std::to_string(count) + " " + returnType;
    };
    auto state = [&] {
        std::string text;
        for (const char* name : {"w_two", "cb_1", "cb_2"})
            for (WORD routine : {WORD(0), WORD(1)}) text.append(arguments(name, routine)).append("; ");
        return text;
    };
    const std::string before = state();
    const std::string redeclared = SourceLines({"type cb_1 from commandbutton within w_two", "event create ( integer a )", "end type"});
    // The same declaration is tried first with a failing end and then alone, so the unchanged
    // state after the first try is not due to a text that has no effect.
    ASSERT_EQ(qxcmp::CompileEntryText(table, group, redeclared + SourceLines({"event m_none::clicked;", "end event"})).size(), 1u);
    EXPECT_EQ(state(), before);
    ASSERT_TRUE(qxcmp::CompileEntryText(table, group, redeclared).empty());
    EXPECT_EQ(arguments("cb_1", 0), "cb_1 1 \x01void");
    std::string expected = before;
    // Finds the first "cb_1 0", which is the create, and turns it into "cb_1 1". The later one for
    // destroy stays, and so do the entries of w_two and cb_2: no class but cb_1 may get the new
    // argument.
    expected.replace(expected.find("cb_1 0"), 6, "cb_1 1");
    EXPECT_EQ(state(), expected);
}

// A class compiled again gets the values its lines give, each case over the one before: the
// values it had, fewer or more of them, one changed, moved or given twice, or none.
TEST_F(GroupCompile, AClassCompiledAgainHasTheValuesItsLinesGive) {
    const WORD group = LoadWindow("w_r", SourceLines({"global type w_r from window", "cb_1 cb_1", "end type", "global w_r w_r",
                                                      "type cb_1 from commandbutton within w_r", "end type"}));
    struct ValuesCase {
        std::vector<const char*> lines;
        const char* values;
    };
    // The order of the cases matters, since each compiles over the values left by the one before.
    // Giving Y, X and then y again drops the first Y and puts the new value last, "X=1; Y=4". The
    // empty case takes the values away, and a dotted name such as a.b.y keeps its own spelling.
    const ValuesCase cases[] = {
        {{"integer X = 1", "integer Y = 2", "string Text = \"a\""}, "; X=1; Y=2; Text=a"},
        {{"integer X = 1", "integer Y = 2", "string Text = \"a\""}, "; X=1; Y=2; Text=a"},
        {{"integer X = 1", "integer Y = 2"}, "; X=1; Y=2"},
        {{"integer X = 1", "integer Y = 2", "string Text = \"a\"", "integer Width = 5"}, "; X=1; Y=2; Text=a; Width=5"},
        {{"integer X = 1", "integer Y = 3", "string Text = \"a\"", "integer Width = 5"}, "; X=1; Y=3; Text=a; Width=5"},
        {{"integer Y = 3", "integer X = 1"}, "; Y=3; X=1"},
        {{"integer Y = 3", "integer X = 1", "integer y = 4"}, "; X=1; Y=4"},
        {{}, ""},
        // The same values written in another case; names that are no attribute's.
        {{"integer X = 1", "integer y = 3"}, "; X=1; Y=3"},
        {{"integer x = 1", "integer Y = 3"}, "; X=1; Y=3"},
        {{"A.B.X = 1", "integer x = 1"}, "; A.B.X=1; X=1"},
        {{"A.B.Y = 1", "integer x = 1"}, "; A.B.Y=1; X=1"},
        {{"a.b.y = 1", "integer x = 1"}, "; a.b.y=1; X=1"},
    };
    for (const ValuesCase& c : cases) {
        // Only the button's block is compiled; the window around it is already in the group and is
        // not declared again.
        std::string text = SourceLines({"type cb_1 from commandbutton within w_r"});
        for (const char* line : c.lines) text.append(line).append("\r\n");
        text += SourceLines({"end type"});
        ASSERT_TRUE(qxcmp::CompileEntryText(table, group, text).empty()) << text;
        EXPECT_EQ(Describe(group, "cb_1"), std::string("cb_1 from commandbutton within w_r") + c.values);
        // Each value goes by its name's number where the name has one.
        qxvm::PropertyValues& values = Class(group, "cb_1").overrides;
        // The loop has no step of its own because Take moves the iterator on while it gives the
        // entry and its number. The number must be the one the attribute table has for that name.
        for (auto at = values.begin(); at != values.end();) {
            int number = -1;
            const std::string_view name = at.Take(number).name;
            EXPECT_EQ(number, qxvm::AttributeNames::NumberOf(name)) << name << " in " << text;
        }
    }
}

// The values of an ancestor's variables, whose names are no attribute's, are told apart by name
// when the class is compiled again.
TEST_F(GroupCompile, AClassCompiledAgainHasTheValuesItGivesItsAncestorsVariables) {
    struct ValuesCase {
        const char* line;
        const char* values;
    };
    // The value is 5 throughout and the name alone changes, so keeping the old entry because its
    // value matches would show. II_B is listed as ii_b, the way u_1 declares it.
    const ValuesCase cases[] = {
        {"integer ii_a = 5", "; ii_a=5"}, {"integer ii_b = 5", "; ii_b=5"}, {"integer II_B = 5", "; ii_b=5"}, {"integer ii_a = 5", "; ii_a=5"}};
    const WORD group = LoadWindow("w_v", SourceLines({"global type w_v from window", "end type", "global w_v w_v"}));
    for (const ValuesCase& c : cases) {
        // u_1 declares the two variables and cb_1, derived from it, gives one of them a value. The
        // whole window is compiled again for each case, the ancestor with it.
        const std::string text = SourceLines({"global type w_v from window", "u_1 u_1", "cb_1 cb_1", "end type", "global w_v w_v",
                                              "type u_1 from commandbutton within w_v", "integer ii_a", "integer ii_b", "end type",
                                              "type cb_1 from u_1 within w_v", c.line, "end type"});
        std::vector<qxcmp::SourceFault> faults = qxcmp::CompileEntryText(table, group, text);
        ASSERT_TRUE(faults.empty()) << faults[0].text;
        EXPECT_EQ(Describe(group, "cb_1"), std::string("cb_1 from u_1 within w_v") + c.values) << c.line;
    }
}

// A window compiled again holds each child its lines name once, those it held before first: the
// same children in the same order or in another, a new one named alone, all of them, one twice;
// one whose class is named otherwise now is a fault.
TEST_F(GroupCompile, AClassCompiledAgainHoldsEachChildItsLinesNameOnce) {
    const WORD group = LoadWindow("w_h", SourceLines({"global type w_h from window", "end type", "global w_h w_h"}));
    struct HoldersCase {
        std::vector<const char*> members;
        const char* held;
    };
    // Members are added to what the window holds and are not taken out: the case that names cb_3
    // alone still expects cb_1 and cb_2 before it. Naming them in another order does not move
    // them.
    const HoldersCase cases[] = {
        {{"cb_1 cb_1", "cb_2 cb_2"}, "cb_1 cb_2"},
        {{"cb_1 cb_1", "cb_2 cb_2"}, "cb_1 cb_2"},
        {{"cb_2 cb_2", "cb_1 cb_1"}, "cb_1 cb_2"},
        {{"cb_3 cb_3"}, "cb_1 cb_2 cb_3"},
        {{"cb_1 cb_1", "cb_2 cb_2", "cb_3 cb_3"}, "cb_1 cb_2 cb_3"},
        {{"cb_1 cb_1", "cb_3 cb_3", "cb_3 cb_3"}, "cb_1 cb_2 cb_3"},
    };
    for (const HoldersCase& c : cases) {
        std::string text = SourceLines({"global type w_h from window"});
        for (const char* line : c.members) text.append(line).append("\r\n");
        text += SourceLines({"end type", "global w_h w_h"});
        // The types of the three children are declared in each case, also for those the window
        // does not name as members, so that a missing holder is not due to a missing class.
        for (const char* child : {"cb_1", "cb_2", "cb_3"})
            text += SourceLines({("type " + std::string(child) + " from commandbutton within w_h").c_str(), "end type"});
        ASSERT_TRUE(qxcmp::CompileEntryText(table, group, text).empty()) << text;
        std::string held;
        for (const qxvm::Variable& variable : Class(group, "w_h").variables) {
            EXPECT_EQ(variable.varFlags, qxvm::kVarInstance) << variable.name;
            held.append(held.empty() ? "" : " ").append(variable.name);
        }
        EXPECT_EQ(held, c.held) << text;
    }
    // A child held before whose class is now named otherwise is a fault, held in order or not.
    qxvm::ModelOf(table).RenameClass(Class(group, "cb_2"), "cb_9");
    const std::string text = SourceLines({"global type w_h from window", "cb_1 cb_1", "cb_2 cb_2", "end type", "global w_h w_h",
                                          "type cb_1 from commandbutton within w_h", "end type"});
    std::vector<qxcmp::SourceFault> faults = qxcmp::CompileEntryText(table, group, text);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].text, "cb_2 is declared as a member of w_h but has no type of its own.");
}

// A property given again in a class, in any case and form, has the last value, in the place of
// its last line; a prefixed line's name is replaced only by the same name.
TEST_F(GroupCompile, APropertyGivenAgainHasTheLastValueInTheLastPlace) {
    struct RepeatCase {
        std::vector<const char*> lines;
        const char* described;
    };
    // In the first case X=1 is taken out when x = 3 arrives, and the new value goes behind Y,
    // giving "Y=2; X=3". A leading "this." makes no difference to the name, but A.B.X and X are
    // two names and do not replace each other.
    const RepeatCase cases[] = {
        {{"integer X = 1", "integer Y = 2", "integer x = 3"}, "cb_1 from commandbutton within w_r; Y=2; X=3"},
        {{"integer X = 1", "this.x = 4", "string Text = \"a\"", "string TEXT = \"b\""}, "cb_1 from commandbutton within w_r; X=4; Text=b"},
        {{"A.B.X = 1", "integer X = 2", "a.b.x = 3"}, "cb_1 from commandbutton within w_r; X=2; a.b.x=3"},
        {{"integer X = 1", "A.B.X = 2", "integer x = 3"}, "cb_1 from commandbutton within w_r; A.B.X=2; X=3"},
    };
    for (const RepeatCase& c : cases) {
        // Each case starts with a new group and drops it at the end, so that no value from an
        // earlier compile can mix with the lines of this one.
        qxvm::ClassBuilder window(table, library.c_str(), "w_r", QXVM_CLASS_WINDOW);
        std::vector<const char*> lines = {"global type w_r from window", "cb_1 cb_1", "end type",
                                          "type cb_1 from commandbutton within w_r"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        lines.push_back("end type");
        std::string text;
        for (const char* line : lines) text.append(line).append("\r\n");
        std::vector<qxcmp::SourceFault> faults = qxcmp::CompileEntryText(table, window.Group(), text);
        ASSERT_TRUE(faults.empty()) << faults[0].text;
        EXPECT_EQ(Describe(window.Group(), "cb_1"), c.described) << text;
        qxvm::ModelOf(table).DropGroup(window.Group());
    }
}

// Controls declared one at a time after a compile join the window's members after its compiled
// ones, all in order and each held with its own class, as the list grows past its room.
TEST_F(GroupCompile, ControlsDeclaredAfterACompileKeepEveryMemberInOrder) {
    qxvm::ClassBuilder window(table, library.c_str(), "w_grow", QXVM_CLASS_WINDOW);
    // Twenty members come from the compiled text and sixty are declared one by one afterwards, 80
    // in total, so that the list has to grow several places beyond what the compile needed.
    constexpr int kCompiled = 20, kDeclared = 60;
    std::string holders, types;
    for (int i = 1; i <= kCompiled; ++i) {
        const std::string name = "cb_" + std::to_string(i);
        holders += name + " " + name + "\r\n";
        types += "type " + name + " from commandbutton within w_grow\r\nend type\r\n";
    }
    std::vector<qxcmp::SourceFault> faults =
        qxcmp::CompileEntryText(table, window.Group(), "global type w_grow from window\r\n" + holders + "end type\r\n" + types);
    ASSERT_TRUE(faults.empty()) << faults[0].text;
    const TypeId main = QXVM_FindClassInGroup(table, window.Group(), "w_grow");
    // The type passed is the system's commandbutton, but the member gets a nested class of its
    // own, which the loop below looks up.
    for (int i = kCompiled + 1; i <= kCompiled + kDeclared; ++i)
        QXVM_DeclareInstanceVariable(table, main, ("cb_" + std::to_string(i)).c_str(),
                                     QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, QXVM_CLASS_COMMANDBUTTON), QXVM_ClassWord(main));
    const qxvm::ClassRecord* record = qxvm::ModelOf(table).Find(main);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->variables.size(), size_t(kCompiled + kDeclared));
    for (int i = 0; i < kCompiled + kDeclared; ++i) {
        const qxvm::Variable& holder = record->variables[size_t(i)];
        EXPECT_EQ(std::string(holder.name), "cb_" + std::to_string(i + 1));
        // The type word is looked up in the window's group, not in the system group, and must lead
        // to a class with the member's own name.
        const qxvm::ClassRecord* held = qxvm::ModelOf(table).Find(QXVM_MakeTypeId(window.Group(), holder.typeWord));
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(std::string(held->name), std::string(holder.name));
    }
}

TEST_F(GroupCompile, ClassesOfDeletedItemsAreNeitherStoredNorCompiled) {
    Store("w_two.srw", qxtest::kWTwoSource);
    WORD group = 0;
    ASSERT_FALSE(QXVM_IsNoneClass(Load("w_two", QXVM_CLASS_WINDOW, &group)));
    TypeId deleted = QXVM_DeclareInstanceVariable(table, QXVM_FindClassInGroup(table, group, "w_two"), "cb_9",
                                                  QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, QXVM_CLASS_COMMANDBUTTON), QXVM_ClassWord(QXVM_FindClassInGroup(table, group, "w_two")));
    // The name is split into two literals because a hex escape takes as many hex digits as follow:
    // written in one, the c of cb_9 would be read as part of the character code. A name starting
    // with the character 7 is how a deleted class is told from the others here.
    ASSERT_TRUE(QXVM_RenameClass(table, deleted, "\x07" "cb_9"));
    std::string block = SourceLines({"type \x07" "cb_9 from commandbutton within w_two", "end type"});
    QXVM_AddClassDeclSource(table, deleted, block.c_str(), DWORD(block.size() + 1));
    // The script "if" could not compile, and the length 3 includes its terminator. The compile
    // below succeeds, so the scripts of a deleted class are passed over.
    QXVM_SetEventScript(table, deleted, Number(deleted, "clicked"), "if", 3);
    EXPECT_EQ(QXCMP_CompileClass(compiler, group), 1);
    ASSERT_TRUE(QXVM_ClassOp2016(table, group, library.c_str(), nullptr));
    EXPECT_EQ(Entry("w_two.srw"), qxtest::kWTwoSource);
    // The class is left out of the stored text but stays in the table, so its id can still be
    // asked for a name.
    EXPECT_NE(QXVM_GetClassName(table, deleted), nullptr);
}

// A save of the text the classes were compiled from compiles nothing: they would come out as
// they are. Another text, a class made since (a control placed and deleted leaves the text as it
// was), or an ancestor of another group (which may have changed since) compiles the group again.
// (A class's type code, which a compile sets on every class it declares, tells whether one ran.)
TEST_F(GroupCompile, ASaveOfTheTextItsClassesWereCompiledFromCompilesNothing) {
    Store("w_two.srw", qxtest::kWTwoSource);
    WORD group = 0;
    ASSERT_FALSE(QXVM_IsNoneClass(Load("w_two", QXVM_CLASS_WINDOW, &group)));
    qxvm::ClassRecord& button = Class(group, "cb_1");
    // Noted so that it can be set to 0 before each save: if it is back afterwards, a compile has
    // run; if it is still 0, none has.
    const WORD typeCode = button.typeCode;
    const std::string declaration(*button.source.Get(qxvm::HandedSource::kDeclaration));
    auto hand = [&](std::string text) { QXVM_AddClassDeclSource(table, button.id, text.c_str(), DWORD(text.size() + 1)); };
    std::string moved = declaration;
    // Takes "X = 40" for granted in the sample's cb_1 and exchanges its six characters; without it
    // the replace would throw.
    moved.replace(moved.find("X = 40"), 6, "X = 41");
    const TypeId main = QXVM_FindClassInGroup(table, group, "w_two");
    struct Case {
        const char* what;
        std::function<void()> change;
        bool compiles;
    };
    // The cases follow on from each other. Putting the old value back compiles again, although
    // that text was compiled at the start, because the comparison is with the text compiled last.
    // The save right after a change finds nothing new and compiles nothing.
    const Case cases[] = {
        {"the text opened", [] {}, false},
        {"a value changed", [&] { hand(moved); }, true},
        {"the text compiled last", [] {}, false},
        {"the value back", [&] { hand(declaration); }, true},
        {"a script of its own", [&] { QXVM_SetEventScript(table, button.id, Number(button.id, "clicked"), "x = 1", 6); }, true},
        {"the script gone", [&] { QXVM_ClearEventScript(table, button.id, Number(button.id, "clicked")); }, true},
        {"a class made and deleted", [&] {
             TypeId made = QXVM_DeclareInstanceVariable(table, main, "cb_9", QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, QXVM_CLASS_COMMANDBUTTON),
                                                        QXVM_ClassWord(main));
             QXVM_RenameClass(table, made, "\x07" "cb_9");
         }, true},
        {"nothing since", [] {}, false},
    };
    for (const Case& c : cases) {
        c.change();
        button.typeCode = 0;
        std::string text;
        QXCMP_ResetErrors(compiler);
        // The result is 1 and the source text is filled in whether or not a compile ran, so a
        // caller cannot tell the two apart from these.
        ASSERT_EQ(qxcmp::CompileClassKeepingText(compiler, group, &text), 1) << c.what;
        EXPECT_EQ(text, qxvm::GroupSourceText(table, group)) << c.what;
        EXPECT_EQ(button.typeCode == typeCode, c.compiles) << c.what;
        // Put back by hand for the cases in which no compile did it; otherwise the record would
        // keep the 0 set above.
        button.typeCode = typeCode;
    }

    // A descendant of another group's window is compiled at every save.
    Store("w_bare.srw", SourceLines({"global type w_bare from w_two", "end type", "global type w_bare from w_two", "end type",
                                     "global w_bare w_bare"}));
    WORD bare = 0;
    ASSERT_FALSE(QXVM_IsNoneClass(Load("w_bare", QXVM_CLASS_WINDOW, &bare))) << QXVM_LibErrorText();
    qxvm::ClassRecord& inherited = Class(bare, "w_bare");
    const WORD inheritedCode = inherited.typeCode;
    // Nothing in w_bare has changed since it was loaded. The code coming back shows that the
    // ancestor in another group is reason enough to compile.
    inherited.typeCode = 0;
    std::string text;
    ASSERT_EQ(qxcmp::CompileClassKeepingText(compiler, bare, &text), 1);
    EXPECT_EQ(inherited.typeCode, inheritedCode);
}

TEST_F(GroupCompile, CompileTextRecordsStructuresBodiesAndSectionsOnTheClass) {
    qxvm::ClassBuilder s(table, library.c_str(), "s_point", QXVM_CLASS_STRUCTURE);
    ASSERT_EQ(CompileText(s.Main(), "global type s_point from structure\r\n\tlong\t\tx\r\n\tdecimal{2}\t\tprice\r\nend type\r\n"), 1)
        << QXCMP_GetMessage(compiler, 0)->text;
    DWORD count = 0;
    // The list of members is handed out for the caller to free through the table, which is done
    // after each of the two queries here.
    VariableRecord* members = QXVM_GetStructMembers(table, s.Main(), &count);
    ASSERT_EQ(count, 2u);
    QXVM_ContextFree(table, members);
    ASSERT_EQ(CompileText(s.Main(), "global type s_point from structure\r\n\tstring\t\tlabel\r\nend type\r\n"), 1);
    members = QXVM_GetStructMembers(table, s.Main(), &count);
    EXPECT_EQ(count, 1u);  // the members are those of the last text
    QXVM_ContextFree(table, members);

    qxvm::ClassBuilder w(table, library.c_str(), "w_main", QXVM_CLASS_WINDOW);
    ASSERT_EQ(CompileText(w.Main(), "event open;call super::open;x = 1\r\nend event\r\n"), 1);
    WORD open = Number(w.Main(), "open");
    EXPECT_STREQ(QXVM_GetEventScript(table, w.Main(), open), "event open;call super::open;x = 1\r\nend event\r\n");
    ASSERT_EQ(CompileText(w.Main(), "public function integer of_count (integer ai_a);return ai_a\r\nend function\r\n"), 1);
    // Gives the number of the routine made last, here the function just compiled. The name is then
    // found through the event query, so functions and events share one numbering.
    WORD made = QXVM_ClassOp2224(table, w.Main());
    EXPECT_STREQ(QXVM_FindEvent(table, w.Main(), made), "of_count");
    ASSERT_EQ(CompileText(w.Main(), "type variables\r\ninteger ii_x\r\nend variables\r\n"), 1);
    EXPECT_STREQ(QXVM_ClassOp2268(table, w.Main()), "type variables\r\ninteger ii_x\r\nend variables\r\n");

    // The unclosed "if" makes the compile fail, and the script recorded earlier has to be still
    // there: a new script replaces the old one only once it has been accepted.
    EXPECT_EQ(CompileText(w.Main(), "event open;if a then\r\nend event\r\n"), 0);
    EXPECT_EQ(QXCMP_GetMessage(compiler, 0)->line, 1);
    EXPECT_STREQ(QXVM_GetEventScript(table, w.Main(), open), "event open;call super::open;x = 1\r\nend event\r\n");
    EXPECT_EQ(CompileText(w.Main(), "event nosuchevent;x = 1\r\nend event\r\n"), 0);
}

// A compile that made classes before its fault takes them out again, so that no look-up by name
// or by word finds them afterwards and the same names can be declared by the next compile.
TEST_F(GroupCompile, AFailedCompileTakesTheClassesItMadeOutOfTheIndexes) {
    qxvm::ClassBuilder w(table, library.c_str(), "w_main", QXVM_CLASS_WINDOW);
    auto compile = [&](const std::string& source) { return CompileText(w.Main(), source); };
    const WORD group = QXVM_GroupWord(w.Main());
    // A sound block put before each faulty one, so that cb_new has already been made when the
    // fault is met.
    const std::string made = SourceLines({"type cb_new from commandbutton within w_main", "end type"});
    struct FaultCase {
        std::string after;  // what follows cb_new's block and fails
        const char* words;
    };
    const FaultCase cases[] = {
        {SourceLines({"type cb_bad from nosuchclass within w_main", "end type"}), "is not known"},
        {SourceLines({"type cb_far from commandbutton within w_nowhere", "end type"}), "is not declared"},
        {SourceLines({"type CB_NEW2 from commandbutton within w_main", "integer X = \"far\"", "end type"}), "must be integer"},
    };
    for (const FaultCase& c : cases) {
        EXPECT_EQ(compile(made + c.after), 0) << c.words;
        ASSERT_GE(QXCMP_MessageCount(compiler), 1u);
        EXPECT_NE(QXCMP_GetMessage(compiler, 0)->text.find(c.words), std::string::npos) << QXCMP_GetMessage(compiler, 0)->text;
        // The names cover an exact match, another case, and the class of the third text, declared
        // as CB_NEW2. Two look-ups are asked for each, since a class could be gone from one index
        // and still be in another.
        for (const char* name : {"cb_new", "CB_NEW", "cb_new2"}) {
            EXPECT_EQ(qxvm::ModelOf(table).FindInGroupIgnoringCase(group, name), nullptr) << name << " after " << c.words;
            EXPECT_TRUE(QXVM_IsNoneClass(QXVM_FindClassInGroup(table, group, name))) << name;
        }
    }
    // The same block compiles once nothing faulty follows it, which would fail if an earlier
    // cb_new were still known in the group.
    ASSERT_EQ(compile(made), 1) << QXCMP_GetMessage(compiler, 0)->text;
    EXPECT_EQ(Describe(group, "cb_new"), "cb_new from commandbutton within w_main");
}

// A class that would derive from itself, at once or through others, is refused and the group
// stays as it was: its class chains have no ring that a look-up along them would go round.
TEST_F(GroupCompile, AClassDerivingFromItselfIsRefused) {
    qxvm::ClassBuilder w(table, library.c_str(), "w_main", QXVM_CLASS_WINDOW);
    for (const char* name : {"cb_a", "cb_b", "cb_c"}) w.AddControl(name, QXVM_CLASS_COMMANDBUTTON);
    auto compile = [&](const std::string& source) { return CompileText(w.Main(), source); };
    const WORD group = QXVM_GroupWord(w.Main());
    auto classes = [&] { return Describe(group, "cb_a") + "|" + Describe(group, "cb_b") + "|" + Describe(group, "cb_c"); };
    const std::string before = classes();
    auto block = [](const char* name, const char* ancestor) {
        return SourceLines({(std::string("type ") + name + " from " + ancestor + " within w_main").c_str(), "end type"});
    };
    struct RingCase {
        std::string source;
        int line;
        const char* message;
    };
    const RingCase cases[] = {
        {block("cb_a", "w_main`cb_a"), 1, "The ancestor w_main`cb_a of cb_a derives from cb_a."},
        {block("cb_a", "w_main`cb_b") + block("cb_b", "w_main`cb_a"), 3, "The ancestor w_main`cb_a of cb_b derives from cb_b."},
        {block("cb_a", "w_main`cb_b") + block("cb_b", "w_main`cb_c") + block("cb_c", "w_main`CB_A"), 5,
         "The ancestor w_main`CB_A of cb_c derives from cb_c."},
    };
    for (const RingCase& c : cases) {
        EXPECT_EQ(compile(c.source), 0) << c.message;
        ASSERT_GE(QXCMP_MessageCount(compiler), 1u);
        EXPECT_EQ(QXCMP_GetMessage(compiler, 0)->line, c.line) << c.message;
        EXPECT_EQ(QXCMP_GetMessage(compiler, 0)->text, c.message);
        // Blocks taken before the refused one are undone too: in the second case cb_a is back with
        // its first ancestor.
        EXPECT_EQ(classes(), before) << c.message;
    }
    // A chain without a ring is taken.
    ASSERT_EQ(compile(block("cb_a", "w_main`cb_b") + block("cb_b", "w_main`cb_c")), 1) << QXCMP_GetMessage(compiler, 0)->text;
    EXPECT_EQ(Describe(group, "cb_a"), "cb_a from cb_b within w_main");
    EXPECT_EQ(Describe(group, "cb_b"), "cb_b from cb_c within w_main");
}

// The kinds of the parts of each object kind's source, in text order.
TEST_F(GroupCompile, APartsKindSaysWhatItHolds) {
    // Each digit is the kind of one part. Here 3 is a type block, 5 a function, 6 a subroutine, 2
    // a global variable, 1 the shared variables, 8 the type variables, 7 the prototypes and 4 an
    // event. So "3218764" follows the window's text from its type to its open event.
    const std::pair<const char*, const char*> cases[] = {
        {"global type f_total from function_object\r\nend type\r\n"
         "global function integer f_total (integer a, ref string b);return a\r\nend function\r\n",
         "35"},
        {"global type f_go from function_object\r\nend type\r\nglobal subroutine f_go ();beep(1)\r\nend subroutine\r\n",
         "36"},
        {"global type s_point from structure\r\nlong x\r\nend type\r\n", "3"},
        {"global type w_a from window\r\nend type\r\nglobal w_a w_a\r\n"
         "shared variables\r\ninteger si\r\nend variables\r\ntype variables\r\nstring is\r\nend variables\r\n"
         "type prototypes\r\nfunction long GetTickCount () library \"kernel32.dll\"\r\nend prototypes\r\n"
         "public subroutine wf_go ();beep(1)\r\nend subroutine\r\nevent open;x = 1\r\nend event\r\n",
         "3218764"},
    };
    for (const auto& [text, expected] : cases) {
        DWORD count = 0;
        SourceSectionRecord* parts = QXVM_ClassOp2254(table, text, DWORD(std::strlen(text) + 1), &count, 0);
        std::string kinds;
        // Joining the kinds without a separator can be read back only while each is a single
        // digit.
        for (DWORD i = 0; i < count; ++i) kinds += std::to_string(parts[i].Kind);
        EXPECT_EQ(kinds, expected) << text;
        if (parts != nullptr) QXVM_ContextFree(table, parts);
    }
}

TEST_F(GroupCompile, SplitsAStoredSourceIntoItsParts) {
    DWORD count = 0;
    std::string text = qxtest::kWTwoSource + "event open;x = 1\r\nend event\r\n";
    SourceSectionRecord* parts = QXVM_ClassOp2254(table, text.c_str(), DWORD(text.size() + 1), &count, 0);
    ASSERT_NE(parts, nullptr);
    std::string kinds, joined;
    // A part is a pointer and a length, so the string is made from both and does not look for a
    // terminator. The joined parts must equal the input, which shows that no byte is dropped or
    // given twice between two parts.
    for (DWORD i = 0; i < count; ++i) {
        kinds += std::to_string(parts[i].Kind);
        joined += std::string(parts[i].Text, parts[i].Length);
    }
    // The last 4 is the open event added to the sample text above; the four 3s at the front are
    // the three forward types and the main block.
    EXPECT_EQ(kinds, "3333244334");
    EXPECT_EQ(joined, text);
    QXVM_ContextFree(table, parts);
}

}  // namespace

namespace {

// A global function's thrown classes are part of its declaration, as an event's are: a stored
// function read back throws what it names (a name that is no class is left out by the query).
TEST_F(GroupCompile, AFunctionKeepsTheClassesItThrows) {
    Store("f_t.srf", SourceLines({"global type f_t from function_object", "end type",
                                  "global function integer f_t () throws throwable;return 1", "end function"}));
    TypeId main = QXVM_NONE_ID;
    // Loads the function from the library by name and gives both its routine number and, through
    // the last argument, the class that holds it. 0xFFFF means that it was not found.
    const WORD routine = QXVM_ClassOp2242(table, "f_t", library.c_str(), &main);
    ASSERT_NE(routine, 0xFFFF) << QXVM_LibErrorText();
    WORD* words = nullptr;
    DWORD count = 0;
    WORD thrownGroup = QXVM_NO_GROUP;
    ASSERT_TRUE(QXVM_ClassOp2589(table, main, routine, &words, &count, &thrownGroup));
    ASSERT_EQ(count, 1u);
    // The query gives class words and one group for them; a word needs that group to become a type
    // id that can be asked for its name.
    EXPECT_STREQ(QXVM_GetClassName(table, QXVM_MakeTypeId(thrownGroup, words[0])), "throwable");
    // The array of words was allocated for the caller and is released through the table.
    QXVM_ContextFree(table, words);
}

}  // namespace
