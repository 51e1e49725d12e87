/*
 * Runs two modal choosers for the user object painter and supplies a character reader over a text.
 * The type chooser stores its selector in the painter, fills a list box from a range of string
 * ids, and on OK turns the selected text back into a class code kept in the painter. Its callers
 * learn from the result whether OK closed it, and find the choice in the painter. The library
 * chooser splits the current name into folder and file, opens the common file dialog on them and
 * returns a lower-case copy of the path. The reader keeps one cursor for the whole module, so a
 * text has to be set before its characters are fetched.
 */
#include "painters/window/user_object_dialogs.h"

#include <string>

#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/command_ids.h"
#include "painters/window/user_object_painter.h"
#include "painters/window/view_group_commands.h"
#include "platform/host/host.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"
#include "resources/user_object_types.h"

namespace {

constexpr int kTypeTextCapacity = 121;
constexpr DWORD kTypeDialogHelp = 210;
constexpr WORD kOleCustomControl = QXVM_CLASS_OLECUSTOMCONTROL;
constexpr WORD kOleControl = QXVM_CLASS_OLECONTROL;
constexpr char kOleControlName[] = "olecontrol";

// The caption and the string-id range of each list.
struct TypeList {
    UINT selector;
    UINT caption;
    // Inclusive: both the filling loop and the lookup loop run through this id.
    UINT first;
    UINT last;
};
constexpr TypeList kClassList{QXWS_TYPES_STANDARD_CLASSES, QXWS_IDS_SELECT_CLASS_TYPE, QXWS_IDS_FIRST_CLASS_TYPE,
                              QXWS_IDS_LAST_CLASS_TYPE};
constexpr TypeList kVisualList{QXWS_TYPES_STANDARD_VISUALS, QXWS_IDS_SELECT_VISUAL_TYPE, QXWS_IDS_FIRST_VISUAL_TYPE,
                               QXWS_IDS_LAST_VISUAL_TYPE};

// The list is filled and later searched through this one function, so a text cut at the capacity
// is cut the same way both times and still matches.
std::string TypeText(UINT id) { return QXWS_LoadModuleString(id, kTypeTextCapacity); }

void FillTypeList(HWND dialog, CQXWS_UserObjectPainter* painter) {
    // Any selector other than the standard classes gives the visual list.
    const TypeList& list = painter->TypeListSelector == QXWS_TYPES_STANDARD_CLASSES ? kClassList : kVisualList;
    SetWindowTextA(dialog, QXWS_LoadModuleString(list.caption, kTypeTextCapacity).c_str());
    // The range is kept in the painter because TakeSelectedType, run by a later message, searches
    // the same ids.
    painter->FirstTypeStringId = list.first;
    painter->LastTypeStringId = list.last;
    HWND types = GetDlgItem(dialog, QXWS_ITEM_TYPE_LIST);
    for (UINT id = list.first; id <= list.last; ++id)
        SendMessageA(types, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(TypeText(id).c_str()));
    // Preselects the first entry, so OK without a click takes that one.
    SendMessageA(types, LB_SETCURSEL, 0, 0);
}

// The Insert Object choice decides between an OLE custom control and an OLE container; the
// painter's mouse and tool are put back to idle afterwards.
WORD ChooseOleClass(CQXWS_UserObjectPainter* painter) {
    QXWS_UtilSelectOLE(painter);
    // Has to be read before the tool is reset below; afterwards the tool would be the selection
    // tool and the answer would come out as the container.
    const bool control = painter->PendingOleStorage != nullptr && painter->CurrentTool == QXWS_CMD_TOOL_ACTIVEX;
    painter->MouseMode = QXWS_MOUSE_IDLE;
    painter->CurrentTool = QXWS_CMD_TOOL_SELECTION;
    return control ? kOleCustomControl : kOleControl;
}

// The class code of the selected entry: the first id of the range whose text equals it. A text
// that matches none keeps the code the painter held.
void TakeSelectedType(HWND dialog, CQXWS_UserObjectPainter* painter) {
    HWND types = GetDlgItem(dialog, QXWS_ITEM_TYPE_LIST);
    const LRESULT selected = SendMessageA(types, LB_GETCURSEL, 0, 0);
    // With nothing selected the painter keeps its class code, yet the dialog still closes with
    // IDOK.
    if (selected == LB_ERR) return;
    // One byte more than the reported length, for the terminator that LB_GETTEXT writes.
    std::string text(static_cast<size_t>(SendMessageA(types, LB_GETTEXTLEN, selected, 0)) + 1, '\0');
    SendMessageA(types, LB_GETTEXT, selected, reinterpret_cast<LPARAM>(text.data()));
    // LB_GETTEXTLEN may report more than the text holds, so the string is cut at its terminator;
    // leftover zeros would make the comparison with kOleControlName fail.
    text.resize(std::char_traits<char>::length(text.c_str()));
    for (UINT id = painter->FirstTypeStringId; id <= painter->LastTypeStringId; ++id) {
        // Matching by text rather than by list index keeps the result independent of the order in
        // which the list box shows its entries.
        if (QX_StrCmp(TypeText(id).c_str(), text.c_str()) != 0) continue;
        const QXWS_StandardType* type = QXWS_FindStandardType(id);
        if (type == nullptr) return;
        painter->NewObjectClassCode = text == kOleControlName ? ChooseOleClass(painter) : type->typeCode;
        return;
    }
}

void OnTypeCommand(HWND dialog, WPARAM wParam) {
    auto* painter = static_cast<CQXWS_UserObjectPainter*>(QXVM_DialogGetData(dialog));
    switch (LOWORD(wParam)) {
    case IDOK:
        if (painter != nullptr) TakeSelectedType(dialog, painter);
        EndDialog(dialog, IDOK);
        break;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        break;
    case QXWS_ITEM_TYPE_HELP:
        QXSYS_ShowHelp(painter != nullptr ? painter->Context : nullptr, kTypeDialogHelp);
        break;
    case QXWS_ITEM_TYPE_LIST:
        // Posted, not sent, so the list box finishes its double-click before OK closes the dialog.
        if (HIWORD(wParam) == LBN_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        break;
    }
}

const char* g_nextChar = "";  // the get-character reader's cursor

constexpr DWORD kOpenFileRecordSize = 76;
constexpr DWORD kChooserFlags = OFN_FILEMUSTEXIST | OFN_EXTENSIONDIFFERENT | OFN_ENABLEHOOK | OFN_SHOWHELP | OFN_HIDEREADONLY;
constexpr int kChooserTextCapacity = 260;

}  // namespace

INT_PTR CALLBACK PU_MainNewStdProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The hook gets each message as an MSG before it is handled here; time and cursor position are
    // left zero.
    const MSG hooked{dialog, message, wParam, lParam, 0, {}};
    QXVM_DialogMessageHook(dialog, &hooked);
    switch (message) {
    case WM_INITDIALOG: {
        auto* painter = reinterpret_cast<CQXWS_UserObjectPainter*>(lParam);
        // Stored first, since the WM_COMMAND handling gets the painter back from the dialog data.
        QXVM_DialogSetData(dialog, painter);
        QXSYS_InitDialog(nullptr, dialog);
        if (painter != nullptr) FillTypeList(dialog, painter);
        return TRUE;
    }
    case WM_COMMAND:
        OnTypeCommand(dialog, wParam);
        return TRUE;
    default:
        return FALSE;
    }
}

