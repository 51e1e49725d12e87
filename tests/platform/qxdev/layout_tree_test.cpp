/*
 * Checks the layout tree on its own, with no windows and no manager. ParseLayout turns a text into
 * a tree or refuses it, WriteLayout turns the tree back into text, and the remaining functions
 * place, remove and select views in it. Writing asks a callback for each view's state, so a test
 * can echo the parsed states or blank them. Many checks compare whole texts, where a lost blank or
 * share shows up at once.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/qxdev/layout_tree.h"

namespace {

// The states of WSS and WSV contain blanks and percent signs, so a state must be read up to its
// closing brace and not to the first blank.
const char kWindowLayout[] =
    "QXTV{0 QXTB{1 WSL{0 }WSS{0 40%40%20 33 33 0 0 1}WSEL{0 }WSFL{0 }WSV{0 40%40%20 33 33 0 2 1}0 }70 "
    "QXTB{1 QXPL{0 0}WSCL{0 }WSNC{0 }0 }30 }";

std::string RoundTrip(const std::string& text) {
    std::optional<QXDEV_Layout> layout = qxdev::ParseLayout(text);
    // No expected layout looks like this, so a text that fails to parse shows up as an ordinary
    // mismatch.
    if (!layout) return "(bad)";
    return qxdev::WriteLayout(*layout, [](const QXDEV_LayoutNode& node) { return node.state; });
}

TEST(LayoutTree, WritesTheDefaultLayoutsBackAsTheyWere) {
    // Includes nested containers, views with flag 1, a floating frame with no window layout before
    // it and one whose left edge is negative.
    const char* texts[] = {
        kWindowLayout,
        "QXTV{0 QXTB{1 WSS{0 40%40%20 33 33 0 0 1}WSEL{0 }WSFL{0 }WSV{0 40%40%20 33 33 0 2 1}0 }70 QXTB{1 QXPL{0 0}WSNC{0 }0 }30 }",
        "QXTV{0 QXTR{0 WSL{0 }100 }70 QXPL{0 0}30 }",
        "QXTV{0 QXTR{0 QXTV{0 WSTM{1 }30 WSBM{0 }70 }70 QXTB{1 WSS{0 40%40%20 33 33 0 0 1}WSEL{0 }WSFL{0 }0 }30 }70 QXPL{1 0}30 }",
        "QXTR{0 QXTB{1 WSS{0 40%40%20 33 33 1 0 1}WSV{0 40%40%20 33 33 0 2 1}0 }100 }",
        "QXF{0 WSL{0 }}19 70 609 472",
        "QXTV{0 WSL{0 }100 } QXF{0 QXPL{0 1}}-5 0 300 200",
    };
    for (const char* text : texts) EXPECT_EQ(RoundTrip(text), text);
    EXPECT_EQ(RoundTrip("QXTV{0 WSX{0 }100}"), "QXTV{0 WSX{0 }100 }") << "the blank before the brace is optional";
}

TEST(LayoutTree, ReadsTheViewsInTextOrderWithTheirStates) {
    std::optional<QXDEV_Layout> layout = qxdev::ParseLayout(kWindowLayout);
    ASSERT_TRUE(layout);
    std::string codes;
    // Joins code and state of each view, so one comparison covers the order, the codes and the
    // states, empty ones included.
    for (QXDEV_LayoutNode* view : qxdev::ViewsOf(*layout)) codes += view->code + "[" + view->state + "] ";
    EXPECT_EQ(codes, "WSL[] WSS[40%40%20 33 33 0 0 1] WSEL[] WSFL[] WSV[40%40%20 33 33 0 2 1] QXPL[0] WSCL[] WSNC[] ");
    const QXDEV_LayoutNode& top = *layout->front();
    EXPECT_EQ(top.kind, QXDEV_LayoutKind::Columns);
    EXPECT_EQ(top.shares, (std::vector<int>{70, 30}));
    EXPECT_EQ(top.children[0]->kind, QXDEV_LayoutKind::Tabs);
    // The flag is the digit right after the opening brace, so "QXTB{1" gives 1.
    EXPECT_EQ(top.children[1]->flag, 1);
}

TEST(LayoutTree, RefusesTextsThatDoNotParse) {
    const char* texts[] = {
        "",
        "QXTV{0 WSL{0 }100 ",                     // unbalanced
        "QXTV{0 WSL{0 }}100 }",                   // unbalanced the other way
        "QXTX{0 WSL{0 }100 }",                    // unknown container
        "QXTV{0 WSL{0 }60 WSS{0 }30 }",           // shares add up to 90
        "QXTV{0 WSL{0 } }",                       // a child without its share
        "QXTV{0 }",                               // no children
        "QXTB{1 WSL{0 }WSS{0 }2 }",               // selected tab out of range
        "QXTB{1 WSL{0 }WSS{0 }}",                 // no selected index
        "QXTV{0 QXF{0 WSL{0 }}1 2 3 4 100 }",     // a floating frame inside a container
        "QXF{0 WSL{0 }}19 70 609",                // three numbers
        "WSL{x }",                                // no flag digit
        "WSL{0 }trailing",
        "{0 }",
    };
    for (const char* text : texts) EXPECT_FALSE(qxdev::ParseLayout(text)) << text;
}

// Wraps one view in the given number of containers, each with a single share of 100: Nested(2) is
// "QXTR{0 QXTR{0 WSL{0 }100 }100 }". The view is a level too, so n splits make n + 1 levels.
std::string Nested(int splits) {
    std::string text;
    for (int i = 0; i < splits; ++i) text += "QXTR{0 ";
    text += "WSL{0 }";
    for (int i = 0; i < splits; ++i) text += "100 }";
    return text;
}

// Layout texts come from the user's key store: shares that wrap a 32-bit sum and nesting past
// 64 levels are bad text like any other.
TEST(LayoutTree, RefusesSharesOutOfRangeAndNestingPast64Levels) {
    std::string wrapping = "QXTV{0 ";
    // The true sum is 4294967396. Cut to 32 bits it would be exactly 100, so a plain check of a
    // wrapped total would accept this text.
    for (int i = 0; i < 429; ++i) wrapping += "WSL{0 }9999999 ";
    wrapping += "WSS{0 }4967825 }";  // 429 * 9999999 + 4967825 = 2^32 + 100
    struct Case {
        std::string text;
        bool readable;
    };
    // A share of 0 is allowed as long as the total is 100. The 40000 levels must be refused as
    // text and not run the parser out of stack.
    const Case cases[] = {
        {wrapping, false},
        {"QXTV{0 WSL{0 }101 WSS{0 }0 }", false},
        {"QXTV{0 WSL{0 }0 WSS{0 }100 }", true},
        {Nested(63), true},  // 64 levels with the view
        {Nested(64), false},
        {Nested(40000), false},
    };
    // The long texts are cut to 60 characters to keep a failure message readable.
    for (const Case& c : cases) EXPECT_EQ(qxdev::ParseLayout(c.text).has_value(), c.readable) << c.text.substr(0, 60);
    EXPECT_EQ(RoundTrip(Nested(63)), Nested(63));
}

TEST(LayoutTree, PlacesViewsByTheirShares) {
    std::optional<QXDEV_Layout> layout =
        qxdev::ParseLayout("QXTV{0 QXTB{1 WSL{0 }WSS{0 }0 }70 QXTR{0 QXPL{0 0}25 WSCL{0 }75 }30 } QXF{0 WSX{0 }}5 6 105 206");
    ASSERT_TRUE(layout);
    std::map<std::string, RECT> placed;
    // The columns split 1000 into 700 and 300, and the rows inside the right one split 400 into
    // 100 and 300. Both tabs get the whole left area. The floating frame's numbers are left, top,
    // right and bottom, not a size, and don't depend on the area passed in.
    qxdev::PlaceLayout(*layout, RECT{0, 0, 1000, 400}, [&](QXDEV_LayoutNode& view, const RECT& area) { placed[view.code] = area; });
    auto is = [](const RECT& r, LONG l, LONG t, LONG rr, LONG b) { return r.left == l && r.top == t && r.right == rr && r.bottom == b; };
    EXPECT_TRUE(is(placed["WSL"], 0, 0, 700, 400));
    EXPECT_TRUE(is(placed["WSS"], 0, 0, 700, 400));
    EXPECT_TRUE(is(placed["QXPL"], 700, 0, 1000, 100));
    EXPECT_TRUE(is(placed["WSCL"], 700, 100, 1000, 400));
    EXPECT_TRUE(is(placed["WSX"], 5, 6, 105, 206));
}

TEST(LayoutTree, RemovingAViewGivesItsPlaceToANeighbour) {
    std::optional<QXDEV_Layout> layout =
        qxdev::ParseLayout("QXTV{0 QXTB{1 WSL{0 }WSS{0 }WSEL{0 }2 }70 QXTR{0 QXPL{0 0}100 }30 } QXF{0 WSX{0 }}1 2 3 4");
    ASSERT_TRUE(layout);
    // Looks the view up in the tree as it is now, so no pointer is kept across a removal. An
    // unknown code gives null.
    auto find = [&](const char* code) {
        for (QXDEV_LayoutNode* view : qxdev::ViewsOf(*layout))
            if (view->code == code) return view;
        return static_cast<QXDEV_LayoutNode*>(nullptr);
    };
    // Writes blank states, which is why QXPL{0 0} appears as QXPL{0 } below.
    auto text = [&] { return qxdev::WriteLayout(*layout, [](const QXDEV_LayoutNode&) { return std::string(); }); };
    // WSEL was in front at index 2. With WSL gone it moves to index 1, and the written index has
    // to follow or it would be out of range.
    qxdev::RemoveFromLayout(*layout, find("WSL"));
    EXPECT_EQ(text(), "QXTV{0 QXTB{1 WSS{0 }WSEL{0 }1 }70 QXTR{0 QXPL{0 }100 }30 } QXF{0 WSX{0 }}1 2 3 4");
    // QXPL was alone in its container, so that goes as well and the left group grows from 70 to
    // 100.
    qxdev::RemoveFromLayout(*layout, find("QXPL"));
    EXPECT_EQ(text(), "QXTV{0 QXTB{1 WSS{0 }WSEL{0 }1 }100 } QXF{0 WSX{0 }}1 2 3 4");
    // A floating frame disappears together with its only view.
    qxdev::RemoveFromLayout(*layout, find("WSX"));
    qxdev::SelectInTabs(find("WSS"));
    EXPECT_EQ(text(), "QXTV{0 QXTB{1 WSS{0 }WSEL{0 }0 }100 }");
    // After the removals the text must still obey the parser's rules, such as shares that add up
    // to 100.
    EXPECT_TRUE(qxdev::ParseLayout(text()));
}

}  // namespace
