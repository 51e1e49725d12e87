/*
 * Shows the name of a single selected instance as an editable entry and carries an accepted new
 * name back to its type object. Describe must run first: it stores the entry and the borrowed
 * object, and ApplyProperty acts only on that same entry. New text goes through the language's
 * name check, then IsNameFree, and only then reaches the undo manager, the type object and the
 * notify bus. Without the controls painter service the entry is still added, but it gets no text
 * and nothing can be renamed.
 */
#include "painters/window/nonvisual_properties.h"

#include "framework/controls/controls_painter.h"
#include "framework/controls/rename_undo_units.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/types/type_interfaces.h"
#include "platform/qxlib/object_names.h"
#include "platform/qxsys/messages.h"
#include "platform/qxvm/qxvm.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"
#include "surface/source_writer.h"

namespace {

// Gives an empty string for a null collection or a failed call, so callers can chain lookups
// without testing each step. The returned string's reference is adopted and released here.
std::string NameOf(IQXWS_PropertyCollection* collection) {
    IQXVM_String* name = nullptr;
    if (collection == nullptr || FAILED(collection->GetName(&name))) return "";
    return QX_TextOf(QX_Adopt(name).Get());
}

// The collection a slot of the collection gives (its ancestor or the class it is nested in).
CQX_IfacePtr<IQXWS_PropertyCollection> Related(IQXWS_PropertyCollection* collection,
                                              HRESULT (IQXWS_PropertyCollection::*slot)(REFIID, void**)) {
    // A null collection or a failing slot gives an empty pointer, which lets Describe nest two
    // calls and test neither.
    void* found = nullptr;
    if (collection == nullptr || FAILED((collection->*slot)(IID_IQXWS_PropertyCollection, &found))) return {};
    return QX_Adopt(static_cast<IQXWS_PropertyCollection*>(found));
}

// Only the first name may be null, as when a class lookup finds nothing; that counts as no match.
// The second must be a real string.
bool SameName(const char* first, const char* second) { return first != nullptr && QX_StrICmp(first, second) == 0; }

}  // namespace

CQXWS_NonVisualObjectProperties::CQXWS_NonVisualObjectProperties(IQXWS_NotifyBus* bus, IQXWS_UndoManager* undoManager,
                                                                 IQXWS_ServiceContainer* container)
    : CQXWS_PropertySource(bus, undoManager), serviceContainer_(container),
      controlsPainter_(QueryServiceAs<IUnknown>(container, IID_IQXWS_ControlPainter)) {
    // The raw painter pointer stays valid because controlsPainter_ keeps its reference for as long
    // as this object lives.
    if (controlsPainter_) painter_ = CQXWS_ControlPainter::FromService(controlsPainter_.Get());
}

CQXWS_NonVisualObjectProperties::~CQXWS_NonVisualObjectProperties() = default;

void CQXWS_NonVisualObjectProperties::Describe(PropertyRequest* request) {
    if (request == nullptr || request->objects == nullptr || request->objects[0] == nullptr) return;
    Connect(request);
    // Dropping the old entry before the early returns makes ApplyProperty ignore it once several
    // objects are selected, since it acts only while an entry is held.
    nameEntry_ = CQX_IfacePtr<IQXWS_PropertyEntry>();
    // The objects array ends with a null, so a non-null second element means more than one object
    // is selected.
    if (request->objects[1] != nullptr || request->list == nullptr) return;
    IQXWS_PropertyCollection* object = request->objects[0];
    IQXWS_PropertyEntry* entry = nullptr;
    auto description = QX_MakeString(QXWS_LoadModuleString(QXWS_IDS_NAME_ENTRY, 256));
    if (FAILED(request->list->AddProperty(QX_MakeString("Name").Get(), description.Get(), &entry)) || entry == nullptr)
        return;
    nameEntry_ = QX_Adopt(entry);
    describedObject_ = object;
    auto instance = QueryAs<IQXWS_ClassInstance>(object);
    TypeId classId = QXVM_NONE_ID;
    if (!instance || FAILED(instance->GetClassId(&classId)) || painter_ == nullptr) return;
    std::string value = NameOf(object);
    // An inherited instance is shown with the class its ancestor is nested in: tr_main declared in
    // w_base reads "w_base::tr_main". The entry is disabled because that text is a display form,
    // not a name to apply.
    if (QXVM_IsInheritedClass(painter_->Context->ClassTable, classId)) {
        auto nesting = Related(Related(object, &IQXWS_PropertyCollection::GetAncestor).Get(),
                               &IQXWS_PropertyCollection::GetOuterClass);
        value = NameOf(nesting.Get()) + "::" + value;
        nameEntry_->Enable(FALSE);
    }
    nameEntry_->SetText(QX_MakeString(value).Get());
}

