// The drag-and-drop service of a painter: views register their windows as drop targets, and
// a drag runs to its end inside DoDragDrop. Where the drag goes is the person's: here the
// host or a test says it through the responder of drag_drop_testing.h.
#pragma once

#include "platform/ole/ole.h"

// {4E8BE2D2-A27B-11D1-BB1D-000086095DDA}
QX_DEFINE_IID(IQXWS_DragDropService, 0x4E8BE2D2, 0xA27B, 0x11D1, 0xBB, 0x1D, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);
// {9C41E5B2-6A2F-11D2-A7C4-0060B0E1F3A1}
QX_DEFINE_IID(IQXWS_DropTarget, 0x9C41E5B2, 0x6A2F, 0x11D2, 0xA7, 0xC4, 0x00, 0x60, 0xB0, 0xE1, 0xF3, 0xA1);

// Drop effects.
constexpr DWORD QXDEV_DROPEFFECT_NONE = 0;
constexpr DWORD QXDEV_DROPEFFECT_COPY = 1;
constexpr DWORD QXDEV_DROPEFFECT_MOVE = 2;
constexpr DWORD QXDEV_DROPEFFECT_LINK = 4;

// Implemented by the views. Each operation answers S_OK to accept (with the effect it would
// give) or S_FALSE to refuse.
struct IQXWS_DropTarget : IUnknown {
    virtual HRESULT DragEnter(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) = 0;
    virtual HRESULT DragOver(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) = 0;
    virtual HRESULT DragOverAgain(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) = 0;
    virtual HRESULT Drop(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) = 0;
};

struct IQXWS_DragDropService : IUnknown {
    // Keeps a reference to the target until it is revoked or the service goes; a second
    // registration of a window replaces the first.
    virtual HRESULT RegisterDropTarget(HWND window, IQXWS_DropTarget* target) = 0;
    virtual HRESULT RevokeDropTarget(HWND window) = 0;  // E_FAIL when not registered
    // Runs the drag; *effect is what the drop did, QXDEV_DROPEFFECT_NONE when nothing was
    // dropped (refused, cancelled, or nobody to say where the drag goes).
    virtual HRESULT DoDragDrop(DWORD kind, LPVOID data, DWORD reserved, DWORD allowed, DWORD* effect) = 0;
};

extern "C" HRESULT QXDEV_CreateDragDropService(IQXWS_DragDropService** service);
