#include "surface/live_edit_build.h"

#include "framework/module/com_helpers.h"
#include "platform/host/output_pane.h"
#include "platform/qxcmp/compiler.h"
#include "platform/qxdev/project_build_service.h"
#include "platform/qxsys/message_list.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/library_entries.h"
#include "platform/qxvm/library_file.h"
#include "surface/objects/custom_class_object.h"
#include "surface/objects/object_factory.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/library_entries.h"
#include "tests/support/strict_responder.h"

#include <string>
#include <vector>

namespace {

using namespace qxtest;

constexpr char kGenerator[] = "{DF93F2A2-E504-11D1-B30A-006008925BD4}";

// A custom class painter whose painted n_orders names a component project; the application's
// library list is a.qxl, b.qxl of the test's directory (n_orders lives in a.qxl).
class LiveEditBuildTest : public ControlsPainterTest {
protected:
    void SetUp() override {
        painter_ = Open(QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_NONVISUAL);
        for (const char* name : {"a.qxl", "b.qxl"}) {
            std::string error;
            libraries_.push_back((directory / name).string());
            ASSERT_TRUE(qxvm::LibraryFile::Create(libraries_.back(), error)) << error;
        }
        const char* paths[] = {libraries_[0].c_str(), libraries_[1].c_str()};
        QXVM_SetLibraryList(Context()->ClassTable, paths, 2);
    }
    void TearDown() override {
        qxdev::SetProjectBuildServiceOffered(true);
        Close();
    }

    // n_orders with its project attribute, a public function taking an argument by reference
    // and one by value, painted.
    void PaintClass(const char* project) {
        qxvm::ClassBuilder orders(Context()->ClassTable, libraries_[0].c_str(), "n_orders", QXVM_CLASS_NONVISUALOBJECT);
        orders.SetDescriptor(orders.Main(), "QL_TorvanProject", project);
        orders.AddFunction(orders.Main(), "of_total", "decimal", {{"al_order", "long", QXVM_PASS_BY_VALUE}});
        orders.AddFunction(orders.Main(), "of_fill", "integer", {{"as_text", "string", QXVM_PASS_BY_REFERENCE}});
        CQXWS_Object* made = nullptr;
        ASSERT_EQ(QXWS_CreateObjectForType(QXVM_CLASS_NONVISUALOBJECT, painter_->serviceContainer.Get(), &made), S_OK);
        RuntimeInstance* instance = QXVM_CreateInstance(Context()->ClassTable, orders.Main());
        ASSERT_EQ(made->InitFromInstance(instance, FALSE, QXVM_NONE_ID, QXVM_NO_GROUP, QXVM_NONE_ID), S_OK);
        QXVM_DestroyInstance(Context()->ClassTable, instance);
        QXVM_ListAppend(painter_->ControlList, made);
        painter_->PaintedObject = made;
    }
    void StoreProject(size_t library, const std::string& text, const char* name = "p_orders.srt") {
        std::string error;
        auto file = qxvm::LibraryFile::Open(libraries_[library], true, error);
        ASSERT_TRUE(file) << error;
        qxvm::LibraryEntry entry;
        entry.name = name;
        entry.kind = "srt";
        entry.data = text;
        ASSERT_TRUE(file->Write({entry}, {}, error)) << error;
    }
    static std::string Project(const std::string& liveEdit, const std::string& objects = "n_orders",
                               const std::string& libraries = "a.qxl;b.qxl", const std::string& generator = kGenerator) {
        return "componentproject\ngenerator=" + generator + "\nliveedit=" + liveEdit + "\nlibraries=" + libraries +
               "\nobjects=" + objects + "\n";
    }
    const qxhost::OutputPaneState& Pane() {
        auto output = QueryServiceAs<IQXWS_OutputService>(Context()->ServiceProvider, IID_IQXWS_OutputService);
        return *qxhost::OutputPaneStateOf(output.Get());
    }
    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const qxwin::ModalRecord& modal : qxwin::ShownModals())
            if (modal.kind == qxwin::ModalKind::MessageBox) texts.push_back(modal.text);
        return texts;
    }

    TestControlsPainter* painter_ = nullptr;
    std::vector<std::string> libraries_;
};

// A project name of one character or none builds nothing and shows nothing.
TEST_F(LiveEditBuildTest, AShortProjectNameBuildsNothing) {
    for (const char* project : {"", "p"}) {
        PaintClass(project);
        qxwin::ClearShownModals();
        EXPECT_EQ(QXWS_LiveEditBuild(painter_, TRUE), 0) << project;
        EXPECT_TRUE(qxwin::ShownModals().empty()) << project;
        EXPECT_TRUE(Pane().operations.empty()) << project;
    }
}

