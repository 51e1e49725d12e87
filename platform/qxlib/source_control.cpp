/*
 * Answers one shared state for every entry, whichever library and name are given.
 */
#include "platform/qxlib/source_control.h"

namespace {

LONG g_entryState = QXLIB_ENTRY_MODIFIABLE;

}  // namespace

LONG QXLIB_CheckEntryModifiable(const char*, const char*) { return g_entryState; }

void qxlib::SetEntryState(LONG state) { g_entryState = state; }
