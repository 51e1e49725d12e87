/*
 * Gives undo units their description text, read from the module's string resources into a new
 * string object.
 */
#include "framework/controls/undo_unit.h"

#include "framework/module/module_startup.h"

namespace {

constexpr int kDescriptionCapacity = 261;  // 260 characters and the terminator

}  // namespace

HRESULT CQXWS_UndoUnit::LoadDescription(UINT stringId, IQXVM_String** description) {
    if (description == nullptr) return E_POINTER;
    *description = nullptr;
    char text[kDescriptionCapacity] = {};
    // Longer text is cut to 260 characters.
    if (LoadStringA(g_qxwsProcess.workspaceInstance, stringId, text, kDescriptionCapacity) <= 0) return E_FAIL;
    return QXVM_NewString(text, description);
}
