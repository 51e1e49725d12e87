// The call-back interfaces of the script services: the script view implements them and hands
// them to its editor (SetSite), selector (SetSite) and breakpoint service (Advise). They live
// here because the script services call them and the platform never includes module headers.
//
// Ownership: the services borrow the site they are given; its owner takes it back (DestroyControl,
// a release of the selector, Detach) before it goes.
#pragma once

#include "platform/ole/ole.h"

// {00E541C1-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXWS_EditorSite, 0x00E541C1, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);
// {00E541C2-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXWS_SelectorSite, 0x00E541C2, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);
// {00E541C3-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXWS_BreakpointSink, 0x00E541C3, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);

struct EntryLocation;  // the script views call it a script locator

// What the editor tells its view: 26 operations with IUnknown's three. KeyEvent comes before
// every key, character, focus loss and button press the editor takes (message, key, whether
// text was selected); message 0 brackets a change an editor makes in one go on its own (this
// editor makes none: its cuts and pastes follow the key report that asked for them, or the
// view's own bracket around the command); TextModified after every change a person makes.
struct IQXWS_EditorSite : IUnknown {
    virtual HRESULT StateChanged(DWORD value) = 0;
    virtual HRESULT Activated() = 0;
    virtual HRESULT FocusChanged() = 0;
    virtual HRESULT ContextMenu() = 0;
    virtual HRESULT TextModified() = 0;
    virtual HRESULT CodeAssist() = 0;  // 1: no code assist to run
    virtual HRESULT RelayQuery(DWORD kind, DWORD ignored, DWORD first, DWORD second, DWORD* answer) = 0;
    virtual HRESULT GoTo(DWORD kind, EntryLocation* locator, DWORD* answer) = 0;
    virtual HRESULT KeyEvent(UINT message, WPARAM key, BOOL hadSelection) = 0;
    virtual HRESULT ClearUndo() = 0;
    virtual HRESULT ShowStatus(const char* text) = 0;
    virtual HRESULT DrawMarginGlyph(const DWORD* marker, HDC dc, DWORD ignored, int y, DWORD ignored2, DWORD ignored3) = 0;
    virtual HRESULT PreviewKey(UINT message, WPARAM key, BOOL* handled) = 0;
    virtual HRESULT Reserved(DWORD first, DWORD second) = 0;
    // The editor settings one editor shares with every script view, kinds 0 to 7.
    virtual HRESULT ShareSetting0(DWORD value) = 0;
    virtual HRESULT ShareSetting1(DWORD value) = 0;
    virtual HRESULT ShareSetting2(DWORD value) = 0;
    virtual HRESULT ShareSetting3(DWORD value) = 0;
    virtual HRESULT ShareSetting4(DWORD first, DWORD second) = 0;
    virtual HRESULT ShareSetting5(DWORD first, DWORD second) = 0;
    virtual HRESULT ShareSetting6(DWORD first, DWORD second) = 0;
    virtual HRESULT ShareSetting7(DWORD a, DWORD b, DWORD c, DWORD d) = 0;
    virtual HRESULT ScriptPresenceChanged(DWORD value) = 0;
};

// What the selector asks its view when a person picks an entry: the section or kind name (null
// for an event), the class, the routine and its name. The view writes into allowed whether it
// shows the pick; the selector puts its lists back when not. A pick in the ancestors list
// names the ancestor and the object it is an ancestor of, the class to return to.
struct IQXWS_SelectorSite : IUnknown {
    virtual HRESULT OnSelectorRequest(const char* name, DWORD classId, WORD routine, const char* routineName,
                                      DWORD* result, BOOL* allowed) = 0;
    virtual HRESULT OnAncestorChosen(DWORD classId, DWORD returnClassId) = 0;
    virtual HRESULT OnSelectorBlankScript() = 0;
};

// What the breakpoint service tells its view of the breakpoints it holds.
struct IQXWS_BreakpointSink : IUnknown {
    virtual HRESULT OnBreakpointRemoved(void* breakpoint) = 0;
    virtual HRESULT OnBreakpointAdded(void* breakpoint) = 0;
};
