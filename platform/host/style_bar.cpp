/*
 * Builds a bar of text, font, alignment, border and colour controls and links it with the active
 * painter in both directions. A user's action reaches OnChildCommand, which finds the painter
 * through the MDI client and sends it a command or a notification. The other way, ShowStyleBarFont
 * puts a font into the controls under the filling flag, so the changes are not echoed back. The
 * last shown font is kept for each bar, and StyleBarFont lays the controls' values over it.
 */
#include "platform/host/style_bar.h"

#include <cstdlib>
#include <map>
#include <string>

#include "platform/host/mdi_client.h"
#include "platform/host/window_class_setup.h"

namespace qxhost {

namespace {

// While set (a property of the bar), the bar is being filled: nothing goes to the painter.
constexpr char kFillingProperty[] = "qxstylebarfilling";
constexpr char kColourProperty[] = "qxstylebarcolour";  // on each colour button

// Supplies the font fields that no control shows; an entry is made by ShowStyleBarFont and dropped
// when its bar is destroyed.
std::map<HWND, LOGFONTA> g_shownFonts;  // by bar: the font it last showed

struct Item {
    const char* className;
    int id;
    DWORD style;
    int width;
    const char* text;
};

// The auto styles make the buttons keep their own check state, which StyleBarFont reads straight
// from them.
constexpr DWORD kToggle = BS_AUTOCHECKBOX | BS_PUSHLIKE;
constexpr DWORD kChoice = BS_AUTORADIOBUTTON | BS_PUSHLIKE;
// Listed from left to right. WS_GROUP on the left alignment button opens the radio group and the
// one on the borders list closes it, so pressing one alignment releases just the other two.
const Item kItems[] = {
    {"Edit", kStyleBarText, WS_BORDER | ES_AUTOHSCROLL, 160, ""},
    {"ComboBox", kStyleBarFace, CBS_DROPDOWN | WS_VSCROLL, 120, ""},
    {"ComboBox", kStyleBarSize, CBS_DROPDOWN | WS_VSCROLL, 40, ""},
    {"Button", kStyleBarBold, kToggle, 22, "B"},
    {"Button", kStyleBarItalic, kToggle, 22, "I"},
    {"Button", kStyleBarUnderline, kToggle, 22, "U"},
    {"Button", kStyleBarAlignLeft, kChoice | WS_GROUP, 22, "L"},
    {"Button", kStyleBarAlignCenter, kChoice, 22, "C"},
    {"Button", kStyleBarAlignRight, kChoice, 22, "R"},
    {"ComboBox", kStyleBarBorders, CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP, 60, ""},
    {"ComboBox", kStyleBarFormBorders, CBS_DROPDOWNLIST | WS_VSCROLL, 60, ""},
    {"Button", kStyleBarBackColor, BS_PUSHBUTTON, 30, ""},
    {"Button", kStyleBarTextColor, BS_PUSHBUTTON, 30, ""},
};

constexpr const char* kFaces[] = {"MS Sans Serif", "Arial", "Courier New", "Times New Roman"};
constexpr int kSizes[] = {8, 9, 10, 12, 14, 18, 24};
constexpr UINT kBorderCommands[] = {1760, 1762, 1764, 1766, 1768, 1770, 1772};

int PixelsPerInch() {
    HDC screen = GetDC(nullptr);
    int pixels = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The MDI child is only the frame around a painter; the painter is taken to be its first child
// window.
HWND ActivePainter(HWND bar) {
    HWND frame = GetParent(bar);
    auto active = reinterpret_cast<HWND>(SendMessageA(GetDlgItem(frame, kMdiClientId), WM_MDIGETACTIVE, 0, 0));
    return active != nullptr ? GetWindow(active, GW_CHILD) : nullptr;
}

// A negative height is a character height in pixels: at 96 pixels per inch, -13 gives 9.75,
// rounded to 10 points. Zero and positive heights are returned unchanged.
int PointsOf(const LOGFONTA& font) { return font.lfHeight < 0 ? MulDiv(-font.lfHeight, 72, PixelsPerInch()) : font.lfHeight; }

bool Filling(HWND bar) { return GetPropA(bar, kFillingProperty) != nullptr; }

// The header is part of a larger record on the sender's stack. SendMessage returns only after the
// painter has handled it, so the painter must copy what it wants to keep.
void NotifyPainter(HWND bar, HWND from, UINT code, NMHDR* header) {
    HWND painter = ActivePainter(bar);
    if (painter == nullptr) return;
    *header = NMHDR{from, static_cast<UINT_PTR>(GetDlgCtrlID(from)), code};
    SendMessageA(painter, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

// Whichever control changed, the whole font is sent, with that control as the sender.
void SendFont(HWND bar, HWND from) {
    StyleBarFontNotify notify{};
    notify.font = StyleBarFont(bar);
    NotifyPainter(bar, from, kStyleBarFontChanged, &notify.hdr);
}

// The chosen entry's text, or what was typed.
std::string ComboText(HWND combo) {
    char text[LF_FACESIZE] = "";
    int selected = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    // The chosen entry goes first because the edit field may still hold the older text when
    // CBN_SELENDOK arrives.
    if (selected >= 0) SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text));
    else GetWindowTextA(combo, text, sizeof text);
    return text;
}

// A child's action, passed to the active painter as it reads it.
void OnChildCommand(HWND bar, int id, UINT code, HWND child) {
    // Setting a control's text from code can raise the same notifications as typing, and these
    // must not return to the painter as edits.
    if (Filling(bar)) return;
    HWND painter = ActivePainter(bar);
    if (painter == nullptr) return;
    switch (id) {
    case kStyleBarText:
        if (code == EN_CHANGE) SendMessageA(painter, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(child));
        return;
    case kStyleBarBorders:
    case kStyleBarFormBorders: {
        if (code != CBN_SELENDOK) return;
        LRESULT selected = SendMessageA(child, CB_GETCURSEL, 0, 0);
        // The entry's item data is the command itself, so choosing 1764 sends command 1764 with a
        // zero lParam, as a menu would.
        if (selected >= 0) SendMessageA(painter, WM_COMMAND, static_cast<WPARAM>(SendMessageA(child, CB_GETITEMDATA, selected, 0)), 0);
        return;
    }
    case kStyleBarBackColor:
    case kStyleBarTextColor: {
        if (code != BN_CLICKED) return;
        StyleBarColorNotify notify{};
        // The colour sent is the one the button already holds; nothing is picked here.
        notify.colour = StyleBarButtonColor(bar, id);
        NotifyPainter(bar, child, kStyleBarColorChanged, &notify.hdr);
        return;
    }
    case kStyleBarFace:
    case kStyleBarSize:
        if (code == CBN_SELENDOK || code == CBN_EDITCHANGE) SendFont(bar, child);
        return;
    case kStyleBarBold:
    case kStyleBarItalic:
    case kStyleBarUnderline:
        if (code == BN_CLICKED) SendFont(bar, child);
        return;
    }
    // Only the three alignment buttons get this far; their control id serves as the command.
    if (code == BN_CLICKED) SendMessageA(painter, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

LRESULT CALLBACK StyleBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    // A nonzero lParam marks a message from a control; other commands go to the default procedure.
    if (message == WM_COMMAND && lParam != 0) {
        OnChildCommand(bar, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    }
    if (message == WM_DESTROY) {
        RemovePropA(bar, kFillingProperty);
        // The map outlives the window, and a later window could be given the same handle.
        g_shownFonts.erase(bar);
    }
    return DefWindowProcA(bar, message, wParam, lParam);
}

void FillLists(HWND bar) {
    for (const char* face : kFaces) SendDlgItemMessageA(bar, kStyleBarFace, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face));
    for (int size : kSizes)
        SendDlgItemMessageA(bar, kStyleBarSize, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(size).c_str()));
    for (int list : {kStyleBarBorders, kStyleBarFormBorders})
        for (UINT command : kBorderCommands) {
            LRESULT at = SendDlgItemMessageA(bar, list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(command).c_str()));
            // The data is attached at the index CB_ADDSTRING answered, so it stays with its text
            // wherever the entry was placed.
            SendDlgItemMessageA(bar, list, CB_SETITEMDATA, static_cast<WPARAM>(at), command);
        }
}

}  // namespace

HWND CreateStyleBar(HWND frame) {
    if (!EnsureWindowClass(kStyleBarClass, StyleBarProc, COLOR_BTNFACE)) return nullptr;
    HWND bar = CreateWindowExA(0, kStyleBarClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, kStyleBarHeight, frame,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStyleBarId)), HostInstance(), nullptr);
    if (bar == nullptr) return nullptr;
    // Each control starts two pixels after the one before: the text at 2, the face list at 164,
    // the size list at 286.
    int x = 2;
    for (const Item& item : kItems) {
        CreateWindowExA(0, item.className, item.text, WS_CHILD | WS_VISIBLE | item.style, x, 2, item.width, kStyleBarHeight - 4, bar,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), HostInstance(), nullptr);
        x += item.width + 2;
    }
    FillLists(bar);
    return bar;
}

