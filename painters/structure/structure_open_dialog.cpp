/*
 * Turns the answer of the library's open dialog into an action on the borrowed painter.
 */
#include "painters/structure/structure_open_dialog.h"

#include "framework/painter/command_ids.h"
#include "painters/structure/structure_painter.h"
#include "painters/structure/structure_view.h"
#include "platform/qxlib/library_dialogs.h"

CQXWS_StructureOpenDialog::CQXWS_StructureOpenDialog(CQXWS_StructurePainter* owner)
    : CQX_SimpleDialog(owner->context), painter(owner) {}

LONG CQXWS_StructureOpenDialog::OpenEntry() {
    const PainterRequest chosen = QXLIB_OpenEntryDialog(painter->context, QXWS_STRUCTURE_ENTRY_TYPE, painter->Window());
    switch (chosen.Mode) {
    case QXLIB_ACTION_OPEN:
        // Both fields must be set before the call below, which looks the entry up by them.
        painter->name = chosen.EntryName;
        painter->libraryPath = chosen.LibraryPath;
        // PST_OpenStructure has already reported the failure, so only the close is left. It is
        // posted and so handled after this method returns.
        if (!PST_OpenStructure(painter)) PostMessageA(painter->Frame(), WM_CLOSE, 0, 0);
        return 1;
    case QXLIB_ACTION_CANCEL:
        PostMessageA(painter->Frame(), WM_CLOSE, 0, 0);
        return 0;
    case QXLIB_ACTION_NEW:
        SendMessageA(painter->Window(), WM_COMMAND, QXWS_CMD_NEW_STRUCTURE, 0);
        return 1;
    default:
        return 0;
    }
}
