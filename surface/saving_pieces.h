// What saving calls on the painters of other object kinds: the application painter's library
// helpers and record, the code assistants, the form painter's rowsheet objects and the Live
// Edit build.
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
// The entries of the form's changed rowsheet objects (of every one with all), to be stored into
// the library in the form's own save transaction; each new one is named after the form first.
// Zero after the box that says one could not be made.
BOOL PF_FormRSEntries(CQXWS_ControlPainter* painter, const char* library, BOOL all, std::vector<qxvm::LibraryEntry>& entries);
// Once those entries are stored: the rowsheets count as stored, their temporary copies go.
void PF_FormRSStored(CQXWS_ControlPainter* painter);
