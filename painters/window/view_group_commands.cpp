/*
 * Carries out two commands on the control painter: choosing a user object to place, and opening
 * the rowsheet painter on the current control's object. The first runs the selection step and then
 * reads PlacingUserObject: a free name arms the placing mouse mode, while an empty or taken one
 * brings the pointer tool back. The second fills a zeroed request from the control's definition
 * and the library search list, and shows a message when no window comes back.
 */
#include "painters/window/view_group_commands.h"

#include <cstring>
#include <string>

#include "framework/controls/captions_status.h"
#include "framework/module/module_startup.h"
#include "framework/module/wait_cursor.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/command_ids.h"
#include "platform/qxrsp/qxrsp.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"
#include "surface/painted_object_services.h"

namespace {

std::string PainterTitle(CQXWS_ControlPainter* painter) {
    char title[260] = {};
    QXWS_UtilPainterTitle(painter, title, sizeof title);
    return title;
}

void ShowMessage(CQXWS_ControlPainter* painter, UINT icon, UINT stringId) {
    QXSYS_MessageBoxFmt(painter->Context, painter->PainterWindow, PainterTitle(painter).c_str(), icon,
                        g_qxwsProcess.workspaceInstance, stringId);
}

void ReturnToPointer(CQXWS_ControlPainter* painter) {
    QXSYS_UpdateToolbars(painter->Context, painter->PainterWindow);
    painter->MouseMode = QXWS_MOUSE_IDLE;
    painter->CurrentTool = QXWS_CMD_TOOL_SELECTION;
}

// The painted object itself is left out of the comparison, so only its controls can block a name.
bool NameTakenByControl(CQXWS_ControlPainter* painter, const char* name) {
    for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next) {
        auto* control = static_cast<CQXWS_Object*>(node->item);
        if (control != painter->PaintedObject && QX_StrICmp(control->Name(), name) == 0) return true;
    }
    return false;
}

// The first library of the search list that holds the entry; "" when none does.
std::string LibraryHolding(CQXWS_ControlPainter* painter, const std::string& entry) {
    ClassTableRecord* table = painter->Context->ClassTable;
    DWORD count = 0;
    const char** paths = QXVM_GetLibraryList(table, &count);
    std::string found;
    // The loop ends at the first hit, so list order decides: an entry held by the second and third
    // libraries gives the second's path.
    for (DWORD i = 0; paths != nullptr && i < count && found.empty(); ++i) {
        QXVM_LIBRARY library = QXVM_LibOpen(painter->Heap, paths[i], QXVM_LIB_READ, 0);
        // A library that does not open is passed over, so a later one can still supply the entry.
        if (library == nullptr) continue;
        if (QXVM_LibFindEntry(library, entry.c_str()) == 0) found = paths[i];
        QXVM_LibClose(library);
    }
    if (paths != nullptr) QXVM_ContextFree(table, paths);
    return found;
}

}  // namespace

// The returned text is borrowed from the definition and must not outlive it.
const char* QXWS_RowsheetDataObject(const ControlDefinition* definition) {
    auto* name = definition != nullptr ? static_cast<const char* const*>(definition->Extension1) : nullptr;
    return name != nullptr && *name != nullptr ? *name : "";
}

void QXWS_UtilPlaceUserObject(CQXWS_ControlPainter* painter) {
    QXWS_UtilSelectUserObject(painter, painter->SurfaceWindow);
    if (painter->PlacingUserObject[0] == '\0') return ReturnToPointer(painter);
    if (NameTakenByControl(painter, painter->PlacingUserObject)) {
        // Clearing the name leaves no refused choice behind for later code to place.
        painter->PlacingUserObject[0] = '\0';
        ShowMessage(painter, MB_ICONSTOP, QXWS_IDS_USER_OBJECT_NAME_CONFLICT);
        return ReturnToPointer(painter);
    }
    painter->MouseMode = QXWS_MOUSE_PLACING;
    painter->CurrentTool = QXWS_CMD_TOOL_USER_OBJECT;
}

void QXWS_UtilEditRSObject(CQXWS_ControlPainter* painter) {
    CQXWS_Object* control = painter->CurrentControl;
    if (control == nullptr || control->Definition == nullptr) return;
    auto* request = static_cast<PainterRequest*>(QXVM_HeapAlloc(painter->Heap, sizeof(PainterRequest), 0));
    if (request == nullptr) return;
    std::memset(request, 0, sizeof *request);
    std::string name = QXWS_RowsheetDataObject(control->Definition);
    // A name too long for the request names no entry a library could hold.
    if (!name.empty() && name.size() < sizeof request->EntryName) {
        std::string library = LibraryHolding(painter, name + ".srr");
        // Both fields are filled together or not at all, so the request never carries a name
        // without its library.
        if (!library.empty() && library.size() < sizeof request->LibraryPath) {
            QX_StrCpyBounded(request->LibraryPath, sizeof request->LibraryPath, library.c_str());
            QX_StrCpyBounded(request->EntryName, sizeof request->EntryName, name.c_str());
        }
    }
    HWND opened = nullptr;
    {
        // The inner block ends the wait cursor's life before the message box can appear.
        CQX_WaitCursor wait;
        opened = QXRSP_OpenPainter(nullptr, 0, 0, request, painter->Context);
    }
    if (opened == nullptr) ShowMessage(painter, MB_ICONINFORMATION, QXWS_IDS_NOT_AVAILABLE_YET);
}