bool CQXWS_NonVisualObjectProperties::IsNameFree(const char* name) {
    // With no painter or painted object nothing can be compared, so the name counts as taken.
    if (painter_ == nullptr || painter_->PaintedObject == nullptr || name == nullptr) return false;
    ClassTableRecord* table = painter_->Context->ClassTable;
    const TypeId painted = painter_->PaintedObject->ClassId;
    if (SameName(QXVM_GetClassName(table, painted), name)) return false;
    if (SameName(QXVM_GetClassName(table, QXVM_GetAncestorClass(table, painted)), name)) return false;
    const std::string menuName = QXWS_PaintedMenuName(painter_);
    if (!menuName.empty() && SameName(menuName.c_str(), name)) return false;
    DWORD count = 0;
    GroupClassEntry* classes = QXVM_GetGroupClassesOfType(table, QXVM_GroupWord(painted), QXVM_CLASS_BASEOBJECT, &count);
    bool free = true;
    // The instance's own class is passed over too: a change of letter case alone is no clash.
    TypeId described = QXVM_NONE_ID;
    if (auto instance = QueryAs<IQXWS_ClassInstance>(describedObject_)) instance->GetClassId(&described);
    // A clash ends the loop through the flag instead of a return, so the class array is still
    // freed below. Skipping the painted class loses nothing, as its name was compared above.
    for (DWORD at = 0; at < count && free; ++at) {
        const TypeId id = classes[at].ClassId;
        if (!QXVM_SameTypeId(id, painted) && !QXVM_SameTypeId(id, described) && SameName(classes[at].Name, name)) free = false;
    }
    if (classes != nullptr) QXVM_ContextFree(table, classes);
    return free;
}

HRESULT CQXWS_NonVisualObjectProperties::ApplyProperty(IQXWS_PropertyEntry* entry) {
    if (nameEntry_ && entry == nameEntry_.Get() && describedObject_ != nullptr && painter_ != nullptr) {
        IQXVM_String* typed = nullptr;
        if (SUCCEEDED(entry->GetText(&typed)) && typed != nullptr) {
            auto newName = QX_Adopt(typed);
            const std::string text = QX_TextOf(newName.Get());
            const std::string oldText = NameOf(describedObject_);
            if (!QXLIB_CheckName(painter_->Context, text.c_str(), 0)) {
                Refuse(QXWS_IDS_NOT_VALID_OBJECT_NAME, text, oldText);
            } else if (!IsNameFree(text.c_str())) {
                // An unchanged name gets this far without being refused, because IsNameFree passes
                // over the instance's own class; the comparison below then leaves it alone.
                Refuse(QXWS_IDS_DUPLICATE_OBJECT_NAME, text, oldText);
            } else if (QX_StrICmp(text.c_str(), oldText.c_str()) != 0) {
                CQX_IfacePtr<IQXWS_UndoUnit> unit;
                // The unit is given both names explicitly and is recorded before the object
                // changes. The rename goes ahead even if no unit could be made or there is no undo
                // manager.
                if (SUCCEEDED(QXWS_CreateNonVisualRenameUndo(serviceContainer_.Get(), describedObject_,
                                                             QX_MakeString(oldText).Get(), newName.Get(), unit.Receive())) &&
                    undoManager_)
                    undoManager_->Add(unit.Get());
                if (auto edit = QueryAs<IQXWS_TypeEdit>(describedObject_)) edit->Rename(newName.Get());
                if (bus_) bus_->Broadcast(this, QXWSN_NONVISUALSCHANGED, 0, 0);
            }
        }
    }
    // Sent on every path, including for a refused name or an entry other than the held one; the
    // non-visuals broadcast above goes out only after the rename step.
    if (bus_) bus_->Broadcast(this, QXWSN_MODIFIED, 0, 0);
    return S_OK;
}

// Accepts every request without acting on it; name changes are handled in ApplyProperty.
HRESULT CQXWS_NonVisualObjectProperties::EditProperty(IQXWS_PropertyEntry*, LONG, PropertyEditRequest*) { return S_OK; }

// Uses painter_ and nameEntry_ unchecked, so call it only where both are known to be set, as
// ApplyProperty's outer test ensures.
void CQXWS_NonVisualObjectProperties::Refuse(UINT messageId, const std::string& name, const std::string& oldName) {
    QXSYS_MessageBoxFmt(painter_->Context, GetActiveWindow(), QXWS_LoadModuleString(QXWS_IDS_NAME, 256).c_str(),
                        MB_ICONEXCLAMATION, painter_->Instance, messageId, name.c_str());
    nameEntry_->SetText(QX_MakeString(oldName).Get());
    nameEntry_->Refresh();
}
