/*
 * Asks for the argument values of the painter's CurrentAction and joins them into one call text.
 * On WM_INITDIALOG the painter is stored with the dialog, and InitParameters labels the rows, fits
 * the window and fills the edits from the action's existing callText. OK reads the edits back,
 * quotes the string arguments and replaces callText only when the call compiles. CurrentAction
 * must therefore be set before the dialog opens and must stay valid while it runs.
 */
#include "painters/form/action_parameters.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "painters/form/action_scripts.h"
#include "painters/form/form_painter.h"
#include "painters/script/script_scanner.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/dialog_operations.h"
#include "resources/action_strings.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

namespace {

constexpr int kValueCapacity = 1000;
constexpr int kTextCapacity = 260;

char Upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

bool IsQuote(char c) { return c == '"' || c == '\''; }

RECT ClientRectOf(HWND dialog, HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // A null source window means screen coordinates. The RECT is passed as two points, so both
    // corners are converted in one call.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The widest label, each of the rows' labels set from its argument's name.
int SetLabels(HWND dialog, const FormAction& action, LONG count) {
    HDC dc = GetDC(dialog);
    // The labels must be measured in the dialog's own font, since a fresh device context holds the
    // system font. The previous font goes back in before the context is released.
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (LONG i = 0; i < count; ++i) {
        const std::string label = PF_ParmLabel(action.arguments[i].Name);
        SetDlgItemTextA(dialog, QXWS_ITEM_PARAMETER_FIRST_LABEL + i, label.c_str());
        SIZE size{};
        GetTextExtentPoint32A(dc, label.c_str(), int(label.size()), &size);
        widest = std::max(widest, int(size.cx));
    }
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    return widest;
}

// The dialog ends just below the Help button (one or two rows) or the last edit; ten rows keep
// the template's size.
void FitDialog(HWND dialog, LONG count, int d) {
    if (count == QXWS_PARAMETER_ROWS) return;
    RECT window{}, client{};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    // The edits have consecutive ids, so five arguments take the first edit's id plus 4 as
    // reference.
    const int reference = count <= 2 ? QXWS_ITEM_ACTION_HELP : QXWS_ITEM_PARAMETER_FIRST_EDIT + int(count) - 1;
    // SetWindowPos takes the outer height, while the reference control's bottom is in client
    // coordinates, so caption and borders are added back.
    const int nonClient = (window.bottom - window.top) - (client.bottom - client.top);
    const int height = nonClient + ClientRectOf(dialog, GetDlgItem(dialog, reference)).bottom + GetSystemMetrics(SM_CYMENU) / 3 * 2;
    SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left - d, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void InitParameters(HWND dialog, CQXWS_FormPainter* painter) {
    const FormAction* action = painter->CurrentAction;
    const LONG count = action != nullptr ? std::min<LONG>(action->argumentCount, QXWS_PARAMETER_ROWS) : 0;
    if (action != nullptr && action->arguments != nullptr) {
        const int widest = SetLabels(dialog, *action, count);
        const RECT label = ClientRectOf(dialog, GetDlgItem(dialog, QXWS_ITEM_PARAMETER_FIRST_LABEL));
        // The surplus of the template's label width over the widest text: 120 against 80 gives 40,
        // so labels shrink by 40 and edits and buttons move 40 left. With wider text d is negative
        // and the same arithmetic widens the labels and moves the rest right.
        const int d = int(label.right - label.left) - widest;
        FitDialog(dialog, count, d);
        for (int row = 0; row < QXWS_PARAMETER_ROWS; ++row) {
            if (row >= count) {
                ShowWindow(GetDlgItem(dialog, QXWS_ITEM_PARAMETER_FIRST_LABEL + row), SW_HIDE);
                ShowWindow(GetDlgItem(dialog, QXWS_ITEM_PARAMETER_FIRST_EDIT + row), SW_HIDE);
                continue;
            }
            PF_DlgParmMoveControl(dialog, QXWS_ITEM_PARAMETER_FIRST_LABEL + row, d, TRUE);
            PF_DlgParmMoveControl(dialog, QXWS_ITEM_PARAMETER_FIRST_EDIT + row, d, FALSE);
        }
        for (int id : {int(IDOK), int(IDCANCEL), QXWS_ITEM_ACTION_HELP}) PF_DlgParmMoveControl(dialog, id, d, FALSE);
        if (action->callText != nullptr) {
            const std::vector<std::string> values = PF_ParmScanCall(action->callText);
            // Values beyond the visible rows are dropped.
            for (size_t i = 0; i < values.size() && LONG(i) < count; ++i)
                SetDlgItemTextA(dialog, QXWS_ITEM_PARAMETER_FIRST_EDIT + int(i), values[i].c_str());
        }
    }
    QXSYS_InitDialog(painter->Context, dialog);
}

}  // namespace

std::string PF_ParmLabel(const char* argumentName) {
    std::string label = argumentName != nullptr ? argumentName : "";
    for (size_t i = 0; i < label.size(); ++i) {
        // The character before has already been changed from "_" to a blank by the previous turn,
        // so testing for a blank also finds a letter after an underscore.
        if (i == 0 || label[i - 1] == ' ') label[i] = Upper(label[i]);
        if (label[i] == '_') label[i] = ' ';
    }
    return label + ":";
}

std::vector<std::string> PF_ParmScanCall(std::string_view call) {
    std::vector<std::string> arguments;
    // The scanners need a terminated text, which a string_view does not promise. The pointers
    // below point into this copy, and the arguments are copied out of it.
    const std::string text(call);
    const char* at = PF_ActionFindOutside(text.c_str(), '(');
    if (at == nullptr) return arguments;
    const CQXWS_ScriptScanner scanner;
    // Passes over blanks and the comments between them.
    const auto skipGap = [](const char* p) {
        // PF_ActionSkipComment returns its argument when no comment starts there, so the loop ends
        // once neither blank nor comment moves p.
        for (const char* after = p; (after = PF_ActionSkipComment(p + std::strspn(p, " "))) != p;) p = after;
        return p;
    };
    ++at;
    for (;;) {
        at = skipGap(at);
        if (*at == '\0' || *at == ')') return arguments;
        const char* start = at;
        while (*at != '\0' && *at != ' ' && *at != ',' && *at != ')' && PF_ActionSkipComment(at) == at)
            at = IsQuote(*at) ? scanner.SkipString(at + 1, *at == '"') : at + 1;
        // A comma where an argument would start gives an empty one: "f( , 5 )" yields "" and "5".
        arguments.emplace_back(start, at);
        at = skipGap(at);
        // The comma is optional: "f( 1 2 )" also yields two arguments.
        if (*at == ',') ++at;
    }
}

std::string PF_ParmQuoteString(std::string_view typed) {
    // For blanks alone find_last_not_of returns npos, and npos + 1 wraps to 0, which leaves an
    // empty text.
    std::string_view text = typed.substr(0, typed.find_last_not_of(' ') + 1);
    const bool quoted = !text.empty() && IsQuote(text.front());
    const char quote = quoted ? text.front() : '"';
    if (quoted) text.remove_prefix(1);
    // Typed say "hi" becomes "say ~"hi~"", and typed 'it's' becomes 'it~'s'.
    std::string value(1, quote);
    for (size_t i = 0; i < text.size(); ++i) {
        const bool last = i + 1 == text.size();
        if (text[i] == '~') {
            // An escape pair stays as typed; a "~" at the end would escape the closing quote.
            value += last ? std::string_view("~~") : text.substr(i, 2);
            // Stepping over the second character of the pair keeps an already escaped quote from
            // being escaped again.
            if (!last) ++i;
        } else if (text[i] == quote) {
            // A final quote that matches the opening one is skipped, because the return adds the
            // closing quote.
            if (!(quoted && last)) value += {'~', quote};
        } else {
            value += text[i];
        }
    }
    return value + quote;
}

void PF_DlgParmMoveControl(HWND dialog, int id, int d, BOOL narrow) {
    HWND control = GetDlgItem(dialog, id);
    const RECT rect = ClientRectOf(dialog, control);
    const int width = int(rect.right - rect.left) - (narrow ? d : 0);
    SetWindowPos(control, nullptr, int(rect.left) - (narrow ? 0 : d), int(rect.top), width, int(rect.bottom - rect.top),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void PF_DlgParmOK(HWND dialog, CQXWS_FormPainter* painter) {
    FormAction* action = painter->CurrentAction;
    if (action == nullptr) return;
    std::string call = std::string(action->name) + "( ";
    for (LONG i = 0; i < std::min<LONG>(action->argumentCount, QXWS_PARAMETER_ROWS); ++i) {
        std::string value(kValueCapacity + 1, '\0');
        // The returned length leaves out the terminator, so the resize cuts the buffer to the
        // typed text. Input beyond kValueCapacity characters is cut off.
        value.resize(size_t(GetDlgItemTextA(dialog, QXWS_ITEM_PARAMETER_FIRST_EDIT + int(i), value.data(), kValueCapacity + 1)));
        const char* type = action->arguments != nullptr ? action->arguments[i].TypeName : nullptr;
        if (i > 0) call += ", ";
        // Other types go in as typed, which leaves it to the compile to accept or refuse them. The
        // values 5 and abc, the second a string, give "( 5, "abc" )" after the name.
        call += type != nullptr && lstrcmpiA(type, "string") == 0 ? PF_ParmQuoteString(value) : value;
    }
    call += " )";
    if (PF_ActionCompileCall(painter, call.c_str())) {
        // The old text is freed only after the new call has compiled. A refused call leaves the
        // action unchanged and the dialog open.
        if (action->callText != nullptr) QXVM_HeapFree(painter->Heap, action->callText);
        action->callText = QXVM_HeapStrDup(painter->Heap, call.c_str(), painter->AllocationGroup);
        EndDialog(dialog, IDOK);
        return;
    }
    const std::string title = QXWS_LoadModuleString(QXWS_IDS_FORM_CAPTION, kTextCapacity);
    QXSYS_MessageBoxFmt(painter->Context, dialog, title.c_str(), MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance,
                        QXWS_IDS_ACTION_PARAMETERS_INVALID);
}

INT_PTR CALLBACK PF_DlgParmProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        QXVM_DialogSetData(dialog, reinterpret_cast<void*>(lParam));
        InitParameters(dialog, reinterpret_cast<CQXWS_FormPainter*>(lParam));
        return FALSE;
    }
    auto* painter = static_cast<CQXWS_FormPainter*>(QXVM_DialogGetData(dialog));
    // Windows sends messages such as WM_SETFONT before WM_INITDIALOG has stored the painter, so
    // the pointer is tested before use.
    if (painter == nullptr || message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        PF_DlgParmOK(dialog, painter);
        break;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        break;
    case QXWS_ITEM_ACTION_HELP:
        QXSYS_ShowHelp(painter->Context, QXWS_HELP_ACTION_PARAMETERS);
        break;
    default:
        break;
    }
    return FALSE;
}
