#include "tools/qxhost/session_input.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace qxhost {
namespace {

constexpr int kLargestDragStep = 4;

void Tick() { qxwin::AdvanceClock(kInputEventMilliseconds); }

// A key comes after what the keys before it posted has been handled, as posted messages go
// before input in a message loop: a character the painter passes on to a text box with
// PostMessage reaches the box before the next key does.
void NextKey() {
    qxwin::Pump();
    Tick();
}

// Holds the modifier keys down for the life of the object, as a person does around a click.
class HeldModifiers {
public:
    HeldModifiers(bool shift, bool ctrl, bool alt = false) {
        const std::pair<bool, UINT> kModifiers[] = {{shift, VK_SHIFT}, {ctrl, VK_CONTROL}, {alt, VK_MENU}};
        for (auto [held, key] : kModifiers) {
            if (!held) continue;
            Tick();
            qxwin::KeyDown(key);
            held_.push_back(key);
        }
    }
    ~HeldModifiers() {
        for (auto key = held_.rbegin(); key != held_.rend(); ++key) {
            Tick();
            qxwin::KeyUp(*key);
        }
    }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    std::vector<UINT> held_;
};

void Press(qxwin::MouseButton button, POINT screen) {
    Tick();
    qxwin::MouseDown(button, screen);
}

void Release(qxwin::MouseButton button, POINT screen) {
    Tick();
    qxwin::MouseUp(button, screen);
}

void MoveTo(POINT screen) {
    Tick();
    qxwin::MouseMove(screen);
}

// An item's text without '&' and without what follows a tab.
std::string PlainItemText(HMENU menu, int position) {
    char text[256] = {};
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    std::string plain;
    for (const char* c = text; *c != 0 && *c != '\t'; ++c)
        if (*c != '&') plain.push_back(*c);
    return plain;
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = path.find('>', start)) != std::string::npos; start = end + 1) parts.push_back(path.substr(start, end - start));
    parts.push_back(path.substr(start));
    return parts;
}

// The first parts of a path, joined again.
std::string Joined(const std::vector<std::string>& parts, size_t count) {
    std::string joined;
    for (size_t i = 0; i < count; ++i) joined += (i == 0 ? "" : ">") + parts[i];
    return joined;
}

bool IsGrayed(HMENU menu, int position) {
    return (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0;
}

bool IsChecked(HMENU menu, int position) {
    return (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_CHECKED) != 0;
}

void OpenPopup(HWND window, HMENU popup, int position) {
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(position, FALSE));
}

void SendCommand(HWND window, UINT command) {
    Tick();
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// Where a command is in the menu and its submenus (each opened on the way), with its item's
// plain text; false when it is not.
bool FindCommand(HWND window, HMENU menu, UINT command, ShownMenuItem* item) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        HMENU popup = GetSubMenu(menu, position);
        if (popup == nullptr && GetMenuItemID(menu, position) == command) {
            *item = ShownMenuItem{PlainItemText(menu, position), IsGrayed(menu, position), IsChecked(menu, position)};
            return true;
        }
        if (popup == nullptr) continue;
        OpenPopup(window, popup, position);
        if (FindCommand(window, popup, command, item)) {
            item->grayed = item->grayed || IsGrayed(menu, position);
            return true;
        }
    }
    return false;
}

// The items that go on to name the step they undo ("Undo Size/Move"): a path names them by
// their first word.
constexpr const char* kStepNamingItems[] = {"Undo", "Redo"};

// Whether a part of a path is the first word of an item (of that plain text) that names a step,
// or of the item as it reads with no step to undo or redo ("Can't Undo").
bool NamesStepItem(const std::string& part, const std::string& text) {
    return std::any_of(std::begin(kStepNamingItems), std::end(kStepNamingItems), [&](const char* word) {
        return part == word && (text.rfind(part + " ", 0) == 0 || text == "Can't " + part);
    });
}

// The position of the item a part of a path names, the item of exactly that text first; -1 for none.
int FindItem(HMENU menu, const std::string& part) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position)
        if (PlainItemText(menu, position) == part) return position;
    for (int position = 0; position < count; ++position)
        if (NamesStepItem(part, PlainItemText(menu, position))) return position;
    return -1;
}

