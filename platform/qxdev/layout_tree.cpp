/*
 * Reads a layout text into a tree of nodes, writes a tree back as text, and works on it in
 * between: listing views, placing them in a rectangle, removing an item, choosing tabs.
 * LayoutReader descends recursively over one shared position and fault flag, and WriteItem emits
 * the same grammar, so the two must change together. Nodes own their children, while parent
 * pointers lead upwards for removal and the tab functions. The later functions lean on what the
 * reader has checked: one share per child, and a tab index within the children.
 */
#include "platform/qxdev/layout_tree.h"

#include <cctype>
#include <cstdint>
#include <numeric>

namespace {

struct ContainerCode {
    const char* code;
    QXDEV_LayoutKind kind;
};
const ContainerCode kContainers[] = {
    {"QXTV", QXDEV_LayoutKind::Columns},
    {"QXTR", QXDEV_LayoutKind::Rows},
    {"QXTB", QXDEV_LayoutKind::Tabs},
    {"QXF", QXDEV_LayoutKind::Floating},
};

QXDEV_LayoutKind KindOf(const std::string& code) {
    for (const ContainerCode& container : kContainers)
        if (code == container.code) return container.kind;
    // A code not in the table is a view, so an unknown container is not refused here; it fails in
    // ReadState, where its first child's '{' turns up before any '}'.
    return QXDEV_LayoutKind::View;
}

// Layout texts come from the user's key store: a text nesting items deeper than this is bad
// text, which keeps the reader's and the writer's recursion bounded.
constexpr int kMaxDepth = 64;
constexpr int kMaxShare = 100;

// Recursive-descent reader of one layout text; any fault makes the whole text unreadable.
class LayoutReader {
public:
    explicit LayoutReader(const std::string& text) : text_(text) {}

    std::optional<QXDEV_Layout> Read() {
        QXDEV_Layout layout;
        SkipBlanks();
        while (ok_ && at_ < text_.size()) {
            layout.push_back(ReadItem(nullptr));
            SkipBlanks();
        }
        if (!ok_ || layout.empty()) return std::nullopt;
        return layout;
    }

private:
    std::unique_ptr<QXDEV_LayoutNode> ReadItem(QXDEV_LayoutNode* parent) {
        auto node = std::make_unique<QXDEV_LayoutNode>();
        node->parent = parent;
        if (TooDeep(*node)) {
            Fail();
            return node;
        }
        node->code = ReadCode();
        node->kind = KindOf(node->code);
        Expect('{');
        node->flag = ReadNumber();
        Expect(' ');
        if (ok_) ReadContent(*node);
        return node;
    }

    void ReadContent(QXDEV_LayoutNode& node) {
        switch (node.kind) {
            case QXDEV_LayoutKind::View: return ReadState(node);
            case QXDEV_LayoutKind::Columns:
            case QXDEV_LayoutKind::Rows: return ReadShared(node);
            case QXDEV_LayoutKind::Tabs: return ReadTabs(node);
            case QXDEV_LayoutKind::Floating: return ReadFloating(node);
        }
    }

    void ReadState(QXDEV_LayoutNode& node) {
        size_t end = text_.find_first_of("{}", at_);
        if (end == std::string::npos || text_[end] == '{') return Fail();
        node.state = text_.substr(at_, end - at_);
        at_ = end + 1;
    }

    void ReadShared(QXDEV_LayoutNode& node) {
        // The blank after a share may be absent, since a code begins with a letter and so ends the
        // number. An empty container fails below: its shares add up to 0, not 100.
        while (ok_ && !Take('}')) {
            node.children.push_back(ReadItem(&node));
            node.shares.push_back(ReadNumber());
            if (node.shares.back() > kMaxShare) Fail();
            Take(' ');
        }
        if (std::accumulate(node.shares.begin(), node.shares.end(), int64_t{0}) != kMaxShare) Fail();
    }

