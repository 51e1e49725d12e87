// CQXWS_TabObject: the design-time object of a tab control, a container whose pages are user
// objects nested in the tab's class, each with its own child window of the tab's window. It
// keeps its boolean and enumerated properties in the definition's style bits and in the tab
// record the run-time reads, hands the live window those bits, and shows one page at a time.
//
// Ownership: as the control object; the tab record is the definition's first extension.
#pragma once

#include "surface/objects/control_object.h"

#include <string>

// The tab's first extension record (the run-time library reads it).
struct TabDefinitionExtension {
    DWORD TabFlags;        // QXWS_TABF_ bits
    LONG SelectedTab;      // 1-based number of the page shown first
    DWORD CreateOnDemand;  // 0 or 1
};
static_assert(sizeof(TabDefinitionExtension) == 12);

// Bits of TabFlags.
enum QXWS_TabFlag : DWORD {
    QXWS_TABF_POSITION_1 = 0x10000,
    QXWS_TABF_POSITION_2 = 0x20000,
    QXWS_TABF_POSITION_3 = 0x40000,
    QXWS_TABF_POSITION_4 = 0x80000,
    QXWS_TABF_POSITION_5 = 0x100000,
    QXWS_TABF_POSITION_BOTH = 0x10000000,
    QXWS_TABF_BOLD_SELECTED = 0x200000,
    QXWS_TABF_ALIGN_RIGHT = 0x400000,
    QXWS_TABF_PICTURE_ON_RIGHT = 0x800000,
    QXWS_TABF_NO_TEXT = 0x1000000,
    QXWS_TABF_NO_PICTURE = 0x2000000,
    QXWS_TABF_PERPENDICULAR = 0x4000000,
};
constexpr DWORD QXWS_TABF_POSITION_BITS = QXWS_TABF_POSITION_1 | QXWS_TABF_POSITION_2 | QXWS_TABF_POSITION_3 |
                                          QXWS_TABF_POSITION_4 | QXWS_TABF_POSITION_5 | QXWS_TABF_POSITION_BOTH;
// The Hintlets property's bit of the definition's Style.
constexpr DWORD QXWS_TAB_STYLE_HINTLETS = 0x8000000;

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
