// The classes every program can make windows of: the dialog class and the standard controls.
#include "platform/win32/standard_classes.h"

#include "platform/win32/button_control.h"
#include "platform/win32/combo_box_control.h"
#include "platform/win32/control_support.h"
#include "platform/win32/dialogs.h"
#include "platform/win32/edit_control.h"
#include "platform/win32/list_box_control.h"
#include "platform/win32/list_view_control.h"
#include "platform/win32/progress_bar_control.h"
#include "platform/win32/rich_edit_control.h"
#include "platform/win32/scroll_bars.h"
#include "platform/win32/static_control.h"
#include "platform/win32/system_metrics.h"
#include "platform/win32/tab_control.h"
#include "platform/win32/tooltip_control.h"
#include "platform/win32/track_bar_control.h"
#include "platform/win32/tree_view_control.h"
#include "platform/win32/up_down_control.h"

namespace qxwin {
namespace {

// One row of the table below, holding what differs between the standard classes; the rest is
// filled in alike at registration.
struct StandardClass {
    const char* name;
    WNDPROC procedure;
    UINT style;
    // Bytes reserved with each window for its procedure's own state. The rich edit needs two
    // pointers: the edit procedure it passes messages on to uses the first slot, and its own state
    // sits at offset sizeof(void*).
    int windowExtra;
    int background;  // a system colour, or -1 for none
};

// Some procedures are listed under two names, the common control's and the run-time library's, so
// a window made by either name behaves the same. Rows of such a pair must agree in style and extra
// bytes, since the procedure relies on them whichever name was used.
const StandardClass kClasses[] = {
    {"#32770", DefDlgProcA, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA, COLOR_3DFACE},
    {"Button", ButtonProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, sizeof(void*), -1},
    {"Edit", EditProc, CS_DBLCLKS, sizeof(void*), -1},
    {"Static", StaticProc, CS_DBLCLKS, sizeof(void*), -1},
    {"ListBox", ListBoxProc, CS_DBLCLKS, sizeof(void*), -1},
    {"ComboBox", ComboBoxProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, sizeof(void*), -1},
    {"ScrollBar", ScrollBarProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, sizeof(void*), -1},
    {WC_LISTVIEWA, ListViewProc, CS_DBLCLKS, sizeof(void*), COLOR_WINDOW},
    {WC_TREEVIEWA, TreeViewProc, CS_DBLCLKS, sizeof(void*), COLOR_WINDOW},
    {WC_TABCONTROLA, TabControlProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, sizeof(void*), COLOR_3DFACE},
    {QX_RUNTIME_TAB_CLASS, TabControlProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, sizeof(void*), COLOR_3DFACE},
    {TRACKBAR_CLASSA, TrackBarProc, CS_HREDRAW | CS_VREDRAW, sizeof(void*), COLOR_3DFACE},
    {QX_RUNTIME_TRACKBAR_CLASS, TrackBarProc, CS_HREDRAW | CS_VREDRAW, sizeof(void*), COLOR_3DFACE},
    {PROGRESS_CLASSA, ProgressBarProc, CS_HREDRAW | CS_VREDRAW, sizeof(void*), COLOR_3DFACE},
    {QX_RUNTIME_PROGRESS_CLASS, ProgressBarProc, CS_HREDRAW | CS_VREDRAW, sizeof(void*), COLOR_3DFACE},
    {UPDOWN_CLASSA, UpDownProc, CS_HREDRAW | CS_VREDRAW, sizeof(void*), COLOR_3DFACE},
    {TOOLTIPS_CLASSA, TooltipProc, CS_SAVEBITS, sizeof(void*), COLOR_INFOBK},
    {RICHEDIT_CLASSA, RichEditProc, CS_DBLCLKS, 2 * sizeof(void*), COLOR_WINDOW},
    {QX_RUNTIME_RICHEDIT_CLASS, RichEditProc, CS_DBLCLKS, 2 * sizeof(void*), COLOR_WINDOW},
};

}  // namespace

void RegisterStandardClasses() {
    static bool registered = false;
    if (registered) return;
    // Set before the loop, so a call that arrives while the classes are being registered returns
    // at once instead of starting over.
    registered = true;
    for (const StandardClass& standard : kClasses) {
        // CS_GLOBALCLASS is added to every row so that modules other than the registering one can
        // make windows of the class. A class background may be a system colour plus 1 in place of
        // a brush: colour 5 is passed as 6, and colour 0 as 1, which keeps it apart from null, no
        // background. That is also why the table marks none by -1 and not by 0.
        WNDCLASSEXA info{sizeof(WNDCLASSEXA), standard.style | CS_GLOBALCLASS, standard.procedure, 0, standard.windowExtra,
                         nullptr, nullptr, LoadCursorA(nullptr, IDC_ARROW),
                         standard.background < 0 ? nullptr : reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(standard.background + 1)),
                         nullptr, standard.name, nullptr};
        RegisterClassExA(&info);
    }
}

}  // namespace qxwin
