#include "surface/object_building.h"

#include "framework/controls/captions_status.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "platform/host/context_record.h"
#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/instances.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"
#include "surface/control_records.h"
#include "surface/objects/object_factory.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

// The types whose definitions hold the chain of their nested controls.
constexpr WORD kContainerTypes[] = {QXVM_CLASS_USEROBJECT, QXVM_CLASS_TAB, QXVM_CLASS_WINDOW};

bool IsContainerType(WORD typeCode) {
    for (WORD type : kContainerTypes)
        if (type == typeCode) return true;
    return false;
}

ClassTableRecord* TableOf(CQXWS_ControlPainter* painter) { return painter->Context->ClassTable; }

void ShowCreationFailure(CQXWS_ControlPainter* painter, TypeId classId) {
    char format[512];
    if (LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_CREATE_FAILED, format, sizeof format) <= 0) format[0] = '\0';
    const char* name = QXVM_GetClassName(TableOf(painter), classId);
    char text[640];
    wsprintfA(text, format, name != nullptr ? name : "");
    char title[MAX_PATH];
    QXWS_UtilPainterTitle(painter, title, sizeof title);
    MessageBoxA(painter->Window(), text, title, MB_ICONHAND);
}

// The object keeps the group its class comes from, locked for reading while it lives.
void LockClassGroup(CQXWS_ControlPainter* painter, CQXWS_Object* object) {
    if (object->LockedGroup != QXVM_NO_GROUP) return;
    TypeId group = QXVM_GetClassGroup(TableOf(painter), object->ClassId);
    if (QXVM_IsNoneClass(group)) return;
    object->LockedGroup = QXVM_GroupWord(group);
    QXVM_LockGroup(TableOf(painter), object->LockedGroup, 0);
}

// Frees a definition that no object took, with the definitions nested in it.
void FreeUnclaimed(ControlDefinition* definition) {
    definition->NextSibling = nullptr;
    qxvm::FreeDefinitionChain(definition);
}

// Lets go of an object (when one was made) whose initialisation failed; the definition goes
// with its nested ones.
void DiscardObject(CQX_IfacePtr<CQXWS_Object> object, ControlDefinition* definition) {
    if (object && object->Definition == definition) object->Definition = nullptr;
    object.Reset();
    FreeUnclaimed(definition);
}

CQX_IfacePtr<CQXWS_Object> MakeObject(CQXWS_ControlPainter* painter, WORD typeCode) {
    CQX_IfacePtr<CQXWS_Object> object;
    if (FAILED(QXWS_CreateObjectForType(typeCode, painter->serviceContainer.Get(), object.Receive()))) return {};
    return object;
}

void ClearChainInstances(ControlDefinition* first) {
    for (ControlDefinition* definition = first; definition != nullptr; definition = definition->NextSibling) {
        definition->Instance = nullptr;
        ClearChainInstances(definition->FirstChild);
    }
}

void ClearObjectInstance(CQXWS_Object* object) {
    if (object == nullptr || object->Definition == nullptr) return;
    object->Definition->Instance = nullptr;
    ClearChainInstances(object->Definition->FirstChild);
}

// Every definition of the list's objects and their counterparts, and of the extra object,
// forgets the instance it was filled from.
void ClearInstancePointers(QXVM_LIST list, CQXWS_Object* extra) {
    ClearObjectInstance(extra);
    for (QXVM_ListNode* node = list != nullptr ? list->first : nullptr; node != nullptr; node = node->next) {
        auto* object = static_cast<CQXWS_Object*>(node->item);
        ClearObjectInstance(object);
        ClearObjectInstance(object->LinkedControl);
    }
}

struct BuildClasses {
    TypeId read;
    TypeId owner;
};

// Adding a control to an opened object reads its values through the painted object's ancestor
// and owns it by the painted object's group; the painted object itself reads through its own
// class, or through its ancestor while it is new or just inherited.
BuildClasses ChooseBuildClasses(CQXWS_ControlPainter* painter, TypeId classId, bool fromAncestor) {
    ClassTableRecord* table = TableOf(painter);
    if (CQXWS_Object* painted = painter->PaintedObject)
        return {QXVM_GetAncestorClass(table, painted->ClassId), QXVM_MakeTypeId(painted->GroupId, 0)};
    return {fromAncestor ? QXVM_GetAncestorClass(table, classId) : classId, classId};
}

