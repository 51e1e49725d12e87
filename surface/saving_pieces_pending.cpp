// The saving pieces of painters not built yet.
#include "surface/saving_pieces.h"

// Not built yet: the application painter's library helpers; no library is made.
BOOL QXWS_EnsureLibraryExists(CQXWS_ControlPainter*, const char*) { return FALSE; }
void QXWS_AddToLibraryList(CQXWS_ControlPainter*, const char*, const char*, const char*, const char*) {}
void QXWS_UpdateApplicationRecord(CQXWS_ControlPainter*) {}
// Not built yet: the form painter's rowsheet objects cannot be stored.
BOOL PF_FormRSSave(CQXWS_ControlPainter*) { return FALSE; }
