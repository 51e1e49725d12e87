// CQXWS_StructurePainter: the painter of one global structure, a library entry whose class is a
// structure. Its one view is the structure view ("WSX"), which shows and compiles the members;
// the painter owns everything around it: which entry is open (name, library, group and class),
// the frame with its menu, toolbar and caption, opening, New, Save and Save As through the
// library's dialog, printing, the prompt to save on closing, the view layout and the answers to
// the host's requests. Painter and view talk only over the painter's bus.
//
// Ownership: the painter lives as long as its window (CQXWS_Painter); it registers itself
// under IID_IQXWS_StructurePainter and listens on its bus until it goes. The request handed
// to Open is freed by Open on every path.
#pragma once

#include <string>

#include "framework/painter/close_query.h"
#include "framework/painter/painter.h"
#include "platform/host/painter_records.h"
#include "platform/qxvm/qxvm.h"

// {6B1D2E40-3C57-4A9F-8E21-5D0C7B94A316}
QX_DEFINE_GUID(IID_IQXWS_StructurePainter, 0x6B1D2E40, 0x3C57, 0x4A9F, 0x8E, 0x21, 0x5D, 0x0C, 0x7B, 0x94, 0xA3, 0x16);

// The kinds of the painters a structure painter is opened from: they choose its Return button.
inline constexpr DWORD QXWS_OPENER_WINDOW = 1013;
inline constexpr DWORD QXWS_OPENER_MENU = 1014;
inline constexpr DWORD QXWS_OPENER_FUNCTION = 1018;
inline constexpr DWORD QXWS_OPENER_USER_OBJECT = 1024;

// The host's requests a structure painter answers besides WM_CLOSE and WM_QUERYENDSESSION.
enum QXWS_StructurePainterRequest : UINT {
    QXWS_STRUCTURE_REQ_TOOLBAR_LIST = 0x041E,  // wParam the list kind, lParam the buffer or a command
    QXWS_STRUCTURE_REQ_CALLER = 0x0425,        // wParam the caller window
    QXWS_STRUCTURE_REQ_CALLER_CLOSED = 0x0427, // sent to the caller: wParam the painter's frame
    QXWS_STRUCTURE_REQ_COMMAND_STATES = 0x0428,
    QXWS_STRUCTURE_REQ_DESCRIBE = 0x0437,      // lParam a PainterRequest to fill
    QXWS_STRUCTURE_REQ_ACTIVATE = 0x0438,      // lParam a PainterRequest to compare
};
inline constexpr WORD QXWS_STRUCTURE_ENTRY_KIND = 1008;

class CQXWS_StructurePainter final : public CQXWS_Painter {
public:
    explicit CQXWS_StructurePainter(ContextRecord* context);
    ~CQXWS_StructurePainter() override;

    // Makes the frame and the structure view and carries out the request (freed here): the
    // painter's frame, or 0 when the library is missing or no frame could be made.
    HWND Open(DWORD kind, DWORD opener, PainterRequest* request);

    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroyWindow() override;
    LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void SetCaption(const char* shownName);
    void New();
    // 1 saved; 0 cancelled, refused by the view or not stored.
    LONG Save(BOOL isSave, BOOL untitledSave);
    // 0 cancelled, 1 go on.
    LONG QuerySave(BOOL untitledSave);
    // 1 refused, 0 closed.
    LONG QueryClose(CloseQuery query);
    void Print(UINT copies);
    void InitMenu(HMENU menu);
    HWND Frame() const { return GetParent(Window()); }

    DWORD kindCode = 0;
    TypeId classId = QXVM_NONE_ID;
    WORD group = QXVM_NO_GROUP;
    std::string libraryPath;
    std::string name;
    DWORD openerKind = 0;
    HWND callerWindow = nullptr;
    HMENU menu = nullptr;
    DWORD modified = 0;
    DWORD untitled = 0;

protected:
    bool IsWhole() const override { return CQXWS_Painter::IsWhole() && registered_; }

private:
    LRESULT AnswerToolbarList(WPARAM kind, LPARAM buffer) const;
    LRESULT Describe(PainterRequest* request) const;
    LRESULT ActivateFor(const PainterRequest* request) const;
    LRESULT AskToSaveFirst(UINT message, WPARAM wParam, LPARAM lParam);
    void RollBackFirstSave(const char* library);
    void CommandPrint();
    HRESULT BroadcastBeforeSave(const char* savedName);

    bool registered_ = false;
    bool advised_ = false;
};

// Loads the painter's named entry into its view, with the hourglass and the status line; a
// structure that cannot be found is reported. TRUE when loaded.
BOOL PST_OpenStructure(CQXWS_StructurePainter* painter);
// Finds the painter's entry and hands its class to the view. TRUE when found.
BOOL PST_FindStructure(CQXWS_StructurePainter* painter);
