// CQXWS_TabObject: the design-time object of a tab control, a container whose pages are user
// objects nested in the tab's class, each with its own child window of the tab's window. It
// keeps its boolean and enumerated properties in the definition's style bits and in the tab
// record the run-time reads, hands the live window those bits, and shows one page at a time.
//
// Ownership: as the control object; the tab record is the definition's first extension.
#pragma once

#include "platform/qxvm/tab_records.h"
#include "surface/objects/control_object.h"

#include <string>

class CQXWS_TabObject : public CQXWS_ControlObject {
public:
    explicit CQXWS_TabObject(IQXWS_ServiceContainer* container);
    ~CQXWS_TabObject() override;

    // The control object's window, then a WM_USER posted to it: once the window exists the
    // pages are laid out and the selected page is shown.
    HRESULT CreateControlWindow(HWND parent) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // With a copy: changed colours are refreshed and the live window takes the style's low
    // word and the tab flags; with or without one the pages are refreshed and laid out.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
    // The PageOrder grid (one selected tab): a row of page name and page text per page.
    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override;
    // A dragged PageOrder grid reorders the pages in one undo step.
    HRESULT ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) override;
    // A new tab's fonts, size, background, RaggedRight, FocusOnButtonDown and SelectedTab 1.
    HRESULT PushInitialValues() override;

    TabDefinitionExtension* TabRecord() const;
    // The grid text of the pages as they stand ("name|text|name|text ...").
    std::string PageOrderText();

    CQX_IfacePtr<IQXWS_PropertyEntry> PageOrderEntry;
    CQX_IfacePtr<IQXVM_String> PageOrderValue;

private:
    HRESULT ApplyTabPosition(WORD position);
    HRESULT ApplyAlignment(WORD alignment);
};

// Rearranges the tab's pages to the order of a PageOrder grid text: each row names a page of
// this tab (rows naming none, and rows beyond the pages, are skipped); a page that moves takes
// its tab item, its controls and its window with it, and the pages are renumbered. With
// updateEntry the grid shows the order afterwards.
void QXWS_ApplyTabPageOrder(CQXWS_TabObject* tab, IQXVM_String* order, BOOL updateEntry);
// Gives the tab's pages that have a window the indexes of their items: 0, 1, 2 ... in
// control-list order.
void QXWS_RenumberTabPages(CQXWS_ControlPainter* painter, CQXWS_Object* tab);
