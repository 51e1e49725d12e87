#include "framework/types/type_info_service.h"

#include "framework/controls/controls_painter.h"
#include "framework/module/com_helpers.h"
#include "framework/types/array_type_object.h"
#include "framework/types/basic_type_objects.h"
#include "framework/types/class_type_object.h"
#include "framework/types/enum_type_object.h"
#include "framework/types/member_interfaces.h"
#include "framework/types/name_atoms.h"
#include "framework/types/property_notify_guard.h"
#include "platform/host/context_record.h"
#include "surface/objects/object_root.h"

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

namespace {

// An ancestor chain is never this long; the bound keeps a walk over a broken table finite.
constexpr int kMostAncestors = 64;

}  // namespace

CQXWS_TypeInfoService::CQXWS_TypeInfoService(IQXWS_ServiceContainer* container, ClassTableRecord* classTable)
    : container_(container), classTable_(classTable) {
    QXWS_HoldNameAtoms();
}

// Cached objects are released through a snapshot, since a release may come back to the service.
// An unmade class holds nothing; its waiter, if it outlives the service, finds no class to ask.
CQXWS_TypeInfoService::~CQXWS_TypeInfoService() {
    ReleaseAll();
    QXWS_ReleaseNameAtoms();
}

void CQXWS_TypeInfoService::ReleaseAll() {
    int count = cache_.GetCount();
    std::vector<TypeId> keys(count);
    std::vector<CQXWS_CachedType> values(count);
    count = cache_.GetAll(keys.data(), values.data(), count);
    cache_.RemoveAll();
    for (int i = 0; i < count; ++i)  // by hand: the cache's plain values each held one reference
        if (IQXWS_PropertyCollection* type = values[i].Type()) type->Release();
    for (CQX_IfacePtr<IQXWS_PropertyCollection>& arrayType : arrayTypes_) arrayType.Reset();
    arrayTypes_.clear();
}

