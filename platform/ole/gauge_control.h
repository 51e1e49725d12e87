// The server's control class "QX Gauge Control": a caption over a bar filled to Value per cent.
// It draws its frame, the bar in BarColor and its caption centred; with AutoSize its edit asks
// its container for the size that fits its caption. It always holds contents.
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
};
