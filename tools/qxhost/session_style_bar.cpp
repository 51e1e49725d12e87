/*
 * Works the style bar by sending it the window messages that a click or a list pick would produce.
 * UseStyleBar finds the bar in the frame and turns the item into a button click, a list pick or a
 * colour choice. Each path passes through EnabledItem before it acts, so a disabled item ends in
 * an error text and an empty text means done.
 */
#include "tools/qxhost/session_style_bar.h"

#include <cstdlib>

#include "platform/host/style_bar.h"

namespace qxhost {

namespace {

struct NamedItem {
    const char* name;
    int id;
};
constexpr NamedItem kButtons[] = {{"bold", kStyleBarBold},         {"italic", kStyleBarItalic},
                                  {"underline", kStyleBarUnderline}, {"left", kStyleBarAlignLeft},
                                  {"center", kStyleBarAlignCenter},  {"right", kStyleBarAlignRight}};
// The border list's entries, in its order.
constexpr const char* kBorders[] = {"none", "underline", "box", "shadowbox", "raised", "lowered", "resize"};

const NamedItem* ButtonOf(const std::string& item) {
    for (const NamedItem& button : kButtons)
        if (item == button.name) return &button;
    return nullptr;
}

// A missing item and a disabled one give the same message. The error is written only on failure,
// so callers can return it unchanged.
HWND EnabledItem(HWND bar, int id, std::string* error) {
    HWND item = GetDlgItem(bar, id);
    if (item == nullptr || !IsWindowEnabled(item)) {
        *error = "the style bar's item " + std::to_string(id) + " is disabled";
        return nullptr;
    }
    return item;
}

// The entry picked from a combo box's list, as the list tells its owner.
std::string PickEntry(HWND bar, int id, int entry) {
    std::string error;
    HWND combo = EnabledItem(bar, id, &error);
    if (combo == nullptr) return error;
    // CB_SETCURSEL does not notify the owner, so CBN_SELENDOK is sent by hand; without it the
    // entry would show but the bar would not be told.
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    SendMessageA(bar, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
    return {};
}

std::string PickText(HWND bar, int id, const std::string& text) {
    // Index -1 searches from the first entry. The whole text must match, letter case aside, so
    // "12" does not find "120".
    const LRESULT entry = SendDlgItemMessageA(bar, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (entry < 0) return "the style bar's list " + std::to_string(id) + " has no entry \"" + text + "\"";
    return PickEntry(bar, id, static_cast<int>(entry));
}

std::string ChooseColour(HWND bar, int id, COLORREF colour) {
    std::string error;
    HWND button = EnabledItem(bar, id, &error);
    if (button == nullptr) return error;
    SetStyleBarButtonColor(bar, id, colour);
    SendMessageA(button, BM_CLICK, 0, 0);
    return {};
}

std::string PickBorder(HWND bar, const std::string& name) {
    for (int entry = 0; entry < int(std::size(kBorders)); ++entry) {
        if (name != kBorders[entry]) continue;
        HWND list = GetDlgItem(bar, kStyleBarBorders);
        // The position in kBorders is the list index, so "box" picks entry 2. The form border list
        // serves when the other is missing or disabled.
        return PickEntry(bar, list != nullptr && IsWindowEnabled(list) ? kStyleBarBorders : kStyleBarFormBorders, entry);
    }
    return "no border '" + name + "' (none, underline, box, shadowbox, raised, lowered, resize)";
}

}  // namespace

bool IsStyleBarButton(const std::string& item) { return ButtonOf(item) != nullptr; }

std::string UseStyleBar(HWND frame, const std::string& item, const std::vector<int>& numbers, const std::vector<std::string>& words,
                        const std::optional<std::string>& text) {
    HWND bar = GetDlgItem(frame, kStyleBarId);
    if (bar == nullptr) return "the frame shows no style bar";
    if (const NamedItem* button = ButtonOf(item)) {
        std::string error;
        HWND window = EnabledItem(bar, button->id, &error);
        if (window != nullptr) SendMessageA(window, BM_CLICK, 0, 0);
        return error;
    }
    // at(0) throws on an empty vector, so the caller must supply the item's value.
    if (item == "size") return PickText(bar, kStyleBarSize, std::to_string(numbers.at(0)));
    if (item == "face") return PickText(bar, kStyleBarFace, text.value_or(""));
    if (item == "border") return PickBorder(bar, words.at(0));
    // Decimal COLORREF with red in the low byte: 255 is pure red.
    const auto colour = static_cast<COLORREF>(std::strtoul(words.at(0).c_str(), nullptr, 10));
    return ChooseColour(bar, item == "textcolor" ? kStyleBarTextColor : kStyleBarBackColor, colour);
}

}  // namespace qxhost
