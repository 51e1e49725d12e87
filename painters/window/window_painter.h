// CQXWS_WindowPainter: the painter of window objects. On the controls painter it adds the
// opening of a window from the host's request (new, open and go to a location, inherit), the
// window's File commands, the prompt to save a changed window before it is replaced, printed,
// previewed or closed, the answers to the host's close and save requests, and the window
// property source through which the property list reaches the painted window and its selected
// controls. The surface, the controls, the selection and the views are the controls painter's.
//
// Ownership: the painter owns the pending request handed to Open (and its go-to text) until it
// has been carried out, and a reference on its property source, which it tells on going that
// the painter is gone (the property list view may hold the source longer). It registers itself in its service container under IID_IQXWS_WindowPainter.
#pragma once

#include "framework/commands/file_commands.h"
#include "framework/controls/controls_painter.h"

class CQXWS_WindowPropertySource;

// {00E541A8-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_GUID(IID_IQXWS_WindowPainter, 0x00E541A8, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);

// The host's requests to a painter window, by number.
enum QXWS_HostRequest : UINT {
    QXWS_HOST_SAVE_REQUEST = 0x043A,
    QXWS_HOST_SAVE_REQUEST2 = 0x043B,
    QXWS_HOST_QUERY_3C = 0x043C,
    QXWS_HOST_QUERY_3D = 0x043D,
    QXWS_HOST_QUERY_CLOSE = 0x0447,  // lParam: where the context record goes; 1 may close, 0 stays
    QXWS_HOST_CONTEXT = 0x0448,      // lParam: where the context record goes
};

class CQXWS_WindowPainter final : public CQXWS_ControlPainter {
public:
    explicit CQXWS_WindowPainter(ContextRecord* context);
    ~CQXWS_WindowPainter() override;

    // Takes the request, makes the painter frame and posts the Open command that carries the
    // request out; the frame window, or 0 (a missing library is reported, the request freed).
    HWND Open(PainterRequest* request);

    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreateWindow(CREATESTRUCTA* create) override;
    LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Saves a changed or untitled window silently under its class name and runs it.
    void Preview();

    qxhost::PainterRequestHolder PendingRequest;  // until the Open command carries it out
    CQX_IfacePtr<CQXWS_WindowPropertySource> PropertySource;

private:
    void Print();
    void CloseQuery();  // the views commit their edits, the menu states and toolbars are refreshed
    LRESULT AnswerCloseRequest(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT AnswerSaveRequest(UINT message, WPARAM wParam, LPARAM lParam);

    bool registered_ = false;
};

// Whether the request's library exists; a missing one is reported ("Library ... does not
// exist."). The request stays the caller's.
BOOL PW_RequestLibraryExists(ContextRecord* context, const PainterRequest& request);

// The painter's save and open operations; the window argument is not looked at.
LONG PW_MainSave(CQXWS_WindowPainter* painter, HWND window);    // 1 saved, -1 not
LONG PW_MainSaveAs(CQXWS_WindowPainter* painter, HWND window);  // 1 saved, -1 not
int PW_MainAskSave(CQXWS_WindowPainter* painter, HWND window, UINT buttons);  // the pressed button
LONG PW_MainQuerySave(CQXWS_WindowPainter* painter, HWND window);  // -1 stop, 0 not saved, 1 saved
LONG PW_MainOpenRequest(CQXWS_WindowPainter* painter, HWND window);  // -1 cancelled, 0 or 2
LONG PW_MainOpenDialog(CQXWS_WindowPainter* painter, HWND window);   // -1 cancelled, 0 or 2
LONG PW_MainInherit(CQXWS_WindowPainter* painter, HWND window);      // -1 or 0
