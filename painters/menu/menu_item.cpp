/*
 * Keeps one node of a menu tree: its class in the class table, the type object that holds its
 * property values, and its links to parent, children and siblings. Loading and creation follow the
 * same path: find or make the class, bind the type object, fill in the values, then subscribe to
 * the simple properties. From then on a property change arrives at the item as a notification, may
 * move it among its siblings, and is passed on over the notify bus. Parents own their children
 * through the sibling chain, and reference counts play no part in lifetime. The list of
 * subscriptions must be emptied before the type object is replaced or dropped.
 */
#include "painters/menu/menu_item.h"

#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/types/name_atoms.h"
#include "painters/menu/menu_model.h"
#include "painters/menu/menu_painter.h"
#include "platform/qxvm/qxvm.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Raised by the constructor and lowered by the destructor, so it counts the items alive in the
// whole process, not those of one menu.
std::atomic<LONG> g_liveItems{0};

// Bounds only the checks against the library list and the groups in MakeUniqueName; the search for
// a name free in the tree has no limit of its own.
constexpr int kMaxNameAttempts = 1000;
constexpr UINT kItemArray = 9;  // the attribute of a menu instance that holds its items

struct ObjectTypeName {
    UINT typeCode;
    const char* name;
};
constexpr ObjectTypeName kObjectTypes[] = {{QXVM_CLASS_MENU, "MENU"}, {QXVM_CLASS_MENUCASCADE, "MENUCASCADE"}};

// The target must hold QXWS_MENU_NAME_SIZE bytes. Longer text is cut but still terminated, and
// null is stored as an empty text.
void CopyName(char* to, const char* from) {
    std::snprintf(to, QXWS_MENU_NAME_SIZE, "%s", from == nullptr ? "" : from);
}

// Compares exactly, case included. With a count of 0 the list pointer is not touched, so it may
// then be null.
bool InList(const char* const* names, DWORD count, const char* name) {
    for (DWORD i = 0; i < count; ++i)
        if (std::strcmp(names[i], name) == 0) return true;
    return false;
}

// The item instances of a run-time instance's item array, by element (null for an empty one).
std::vector<RuntimeInstance*> ItemInstances(ClassTableRecord* table, RuntimeInstance* instance) {
    DWORD count = 0;
    AttributeArray* items = QXVM_GetArrayAttr(table, instance, kItemArray, &count);
    std::vector<RuntimeInstance*> elements;
    // Array elements are numbered from 1, the vector from 0: element 1 lands at index 0. Empty
    // elements are kept as null so that the index still tells the position.
    for (DWORD element = 1; element <= count; ++element)
        elements.push_back(static_cast<RuntimeInstance*>(const_cast<void*>(QXVM_GetArrayElement(table, items, element, nullptr))));
    return elements;
}

}  // namespace

CQXWS_MenuItem::CQXWS_MenuItem(IQXWS_ServiceContainer* services)
    : ClassId(QXVM_MakeTypeId(0, QXVM_CLASS_NONE)), services_(services) {
    ++g_liveItems;
}

// Subscriptions end first, while the type object still keeps the members alive. The item does not
// take itself out of its parent's chain, so whoever deletes a linked item must call Unlink
// beforehand.
CQXWS_MenuItem::~CQXWS_MenuItem() {
    UnadviseMembers();
    while (CQXWS_MenuItem* child = FirstChild) {
        // The head moves on before the delete, since the child's NextSibling cannot be read
        // afterwards. Each child deletes its own subtree in the same way.
        FirstChild = child->NextSibling;
        delete child;  // by hand: an item owns its children through the plain links of the sibling chain
    }
    TypeObject.Reset();
    --g_liveItems;
}

LONG CQXWS_MenuItem::LiveCount() { return g_liveItems; }

HRESULT CQXWS_MenuItem::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // The sink is the one interface handed out, and it also answers for IUnknown, so both requests
    // yield the same pointer.
    if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, IID_IQXWS_PropertyNotifySink)) return E_NOINTERFACE;
    *object = static_cast<IQXWS_PropertyNotifySink*>(this);
    AddRef();
    return S_OK;
}

