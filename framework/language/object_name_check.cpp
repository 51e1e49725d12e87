#include "framework/language/object_name_check.h"

#include <cctype>

#include "framework/module/multibyte_strings.h"
#include "platform/host/context_record.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

namespace {

constexpr int kNameFieldBytes = 121;

bool SameName(const char* a, const char* b) { return a != nullptr && b != nullptr && QX_StrICmp(a, b) == 0; }

// Whether the class is built on a class of another library group whose name is the name.
bool IsBuiltOnClassNamed(ClassTableRecord* table, TypeId classId, const char* name) {
    if (QXVM_IsNoneClass(classId)) return false;
    TypeId groupClass = QXVM_GetClassGroup(table, classId);
    return !QXVM_IsNoneClass(groupClass) && SameName(QXVM_GetClassName(table, groupClass), name);
}

// Walks the control list with its own cursor: another control of the painted object's group
// with that name refuses it at once as a duplicate; a control built on a class of that name
// refuses it as invalid unless a later duplicate is found.
UINT ControlListRefusal(QXWS_NameCheckControls& controls, ClassTableRecord* table, const char* name) {
    QXVM_LIST list = controls.ControlList();
    void* current = controls.CurrentObject();
    UINT refusal = 0;
    for (void* item = QXVM_ListFirst(list); item != nullptr; item = QXVM_ListNext(list)) {
        QXWS_NamedControl control = controls.Describe(item);
        if ((control.BindingFlags & kBindingOwnGroupClass) && item != current && SameName(control.Name, name))
            return QXWS_IDS_DUPLICATE_OBJECT_NAME;
        if (IsBuiltOnClassNamed(table, control.ClassId, name)) refusal = QXWS_IDS_INVALID_OBJECT_NAME;
    }
    return refusal;
}

// The object being renamed may not take the name of the class group it is built on.
UINT CurrentObjectRefusal(QXWS_NameCheckControls& controls, ClassTableRecord* table, const char* name) {
    void* current = controls.CurrentObject();
    if (current == nullptr) return 0;
    QXWS_NamedControl object = controls.Describe(current);
    bool hasGroup = object.TypeCode == QXVM_CLASS_USEROBJECT || (object.BindingFlags & kBindingClassHasGroup) != 0;
    return hasGroup && IsBuiltOnClassNamed(table, object.ClassId, name) ? QXWS_IDS_INVALID_OBJECT_NAME : 0;
}

// The message that refuses the name, or 0 when the controls accept it. Without a controls
// painter there are no controls to compare with.
UINT ControlsRefusal(const ObjectNameCheck& check, const char* name) {
    if (check.ControlPainter == nullptr) return 0;
    ClassTableRecord* table = check.Context != nullptr ? check.Context->ClassTable : nullptr;
    UINT refusal = ControlListRefusal(*check.ControlPainter, table, name);
    return refusal != 0 ? refusal : CurrentObjectRefusal(*check.ControlPainter, table, name);
}

// The lead byte of a double-byte character typed last, whose trail byte comes as the next
// WM_CHAR of that window and must stay as it is (one user-interface thread types at a time).
HWND g_windowAwaitingTrailByte = nullptr;

WPARAM LowerCaseCharacter(HWND window, WPARAM character) {
    if (g_windowAwaitingTrailByte == window) {
        g_windowAwaitingTrailByte = nullptr;
        return character;
    }
    if (character > 0xFF) return character;
    if (QX_IsMultiByteCodePage() && IsDBCSLeadByte(BYTE(character))) {
        g_windowAwaitingTrailByte = window;
        return character;
    }
    return WPARAM(std::tolower(int(character)));
}

}  // namespace

BOOL WINAPI QXWS_DlgVerObjectNameCallBack(const char* name, ObjectNameCheck* check) {
    if (name == nullptr || check == nullptr) return FALSE;
    BOOL answer = QXLIB_CheckName(check->Context, name, 0);
    UINT refusal = answer == 0 ? QXWS_IDS_INVALID_OBJECT_NAME : ControlsRefusal(*check, name);
    if (refusal == 0) return answer;
    QXSYS_MessageBoxFmt(check->Context, GetActiveWindow(), check->Title, MB_ICONEXCLAMATION, check->Instance,
                        refusal, name);
    return FALSE;
}

BOOL QXWS_VerifyDialogNameField(HWND dialog, ObjectNameCheck* check) {
    if (check == nullptr) return FALSE;
    char name[kNameFieldBytes] = "";
    GetDlgItemTextA(dialog, kNameFieldId, name, sizeof name);
    GetWindowTextA(dialog, check->Title, sizeof check->Title);
    if (QXWS_DlgVerObjectNameCallBack(name, check)) return TRUE;
    SendDlgItemMessageA(dialog, kNameFieldId, EM_SETSEL, 0, -1);
    SetFocus(GetDlgItem(dialog, kNameFieldId));
    return FALSE;
}

LRESULT CALLBACK QXWS_LowerCaseEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) wParam = LowerCaseCharacter(window, wParam);
    WNDCLASSA editClass{};
    if (!GetClassInfoA(nullptr, "Edit", &editClass)) return DefWindowProcA(window, message, wParam, lParam);
    return CallWindowProcA(editClass.lpfnWndProc, window, message, wParam, lParam);
}
