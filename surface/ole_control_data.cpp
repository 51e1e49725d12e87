/*
 * Ties OLE controls to their stored data by a key and an index. QXWS_MakeOleStorageKey gives a
 * control its key and the next index, QXWS_OleControlsOfKey finds the controls of a key in index
 * order, and QXWS_OleDataRecords turns such a list into bytes. The records follow the order of the
 * list passed in, so it has to come sorted.
 */
#include "surface/ole_control_data.h"

#include <algorithm>

#include "framework/controls/controls_painter.h"
#include "framework/module/com_helpers.h"
#include "platform/qxvm/list.h"
#include "resources/string_ids.h"
#include "surface/objects/ole_control_objects.h"
#include "surface/source_lines.h"
#include "surface/source_pieces.h"
#include "surface/source_writer.h"

namespace {

struct KindSuffix {
    UINT painterKind;
    UINT suffix;
};
constexpr KindSuffix kSuffixes[] = {
    {QXWS_PAINTER_USER_OBJECT, QXWS_IDS_USER_OBJECT_EXTENSION},
    {QXWS_PAINTER_APPLICATION, QXWS_IDS_APPLICATION_EXTENSION},
};

// Checks the type code before the cast; null and objects of other classes give nullptr, so
// whatever the control list holds can be passed.
CQXWS_OleContainerObject* AsOleControl(CQXWS_Object* object) {
    const WORD code = object != nullptr ? object->TypeCode : 0;
    if (code != QXVM_CLASS_OLECONTROL && code != QXVM_CLASS_OLECUSTOMCONTROL) return nullptr;
    return static_cast<CQXWS_OleContainerObject*>(object);
}

void PutLength(std::vector<BYTE>& out, size_t length) {
    // Lowest byte first: a length of 0x0102 is written as 02 01 00 00.
    for (int at = 0; at < 4; ++at) out.push_back(BYTE(length >> (8 * at)));
}

}  // namespace

std::string QXWS_OleStorageKeyOf(CQXWS_ControlPainter* painter) {
    // Stays in force for a painter kind without a row in kSuffixes.
    UINT suffix = QXWS_IDS_WINDOW_EXTENSION;
    for (const KindSuffix& row : kSuffixes)
        if (row.painterKind == painter->PainterKind) suffix = row.suffix;
    return std::string(painter->PaintedObject->Name()) + QXWS_LoadTemplate(suffix);
}

std::vector<CQXWS_OleContainerObject*> QXWS_OleControlsOfKey(CQXWS_ControlPainter* painter, const std::string& key) {
    std::vector<CQXWS_OleContainerObject*> controls;
    for (QXVM_ListNode* node = painter->ControlList != nullptr ? painter->ControlList->first : nullptr; node != nullptr;
         node = node->next) {
        CQXWS_OleContainerObject* control = AsOleControl(static_cast<CQXWS_Object*>(node->item));
        const OleDefinitionExtension1* record = control != nullptr ? control->OleRecord() : nullptr;
        if (record != nullptr && record->BinaryKey != nullptr && lstrcmpiA(record->BinaryKey, key.c_str()) == 0)
            controls.push_back(control);
    }
    // Being stable, the sort keeps controls with equal indexes in control list order. The loop
    // above let in only controls with a record, so the projection can read it.
    std::ranges::stable_sort(controls, {}, [](const CQXWS_OleContainerObject* control) { return control->OleRecord()->BinaryIndex; });
    return controls;
}

std::vector<BYTE> QXWS_OleDataRecords(const std::vector<CQXWS_OleContainerObject*>& controls) {
    std::vector<BYTE> bytes;
    for (CQXWS_OleContainerObject* control : controls) {
        QXVM_OleData data{};
        QXVM_OleOp3583(control->OleObject(), &data);
        // Written even when there is no data: a zero length still takes four bytes, so each
        // control keeps its place in the sequence.
        PutLength(bytes, data.Length);
        const auto* first = static_cast<const BYTE*>(data.Data);
        if (first != nullptr) bytes.insert(bytes.end(), first, first + data.Length);
    }
    return bytes;
}

void QXWS_MakeOleStorageKey(CQXWS_ControlPainter* painter, CQXWS_Object* object) {
    CQXWS_OleContainerObject* control = AsOleControl(object);
    if (painter == nullptr || painter->PaintedObject == nullptr || control == nullptr) return;
    const std::string key = QXWS_OleStorageKeyOf(painter);
    // Only a control that has contents and is not inherited gets the key written; another one is
    // judged below by the key it already has.
    if ((control->BindingFlags & QXWS_BIND_HAS_OLE_CONTENTS) != 0 && !QXWS_IsInheritedControl(control))
        control->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::BinaryKey), QX_MakeString(key.c_str()).Get());
    const OleDefinitionExtension1* record = control->OleRecord();
    if (record == nullptr || record->BinaryKey == nullptr || lstrcmpiA(record->BinaryKey, key.c_str()) != 0) return;
    // A reference, so the increment stays with the painted object: with the counter at 4 this
    // control gets 4 and the next one 5.
    LONG& index = painter->PaintedObject->Main().OleIndexCounter;
    control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::BinaryIndex), SHORT(index));
    ++index;
}
