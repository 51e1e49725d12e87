// The style bar: a band of the host frame above the MDI client with the controls that change
// the selected controls of the active painter: the text box (600), the alignment buttons
// (1092, 1094, 1096), the border lists (728, 730; their entries carry the commands 1760 to
// 1772), the colour buttons (700 background, 702 text) and the font (face, size, bold, italic,
// underline). A person's action reaches the active painter window as the painters read it:
// WM_COMMAND (600, EN_CHANGE) from the text box, WM_COMMAND with a button's or a border entry's
// command, WM_NOTIFY code 100 with the font after the header, and code -1001 from 700 or 702
// with the button's colour after the header. The frame owns the bar; system services fill it.
#pragma once

#include "platform/win32/windows.h"

namespace qxhost {

inline constexpr char kStyleBarClass[] = "qxstylebar";
inline constexpr int kStyleBarId = 0xCAE;
inline constexpr int kStyleBarHeight = 26;

inline constexpr int kStyleBarText = 600;
inline constexpr int kStyleBarBackColor = 700;
inline constexpr int kStyleBarTextColor = 702;
inline constexpr int kStyleBarBorders = 728;
inline constexpr int kStyleBarFormBorders = 730;
inline constexpr int kStyleBarAlignLeft = 1092;
inline constexpr int kStyleBarAlignCenter = 1094;
inline constexpr int kStyleBarAlignRight = 1096;
inline constexpr int kStyleBarFace = 610;
inline constexpr int kStyleBarSize = 612;
// The font toggles carry the commands of the painters' accelerators (Ctrl+B, Ctrl+I, Ctrl+U).
inline constexpr int kStyleBarBold = 1084;
inline constexpr int kStyleBarItalic = 1086;
inline constexpr int kStyleBarUnderline = 1088;
inline constexpr UINT kStyleBarFontChanged = 100;
inline constexpr UINT kStyleBarColorChanged = static_cast<UINT>(-1001);

// What WM_NOTIFY carries after its header.
struct StyleBarFontNotify {
    NMHDR hdr;
    LOGFONTA font;
};
struct StyleBarColorNotify {
    NMHDR hdr;
    COLORREF colour;
};

HWND CreateStyleBar(HWND frame);
// While filling, the bar's controls change without anything reaching the painter.
void SetStyleBarFilling(HWND bar, bool filling);
// The colour a colour button shows (and sends when pressed).
void SetStyleBarButtonColor(HWND bar, int item, COLORREF colour);
COLORREF StyleBarButtonColor(HWND bar, int item);
// Shows the font on the face, size and style controls; the font the controls show: the font
// last shown with what a person changed on the controls since (so the character set, pitch and
// family, which the bar does not show, stay as they were).
void ShowStyleBarFont(HWND bar, const LOGFONTA& font);
LOGFONTA StyleBarFont(HWND bar);
// A font toggle pressed as a person presses it (nothing while it is disabled).
void PressStyleBarToggle(HWND bar, int item);

}  // namespace qxhost