// Only a count: reaching 0 deletes nothing, and a held reference does not keep the item alive. The
// parent's destructor or the tree's owner decides that.
ULONG CQXWS_MenuItem::AddRef() { return ULONG(++references_); }
ULONG CQXWS_MenuItem::Release() { return ULONG(--references_); }

CQXWS_MenuModel* CQXWS_MenuItem::Model() const { return QXWS_MenuModelOf(services_); }

CQX_IfacePtr<IQXWS_TypeInfoService> CQXWS_MenuItem::TypeInfo() const {
    return QueryServiceAs<IQXWS_TypeInfoService>(services_, IID_IQXWS_TypeInfoService);
}

CQX_IfacePtr<IQXWS_NotifyBus> CQXWS_MenuItem::Bus() const {
    return QueryServiceAs<IQXWS_NotifyBus>(services_, IID_IQXWS_NotifyBus);
}

// Asks about the class of the whole menu, not about this item's Inherited flag. It is false
// without a model, which turns off all the reordering of shifted items.
bool CQXWS_MenuItem::MenuIsInherited() const {
    CQXWS_MenuModel* model = Model();
    return model != nullptr && QXVM_IsInheritedClass(model->ClassTable, model->MenuClassId);
}

// A type code that is not in the table leaves ObjectType as it was.
void CQXWS_MenuItem::SetObjectTypeFor(UINT typeCode) {
    for (const ObjectTypeName& type : kObjectTypes)
        if (type.typeCode == typeCode) CopyName(ObjectType, type.name);
}

HRESULT CQXWS_MenuItem::BindTypeObject(TypeId id) {
    auto typeInfo = TypeInfo();
    IQXWS_PropertyCollection* type = nullptr;
    // On failure the previous TypeObject stays bound. On success the reference that came with the
    // pointer is taken over without another AddRef.
    if (!typeInfo || FAILED(typeInfo->GetTypeObject(id, &type)) || type == nullptr) return E_FAIL;
    TypeObject = QX_Adopt(type);
    return S_OK;
}

// ---- Binding ----

HRESULT CQXWS_MenuItem::InitFromClass(ClassTableRecord* table, WORD group, RuntimeInstance* instance,
                                      const char* className) {
    // A given class name takes precedence; otherwise the name comes from the instance's own class.
    // Either way the class is then looked up by that name in the given group.
    const char* name = className != nullptr ? className : QXVM_GetClassName(table, QXVM_GetInstanceClass(table, instance));
    if (name == nullptr) return E_FAIL;
    std::string kept = name;  // the class table's text may move with the next query
    ClassId = QXVM_FindClassInGroup(table, group, kept.c_str());
    if (QXVM_IsNoneClass(ClassId)) return E_FAIL;
    SetObjectTypeFor(QXVM_GetClassTypeCode(table, ClassId));
    Inherited = QXVM_IsInheritedClass(table, ClassId) ? 1 : 0;
    CopyName(Name, QXVM_GetClassName(table, ClassId));
    if (FAILED(BindTypeObject(ClassId))) return E_FAIL;
    if (auto values = QueryAs<IQXWS_ClassInstance>(TypeObject.Get())) values->LoadFromInstance(instance);
    // Subscribing comes after the values are loaded, so the load does not reach this item as a
    // series of property changes.
    AdviseMembers();
    return S_OK;
}