    void ReadTabs(QXDEV_LayoutNode& node) {
        while (ok_ && at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_])))
            node.children.push_back(ReadItem(&node));
        node.selected = ReadNumber();
        Expect(' ');
        Expect('}');
        // The index counts from 0. Tabs without children fail here as well (0 >= 0), so IsInFront
        // can index the children by it.
        if (node.selected >= static_cast<int>(node.children.size())) Fail();
    }

    void ReadFloating(QXDEV_LayoutNode& node) {
        // A floating frame is accepted at top level only. Its numbers follow the closing brace, as
        // in "QXF{0 A{0 x}}-10 20 300 200", and may be negative.
        if (node.parent != nullptr) return Fail();
        node.children.push_back(ReadItem(&node));
        Expect('}');
        LONG* corners[] = {&node.frame.left, &node.frame.top, &node.frame.right, &node.frame.bottom};
        for (LONG* corner : corners) {
            if (corner != &node.frame.left) Expect(' ');
            *corner = ReadNumber(true);
        }
    }

    // Counts the node itself and its ancestors, stopping once past the limit: with 63 ancestors
    // the depth is 64 and accepted, with 64 it is 65 and refused.
    static bool TooDeep(const QXDEV_LayoutNode& node) {
        int depth = 1;
        for (const QXDEV_LayoutNode* at = node.parent; at != nullptr && depth <= kMaxDepth; at = at->parent) ++depth;
        return depth > kMaxDepth;
    }

    std::string ReadCode() {
        size_t start = at_;
        while (at_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[at_]))) ++at_;
        if (at_ == start || !std::isalpha(static_cast<unsigned char>(text_[start]))) Fail();
        return text_.substr(start, at_ - start);
    }
    int ReadNumber(bool signedNumber = false) {
        bool negative = signedNumber && Take('-');
        size_t start = at_;
        long value = 0;
        // Stopping at 1000000 keeps the value far from overflow: 1234567 is read whole, while
        // 12345678 leaves a digit unread, which counts as a fault below.
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])) && value < 1000000)
            value = value * 10 + (text_[at_++] - '0');
        if (at_ == start || (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])))) Fail();
        return static_cast<int>(negative ? -value : value);
    }
    bool Take(char c) {
        if (!ok_ || at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    void Expect(char c) {
        if (!Take(c)) Fail();
    }
    void SkipBlanks() {
        while (ok_ && Take(' ')) {}
    }
    // Moving to the end of the text makes later Take calls and digit loops stop at once, so
    // callers need not test for a fault after each step.
    void Fail() {
        ok_ = false;
        at_ = text_.size();
    }

    const std::string& text_;
    size_t at_ = 0;
    bool ok_ = true;
};

using StateOf = std::function<std::string(const QXDEV_LayoutNode&)>;

// Braces delimit items, so a state "a{b}c" is written as "abc"; left in, they would end the view
// early or make ReadState fail.
std::string WithoutBraces(std::string text) {
    std::erase_if(text, [](char c) { return c == '{' || c == '}'; });
    return text;
}

void WriteItem(const QXDEV_LayoutNode& node, const StateOf& stateOf, std::string& out) {
    out += node.code + "{" + std::to_string(node.flag) + " ";
    for (size_t i = 0; i < node.children.size(); ++i) {
        WriteItem(*node.children[i], stateOf, out);
        if (!node.shares.empty()) out += std::to_string(node.shares[i]) + " ";
    }
    if (node.kind == QXDEV_LayoutKind::View) out += WithoutBraces(stateOf(node));
    if (node.kind == QXDEV_LayoutKind::Tabs) out += std::to_string(node.selected) + " ";
    out += "}";
    if (node.kind == QXDEV_LayoutKind::Floating)
        out += std::to_string(node.frame.left) + " " + std::to_string(node.frame.top) + " " +
               std::to_string(node.frame.right) + " " + std::to_string(node.frame.bottom);
}

void CollectViews(const QXDEV_LayoutNode& node, std::vector<QXDEV_LayoutNode*>& views) {
    if (node.kind == QXDEV_LayoutKind::View) views.push_back(const_cast<QXDEV_LayoutNode*>(&node));
    for (const auto& child : node.children) CollectViews(*child, views);
}

// The part of the area that a child of a column or row container gets: its share, after the
// shares of the children before it.
RECT ShareOf(const QXDEV_LayoutNode& node, int64_t before, int share, const RECT& area) {
    const bool columns = node.kind == QXDEV_LayoutKind::Columns;
    const LONG start = columns ? area.left : area.top;
    const LONG length = columns ? area.right - area.left : area.bottom - area.top;
    // Both edges come from running sums, so a child ends exactly where the next begins and
    // rounding leaves no gap: a length of 101 split 50/50 gives 0 to 50 and 50 to 101. The product
    // is taken in 64 bits so that it cannot overflow.
    const LONG from = static_cast<LONG>(start + int64_t{length} * before / kMaxShare);
    const LONG to = static_cast<LONG>(start + int64_t{length} * (before + share) / kMaxShare);
    return columns ? RECT{from, area.top, to, area.bottom} : RECT{area.left, from, area.right, to};
}

void PlaceItem(QXDEV_LayoutNode& node, const RECT& area, const std::function<void(QXDEV_LayoutNode&, const RECT&)>& placeView) {
    if (node.kind == QXDEV_LayoutKind::View) return placeView(node, area);
    int64_t before = 0;
    for (size_t i = 0; i < node.children.size(); ++i) {
        // Tabs hand the same area to each child, so placeView is also called for views behind the
        // selected tab.
        RECT part = node.kind == QXDEV_LayoutKind::Floating ? node.frame : area;
        if (!node.shares.empty()) {
            part = ShareOf(node, before, node.shares[i], area);
            before += node.shares[i];
        }
        PlaceItem(*node.children[i], part, placeView);
    }
}

}  // namespace

