// The command ids of the controls painters' toolbars, as data per painter kind: the frame asks
// for a set (0 main, 1 script, 2 layout, 8 style bar, 16 everything offered for customising)
// and gets its ids, 65535 standing for a separator. Set 18 maps a menu command to its toolbar
// command.
#pragma once

#include "framework/controls/controls_painter.h"

inline constexpr WORD kToolbarSeparator = 65535;
inline constexpr UINT kToolbarSetCommandMap = 18;
inline constexpr size_t kToolbarSetMaxIds = 110;

// What the painter answers the frame's request: the number of ids copied into the buffer
// (which holds kToolbarSetMaxIds), or for set 18 the toolbar id of the menu command in
// lParam. handled is false when the painter has no such set (the request takes the default
// path).
LRESULT QXWS_ToolbarSetRequest(const CQXWS_ControlPainter* painter, WPARAM set, LPARAM lParam, bool* handled);
