// The host's own commands: those of its frame and the environment's items it puts in a painter's
// menu (the Code Assistants menu, Style... and User Events...).
#pragma once

#include "platform/win32/windows.h"

namespace qxhost {

// Frame commands: File > Exit, and Save All, which painters send to the frame.
inline constexpr UINT kCommandExit = 57665;
inline constexpr UINT kCommandSaveAll = 167;
// File > New, Open and Inherit of windows: the active window painter carries them out, else a
// window painter is opened for them.
inline constexpr UINT kCommandNewWindow = 1450;
inline constexpr UINT kCommandOpenWindow = 2300;
inline constexpr UINT kCommandInheritWindow = 40163;
// The environment's application and user object items.
inline constexpr UINT kCommandOpenApplication = 57700;
inline constexpr UINT kCommandNewUserObjectFirst = 57701;  // one a kind: cv, ev, sv, cnv, snv
inline constexpr UINT kCommandOpenUserObject = 57710;
inline constexpr UINT kCommandInheritUserObject = 57711;
// The environment's items in a painter's menu.
inline constexpr UINT kCommandAddCodeAssistant = 40311;
inline constexpr UINT kCommandRemoveCodeAssistant = 40312;
inline constexpr UINT kCommandUserObjectStyle = 57712;
inline constexpr UINT kCommandUserEvents = 57713;

}  // namespace qxhost
