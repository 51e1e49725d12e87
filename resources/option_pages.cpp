/*
 * Defines the Options pages as dialog templates, together with the default prefix for each control
 * type. The General, menu and Quickfill pages are fixed item tables, while the two prefix pages
 * are laid out by PrefixItems from key and id lists. One id links an entry's edit field and its
 * default text, so a new control type needs a row in a page list and one in kPrefixDefaults. The
 * dialog table is built on the first call and stays in place afterwards.
 */
#include "resources/option_pages.h"

#include "platform/win32/windows.h"
#include "resources/resource_ids.h"

#include <vector>

namespace {

// The order sets the place on the page: the first nine entries fill the left column and the next
// nine the right. These 18 entries fill the page. The null key ends the list and must stay last.
constexpr QXWS_PrefixEntry kPage1[] = {
    {"CommandButton", 50257},
    {"PictureButton", 50275},
    {"CheckBox", 50258},
    {"RadioButton", 50281},
    {"StaticText", 50286},
    {"StaticHyperLink", 51352},
    {"Picture", 50276},
    {"PictureHyperLink", 51353},
    {"GroupBox", 50265},
    {"Line", 50270},
    {"Oval", 50274},
    {"Rectangle", 50282},
    {"RoundRectangle", 50283},
    {"SingleLineEdit", 50285},
    {"EditMask", 50263},
    {"MultiLineEdit", 50272},
    {"RichTextEdit", 50284},
    {"HScrollBar", 50267},
    {nullptr, 0},
};
constexpr QXWS_PrefixEntry kPage2[] = {
    {"VScrollBar", 50291},
    {"HTrackBar", 51356},
    {"VTrackBar", 51357},
    {"HProgressBar", 51354},
    {"VProgressBar", 51355},
    {"DropDownListBox", 50259},
    {"DropDownPictureListBox", 50260},
    {"ListBox", 50269},
    {"PictureListBox", 50278},
    {"ListView", 50271},
    {"TreeView", 50288},
    {"RowSheet", 50262},
    {"Graph", 50266},
    {"OleControl", 50273},
    {"UserObject", 50290},
    {"Tab", 50287},
    {"tabpage", 50289},
    {nullptr, 0},
};

// Holds one default for each id of kPage1 and then kPage2, in the same order: 18 and 17 entries,
// 35 in all.
constexpr qxwin::StringResource kPrefixDefaults[] = {
    {50257, "cb_"},
    {50275, "pb_"},
    {50258, "cbx_"},
    {50281, "rb_"},
    {50286, "st_"},
    {51352, "shl_"},
    {50276, "p_"},
    {51353, "phl_"},
    {50265, "gb_"},
    {50270, "ln_"},
    {50274, "ov_"},
    {50282, "r_"},
    {50283, "rr_"},
    {50285, "sle_"},
    {50263, "em_"},
    {50272, "mle_"},
    {50284, "rte_"},
    {50267, "hsb_"},
    {50291, "vsb_"},
    {51356, "htb_"},
    {51357, "vtb_"},
    {51354, "hpb_"},
    {51355, "vpb_"},
    {50259, "ddlb_"},
    {50260, "ddplb_"},
    {50269, "lb_"},
    {50278, "plb_"},
    {50271, "lv_"},
    {50288, "tv_"},
    {50262, "rs_"},
    {50266, "gr_"},
    {50273, "ole_"},
    {50290, "uo_"},
    {50287, "tab_"},
    {50289, "tabpage_"},
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// BS_AUTOCHECKBOX lets the button flip its own check mark on a click, so the page needs no code
// for that.
constexpr DWORD kCheckBox = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// Leaves out WS_VISIBLE, so a page stays hidden until it is shown. DS_SETFONT makes the dialog use
// the font size and name given in its template.
constexpr DWORD kPageStyle = WS_CHILD | DS_SETFONT;

// Order matters beyond looks: Windows tabs through items in template order, and a label's mnemonic
// moves the focus to the control after it. Alt+X reaches the grid X field because "&X:" stands
// right before it.
constexpr qxwin::DialogItemTemplate kGeneralItems[] = {
    {"Button", "Alignment Grid", QXWS_IDC_STATIC, kGroup, 0, 7, 7, 150, 70},
    {"Button", "&Snap to Grid", QXWS_ITEM_OPTIONS_SNAP_TO_GRID, kCheckBox, 0, 14, 20, 80, 10},
    {"Button", "Show &Grid", QXWS_ITEM_OPTIONS_SHOW_GRID, kCheckBox, 0, 14, 33, 80, 10},
    {"Static", "&X:", QXWS_IDC_STATIC, kLabel, 0, 14, 50, 15, 8},
    {"Edit", "", QXWS_ITEM_OPTIONS_GRID_X, kEdit, 0, 30, 48, 30, 12},
    {"Static", "&Y:", QXWS_IDC_STATIC, kLabel, 0, 70, 50, 15, 8},
    {"Edit", "", QXWS_ITEM_OPTIONS_GRID_Y, kEdit, 0, 86, 48, 30, 12},
    {"Button", "Default to &3D", QXWS_ITEM_OPTIONS_DEFAULT_3D, kCheckBox, 0, 7, 85, 80, 10},
};

constexpr qxwin::DialogItemTemplate kMenuPrefixItems[] = {
    {"Static", "Default Menu Item &Prefix:", QXWS_IDC_STATIC, kLabel, 0, 7, 9, 100, 8},
    {"Edit", "", QXWS_ITEM_MENU_PREFIX, kEdit, 0, 110, 7, 60, 12},
};

// Captions repeat between the groups ("Properties" and "Methods" each occur three times), so a box
// can be told apart by its id alone.
constexpr qxwin::DialogItemTemplate kQuickfillItems[] = {
    {"Button", "Partial Name Resolution", QXWS_IDC_STATIC, kGroup, 0, 7, 4, 120, 118},
    {"Button", "Global Variables", QXWS_ITEM_QF_GLOBALS, kCheckBox, 0, 12, 16, 100, 10},
    {"Button", "Shared Variables", QXWS_ITEM_QF_SHARED, kCheckBox, 0, 12, 28, 100, 10},
    {"Button", "Local Variables", QXWS_ITEM_QF_LOCALS, kCheckBox, 0, 12, 40, 100, 10},
    {"Button", "Instance Variables", QXWS_ITEM_QF_INSTANCE, kCheckBox, 0, 12, 52, 100, 10},
    {"Button", "Properties", QXWS_ITEM_QF_PROPERTIES, kCheckBox, 0, 12, 64, 100, 10},
    {"Button", "Arguments", QXWS_ITEM_QF_ARGUMENTS, kCheckBox, 0, 12, 76, 100, 10},
    {"Button", "Methods", QXWS_ITEM_QF_METHODS, kCheckBox, 0, 12, 88, 100, 10},
    {"Button", "Activate Only After a Dot", QXWS_ITEM_QF_AFTER_DOT_ONLY, kCheckBox, 0, 12, 104, 110, 10},
    {"Button", "After a Dot", QXWS_IDC_STATIC, kGroup, 0, 132, 4, 110, 50},
    {"Button", "Properties", QXWS_ITEM_QF_DOT_PROPERTIES, kCheckBox, 0, 137, 16, 100, 10},
    {"Button", "Instance Variables", QXWS_ITEM_QF_DOT_INSTANCE, kCheckBox, 0, 137, 28, 100, 10},
    {"Button", "Methods", QXWS_ITEM_QF_DOT_METHODS, kCheckBox, 0, 137, 40, 100, 10},
    {"Button", "No Context", QXWS_IDC_STATIC, kGroup, 0, 132, 58, 110, 74},
    {"Button", "Local Variables", QXWS_ITEM_QF_FREE_LOCALS, kCheckBox, 0, 137, 70, 100, 10},
    {"Button", "Arguments", QXWS_ITEM_QF_FREE_ARGUMENTS, kCheckBox, 0, 137, 82, 100, 10},
    {"Button", "Properties", QXWS_ITEM_QF_FREE_PROPERTIES, kCheckBox, 0, 137, 94, 100, 10},
    {"Button", "Instance Variables", QXWS_ITEM_QF_FREE_INSTANCE, kCheckBox, 0, 137, 106, 100, 10},
    {"Button", "Methods", QXWS_ITEM_QF_FREE_METHODS, kCheckBox, 0, 137, 118, 100, 10},
    {"Button", "Statement Templates", QXWS_ITEM_QF_TEMPLATES, kCheckBox, 0, 7, 128, 100, 10},
    {"Button", "Automatic Popup", QXWS_ITEM_QF_AUTO_POPUP, kCheckBox, 0, 7, 141, 100, 10},
    {"Static", "Delay (ms):", QXWS_IDC_STATIC, kLabel, 0, 112, 143, 40, 8},
    {"Edit", "", QXWS_ITEM_QF_DELAY, kEdit, 0, 155, 141, 40, 12},
};

// A prefix page: one label and one field a row, in two columns.
template <size_t N>
std::vector<qxwin::DialogItemTemplate> PrefixItems(const QXWS_PrefixEntry (&entries)[N]) {
    std::vector<qxwin::DialogItemTemplate> items;
    // Stops at the null key and not at N; a list without that terminator would be read past its
    // end.
    for (size_t row = 0; entries[row].key != nullptr; ++row) {
        // Two columns of nine rows. Row 10 gets x = 127 and y = 7 + 14 * 1 = 21. A nineteenth
        // entry (row 18) would get x = 127 and y = 7 and so cover row 9.
        const short x = static_cast<short>(row < 9 ? 7 : 127);
        const short y = static_cast<short>(7 + 14 * (row % 9));
        // The label sits two units lower than its field to line up with the text inside it, and
        // ends two units before the field starts at x + 64. In the right column the field ends at
        // 127 + 64 + 48 = 239, within the page width of 250.
        items.push_back({"Static", entries[row].key, QXWS_IDC_STATIC, kLabel, 0, x, static_cast<short>(y + 2), 62, 8});
        items.push_back({"Edit", "", entries[row].id, kEdit, 0, static_cast<short>(x + 64), y, 48, 12});
    }
    return items;
}

}  // namespace

// The span includes the null-key terminator, so a caller has to stop at it and not use every
// element. Any page number other than 1 yields the second page.
std::span<const QXWS_PrefixEntry> QXWS_PrefixEntries(int page) {
    if (page == 1) return kPage1;
    return kPage2;
}

std::span<const qxwin::StringResource> QXWS_PrefixStrings() { return kPrefixDefaults; }

std::span<const qxwin::DialogResource> QXWS_OptionPageDialogs() {
    // The item vectors are static and built before the dialogs array that takes them, so their
    // items stay in place after the call returns.
    static const std::vector<qxwin::DialogItemTemplate> page1 = PrefixItems(kPage1);
    static const std::vector<qxwin::DialogItemTemplate> page2 = PrefixItems(kPage2);
    static const qxwin::DialogResource dialogs[] = {
        {QXWS_DIALOG_OPTIONS_GENERAL, kPageStyle, 0, 0, 0, 250, 150, "General", 8, "MS Sans Serif", kGeneralItems},
        {QXWS_DIALOG_PREFIXES_1, kPageStyle, 0, 0, 0, 250, 150, "Prefixes 1", 8, "MS Sans Serif", page1},
        {QXWS_DIALOG_PREFIXES_2, kPageStyle, 0, 0, 0, 250, 150, "Prefixes 2", 8, "MS Sans Serif", page2},
        {QXWS_DIALOG_MENU_PREFIX, kPageStyle, 0, 0, 0, 250, 150, "General", 8, "MS Sans Serif", kMenuPrefixItems},
        {QXWS_DIALOG_QUICKFILL_PAGE, kPageStyle, 0, 0, 0, 250, 160, "Quickfill", 8, "MS Sans Serif", kQuickfillItems},
    };
    return dialogs;
}