namespace qxdev {

std::optional<QXDEV_Layout> ParseLayout(const std::string& text) { return LayoutReader(text).Read(); }

std::string WriteLayout(const QXDEV_Layout& layout, const StateOf& stateOf) {
    std::string out;
    for (const auto& item : layout) {
        if (!out.empty()) out += " ";
        WriteItem(*item, stateOf, out);
    }
    return out;
}

std::vector<QXDEV_LayoutNode*> ViewsOf(const QXDEV_Layout& layout) {
    std::vector<QXDEV_LayoutNode*> views;
    for (const auto& item : layout) CollectViews(*item, views);
    return views;
}

void PlaceLayout(const QXDEV_Layout& layout, const RECT& area,
                 const std::function<void(QXDEV_LayoutNode&, const RECT&)>& placeView) {
    for (const auto& item : layout) PlaceItem(*item, area, placeView);
}

// Destroys the node, so the caller's pointer is dead afterwards. The node must belong to this
// layout: the search among its parent's children has no end test.
void RemoveFromLayout(QXDEV_Layout& layout, QXDEV_LayoutNode* node) {
    QXDEV_LayoutNode* parent = node->parent;
    if (parent == nullptr) {
        std::erase_if(layout, [&](const auto& item) { return item.get() == node; });
        return;
    }
    size_t index = 0;
    while (parent->children[index].get() != node) ++index;
    parent->children.erase(parent->children.begin() + index);
    if (parent->children.empty()) return RemoveFromLayout(layout, parent);
    // The share goes to the child before, or to the new first child when the first one left,
    // keeping the sum at 100: 20, 30, 50 becomes 50, 50 when either of the first two goes.
    if (!parent->shares.empty()) {
        int share = parent->shares[index];
        parent->shares.erase(parent->shares.begin() + index);
        parent->shares[index > 0 ? index - 1 : 0] += share;
    }
    // Of three tabs with the last selected (2), removing the first shifts it to 1, and removing
    // the last itself falls back to 1. Removing a selected middle tab keeps 1, now the following
    // tab.
    if (parent->selected > static_cast<int>(index) || parent->selected >= static_cast<int>(parent->children.size()))
        --parent->selected;
}

bool IsInFront(const QXDEV_LayoutNode& node) {
    for (const QXDEV_LayoutNode* at = &node; at->parent != nullptr; at = at->parent) {
        const QXDEV_LayoutNode& parent = *at->parent;
        if (parent.kind == QXDEV_LayoutKind::Tabs && parent.children[parent.selected].get() != at) return false;
    }
    return true;
}

// Node and parent climb together, so node is the parent's direct child at each step, also past
// columns and rows. Only the stored indices change.
void SelectInTabs(QXDEV_LayoutNode* node) {
    for (QXDEV_LayoutNode* parent = node->parent; parent != nullptr; node = parent, parent = parent->parent) {
        if (parent->kind != QXDEV_LayoutKind::Tabs) continue;
        for (size_t i = 0; i < parent->children.size(); ++i)
            if (parent->children[i].get() == node) parent->selected = static_cast<int>(i);
    }
}

}  // namespace qxdev
