// Pieces of code completion whose other side is not built yet.
#include "painters/script/quickfill_provider.h"

// The script editor control's service registration (IQXSCR_Editor::RegisterService and
// RevokeService) comes with the editor stand-in; until then no editor takes the sink.
HRESULT QXWS_HandEditorSink(IQXSCR_Editor*, IUnknown*) { return E_NOTIMPL; }
HRESULT QXWS_TakeBackEditorSink(IQXSCR_Editor*, IUnknown*) { return E_NOTIMPL; }
