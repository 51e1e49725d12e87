// IQXWS_OleControlSite: what the container of a live OLE control answers its object: the
// control's window and rectangle, its colours, font and alignment, and what to do when the
// object repaints, changes its contents or asks for a new size. The designer implements it; the
// control server's objects call it through the site they are given.
//
// Every operation after Release takes as its last argument a 32-bit value it clears first. The
// operations named ReservedN (N their place in the table) belong to the container's protocol
// and answer E_NOTIMPL here; their arguments are carried as plain words.
#pragma once

#include "platform/ole/guid.h"

QX_DEFINE_IID(IQXWS_OleControlSite, 0x296AC320, 0x8D30, 0x11D1, 0xAC, 0x8C, 0x00, 0x60, 0x08, 0x8B, 0xB1, 0xAB);
struct IQXWS_OleControlSite : IUnknown {
    virtual HRESULT Repaint(DWORD* last) = 0;  // 3
    virtual HRESULT Reserved4(DWORD* last) = 0;
    virtual HRESULT Reserved5(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved6(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved7(LPARAM, DWORD* last) = 0;
    virtual HRESULT RepaintFor(LPARAM ignored, DWORD* last) = 0;  // 8
    virtual HRESULT RefreshContents(LPARAM ignored, DWORD* last) = 0;  // 9
    virtual HRESULT RefreshContentsFor(LPARAM ignored, DWORD* last) = 0;  // 10
    virtual HRESULT Reserved11(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved12(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved13(DWORD* last) = 0;
    virtual HRESULT Reserved14(DWORD* last) = 0;
    virtual HRESULT Reserved15(DWORD* last) = 0;
    virtual HRESULT Reserved16(DWORD* last) = 0;
    virtual HRESULT Reserved17(DWORD* last) = 0;
    virtual HRESULT Reserved18(DWORD* last) = 0;
    virtual HRESULT Reserved19(DWORD* last) = 0;
    virtual HRESULT Reserved20(LPARAM, LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved21(DWORD* last) = 0;
    virtual HRESULT Reserved22(DWORD* last) = 0;
    virtual HRESULT Reserved23(DWORD* last) = 0;
    virtual HRESULT Reserved24(DWORD* last) = 0;
    virtual HRESULT Reserved25(DWORD* last) = 0;
    virtual HRESULT Reserved26(DWORD* last) = 0;
    virtual HRESULT ContentsChanged(DWORD* last) = 0;  // 27
    // The size the object asks for, in pixels (a rectangle whose width and height count).
    virtual HRESULT RequestResize(const RECT* rect, DWORD* last) = 0;  // 28
    virtual HRESULT Reserved29(LPARAM, DWORD* last) = 0;
    virtual HRESULT ContentsSaved(DWORD* last) = 0;  // 30
    virtual HRESULT Reserved31(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved32(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved33(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved34(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved35(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved36(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved37(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved38(LPARAM, DWORD* last) = 0;
    virtual HRESULT GetWindow(HWND* window, DWORD* last) = 0;  // 39
    virtual HRESULT Reserved40(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved41(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved42(LPARAM, LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved43(LPARAM, DWORD* last) = 0;
    // The control's rectangle in its parent, in pixels.
    virtual HRESULT GetRect(RECT* rect, DWORD* last) = 0;  // 44
    virtual HRESULT Reserved45(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved46(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved47(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved48(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved49(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved50(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved51(LPARAM, DWORD* last) = 0;
    virtual HRESULT Reserved52(LPARAM, DWORD* last) = 0;
    virtual HRESULT AnswerOne(DWORD* value, DWORD* last) = 0;  // 53: writes 1, answers E_NOTIMPL
    virtual HRESULT GetTextColor(COLORREF* colour, DWORD* last) = 0;  // 54
    virtual HRESULT GetBackColor(COLORREF* colour, DWORD* last) = 0;  // 55
    // The control's own font record, not a copy.
    virtual HRESULT GetFont(const LOGFONTA** font, DWORD* last) = 0;  // 56
    virtual HRESULT GetAlignment(LONG* alignment, DWORD* last) = 0;  // 57: 0 left, 1 center, 2 right
    virtual HRESULT Reserved58(LPARAM, DWORD* last) = 0;
    // Destroys the site, and frees it when the flag's low bit is set.
    virtual void DeletingDestructor(UINT flags) = 0;  // 59

protected:
    ~IQXWS_OleControlSite() = default;
};
