// The undo units the design-time objects record: renaming a control and bracketing an
// interactive move or size of a visual object.
#pragma once

#include "platform/qxdev/undo_manager.h"
#include "platform/qxvm/service_container.h"

class CQXWS_Object;

// A "Property Change" unit whose Undo renames the object back to the old name and whose Redo
// renames it to the new one.
HRESULT QXWS_CreateRenameUndo(IQXWS_ServiceContainer* container, CQXWS_Object* object, IQXVM_String* oldName,
                              IQXVM_String* newName, IQXWS_UndoUnit** unit);
// A mergeable unit without a description: for the begin flag its Undo ends the object's move or
// size and its Redo begins it again; for 0 the other way round.
HRESULT QXWS_CreateMoveSizeUndo(CQXWS_Object* object, BOOL begin, IQXWS_UndoUnit** unit);
