// ClipHeader: the control clipboard's process-wide clip (g_qxwsProcess.controlClip), made on
// the copying painter's heap. The context menus read whether it holds one whole object and
// whether that object is a tab page.
#pragma once

#include "platform/qxvm/qxvm.h"

class CQXWS_ControlPainter;

struct ClipHeader {
    CQXWS_ControlPainter* SourcePainter;  // its heap holds the header and its records
    QXVM_LIST Records;
    DWORD SingleObject;   // the copy took exactly one object
    DWORD SingleTabPage;  // that one object is a tab page
};
