// CQXWS_MenuPainter: the painter of menus (controls-painter kind 5). On top of the controls
// painter base it keeps the menu model and its item tree, the menu's design-time object, the
// current item, the frame caption, the save and close prompts and the View commands of the
// two menu views. It registers itself in its service container under IQXWS_MenuPainter, where
// menu items and views find it and through it the model.
//
// Ownership: the painter owns its model (which owns the tree), a reference on its property source
// (which it makes forget the current item on going, as the property list view may hold it
// longer) and the menu's design-time object, each in a holder; it lives as long as its window,
// like every painter.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/painter/close_query.h"
#include "painters/menu/menu_model.h"

#include <memory>

// {00E541A3-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_GUID(IID_IQXWS_MenuPainter, 0x00E541A3, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);

class CQXWS_MenuObject;
class CQXWS_MenuPropertySource;

class CQXWS_MenuPainter final : public CQXWS_ControlPainter {
public:
    explicit CQXWS_MenuPainter(ContextRecord* context);
    ~CQXWS_MenuPainter() override;

    // The painter behind the service registered under IQXWS_MenuPainter (no reference added).
    static CQXWS_MenuPainter* FromService(IUnknown* service) {
        return static_cast<CQXWS_MenuPainter*>(static_cast<IQXWS_NotifySink*>(service));
    }
    // The painter the services have registered (no reference added: they hold it), or null.
    static CQXWS_MenuPainter* Of(IQXWS_ServiceProvider* services);

    // The frame window, or 0; the request is freed on every path.
    HWND Open(PainterRequest* request);

    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreateWindow(CREATESTRUCTA* create) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode) override;
    // The prefix page (menu_prefix_page.h), in place of the General page.
    CQX_Dialog* CreateOwnOptionsPage() override;

    // Captions, prompts and saving (menu_painter_prompts.cpp).
    void UpdateCaption();
    int QuerySaveChanges();  // -1 cancelled, 0 not saved, 1 saved
    int AskSaveChanges(UINT buttons);
    BOOL Save();
    BOOL SaveAs();
    BOOL QueryClose(CloseQuery query);  // 1 refuses
    // Save and Print follow the model; runs before the base's own menu-state refresh.
    void OnInitMenu(HMENU menu);
    LRESULT Print();
    LRESULT SaveBeforeRequest();

    LRESULT Broadcast(IQXWS_NotifySink* sender, UINT message, WPARAM wParam);
    CQXWS_MenuModel* Model() const { return model_.get(); }
    CQXWS_MenuItem* CurrentItem() const { return currentItem_; }
    HWND Frame() const { return frame_; }
    static LONG LiveCount();

protected:
    bool IsWhole() const override { return CQXWS_ControlPainter::IsWhole() && model_ != nullptr && registered_; }

private:
    HRESULT OpenEntry(BOOL inherit, const PainterRequest& request);
    void ApplyLayout();
    void PublishCurrentObject();
    void ShowMenuView(const char* code, LONG mode);
    LRESULT ShowProperties();
    HRESULT AnswerPropertyRequest(PropertyRequest* request);
    LRESULT DescribeEntry(PainterRequest* record);
    LRESULT MatchEntry(const PainterRequest* record);
    void MarkModified();
    IQXWS_PropertyCollection* CurrentTypeObject() const;

    // Declared in the reverse of the order they go in: the property source, the model, then the
    // menu object.
    CQX_IfacePtr<CQXWS_MenuObject> menuObject_;
    std::unique_ptr<CQXWS_MenuModel> model_;
    CQX_IfacePtr<CQXWS_MenuPropertySource> propertySource_;
    CQXWS_MenuItem* currentItem_ = nullptr;
    HWND frame_ = nullptr;
    LONG_PTR savedWindowObject_ = 0;
    bool opening_ = false;
    bool captionModified_ = false;  // the caption shows the modified form
    bool registered_ = false;
};

// The model of the menu painter that the provider's container holds; 0 when it holds none.
CQXWS_MenuModel* QXWS_MenuModelOf(IQXWS_ServiceProvider* services);

// A message box whose text and title come from the module's string table when their ids are
// nonzero (up to 256 characters each), else as given; the button pressed.
int QXWS_MenuMessageBox(HWND owner, UINT textId, const char* text, UINT titleId, const char* title, UINT style);
