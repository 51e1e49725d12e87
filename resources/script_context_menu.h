// The script view's context menu (menu 6202): one popup with the editing commands, Paste Special
// with its function, SQL and statement submenus, Go To, and the script commands.
#pragma once

#include <span>

#include "platform/win32/windows.h"

std::span<const qxwin::MenuTemplateItem> QXWS_ScriptContextMenu();
