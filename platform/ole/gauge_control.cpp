/*
 * Paints a bar with a caption from property values that the base class keeps as text, and works
 * out the size the caption needs. Unless asked for the icon, Draw paints the frame, then the bar,
 * then the caption, so the caption lies on top. After an accepted edit, Edited measures the
 * caption and sends the wanted size through Report. Both go through CaptionFont, so the caption is
 * measured in the font it is drawn in.
 */
#include "platform/ole/gauge_control.h"

#include "platform/ole/server_resources.h"
#include "platform/win32/drawing.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/text_drawing.h"
#include "platform/win32/text_metrics.h"
#include "platform/win32/window_dc.h"

namespace {
constexpr CQXOLE_PropertyObject::Property kGaugeProperties[] = {
    {"Caption", CQXOLE_PropertyObject::Kind::Text, ""},
    {"Value", CQXOLE_PropertyObject::Kind::Percent, "0"},
    {"BarColor", CQXOLE_PropertyObject::Kind::Colour, "32768"},
    {"AutoSize", CQXOLE_PropertyObject::Kind::Flag, "false"},
};
constexpr int kFrame = 1;
constexpr int kCaptionMargin = 8;
}  // namespace

CQXOLE_GaugeControl::CQXOLE_GaugeControl() : CQXOLE_PropertyObject(CLSID_QXGaugeControl, kGaugeProperties) {}

RECT CQXOLE_GaugeControl::BarRect(const RECT& rect, long percent) {
    RECT inside{rect.left + kFrame, rect.top + kFrame, rect.right - kFrame, rect.bottom - kFrame};
    // A rectangle narrower than its two frame lines gives an empty bar, which Draw skips, not a
    // negative width.
    if (inside.right < inside.left) inside.right = inside.left;
    // Multiplies before dividing, since percent / 100 alone is 0 below 100. From 0 to 102 at 50
    // per cent, the inside is 1 to 101 and right becomes 1 + 100 * 50 / 100 = 51.
    inside.right = inside.left + (inside.right - inside.left) * percent / 100;
    return inside;
}

void CQXOLE_GaugeControl::Draw(HDC dc, const RECT& rect, bool asIcon) {
    if (asIcon) return DrawIcon(dc, rect);
    HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
    FrameRect(dc, &rect, frame);
    DeleteObject(frame);
    const RECT bar = BarRect(rect, Number("Value"));
    HBRUSH fill = CreateSolidBrush(COLORREF(Number("BarColor")));
    if (bar.right > bar.left) FillRect(dc, &bar, fill);
    DeleteObject(fill);
    RECT caption = rect;
    SetBkMode(dc, TRANSPARENT);
    CaptionFont font(ControlSite(), dc);
    DrawTextA(dc, Value("Caption").c_str(), -1, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

UINT CQXOLE_GaugeControl::EditDialog() const { return qxole::kGaugeDialog; }

// The size that fits the caption, in the site's font, placed where the site's rectangle is.
void CQXOLE_GaugeControl::Edited() {
    if (Value("AutoSize") != "true") return;
    CQX_IfacePtr<IQXWS_OleControlSite> site = ControlSite();
    HDC dc = GetDC(nullptr);
    SIZE text{};
    {
        // The block ends the font's life, and so its selection, before the DC is released.
        CaptionFont font(site, dc);
        const std::string& caption = Value("Caption");
        GetTextExtentPoint32A(dc, caption.c_str(), int(caption.size()), &text);
    }
    ReleaseDC(nullptr, dc);
    RECT size{};
    DWORD last = 0;
    if (site) site->GetRect(&size, &last);
    // A text 60 pixels wide asks for 60 + 2 * (1 + 8) = 78; without a site, left and top are 0.
    size.right = size.left + text.cx + 2 * (kFrame + kCaptionMargin);
    size.bottom = size.top + text.cy + 2 * (kFrame + kCaptionMargin);
    Report(QXOLE_Change::Resize, &size);
}

CQXOLE_GaugeControl::CaptionFont::CaptionFont(const CQX_IfacePtr<IQXWS_OleControlSite>& site, HDC dc) : dc_(dc) {
    DWORD last = 0;
    const LOGFONTA* logFont = nullptr;
    if (!site || FAILED(site->GetFont(&logFont, &last)) || logFont == nullptr || logFont->lfHeight == 0) return;
    font_ = CreateFontIndirectA(logFont);
    if (font_ != nullptr) previous_ = SelectObject(dc, font_);
    COLORREF colour = 0;
    if (SUCCEEDED(site->GetTextColor(&colour, &last))) SetTextColor(dc, colour);
}

CQXOLE_GaugeControl::CaptionFont::~CaptionFont() {
    if (font_ == nullptr) return;
    // The old font goes back first, because a font must not be deleted while a DC has it selected.
    SelectObject(dc_, previous_);
    DeleteObject(font_);
}