HRESULT BuildVisual(CQXWS_ControlPainter* painter, QXVM_LIST list, RuntimeInstance* instance, WORD typeCode,
                    TypeId classId, BOOL newFlag, const BuildClasses& classes, CQXWS_Object** built) {
    ControlDefinition* definition = qxvm::NewControlDefinition(painter->Heap, TableOf(painter), instance, typeCode);
    if (definition == nullptr) return E_OUTOFMEMORY;
    if (IsContainerType(typeCode))
        definition->FirstChild = QXVM_CtlOp103(painter->Context->WindowContext, definition->Instance, 0);
    CQX_IfacePtr<CQXWS_Object> object = MakeObject(painter, typeCode);
    if (!object ||
        FAILED(object->InitFromDefinition(definition, newFlag, classes.read, QXVM_GroupWord(classes.owner), classId))) {
        DiscardObject(std::move(object), definition);
        return E_FAIL;
    }
    QXWS_BuildChildControls(painter, object.Get(), list, classes.read, classes.owner);
    *built = object.Detach();
    return S_OK;
}

HRESULT BuildNonVisual(CQXWS_ControlPainter* painter, RuntimeInstance* instance, WORD typeCode, TypeId classId,
                       BOOL newFlag, const BuildClasses& classes, CQXWS_Object** built) {
    CQX_IfacePtr<CQXWS_Object> object = MakeObject(painter, typeCode);
    if (!object ||
        FAILED(object->InitFromInstance(instance, newFlag, classes.read, QXVM_GroupWord(classes.owner), classId)))
        return E_FAIL;
    *built = object.Detach();
    return S_OK;
}

// A counterpart made from the control's ancestor class when the ancestor's objects offer none;
// null when the class gives no instance or no object.
CQXWS_Object* MakeFreshCounterpart(CQXWS_ControlPainter* painter, TypeId ancestorClass) {
    ClassTableRecord* table = TableOf(painter);
    if (QXVM_IsNoneClass(ancestorClass)) return nullptr;
    RuntimeInstance* instance = QXVM_CreateInstance(table, ancestorClass);
    if (instance == nullptr) return nullptr;
    const auto typeCode = static_cast<WORD>(QXVM_GetClassTypeCode(table, ancestorClass));
    CQX_IfacePtr<CQXWS_Object> object = MakeObject(painter, typeCode);
    if (object && FAILED(object->InitFromInstance(instance, FALSE, QXVM_NONE_ID, QXVM_NO_GROUP, ancestorClass)))
        object.Reset();
    QXVM_DestroyInstance(table, instance);
    ClearObjectInstance(object.Get());
    return object.Detach();
}

// Whether the ancestor's object pairs with the control, whose class has that ancestor class.
bool IsCounterpart(ClassTableRecord* table, const CQXWS_Object& ancestor, const CQXWS_Object& control, TypeId ancestorClass) {
    return QXVM_ClassOp2674(table, ancestor.ClassId, ancestorClass) || QX_StrICmp(ancestor.Name(), control.Name()) == 0;
}

}  // namespace

HRESULT QXWS_BuildObjectFromClass(CQXWS_ControlPainter* painter, QXVM_LIST list, TypeId classId, BOOL inheritFlag,
                                  BOOL /*openFlag*/, BOOL newFlag, UINT /*reserved*/, CQXWS_Object** object,
                                  RuntimeInstance** instance) {
    if (object != nullptr) *object = nullptr;
    if (instance != nullptr) *instance = nullptr;
    if (painter == nullptr || painter->Context == nullptr || list == nullptr) return E_POINTER;
    ClassTableRecord* table = TableOf(painter);
    QXWS_BuildModeScope mode(table);

    const bool fromAncestor = newFlag || inheritFlag;
    table->ErrorWord = 0;
    QXVM_ClassOp2866(table);
    RuntimeInstance* made = QXVM_CreateInstance(table, fromAncestor ? QXVM_GetAncestorClass(table, classId) : classId);
    if (made == nullptr || table->ErrorWord != 0) {
        if (made != nullptr) QXVM_DestroyInstance(table, made);
        ShowCreationFailure(painter, classId);
        return E_FAIL;
    }

    const BuildClasses classes = ChooseBuildClasses(painter, classId, fromAncestor);
    const WORD typeCode = static_cast<WORD>(QXVM_GetClassTypeCode(table, classId));
    CQXWS_Object* built = nullptr;
    // The application has no window either: it is built without a control record.
    const bool windowless = QXWS_IsNonVisualClass(painter->Context, classId) || typeCode == QXVM_CLASS_APPLICATION;
    HRESULT result = windowless
                         ? BuildNonVisual(painter, made, typeCode, classId, newFlag, classes, &built)
                         : BuildVisual(painter, list, made, typeCode, classId, newFlag, classes, &built);
    if (FAILED(result)) {
        QXVM_DestroyInstance(table, made);
        return result;
    }
    LockClassGroup(painter, built);
    QXVM_ListAppend(list, built);
    if (instance != nullptr) {
        *instance = made;
    } else {
        QXVM_DestroyInstance(table, made);
        ClearInstancePointers(list, built);
    }
    if (object != nullptr) *object = built;
    return S_OK;
}

