// The property collection of one object of a rowsheet: members that read their value from the
// rowsheet with Describe and write it with Modify. A member's value is its attribute's text
// ("?", what Describe answers for an attribute the object lacks, is no value); numbers (codes
// such as the alignment's and the border's among them) are sent bare, texts quoted with every
// tilde doubled and both quotes escaped.
// A write the rowsheet refuses leaves the value as it was and answers E_FAIL. A write it takes
// is recorded as an undo unit with the painter's undo manager (unless it is suspended; a change
// of an attribute the object lacked is not) and told to the sinks advised on every member of the
// same window, object and attribute, so that an object made again after a reload hears what an
// undo puts back. Types come from the painter's type-information service.
#pragma once

#include <initializer_list>
#include <span>

#include "platform/qxdev/property_interfaces.h"
#include "platform/qxvm/service_container.h"

// How a member's value is written into the rowsheet.
enum class QXRSP_ValueKind { Number, Text };

// A member: its name (the attribute is the name in lower case) and how its value is written.
struct QXRSP_MemberRow {
    const char* name;
    QXRSP_ValueKind kind;
};

// Makes the collection named collectionName over the members of each table in turn, for the
// object of the rowsheet window; S_OK with the caller's reference, E_POINTER, E_INVALIDARG for
// no window or name, E_OUTOFMEMORY.
HRESULT QXRSP_MakeObjectProperties(IQXWS_ServiceContainer* site, HWND rowsheet, const char* objectName,
                                   const char* collectionName, std::initializer_list<std::span<const QXRSP_MemberRow>> tables,
                                   IQXWS_PropertyCollection** out);
