/*
 * Collects the non-visual instance variables of a painted class as type objects and turns them
 * into source text. Load filters the members of the painted type and appends the matches to the
 * shared collection; a new variable goes through DeclareInstance first and enters the collection
 * only with a separate Insert. Reading goes through NextInstance, which resolves names and
 * inheritance at the moment of the call, and the four statement writers are thin callers of it
 * through ForEachOwnInstance. Loading and declaring both need the class table obtained in the
 * constructor, and without one they find and declare nothing.
 */
#include "surface/objects/nonvisual_container.h"

#include "framework/module/com_helpers.h"
#include "framework/types/class_type_object.h"
#include "framework/types/name_atoms.h"
#include "framework/types/type_info_service.h"

namespace {

using TypePtr = CQX_IfacePtr<IQXWS_PropertyCollection>;
using RelatedType = HRESULT (IQXWS_PropertyCollection::*)(REFIID iid, void** related);

// The ancestor or outer class of a type (empty when it has none).
TypePtr Related(IQXWS_PropertyCollection* type, RelatedType which) {
    // The out pointer is set back to null after a failed call, so a value left behind by that call
    // is never adopted and later released.
    void* found = nullptr;
    if (type == nullptr || FAILED((type->*which)(IID_IQXWS_PropertyCollection, &found))) found = nullptr;
    return TypePtr::Adopt(static_cast<IQXWS_PropertyCollection*>(found));
}

// The text is returned as a string of its own because the name object is released before the
// function ends. A null type or a failed call gives an empty text.
std::string NameOf(IQXWS_PropertyCollection* type) {
    IQXVM_String* name = nullptr;
    if (type == nullptr || FAILED(type->GetName(&name))) return "";
    return QX_TextOf(QX_Adopt(name).Get());
}

// An instance comes from the painted class's ancestor when its class derives from a class nested
// in another class (the ancestor's instance class); one of a top-level user class is its own.
bool IsFromAncestor(ClassTableRecord* table, TypeId id) {
    if (table == nullptr || !QXVM_IsInheritedClass(table, id)) return false;
    // For example, if the item's class derives from a class nested in an ancestor window, the
    // outer class found here is that window and the result is true. If it derives directly from a
    // top-level class, the outer class is none and the result is false.
    return !QXVM_IsNoneClass(QXVM_GetOuterClass(table, QXVM_GetAncestorClass(table, id)));
}

TypeId ClassIdOf(IQXWS_PropertyCollection* type) {
    TypeId id = QXVM_NONE_ID;
    auto instance = QueryAs<IQXWS_ClassInstance>(type);
    if (!instance || FAILED(instance->GetClassId(&id))) return QXVM_NONE_ID;
    return id;
}

void LoadValues(IQXWS_PropertyCollection* type, RuntimeInstance* instance) {
    if (auto values = QueryAs<IQXWS_ClassInstance>(type)) values->LoadFromInstance(instance);
}

// Only the declared non-visual objects of a painted class carry the mark.
bool IsMarkedNonVisual(IQXWS_PropertyCollection* type) {
    auto attributes = QueryAs<IQXWS_AttributeSet>(type);
    IQXVM_String* value = nullptr;
    // Only the presence of the attribute counts, as its value is never compared. The returned text
    // is adopted merely to release it.
    if (!attributes || FAILED(attributes->GetAttribute(QXWS_Atom(QXWS_TypeInfoAtom::qx_nvo), &value))) return false;
    QX_Adopt(value);
    return true;
}

}  // namespace

HRESULT QXWS_CreateNonVisualContainer(IQXWS_ServiceProvider* site, IUnknown** container) {
    if (container == nullptr) return E_POINTER;
    *container = nullptr;
    auto made = CQX_IfacePtr<CQXWS_NonVisualContainer>::Adopt(new CQXWS_NonVisualContainer(site));
    // The constructor cannot report a failure, so a collection that could not be made is detected
    // here and the new container is dropped.
    if (!made || !made->instances_) return E_OUTOFMEMORY;
    // The caller's reference comes from QueryInterface, and the local pointer gives up its own on
    // return.
    return made->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(container));
}

