/*
 * Runs a property page that edits a window's toolbar settings: visibility, one of five alignments,
 * and four numbers for place and size. Initialisation stores the painter from the page's lParam
 * with the dialog and fills the controls from the window object's copies; later messages fetch the
 * painter back from the dialog. An apply reads all four numbers before it stores anything, then
 * updates the copies and sets those properties whose values differ from the stored record. The
 * window object is looked up through the painter each time, so no pointer to it is held between
 * messages.
 */
#include "surface/objects/toolbar_page.h"

#include "framework/controls/captions_status.h"
#include "framework/controls/kept_names.h"
#include "framework/module/module_startup.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "surface/objects/window_object.h"
#include "surface/undo_group_scope.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iterator>

namespace {

using Atom = QXWS_PropertyAtom;

constexpr DWORD kToolbarHelpContext = 251;
constexpr int kEditTextCapacity = 20;
constexpr LONG kLargestValue = 32767;  // the properties are 16-bit

// The alignment buttons by the value each stands for, in the order they are checked and read.
struct AlignmentButton {
    UINT id;
    LONG alignment;
};
constexpr AlignmentButton kAlignments[] = {
    {QXWS_IDC_TOOLBAR_TOP, 1},
    {QXWS_IDC_TOOLBAR_LEFT, 0},
    {QXWS_IDC_TOOLBAR_RIGHT, 2},
    {QXWS_IDC_TOOLBAR_BOTTOM, 3},
    {QXWS_IDC_TOOLBAR_FLOAT, 4},
};
// The order an applied page reads the checked button in; Top when none is checked.
constexpr AlignmentButton kAlignmentReadOrder[] = {
    {QXWS_IDC_TOOLBAR_BOTTOM, 3},
    {QXWS_IDC_TOOLBAR_LEFT, 0},
    {QXWS_IDC_TOOLBAR_RIGHT, 2},
    {QXWS_IDC_TOOLBAR_FLOAT, 4},
};
constexpr LONG kAlignmentTop = 1;

// The four number edits in the order they are read, with the copy and the property of each.
struct NumberEdit {
    UINT id;
    LONG CQXWS_WindowObject::*copy;
    Atom property;
    LONG WindowDefinitionExtension::*stored;
};
constexpr NumberEdit kNumbers[] = {
    {QXWS_IDC_TOOLBAR_X, &CQXWS_WindowObject::ToolbarXCopy, Atom::ToolbarX, &WindowDefinitionExtension::ToolbarX},
    {QXWS_IDC_TOOLBAR_Y, &CQXWS_WindowObject::ToolbarYCopy, Atom::ToolbarY, &WindowDefinitionExtension::ToolbarY},
    {QXWS_IDC_TOOLBAR_WIDTH, &CQXWS_WindowObject::ToolbarWidthCopy, Atom::ToolbarWidth,
     &WindowDefinitionExtension::ToolbarWidth},
    {QXWS_IDC_TOOLBAR_HEIGHT, &CQXWS_WindowObject::ToolbarHeightCopy, Atom::ToolbarHeight,
     &WindowDefinitionExtension::ToolbarHeight},
};

// The stored pointer must have been a CQXWS_ControlPainter, as WM_INITDIALOG stores it; the cast
// itself checks nothing.
CQXWS_ControlPainter* PainterOf(HWND dialog) { return static_cast<CQXWS_ControlPainter*>(QXVM_DialogGetData(dialog)); }

// Null without a painter and also when the painted object is not a window, since the dynamic_cast
// then fails. Callers take null as nothing to show or to store.
CQXWS_WindowObject* WindowOf(CQXWS_ControlPainter* painter) {
    return painter != nullptr ? dynamic_cast<CQXWS_WindowObject*>(painter->PaintedObject) : nullptr;
}

// The dialog procedure is given no message time or cursor position, so the record passes zeros for
// both.
void Hook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG record{dialog, message, wParam, lParam, 0, {}};
    QXVM_DialogMessageHook(dialog, &record);
}

