// CQXWS_RowSheetControlObject: the design-time object of a rowsheet control, a window of the
// rowsheet engine showing the rowsheet object its DataObject names with a few sample rows. It
// maps the frame properties (TitleBar, ControlMenu, MinBox, MaxBox, Resizable, Border, the
// scroll bars) and the rowsheet's own (HSplitScroll, LiveScroll, RightToLeft) to the window, and
// makes the engine's window anew when the DataObject changes, in the same place of the z-order.
//
// Ownership: as the control object. The extension record's DataObject and Icon texts are the
// object's own copies on the painter heap (a copy of the definition shares them; a re-created
// window's record takes new ones); a form's record, when the form painter attached one, is
// handed back to it when the object ends.
#pragma once

#include "platform/qxvm/rowsheet_records.h"
#include "surface/objects/control_object.h"

class CQXWS_RowSheetControlObject : public CQXWS_ControlObject {
public:
    explicit CQXWS_RowSheetControlObject(IQXWS_ServiceContainer* container);
    ~CQXWS_RowSheetControlObject() override;

    HRESULT CreateControlWindow(HWND parent) override;
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    RowSheetDefinitionExtension* Record() const;

private:
    // The sample rows, the engine's set-up call and the disabled children of a new window.
    void PrepareEngineWindow(HWND window) const;
    // The engine's window is made anew on the painter's ReloadDataObject.
    HRESULT RecreateForDataObject(ControlDefinition* before, DWORD style, DWORD exStyle);
    void RestyleInPlace(DWORD style, DWORD exStyle);
    bool DirectEditing() const;
};