CQXWS_NonVisualContainer::CQXWS_NonVisualContainer(IQXWS_ServiceProvider* site)
    : site_(site), paintedClassId_(QXVM_NONE_ID) {
    IQXVM_Collection* made = nullptr;
    if (FAILED(QXVM_NewCollection(&made))) made = nullptr;
    instances_.Attach(made);
    classTableService_ = QueryServiceAs<IQXWS_ClassTableService>(site, IID_IQXWS_ClassTableService);
    // A null table is allowed and does not stop construction. The members that use it test for
    // null or hand it to helpers that do.
    if (!classTableService_ || FAILED(classTableService_->GetClassTable(&table_))) table_ = nullptr;
}

CQXWS_NonVisualContainer::~CQXWS_NonVisualContainer() = default;

CQX_IfacePtr<CQXWS_NonVisualContainer> CQXWS_NonVisualContainer::OfSite(IQXWS_ServiceProvider* site) {
    void* found = nullptr;
    if (site == nullptr || FAILED(site->QueryService(IID_IQXWS_NonVisualContainer, &found))) found = nullptr;
    auto held = CQX_IfacePtr<IUnknown>::Adopt(static_cast<IUnknown*>(found));
    // The service arrives as a plain IUnknown, so the cast checks that it really is this class.
    // The result takes its own reference because the held one ends with this function.
    return CQX_IfacePtr<CQXWS_NonVisualContainer>(dynamic_cast<CQXWS_NonVisualContainer*>(held.Get()));
}

// ---- Loading ----

HRESULT CQXWS_NonVisualContainer::Load(TypeId paintedClass, IQXWS_PropertyCollection* paintedType,
                                       RuntimeInstance* mainInstance, RuntimeInstance* ancestorInstance) {
    paintedClassId_ = paintedClass;
    paintedType_ = TypePtr(paintedType);
    // The members' names and types are read without making the members or reading their values:
    // a window's are mostly its controls, which no painter step may ever look at. A control's
    // class not made yet is passed as none: it holds no descriptor, so it carries no mark.
    QXWS_ForEachMemberType(paintedType, [&](const char* name, IQXWS_PropertyCollection* type) {
        LoadMember(name, type, mainInstance, ancestorInstance);
    });
    return S_OK;
}

void CQXWS_NonVisualContainer::LoadMember(const char* name, IQXWS_PropertyCollection* memberType,
                                          RuntimeInstance* mainInstance, RuntimeInstance* ancestorInstance) {
    // The mark is tested before any variable is looked up, so ordinary controls are passed over
    // without touching their instances.
    if (memberType == nullptr || !IsMarkedNonVisual(memberType)) return;
    TypePtr type(memberType);
    RuntimeInstance* own = VariableInstance(mainInstance, name);
    if (own == nullptr) return;
    LoadValues(type.Get(), own);
    // The item is listed once its own values are loaded. If it cannot be listed, its ancestor type
    // is left alone as well.
    if (FAILED(instances_->Append(type.Get()))) return;

    TypePtr ancestor = Related(type.Get(), &IQXWS_PropertyCollection::GetAncestor);
    // The ancestor type gets the values the variable has in the ancestor instance. When there is
    // no such instance or it lacks the variable, for instance because the item was first declared
    // in the painted class, the defaults of the ancestor's own class take their place.
    if (RuntimeInstance* reference = VariableInstance(ancestorInstance, name))
        LoadValues(ancestor.Get(), reference);
    else
        LoadDefaults(ancestor.Get());
}

RuntimeInstance* CQXWS_NonVisualContainer::VariableInstance(RuntimeInstance* instance, const char* name) const {
    if (table_ == nullptr || instance == nullptr) return nullptr;
    InstanceVariableRecord* record = QXVM_ClassOp2396(table_, instance, name);
    if (record == nullptr) return nullptr;
    RuntimeInstance* variable = QXVM_ClassOp2006(table_, instance, record->Variable);
    // The record only serves to find the variable, so it is freed as soon as the instance has been
    // fetched through it. Both lookups need the same table and instance.
    QXVM_ContextFree(table_, record);
    return variable;
}