// Walks a menu path from the window's menu bar as a person opens its menus (WM_INITMENU, then
// WM_INITMENUPOPUP for each menu on the way) to the command item it names: the menu and the
// position of that item, whether it or a menu on the way is grayed, and the reason when the
// path names no command. With refuseGrayed a grayed item on the way stops the walk.
struct PathItem {
    HMENU menu = nullptr;
    int position = -1;
    bool grayed = false;
};
std::optional<std::string> WalkMenuPath(HWND window, const std::string& path, bool refuseGrayed, PathItem* item) {
    HMENU menu = GetMenu(window);
    if (menu == nullptr) return "the window has no menu bar";
    Tick();
    SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    const std::vector<std::string> parts = SplitPath(path);
    for (size_t depth = 0; depth < parts.size(); ++depth) {
        const int found = FindItem(menu, parts[depth]);
        const std::string walked = Joined(parts, depth + 1);
        if (found < 0) return "no menu item \"" + walked + "\"";
        item->grayed = item->grayed || IsGrayed(menu, found);
        if (refuseGrayed && item->grayed) return "the menu item \"" + walked + "\" is grayed";
        HMENU popup = GetSubMenu(menu, found);
        const bool last = depth + 1 == parts.size();
        if (last && popup != nullptr) return "\"" + path + "\" opens a menu; it is not a command";
        if (last) {
            item->menu = menu;
            item->position = found;
            return std::nullopt;
        }
        if (popup == nullptr) return "\"" + walked + "\" is a command, not a menu";
        OpenPopup(window, popup, found);
        menu = popup;
    }
    return std::nullopt;
}

}  // namespace

void LetTimePass(DWORD milliseconds) {
    for (DWORD left = milliseconds; left > 0;) {
        const DWORD step = std::min(left, kInputEventMilliseconds);
        qxwin::AdvanceClock(step);
        qxwin::Pump();
        left -= step;
    }
}

void ClickAt(HWND window, POINT client, const PointerAction& action) {
    qxwin::AdvanceClock(GetDoubleClickTime() + kInputEventMilliseconds);
    const POINT screen = qxwin::ScreenPoint(window, client.x, client.y);
    HeldModifiers modifiers(action.shift, action.ctrl);
    MoveTo(screen);
    for (int press = 0; press < (action.doubleClick ? 2 : 1); ++press) {
        Press(action.button, screen);
        Release(action.button, screen);
    }
}

void DragBetween(HWND window, POINT from, POINT to, const PointerAction& action, const std::function<bool()>& stopped) {
    qxwin::AdvanceClock(GetDoubleClickTime() + kInputEventMilliseconds);
    const POINT start = qxwin::ScreenPoint(window, from.x, from.y);
    const POINT end = qxwin::ScreenPoint(window, to.x, to.y);
    const long distance = std::max(std::labs(end.x - start.x), std::labs(end.y - start.y));
    const long steps = std::max(1L, (distance + kLargestDragStep - 1) / kLargestDragStep);
    HeldModifiers modifiers(action.shift, action.ctrl);
    MoveTo(start);
    Press(qxwin::MouseButton::Left, start);
    for (long step = 1; step <= steps && !(stopped && stopped()); ++step)
        MoveTo(POINT{static_cast<LONG>(start.x + (end.x - start.x) * step / steps),
                     static_cast<LONG>(start.y + (end.y - start.y) * step / steps)});
    Release(qxwin::MouseButton::Left, end);
}

void PressKeys(const std::vector<KeyChord>& keys) {
    for (const KeyChord& chord : keys) {
        HeldModifiers modifiers(chord.shift, chord.ctrl, chord.alt);
        NextKey();
        qxwin::PressKey(chord.key);
    }
}

void TypeCharacters(const std::string& text) {
    for (char c : text) {
        NextKey();
        qxwin::TypeText(std::string(1, c));
    }
}

std::optional<std::string> ChooseMenuPath(HWND window, const std::string& path) {
    PathItem item;
    if (std::optional<std::string> refused = WalkMenuPath(window, path, true, &item)) return refused;
    SendCommand(window, GetMenuItemID(item.menu, item.position));
    return std::nullopt;
}

std::optional<ShownMenuItem> ShowMenuPath(HWND window, const std::string& path) {
    PathItem item;
    if (WalkMenuPath(window, path, false, &item)) return std::nullopt;
    return ShownMenuItem{PlainItemText(item.menu, item.position), item.grayed, IsChecked(item.menu, item.position)};
}

std::optional<std::string> ChooseMenuCommand(HWND window, UINT command) {
    std::optional<ShownMenuItem> item = ShowMenuCommand(window, command);
    if (item && item->grayed) return "the menu command " + std::to_string(command) + " is grayed";
    SendCommand(window, command);
    return std::nullopt;
}

std::optional<ShownMenuItem> ShowMenuCommand(HWND window, UINT command) {
    HMENU menu = GetMenu(window);
    if (menu == nullptr) return std::nullopt;
    Tick();
    SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    ShownMenuItem item;
    if (!FindCommand(window, menu, command, &item)) return std::nullopt;
    return item;
}

}  // namespace qxhost
