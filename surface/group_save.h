// Saving the object a controls painter paints (a window, a user object, a form or the
// application): the name and library are chosen (the library's Save As dialog), the views are
// told before and after, the object source text is regenerated and handed over, the class group
// is compiled, tested, relocked and stored as its library entry, the data of its OLE controls
// and the proxy of a component class become further entries, and the design-time objects are
// bound to the compiled classes. A save that fails leaves the object named, stored and locked as
// it was before, and its undo history intact.
#pragma once

#include <vector>

#include "framework/controls/controls_painter.h"
#include "framework/painter/bus_payloads.h"
#include "platform/qxlib/library_dialogs.h"
#include "platform/qxvm/library_file.h"
#include "platform/qxvm/library_operations.h"


// Save (saveAs 0) or Save As (1) with store 1; store 0 regenerates and compiles without a
// dialog, a status text or a library write. 1 when the object was compiled (and stored).
QXWS_EXPORT BOOL QXWS_GroupSave(CQXWS_ControlPainter* painter, BOOL saveAs, BOOL store);
// The three ways of QXWS_GroupSave by name: Save, Save As, and only regenerating and compiling.
enum class QXWS_GroupSaveMode { Save, SaveAs, CompileOnly };
inline BOOL QXWS_GroupSave(CQXWS_ControlPainter* painter, QXWS_GroupSaveMode mode) {
    return QXWS_GroupSave(painter, mode == QXWS_GroupSaveMode::SaveAs, mode != QXWS_GroupSaveMode::CompileOnly);
}
// Compiles the painted object's group, tests an instance of its class, relocks the group and,
// with store, stores it as the library entry named by the record, with the more entries given
// in the same transaction; 1 when all of it succeeded.
BOOL QXWS_CompileSavedClass(CQXWS_ControlPainter* painter, const SaveAsRecord& record, BOOL store,
                            const std::vector<qxvm::LibraryEntry>& moreEntries = {});
// 1 when the object may be saved under the name: not the window's menu, not the ancestor, not
// another class of the object's group (letter case ignored); else 50366 is shown and 0 answered.
BOOL QXWS_CheckSaveName(CQXWS_ControlPainter* painter, const char* name);
// Writes the ".bin" entry of the object's OLE control data, or deletes a stale one when the
// object has no OLE control with data, in the library the caller opened for writing.
void QXWS_SaveOleBinaryData(CQXWS_ControlPainter* painter, QXVM_LIBRARY library, const char* name);
// Stores the proxy of a custom class that names one; a failure is reported, the save stands.
void QXWS_SaveProxy(CQXWS_ControlPainter* painter, const char* library);
