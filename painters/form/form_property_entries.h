// The property-list calls the form objects' own entries share: adding an entry (or finding the
// one already listed under its name), finding one, and reading an entry's value as text; and the
// rowsheet window the entries read and write.
#pragma once

#include "platform/ole/iface_ptr.h"
#include "platform/qxdev/property_entry.h"
#include "platform/qxdev/property_list.h"

#include <string>

class CQXWS_Object;

// The entry added with the description or, when the list gives none, the entry listed under
// the name; empty when there is neither.
CQX_IfacePtr<IQXWS_PropertyEntry> PF_AddPropertyEntry(IQXWS_PropertyList* list, const char* name, const char* description);
// The entry listed under the name, or empty.
CQX_IfacePtr<IQXWS_PropertyEntry> PF_FindPropertyEntry(IQXWS_PropertyList* list, const char* name);
// The entry's value and name as texts ("" for none).
std::string PF_EntryText(IQXWS_PropertyEntry* entry);
std::string PF_EntryName(IQXWS_PropertyEntry* entry);
// The window of the rowsheet control that holds the form object; none without one.
HWND PF_HoldingRowsheet(const CQXWS_Object* object);
