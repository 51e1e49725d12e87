// CQXWS_CustomClassObject: the design-time object of a custom class (a non-visual user object
// of its own class, painted as the main object or held as an instance variable). Besides the
// non-visual reading of its instance it keeps the class's AutoInstantiate value, shown as a
// Boolean entry that is read-only when the ancestor class is itself auto-instantiated, and for
// the painted main object the component project of the class (the class attribute
// "QL_TorvanProject"), whose change rebuilds the project.
//
// Ownership: the object holds one reference on each of the two entries it last added to the
// property list; they are released when the entries are added again and by the destructor.
//
// CQXWS_AutoInstantiateUndoUnit: the undo step of an AutoInstantiate change. It holds one
// reference on the object and the selection of the time of the change; Undo and Redo swap the
// selection back and show the old or the new value.
#pragma once

#include "framework/controls/selection_snapshot.h"
#include "framework/controls/undo_unit.h"
#include "surface/objects/nonvisual_bases.h"

class CQXWS_CustomClassObject final : public CQXWS_NonVisualObject {
public:
    explicit CQXWS_CustomClassObject(IQXWS_ServiceContainer* container);
    ~CQXWS_CustomClassObject() override;

    // The non-visual reading, then the class's AutoInstantiate value and whether it may be
    // changed; a main object is marked as a custom class rather than a system non-visual one.
    HRESULT ReadInstance(RuntimeInstance* instance) override;
    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override;
    HRESULT ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) override;

    // Takes the value; with show set the AutoInstantiate entry shows it. Marks the painter modified.
    HRESULT SetAutoInstantiate(DWORD value, BOOL show);

    IQXWS_PropertyEntry* AutoInstantiateEntry() const { return autoInstantiateEntry_.Get(); }
    IQXWS_PropertyEntry* ProjectEntry() const { return projectEntry_.Get(); }

private:
    // The entry of the name and description added to the list and kept in the holder; the
    // holder is emptied first and stays empty when the list adds nothing.
    static void AddEntry(IQXWS_PropertyList* list, const char* name, UINT descriptionId,
                         CQX_IfacePtr<IQXWS_PropertyEntry>& kept);
    void ShowProject();
    void ApplyAutoInstantiate();
    void ApplyProject();

    CQX_IfacePtr<IQXWS_PropertyEntry> autoInstantiateEntry_;
    CQX_IfacePtr<IQXWS_PropertyEntry> projectEntry_;
};

class CQXWS_AutoInstantiateUndoUnit final : public CQXWS_UndoUnit {
public:
    // S_OK, or E_OUTOFMEMORY with the unit null.
    static HRESULT Create(IQXWS_ServiceContainer* container, CQXWS_CustomClassObject* object, DWORD oldValue,
                          DWORD newValue, IQXWS_UndoUnit** unit);

    CQXWS_AutoInstantiateUndoUnit(IQXWS_ServiceContainer* container, CQXWS_CustomClassObject* object, DWORD oldValue,
                                  DWORD newValue);
    HRESULT Init();

    HRESULT Undo() override;
    HRESULT Redo() override;
    // "Property Change".
    HRESULT GetDescription(IQXVM_String** description) override;

private:
    ~CQXWS_AutoInstantiateUndoUnit() override = default;

    CQX_IfacePtr<CQXWS_CustomClassObject> object_;
    DWORD oldValue_;
    DWORD newValue_;
    CQXWS_SelectionSnapshot selection_;
};
