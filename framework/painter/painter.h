// CQXWS_Painter: the base of every painter. It owns the painter's service container and the
// services in it (the painter itself, the notification bus, the drag-and-drop service, the
// undo manager, the type-information service and, once the window exists, the layout
// manager), binds itself to its window through its window part, and handles what is the same
// for every painter: Undo, Redo, Save All, the View commands, the Undo, Redo and Paste item
// texts and the release of the list clipboards' heap copies. Every other command goes to the
// views over the bus.
//
// Lifetime: the painter lives exactly as long as its window. The window part's binding takes
// a reference; after the window's final message that reference is released and the painter
// is destroyed outright, whatever count remains (the construction reference is never
// released on its own). A painter whose open operation fails before a window is bound is
// destroyed by whoever made it. A new painter is whole or refused: Finish answers E_OUTOFMEMORY
// and destroys a painter that could not make its container and services, so that a painter
// in use always has them (the layout manager comes with the window and may be missing).
#pragma once

#include "framework/module/window_base.h"
#include "platform/host/host.h"
#include "platform/qxdev/qxdev.h"

// {00E541A0-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_GUID(IID_IQXWS_Painter, 0x00E541A0, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);

// The clipboard formats registered with the first painter.
struct QXWS_PainterClipFormats {
    UINT eventList;      // "EVENTLISTCLIP90"
    UINT functionList;   // "FUNCTIONLISTCLIP90"
    UINT structureList;  // "STRUCTURELISTCLIP90"
    UINT controls;       // "CONTROLSCLIP90"
};

class CQXWS_Painter : public CQX_ComObject<IQXWS_NotifySink> {
public:
    explicit CQXWS_Painter(ContextRecord* context);
    ~CQXWS_Painter() override;

    // Hands a newly constructed painter to its maker: S_OK with it in out, or E_OUTOFMEMORY
    // (out null, the painter destroyed) when it or one of its services could not be made.
    static HRESULT Finish(CQXWS_Painter* made, CQXWS_Painter** out);

    // IQXWS_NotifySink (the main interface).
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT NotifyAux(DWORD value) override;

    virtual LRESULT OnCreateWindow(CREATESTRUCTA* create);
    virtual void OnDestroyWindow();
    virtual LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode);
    // Reached through QX_WndProc: the layout manager sees each message first.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    void OnInitMenu(HMENU menu);
    void ShowScriptView();
    void ReleaseClipboardData();
    // Puts a list block (QXWS_ListClipBlock) on the clipboard, which the caller has open and
    // emptied with the painter window, and remembers it: only the heap copies of the block this
    // painter set are freed when the clipboard is emptied; a block another program put under a
    // list format is left alone. Answers SetClipboardData's answer.
    HANDLE SetListClipboardData(UINT format, HGLOBAL block);

    HWND Window() const { return windowPart.window; }
    static LONG LivePainterCount();
    static const QXWS_PainterClipFormats& ClipFormats();

    // The object bound to the painter window.
    class WindowPart final : public CQX_Wnd {
    public:
        explicit WindowPart(CQXWS_Painter* owner) : painter(owner) { autoDelete = FALSE; }
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
        LRESULT OnAttach() override;
        LRESULT OnFinalMessage() override;

        CQXWS_Painter* painter;
    };

    WindowPart windowPart;
    ContextRecord* context;
    CQX_IfacePtr<IQXWS_ServiceContainer> serviceContainer;
    CQX_IfacePtr<IQXWS_UndoManager> undoManager;
    CQX_IfacePtr<IQXWS_LayoutManager> layoutManager;
    CQX_IfacePtr<IQXWS_NotifyBus> bus;
    CQX_IfacePtr<IQXWS_DragDropService> dragDropService;
    UINT pasteFormatShown;  // 0xFFFF: no text set yet; 0: no known format on the clipboard
    HANDLE listClipData = nullptr;  // the list block this painter put on the clipboard, or 0

    // What a painter with a frame of its own makes its window with: the frame's menu, the popup
    // of items that only carry shortcuts (0: none), the accelerator table and the icon, from the
    // module's resources; the painter's number, the window's title (null: none) and the two
    // flag words passed through to the frame.
    struct OwnWindow {
        DWORD menu;
        DWORD shortcutsMenu;
        DWORD accelerators;
        DWORD icon;
        WORD painterNumber;
        LPCSTR title = nullptr;
        DWORD frameFlags = 5;
        DWORD frameChildFlags = 4;
    };

protected:
    // Every service was made and registered; a derived painter adds what it makes.
    virtual bool IsWhole() const { return whole_; }
    // Makes the painter's window in a frame of its own, bound to the window part; null, nothing
    // left pending, when the window or the binding was not made.
    HWND CreateOwnWindow(const OwnWindow& made);

private:
    LRESULT SaveAll();
    LRESULT Undo();
    LRESULT Redo();
    LRESULT ShowScriptViewCommand();
    LRESULT ShowView(const char* code, LONG mode);
    LRESULT EndUndoRedo(HRESULT result);
    void SetUndoRedoText(HMENU menu, UINT itemId, BOOL can, UINT canStringId, UINT cannotStringId,
                         HRESULT (IQXWS_UndoManager::*describe)(IQXVM_String**));
    void SetPasteText(HMENU menu);

    struct OwnCommand;
    static const OwnCommand kOwnCommands[];

    bool whole_ = false;
};
