// The painted class's list of code assistants as its attribute "QX_ObjectCodeAssistants" holds
// it: CLSID texts in registry form joined by commas. These read and change the text alone; the
// code assistant host reads and writes the attribute.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ole/guid.h"

// The comma-separated pieces of the text, empty ones skipped (multi-byte aware).
std::vector<std::string> QXWS_AssistantListPieces(const std::string& text);
// A piece as a CLSID; false for a piece that is not one.
bool QXWS_ParseAssistantClsid(const std::string& piece, CLSID* clsid);
std::string QXWS_AssistantClsidText(const CLSID& clsid);

// The list with the CLSID added at its end: the CLSID alone for no list or one holding a piece
// that is not a CLSID; nothing when the CLSID is listed already.
std::optional<std::string> QXWS_AssistantListWith(const std::string* list, const CLSID& clsid);
// The list without the CLSID and without the pieces that are not CLSIDs ("" when none is left);
// nothing when the CLSID is not listed.
std::optional<std::string> QXWS_AssistantListWithout(const std::string& list, const CLSID& clsid);
