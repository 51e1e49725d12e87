#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/commands/control_commands.h"
#include "framework/controls/control_clipboard.h"
#include "framework/controls/control_tree.h"
#include "framework/controls/selection.h"
#include "framework/module/com_helpers.h"
#include "framework/module/multibyte_strings.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/headless.h"
#include "surface/control_adding.h"
#include "tests/support/code_page_scope.h"
#include "tests/support/painted_surface_fixture.h"

namespace {

constexpr UINT kButtonTool = QXWS_CMD_TOOL_COMMANDBUTTON;

// The default name of a new command button as a person meets it: the window opened with its
// buttons, then steps taken on it, one a line, each checked against what a walk of the control
// list gives (the name the painter's index of the names finds must be that one):
//
//   place                 a click with the command button tool on an empty place
//   delete NAME           the control selected and deleted
//   rename NAME TO        TO typed into the Name entry of the property list
//   copy NAME, paste      the control copied, the clipboard pasted
//   undo, redo            the last step undone or done again
//   prefix TEXT           the prefix setting of command buttons ("-": none)
//   expect NAME           the name the next button gets
struct Case {
    const char* what;
    std::vector<std::string> opened;  // the buttons of the window as it opens
    std::string steps;
    UINT codePage = 0;  // 0: the single-byte page the tests start with
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class ControlDefaultNamesTest : public qxtest::PaintedSurfaceTest, public ::testing::WithParamInterface<Case> {
protected:
    ~ControlDefaultNamesTest() override { QXWS_ClipFree(painter, 0); }

    void Open(const std::vector<std::string>& buttons) {
        int place = 0;
        for (const std::string& name : buttons) {
            const LONG x = 10 + 100 * (place % 5), y = 10 + 30 * (place / 5);
            AddButton(name.c_str(), {x, y, x + 80, y + 24});
            ++place;
        }
        Build();
    }

    void Run(const std::string& script) {
        std::istringstream lines(script);
        std::string line;
        while (std::getline(lines, line)) {
            SCOPED_TRACE(line);
            std::istringstream words(line);
            std::string step, name, to;
            words >> step >> name >> to;
            Take(step, name, to);
            EXPECT_EQ(NextName(), WalkedName());
        }
    }

private:
    void Take(const std::string& step, const std::string& name, const std::string& to) {
        using Step = std::function<void()>;
        const std::map<std::string, Step> steps = {
            {"place", [&] { Place(); }},
            {"delete", [&] { Delete(name); }},
            {"rename", [&] { Rename(name, to); }},
            {"copy", [&] { Copy(name); }},
            {"paste", [&] { QXWS_ClipPasteControls(painter, nullptr, -1, -1); }},
            {"undo", [&] { EXPECT_EQ(painter->undoManager->Undo(), S_OK); }},
            {"redo", [&] { EXPECT_EQ(painter->undoManager->Redo(), S_OK); }},
            {"prefix", [&] { SetPrefix(name == "-" ? "" : name); }},
            {"expect", [&] { EXPECT_EQ(NextName(), name); }},
        };
        auto found = steps.find(step);
        ASSERT_NE(found, steps.end()) << "no step " << step;
        found->second();
    }

    void Place() {
        const std::string expected = NextName();
        painter->CurrentTool = kButtonTool;
        painter->MouseMode = QXWS_MOUSE_PLACING;
        const int x = 10 + 90 * (placed_ % 3), y = 150 + 30 * (placed_ / 3);
        ++placed_;
        qxwin::Click(qxwin::MouseButton::Left, OnSurface(x, y));
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);
        ASSERT_NE(Control(expected.c_str()), nullptr) << "no " << expected << " placed";
    }
    void Rename(const std::string& name, const std::string& to) {
        CQXWS_Object* control = Control(name.c_str());
        ASSERT_NE(control, nullptr) << name;
        CQX_IfacePtr<CQXDEV_PropertyList> list;
        list.Attach(new CQXDEV_PropertyList());
        control->DescribeProperties(list.Get(), FALSE);
        CQXDEV_PropertyEntry* entry = list->Find("Name");
        ASSERT_NE(entry, nullptr);
        entry->SetText(QX_MakeString(to.c_str()).Get());
        control->ApplyProperty(list.Get(), entry, FALSE);
        EXPECT_STREQ(control->Name(), to.c_str());
    }
    void SetPrefix(const std::string& prefix) {
        prefix_ = prefix.empty() ? "cb_" : prefix;
        QXSYS_SetProfileString(Context(), "Window", "commandbutton", prefix.c_str());
    }

    std::string NextName() {
        char name[QXWS_CONTROL_NAME_LENGTH + 1] = {};
        QXWS_MakeDefaultControlName(painter, {}, name, nullptr, QXVM_CLASS_COMMANDBUTTON);
        return name;
    }
    // The first name of the prefix that no control of the painted window's own group has.
    std::string WalkedName() {
        for (unsigned number = 1;; ++number) {
            const std::string candidate = CQXWS_ControlNameIndex::NameOf(prefix_, number);
            bool taken = false;
            for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr && !taken; node = node->next) {
                auto* control = static_cast<const CQXWS_Object*>(node->item);
                taken = (control->BindingFlags & QXWS_BIND_OWN_GROUP) != 0 && QX_StrICmp(control->Name(), candidate.c_str()) == 0;
            }
            if (!taken) return candidate;
        }
    }

