// Reading what a drag brings to a control-editing view, apart from the view: the named values of
// an entry dragged from the environment, the CLSID text an ActiveX control's data object offers,
// and the library search for a dropped entry. Each reader takes outside data as it comes and
// answers false for anything malformed; every object, medium and library it takes is released
// on every path.
#pragma once

#include <string>

#include "platform/host/context_record.h"
#include "platform/ole/ole.h"
#include "platform/qxvm/qxvm.h"

// The drag kinds a control-editing view understands: an entry dragged from the environment (its drag object
// answers named values) and an OLE data object.
inline constexpr DWORD QXWS_DRAG_ENVIRONMENT_ENTRY = 0x10000000;
inline constexpr DWORD QXWS_DRAG_DATA_OBJECT = 0;

// The clipboard format of ActiveX controls dragged from the environment.
inline constexpr char kActiveXFormatName[] = "Vantapage ActiveX Control";

// Sizes of the names a drag hands over: a library entry name (the rowsheet object's name with
// its extension) and a class name as the painter's picked user object name holds it. A longer
// name gives no drop.
inline constexpr size_t QXWS_DROP_ENTRY_NAME_SIZE = 64;
inline constexpr size_t QXWS_DROP_CLASS_NAME_SIZE = 121;

namespace qxws_drop {

// The named values of an environment entry drag.
struct EntryDragValues {
    std::string service;
    std::string type;
    std::string object;

    bool IsLibraryService() const;           // service "qxl", ignoring case
    bool IsType(const char* wanted) const;   // ignoring case
};

// Reads "service", "type" and "object" from the drag object's named values; false when the
// object yields no values or one of the three is missing.
bool ReadEntryDrag(IUnknown* dragObject, EntryDragValues* values);

// The CLSID text of an ActiveX control that the data object offers: true when one of its
// formats is activeXFormat and its CF_TEXT data is a text of exactly 38 characters between
// braces.
bool ReadActiveXDrag(IUnknown* data, UINT activeXFormat, std::string* clsid);

// The shape of a CLSID text in registry form: 38 characters, the first "{", the last "}".
bool IsClassIdText(const char* text, size_t length);

// Writes text followed by suffix into the buffer; false, and the buffer empty, when they do not
// fit with the terminator.
bool FormatBounded(char* buffer, size_t size, const char* text, const char* suffix);

// The effect a drop the view takes offers: copy when the drag allows it, else link when it
// allows that, else none.
DWORD OfferedEffect(DWORD allowed);

// True when the entry is in one of the libraries of the context's search list; a library that
// cannot be opened is skipped.
bool FindLibraryEntry(ContextRecord* context, QXVM_HEAP heap, const char* entryName);

}  // namespace qxws_drop
