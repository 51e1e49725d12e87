/*
 * Gathers a form's short property list out of up to three source collections and answers lookups
 * by name and enumeration from it. Whichever of the two is asked first makes the list; both then
 * read the same cached collection, so a member a source gains afterwards does not appear. Whether
 * a window source was given decides between the free form's set of names and the grid's. The list
 * holds the property objects the sources hand out, in the order they are gathered, and that order
 * is also the order of the search by name.
 */
#include "painters/form/form_property_collection.h"

#include <initializer_list>

#include "framework/types/member_enumerator.h"
#include "framework/types/name_atoms.h"

namespace {

using Atom = QXWS_PropertyAtom;

// Appends what the source has of each name, in order.
void Gather(IQXVM_Collection* members, IQXWS_PropertyCollection* source, std::initializer_list<Atom> names) {
    // A null source adds nothing, which lets a grid, with no window, pass through the Title step.
    if (source == nullptr) return;
    for (Atom name : names) {
        void* found = nullptr;
        if (FAILED(source->FindMember(QXWS_Atom(name), IID_IQXWS_Property, &found)) || found == nullptr) continue;
        // The lookup hands over a reference; adopting it releases it at the end of the pass, once
        // the list has been given the member.
        auto property = CQX_IfacePtr<IUnknown>::Adopt(static_cast<IUnknown*>(found));
        members->Append(property.Get());
    }
}

}  // namespace

HRESULT CQXWS_FormPropertyCollection::Create(IQXWS_PropertyCollection* rowsheet, IQXWS_PropertyCollection* control,
                                             IQXWS_PropertyCollection* window, CQXWS_FormPropertyCollection** out) {
    if (out == nullptr) return E_POINTER;
    *out = new CQXWS_FormPropertyCollection(rowsheet, control, window);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

CQXWS_FormPropertyCollection::CQXWS_FormPropertyCollection(IQXWS_PropertyCollection* rowsheet, IQXWS_PropertyCollection* control,
                                                           IQXWS_PropertyCollection* window)
    : window_(window), rowsheet_(rowsheet), control_(control) {}

CQXWS_FormPropertyCollection::~CQXWS_FormPropertyCollection() {
    // Null when nobody ever asked for a member, since the list is made on demand.
    if (members_) members_->RemoveAll();
}

HRESULT CQXWS_FormPropertyCollection::GetName(IQXVM_String** name) {
    if (name == nullptr) return E_POINTER;
    return QXVM_NewString("Form", name);
}

// A free form lists the window's Title and the rowsheet's scrolling; a grid, which stands on the
// window as a control, its place, border and visibility too.
bool CQXWS_FormPropertyCollection::MakeMembers() {
    if (members_) return true;
    // Filled as a local and stored at the end, so a collection that could not be made leaves
    // members_ null and the next call tries again.
    CQX_IfacePtr<IQXVM_Collection> members;
    if (FAILED(QXVM_NewCollection(members.Receive())) || !members) return false;
    Gather(members.Get(), window_.Get(), {Atom::Title});
    Gather(members.Get(), rowsheet_.Get(), {Atom::color, Atom::Pointer});
    if (window_)
        Gather(members.Get(), control_.Get(),
               {Atom::RightToLeft, Atom::HScrollBar, Atom::VScrollBar, Atom::HSplitScroll, Atom::LiveScroll, Atom::TabOrder});
    else
        Gather(members.Get(), control_.Get(),
               {Atom::color, Atom::RightToLeft, Atom::HScrollBar, Atom::VScrollBar, Atom::HSplitScroll, Atom::LiveScroll, Atom::Border,
                Atom::BorderStyle, Atom::XPosition, Atom::Y, Atom::Width, Atom::Height, Atom::Visible, Atom::TabOrder});
    members_ = members;
    return true;
}

HRESULT CQXWS_FormPropertyCollection::FindMember(IQXVM_String* name, REFIID iid, void** member) {
    if (member == nullptr) return E_POINTER;
    *member = nullptr;
    CQX_IfacePtr<IEnumUnknown> items;
    ULONG count = 0;
    // MakeMembers has to stand before NewEnum in this chain: until it succeeds there is no
    // members_ to enumerate.
    if (name == nullptr || !MakeMembers() || FAILED(members_->NewEnum(items.Receive())) || !items) return E_FAIL;
    members_->GetCount(&count);
    for (ULONG at = 0; at < count; ++at) {
        IUnknown* item = nullptr;
        if (items->Next(1, &item, nullptr) != S_OK || item == nullptr) break;
        // Next gives a reference with the item; adopting it here covers the continue and return
        // paths alike.
        auto held = CQX_IfacePtr<IUnknown>::Adopt(item);
        void* asProperty = nullptr;
        if (FAILED(item->QueryInterface(IID_IQXWS_Property, &asProperty)) || asProperty == nullptr) continue;
        auto property = CQX_IfacePtr<IQXWS_Property>::Adopt(static_cast<IQXWS_Property*>(asProperty));
        CQX_IfacePtr<IQXVM_String> own;
        // Starts unequal, so a Compare that leaves it untouched is not taken for a match.
        int order = 1;
        if (FAILED(property->GetName(own.Receive())) || !own || FAILED(own->Compare(name, &order)) || order != 0) continue;
        // A member with the right name but without the wanted interface does not end the search.
        // With two members of one name the earlier one wins: in a grid, the rowsheet's color comes
        // before the control's.
        if (SUCCEEDED(item->QueryInterface(iid, member))) return S_OK;
    }
    return E_FAIL;
}

HRESULT CQXWS_FormPropertyCollection::EnumMembers(REFIID iid, void** enumerator) {
    if (enumerator == nullptr) return E_POINTER;
    *enumerator = nullptr;
    if (!MakeMembers()) return E_OUTOFMEMORY;
    CQX_IfacePtr<IEnumUnknown> items;
    HRESULT result = members_->NewEnum(items.Receive());
    if (FAILED(result)) return result;
    // The caller's iid is answered by an enumerator made over the list's own, not by the list's
    // directly.
    return CQXWS_UnknownEnumerator::Create(iid, items.Get(), reinterpret_cast<IEnumUnknown**>(enumerator));
}