HRESULT CQXWS_MenuItem::LoadChildren(ClassTableRecord* table, WORD group, RuntimeInstance* instance) {
    std::vector<RuntimeInstance*> elements = ItemInstances(table, instance);
    // Counts the array's elements, including empty ones and those that fail to load below, so it
    // can exceed the number of children actually linked.
    ChildCount = UINT(elements.size());
    for (size_t index = 0; index < elements.size(); ++index) {
        if (elements[index] == nullptr) continue;
        // The pointer frees the child, with any subtree it has loaded, on each early continue;
        // release hands it to the chain only once everything has succeeded.
        std::unique_ptr<CQXWS_MenuItem> child(new CQXWS_MenuItem(services_));
        if (child == nullptr) continue;
        child->Loaded = 1;
        child->Parent = this;
        if (FAILED(child->InitFromClass(table, group, elements[index], nullptr))) continue;
        // Stays FALSE when the property cannot be read, so such an item counts as not shifted.
        BOOL shifted = FALSE;
        child->GetBoolProperty(QXWS_Atom(QXWS_PropertyAtom::ShiftToRight), &shifted);
        // Stored strictly as 0 or 1, because OnPropertyChanged compares it with a value reduced to
        // 0 or 1.
        child->ShiftToRight = shifted ? 1 : 0;
        if (FAILED(child->LoadChildren(table, group, elements[index]))) continue;
        // The position follows the array, not the chain, so gaps remain: with elements A, empty, C
        // the children get positions 1 and 3.
        child->Position = UINT(index + 1);
        AppendChild(child.release());
    }
    // The chain is in array order up to here. Only in a menu of an inherited class do the shifted
    // items then get places of their own.
    if (!MenuIsInherited()) return S_OK;
    CQXWS_MenuItem* firstMoved = nullptr;
    CQXWS_MenuItem* walk = FirstChild;
    for (UINT visited = 0; walk != nullptr && visited < ChildCount; ++visited) {
        // Taken before PlaceShifted, which relinks the item and changes its NextSibling.
        CQXWS_MenuItem* next = walk->NextSibling;
        if (walk->ShiftToRight && walk->PlaceShifted()) {
            if (firstMoved == nullptr) firstMoved = walk;
        }
        walk = next;
        // Reaching the first moved item again means the original chain is done. With A, B shifted,
        // C: B goes behind C, the walk continues at C, and C's next is B, so it stops.
        if (walk != nullptr && walk == firstMoved) break;
    }
    return S_OK;
}

HRESULT CQXWS_MenuItem::InitNew(ClassTableRecord* table, const char* library, WORD typeCode) {
    if (typeCode == 0) typeCode = QXVM_CLASS_MENU;
    SetObjectTypeFor(typeCode);
    MakeUniqueName(library, Name, table);
    // Parent must be set before the call: the new class is requested with the parent's group and
    // class words.
    if (Parent == nullptr) return E_FAIL;
    ClassId = QXVM_ClassOp2024(table, QXVM_GroupWord(Parent->ClassId), Name, typeCode, QXVM_ClassWord(Parent->ClassId));
    if (QXVM_IsNoneClass(ClassId)) return E_FAIL;
    RuntimeInstance* defaults = QXVM_ClassOp2501(table, typeCode);
    HRESULT bound = BindTypeObject(ClassId);
    if (SUCCEEDED(bound) && defaults != nullptr)
        if (auto values = QueryAs<IQXWS_ClassInstance>(TypeObject.Get())) values->LoadFromInstance(defaults);
    // Given back before the result is checked, so a failed bind does not leave the defaults
    // instance behind.
    QXVM_DestroyInstance(table, defaults);
    if (FAILED(bound)) return E_FAIL;
    AdviseMembers();
    return S_OK;
}

// ---- Names ----

BOOL CQXWS_MenuItem::MakeUniqueName(const char* library, char* name, ClassTableRecord* table) {
    // The candidate is built directly in name, which needs at least 32 bytes. With prefix m_, m_1
    // used in the tree and m_2 in the library's list, the search skips m_1, rejects m_2 and tries
    // m_3. After a FALSE return, name holds a last candidate that was not checked against the list
    // or the groups.
    CQXWS_MenuModel* model = Model();
    const char* prefix = model != nullptr ? model->ItemPrefix : "m_";
    int number = 0;
    auto nextPassing = [&] {
        // The number goes on rising across calls, so a rejected candidate is not tried again.
        do {
            std::snprintf(name, 32, "%s%d", prefix, ++number);
        } while (!IsNameUnique(name, nullptr) || !IsNotAncestorName(name));
    };
    nextPassing();
    DWORD count = 0;
    const char** entries = QXVM_ClassOp2127(table, QXVM_CLASS_MENU, &count, library);
    BOOL passed = FALSE;
    for (int attempt = 0; attempt < kMaxNameAttempts && !passed; ++attempt) {
        // A name is also taken when a group called after it exists, as m_2.men would be for m_2.
        std::string group = std::string(name) + ".men";
        if (InList(entries, count, name) || QXVM_FindGroupByName(table, group.c_str()) != QXVM_NO_GROUP) {
            nextPassing();
            continue;
        }
        passed = TRUE;
    }
    // The list is needed by each attempt, so it is released only after the loop, whether or not a
    // name passed.
    QXVM_ContextFree(table, entries);
    return passed;
}

