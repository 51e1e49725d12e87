// The style dialog of a custom visual or external user object (PU_MainStyleProc). The dialog
// borrows the painter it is given; the object it edits is the painted one (custom visual) or the
// external control, the first of the control list.
#include "painters/window/user_object_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/types/name_atoms.h"
#include "painters/window/user_object_painter.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "surface/objects/object_root.h"
#include "surface/objects/user_object.h"
#include "surface/painted_object_services.h"

namespace {

using Atom = QXWS_PropertyAtom;

constexpr DWORD kExternalHelp = 158;
constexpr DWORD kCustomHelp = 159;
constexpr int kDllNameLimit = 259;
constexpr int kClassNameLimit = 32;
constexpr int kTextLimit = 254;
// What the style edit shows of a style: without the child, visible, clip, border and scroll
// bar bits, which have their own controls or are the object's.
constexpr DWORD kShownStyleBits = 0xA94FFFFF;
constexpr DWORD kObjectStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

struct StyleCheck {
    UINT item;
    DWORD bit;
};
constexpr StyleCheck kStyleChecks[] = {
    {QXWS_ITEM_STYLE_BORDER, WS_BORDER}, {QXWS_ITEM_STYLE_HSCROLL, WS_HSCROLL}, {QXWS_ITEM_STYLE_VSCROLL, WS_VSCROLL}};

// The four scrolling values of a custom visual user object, as the dialog shows them.
struct ScrollValue {
    UINT item;
    Atom name;
    LONG CQXWS_UserObjectObject::*copy;
};
constexpr ScrollValue kScrollValues[] = {
    {QXWS_ITEM_STYLE_UNITS_PER_LINE, Atom::UnitsPerLine, &CQXWS_UserObjectObject::UnitsPerLineCopy},
    {QXWS_ITEM_STYLE_LINES_PER_PAGE, Atom::LinesPerPage, &CQXWS_UserObjectObject::LinesPerPageCopy},
    {QXWS_ITEM_STYLE_UNITS_PER_COLUMN, Atom::UnitsPerColumn, &CQXWS_UserObjectObject::UnitsPerColumnCopy},
    {QXWS_ITEM_STYLE_COLUMNS_PER_PAGE, Atom::ColumnsPerPage, &CQXWS_UserObjectObject::ColumnsPerPageCopy},
};

CQXWS_UserObjectPainter* PainterOf(HWND dialog) { return static_cast<CQXWS_UserObjectPainter*>(QXVM_DialogGetData(dialog)); }

// By its flags, or (a new one, whose kind is only in its record yet) by its record.
bool IsExternal(const CQXWS_UserObjectPainter* painter) {
    const CQXWS_Object* painted = painter->PaintedObject;
    if (painted == nullptr) return false;
    const auto* userObject = dynamic_cast<const CQXWS_UserObjectObject*>(painted);
    return (painted->FrameFlags & QXWS_FRAME_EXTERNAL_VISUAL) != 0 || (userObject != nullptr && userObject->IsExternal());
}

// The object the dialog edits: the external control, or the painted custom visual object.
CQXWS_UserObjectObject* EditedObject(CQXWS_UserObjectPainter* painter) {
    CQXWS_Object* object = IsExternal(painter) && painter->ControlList != nullptr
                               ? static_cast<CQXWS_Object*>(QXVM_ListFirst(painter->ControlList))
                               : painter->PaintedObject;
    return dynamic_cast<CQXWS_UserObjectObject*>(object);
}

std::string ItemText(HWND dialog, UINT item) {
    std::string text(static_cast<size_t>(SendDlgItemMessageA(dialog, static_cast<int>(item), WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    GetDlgItemTextA(dialog, static_cast<int>(item), text.data(), static_cast<int>(text.size()));
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

std::string Unsigned(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(value));
    return text;
}

// The class a DLL is named for: its file name without folder and extension; none for a name
// without a folder. A "/" parts folders too, as this platform's paths do.
std::string ClassNameOf(const char* file) {
    const PU_DllNameParts parts = PU_SplitDllName(file);
    const bool split = !parts.folder.empty() || !parts.file.empty();
    std::string name = split ? parts.file : file;
    const size_t slash = name.find_last_of('/');
    if (!split && slash == std::string::npos) return "";
    if (slash != std::string::npos) name.erase(0, slash + 1);
    if (const char* dot = QX_StrRChr(name.c_str(), '.')) name.resize(static_cast<size_t>(dot - name.c_str()));
    return name;
}

// A chosen file: its full name, the class named after the file, style 0.
void FillFromFileName(HWND dialog, const char* file) {
    SetDlgItemTextA(dialog, QXWS_ITEM_STYLE_DLL_NAME, file);
    SetDlgItemTextA(dialog, QXWS_ITEM_STYLE_CLASS_NAME, ClassNameOf(file).c_str());
    SetDlgItemTextA(dialog, QXWS_ITEM_STYLE_NUMBER, "0");
}

// Asks for a DLL, seeded with that name; true when one was chosen (then in the DLL name edit,
// or filling the dialog).
bool ChooseDll(HWND dialog, CQXWS_UserObjectPainter* painter, const char* seed, bool fill) {
    char* chosen = PU_UtilGetDLLName(painter->Context, dialog, seed);
    if (chosen == nullptr) return false;
    if (fill) FillFromFileName(dialog, chosen);
    else SetDlgItemTextA(dialog, QXWS_ITEM_STYLE_DLL_NAME, chosen);
    QXVM_HeapFree(painter->Context->Heap, chosen);
    return true;
}

void LimitEdit(HWND dialog, UINT item, int limit) { SendDlgItemMessageA(dialog, static_cast<int>(item), EM_LIMITTEXT, static_cast<WPARAM>(limit), 0); }

// False when the dialog ended at once (an external object without a DLL and none chosen).
bool FillDialog(HWND dialog, CQXWS_UserObjectPainter* painter) {
    CQXWS_UserObjectObject* object = EditedObject(painter);
    if (object == nullptr || object->Definition == nullptr) return true;
    if (IsExternal(painter)) {
        LimitEdit(dialog, QXWS_ITEM_STYLE_DLL_NAME, kDllNameLimit);
        LimitEdit(dialog, QXWS_ITEM_STYLE_CLASS_NAME, kClassNameLimit);
        LimitEdit(dialog, QXWS_ITEM_STYLE_TEXT, kTextLimit);
        const UserObjectDefinitionExtension* record = object->UserRecord();
        const char* library = record != nullptr ? record->LibraryName : nullptr;
        if (library == nullptr || library[0] == '\0') {
            if (!ChooseDll(dialog, painter, nullptr, true)) {
                EndDialog(dialog, IDCANCEL);
                return false;
            }
        } else {
            SetDlgItemTextA(dialog, QXWS_ITEM_STYLE_DLL_NAME, library);
            SetDlgItemTextA(dialog, QXWS_ITEM_STYLE_CLASS_NAME, record->ClassName != nullptr ? record->ClassName : "");
            SetDlgItemTextA(dialog, QXWS_ITEM_STYLE_TEXT, object->Definition->Text != nullptr ? object->Definition->Text : "");
            SetDlgItemTextA(dialog, QXWS_ITEM_STYLE_NUMBER, Unsigned(object->Definition->Style & kShownStyleBits).c_str());
        }
    } else {
        for (const ScrollValue& value : kScrollValues)
            SetDlgItemTextA(dialog, value.item, Unsigned(static_cast<DWORD>(object->*value.copy)).c_str());
    }
    const DWORD style = painter->PaintedObject->Main().FrameStyle;
    for (const StyleCheck& check : kStyleChecks)
        CheckDlgButton(dialog, static_cast<int>(check.item), (style & check.bit) != 0 ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

DWORD CheckedStyle(HWND dialog) {
    DWORD style = kObjectStyle;
    for (const StyleCheck& check : kStyleChecks)
        if (IsDlgButtonChecked(dialog, static_cast<int>(check.item)) == BST_CHECKED) style |= check.bit;
    return style;
}

// The external control takes the edits; its style keeps its own bits, the object's replaced.
void ApplyExternal(HWND dialog, CQXWS_UserObjectPainter* painter, CQXWS_UserObjectObject* object, DWORD oldObjectStyle) {
    DWORD& objectStyle = painter->PaintedObject->Main().FrameStyle;
    DWORD style = object->Definition->Style;
    if (objectStyle != oldObjectStyle) style = (style & ~oldObjectStyle) | objectStyle;
    // The edit shows the style without the bits of its own controls: it is compared so.
    const std::string number = ItemText(dialog, QXWS_ITEM_STYLE_NUMBER);
    if (number != Unsigned(style & kShownStyleBits)) {
        style = static_cast<DWORD>(std::strtol(number.c_str(), nullptr, 10)) | objectStyle;
        objectStyle = style;
    }
    object->ApplyExternalSettings({ItemText(dialog, QXWS_ITEM_STYLE_DLL_NAME), ItemText(dialog, QXWS_ITEM_STYLE_CLASS_NAME),
                                   ItemText(dialog, QXWS_ITEM_STYLE_TEXT), style});
}

// The painted custom visual object takes the border, scroll bars and scrolling values that
// changed, through its properties.
void ApplyCustom(HWND dialog, CQXWS_UserObjectObject* object, DWORD oldObjectStyle, DWORD objectStyle) {
    constexpr Atom kCheckAtoms[] = {Atom::Border, Atom::HScrollBar, Atom::VScrollBar};
    for (size_t index = 0; index < std::size(kStyleChecks); ++index) {
        const DWORD bit = kStyleChecks[index].bit;
        if ((oldObjectStyle & bit) != (objectStyle & bit))
            object->SetBooleanProperty(QXWS_Atom(kCheckAtoms[index]), (objectStyle & bit) != 0 ? TRUE : FALSE);
    }
    for (const ScrollValue& value : kScrollValues) {
        const LONG read = static_cast<LONG>(std::strtoul(ItemText(dialog, value.item).c_str(), nullptr, 10));
        if (read == object->*value.copy) continue;
        object->*value.copy = read;
        object->SetIntegerProperty(QXWS_Atom(value.name), static_cast<SHORT>(read));
    }
}

void OnOk(HWND dialog, CQXWS_UserObjectPainter* painter, bool openScript) {
    EndDialog(dialog, IDOK);
    if (painter->SurfaceWindow != nullptr) UpdateWindow(painter->SurfaceWindow);
    CQXWS_UserObjectObject* object = EditedObject(painter);
    if (object == nullptr || object->Definition == nullptr) return;
    painter->Modified = 1;
    DWORD& objectStyle = painter->PaintedObject->Main().FrameStyle;
    const DWORD oldObjectStyle = objectStyle;
    objectStyle = CheckedStyle(dialog);
    if (IsExternal(painter)) ApplyExternal(dialog, painter, object, oldObjectStyle);
    else ApplyCustom(dialog, object, oldObjectStyle, objectStyle);
    if (openScript) QXWS_ScriptInvoke(painter, &painter->PaintedObject->ClassId);
}

void OnStyleCommand(HWND dialog, UINT command) {
    CQXWS_UserObjectPainter* painter = PainterOf(dialog);
    if (painter == nullptr) return;
    switch (command) {
    case QXWS_ITEM_STYLE_BROWSE:
        ChooseDll(dialog, painter, ItemText(dialog, QXWS_ITEM_STYLE_DLL_NAME).c_str(), false);
        break;
    case QXWS_ITEM_STYLE_HELP:
        QXSYS_ShowHelp(painter->Context, IsExternal(painter) ? kExternalHelp : kCustomHelp);
        break;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        if (painter->SurfaceWindow != nullptr) UpdateWindow(painter->SurfaceWindow);
        break;
    case IDOK:
    case QXWS_ITEM_STYLE_OK_SCRIPT:
        OnOk(dialog, painter, command == QXWS_ITEM_STYLE_OK_SCRIPT);
        break;
    }
}

}  // namespace

INT_PTR CALLBACK PU_MainStyleProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        auto* painter = reinterpret_cast<CQXWS_UserObjectPainter*>(lParam);
        QXVM_DialogSetData(dialog, painter);
        if (painter == nullptr || painter->PaintedObject == nullptr) return TRUE;
        QXSYS_InitDialog(painter->Context, dialog);
        FillDialog(dialog, painter);
        return TRUE;
    }
    case WM_COMMAND:
        OnStyleCommand(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR PU_RunStyleDialog(CQXWS_UserObjectPainter* painter) {
    return DialogBoxParamA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_DIALOG_USER_OBJECT_STYLE),
                           GetParent(painter->Window()), PU_MainStyleProc, reinterpret_cast<LPARAM>(painter));
}
