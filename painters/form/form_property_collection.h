// CQXWS_FormPropertyCollection: the form properties the property list shows for a form's
// rowsheet control and, for a free form, for the form window: a short list gathered, at its
// first use, from the rowsheet painter library's collection of the control (color, Pointer), the
// control's class collection and, for a free form, the window's (Title first). A member a source
// lacks at that moment stays out. It answers its name ("Form"), one member by name and the list
// of its members; every other operation is not implemented.
//
// Ownership: holds a reference on each source and, once gathered, on each member.
#pragma once

#include "platform/ole/ole.h"
#include "platform/qxdev/property_collection_base.h"
#include "platform/qxvm/collection.h"

class CQXWS_FormPropertyCollection final : public CQXDEV_PropertyCollectionBase<> {
public:
    // S_OK with the caller's reference, or E_OUTOFMEMORY with out null; the window source may be
    // null (a grid).
    static HRESULT Create(IQXWS_PropertyCollection* rowsheet, IQXWS_PropertyCollection* control,
                          IQXWS_PropertyCollection* window, CQXWS_FormPropertyCollection** out);

    HRESULT GetName(IQXVM_String** name) override;
    // E_FAIL with out null for a name that is no member.
    HRESULT FindMember(IQXVM_String* name, REFIID iid, void** member) override;
    HRESULT EnumMembers(REFIID iid, void** enumerator) override;

    // The sources the collection stands in for, so that they can be given back.
    IQXWS_PropertyCollection* ControlSource() const { return control_.Get(); }
    IQXWS_PropertyCollection* WindowSource() const { return window_.Get(); }

private:
    CQXWS_FormPropertyCollection(IQXWS_PropertyCollection* rowsheet, IQXWS_PropertyCollection* control,
                                 IQXWS_PropertyCollection* window);
    ~CQXWS_FormPropertyCollection() override;
    bool MakeMembers();

    CQX_IfacePtr<IQXVM_Collection> members_;
    CQX_IfacePtr<IQXWS_PropertyCollection> window_;
    CQX_IfacePtr<IQXWS_PropertyCollection> rowsheet_;
    CQX_IfacePtr<IQXWS_PropertyCollection> control_;
};