BOOL CQXWS_MenuItem::IsNameUnique(const char* name, CQXWS_MenuItem* start) const {
    // A null start means the whole tree from the root; without a model nothing is compared and the
    // name passes.
    if (start == nullptr) {
        CQXWS_MenuModel* model = Model();
        start = model != nullptr ? model->RootItem.get() : nullptr;
    }
    for (CQXWS_MenuItem* walk = start; walk != nullptr; walk = walk->NextSibling) {
        // The item's own name is no conflict, but its descendants are still compared.
        if (walk != this && std::strcmp(walk->Name, name) == 0) return FALSE;
        // The test for a first child is essential: passing null down would start again at the root
        // and recurse without end.
        if (walk->FirstChild != nullptr && !IsNameUnique(name, walk->FirstChild)) return FALSE;
    }
    return TRUE;
}

BOOL CQXWS_MenuItem::IsNotAncestorName(const char* name) const {
    CQXWS_MenuModel* model = Model();
    if (model == nullptr) return TRUE;
    ClassTableRecord* table = model->ClassTable;
    // Starts at the ancestor of the menu's class, so the menu's own name is not compared, and ends
    // at the first class of the system group or at the end of the chain.
    for (TypeId ancestor = QXVM_GetAncestorClass(table, model->MenuClassId);
         !QXVM_IsNoneClass(ancestor) && QXVM_GroupWord(ancestor) != table->SystemGroup;
         ancestor = QXVM_GetAncestorClass(table, ancestor)) {
        const char* ancestorName = QXVM_GetClassName(table, ancestor);
        if (ancestorName != nullptr && std::strcmp(ancestorName, name) == 0) return FALSE;
    }
    return TRUE;
}

// ---- Watching the properties ----

void CQXWS_MenuItem::AdviseMembers() {
    // Appends to the existing list without clearing it, so an item that is already subscribed must
    // go through UnadviseMembers first.
    if (!TypeObject) return;
    void* found = nullptr;
    if (FAILED(TypeObject->EnumMembers(IID_IQXWS_NotifySource, &found)) || found == nullptr) return;
    auto members = QX_Adopt(static_cast<IEnumUnknown*>(found));
    IUnknown* member = nullptr;
    while (members->Next(1, &member, nullptr) == S_OK && member != nullptr) {
        // Releases the enumerator's reference at the end of each pass, also on continue. The node
        // below keeps a bare pointer, so the type object has to keep the member alive.
        auto held = QX_Adopt(member);
        auto property = QueryAs<IQXWS_Property>(member);
        if (!property) continue;
        void* type = nullptr;
        // A member whose type can itself enumerate members is skipped; one that has no such type
        // is watched.
        if (SUCCEEDED(property->QueryTypeInterface(IID_IQXWS_PropertyCollection, &type)) && type != nullptr) {
            auto typeObject = QX_Adopt(static_cast<IQXWS_PropertyCollection*>(type));
            CQX_IfacePtr<IUnknown> typeMembers;
            if (SUCCEEDED(typeObject->EnumMembers(IID_IUnknown, reinterpret_cast<void**>(typeMembers.Receive()))) &&
                typeMembers)
                continue;  // a property of a class type: not a simple value
        }
        // The plain cast relies on the enumeration having been asked for IID_IQXWS_NotifySource.
        auto* source = static_cast<IQXWS_NotifySource*>(member);
        DWORD_PTR cookie = 0;
        if (FAILED(source->Advise(IID_IQXWS_PropertyNotifySink, static_cast<IQXWS_PropertyNotifySink*>(this), &cookie)))
            continue;
        void* block = QXVM_New(sizeof(AdviseNode));
        if (block == nullptr) {
            // Without a node the cookie would be lost and the subscription could never be ended,
            // so it is undone at once.
            source->Unadvise(cookie);
            continue;
        }
        // Added at the tail; the first node also becomes the head. The memory comes from QXVM_New
        // and must go back through QXVM_Delete.
        auto* node = new (block) AdviseNode{nullptr, adviseTail_, source, cookie};
        (adviseTail_ != nullptr ? adviseTail_->next : adviseHead_) = node;
        adviseTail_ = node;
    }
}

