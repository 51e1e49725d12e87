// What a drag brings to a control-editing view: the first byte says how the rest arrives. Even:
// as the named values of an environment entry drag; the values read, written back as named
// values, read the same again. Odd: as the CF_TEXT data of an OLE data object, which offers the
// ActiveX control format when bit 1 is set; a control is read exactly when the format is offered
// and the text up to its first zero byte has the shape of a braced CLSID, and its text is that.
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/module/com_helpers.h"
#include "painters/window/control_edit_drop.h"
#include "platform/qxvm/key_value_set.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::string Written(const qxws_drop::EntryDragValues& values) {
    IQXVM_KeyValueSet* set = nullptr;
    QX_FUZZ_CHECK(SUCCEEDED(QXVM_NewEnumHelper(&set)));
    QX_FUZZ_CHECK(SUCCEEDED(set->Set("service", values.service.c_str())));
    QX_FUZZ_CHECK(SUCCEEDED(set->Set("type", values.type.c_str())));
    QX_FUZZ_CHECK(SUCCEEDED(set->Set("object", values.object.c_str())));
    IQXVM_String* text = nullptr;
    QX_FUZZ_CHECK(SUCCEEDED(QXVM_SvcOp9126(set, &text)));
    std::string written = QX_TextOf(text);
    text->Release();
    set->Release();
    return written;
}

void EntryDrag(const std::string& text) {
    qxws_drop::EntryDragValues values;
    CQX_StringPtr drag = QX_MakeString(text);
    if (!qxws_drop::ReadEntryDrag(drag.Get(), &values)) return;
    qxws_drop::EntryDragValues again;
    CQX_StringPtr rewritten = QX_MakeString(Written(values));
    QX_FUZZ_CHECK(qxws_drop::ReadEntryDrag(rewritten.Get(), &again));
    QX_FUZZ_CHECK(again.service == values.service && again.type == values.type && again.object == values.object);
    char entryName[QXWS_DROP_ENTRY_NAME_SIZE] = "unset";
    bool fits = qxws_drop::FormatBounded(entryName, sizeof entryName, values.object.c_str(), ".srr");
    std::string expected = std::string(values.object.c_str()) + ".srr";
    QX_FUZZ_CHECK(fits == (expected.size() < sizeof entryName));
    QX_FUZZ_CHECK(fits ? entryName == expected : entryName[0] == '\0');
}

void DataObjectDrag(const std::string& bytes, bool offersControl) {
    const UINT activeX = RegisterClipboardFormatA(kActiveXFormatName);
    IDataObject* made = nullptr;
    QX_FUZZ_CHECK(SUCCEEDED(qxole::CreateMemoryDataObject(&made)));
    CQX_IfacePtr<IDataObject> data = CQX_IfacePtr<IDataObject>::Adopt(made);
    QX_FUZZ_CHECK(SUCCEEDED(qxole::SetGlobalData(made, CF_TEXT, bytes.data(), bytes.size())));
    if (offersControl) QX_FUZZ_CHECK(SUCCEEDED(qxole::SetGlobalData(made, CLIPFORMAT(activeX), "", 1)));
    std::string clsid;
    bool read = qxws_drop::ReadActiveXDrag(made, activeX, &clsid);
    std::string text = bytes.substr(0, bytes.find('\0'));
    QX_FUZZ_CHECK(read == (offersControl && qxws_drop::IsClassIdText(text.c_str(), text.size())));
    if (read) QX_FUZZ_CHECK(clsid == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) == 0) {
        EntryDrag(rest.substr(0, rest.find('\0')));  // a zero byte ends the text as in memory
    } else {
        DataObjectDrag(rest, (data[0] & 2) != 0);
    }
    return 0;
}
