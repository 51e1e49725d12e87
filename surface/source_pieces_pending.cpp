// The source pieces of object kinds not built yet. Each writes nothing and answers FALSE (or
// marks the run incomplete), so that a save of an object holding such a piece fails with a
// message instead of storing a text without it.
#include "surface/source_pieces.h"

#include "surface/objects/object_root.h"
#include "surface/source_writer.h"

// Not built yet: the graph's property lines and scripts.
BOOL QXWS_WriteGraphSource(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*, std::string&, BOOL) {
    QXWS_SourceRunFailed();
    return FALSE;
}
// Not built yet: the OLE control's storage key; its data could not be stored.
void QXWS_MakeOleStorageKey(CQXWS_ControlPainter*, CQXWS_Object*) { QXWS_SourceRunFailed(); }
