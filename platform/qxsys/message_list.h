// The host's message list: a window owned by the host frame holding a list box with a line per
// message of the compiler's list. It is made the first time it is shown and lives until the
// frame goes; a good compile empties and hides it.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/windows.h"

struct ContextRecord;

extern "C" {
// After a failed compile: the compiler's messages, shown.
void QXSYS_ShowCompileErrors(ContextRecord* context, HWND owner);
// The messages painters added to the compiler's list (QXCMP_AddMessage), shown.
void QXSYS_ShowMessageList(ContextRecord* context, HWND painterWindow);
void QXSYS_CompileSucceeded(ContextRecord* context);
}

namespace qxsys {

inline constexpr char kMessageListClass[] = "qxmessagelist";
inline constexpr int kMessageListId = 1;  // the list box inside

// The message list window of the context's frame, or null before it was first shown.
HWND MessageListWindow(const ContextRecord* context);
std::vector<std::string> MessageListLines(const ContextRecord* context);

}  // namespace qxsys
