// Every menu path the docs name is one a person finds: the paths of session commands
// (`command "File>Close"`, `expect command "…"`), the popup picks (`answer popup "…"`) and the
// paths written in prose ("Design > User Events...") are read out of docs/*.md and followed
// through the menus the painters and the host show. A path is found when some menu bar (for a
// popup pick, some context menu) holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/context_menus.h"
#include "resources/module_resources.h"
#include "resources/painter_menus.h"
#include "platform/host/environment_menu_items.h"
#include "tests/support/host_fixture.h"

namespace {

HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7b00)); }

// A menu item as a person reads it: without its "&" marks and what follows a tab.
struct ShownItem {
    std::string text;
    std::vector<ShownItem> items;  // a submenu's
};

std::string ReadText(const std::string& text) {
    std::string read;
    for (char c : text.substr(0, text.find('\t')))
        if (c != '&') read.push_back(c);
    return read;
}

std::vector<ShownItem> ItemsOf(HMENU menu) {
    std::vector<ShownItem> items;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        // A popup's state holds its item count in the high byte: only an item without a submenu
        // is a separator.
        HMENU submenu = GetSubMenu(menu, position);
        if (submenu == nullptr && (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR)) continue;
        char text[256] = {};
        GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        ShownItem item{ReadText(text), {}};
        if (submenu != nullptr) item.items = ItemsOf(submenu);
        items.push_back(std::move(item));
    }
    return items;
}

// A path of texts joined by '>' (blanks around each ignored) followed from those items.
bool Holds(const std::vector<ShownItem>& items, const std::string& path) {
    const size_t end = path.find('>');
    std::string text = path.substr(0, end);
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    for (const ShownItem& item : items)
        if (item.text == text && (end == std::string::npos || Holds(item.items, path.substr(end + 1)))) return true;
    return false;
}

// Whether the prose from `at` on names an item of these items, and the menus further on after
// " > ": the longest item text it starts with (a trailing "..." may be left out), ending where
// a word ends.
bool ProseHolds(const std::vector<ShownItem>& items, const std::string& prose, size_t at) {
    std::vector<const ShownItem*> matches;
    auto endsWord = [&](size_t end) { return end >= prose.size() || std::isalnum(static_cast<unsigned char>(prose[end])) == 0; };
    for (const ShownItem& item : items) {
        for (std::string text : {item.text, item.text.ends_with("...") ? item.text.substr(0, item.text.size() - 3) : std::string()})
            if (!text.empty() && prose.compare(at, text.size(), text) == 0 && endsWord(at + text.size())) {
                const size_t next = at + text.size() + (prose.compare(at + text.size(), 3, "...") == 0 && text != item.text ? 3 : 0);
                if (prose.compare(next, 3, " > ") != 0 || ProseHolds(item.items, prose, next + 3)) return true;
            }
    }
    return false;
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::replace(text.begin(), text.end(), '\n', ' ');  // a path may be wrapped
    std::string joined;
    for (char c : text)
        if (c != ' ' || joined.empty() || joined.back() != ' ') joined += c;
    return joined;
}

// The quoted texts that follow a session command's words ("command \"", "answer popup \""),
// but for the forms' placeholders written in capitals ("MENU>…>ITEM").
std::vector<std::string> QuotedAfter(const std::string& text, const std::string& words) {
    std::vector<std::string> paths;
    for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
        const size_t start = at + words.size();
        const size_t end = text.find('"', start);
        if (end == std::string::npos) continue;
        const std::string path = text.substr(start, end - start);
        if (std::ranges::any_of(path, [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; })) paths.push_back(path);
    }
    return paths;
}

class DocsMenuPathsTest : public qxtest::HostTest {
protected:
    void SetUp() override {
        QXWS_RegisterModuleResources(TestInstance());
        // Each bar with the items the environment adds to the painters' menus when their frames
        // take them (Style..., User Events..., Code Assistants).
        for (const qxwin::MenuResource& menu : QXWS_MenuTable()) bars_.push_back(Load(menu.id, true));
        bars_.push_back(ItemsOf(GetMenu(Context()->FrameWindow)));
        for (const qxwin::MenuResource& menu : QXWS_ContextMenuTable())
            for (const ShownItem& popup : Load(menu.id, false)) popups_.push_back(popup.items);
    }
    void TearDown() override { QXWS_UnregisterModuleResources(TestInstance()); }

    std::vector<ShownItem> Load(UINT id, bool withEnvironmentItems) {
        HMENU menu = LoadMenuA(TestInstance(), MAKEINTRESOURCEA(id));
        if (withEnvironmentItems) qxhost::AddEnvironmentItems(menu, qxhost::kVisualUserObjectPainterId);
        std::vector<ShownItem> items = ItemsOf(menu);
        DestroyMenu(menu);
        return items;
    }
    bool AnyHolds(const std::vector<std::vector<ShownItem>>& menus, const std::string& path) const {
        return std::ranges::any_of(menus, [&](const std::vector<ShownItem>& items) { return Holds(items, path); });
    }
    bool AnyProseHolds(const std::string& prose, size_t at) const {
        return std::ranges::any_of(bars_, [&](const std::vector<ShownItem>& items) { return ProseHolds(items, prose, at); });
    }

    std::vector<std::vector<ShownItem>> bars_;
    std::vector<std::vector<ShownItem>> popups_;
};

TEST_F(DocsMenuPathsTest, EveryMenuPathTheDocsNameIsInTheMenus) {
    std::vector<std::string> tops;
    for (const std::vector<ShownItem>& bar : bars_)
        for (const ShownItem& item : bar)
            if (std::ranges::find(tops, item.text) == tops.end()) tops.push_back(item.text);
    size_t checked = 0;
    const std::filesystem::path docs = std::filesystem::path(QX_SOURCE_DIR) / "docs";
    for (const auto& entry : std::filesystem::directory_iterator(docs)) {
        if (entry.path().extension() != ".md") continue;
        const std::string text = FileText(entry.path());
        const std::string page = entry.path().filename().string();
        for (const std::string& path : QuotedAfter(text, "command \"")) {
            if (path.find('>') == std::string::npos) continue;
            ++checked;
            EXPECT_TRUE(AnyHolds(bars_, path)) << page << " names the menu path \"" << path << "\", which no menu bar holds";
        }
        for (const std::string& path : QuotedAfter(text, "answer popup \"")) {
            ++checked;
            EXPECT_TRUE(AnyHolds(popups_, path)) << page << " names the popup item \"" << path << "\", which no context menu holds";
        }
        for (const std::string& top : tops) {
            const std::string lead = top + " > ";
            for (size_t at = text.find(lead); at != std::string::npos; at = text.find(lead, at + 1)) {
                if (at > 0 && std::isalnum(static_cast<unsigned char>(text[at - 1])) != 0) continue;
                ++checked;
                EXPECT_TRUE(AnyProseHolds(text, at)) << page << " names the menu path \"" << text.substr(at, 60)
                                                     << "…\", which no menu bar holds";
            }
        }
    }
    // The reading itself works: the docs name menu paths in each of the three ways.
    EXPECT_GT(checked, 20u) << "the docs' menu paths were not found";
}

}  // namespace
