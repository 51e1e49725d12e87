/*
 * Keeps command states in the map of the painter's frame record and mirrors them to the frame's
 * menu. The map is written before the menu is looked at, so a frame without a menu still keeps its
 * states, and reading a state back uses the map alone. A window with no frame record is ignored.
 */
#include "platform/qxsys/command_states.h"

#include <cstdio>

#include "platform/qxsys/painter_frames.h"
#include "platform/qxsys/services_log.h"

namespace {
constexpr int kMenuTextSize = 260;
}

void QXSYS_SetCommandState(ContextRecord*, HWND painterWindow, UINT commandId, DWORD state) {
    qxsys::PainterFrame* frame = qxsys::PainterFrameOf(painterWindow);
    if (frame == nullptr) return;
    frame->commandStates[commandId] = state;
    if (frame->menu == nullptr) return;
    // The state replaces the earlier one whole: 4 enables and checks the item, 6 grays and checks
    // it, 0 enables and unchecks it.
    EnableMenuItem(frame->menu, commandId, MF_BYCOMMAND | ((state & kCommandDisabled) ? MF_GRAYED : MF_ENABLED));
    CheckMenuItem(frame->menu, commandId, MF_BYCOMMAND | ((state & kCommandChecked) ? MF_CHECKED : MF_UNCHECKED));
}

DWORD QXSYS_GetCommandState(ContextRecord*, HWND painterWindow, UINT commandId) {
    qxsys::PainterFrame* frame = qxsys::PainterFrameOf(painterWindow);
    if (frame == nullptr) return 0;
    auto found = frame->commandStates.find(commandId);
    return found != frame->commandStates.end() ? found->second : 0;
}

void QXSYS_ReplaceCommandId(ContextRecord*, HWND painterWindow, UINT oldId, UINT newId) {
    qxsys::PainterFrame* frame = qxsys::PainterFrameOf(painterWindow);
    if (frame == nullptr || oldId == newId) return;
    if (auto found = frame->commandStates.find(oldId); found != frame->commandStates.end()) {
        // Copied out first, since erasing invalidates the iterator; a state already kept under
        // newId is overwritten.
        DWORD state = found->second;
        frame->commandStates.erase(found);
        frame->commandStates[newId] = state;
    }
    char text[kMenuTextSize];
    if (frame->menu == nullptr || GetMenuStringA(frame->menu, oldId, text, kMenuTextSize, MF_BYCOMMAND) <= 0) return;
    // ModifyMenuA sets the item's state anew, so without these bits a grayed or checked item would
    // come back enabled and unchecked.
    UINT state = GetMenuState(frame->menu, oldId, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    ModifyMenuA(frame->menu, oldId, MF_BYCOMMAND | MF_STRING | state, newId, text);
}

void QXSYS_UpdateToolbars(ContextRecord*, HWND window) {
    char line[64];
    std::snprintf(line, sizeof line, "toolbars updated for window %p", static_cast<void*>(window));
    qxsys::LogToolbarUpdate(line);
}
