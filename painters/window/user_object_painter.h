// CQXWS_UserObjectPainter: the painter of user objects of the five kinds (custom visual,
// external, standard visual, custom class, standard class). On the controls painter it adds the
// frame chosen by the object's kind, an Open that carries the host's request out at once, the
// creation of a new object from the request's "udotype" option (with the type dialog for the
// standard kinds), its File commands, "Set User Object attributes", and the save prompt under
// the "User Object" caption. The application painter builds on it.
//
// Ownership: the painter owns the copy of the new-object option text (painter heap), freed by
// the destructor, and holds the construction reference of its property source, which it tells
// to forget it when it goes (the property list may hold the source longer). It registers itself in its service container
// under IID_IQXWS_UserObjectPainter.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/painter/command_ids.h"
#include "painters/window/window_property_source.h"

// {6B0E2C51-3D1F-4A7E-9C2B-5E8F01A4D731}
QX_DEFINE_GUID(IID_IQXWS_UserObjectPainter, 0x6B0E2C51, 0x3D1F, 0x4A7E, 0x9C, 0x2B, 0x5E, 0x8F, 0x01, 0xA4, 0xD7, 0x31);

// The painter kind codes the painter window keeps.
inline constexpr UINT QXWS_KIND_CODE_USER_OBJECT = 1024;
inline constexpr UINT QXWS_KIND_CODE_APPLICATION = 1012;

// Which list the type dialog shows (TypeListSelector).
inline constexpr UINT QXWS_TYPES_STANDARD_CLASSES = 4291;
inline constexpr UINT QXWS_TYPES_STANDARD_VISUALS = 4294;

// The window painter's property source under the user object painter's name: one body.
class CQXWS_UserObjectPropertySource final : public CQXWS_WindowPropertySource {
public:
    using CQXWS_WindowPropertySource::CQXWS_WindowPropertySource;
};

class CQXWS_UserObjectPainter : public CQXWS_ControlPainter {
public:
    explicit CQXWS_UserObjectPainter(ContextRecord* context);
    ~CQXWS_UserObjectPainter() override;

    // Makes the frame for the request's object kind and carries the request out: the frame
    // window, or 0 (no request, a missing library, no frame). The request is freed on every path.
    HWND Open(PainterRequest* request);

    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreateWindow(CREATESTRUCTA* create) override;
    LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT PainterKindCode = 0;   // 1024, or 1012 for the application painter
    WORD NewObjectClassCode = 0;  // the type code a new user object is made with
    UINT TypeListSelector = 0;  // QXWS_TYPES_STANDARD_CLASSES or QXWS_TYPES_STANDARD_VISUALS
    UINT FirstTypeStringId = 0;
    UINT LastTypeStringId = 0;
    char* NewObjectOptions = nullptr;  // the request's option text of a new object, painter heap
    CQX_IfacePtr<CQXWS_UserObjectPropertySource> PropertySource;

protected:
    // The views commit their edits and the menu states are brought up to date (CloseQuery: and
    // the toolbars).
    void CommitViews();
    void CloseQuery();

private:
    void NewUserObject();
    bool Print();  // false when the save prompt stopped it
    void SetAttributes();

    bool registered_ = false;
};

// The save prompt of a modified user object (application) before it is replaced, printed or
// closed. With MB_YESNOCANCEL: 7 go on, 2 cancelled, 6 a Yes whose save failed; with MB_YESNO:
// 6 go on, 7 stop. skip != 0 asks nothing.
int PU_MainAskSaveUserObject(CQXWS_UserObjectPainter* painter, UINT style, WPARAM skip);
// 1 keeps the painter open, 0 lets it close.
LONG PU_MainQueryClose(CQXWS_UserObjectPainter* painter, WPARAM skip);
// The value of "udotype" in a new object's option text ("" without one, or for a malformed text).
std::string QXWS_UserObjectType(const char* options);