bool PU_RunTypeDialog(CQXWS_UserObjectPainter* painter, UINT selector) {
    // Set before the dialog starts, because WM_INITDIALOG picks the list by it. Cancel and a
    // failure to create the dialog both give false.
    painter->TypeListSelector = selector;
    HWND owner = GetParent(painter->Window());
    return DialogBoxParamA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_DIALOG_USER_OBJECT_TYPE), owner,
                           PU_MainNewStdProc, reinterpret_cast<LPARAM>(painter)) == IDOK;
}

PU_DllNameParts PU_SplitDllName(const char* currentName) {
    if (currentName == nullptr) return {};
    const std::string name = currentName;
    // The backslash is tried before the colon, so a full path splits at its last folder:
    // "C:\lib\a.dll" has it at 6 and gives "C:\lib" and "a.dll", without the separator.
    const char* backslash = QX_StrRChr(currentName, '\\');
    if (backslash != nullptr) {
        const size_t at = static_cast<size_t>(backslash - currentName);
        return {name.substr(0, at), name.substr(at + 1)};
    }
    const char* colon = QX_StrRChr(currentName, ':');
    if (colon != nullptr) {
        // The colon stays with the folder: in "C:a.dll" it is at 1, so the cut is at 2 and gives
        // "C:" and "a.dll".
        const size_t at = static_cast<size_t>(colon - currentName) + 1;
        return {name.substr(0, at), name.substr(at)};
    }
    // A name with neither separator yields two empty parts, so the chooser opens without a preset
    // name.
    return {};
}

