// What saving calls on the painters of other object kinds: the application painter's library
// helpers and record, the code assistants and the Live Edit build (a painter's sub-objects are
// stored through framework/controls/sub_objects.h).
#pragma once

#include <vector>

#include "framework/controls/controls_painter.h"
#include "platform/qxvm/library_file.h"

// Nonzero when the library exists or was made.
BOOL QXWS_EnsureLibraryExists(CQXWS_ControlPainter* painter, const char* library);
void QXWS_AddToLibraryList(CQXWS_ControlPainter* painter, const char* oldName, const char* oldLibrary,
                           const char* newName, const char* newLibrary);
void QXWS_UpdateApplicationRecord(CQXWS_ControlPainter* painter);
// Nonzero when no code assistant is active or all of them accepted the saved object.
BOOL QXWS_NotifyCodeAssistantsSaved(CQXWS_ControlPainter* painter);