void CQXWS_NonVisualContainer::LoadDefaults(IQXWS_PropertyCollection* type) const {
    if (type == nullptr || table_ == nullptr) return;
    // The temporary instance exists only as a source of default values and is destroyed once they
    // are loaded, so no variable is declared for it.
    RuntimeInstance* temporary = QXVM_CreateInstance(table_, ClassIdOf(type));
    if (temporary == nullptr) return;
    LoadValues(type, temporary);
    QXVM_DestroyInstance(table_, temporary);
}

// ---- Declaring ----

HRESULT CQXWS_NonVisualContainer::DeclareInstance(const char* instanceName, const char* className,
                                                  TypeId parentClass, IQXWS_PropertyCollection** member) {
    if (member == nullptr) return E_POINTER;
    *member = nullptr;
    if (table_ == nullptr || instanceName == nullptr || className == nullptr) return E_FAIL;
    // A class word of none means no class has the name, whatever the group word says.
    TypeId found = QXVM_LookupClass(table_, className, nullptr);
    if (QXVM_IsNoneClass(found)) return E_FAIL;
    // The class found by name becomes the ancestor of a new class nested in the parent. The id
    // returned here is that of the new class, and the type object is requested for it rather than
    // for the found class.
    TypeId declared =
        QXVM_DeclareInstanceVariable(table_, parentClass, instanceName, found, QXVM_ClassWord(parentClass));
    if (QXVM_IsNoneClass(declared)) return E_FAIL;

    auto typeInfo = QueryServiceAs<IQXWS_TypeInfoService>(site_.Get(), IID_IQXWS_TypeInfoService);
    IQXWS_PropertyCollection* made = nullptr;
    HRESULT result = typeInfo ? typeInfo->GetClassTypeObject(declared, &made) : E_FAIL;
    // A call that succeeds without giving an object is turned into E_FAIL, so S_OK guarantees the
    // caller a member.
    if (FAILED(result) || made == nullptr) return FAILED(result) ? result : E_FAIL;
    TypePtr type = TypePtr::Adopt(made);

    // The new type and its ancestor are loaded from the same instance, so both start with equal
    // values. If no temporary can be made, the member is still returned without this loading.
    if (RuntimeInstance* temporary = QXVM_CreateInstance(table_, found)) {
        LoadValues(type.Get(), temporary);
        LoadValues(Related(type.Get(), &IQXWS_PropertyCollection::GetAncestor).Get(), temporary);
        QXVM_DestroyInstance(table_, temporary);
    }
    // This is the attribute IsMarkedNonVisual looks for, so a type that keeps it is recognized by
    // Load.
    if (auto attributes = QueryAs<IQXWS_AttributeSet>(type.Get()))
        attributes->SetAttribute(QXWS_Atom(QXWS_TypeInfoAtom::qx_nvo), QXWS_Atom(QXWS_TypeInfoAtom::WordTrue));
    *member = type.Detach();
    return S_OK;
}

// ---- The list ----

HRESULT CQXWS_NonVisualContainer::Insert(IQXWS_PropertyCollection* item, IQXWS_PropertyCollection* before) {
    return instances_->InsertBefore(item, before);
}

HRESULT CQXWS_NonVisualContainer::Remove(IQXWS_PropertyCollection* item) {
    return instances_->Remove(item);
}

HRESULT CQXWS_NonVisualContainer::GetCount(ULONG* count) {
    return instances_->GetCount(count);
}

HRESULT CQXWS_NonVisualContainer::Enumerate(IEnumUnknown** enumerator) {
    return instances_->NewEnum(enumerator);
}

HRESULT CQXWS_NonVisualContainer::QueryClassInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // The interface belongs to the painted type object, not to the container, so it cannot be used
    // to get back to the container.
    return paintedType_ ? paintedType_->QueryInterface(iid, object) : E_NOINTERFACE;
}

