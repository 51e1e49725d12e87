// The server's control class "QX Gauge Control": a caption over a bar filled to Value per cent.
// It draws its frame, the bar in BarColor and its caption centred in the font and text colour
// of its control site; with AutoSize its edit asks the site for the size that fits its
// caption. It always holds contents.
#pragma once

#include "platform/ole/ole_server.h"

class CQXOLE_GaugeControl : public CQXOLE_PropertyObject {
public:
    CQXOLE_GaugeControl();
    void Draw(HDC dc, const RECT& rect, bool asIcon) override;
    bool HasContents() const override { return true; }

    // The bar's part of the rectangle: Value per cent of the inside of the frame.
    static RECT BarRect(const RECT& rect, long percent);

protected:
    UINT EditDialog() const override;
    void Edited() override;

private:
    // The site's font selected into the DC and its text colour set, for as long as it lives;
    // the DC's own font without a control site or a font of its own.
    class CaptionFont {
    public:
        CaptionFont(const CQX_IfacePtr<IQXWS_OleControlSite>& site, HDC dc);
        ~CaptionFont();
        CaptionFont(const CaptionFont&) = delete;
        CaptionFont& operator=(const CaptionFont&) = delete;

    private:
        HDC dc_;
        HFONT font_ = nullptr;
        HGDIOBJ previous_ = nullptr;
    };
};