// An alignment outside 0 to 4 falls back to Top: 3 gives the Bottom button, 7 gives Top.
UINT ButtonOfAlignment(LONG alignment) {
    for (const AlignmentButton& button : kAlignments)
        if (button.alignment == alignment) return button.id;
    return QXWS_IDC_TOOLBAR_TOP;
}

// The first checked button in the read order wins. Top is not in that table, so a checked Top
// reaches the final return just as no checked button does.
LONG CheckedAlignment(HWND dialog) {
    for (const AlignmentButton& button : kAlignmentReadOrder)
        if (IsDlgButtonChecked(dialog, int(button.id)) == BST_CHECKED) return button.alignment;
    return kAlignmentTop;
}

// Visits all five buttons, so choosing one also clears the other four.
void CheckOnly(HWND dialog, UINT chosen) {
    for (const AlignmentButton& button : kAlignments)
        CheckDlgButton(dialog, int(button.id), button.id == chosen ? BST_CHECKED : BST_UNCHECKED);
}

void Fill(HWND dialog, CQXWS_ControlPainter* painter) {
    CQXWS_WindowObject* window = WindowOf(painter);
    if (window == nullptr) return;
    for (const NumberEdit& edit : kNumbers) {
        // A 32-bit number takes at most 11 characters and its terminator, so 20 bytes are enough.
        char text[kEditTextCapacity] = {};
        wsprintfA(text, "%i", int(window->*edit.copy));
        SetDlgItemTextA(dialog, int(edit.id), text);
    }
    CheckDlgButton(dialog, int(QXWS_IDC_TOOLBAR_VISIBLE), window->ToolbarVisibleCopy != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckOnly(dialog, ButtonOfAlignment(window->ToolbarAlignmentCopy));
}

// The edit's number; false for a value the properties cannot hold (text that is not a number
// reads as 0, as the C library reads it).
bool ReadNumber(HWND dialog, UINT id, LONG* value) {
    char text[kEditTextCapacity] = {};
    GetDlgItemTextA(dialog, int(id), text, sizeof text);
    // strtol sets errno on overflow but does not clear it on success; a stale ERANGE would refuse
    // a good number.
    errno = 0;
    const long read = std::strtol(text, nullptr, 10);
    *value = LONG(read);
    // 0 and 32767 pass, -1 and 32768 do not; "12ab" reads as 12 because strtol stops at the first
    // character that is no digit.
    return errno != ERANGE && read >= 0 && read <= kLargestValue;
}

void Refuse(HWND dialog, CQXWS_ControlPainter* painter, UINT id) {
    char title[MAX_PATH] = {};
    QXWS_UtilPainterTitle(painter, title, sizeof title);
    QXSYS_MessageBoxFmt(painter->Context, dialog, title, MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance,
                        QXWS_IDS_NOT_A_VALID_NUMBER);
    HWND edit = GetDlgItem(dialog, int(id));
    // The limit serves here as an end position beyond the number's text, so that the whole entry
    // is selected and typing replaces it.
    QXVM_EditSetSel(edit, 0, int(kLargestValue));
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    SetFocus(edit);
    // A dialog procedure hands a notification's result back through DWLP_MSGRESULT; PSNRET_INVALID
    // keeps the sheet open on this page.
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, PSNRET_INVALID);
}

