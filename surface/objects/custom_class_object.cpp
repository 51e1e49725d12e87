/*
 * Offers a custom class's auto-instantiate setting and project attribute as property entries and
 * stores what the user changes in them. DescribeProperties makes the entries and keeps their
 * pointers, and ApplyProperty recognises a change by comparing the incoming entry with those
 * pointers. An auto-instantiate change, its undo and its redo all end in SetAutoInstantiate. A
 * project change goes straight to the class's attribute set, with no undo unit, and may start a
 * build.
 */
#include "surface/objects/custom_class_object.h"

#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "platform/qxvm/attribute_set.h"
#include "resources/string_ids.h"
#include "surface/live_edit_build.h"

namespace {
constexpr const char* kAutoInstantiateName = "AutoInstantiate";
constexpr const char* kProjectName = "TorvanProject";
constexpr const char* kProjectAttribute = "QL_TorvanProject";
constexpr size_t kDescriptionCapacity = 256;
}  // namespace

CQXWS_CustomClassObject::CQXWS_CustomClassObject(IQXWS_ServiceContainer* container)
    : CQXWS_NonVisualObject(container) {
    FrameFlags |= QXWS_FRAME_CUSTOM_CLASS;
}

CQXWS_CustomClassObject::~CQXWS_CustomClassObject() = default;

// The steps after the base reading run even when it fails; its result is what the caller gets.
HRESULT CQXWS_CustomClassObject::ReadInstance(RuntimeInstance* instance) {
    HRESULT result = CQXWS_NonVisualObject::ReadInstance(instance);
    if (ClassTable() != nullptr) {
        Main().AutoInstantiate = QXVM_ClassOp2621(ClassTable(), ClassId) ? 1 : 0;
        // The same question is put to the ancestor class: a yes there gives 0 here, and
        // DescribeProperties then disables the entry.
        Main().AutoInstantiateEditable = QXVM_ClassOp2621(ClassTable(), QXVM_GetAncestorClass(ClassTable(), ClassId)) ? 0 : 1;
    }
    // A nested object keeps the non-visual mark as the base reading left it; any other object
    // trades it for the custom class mark.
    if ((BindingFlags & QXWS_BIND_NESTED) == 0)
        FrameFlags = (FrameFlags & ~QXWS_FRAME_NON_VISUAL) | QXWS_FRAME_CUSTOM_CLASS;
    return result;
}

void CQXWS_CustomClassObject::AddEntry(IQXWS_PropertyList* list, const char* name, UINT descriptionId,
                                       CQX_IfacePtr<IQXWS_PropertyEntry>& kept) {
    // Emptied before anything can fail, so that ApplyProperty cannot match an entry left from an
    // earlier call.
    kept.Reset();
    char description[kDescriptionCapacity] = {};
    if (list == nullptr ||
        LoadStringA(g_qxwsProcess.workspaceInstance, descriptionId, description, kDescriptionCapacity) <= 0)
        return;
    IQXWS_PropertyEntry* added = nullptr;
    // After a failed call the out pointer is not relied on: it is set to null, which leaves the
    // holder empty.
    if (FAILED(list->AddProperty(QX_MakeString(name).Get(), QX_MakeString(description).Get(), &added))) added = nullptr;
    kept.Attach(added);
}

HRESULT CQXWS_CustomClassObject::DescribeProperties(IQXWS_PropertyList* list, BOOL) {
    AddEntry(list, kAutoInstantiateName, QXWS_IDS_AUTO_INSTANTIATE_DESCRIPTION, autoInstantiateEntry_);
    if (autoInstantiateEntry_) {
        autoInstantiateEntry_->SetBool(Main().AutoInstantiate != 0);
        if (Main().AutoInstantiateEditable == 0) autoInstantiateEntry_->Enable(FALSE);
    }
    // Done outside the condition, so an object that is no longer the painted one also lets go of
    // its former project entry.
    projectEntry_.Reset();
    if (Painter() != nullptr && Painter()->PaintedObject == this) {
        AddEntry(list, kProjectName, QXWS_IDS_PROJECT_DESCRIPTION, projectEntry_);
        ShowProject();
    }
    return S_OK;
}

// The class's project attribute as the entry's value, when the class has one.
void CQXWS_CustomClassObject::ShowProject() {
    if (!projectEntry_) return;
    auto attributes = QueryAs<IQXWS_AttributeSet>(PropertyCollection());
    IQXVM_String* value = nullptr;
    if (!attributes || FAILED(attributes->GetAttribute(QX_MakeString(kProjectAttribute).Get(), &value))) return;
    projectEntry_->SetText(QX_Adopt(value).Get());
}

