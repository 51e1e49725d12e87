#include "framework/types/type_info_service.h"

#include "framework/types/array_type_object.h"
#include "framework/types/basic_type_objects.h"
#include "framework/types/class_type_object.h"
#include "framework/types/enum_type_object.h"
#include "framework/types/member_interfaces.h"
#include "framework/types/name_atoms.h"
#include "platform/host/context_record.h"

#include <new>
#include <string>
#include <vector>

namespace {

IQXVM_String* NewString(const char* text) {
    IQXVM_String* made = nullptr;
    return text != nullptr && SUCCEEDED(QXVM_NewString(text, &made)) ? made : nullptr;
}

std::string TextOf(IQXVM_String* string) {
    const char* text = nullptr;
    return string != nullptr && SUCCEEDED(string->GetText(&text)) && text != nullptr ? text : "";
}

}  // namespace

CQXWS_TypeInfoService::CQXWS_TypeInfoService(IQXWS_ServiceContainer* container, ClassTableRecord* classTable)
    : container_(container), classTable_(classTable) {
    if (container_ != nullptr) container_->AddRef();
    QXWS_HoldNameAtoms();
}

// Cached objects are released through a snapshot, since a release may come back to the service.
CQXWS_TypeInfoService::~CQXWS_TypeInfoService() {
    if (container_ != nullptr) container_->Release();
    ReleaseAll();
    QXWS_ReleaseNameAtoms();
}

void CQXWS_TypeInfoService::ReleaseAll() {
    int count = cache_.GetCount();
    std::vector<TypeId> keys(count);
    std::vector<IQXWS_PropertyCollection*> values(count);
    count = cache_.GetAll(keys.data(), values.data(), count);
    cache_.RemoveAll();
    for (int i = 0; i < count; ++i) values[i]->Release();
    while (arrayHead_ != nullptr) {
        ArrayNode* node = arrayHead_;
        arrayHead_ = node->next;
        node->type->Release();
        QXVM_Delete(node);
    }
    arrayTail_ = nullptr;
}

HRESULT CQXWS_TypeInfoService::Create(IQXWS_ServiceContainer* container, const ContextRecord* context,
                                      IQXWS_TypeInfoService** out) {
    if (out == nullptr) return E_POINTER;
    *out = new CQXWS_TypeInfoService(container, context != nullptr ? context->ClassTable : nullptr);
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT CQXWS_TypeInfoService::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, IID_IQXWS_TypeInfoService)) return E_NOINTERFACE;
    *object = static_cast<IQXWS_TypeInfoService*>(this);
    AddRef();
    return S_OK;
}

ULONG CQXWS_TypeInfoService::AddRef() { return ++references_; }

