// CQXWS_NonVisualContainer: the non-visual objects of a painted window, user object or
// application (its instance variables of non-visual classes), one container per controls
// painter, registered in the painter's service container under IQXWS_NonVisualContainer. It
// lists them in their user-visible order, each as the type object of the instance's own class
// (a class nested in the painted class), declares new ones in the painted class, loads the
// existing ones when the painter opens its object and writes their pieces of the object source
// text: forward types, declarations, create and destroy statements.
//
// Ownership: the container is counted (IUnknown only) and holds one reference on its site (the
// service provider it was made with), on the collection of its items (which holds one on each
// item), on the class-table service and on the painted class's type object. A container always
// has its collection: one that cannot be made refuses the container.
//
// An item is inherited when its class comes from the ancestor of the painted class: the source
// writers skip it, because the ancestor's source declares it.
#pragma once

#include "framework/types/member_interfaces.h"
#include "platform/host/class_table_service.h"
#include "platform/ole/iface_ptr.h"

#include <string>

// {E45545E0-68F6-11D2-90F1-00104BA076F2}
QX_DEFINE_GUID(IID_IQXWS_NonVisualContainer, 0xE45545E0, 0x68F6, 0x11D2, 0x90, 0xF1, 0x00, 0x10, 0x4B, 0xA0, 0x76,
               0xF2);

// The QueryInterface result for IUnknown: a new container with one reference, or
// E_OUTOFMEMORY with the out pointer null when the container or its collection cannot be made.
HRESULT QXWS_CreateNonVisualContainer(IQXWS_ServiceProvider* site, IUnknown** container);

class CQXWS_NonVisualContainer final : public CQX_ComObject<IUnknown> {
public:
    // The container registered in the service provider (empty when none is).
    static CQX_IfacePtr<CQXWS_NonVisualContainer> OfSite(IQXWS_ServiceProvider* site);

    // What the writers and the list read of one item.
    struct InstanceNames {
        const char* name = "";
        const char* ancestorName = "";
        const char* holderName = "";
        const char* holderAncestorName = "";
        BOOL inherited = FALSE;
    };

    // Takes the painted class and its type object, then lists every member of the type whose
    // type carries "qx_nvo" and whose variable the main instance holds, loading its values from
    // that variable and its ancestor type's from the ancestor instance's. S_OK also when members
    // cannot be read (those are left out).
    HRESULT Load(TypeId paintedClass, IQXWS_PropertyCollection* paintedType, RuntimeInstance* mainInstance,
                 RuntimeInstance* ancestorInstance);
    // Declares a variable of the class in the parent class and gives the new member's type object,
    // loaded with the class's defaults and marked "qx_nvo"; E_FAIL and nothing declared when no
    // class has the name. The caller inserts the item.
    HRESULT DeclareInstance(const char* instanceName, const char* className, TypeId parentClass,
                            IQXWS_PropertyCollection** member);
    // Before the reference item, at the end without one (or when it is not listed).
    HRESULT Insert(IQXWS_PropertyCollection* item, IQXWS_PropertyCollection* before);
    HRESULT Remove(IQXWS_PropertyCollection* item);
    HRESULT GetCount(ULONG* count);
    HRESULT Enumerate(IEnumUnknown** enumerator);
    // The painted type's interface; E_NOINTERFACE before Load.
    HRESULT QueryClassInterface(REFIID iid, void** object);
    // The next item of the walk (a walk starts with a null enumerator): 0 while one was given,
    // nonzero at the end, when the enumerator is released and set to null. Every out argument
    // may be null; the texts stay valid until the next call.
    HRESULT NextInstance(IEnumUnknown** enumerator, IQXWS_PropertyCollection** item, InstanceNames* names);

    // Each appends its lines for every item that is not inherited, in container order.
    HRESULT WriteForwardTypes(std::string& text, const char* paintedClassName);
    HRESULT WriteDeclarations(std::string& text);
    HRESULT WriteCreateStatements(std::string& text);
    HRESULT WriteDestroyStatements(std::string& text);

    TypeId PaintedClassId() const { return paintedClassId_; }
    ClassTableRecord* ClassTable() const { return table_; }

private:
    friend HRESULT QXWS_CreateNonVisualContainer(IQXWS_ServiceProvider* site, IUnknown** container);

    explicit CQXWS_NonVisualContainer(IQXWS_ServiceProvider* site);
    ~CQXWS_NonVisualContainer() override;

    void LoadMember(const char* name, IQXWS_PropertyCollection* memberType, RuntimeInstance* mainInstance,
                    RuntimeInstance* ancestorInstance);
    // The instance a variable of the name holds in the instance (null when it holds none).
    RuntimeInstance* VariableInstance(RuntimeInstance* instance, const char* name) const;
    // The values of the type's class from a temporary instance of that class.
    void LoadDefaults(IQXWS_PropertyCollection* type) const;
    // Calls write with the names of every item that is not inherited.
    template <typename Write>
    HRESULT ForEachOwnInstance(Write write);

    CQX_IfacePtr<IQXWS_ServiceProvider> site_;
    CQX_IfacePtr<IQXVM_Collection> instances_;
    CQX_IfacePtr<IQXWS_ClassTableService> classTableService_;
    ClassTableRecord* table_ = nullptr;
    TypeId paintedClassId_;
    CQX_IfacePtr<IQXWS_PropertyCollection> paintedType_;
    // The texts of the last NextInstance.
    std::string name_, ancestorName_, holderName_, holderAncestorName_;
};