void CQXWS_MenuItem::UnadviseMembers() {
    while (AdviseNode* node = adviseHead_) {
        // The node leaves the list and its contents are copied out before it is freed, so the
        // outside call to Unadvise finds the list already consistent.
        adviseHead_ = node->next;
        IQXWS_NotifySource* source = node->source;
        DWORD_PTR cookie = node->cookie;
        QXVM_Delete(node);
        source->Unadvise(cookie);
    }
    // Otherwise the next AdviseMembers would link its first node to a freed one.
    adviseTail_ = nullptr;
}

// Covers this item and all its descendants but not its siblings. It is the step needed before
// RebindTree.
void CQXWS_MenuItem::UnadviseTree() {
    UnadviseMembers();
    for (CQXWS_MenuItem* child = FirstChild; child != nullptr; child = child->NextSibling) child->UnadviseTree();
}

void CQXWS_MenuItem::RebindTree(ClassTableRecord* table, WORD group) {
    // Finds the class again by the stored name, as class ids belong to a table and group. Run
    // UnadviseTree first: binding replaces the type object while old nodes would still point at
    // its members.
    ClassId = QXVM_FindClassInGroup(table, group, Name);
    BindTypeObject(ClassId);
    AdviseMembers();
    for (CQXWS_MenuItem* child = FirstChild; child != nullptr; child = child->NextSibling) child->RebindTree(table, group);
}

HRESULT CQXWS_MenuItem::OnPropertyChanged(IQXWS_Property* property) {
    if (property == nullptr) return E_POINTER;
    IQXVM_String* name = nullptr;
    if (FAILED(property->GetName(&name))) name = nullptr;
    // Holds the name until the method returns, so the pointer inside the broadcast change stays
    // valid for its receivers.
    auto heldName = QX_Adopt(name);
    // Any other property needs no relinking here and is announced as a visible change straight
    // away.
    if (QX_TextOf(name) != "ShiftToRight") {
        BroadcastChange(name, true);
        return S_OK;
    }
    LONG value = 0;
    // A repeated value ends here without a broadcast: with ShiftToRight at 1, a property value of
    // -1 reduces to 1 and counts as unchanged.
    if (FAILED(property->GetBool(&value)) || UINT(value != 0) == ShiftToRight) return S_OK;
    ShiftToRight = value != 0;
    // Both return FALSE when the menu is not inherited; the flag has then changed but no place
    // has, and only QXWSN_MODIFIED goes out.
    BOOL moved = ShiftToRight ? PlaceShifted() : PlaceUnshifted();
    BroadcastChange(name, moved != FALSE);
    return S_OK;
}

// A change that moved or restyled the item goes out as QXWSN_MENUITEMCHANGED, one that changed
// nothing visible as QXWSN_MODIFIED.
void CQXWS_MenuItem::BroadcastChange(IQXVM_String* name, bool changed) {
    auto bus = Bus();
    if (!bus) return;
    if (!changed) {
        bus->Broadcast(nullptr, QXWSN_MODIFIED, 0, 0);
        return;
    }
    // The record lives on the stack, so receivers may use the pointer only while Broadcast runs.
    QXWS_MenuItemChange change{this, name};
    bus->Broadcast(nullptr, QXWSN_MENUITEMCHANGED, reinterpret_cast<WPARAM>(&change), 0);
}

// ---- Places of ShiftToRight items ----

