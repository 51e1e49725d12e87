#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "framework/controls/control_clipboard.h"
#include "framework/controls/control_tree.h"
#include "framework/controls/selection.h"
#include "framework/painter/command_ids.h"
#include "platform/win32/headless.h"
#include "surface/surface_objects.h"
#include "tests/support/painted_surface_fixture.h"

namespace {

// The painter's tally of its control list as a person changes the window: the window opened
// with its controls, then steps taken on it, one a line, after each of which what the tally
// answers must be what a walk of the control list finds (which parents have children, whether
// a tab or a windowless control is listed):
//
//   place KIND            a click with the tool of the kind (button, tab, oval) on an empty place
//   delete NAME           the control selected and deleted
//   copy NAME, paste      the control copied, the clipboard pasted
//   undo, redo            the last step undone or done again
struct Case {
    const char* what;
    std::vector<std::pair<std::string, WORD>> opened;  // the controls of the window as it opens
    std::string steps;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class ControlListTallyTest : public qxtest::PaintedSurfaceTest, public ::testing::WithParamInterface<Case> {
protected:
    ~ControlListTallyTest() override { QXWS_ClipFree(painter, 0); }

    void Open(const std::vector<std::pair<std::string, WORD>>& controls) {
        int place = 0;
        for (const auto& [name, type] : controls) {
            const LONG x = 10 + 90 * place, y = 10;
            AddPlacedControl(name.c_str(), type, {x, y, x + 80, y + 24});
            ++place;
        }
        Build();
        ExpectTallyAsWalked();
    }

    void Run(const std::string& script) {
        std::istringstream lines(script);
        std::string line;
        while (std::getline(lines, line)) {
            SCOPED_TRACE(line);
            std::istringstream words(line);
            std::string step, name;
            words >> step >> name;
            Take(step, name);
            ExpectTallyAsWalked();
        }
    }

private:
    void Take(const std::string& step, const std::string& name) {
        using Step = std::function<void()>;
        const std::map<std::string, Step> steps = {
            {"place", [&] { Place(name); }},
            {"delete", [&] { Delete(name); }},
            {"copy", [&] { Copy(name); }},
            {"paste", [&] { QXWS_ClipPasteControls(painter, nullptr, -1, -1); }},
            {"undo", [&] { EXPECT_EQ(painter->undoManager->Undo(), S_OK); }},
            {"redo", [&] { EXPECT_EQ(painter->undoManager->Redo(), S_OK); }},
        };
        auto found = steps.find(step);
        ASSERT_NE(found, steps.end()) << "no step " << step;
        found->second();
    }

    // Each placing clicks a place of its own, below the opened controls: a tab placed takes
    // room that a later click may fall in, putting the control on its page.
    void Place(const std::string& kind) {
        const std::map<std::string, UINT> tools = {
            {"button", QXWS_CMD_TOOL_COMMANDBUTTON}, {"tab", QXWS_CMD_TOOL_TAB}, {"oval", QXWS_CMD_TOOL_OVAL}};
        ASSERT_NE(tools.count(kind), 0u) << "no tool " << kind;
        const DWORD before = QXVM_ListOp5042(painter->ControlList);
        painter->CurrentTool = tools.at(kind);
        painter->MouseMode = QXWS_MOUSE_PLACING;
        const int x = 10 + 120 * (placed_ % 3), y = 60 + 80 * (placed_ / 3);
        ++placed_;
        qxwin::Click(qxwin::MouseButton::Left, OnSurface(x, y));
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);
        EXPECT_GT(QXVM_ListOp5042(painter->ControlList), before) << "no " << kind << " placed";
    }

    // Every listed object (and no parent at all) has children as the walk finds them, and a tab
    // or a windowless control is listed as the walk finds one.
    void ExpectTallyAsWalked() {
        QXVM_LIST list = painter->ControlList;
        std::map<const CQXWS_Object*, bool> hasChildren{{nullptr, false}};
        bool tab = false, windowless = false;
        for (const QXVM_ListNode* node = list->first; node != nullptr; node = node->next) {
            auto* control = static_cast<const CQXWS_Object*>(node->item);
            hasChildren.try_emplace(control, false);
            hasChildren[control->ParentObject] = true;
            tab = tab || (control->Definition != nullptr && control->Definition->TypeCode == QXVM_CLASS_TAB);
            windowless = windowless || QXWS_IsDrawingObject(control);
        }
        for (const auto& [parent, walked] : hasChildren)
            EXPECT_EQ(painter->ControlTally.MayHaveChildren(list, parent), walked) << (parent != nullptr ? parent->Name() : "no parent");
        EXPECT_EQ(painter->ControlTally.MayHoldTab(list), tab);
        EXPECT_EQ(painter->ControlTally.MayHoldWindowless(list), windowless);
    }

    int placed_ = 0;
};

const Case kCases[] = {
    {"opened with buttons alone", {{"cb_1", QXVM_CLASS_COMMANDBUTTON}, {"cb_2", QXVM_CLASS_COMMANDBUTTON}}, "place button\nundo\nredo"},
    {"opened with a tab and an oval, both deleted, undone and done again",
     {{"cb_1", QXVM_CLASS_COMMANDBUTTON}, {"tab_1", QXVM_CLASS_TAB}, {"oval_1", QXVM_CLASS_OVAL}},
     "delete tab_1\ndelete oval_1\nundo\nundo\nredo\nredo"},
    {"a tab placed, a button placed on it, both undone and done again", {},
     "place tab\nplace button\nplace button\nundo\nundo\nundo\nredo\nredo\ndelete tab_1\nundo"},
    {"an oval placed, copied and pasted, the paste undone", {{"cb_1", QXVM_CLASS_COMMANDBUTTON}},
     "place oval\ncopy ov_1\npaste\nundo\nredo\ndelete ov_1\nundo\ndelete ov_1"},
    {"a tab copied and pasted with its pages, the first one deleted", {},
     "place tab\ncopy tab_1\npaste\ndelete tab_1\nundo\nredo"},
};

TEST_P(ControlListTallyTest, TheTallyAnswersAsAWalkOfTheListThroughEachChangeOfTheWindow) {
    Open(GetParam().opened);
    Run(GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Steps, ControlListTallyTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

}  // namespace
