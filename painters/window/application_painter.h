// CQXWS_ApplicationPainter: the painter of the application object, the one object that names the
// application, its library, its default fonts and colours, its icon and the classes of its five
// global variables. On the user object painter it adds an Open that serves only the
// environment's current application (or switches the environment to the one requested while no
// other application painter is open), the application's record, Save and Save As that keep the
// environment's current application up to date, and the application property source with its
// "Additional Properties".
//
// Ownership: the painter owns its application record (painter heap, from an open until its
// window goes) and holds the construction reference of its property source, which it tells to
// forget it when it goes. It registers itself under IID_IQXWS_ApplicationPainter.
#pragma once

#include "framework/controls/property_source.h"
#include "painters/window/user_object_painter.h"
#include "platform/host/application_record.h"

// {3C6F9A12-8B44-4E05-A1D7-2F90B6C8E413}
QX_DEFINE_GUID(IID_IQXWS_ApplicationPainter, 0x3C6F9A12, 0x8B44, 0x4E05, 0xA1, 0xD7, 0x2F, 0x90, 0xB6, 0xC8, 0xE4, 0x13);

// The frame's question "is an application painter open?" (wParam 1003): its frame window or 0.
inline constexpr UINT QXWS_REQ_FIND_PAINTER = 0x040D;
inline constexpr WPARAM QXWS_APPLICATION_PAINTER_NUMBER = 1003;

class CQXWS_ApplicationPainter;

// The property source of the application painter: the painted application object's properties,
// "AppName" read-only, and "Additional Properties", which opens the application's sheet.
class CQXWS_ApplicationPropertySource final : public CQXWS_PropertySource {
public:
    using CQXWS_PropertySource::CQXWS_PropertySource;
    ~CQXWS_ApplicationPropertySource() override;

    // Answers only a request for the one painted application object; false otherwise.
    bool Describe(CQXWS_ApplicationPainter* painter, PropertyRequest* request);
    // The painter is going: Additional Properties opens nothing from now on.
    void ForgetPainter() { painter_ = nullptr; }
    HRESULT EditProperty(IQXWS_PropertyEntry* entry, LONG kind, PropertyEditRequest* request) override;

private:
    CQXWS_ApplicationPainter* painter_ = nullptr;          // borrowed; 0 until Describe
    CQX_IfacePtr<IQXWS_PropertyEntry> additionalProperties_;  // the kept "AppAddlProps" entry
};

class CQXWS_ApplicationPainter final : public CQXWS_UserObjectPainter {
public:
    explicit CQXWS_ApplicationPainter(ContextRecord* context);
    ~CQXWS_ApplicationPainter() override;

    HWND Open(PainterRequest* request);

    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreateWindow(CREATESTRUCTA* create) override;
    void OnDestroyWindow() override;
    LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND* const PainterWindowRef;  // where the painter keeps its painter window
    HWND* const FrameWindowRef;    // where it keeps its frame window
    ApplicationRecord* Record = nullptr;  // painter heap; from an open until the window goes
    CQX_IfacePtr<CQXWS_ApplicationPropertySource> ApplicationSource;

    void FreeRecord();

private:
    void Print();
    void RefreshClassId();

    bool registered_ = false;
};

// The application painter behind a controls painter, or null for any other painter.
CQXWS_ApplicationPainter* QXWS_ApplicationPainterOf(CQXWS_ControlPainter* painter);

// Builds the record after an open: the default global classes, those the application class
// declares, and what the environment keeps for the application. TRUE.
BOOL QXWS_LoadApplicationRecord(CQXWS_ApplicationPainter* painter, const char* library, const char* name);
LONG QXWS_ApplicationSave(CQXWS_ApplicationPainter* painter);  // nonzero when saved
void QXWS_ApplicationSaveAs(CQXWS_ApplicationPainter* painter);
// MessageBoxA with the caption of caption id (50241 stands for 50111) and the text of text id
// formatted with the insert; with text id 0 the insert is the message. The owner is updated.
int QXWS_AppMessageBox(ContextRecord* context, HWND owner, UINT captionId, UINT textId, const char* insert, UINT style);
// After a Yes-save in the save prompt: the saved application becomes the environment's.
void QXWS_MakeSavedApplicationCurrent(CQXWS_ControlPainter* painter);
// The sheet of the application's additional properties (the second argument is not looked at).
void QXWS_ShowApplicationProperties(CQXWS_ApplicationPainter* painter, LPARAM unused, int startPage);