UINT_PTR CALLBACK PU_UtilGetDLLNameProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) QXSYS_InitDialog(nullptr, dialog);
    // Zero leaves the message to the common dialog's own handling.
    return 0;
}

// Returns a copy on the context's heap, or null when there is no context or the dialog ends
// without a choice.
char* PU_UtilGetDLLName(ContextRecord* context, HWND owner, const char* currentName) {
    if (context == nullptr) return nullptr;
    const std::string title = QXWS_LoadModuleString(QXWS_IDS_DLL_CHOOSER_TITLE, kChooserTextCapacity);
    std::string filter = QXWS_LoadModuleString(QXWS_IDS_DLL_FILTER, kChooserTextCapacity);
    // The common dialog wants null-separated pairs ended by two nulls. "Libraries|*.dll|" becomes
    // two null-ended strings, and the terminator of c_str() supplies the second null, so the
    // resource text has to end with '|'.
    for (char& c : filter)
        if (c == '|') c = '\0';
    const std::string extension = QXWS_LoadModuleString(QXWS_IDS_DLL_DEFAULT_EXTENSION, kChooserTextCapacity);
    const PU_DllNameParts parts = PU_SplitDllName(currentName);
    char file[MAX_PATH] = {};
    char fileTitle[MAX_PATH] = {};
    // Copies at most 259 characters and a terminator. The buffer is both the name shown at the
    // start and the place where the chosen path arrives.
    lstrcpynA(file, parts.file.c_str(), sizeof file);
    OPENFILENAMEA record{};
    record.lStructSize = kOpenFileRecordSize;
    record.hwndOwner = owner;
    record.hInstance = g_qxwsProcess.workspaceInstance;
    record.lpstrFilter = filter.c_str();
    record.lpstrFile = file;
    record.nMaxFile = sizeof file;
    record.lpstrFileTitle = fileTitle;
    record.nMaxFileTitle = sizeof fileTitle;
    record.lpstrInitialDir = parts.folder.empty() ? nullptr : parts.folder.c_str();
    record.lpstrTitle = title.c_str();
    record.Flags = kChooserFlags;
    record.lpstrDefExt = extension.c_str();
    record.lpfnHook = PU_UtilGetDLLNameProc;
    if (!QXVM_WndOp5716(&record)) return nullptr;
    char* chosen = QXVM_HeapStrDup(context->Heap, file, 0);
    if (chosen != nullptr) QX_MbsLower(chosen);
    return chosen;
}

int PU_MainCompNextChar() {
    // Read as unsigned, so a byte such as 0xE9 comes back as 233 and not as a negative number.
    const unsigned char next = static_cast<unsigned char>(*g_nextChar);
    // The cursor stays on the terminator, so further calls keep returning 0 and do not run past
    // the text.
    if (next != 0) ++g_nextChar;
    return next;
}

PU_GetCharCallback PU_MainCompSetText(const char* text) {
    // The pointer is kept, not a copy: the text must stay alive and unchanged until it has been
    // read. Setting another text drops the position in the previous one.
    g_nextChar = text != nullptr ? text : "";
    return PU_MainCompNextChar;
}
