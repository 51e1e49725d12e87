// The source pieces of object kinds not built yet (the graph's is in graph_source.h). Each writes nothing and answers FALSE (or
// marks the run incomplete), so that a save of an object holding such a piece fails with a
// message instead of storing a text without it.
#include "surface/source_pieces.h"

#include "surface/objects/object_root.h"
#include "surface/source_writer.h"

// Not built yet: the application painter's globals and scripts.
BOOL QXWS_WriteApplicationGlobals(CQXWS_ControlPainter*, std::string&) { return FALSE; }
BOOL QXWS_WriteApplicationCreateScript(CQXWS_ControlPainter*, std::string&) { return FALSE; }
BOOL QXWS_WriteApplicationDestroyScript(CQXWS_ControlPainter*, std::string&) { return FALSE; }
