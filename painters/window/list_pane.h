// The window messages that a view whose client area is one list view (the control list, the
// non-visual object list) treats alike.
#pragma once

#include "framework/painter/view_base.h"
#include "platform/host/context_record.h"
#include "platform/win32/windows.h"

// How the menu messages reach the frame window: sent, or posted to come after the message.
enum class ListPaneMenus { Send, Post };

// WM_SIZE fits the list to the view's client area (once the view has a size), WM_SETFOCUS
// activates the view, and WM_INITMENU, WM_INITMENUPOPUP and WM_MENUSELECT go on to the frame
// window of the context (none without one). Answers the notification header of a WM_NOTIFY that
// comes from the list, for the view to handle; null for every other message.
const NMHDR* QXWS_ListPaneMessage(CQXWS_View& view, HWND list, const ContextRecord* context, ListPaneMenus menus,
                                  UINT message, WPARAM wParam, LPARAM lParam);