void CQXWS_MenuItem::Unlink() {
    // Only the neighbours and the parent's head are changed. The item keeps its old sibling
    // pointers until LinkAfter overwrites both, so it should be linked again before its chain is
    // walked.
    if (PrevSibling != nullptr) PrevSibling->NextSibling = NextSibling;
    else if (Parent != nullptr && Parent->FirstChild == this) Parent->FirstChild = NextSibling;
    if (NextSibling != nullptr) NextSibling->PrevSibling = PrevSibling;
}

void CQXWS_MenuItem::LinkAfter(CQXWS_MenuItem* previous) {
    // Expects an unlinked item with Parent already set. A null previous makes it the first child.
    PrevSibling = previous;
    if (previous == nullptr) {
        NextSibling = Parent != nullptr ? Parent->FirstChild : nullptr;
        if (Parent != nullptr) Parent->FirstChild = this;
    } else {
        NextSibling = previous->NextSibling;
        previous->NextSibling = this;
    }
    if (NextSibling != nullptr) NextSibling->PrevSibling = this;
}

// When next is the first child its PrevSibling is null, and LinkAfter then puts the item at the
// head.
void CQXWS_MenuItem::LinkBefore(CQXWS_MenuItem* next) { LinkAfter(next->PrevSibling); }

// Sets the parent and the links only; Position and ChildCount are left to the caller.
void CQXWS_MenuItem::AppendChild(CQXWS_MenuItem* child) {
    child->Parent = this;
    CQXWS_MenuItem* last = FirstChild;
    while (last != nullptr && last->NextSibling != nullptr) last = last->NextSibling;
    child->LinkAfter(last);
}

// Negative n gives the last sibling, 0 the item itself, and a number past the end gives null.
CQXWS_MenuItem* CQXWS_MenuItem::GetSiblingAt(int n) {
    CQXWS_MenuItem* walk = this;
    if (n < 0) {
        while (walk->NextSibling != nullptr) walk = walk->NextSibling;
        return walk;
    }
    for (; walk != nullptr && n > 0; --n) walk = walk->NextSibling;
    return walk;
}

// Inserts the (unlinked) item among this parent's children, walking from walkStart: a sibling
// counts when countAll or it is inherited; the item goes before the first counting sibling whose
// position is above its own, or after one whose next sibling's position is above its own. The
// last sibling visited when nothing fitted (the item is then not linked), else 0.
CQXWS_MenuItem* CQXWS_MenuItem::InsertAmong(CQXWS_MenuItem* item, CQXWS_MenuItem* walkStart, bool countAll) {
    CQXWS_MenuItem* last = nullptr;
    for (CQXWS_MenuItem* walk = walkStart; walk != nullptr; walk = walk->NextSibling) {
        last = walk;
        if (!countAll && !walk->Inherited) continue;
        // Null reports that the item has been linked. Equal positions match neither test, so the
        // walk goes on.
        if (item->Position < walk->Position) return item->LinkBefore(walk), nullptr;
        // The next sibling is compared whether it counts or not. An inherited item at 4, with
        // inherited 2 followed by own 3 and own 6, fails at 2 because 3 is not above 4; the own
        // ones are skipped, and 6 is returned with the item still unlinked.
        if (item->Position > walk->Position &&
            (walk->NextSibling == nullptr || walk->NextSibling->Position > item->Position))
            return item->LinkAfter(walk), nullptr;
    }
    return last;
}

BOOL CQXWS_MenuItem::PlaceShifted() {
    if (Parent == nullptr || !MenuIsInherited()) return FALSE;
    // Unlinked before the search, so that the item cannot be found as its own anchor.
    Unlink();
    CQXWS_MenuItem* ownShifted = nullptr;
    CQXWS_MenuItem* inheritedShifted = nullptr;
    // Remembers the first shifted sibling of each kind, which is where that group's walk begins.
    for (CQXWS_MenuItem* walk = Parent->FirstChild; walk != nullptr; walk = walk->NextSibling) {
        if (!walk->ShiftToRight) continue;
        if (walk->Inherited && inheritedShifted == nullptr) inheritedShifted = walk;
        if (!walk->Inherited && ownShifted == nullptr) ownShifted = walk;
    }
    // Inherited items take their place among the inherited shifted ones, own items among the
    // own shifted ones; without such a group the walk counts nothing and only finds the end.
    CQXWS_MenuItem* anchor = Inherited ? inheritedShifted : ownShifted;
    CQXWS_MenuItem* last = anchor != nullptr ? Parent->InsertAmong(this, anchor, !Inherited)
                                             : (Parent->FirstChild != nullptr ? Parent->FirstChild->GetSiblingAt(-1) : nullptr);
    // An anchor with no last sibling means InsertAmong has already linked the item.
    if (anchor != nullptr && last == nullptr) return TRUE;
    // Inherited shifted items stay ahead of the own shifted ones. In the other case last may be
    // null, when the item was the only child, and it becomes the first child again.
    if (Inherited && ownShifted != nullptr) LinkBefore(ownShifted);
    else LinkAfter(last);
    return TRUE;
}