HRESULT CQXWS_NonVisualContainer::NextInstance(IEnumUnknown** enumerator, IQXWS_PropertyCollection** item,
                                               InstanceNames* names) {
    if (item != nullptr) *item = nullptr;
    if (enumerator == nullptr) return E_POINTER;
    // A null enumerator starts a walk and the caller keeps it between calls. A caller that stops
    // before the end must release it itself.
    if (*enumerator == nullptr) {
        HRESULT made = Enumerate(enumerator);
        if (FAILED(made)) return made;
    }
    IUnknown* next = nullptr;
    if ((*enumerator)->Next(1, &next, nullptr) != S_OK || next == nullptr) {
        QX_Clear(enumerator);
        return S_FALSE;
    }
    // The cast relies on the collection holding nothing but type objects, which is what Load and
    // Insert put into it.
    TypePtr type = TypePtr::Adopt(static_cast<IQXWS_PropertyCollection*>(next));
    if (names != nullptr) {
        TypePtr holder = Related(type.Get(), &IQXWS_PropertyCollection::GetOuterClass);
        // The four texts are kept in the container because InstanceNames holds bare pointers into
        // them. Two walks running at once would therefore overwrite each other's names.
        name_ = NameOf(type.Get());
        ancestorName_ = NameOf(Related(type.Get(), &IQXWS_PropertyCollection::GetAncestor).Get());
        holderName_ = NameOf(holder.Get());
        holderAncestorName_ = NameOf(Related(holder.Get(), &IQXWS_PropertyCollection::GetAncestor).Get());
        *names = InstanceNames{name_.c_str(), ancestorName_.c_str(), holderName_.c_str(), holderAncestorName_.c_str(),
                               IsFromAncestor(table_, ClassIdOf(type.Get()))};
    }
    if (item != nullptr) *item = type.Detach();
    return S_OK;
}

// ---- The statement writers ----

template <typename Write>
HRESULT CQXWS_NonVisualContainer::ForEachOwnInstance(Write write) {
    IEnumUnknown* walk = nullptr;
    InstanceNames names;
    // No item is requested, so each type is released inside NextInstance, and the call that ends
    // the walk also releases the enumerator.
    while (NextInstance(&walk, nullptr, &names) == S_OK)
        if (!names.inherited) write(names);
    return S_OK;
}

HRESULT CQXWS_NonVisualContainer::WriteForwardTypes(std::string& text, const char* paintedClassName) {
    std::string within = paintedClassName != nullptr ? paintedClassName : "";
    return ForEachOwnInstance([&](const InstanceNames& names) {
        // With an item tr_main derived from transaction in w_order, this gives "type tr_main from
        // transaction within w_order" and "end type", each ended by a carriage return and line
        // feed.
        text.append("type ").append(names.name).append(" from ").append(names.ancestorName);
        text.append(" within ").append(within).append("\r\nend type\r\n");
    });
}

HRESULT CQXWS_NonVisualContainer::WriteDeclarations(std::string& text) {
    return ForEachOwnInstance([&](const InstanceNames& names) {
        // The name appears twice because the nested class and the variable share it: first the
        // type, then the variable, as in "tr_main tr_main".
        text.append(names.name).append(" ").append(names.name).append("\r\n");
    });
}

HRESULT CQXWS_NonVisualContainer::WriteCreateStatements(std::string& text) {
    return ForEachOwnInstance([&](const InstanceNames& names) {
        // The created class is the nested one, not its ancestor, giving "this.tr_main=create
        // tr_main".
        text.append("this.").append(names.name).append("=create ").append(names.name).append("\r\n");
    });
}

HRESULT CQXWS_NonVisualContainer::WriteDestroyStatements(std::string& text) {
    return ForEachOwnInstance([&](const InstanceNames& names) {
        // Items are destroyed in the same order in which they are created, since both writers walk
        // the collection forward.
        text.append("destroy(this.").append(names.name).append(")\r\n");
    });
}