HRESULT CQXWS_CustomClassObject::ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry,
                                               BOOL severalSelected) {
    HRESULT result = CQXWS_NonVisualObject::ApplyProperty(list, entry, severalSelected);
    // This test also protects the comparisons below: an empty holder yields null, so a null entry
    // would match it and the apply step would call through a null pointer.
    if (entry == nullptr) return result;
    if (entry == autoInstantiateEntry_.Get()) ApplyAutoInstantiate();
    else if (entry == projectEntry_.Get()) ApplyProject();
    return result;
}

// The change is recorded for undo when a unit can be made, and applied in any case.
void CQXWS_CustomClassObject::ApplyAutoInstantiate() {
    BOOL value = FALSE;
    if (FAILED(autoInstantiateEntry_->GetBool(&value))) return;
    // A BOOL may carry any nonzero value, so it is brought down to 0 or 1 before it is stored and
    // given to the undo unit.
    DWORD newValue = value ? 1 : 0;
    IQXWS_UndoUnit* unit = nullptr;
    // The unit has to be made before the value is set, since it takes the current AutoInstantiate
    // as the value to go back to.
    auto undo = QueryServiceAs<IQXWS_UndoManager>(ServiceContainer(), IID_IQXWS_UndoManager);
    if (undo && SUCCEEDED(CQXWS_AutoInstantiateUndoUnit::Create(ServiceContainer(), this, Main().AutoInstantiate,
                                                                newValue, &unit)))
        undo->Add(QX_Adopt(unit).Get());
    // The entry is not written again, because the new value was just read from it.
    SetAutoInstantiate(newValue, FALSE);
}

void CQXWS_CustomClassObject::ApplyProject() {
    IQXVM_String* text = nullptr;
    if (FAILED(projectEntry_->GetText(&text))) return;
    CQX_StringPtr held = QX_Adopt(text);
    auto attributes = QueryAs<IQXWS_AttributeSet>(PropertyCollection());
    if (!attributes || FAILED(attributes->SetAttribute(QX_MakeString(kProjectAttribute).Get(), held.Get()))) return;
    // Reached only once the attribute is stored; a failed read or write leaves the painter
    // unmarked and starts no build.
    MarkPainterModified();
    // A text of size 0 or 1 is stored like any other but starts no build.
    if (QX_TextOf(held.Get()).size() > 1) QXWS_LiveEditBuild(Painter(), FALSE);
}

// The entry can be absent when an undo runs; the value is stored and the painter marked all the
// same.
HRESULT CQXWS_CustomClassObject::SetAutoInstantiate(DWORD value, BOOL show) {
    Main().AutoInstantiate = value;
    if (show && autoInstantiateEntry_) autoInstantiateEntry_->SetBool(value != 0);
    MarkPainterModified();
    return S_OK;
}

HRESULT CQXWS_AutoInstantiateUndoUnit::Create(IQXWS_ServiceContainer* container, CQXWS_CustomClassObject* object,
                                              DWORD oldValue, DWORD newValue, IQXWS_UndoUnit** unit) {
    return QXWS_MakeUndoUnitFor<CQXWS_AutoInstantiateUndoUnit>(object, unit, container, object, oldValue, newValue);
}

CQXWS_AutoInstantiateUndoUnit::CQXWS_AutoInstantiateUndoUnit(IQXWS_ServiceContainer* container,
                                                             CQXWS_CustomClassObject* object, DWORD oldValue,
                                                             DWORD newValue)
    : object_(object), oldValue_(oldValue), newValue_(newValue), selection_(container) {}

// Capturing the selection can fail, which a constructor could not report through an HRESULT, so it
// has a step of its own.
HRESULT CQXWS_AutoInstantiateUndoUnit::Init() { return selection_.Capture() ? S_OK : E_OUTOFMEMORY; }

// The selection is put back first, then the stored value is set outright rather than toggled. The
// entry is asked to show it because it may still display the value being undone.
HRESULT CQXWS_AutoInstantiateUndoUnit::Undo() {
    selection_.RestoreForUndo();
    return object_->SetAutoInstantiate(oldValue_, TRUE);
}

HRESULT CQXWS_AutoInstantiateUndoUnit::Redo() {
    selection_.RestoreForRedo();
    return object_->SetAutoInstantiate(newValue_, TRUE);
}

HRESULT CQXWS_AutoInstantiateUndoUnit::GetDescription(IQXVM_String** description) {
    return LoadDescription(QXWS_IDS_PROPERTY_CHANGE, description);
}