void SetStyleBarButtonColor(HWND bar, int item, COLORREF colour) {
    HWND button = GetDlgItem(bar, item);
    if (button == nullptr) return;
    // Stored plus one so that black, which is 0, differs from a missing property;
    // StyleBarButtonColor takes the one off again.
    SetPropA(button, kColourProperty, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(colour) + 1));
    InvalidateRect(button, nullptr, TRUE);
}

COLORREF StyleBarButtonColor(HWND bar, int item) {
    auto kept = reinterpret_cast<ULONG_PTR>(GetPropA(GetDlgItem(bar, item), kColourProperty));
    // A button that is missing or was never given a colour reads as black.
    return kept != 0 ? static_cast<COLORREF>(kept - 1) : 0;
}

void SetStyleBarFilling(HWND bar, bool filling) {
    if (filling) SetPropA(bar, kFillingProperty, reinterpret_cast<HANDLE>(1));
    else RemovePropA(bar, kFillingProperty);
}

void ShowStyleBarFont(HWND bar, const LOGFONTA& font) {
    // When the caller is already filling the bar, the flag must stay set on return; only the call
    // that set it clears it.
    bool outer = !Filling(bar);
    SetStyleBarFilling(bar, true);
    g_shownFonts[bar] = font;
    int points = PointsOf(font);
    // The selections are cleared before the texts are set, because ComboText would otherwise keep
    // answering the old entry.
    SendDlgItemMessageA(bar, kStyleBarFace, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendDlgItemMessageA(bar, kStyleBarSize, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetDlgItemTextA(bar, kStyleBarFace, font.lfFaceName);
    SetDlgItemTextA(bar, kStyleBarSize, std::to_string(points).c_str());
    CheckDlgButton(bar, kStyleBarBold, font.lfWeight >= FW_BOLD ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(bar, kStyleBarItalic, font.lfItalic ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(bar, kStyleBarUnderline, font.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
    if (outer) SetStyleBarFilling(bar, false);
}

// Starts from the last shown font and replaces only what the controls say differently, so fields
// such as the character set survive.
LOGFONTA StyleBarFont(HWND bar) {
    auto shown = g_shownFonts.find(bar);
    LOGFONTA font{};
    if (shown != g_shownFonts.end()) font = shown->second;
    else font.lfCharSet = DEFAULT_CHARSET;
    std::string face = ComboText(GetDlgItem(bar, kStyleBarFace));
    if (lstrcmpiA(face.c_str(), font.lfFaceName) != 0) lstrcpynA(font.lfFaceName, face.c_str(), LF_FACESIZE);
    int points = std::atoi(ComboText(GetDlgItem(bar, kStyleBarSize)).c_str());
    // An unchanged point size keeps the exact height. At 96 pixels per inch, -14 shows as 11
    // points, and converting that back would give -15. Text that is no positive number gives 0,
    // the default height.
    if (points != PointsOf(font)) font.lfHeight = points > 0 ? -MulDiv(points, PixelsPerInch(), 72) : 0;
    bool bold = IsDlgButtonChecked(bar, kStyleBarBold) != 0;
    // The weight changes only when the button disagrees with it, so a weight of 600 or 900 is not
    // flattened to normal or bold.
    if (bold != (font.lfWeight >= FW_BOLD)) font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = IsDlgButtonChecked(bar, kStyleBarItalic) ? TRUE : FALSE;
    font.lfUnderline = IsDlgButtonChecked(bar, kStyleBarUnderline) ? TRUE : FALSE;
    return font;
}

void PressStyleBarToggle(HWND bar, int item) {
    HWND toggle = GetDlgItem(bar, item);
    // BM_CLICK flips the button and raises BN_CLICKED, so the painter is told just as for a mouse
    // click.
    if (toggle != nullptr && IsWindowEnabled(toggle)) SendMessageA(toggle, BM_CLICK, 0, 0);
}

}  // namespace qxhost