// | project entry | answer and box |: the check's failures with their messages; Live Editing
// off is switched on in the entry, shown, and still builds; an unreadable entry; no entry.
TEST_F(LiveEditBuildTest, ProjectEntriesByFailure) {
    struct Row {
        std::string entry;  // "" stores none
        int answer;
        std::string box;  // "" none
    };
    const Row rows[] = {
        {Project("TRUE"), 1, ""},
        {"a text of another kind\n", 0, "The project \"p_orders\" is not a Kestrion Component Project."},
        {Project("TRUE", "n_orders", "a.qxl;b.qxl", "{00000000-0000-0000-0000-000000000000}"), 0,
         "Error creating the Component Generator for project \"p_orders\"."},
        {Project("TRUE", "n_other, n_more"), 0, "The project \"p_orders\" does not build this custom class userobject."},
        {Project("TRUE", "n_orders", "A.QXL"), 0,
         "The project \"p_orders\" library list does not match the current application library list."},
        {Project("FALSE"), 1,
         "The project \"p_orders\" does not have \"Live Editing\" enabled.\r\nLive Editing will be enabled when the "
         "project build executes."},
        {"componentproject\nno equals sign here\n", 0, "Error reading project \"p_orders\"."},
        {"", 0, "The Kestrion Component Project \"p_orders\" could not be found in any of the libraries on the library list."},
    };
    PaintClass("p_orders");
    for (const Row& row : rows) {
        if (row.entry.empty()) {
            std::string error;
            qxvm::LibraryFile::Open(libraries_[0], true, error)->Write({}, {"p_orders.srt"}, error);
        } else {
            StoreProject(0, row.entry);
        }
        qxwin::ClearShownModals();
        EXPECT_EQ(QXWS_LiveEditBuild(painter_, FALSE), row.answer) << row.entry;
        const std::vector<std::string> boxes = Boxes();
        EXPECT_EQ(boxes, row.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.box}) << row.entry;
    }
    StoreProject(0, Project("FALSE"));
    QXWS_LiveEditBuild(painter_, FALSE);
    EXPECT_NE(LibraryEntryText(libraries_[0], "p_orders.srt").find("liveedit=TRUE"), std::string::npos);
}

// The build writes to the output pane's Build tab: the project, each public function as the
// component's interface, an end line; the first library of the list that holds the entry is
// the project's.
TEST_F(LiveEditBuildTest, TheBuildShowsTheComponentsInterfaceFromTheFirstLibrary) {
    PaintClass("p_orders");
    StoreProject(1, Project("TRUE"));
    StoreProject(0, Project("TRUE"));
    EXPECT_EQ(QXWS_LiveEditBuild(painter_, FALSE), 1);
    const qxhost::OutputPaneState& pane = Pane();
    ASSERT_EQ(pane.tabs.size(), 1u);
    EXPECT_EQ(pane.tabs[0].name, "Build");
    EXPECT_EQ(pane.tabs[0].title, "Build of torvan project p_orders");
    const std::vector<std::string> expected = {
        "Project p_orders (" + libraries_[0] + "), Live Editing on: n_orders",
        "  interface n_orders.decimal of_total(long al_order)",
        "  interface n_orders.integer of_fill(ref string as_text)",
        "Build of p_orders done: 2 function(s) in the component's interface; nothing is generated or deployed here.",
    };
    EXPECT_EQ(pane.tabs[0].lines, expected);
}

// | pane before | operations |: hidden: add and show the tab, then P, Q, P; visible and not
// active: show it with the second title, then P; visible and active: none.
TEST_F(LiveEditBuildTest, TheOutputPaneIsToldByHowItStood) {
    PaintClass("p_orders");
    StoreProject(0, Project("TRUE"));
    QXWS_LiveEditBuild(painter_, FALSE);
    const std::vector<std::string> hidden = {"visible?", "add Build", "show Build", "P", "Q", "P"};
    EXPECT_EQ(Pane().operations, hidden);
    QXWS_LiveEditBuild(painter_, FALSE);
    std::vector<std::string> active = hidden;
    active.insert(active.end(), {"visible?", "active?"});
    EXPECT_EQ(Pane().operations, active);
}

// With messages on, the build's messages become compiler messages 804, are shown, and the
// build answers 0; with them off, none are fetched; without a build service nothing is built.
TEST_F(LiveEditBuildTest, BuildMessagesAreShownOnlyWithMessagesOn) {
    PaintClass("p_orders");
    StoreProject(0, Project("TRUE"));
    QXCMP_ResetErrors(Context()->Compiler);
    EXPECT_EQ(QXWS_LiveEditBuild(painter_, FALSE), 1);
    EXPECT_EQ(QXCMP_MessageCount(Context()->Compiler), 0u);
    EXPECT_EQ(QXWS_LiveEditBuild(painter_, TRUE), 0);
    ASSERT_EQ(QXCMP_MessageCount(Context()->Compiler), 1u);
    EXPECT_EQ(QXCMP_GetMessage(Context()->Compiler, 0)->id, QXCMP_MSG_TEXT);
    EXPECT_EQ(QXCMP_GetMessage(Context()->Compiler, 0)->text,
              "Build: n_orders.of_fill: the argument as_text is passed by reference; a component passes arguments by value.");
    EXPECT_EQ(qxsys::MessageListLines(Context()).size(), 1u);

    qxdev::SetProjectBuildServiceOffered(false);
    qxwin::ClearShownModals();
    EXPECT_EQ(QXWS_LiveEditBuild(painter_, TRUE), 0);
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
