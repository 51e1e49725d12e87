// What binding an OLE control's window attaches to its OLE object: the painter's handler of the
// object's notifications and the control site the object asks about its container. Both answer
// from the control's definition and keep the object's HasOleContents flag and BinaryKey in step
// with the object's contents.
#pragma once

#include "platform/ole/com_object.h"
#include "platform/ole/ole_control_site.h"
#include "platform/qxvm/ole_objects.h"

// The painter's answer to what the control's OLE object reports; data points to the answer
// field of the report (a rectangle for 31 and 53):
//   0, 7 repaint the window;  6, 8, 23, 24 refresh whether it holds contents;  30 answers 1;
//   31 resizes the control to the rectangle;  50 answers the window;  53 the control's
//   rectangle in pixels;  60, 61 its text and back colours;  62 the address of its font;
//   63 its alignment.
// Every other code is ignored; the answer is always 0.
LRESULT QXWS_SubOLENotify(ControlDefinition* definition, UINT code, LPARAM data);

// CQXWS_OleControlSite: the site of one OLE control, made by binding the control's window and
// handed to its OLE object, which holds the only reference; it ends with the object's last
// Release. It keeps the definition (which stays the control's: the OLE classes restyle their
// window in place) and owns nothing.
class CQXWS_OleControlSite final : public CQX_ComObject<IQXWS_OleControlSite> {
public:
    explicit CQXWS_OleControlSite(ControlDefinition* definition) : definition_(definition) {}

    HRESULT Repaint(DWORD* last) override;
    HRESULT Reserved4(DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved5(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved6(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved7(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT RepaintFor(LPARAM, DWORD* last) override { return Repaint(last); }
    HRESULT RefreshContents(LPARAM, DWORD* last) override;
    HRESULT RefreshContentsFor(LPARAM ignored, DWORD* last) override { return RefreshContents(ignored, last); }
    HRESULT Reserved11(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved12(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved13(DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved14(DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved15(DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved16(DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved17(DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved18(DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved19(DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved20(LPARAM, LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved21(DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved22(DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved23(DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved24(DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved25(DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved26(DWORD* last) override { return NotImplemented(last); }
    HRESULT ContentsChanged(DWORD* last) override { return RefreshContents(0, last); }
    HRESULT RequestResize(const RECT* rect, DWORD* last) override;
    HRESULT Reserved29(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT ContentsSaved(DWORD* last) override { return RefreshContents(0, last); }
    HRESULT Reserved31(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved32(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved33(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved34(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved35(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved36(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved37(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved38(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT GetWindow(HWND* window, DWORD* last) override;
    HRESULT Reserved40(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved41(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved42(LPARAM, LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved43(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT GetRect(RECT* rect, DWORD* last) override;
    HRESULT Reserved45(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved46(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved47(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved48(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved49(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved50(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved51(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT Reserved52(LPARAM, DWORD* last) override { return NotImplemented(last); }
    HRESULT AnswerOne(DWORD* value, DWORD* last) override;
    HRESULT GetTextColor(COLORREF* colour, DWORD* last) override;
    HRESULT GetBackColor(COLORREF* colour, DWORD* last) override;
    HRESULT GetFont(const LOGFONTA** font, DWORD* last) override;
    HRESULT GetAlignment(LONG* alignment, DWORD* last) override;
    HRESULT Reserved58(LPARAM, DWORD* last) override { return NotImplemented(last); }
    void DeletingDestructor(UINT flags) override;

private:
    static HRESULT NotImplemented(DWORD* last);
    ControlDefinition* definition_;
};

// Gives the definition's OLE object a new control site; E_OUTOFMEMORY, E_INVALIDARG without an
// object.
HRESULT QXWS_CreateOleControlSite(ControlDefinition* definition, QXVM_OleObject* object);
