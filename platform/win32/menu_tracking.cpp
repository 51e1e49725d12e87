#include "platform/win32/menu_tracking.h"

#include "platform/win32/kernel.h"
#include "platform/win32/responder.h"
#include "platform/win32/synthetic_input.h"
#include "platform/win32/window_manager.h"

namespace qxwin {
namespace {

ModalMenuItem ShownItem(HMENU menu, int position) {
    ModalMenuItem item;
    item.state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    UINT id = GetMenuItemID(menu, position);
    item.command = (item.state & MF_SEPARATOR) || id == static_cast<UINT>(-1) ? 0 : id;
    item.text.resize(static_cast<size_t>(GetMenuStringA(menu, static_cast<UINT>(position), nullptr, 0, MF_BYPOSITION)) + 1);
    item.text.resize(static_cast<size_t>(
        GetMenuStringA(menu, static_cast<UINT>(position), item.text.data(), static_cast<int>(item.text.size()), MF_BYPOSITION)));
    return item;
}

ModalRecord MenuModal(HMENU menu, HWND owner, UINT flags) {
    ModalRecord modal;
    modal.kind = ModalKind::PopupMenu;
    modal.owner = owner;
    modal.style = flags;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        modal.menuItems.push_back(ShownItem(menu, position));
        modal.texts.push_back(modal.menuItems.back().text);
    }
    return modal;
}

// An item's text as a person reads it: without its "&" marks and what follows a tab.
std::string ReadText(const std::string& text) {
    std::string read;
    for (char c : text.substr(0, text.find('\t')))
        if (c != '&') read.push_back(c);
    return read;
}

// The command of the item a path of texts names ("Paste Special>Statement>If Then": each text
// but the last names a submenu), 0 for none.
UINT CommandOfPath(HMENU menu, const std::string& path) {
    size_t start = 0;
    while (menu != nullptr) {
        const size_t end = path.find('>', start);
        const std::string text = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        HMENU submenu = nullptr;
        for (int position = 0; position < GetMenuItemCount(menu) && submenu == nullptr; ++position) {
            const ModalMenuItem item = ShownItem(menu, position);
            if (ReadText(item.text) != text) continue;
            if (end == std::string::npos) {
                if (item.command != 0) return item.command;
            } else {
                submenu = GetSubMenu(menu, position);
            }
        }
        if (end == std::string::npos) return 0;
        menu = submenu;
        start = end + 1;
    }
    return 0;
}

// Why a path picks nothing: the level where it found no item of its text, with the items that
// level has (separators left out), as a person would read them off the menu.
std::string MissingItemReason(HMENU menu, const std::string& path) {
    size_t start = 0;
    std::string level = "it";
    while (menu != nullptr) {
        const size_t end = path.find('>', start);
        const std::string text = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        HMENU submenu = nullptr;
        std::string items;
        for (int position = 0; position < GetMenuItemCount(menu) && submenu == nullptr; ++position) {
            const ModalMenuItem item = ShownItem(menu, position);
            if (item.state & MF_SEPARATOR) continue;
            const std::string read = ReadText(item.text);
            if (read == text && end == std::string::npos) return level + " opens the submenu \"" + text + "\" there, no command";
            if (read == text) submenu = GetSubMenu(menu, position);
            items += (items.empty() ? "\"" : ", \"") + read + "\"";
        }
        if (submenu == nullptr)
            return level + " has no item \"" + text + "\" (its items: " + (items.empty() ? "none" : items) + ")";
        level = "its submenu \"" + text + "\"";
        menu = submenu;
        start = end + 1;
    }
    return "it has no item \"" + path + "\"";
}

bool Choosable(UINT state) { return !(state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP)); }

// The command the responder picks in the popup (in it or its submenus), 0 for none. A pick
// that is not an enabled command of the menu is reported and picks nothing, as a click on a
// grayed item closes the menu without a command.
UINT PickCommand(HMENU menu, HWND owner, UINT flags, int position) {
    if (!(flags & TPM_NONOTIFY))
        SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(position, FALSE));
    ModalRecord modal = MenuModal(menu, owner, flags);
    RecordModal(modal);
    Responder::Answer answer;
    if (!TakeAnswer(modal, &answer)) return 0;
    if (answer.command == 0 && !answer.item.empty()) {
        answer.command = CommandOfPath(menu, answer.item);
        if (answer.command == 0) ReportModalProblem(modal.Describe() + ": " + MissingItemReason(menu, answer.item));
    }
    if (answer.command == 0) return 0;
    UINT state = GetMenuState(menu, answer.command, MF_BYCOMMAND);
    if (state != static_cast<UINT>(-1) && Choosable(state)) return answer.command;
    ReportModalProblem(modal.Describe() + ": command " + std::to_string(answer.command) +
                       (state == static_cast<UINT>(-1) ? " is not in the menu" : " cannot be chosen"));
    return 0;
}

void PostCommand(HWND owner, UINT command) {
    if (command != 0) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

}  // namespace

bool OpenMenuBar(HWND window, int position) {
    HMENU bar = GetMenu(window);
    if (bar == nullptr || position < 0 || position >= GetMenuItemCount(bar)) return false;
    SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    HMENU popup = GetSubMenu(bar, position);
    if (popup != nullptr) PostCommand(window, PickCommand(popup, window, 0, position));
    else if (Choosable(GetMenuState(bar, static_cast<UINT>(position), MF_BYPOSITION)))
        PostCommand(window, GetMenuItemID(bar, position));
    return true;
}

}  // namespace qxwin

BOOL WINAPI TrackPopupMenuEx(HMENU menu, UINT flags, int, int, HWND owner, LPTPMPARAMS) {
    if (GetMenuItemCount(menu) < 0) return FALSE;
    if (!IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    UINT command = qxwin::PickCommand(menu, owner, flags, 0);
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(command);
    if (!(flags & TPM_NONOTIFY)) qxwin::PostCommand(owner, command);
    return TRUE;
}

BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}