// The window's Toolbar properties that differ from the values, in one undo step.
void WriteProperties(CQXWS_ControlPainter* painter, CQXWS_WindowObject* window, const LONG (&numbers)[4], BOOL visible,
                     LONG alignment) {
    const WindowDefinitionExtension* stored = window->Extension();
    if (stored == nullptr) return;
    // The scope lasts to the end of the function, so that the property changes below fall into one
    // group.
    CQXWS_UndoGroupScope group(painter, QXWS_IDS_PROPERTY_CHANGE);
    // Both sides are compared as truth values, so a stored non-zero number other than 1 does not
    // count as a change.
    if ((stored->ToolbarVisible != 0) != (visible != FALSE))
        window->SetBooleanProperty(QXWS_Atom(Atom::ToolbarVisible), visible);
    if (stored->ToolbarAlignment != alignment)
        window->SetEnumProperty(QXWS_Atom(Atom::ToolbarAlignment), SHORT(alignment));
    // Narrowing to SHORT loses nothing, because ReadNumber let through 0 to 32767 only.
    for (size_t index = 0; index < std::size(kNumbers); ++index)
        if (stored->*kNumbers[index].stored != numbers[index])
            window->SetIntegerProperty(QXWS_Atom(kNumbers[index].property), SHORT(numbers[index]));
}

void Apply(HWND dialog, CQXWS_ControlPainter* painter) {
    LONG numbers[std::size(kNumbers)] = {};
    // All four edits are checked before any copy is written. The first bad one is reported and
    // ends the apply, so a page with a good X and a bad Width stores neither.
    for (size_t index = 0; index < std::size(kNumbers); ++index) {
        if (ReadNumber(dialog, kNumbers[index].id, &numbers[index])) continue;
        Refuse(dialog, painter, kNumbers[index].id);
        return;
    }
    CQXWS_WindowObject* window = WindowOf(painter);
    if (window != nullptr) {
        for (size_t index = 0; index < std::size(kNumbers); ++index) window->*kNumbers[index].copy = numbers[index];
        window->ToolbarVisibleCopy = IsDlgButtonChecked(dialog, int(QXWS_IDC_TOOLBAR_VISIBLE)) == BST_CHECKED ? 1 : 0;
        window->ToolbarAlignmentCopy = CheckedAlignment(dialog);
        WriteProperties(painter, window, numbers, window->ToolbarVisibleCopy, window->ToolbarAlignmentCopy);
    }
    SendMessageA(GetParent(dialog), PSM_UNCHANGED, reinterpret_cast<WPARAM>(dialog), 0);
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, PSNRET_NOERROR);
}

}  // namespace

INT_PTR CALLBACK QXWS_DlgTBProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        const auto* page = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        CQXWS_ControlPainter* painter = page != nullptr ? reinterpret_cast<CQXWS_ControlPainter*>(page->lParam) : nullptr;
        QXVM_DialogSetData(dialog, painter);
        Fill(dialog, painter);
        // Filling the edits raises change notices of its own, so the sheet is told afterwards that
        // the page has nothing to apply.
        SendMessageA(GetParent(dialog), PSM_UNCHANGED, reinterpret_cast<WPARAM>(dialog), 0);
        Hook(dialog, message, wParam, lParam);
        return FALSE;
    }
    case WM_COMMAND: {
        QXVM_DialogCommand(dialog, message, wParam, lParam);
        const UINT id = LOWORD(wParam);
        // Treats the alignment buttons as one run of ids from Bottom up to Top; a command from
        // outside that run leaves the checks alone.
        if (id >= QXWS_IDC_TOOLBAR_BOTTOM && id <= QXWS_IDC_TOOLBAR_TOP) CheckOnly(dialog, id);
        Hook(dialog, message, wParam, lParam);
        return FALSE;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        CQXWS_ControlPainter* painter = PainterOf(dialog);
        if (header == nullptr || painter == nullptr) break;
        if (header->code == PSN_HELP) {
            QXSYS_ShowHelp(painter->Context, kToolbarHelpContext);
            Hook(dialog, message, wParam, lParam);
            return TRUE;
        }
        if (header->code == PSN_APPLY) {
            Apply(dialog, painter);
            // TRUE makes the dialog manager return the DWLP_MSGRESULT that Apply or Refuse has
            // set; FALSE would lose the refusal.
            return TRUE;
        }
        break;
    }
    case WM_DESTROY:
        QXWS_FreeCachedStrings(PainterOf(dialog));
        break;
    default:
        break;
    }
    Hook(dialog, message, wParam, lParam);
    return FALSE;
}
