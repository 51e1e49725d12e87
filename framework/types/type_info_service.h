// The type-information service of a painter: it hands out one type object per basic,
// enumerated and class type (cached, so every user of the painter shares it) and a new one per
// array request, keeps the cache in step when a saved class gets a new identity (RebindClass)
// and drops the classes of deleted controls (DiscardClass). Its life also bounds the name
// atoms: the first live service of the process makes them, the last one frees them.
//
// CQXWS_TypeInfoService owns one reference on the painter's service container, one on every
// cached type object and one on every array type object it made.
#pragma once

#include "framework/types/type_cache.h"
#include "framework/types/type_interfaces.h"
#include "platform/qxdev/type_info_interface.h"
#include "platform/qxvm/vm_allocated.h"

#include <atomic>
#include <vector>

// {00E541A1-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_GUID(IID_IQXWS_ControlPainter, 0x00E541A1, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);

struct ContextRecord;
class CQXWS_ClassTypeObject;

class CQXWS_TypeInfoService final : public CQX_ComObject<IQXWS_TypeInfoService> {
public:
    // The painter's service for its container and its context's class table; S_OK, or
    // E_OUTOFMEMORY with out null.
    static HRESULT Create(IQXWS_ServiceContainer* container, const ContextRecord* context,
                          IQXWS_TypeInfoService** out);

    HRESULT GetTypeObjectByName(IQXVM_String* name, IQXWS_PropertyCollection** type) override;
    HRESULT GetTypeObject(TypeId id, IQXWS_PropertyCollection** type) override;
    HRESULT GetBasicTypeObject(WORD code, IQXWS_PropertyCollection** type) override;
    HRESULT GetEnumTypeObject(TypeId id, IQXWS_PropertyCollection** type) override;
    HRESULT GetClassTypeObject(TypeId id, IQXWS_PropertyCollection** type) override;
    HRESULT CreateArrayTypeObject(IQXWS_PropertyCollection* element, ULONG dimensions, const QXWS_ArrayBound* bounds,
                                  IQXWS_PropertyCollection** type) override;
    HRESULT DiscardClass(TypeId id) override;
    HRESULT RebindClass(TypeId oldId, TypeId newId) override;
    HRESULT BindClassTypeObject(TypeId id, IQXWS_MembersWaiter* waiter, IQXWS_PropertyCollection** type,
                                RuntimeInstance* loaded, BOOL* noted) override;
    HRESULT LoadUnmadeClass(TypeId id, RuntimeInstance* instance) override;
    void StopWaitingFor(TypeId id, IQXWS_MembersWaiter* waiter) override;
    HRESULT GetMadeTypeObject(TypeId id, IQXWS_PropertyCollection** type) override;
    HRESULT GetUnmadeClass(TypeId id, BOOL* freshValues) override;

private:
    CQXWS_TypeInfoService(IQXWS_ServiceContainer* container, ClassTableRecord* classTable);
    ~CQXWS_TypeInfoService() override;

    // The cached object of the key with a reference for the caller, an unmade class made first;
    // false when not cached (or the unmade class could not be made).
    bool GiveCached(TypeId key, IQXWS_PropertyCollection** type);
    // Caches a new object under the key (the cache takes the creation reference) and gives the
    // caller one of its own.
    HRESULT CacheAndGive(TypeId key, CQX_IfacePtr<IQXWS_PropertyCollection> made, IQXWS_PropertyCollection** type);
    // Makes the class type object of the key, cached and given as GetClassTypeObject gives it;
    // of an unmade class (its entry), as binding its waiter would have left it. An unmade class
    // that cannot be made leaves the cache, its waiter handed no type object.
    HRESULT MakeClassTypeObject(TypeId key, CQXWS_CachedType unmade, IQXWS_PropertyCollection** type);
    // Whether an object binding to the class may wait for it unmade.
    bool MayStayUnmade(TypeId id) const;
    bool IsInstanceOf(RuntimeInstance* instance, TypeId canonical) const;  // false for none
    // Makes the entry's class when it is unmade; false when it cannot be made (it left the cache).
    bool MakeUnmade(TypeId key, IQXWS_PropertyCollection** type);
    void MarkClassAttributes(IQXWS_PropertyCollection* made, TypeId id);
    bool ClassInUse(TypeId id);
    void RemoveFromOuterClass(IQXWS_PropertyCollection* type);
    void DropCached(TypeId id);
    // The id a cached class of the saved group is found under once the group is saved: the main
    // class the new id, another class the one of its name in the new id's group.
    TypeId RebindTarget(TypeId key, const char* name, TypeId oldId, TypeId newId) const;
    // Puts the type under the target (cached: it is there already) and tells its class type
    // object (made; null when it is none) its id; the main class then reloads its name, members
    // and routines.
    void RebindEntry(IQXWS_PropertyCollection* type, CQXWS_ClassTypeObject* made, TypeId target, bool main, bool cached);
    void ReleaseAll();

    CQX_IfacePtr<IQXWS_ServiceContainer> container_;
    ClassTableRecord* classTable_;
    CQXWS_TypeCache cache_;
    std::vector<CQX_IfacePtr<IQXWS_PropertyCollection>> arrayTypes_;  // in the order they were made
};
