/*
 * Answers the system queries from one table of metrics, colours and the check bitmap size. The
 * table is filled with defaults on first use, changed in place by the setters and refilled by
 * ResetSystemSettings. A changed value shows in the next query, also in SystemParametersInfoA,
 * which builds its record through GetSystemMetrics. Indexes outside the tables are ignored when
 * set and read as 0.
 */
#include "platform/win32/system_metrics.h"

#include <array>
#include <utility>

#include "platform/win32/code_page.h"
#include "platform/win32/headless.h"
#include "platform/win32/system_settings.h"

namespace {

// The arrays start zeroed, so an index the defaults do not list, such as SM_SWAPBUTTON, reads as
// 0.
struct Settings {
    std::array<int, SM_COUNT> metrics{};
    std::array<COLORREF, COLOR_COUNT> colours{};
    SIZE checkBitmap{13, 13};
};

Settings DefaultSettings() {
    // Index and value pairs, because the metric numbers have gaps. Some values agree with others
    // but are stored separately: 749 is 768 less the caption's 19, and 1032 is 1024 plus two
    // frames of 4. Changing SM_CXSCREEN therefore leaves SM_CXFULLSCREEN as it was.
    static const std::pair<int, int> kMetrics[] = {
        {SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768},   {SM_CXVSCROLL, 16},     {SM_CYHSCROLL, 16},
        {SM_CYCAPTION, 19},  {SM_CXBORDER, 1},     {SM_CYBORDER, 1},       {SM_CXDLGFRAME, 3},
        {SM_CYDLGFRAME, 3},  {SM_CYVTHUMB, 16},    {SM_CXHTHUMB, 16},      {SM_CXICON, 32},
        {SM_CYICON, 32},     {SM_CXCURSOR, 32},    {SM_CYCURSOR, 32},      {SM_CYMENU, 19},
        {SM_CXFULLSCREEN, 1024}, {SM_CYFULLSCREEN, 749}, {SM_MOUSEPRESENT, 1}, {SM_CYVSCROLL, 16},
        {SM_CXHSCROLL, 16},  {SM_CXMIN, 112},      {SM_CYMIN, 27},         {SM_CXSIZE, 18},
        {SM_CYSIZE, 18},     {SM_CXFRAME, 4},      {SM_CYFRAME, 4},        {SM_CXMINTRACK, 112},
        {SM_CYMINTRACK, 27}, {SM_CXDOUBLECLK, 4},  {SM_CYDOUBLECLK, 4},    {SM_CXICONSPACING, 75},
        {SM_CYICONSPACING, 75}, {SM_CMOUSEBUTTONS, 3}, {SM_CXEDGE, 2},     {SM_CYEDGE, 2},
        {SM_CXSMICON, 16},   {SM_CYSMICON, 16},    {SM_CYSMCAPTION, 15},   {SM_CXSMSIZE, 12},
        {SM_CYSMSIZE, 14},   {SM_CXMENUSIZE, 18},  {SM_CYMENUSIZE, 18},    {SM_CXMAXIMIZED, 1032},
        {SM_CYMAXIMIZED, 776}, {SM_CXDRAG, 4},     {SM_CYDRAG, 4},         {SM_CXMENUCHECK, 13},
        {SM_CYMENUCHECK, 13}, {SM_MOUSEWHEELPRESENT, 1},
    };
    // These pairs cover all COLOR_COUNT indexes; names such as COLOR_3DFACE are aliases of an
    // index listed here.
    static const std::pair<int, COLORREF> kColours[] = {
        {COLOR_SCROLLBAR, RGB(192, 192, 192)},    {COLOR_BACKGROUND, RGB(0, 128, 128)},
        {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},    {COLOR_INACTIVECAPTION, RGB(128, 128, 128)},
        {COLOR_MENU, RGB(192, 192, 192)},         {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWFRAME, RGB(0, 0, 0)},        {COLOR_MENUTEXT, RGB(0, 0, 0)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},         {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
        {COLOR_ACTIVEBORDER, RGB(192, 192, 192)}, {COLOR_INACTIVEBORDER, RGB(192, 192, 192)},
        {COLOR_APPWORKSPACE, RGB(128, 128, 128)}, {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)}, {COLOR_BTNFACE, RGB(192, 192, 192)},
        {COLOR_BTNSHADOW, RGB(128, 128, 128)},    {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_BTNTEXT, RGB(0, 0, 0)},            {COLOR_INACTIVECAPTIONTEXT, RGB(192, 192, 192)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
        {COLOR_3DLIGHT, RGB(223, 223, 223)},      {COLOR_INFOTEXT, RGB(0, 0, 0)},
        {COLOR_INFOBK, RGB(255, 255, 225)},
    };
    Settings settings;
    for (auto [index, value] : kMetrics) settings.metrics[index] = value;
    for (auto [index, colour] : kColours) settings.colours[index] = colour;
    return settings;
}

// The table is built on the first call, so code that runs during static initialization elsewhere
// also finds it filled.
Settings& Current() {
    static Settings settings = DefaultSettings();
    return settings;
}

// The font of menu bars and drop-downs: an 8-point face at 96 pixels per inch.
LOGFONTA MenuFont() {
    LOGFONTA font{};
    // A negative height asks for the character height, not the cell height: 8 points at 96 pixels
    // per inch are 8 * 96 / 72 = 10.67, rounded to 11.
    font.lfHeight = -11;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    return font;
}

}  // namespace

namespace qxwin {
void SetSystemMetric(int index, int value) {
    if (index >= 0 && index < SM_COUNT) Current().metrics[index] = value;
}
void SetSysColor(int index, COLORREF colour) {
    if (index >= 0 && index < COLOR_COUNT) Current().colours[index] = colour;
}
void SetCheckBitmapSize(int width, int height) { Current().checkBitmap = SIZE{width, height}; }
// Restores metrics, colours and the check bitmap size together.
void ResetSystemSettings() { Current() = DefaultSettings(); }
SIZE CheckBitmapSize() { return Current().checkBitmap; }
}  // namespace qxwin

int WINAPI GetSystemMetrics(int index) {
    // Worked out from the code page, not the table, so a value stored with SetSystemMetric for
    // this index is never returned. Code page 932, Japanese Shift-JIS, answers 1.
    if (index == SM_DBCSENABLED) return GetACP() == 932;
    return index >= 0 && index < SM_COUNT ? Current().metrics[index] : 0;
}

DWORD WINAPI GetSysColor(int index) { return index >= 0 && index < COLOR_COUNT ? Current().colours[index] : 0; }

BOOL WINAPI SystemParametersInfoA(UINT action, UINT, void* value, UINT) {
    auto* metrics = static_cast<NONCLIENTMETRICSA*>(value);
    // The size is tested before anything is written, because it is the caller's statement of how
    // large its record is.
    if (action != SPI_GETNONCLIENTMETRICS || metrics == nullptr || metrics->cbSize != sizeof(NONCLIENTMETRICSA))
        return FALSE;
    *metrics = NONCLIENTMETRICSA{};
    // The record has just been cleared, so the size must be put back. The caption, status and
    // message fonts are not filled and stay zeroed.
    metrics->cbSize = sizeof(NONCLIENTMETRICSA);
    metrics->iBorderWidth = GetSystemMetrics(SM_CXBORDER);
    metrics->iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    metrics->iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    metrics->iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
    metrics->iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
    metrics->iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
    metrics->iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
    metrics->iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
    metrics->iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
    metrics->lfMenuFont = MenuFont();
    return TRUE;
}