BOOL CQXWS_MenuItem::PlaceUnshifted() {
    if (Parent == nullptr || !MenuIsInherited()) return FALSE;
    // Searched while the item is still linked, because the search uses its present place as a
    // stopping point. The result is never the item itself, so it remains valid after Unlink.
    CQXWS_MenuItem* predecessor = FindUnshiftedPredecessor();
    Unlink();
    LinkAfter(predecessor);
    return TRUE;
}

CQXWS_MenuItem* CQXWS_MenuItem::FindUnshiftedPredecessor() const {
    // A null result means the head of the chain, which is where position 1 belongs.
    if (Position == 1 || Parent == nullptr) return nullptr;
    // First choice is the sibling numbered directly before this one, provided it is not shifted
    // itself.
    for (CQXWS_MenuItem* walk = Parent->FirstChild; walk != nullptr; walk = walk->NextSibling)
        if (walk != this && walk->Position + 1 == Position) {
            if (!walk->ShiftToRight) return walk;
            break;
        }
    // Otherwise the last of the unshifted siblings at the head of the chain. For item 3 in the
    // chain 1, 2 shifted, 3, the walk stops at 2 and returns 1, giving 1, 3, 2.
    CQXWS_MenuItem* last = nullptr;
    // The test for this is needed besides the flag: OnPropertyChanged has already cleared
    // ShiftToRight, so the flag would not stop the walk here.
    for (CQXWS_MenuItem* walk = Parent->FirstChild; walk != nullptr && walk != this && !walk->ShiftToRight;
         walk = walk->NextSibling)
        last = walk;
    return last;
}

// ---- Property accessors ----

template <typename Interface>
CQX_IfacePtr<Interface> CQXWS_MenuItem::Member(NameAtom atom) const {
    // The accessors below reach their property through this lookup. It gives an empty pointer
    // without a type object, for a null atom or for an unknown member, and the callers turn that
    // into E_FAIL.
    void* found = nullptr;
    if (!TypeObject || atom == nullptr || FAILED(TypeObject->FindMember(atom, *kQX_InterfaceId<Interface>, &found)))
        found = nullptr;
    return QX_Adopt(static_cast<Interface*>(found));
}

HRESULT CQXWS_MenuItem::SetStringProperty(NameAtom atom, IQXVM_String* value) {
    auto member = Member<IQXWS_PropertyValue>(atom);
    return member ? member->SetValue(value) : E_FAIL;
}

HRESULT CQXWS_MenuItem::SetTextProperty(NameAtom atom, const char* text) {
    CQX_StringPtr value = QX_MakeString(text);
    return value ? SetStringProperty(atom, value.Get()) : E_OUTOFMEMORY;
}

HRESULT CQXWS_MenuItem::SetLongProperty(NameAtom atom, LONG value) {
    auto member = Member<IQXWS_PropertyValue>(atom);
    return member ? member->SetLong(value) : E_FAIL;
}

// Both widen by value: SHORT -1 stays -1, and USHORT 65535 stays 65535.
HRESULT CQXWS_MenuItem::SetShortProperty(NameAtom atom, SHORT value) { return SetLongProperty(atom, LONG(value)); }
HRESULT CQXWS_MenuItem::SetUShortProperty(NameAtom atom, USHORT value) { return SetLongProperty(atom, LONG(value)); }

