/*
 * Turns the data of a drag into plain strings and yes-or-no answers that a view can act on. An
 * environment entry is read through its key-value set, and an OLE data object through its format
 * list and CF_TEXT data. The small helpers check shapes and lengths, choose the drop effect and
 * search the libraries for an entry. They share no state, so the caller keeps what it needs
 * between drag calls.
 */
#include "painters/window/control_edit_drop.h"

#include <cstring>

#include "framework/module/com_helpers.h"
#include "framework/module/multibyte_strings.h"
#include "platform/qxdev/drag_drop_service.h"
#include "platform/qxvm/key_value_set.h"

namespace qxws_drop {

namespace {

// A CLSID in registry form has 32 hexadecimal digits, 4 hyphens and 2 braces, which makes 38.
constexpr size_t kClassIdTextLength = 38;

bool ReadValue(IQXVM_KeyValueSet* values, const char* name, std::string* value) {
    CQX_StringPtr key = QX_MakeString(name);
    IQXVM_String* found = nullptr;
    if (!key || FAILED(values->Lookup(key.Get(), &found)) || found == nullptr) return false;
    // Lookup hands over a reference, and adopting it releases the string on return. On the failure
    // paths above, value is left unchanged.
    CQX_StringPtr held = QX_Adopt(found);
    *value = QX_TextOf(held.Get());
    return true;
}

// The text of a global-memory medium, up to its first terminator or its end.
std::string GlobalText(HGLOBAL data) {
    // The block's size bounds the scan, because text in global memory need not carry a terminator.
    SIZE_T size = GlobalSize(data);
    const char* text = static_cast<const char*>(GlobalLock(data));
    std::string result = text != nullptr ? std::string(text, strnlen(text, size)) : std::string();
    GlobalUnlock(data);
    return result;
}

// The CF_TEXT data of the object as one text; false when it has none in global memory.
bool FetchText(IDataObject* object, std::string* text) {
    FORMATETC format{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(object->GetData(&format, &medium))) return false;
    bool global = medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr;
    if (global) *text = GlobalText(medium.hGlobal);
    // A successful GetData makes the caller owner of the medium, so it is released even when it is
    // not global memory.
    ReleaseStgMedium(&medium);
    return global;
}

}  // namespace

bool EntryDragValues::IsLibraryService() const { return QX_StrICmp(service.c_str(), "qxl") == 0; }
bool EntryDragValues::IsType(const char* wanted) const { return QX_StrICmp(type.c_str(), wanted) == 0; }

bool ReadEntryDrag(IUnknown* dragObject, EntryDragValues* values) {
    IQXVM_KeyValueSet* made = nullptr;
    if (dragObject == nullptr || FAILED(QXVM_SvcOp9125(dragObject, &made)) || made == nullptr) return false;
    CQX_IfacePtr<IQXVM_KeyValueSet> bag = QX_Adopt(made);
    // Reading stops at the first missing name, so after false some members of values may already
    // be filled.
    return ReadValue(bag.Get(), "service", &values->service) && ReadValue(bag.Get(), "type", &values->type) &&
           ReadValue(bag.Get(), "object", &values->object);
}

bool IsClassIdText(const char* text, size_t length) {
    // The length is compared first, which keeps both index accesses inside the text.
    return length == kClassIdTextLength && text[0] == '{' && text[length - 1] == '}';
}

bool ReadActiveXDrag(IUnknown* data, UINT activeXFormat, std::string* clsid) {
    CQX_IfacePtr<IDataObject> object = QueryAs<IDataObject>(data);
    IEnumFORMATETC* listed = nullptr;
    if (!object || FAILED(object->EnumFormatEtc(DATADIR_GET, &listed)) || listed == nullptr) return false;
    CQX_IfacePtr<IEnumFORMATETC> formats = QX_Adopt(listed);
    bool offersControl = false;
    bool classIdText = false;
    FORMATETC format{};
    ULONG fetched = 0;
    // The enumeration runs to its end, because the control format and the text may be listed in
    // either order.
    while (formats->Next(1, &format, &fetched) == S_OK && fetched == 1) {
        // The target device of a returned format belongs to the caller and comes from the COM task
        // allocator.
        if (format.ptd != nullptr) CoTaskMemFree(format.ptd);
        if (format.cfFormat == activeXFormat) offersControl = true;
        std::string text;
        if (format.cfFormat == CF_TEXT && FetchText(object.Get(), &text) && IsClassIdText(text.c_str(), text.size())) {
            classIdText = true;
            *clsid = text;
        }
    }
    return offersControl && classIdText;
}

bool FormatBounded(char* buffer, size_t size, const char* text, const char* suffix) {
    size_t textLength = std::strlen(text);
    size_t suffixLength = std::strlen(suffix);
    if (size == 0) return false;
    buffer[0] = '\0';
    // Equality fails too, since the terminator needs one byte: with size 8, "abcd" and ".srr" make
    // 8 characters and are refused, while "abc" and ".srr" fit.
    if (textLength + suffixLength >= size) return false;
    std::memcpy(buffer, text, textLength);
    std::memcpy(buffer + textLength, suffix, suffixLength + 1);
    return true;
}

DWORD OfferedEffect(DWORD allowed) {
    if ((allowed & QXDEV_DROPEFFECT_COPY) != 0) return QXDEV_DROPEFFECT_COPY;
    if ((allowed & QXDEV_DROPEFFECT_LINK) != 0) return QXDEV_DROPEFFECT_LINK;
    return QXDEV_DROPEFFECT_NONE;
}

bool FindLibraryEntry(ContextRecord* context, QXVM_HEAP heap, const char* entryName) {
    DWORD count = 0;
    const char** paths = QXVM_GetLibraryList(context->ClassTable, &count);
    bool found = false;
    for (DWORD i = 0; paths != nullptr && i < count && !found; ++i) {
        QXVM_LIBRARY library = QXVM_LibOpen(heap, paths[i], QXVM_LIB_READ, 0);
        if (library == nullptr) continue;
        // Zero means found, and it ends the loop after this library has been closed.
        found = QXVM_LibFindEntry(library, entryName) == 0;
        QXVM_LibClose(library);
    }
    if (paths != nullptr) QXVM_ContextFree(context->ClassTable, const_cast<char**>(paths));
    return found;
}

}  // namespace qxws_drop