    std::string prefix_ = "cb_";
    int placed_ = 0;
};

const std::string kLong(39, 'p');  // with one digit, a name of 40 characters

// The prefix with each number from 1 to the last but the one left out.
std::vector<std::string> Numbered(const std::string& prefix, int last, int leftOut) {
    std::vector<std::string> names;
    for (int number = 1; number <= last; ++number)
        if (number != leftOut) names.push_back(prefix + std::to_string(number));
    return names;
}

const Case kCases[] = {
    {"opened: the first number no button has, whatever the case", {"cb_1", "CB_2", "cb_4"}, "expect cb_3\nplace\nexpect cb_5"},
    {"placed one after another, undone and done again", {},
     "place\nplace\nplace\nexpect cb_4\nundo\nexpect cb_3\nundo\nexpect cb_2\nredo\nexpect cb_3"},
    {"deleted, undone and done again", {"cb_1", "cb_2", "cb_3"}, "delete cb_2\nexpect cb_2\nundo\nexpect cb_4\nredo\nexpect cb_2"},
    {"the gaps of deleted buttons filled lowest first, then the numbers after the last",
     {"cb_1", "cb_2", "cb_3", "cb_4", "cb_5"},
     "expect cb_6\ndelete cb_4\ndelete cb_2\nexpect cb_2\nplace\nexpect cb_4\nplace\nexpect cb_6"},
    {"renamed in the property list, undone and done again", {"cb_1", "cb_2"},
     "rename cb_1 cb_ok\nexpect cb_1\nundo\nexpect cb_3\nredo\nexpect cb_1\nrename cb_2 CB_1\nexpect cb_2\nrename cb_ok cb_7\n"
     "expect cb_2\nundo\nexpect cb_2"},
    {"a gap filled by placing, then renamed in the property list", {},
     "place\nplace\nplace\ndelete cb_2\nplace\nrename cb_2 CB_OK\nexpect cb_2\nplace\nexpect cb_4"},
    {"pasted with a name of its own, the paste undone", {"cb_1"},
     "copy cb_1\npaste\nexpect cb_3\nundo\nexpect cb_2\nredo\nexpect cb_3\ndelete cb_1\npaste\nexpect cb_3"},
    {"each prefix its own numbers", {"cb_1", "btn_1"},
     "prefix btn_\nexpect btn_2\nprefix -\nexpect cb_2\nrename btn_1 cb_2\nexpect cb_3\nprefix btn_\nexpect btn_1\n"
     "prefix Btn_\nrename cb_1 BTN_1\nexpect Btn_2"},
    {"a long prefix cut to make room for its number", {kLong + "1", kLong + "2", kLong + "3", kLong + "4", kLong + "5",
                                                        kLong + "6", kLong + "7", kLong + "8", kLong + "9", kLong.substr(1) + "10"},
     "prefix " + kLong + "xyz\nexpect " + kLong.substr(1) + "11\ndelete " + kLong.substr(1) + "10\nexpect " + kLong.substr(1) +
         "10\ndelete " + kLong + "3\nexpect " + kLong + "3\nundo\nundo\nexpect " + kLong.substr(1) + "11"},
    {"a number with a leading zero, or one too large to be marked among the numbers taken, takes no other",
     {"cb_1", "cb_02", "CB_3", "cb_1048577", "cb_1048576"}, "expect cb_2\nrename cb_02 cb_2\nexpect cb_4"},
    {"more buttons than a word of marks: the gap among them, then numbers deleted and put back", Numbered("cb_", 200, 130),
     "expect cb_130\nplace\nexpect cb_201\ndelete cb_64\nexpect cb_64\nundo\nexpect cb_201\ndelete cb_200\nexpect cb_200"},
    {"a prefix ending in a digit", {"cb_11", "cb_12", "cb_1x", "cb1_1"}, "prefix cb_1\nexpect cb_13\nrename cb_11 cb_1\nexpect cb_11"},
    // The trail byte of a double-byte character is no letter: only single-byte letters match
    // without regard to case.
    {"a double-byte character is compared as it stands", {"\x83\x41_1"}, "prefix \x83\x61_\nexpect \x83\x61_1", 932},
    {"the same bytes on a single-byte page", {"\x83\x41_1"}, "prefix \x83\x61_\nexpect \x83\x61_2", 1252},
};

TEST_P(ControlDefaultNamesTest, ANewButtonTakesTheFirstFreeNumberThroughEachChangeOfTheWindow) {
    const Case& c = GetParam();
    std::optional<qxtest::CodePageScope> codePage;
    if (c.codePage != 0) codePage.emplace(c.codePage);
    Open(c.opened);
    Run(c.steps);
}

INSTANTIATE_TEST_SUITE_P(Steps, ControlDefaultNamesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

}  // namespace