HRESULT CQXWS_MenuItem::SetBoolProperty(NameAtom atom, BOOL value) {
    auto member = Member<IQXWS_PropertyValue>(atom);
    // Any nonzero BOOL is stored as 1.
    return member ? member->SetBool(value ? 1 : 0) : E_FAIL;
}

HRESULT CQXWS_MenuItem::GetStringProperty(NameAtom atom, CQX_StringPtr& value) {
    auto member = Member<IQXWS_Property>(atom);
    if (!member) return E_FAIL;
    IQXVM_String* text = nullptr;
    HRESULT result = member->GetValue(&text);
    // The caller's pointer is replaced only on success; after a failure it still holds what it
    // held before.
    if (SUCCEEDED(result)) value = QX_Adopt(text);
    return result;
}

HRESULT CQXWS_MenuItem::GetTextProperty(NameAtom atom, char* buffer, size_t size) {
    CQX_StringPtr value;
    HRESULT result = GetStringProperty(atom, value);
    // Text that does not fit is cut to the buffer. With a null buffer or size 0 the result only
    // tells whether the property could be read.
    if (SUCCEEDED(result) && buffer != nullptr && size != 0) QX_StrCpyBounded(buffer, size, QX_TextOf(value.Get()).c_str());
    return result;
}

HRESULT CQXWS_MenuItem::GetLongProperty(NameAtom atom, LONG* value) {
    auto member = Member<IQXWS_Property>(atom);
    if (!member) return E_FAIL;
    LONG read = 0;
    HRESULT result = member->GetLong(&read);
    if (SUCCEEDED(result) && value != nullptr) *value = read;
    return result;
}

HRESULT CQXWS_MenuItem::GetShortProperty(NameAtom atom, SHORT* value) {
    LONG read = 0;
    HRESULT result = GetLongProperty(atom, &read);
    // Keeps the low 16 bits without a range check, so a stored 40000 comes back as -25536.
    if (SUCCEEDED(result) && value != nullptr) *value = SHORT(read);
    return result;
}

HRESULT CQXWS_MenuItem::GetULongFromTextProperty(NameAtom atom, ULONG* value) {
    CQX_StringPtr text;
    HRESULT result = GetStringProperty(atom, text);
    // Reads the leading decimal digits only: 12abc gives 12, and text that starts with no number
    // gives 0, still with a success result.
    if (SUCCEEDED(result) && value != nullptr) *value = ULONG(std::strtoul(QX_TextOf(text.Get()).c_str(), nullptr, 10));
    return result;
}

HRESULT CQXWS_MenuItem::GetBoolProperty(NameAtom atom, BOOL* value) {
    auto member = Member<IQXWS_Property>(atom);
    if (!member) return E_FAIL;
    LONG read = 0;
    HRESULT result = member->GetBool(&read);
    if (SUCCEEDED(result) && value != nullptr) *value = read != 0;
    return result;
}

HRESULT CQXWS_MenuItem::GetTextLabel(CQX_StringPtr& label) {
    CQX_StringPtr text;
    HRESULT result = GetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Text), text);
    if (FAILED(result)) return result;
    std::string whole = QX_TextOf(text.Get());
    // Splits at the last tab, so earlier tabs stay in the label: Open, tab, Ctrl+O gives Open.
    // Without a tab the whole text is the label.
    size_t tab = whole.rfind('\t');
    label = QX_MakeString(tab == std::string::npos ? whole : whole.substr(0, tab));
    return label ? S_OK : E_OUTOFMEMORY;
}

HRESULT CQXWS_MenuItem::GetShortcutText(CQX_StringPtr& shortcut) {
    CQX_StringPtr text;
    HRESULT result = GetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Text), text);
    if (FAILED(result)) return result;
    std::string whole = QX_TextOf(text.Get());
    size_t tab = whole.rfind('\t');
    // The counterpart of GetTextLabel, taking what follows the same last tab: Ctrl+O in that
    // example. Without a tab the result is an empty string and still a success.
    shortcut = QX_MakeString(tab == std::string::npos ? std::string() : whole.substr(tab + 1));
    return shortcut ? S_OK : E_OUTOFMEMORY;
}
