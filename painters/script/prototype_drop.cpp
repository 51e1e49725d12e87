// The prototype pane as a drop target: an exception class dragged from the library onto the
// pane joins its Throws list; the script editor's own drags go on to the editor.
#include "painters/script/prototype_view.h"

#include "framework/module/multibyte_strings.h"
#include "painters/script/script_view.h"
#include "painters/window/control_edit_drop.h"
#include "platform/qxvm/type_codes.h"

namespace {

constexpr WORD kExceptionGroupType = QXVM_CLASS_USEROBJECT;
constexpr DWORD kShiftKey = 4;
constexpr DWORD kEditorTextDrag = 1;
constexpr DWORD kEditorBlockDrag = 2;

bool IsEditorDrag(DWORD kind) { return kind == kEditorTextDrag || kind == kEditorBlockDrag; }

// The class name of a library entry drag, or "" for any other data.
std::string DraggedClassName(DWORD kind, LPVOID data) {
    qxws_drop::EntryDragValues values;
    if (kind != QXWS_DRAG_ENVIRONMENT_ENTRY || data == nullptr ||
        !qxws_drop::ReadEntryDrag(static_cast<IUnknown*>(data), &values))
        return {};
    return values.object;
}

// A class can be thrown when one of its ancestors, not the class itself, is "throwable".
bool DescendsFromThrowable(ClassTableRecord* table, const std::string& name) {
    const WORD group = QXVM_FindGroup(table, nullptr, name.c_str(), kExceptionGroupType);
    if (group == QXVM_NO_GROUP) return false;
    TypeId id = QXVM_FindClassInGroup(table, group, name.c_str());
    if (QXVM_ClassWord(id) == QXVM_CLASS_NOT_FOUND) return false;
    for (id = QXVM_GetAncestorClass(table, id); !QXVM_IsNoneClass(id); id = QXVM_GetAncestorClass(table, id)) {
        const char* ancestor = QXVM_GetClassName(table, id);
        if (ancestor == nullptr) return false;
        if (QX_StrICmp(ancestor, "throwable") == 0) return true;
    }
    return false;
}

}  // namespace

HRESULT CQXWS_PrototypeView::DragEnter(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) {
    dropAccepted = dropHighlight = FALSE;
    const std::string name = DraggedClassName(kind, data);
    if (!name.empty() && IsWindowEnabled(throwsField) && DescendsFromThrowable(context->ClassTable, name))
        dropAccepted = dropHighlight = TRUE;
    return DragOver(kind, data, keyState, x, y, allowed, effect);
}

HRESULT CQXWS_PrototypeView::DragOver(DWORD kind, LPVOID, DWORD keyState, LONG, LONG, DWORD allowed, DWORD* effect) {
    DWORD chosen = QXDEV_DROPEFFECT_NONE;
    if (dropAccepted || IsEditorDrag(kind)) {
        if ((keyState & kShiftKey) != 0 && (allowed & QXDEV_DROPEFFECT_MOVE) != 0) chosen = QXDEV_DROPEFFECT_MOVE;
        else if ((allowed & QXDEV_DROPEFFECT_COPY) != 0) chosen = QXDEV_DROPEFFECT_COPY;
        else if ((allowed & QXDEV_DROPEFFECT_MOVE) != 0) chosen = QXDEV_DROPEFFECT_MOVE;
        else if ((allowed & QXDEV_DROPEFFECT_LINK) != 0) chosen = QXDEV_DROPEFFECT_LINK;
    }
    if (effect != nullptr) *effect = chosen;
    return S_OK;
}

HRESULT CQXWS_PrototypeView::DragOverAgain(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) {
    return DragOver(kind, data, keyState, x, y, allowed, effect);
}

HRESULT CQXWS_PrototypeView::DragLeave(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) {
    return DragOver(kind, data, keyState, x, y, allowed, effect);
}

// A dropped class is appended after a comma; a drop that would make the list longer than the
// field holds is refused with a beep.
HRESULT CQXWS_PrototypeView::Drop(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) {
    if (dropAccepted && dropHighlight) {
        DragLeave(kind, data, keyState, x, y, allowed, effect);
        dropAccepted = dropHighlight = FALSE;
        std::string throws = TextOf(throwsField);
        if (!throws.empty()) throws += ',';
        throws += DraggedClassName(kind, data);
        if (throws.size() > static_cast<size_t>(kThrowsTextLimit)) {
            MessageBeep(0);
            if (effect != nullptr) *effect = QXDEV_DROPEFFECT_NONE;
            return S_OK;
        }
        SetText(throwsField, throws);
        RecordThrowsChange();
        return S_OK;
    }
    if (IsEditorDrag(kind) && scriptView != nullptr) {
        scriptView->ActivateIfInactive();
        DWORD answer = 0;
        scriptView->GoTo(kind, static_cast<EntryLocation*>(data), &answer);
    }
    if (effect != nullptr) *effect = QXDEV_DROPEFFECT_NONE;
    return S_OK;
}