void QXWS_BuildChildControls(CQXWS_ControlPainter* painter, CQXWS_Object* parent, QXVM_LIST list, TypeId readClass,
                             TypeId ownerClass) {
    if (parent == nullptr || parent->Definition == nullptr) return;
    RuntimeInstance* parentInstance = parent->Definition->Instance;
    // A control's instance goes once its object has read it: the objects made after it take its
    // room, where they would grow the heap while every control's instance waited for the end.
    // The chain of definitions was made in the control order of the parent's children.
    size_t place = 0;
    auto release = [&](RuntimeInstance* instance) {
        qxvm::DestroyChildInstance(TableOf(painter), parentInstance, instance, place++);
    };
    ControlDefinition** link = &parent->Definition->FirstChild;
    while (ControlDefinition* child = *link) {
        RuntimeInstance* instance = child->Instance;
        if (child->TypeCode == QXVM_CLASS_MDICLIENT) {
            parent->Main().MdiClientColor = child->BackColor;
            *link = child->NextSibling;
            FreeUnclaimed(child);
            release(instance);
            continue;
        }
        CQX_IfacePtr<CQXWS_Object> object = MakeObject(painter, static_cast<WORD>(child->TypeCode));
        if (!object ||
            FAILED(object->InitFromDefinition(child, FALSE, readClass, QXVM_GroupWord(ownerClass), QXVM_NONE_ID))) {
            *link = child->NextSibling;
            DiscardObject(std::move(object), child);
            release(instance);
            continue;
        }
        LockClassGroup(painter, object.Get());
        QXWS_BuildChildControls(painter, object.Get(), list, readClass, ownerClass);
        object->ParentObject = parent;
        QXVM_ListAppend(list, object.Detach());  // the list holds the object's reference
        child->Instance = nullptr;
        release(instance);
        link = &child->NextSibling;
    }
}

void QXWS_ClearInstancePointers(QXVM_LIST list, CQXWS_Object* extra) { ClearInstancePointers(list, extra); }

namespace {

// The fresh counterparts one linking made, by ancestor class and whether the control is
// inherited: the nested controls of one class share one (each holding a reference), as they
// would all be made alike; the painted object always gets its own.
class FreshCounterparts {
public:
    explicit FreshCounterparts(CQXWS_ControlPainter* painter) : painter_(painter) {}

    CQXWS_Object* For(const CQXWS_Object& control, TypeId ancestorClass, bool inherited) {
        const bool shareable = control.ParentObject != nullptr;
        if (shareable)
            for (const Made& made : made_)
                if (made.ancestorClass == ancestorClass && made.inherited == inherited) {
                    made.object->AddRef();
                    return made.object;
                }
        CQXWS_Object* object = MakeFreshCounterpart(painter_, ancestorClass);
        if (object != nullptr && shareable) made_.push_back({ancestorClass, inherited, object});
        return object;
    }

private:
    struct Made {
        TypeId ancestorClass;
        bool inherited;
        CQXWS_Object* object;  // borrowed: each control that links it holds a reference
    };
    CQXWS_ControlPainter* painter_;
    std::vector<Made> made_;
};

}  // namespace

void QXWS_LinkAncestorControls(CQXWS_ControlPainter* painter, QXVM_LIST ancestors, QXVM_LIST controls) {
    if (painter == nullptr || ancestors == nullptr || controls == nullptr) return;
    ClassTableRecord* table = TableOf(painter);
    FreshCounterparts fresh(painter);
    QXVM_ListFirst(ancestors);
    for (QXVM_ListNode* node = controls->first; node != nullptr; node = node->next) {
        auto* control = static_cast<CQXWS_Object*>(node->item);
        auto* candidate = ancestors->cursor != nullptr ? static_cast<CQXWS_Object*>(ancestors->cursor->item) : nullptr;
        const bool inherited = QXVM_IsInheritedClass(table, control->ClassId);
        const TypeId ancestorClass = QXVM_GetAncestorClass(table, control->ClassId);
        CQXWS_Object* counterpart = nullptr;
        if (candidate != nullptr && IsCounterpart(table, *candidate, *control, ancestorClass)) {
            counterpart = static_cast<CQXWS_Object*>(QXVM_ListRemove(ancestors));
        } else {
            counterpart = fresh.For(*control, ancestorClass, inherited);
        }
        if (control->LinkedControl != nullptr) QXWS_ObjectControlDelete(painter, control->LinkedControl, FALSE);
        control->LinkedControl = counterpart;
        control->NamesChanged();
        if (inherited) {
            control->BindingFlags |= QXWS_BIND_INHERITED;
            QXWS_NoteControlPlace(control);
            if (counterpart != nullptr) counterpart->BindingFlags |= QXWS_BIND_INHERITED;
        }
    }
}