ULONG CQXWS_TypeInfoService::Release() {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

bool CQXWS_TypeInfoService::GiveCached(TypeId key, IQXWS_PropertyCollection** type) const {
    IQXWS_PropertyCollection* cached = cache_.Lookup(key);
    if (cached == nullptr) return false;
    cached->AddRef();
    *type = cached;
    return true;
}

HRESULT CQXWS_TypeInfoService::CacheAndGive(TypeId key, IQXWS_PropertyCollection* made,
                                            IQXWS_PropertyCollection** type) {
    if (!cache_.SetAt(key, made)) {
        made->Release();
        *type = nullptr;
        return E_OUTOFMEMORY;
    }
    made->AddRef();
    *type = made;
    return S_OK;
}

HRESULT CQXWS_TypeInfoService::GetTypeObjectByName(IQXVM_String* name, IQXWS_PropertyCollection** type) {
    if (type == nullptr) return E_POINTER;
    *type = nullptr;
    BOOL enumerated = FALSE;
    TypeId id = QXVM_FindTypeByName(classTable_, TextOf(name).c_str(), &enumerated);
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
    IQXWS_PropertyCollection* made = nullptr;
    HRESULT result = QXWS_CreateBasicTypeObject(container_, code, &made);
    if (FAILED(result)) return result;
    return CacheAndGive(key, made, type);
}

HRESULT CQXWS_TypeInfoService::GetEnumTypeObject(TypeId id, IQXWS_PropertyCollection** type) {
    if (type == nullptr) return E_POINTER;
    TypeId canonical = QXVM_LookupType(classTable_, id);
    if (GiveCached(canonical, type)) return S_OK;
    *type = nullptr;
    if (QXVM_IsNoneClass(canonical)) return E_FAIL;
    IQXWS_PropertyCollection* made = nullptr;
    HRESULT result = CQXWS_EnumTypeObject::Create(container_, classTable_, QXVM_ClassWord(canonical), &made);
    if (FAILED(result)) return result;
    return CacheAndGive(canonical, made, type);
}

HRESULT CQXWS_TypeInfoService::GetClassTypeObject(TypeId id, IQXWS_PropertyCollection** type) {
    if (type == nullptr) return E_POINTER;
    TypeId canonical = QXVM_LookupType(classTable_, id);
    if (QXVM_IsNoneClass(canonical)) return E_FAIL;
    if (GiveCached(canonical, type)) return S_OK;
    IQXWS_PropertyCollection* made = nullptr;
    HRESULT result = CQXWS_ClassTypeObject::Create(container_, classTable_, canonical, &made);
    if (FAILED(result)) {
        *type = nullptr;
        return result;
    }
    result = CacheAndGive(canonical, made, type);
    if (SUCCEEDED(result)) MarkClassAttributes(made, canonical);
    return result;
}

// The attributes the service adds to a new class type object, once, at its creation.
void CQXWS_TypeInfoService::MarkClassAttributes(IQXWS_PropertyCollection* made, TypeId id) {
    void* found = nullptr;
    if (FAILED(made->QueryInterface(IID_IQXWS_AttributeSet, &found))) return;
    auto* set = static_cast<IQXWS_AttributeSet*>(found);
    IQXVM_String* yes = NewString("TRUE");
    UINT typeCode = QXVM_GetClassTypeCode(classTable_, id);
    const struct {
        bool holds;
        QXWS_TypeInfoAtom name;
    } marks[] = {
        {QXVM_IsSystemWord(QXVM_ClassWord(id)), QXWS_TypeInfoAtom::QL_IsSystemType},
        {typeCode == QXVM_CLASS_STRUCTURE, QXWS_TypeInfoAtom::QL_IsStructure},
        {typeCode == QXVM_CLASS_VISUALOBJECT, QXWS_TypeInfoAtom::QL_IsVisualType},
    };
    for (const auto& mark : marks)
        if (mark.holds && yes != nullptr) set->SetAttribute(QXWS_Atom(mark.name), yes);
    if (yes != nullptr) yes->Release();
    set->Release();
}

HRESULT CQXWS_TypeInfoService::CreateArrayTypeObject(IQXWS_PropertyCollection* element, ULONG dimensions,
                                                     const QXWS_ArrayBound* bounds, IQXWS_PropertyCollection** type) {
    if (type == nullptr) return E_POINTER;
    IQXWS_PropertyCollection* made = nullptr;
    HRESULT result = CQXWS_ArrayTypeObject::Create(container_, element, dimensions, bounds, &made);
    *type = nullptr;
    if (FAILED(result)) return result;
    void* block = QXVM_New(sizeof(ArrayNode));
    if (block == nullptr) {
        made->Release();
        return E_OUTOFMEMORY;
    }
    auto* node = new (block) ArrayNode{nullptr, arrayTail_, made};
    (arrayTail_ != nullptr ? arrayTail_->next : arrayHead_) = node;
    arrayTail_ = node;
    return made->QueryInterface(IID_IQXWS_PropertyCollection, reinterpret_cast<void**>(type));
}

// The walk of the controls painter's control list comes with the controls painter; until then
// a painter that has one keeps every class, so that nothing a control may still use is dropped.
bool CQXWS_TypeInfoService::ClassInUse(TypeId) {
    void* painter = nullptr;
    if (container_ == nullptr || FAILED(container_->QueryService(IID_IQXWS_ControlPainter, &painter))) return false;
    static_cast<IUnknown*>(painter)->Release();
    return true;
}

void CQXWS_TypeInfoService::RemoveFromOuterClass(IQXWS_PropertyCollection* type) {
    IQXVM_String* name = nullptr;
    void* found = nullptr;
    if (FAILED(type->GetName(&name))) return;
    if (SUCCEEDED(type->GetOuterClass(IID_IQXWS_PropertyCollection, &found))) {
        auto* outer = static_cast<IQXWS_PropertyCollection*>(found);
        if (SUCCEEDED(outer->QueryInterface(IID_IQXWS_TypeEdit, &found))) {
            auto* edit = static_cast<IQXWS_TypeEdit*>(found);
            if (SUCCEEDED(outer->FindMember(name, IID_IQXWS_Property, &found))) {
                auto* member = static_cast<IQXWS_Property*>(found);
                edit->RemoveMember(member);
                member->Release();
            }
            edit->Release();
        }
        outer->Release();
    }
    name->Release();
}

HRESULT CQXWS_TypeInfoService::DiscardClass(TypeId id) {
    IQXWS_PropertyCollection* type = cache_.Lookup(id);
    if (type == nullptr) return S_FALSE;
    if (ClassInUse(id)) return S_OK;
    RemoveFromOuterClass(type);
    DropCached(id);
    QXVM_ClassOp2027(classTable_, id);
    return S_OK;
}

void CQXWS_TypeInfoService::DropCached(TypeId id) {
    IQXWS_PropertyCollection* type = cache_.Lookup(id);
    cache_.RemoveKey(id);
    if (type != nullptr) type->Release();
}

// The main class takes the new id and name and reloads; the other classes of the old group
// move to the class of the same name in the new group, or leave the cache when there is none.
void CQXWS_TypeInfoService::RebindEntry(TypeId key, IQXWS_PropertyCollection* type, TypeId oldId, TypeId newId) {
    CQXWS_ClassTypeObject* made = CQXWS_ClassTypeObject::From(type);
    bool main = QXVM_SameTypeId(key, oldId);
    TypeId target = newId;
    if (!main) {
        IQXVM_String* name = nullptr;
        type->GetName(&name);
        target = QXVM_FindClassInGroup(classTable_, QXVM_GroupWord(newId), TextOf(name).c_str());
        if (name != nullptr) name->Release();
    }
    if (made == nullptr || QXVM_IsNoneClass(target) || !cache_.SetAt(target, type)) {
        type->Release();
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
    std::vector<IQXWS_PropertyCollection*> values(count);
    count = cache_.GetAll(keys.data(), values.data(), count);
    WORD oldGroup = QXVM_GroupWord(oldId);
    for (int i = 0; i < count; ++i)
        if (QXVM_GroupWord(keys[i]) == oldGroup) cache_.RemoveKey(keys[i]);
    // The main class reloads last: its reload looks up the types of its members, which must then
    // find the nested classes already under their new ids instead of making second objects.
    int mainAt = -1;
    for (int i = 0; i < count; ++i) {
        if (QXVM_GroupWord(keys[i]) != oldGroup) continue;
        if (QXVM_SameTypeId(keys[i], oldId)) mainAt = i;
        else RebindEntry(keys[i], values[i], oldId, newId);
    }
    if (mainAt >= 0) RebindEntry(keys[mainAt], values[mainAt], oldId, newId);
    return S_OK;
}