HRESULT CQXWS_TypeInfoService::Create(IQXWS_ServiceContainer* container, const ContextRecord* context,
                                      IQXWS_TypeInfoService** out) {
    if (out == nullptr) return E_POINTER;
    *out = new CQXWS_TypeInfoService(container, context != nullptr ? context->ClassTable : nullptr);
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

bool CQXWS_TypeInfoService::GiveCached(TypeId key, IQXWS_PropertyCollection** type) {
    const CQXWS_CachedType cached = cache_.Lookup(key);
    if (cached.IsUnmade()) return SUCCEEDED(MakeClassTypeObject(key, cached, type));
    if (!cached) return false;
    cached.Type()->AddRef();
    *type = cached.Type();
    return true;
}

HRESULT CQXWS_TypeInfoService::CacheAndGive(TypeId key, CQX_IfacePtr<IQXWS_PropertyCollection> made,
                                            IQXWS_PropertyCollection** type) {
    *type = nullptr;
    if (!cache_.SetAt(key, CQXWS_CachedType::Of(made.Get()))) return E_OUTOFMEMORY;
    made.CopyTo(type);
    made.Detach();  // the cache's reference
    return S_OK;
}

HRESULT CQXWS_TypeInfoService::GetTypeObjectByName(IQXVM_String* name, IQXWS_PropertyCollection** type) {
    if (type == nullptr) return E_POINTER;
    *type = nullptr;
    BOOL enumerated = FALSE;
    TypeId id = QXVM_FindTypeByName(classTable_, QX_TextOf(name).c_str(), &enumerated);
    WORD word = QXVM_ClassWord(id);
    if (word == QXVM_CLASS_NOT_FOUND) return E_FAIL;
    if (QXVM_IsBasicWord(word)) return GetBasicTypeObject(word, type);
    return enumerated ? GetEnumTypeObject(id, type) : GetClassTypeObject(id, type);
}

HRESULT CQXWS_TypeInfoService::GetTypeObject(TypeId id, IQXWS_PropertyCollection** type) {
    if (type == nullptr) return E_POINTER;
    *type = nullptr;
    WORD word = QXVM_ClassWord(id);
    if (word == QXVM_CLASS_NOT_FOUND || word == QXVM_CLASS_NONE) return E_FAIL;
    if (QXVM_IsBasicWord(word)) return GetBasicTypeObject(word, type);
    return QXVM_IsEnumType(classTable_, id) ? GetEnumTypeObject(id, type) : GetClassTypeObject(id, type);
}

HRESULT CQXWS_TypeInfoService::GetBasicTypeObject(WORD code, IQXWS_PropertyCollection** type) {
    if (type == nullptr) return E_POINTER;
    WORD group = classTable_ != nullptr ? classTable_->SystemGroup : QXVM_SYSTEM_GROUP;
    TypeId key = QXVM_MakeTypeId(group, code);
    if (GiveCached(key, type)) return S_OK;
    *type = nullptr;
    if (code > kQXWS_LastBasicTypeCode) return E_FAIL;
    CQX_IfacePtr<IQXWS_PropertyCollection> made;
    HRESULT result = QXWS_CreateBasicTypeObject(container_.Get(), code, made.Receive());
    if (FAILED(result)) return result;
    return CacheAndGive(key, std::move(made), type);
}

HRESULT CQXWS_TypeInfoService::GetEnumTypeObject(TypeId id, IQXWS_PropertyCollection** type) {
    if (type == nullptr) return E_POINTER;
    TypeId canonical = QXVM_LookupType(classTable_, id);
    if (GiveCached(canonical, type)) return S_OK;
    *type = nullptr;
    if (QXVM_IsNoneClass(canonical)) return E_FAIL;
    CQX_IfacePtr<IQXWS_PropertyCollection> made;
    HRESULT result = CQXWS_EnumTypeObject::Create(container_.Get(), classTable_, QXVM_ClassWord(canonical), made.Receive());
    if (FAILED(result)) return result;
    return CacheAndGive(canonical, std::move(made), type);
}

HRESULT CQXWS_TypeInfoService::GetClassTypeObject(TypeId id, IQXWS_PropertyCollection** type) {
    if (type == nullptr) return E_POINTER;
    TypeId canonical = QXVM_LookupType(classTable_, id);
    if (QXVM_IsNoneClass(canonical)) return E_FAIL;
    if (GiveCached(canonical, type)) return S_OK;
    return MakeClassTypeObject(canonical, {}, type);
}

// An unmade class is made without its descriptors: it had none when it was bound, and a class
// made then would hold only those of that time. One that has left the table is not made: the
// name it was bound under is gone with it.
HRESULT CQXWS_TypeInfoService::MakeClassTypeObject(TypeId key, CQXWS_CachedType unmade,
                                                   IQXWS_PropertyCollection** type) {
    CQX_IfacePtr<IQXWS_PropertyCollection> made;
    HRESULT result = unmade && QXVM_GetClassName(classTable_, key) == nullptr
                         ? E_FAIL
                         : CQXWS_ClassTypeObject::Create(container_.Get(), classTable_, key, made.Receive(), !unmade);
    if (SUCCEEDED(result)) result = CacheAndGive(key, std::move(made), type);
    if (FAILED(result)) {
        *type = nullptr;
        if (unmade) {
            cache_.RemoveKey(key);
            if (IQXWS_MembersWaiter* waiter = unmade.Waiter()) waiter->OnClassMade(nullptr);
        }
        return result;
    }
    MarkClassAttributes(*type, key);
    if (!unmade) return result;
    CQXWS_ClassTypeObject* created = CQXWS_ClassTypeObject::From(*type);
    if (unmade.FreshValues()) created->DeferFreshValues();
    // Every unmade class was bound by a waiter: one that has stopped waiting leaves the class
    // as a made one is left after its waiter stopped.
    if (unmade.Waiter() == nullptr) created->KeepAwaited();
    if (IQXWS_MembersWaiter* waiter = unmade.Waiter()) waiter->OnClassMade(*type);
    return result;
}

// The class is one whose made type object would defer the values of its instance and make no
// members until asked (cheap instances), holds no descriptors, and has a name to be made with.
bool CQXWS_TypeInfoService::MayStayUnmade(TypeId id) const {
    return classTable_ != nullptr && CQXWS_ClassTypeObject::InstancesAreCheap(classTable_, id) &&
           !QXVM_ClassHasDescriptors(classTable_, id) && QXVM_GetClassName(classTable_, id) != nullptr;
}

bool CQXWS_TypeInfoService::MakeUnmade(TypeId key, IQXWS_PropertyCollection** type) {
    *type = nullptr;
    const CQXWS_CachedType cached = cache_.Lookup(key);
    return cached.IsUnmade() && SUCCEEDED(MakeClassTypeObject(key, cached, type));
}

// A class bound before and left by its waiter takes the new one in its place, as the made class
// would have let the new object wait after the first stopped.
HRESULT CQXWS_TypeInfoService::BindClassTypeObject(TypeId id, IQXWS_MembersWaiter* waiter,
                                                   IQXWS_PropertyCollection** type, RuntimeInstance* loaded,
                                                   BOOL* noted) {
    if (noted != nullptr) *noted = FALSE;
    if (type == nullptr) return E_POINTER;
    *type = nullptr;
    const TypeId canonical = QXVM_LookupType(classTable_, id);
    if (QXVM_IsNoneClass(canonical)) return E_FAIL;
    const CQXWS_CachedType cached = cache_.Lookup(canonical);
    const bool free = cached ? cached.IsUnmade() && cached.Waiter() == nullptr : MayStayUnmade(canonical);
    if (waiter == nullptr || !free) return GetClassTypeObject(canonical, type);
    const bool notes = IsInstanceOf(loaded, canonical) && noted != nullptr;
    if (!cache_.SetAt(canonical, CQXWS_CachedType::Unmade(waiter, notes || cached.FreshValues())))
        return GetClassTypeObject(canonical, type);
    if (notes) *noted = TRUE;
    return S_FALSE;
}

bool CQXWS_TypeInfoService::IsInstanceOf(RuntimeInstance* instance, TypeId canonical) const {
    return instance != nullptr && QXVM_SameTypeId(QXVM_GetInstanceClass(classTable_, instance), canonical);
}

HRESULT CQXWS_TypeInfoService::LoadUnmadeClass(TypeId id, RuntimeInstance* instance) {
    const TypeId canonical = QXVM_LookupType(classTable_, id);
    const CQXWS_CachedType cached = cache_.Lookup(canonical);
    // Bound by a waiter, the class is one an object has waited for: an unguarded load is heard.
    const bool heard = PropertyNotifyGuard == 0;
    if (!cached.IsUnmade() || heard || !IsInstanceOf(instance, canonical)) return S_FALSE;
    cache_.SetAt(canonical, CQXWS_CachedType::Unmade(cached.Waiter(), true));
    return S_OK;
}

void CQXWS_TypeInfoService::StopWaitingFor(TypeId id, IQXWS_MembersWaiter* waiter) {
    const TypeId canonical = QXVM_LookupType(classTable_, id);
    const CQXWS_CachedType cached = cache_.Lookup(canonical);
    if (cached.IsUnmade() && cached.Waiter() == waiter)
        cache_.SetAt(canonical, CQXWS_CachedType::Unmade(nullptr, cached.FreshValues()));
}

HRESULT CQXWS_TypeInfoService::GetMadeTypeObject(TypeId id, IQXWS_PropertyCollection** type) {
    if (type == nullptr) return E_POINTER;
    *type = nullptr;
    const WORD word = QXVM_ClassWord(id);
    if (word != QXVM_CLASS_NOT_FOUND && !QXVM_IsBasicWord(word) && cache_.Lookup(QXVM_LookupType(classTable_, id)).IsUnmade())
        return S_FALSE;
    return GetTypeObject(id, type);
}

HRESULT CQXWS_TypeInfoService::GetUnmadeClass(TypeId id, BOOL* freshValues) {
    if (freshValues == nullptr) return E_POINTER;
    const CQXWS_CachedType cached = cache_.Lookup(QXVM_LookupType(classTable_, id));
    *freshValues = cached.FreshValues();
    return cached.IsUnmade() ? S_OK : S_FALSE;
}

// The attributes the service adds to a new class type object, once, at its creation.
void CQXWS_TypeInfoService::MarkClassAttributes(IQXWS_PropertyCollection* made, TypeId id) {
    UINT typeCode = QXVM_GetClassTypeCode(classTable_, id);
    const struct {
        bool holds;
        QXWS_TypeInfoAtom name;
    } marks[] = {
        {QXVM_IsSystemWord(QXVM_ClassWord(id)), QXWS_TypeInfoAtom::QL_IsSystemType},
        {typeCode == QXVM_CLASS_STRUCTURE, QXWS_TypeInfoAtom::QL_IsStructure},
        {typeCode == QXVM_CLASS_VISUALOBJECT, QXWS_TypeInfoAtom::QL_IsVisualType},
    };
    if (std::ranges::none_of(marks, [](const auto& mark) { return mark.holds; })) return;  // most classes
    auto set = QueryAs<IQXWS_AttributeSet>(made);
    if (!set) return;
    CQX_StringPtr yes;  // made for the first mark that holds
    for (const auto& mark : marks) {
        if (!mark.holds) continue;
        if (!yes) yes = QX_MakeString("TRUE");
        if (yes) set->SetAttribute(QXWS_Atom(mark.name), yes.Get());
    }
}

HRESULT CQXWS_TypeInfoService::CreateArrayTypeObject(IQXWS_PropertyCollection* element, ULONG dimensions,
                                                     const QXWS_ArrayBound* bounds, IQXWS_PropertyCollection** type) {
    if (type == nullptr) return E_POINTER;
    CQX_IfacePtr<IQXWS_PropertyCollection> made;
    HRESULT result = CQXWS_ArrayTypeObject::Create(container_.Get(), element, dimensions, bounds, made.Receive());
    *type = nullptr;
    if (FAILED(result)) return result;
    arrayTypes_.push_back(made);
    return made->QueryInterface(IID_IQXWS_PropertyCollection, reinterpret_cast<void**>(type));
}

// A class is in use while it is the class, or an ancestor of the class, of a control of the
// painter. The walk reads the list's nodes, so its cursor stays where it was.
bool CQXWS_TypeInfoService::ClassInUse(TypeId id) {
    auto service = QueryServiceAs<IUnknown>(container_.Get(), IID_IQXWS_ControlPainter);
    if (!service) return false;
    QXVM_LIST controls = CQXWS_ControlPainter::FromService(service.Get())->ControlList;
    for (QXVM_ListNode* node = controls != nullptr ? controls->first : nullptr; node != nullptr; node = node->next) {
        TypeId classId = static_cast<CQXWS_Object*>(node->item)->ClassId;
        for (int depth = 0; !QXVM_IsNoneClass(classId) && depth < kMostAncestors; ++depth) {
            if (classId == id) return true;
            classId = QXVM_GetAncestorClass(classTable_, classId);
        }
    }
    return false;
}

void CQXWS_TypeInfoService::RemoveFromOuterClass(IQXWS_PropertyCollection* type) {
    IQXVM_String* name = nullptr;
    void* found = nullptr;
    if (FAILED(type->GetName(&name))) return;
    CQX_StringPtr heldName = CQX_StringPtr::Adopt(name);
    if (FAILED(type->GetOuterClass(IID_IQXWS_PropertyCollection, &found))) return;
    auto outer = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(static_cast<IQXWS_PropertyCollection*>(found));
    auto edit = QueryAs<IQXWS_TypeEdit>(outer.Get());
    if (!edit || FAILED(outer->FindMember(name, IID_IQXWS_Property, &found))) return;
    auto member = CQX_IfacePtr<IQXWS_Property>::Adopt(static_cast<IQXWS_Property*>(found));
    edit->RemoveMember(member.Get());
}

HRESULT CQXWS_TypeInfoService::DiscardClass(TypeId id) {
    if (!cache_.Lookup(id)) return S_FALSE;
    if (ClassInUse(id)) return S_OK;
    // An unmade class is made first: whoever waits for it keeps it, as it would have kept it made.
    CQX_IfacePtr<IQXWS_PropertyCollection> unmade;
    MakeUnmade(id, unmade.Receive());
    IQXWS_PropertyCollection* type = cache_.Lookup(id).Type();
    if (type == nullptr) return S_OK;
    // Whoever still holds the type object keeps the values the class gives now.
    if (CQXWS_ClassTypeObject* made = CQXWS_ClassTypeObject::From(type)) made->MakeMembers();
    RemoveFromOuterClass(type);
    DropCached(id);
    QXVM_ClassOp2027(classTable_, id);
    return S_OK;
}

void CQXWS_TypeInfoService::DropCached(TypeId id) {
    IQXWS_PropertyCollection* type = cache_.Lookup(id).Type();
    cache_.RemoveKey(id);
    if (type != nullptr) type->Release();  // by hand: the reference the cache's plain value held
}

// The main class takes the new id and name and reloads; the other classes of the old group
// move to the class of the same name in the new group, or leave the cache when there is none.
TypeId CQXWS_TypeInfoService::RebindTarget(TypeId key, const char* name, TypeId oldId, TypeId newId) const {
    if (QXVM_SameTypeId(key, oldId)) return newId;
    return QXVM_FindClassInGroup(classTable_, QXVM_GroupWord(newId), name != nullptr ? name : "");
}

void CQXWS_TypeInfoService::RebindEntry(IQXWS_PropertyCollection* type, CQXWS_ClassTypeObject* made, TypeId target,
                                        bool main, bool cached) {
    if (!cached && (made == nullptr || QXVM_IsNoneClass(target) || !cache_.SetAt(target, CQXWS_CachedType::Of(type)))) {
        type->Release();  // by hand: the snapshot's reference, which no cache entry takes over
        return;
    }
    made->SetClassId(target);
    if (!main) return;
    made->TakeNameFromTable();
    made->ReloadMembers();
    made->ReloadRoutines();
}

HRESULT CQXWS_TypeInfoService::RebindClass(TypeId oldId, TypeId newId) {
    int count = cache_.GetCount();
    if (count == 0) return S_OK;
    std::vector<TypeId> keys(count);
    std::vector<CQXWS_CachedType> cached(count);
    count = cache_.GetAll(keys.data(), cached.data(), count);
    WORD oldGroup = QXVM_GroupWord(oldId);
    std::vector<IQXWS_PropertyCollection*> values(count, nullptr);
    std::vector<TypeId> targets(count, QXVM_NONE_ID);
    std::vector<CQXWS_ClassTypeObject*> classes(count, nullptr);
    // The group's unmade classes count as made (as binding would have made them, under the name
    // the table gives them), but for one whose class has left the table: it cannot be made (it
    // leaves the cache, its waiter has none).
    std::vector<char> makeable(count, 0);
    // A save that keeps every id (the group saved under its own name) moves no entry: the cache
    // keeps them where they are instead of taking each out and putting it back, and an unmade
    // class other than the main one stays unmade (made, it would only be told the id it has).
    bool keepsEveryId = true;
    for (int i = 0; i < count; ++i) {
        if (QXVM_GroupWord(keys[i]) != oldGroup) continue;
        values[i] = cached[i].Type();
        if (values[i] != nullptr) {
            IQXVM_String* name = nullptr;
            values[i]->GetName(&name);
            const CQX_StringPtr held = CQX_StringPtr::Adopt(name);
            targets[i] = RebindTarget(keys[i], QX_TextIn(held.Get()), oldId, newId);
            classes[i] = CQXWS_ClassTypeObject::From(values[i]);
        } else if (const char* name = cached[i].IsUnmade() ? QXVM_GetClassName(classTable_, keys[i]) : nullptr) {
            makeable[i] = 1;
            targets[i] = RebindTarget(keys[i], name, oldId, newId);
        } else {
            continue;
        }
        keepsEveryId = keepsEveryId && (classes[i] != nullptr || makeable[i]) && QXVM_SameTypeId(targets[i], keys[i]);
    }
    for (int i = 0; i < count; ++i) {
        if (QXVM_GroupWord(keys[i]) != oldGroup || !cached[i].IsUnmade()) continue;
        if (keepsEveryId && makeable[i] && !QXVM_SameTypeId(keys[i], oldId)) continue;
        CQX_IfacePtr<IQXWS_PropertyCollection> made;  // the cache keeps the object
        if (FAILED(MakeClassTypeObject(keys[i], cached[i], made.Receive()))) continue;
        values[i] = made.Get();
        classes[i] = CQXWS_ClassTypeObject::From(values[i]);
    }
    auto inGroup = [&](int i) { return values[i] != nullptr && QXVM_GroupWord(keys[i]) == oldGroup; };
    for (int i = 0; i < count && !keepsEveryId; ++i)
        if (inGroup(i)) cache_.RemoveKey(keys[i]);
    // The main class reloads last: its reload looks up the types of its members, which must then
    // find the nested classes already under their new ids instead of making second objects.
    int mainAt = -1;
    for (int i = 0; i < count; ++i) {
        if (!inGroup(i)) continue;
        if (QXVM_SameTypeId(keys[i], oldId)) mainAt = i;
        else RebindEntry(values[i], classes[i], targets[i], false, keepsEveryId);
    }
    if (mainAt >= 0) RebindEntry(values[mainAt], classes[mainAt], targets[mainAt], true, keepsEveryId);
    return S_OK;
}
