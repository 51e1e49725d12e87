// CQXWS_Object: the root of every design-time object, the painter's stand-in for one control,
// drawn shape or system object. It binds itself to its class in the run-time class table,
// holds that class's property collection (the class type object), listens to every property of
// the collection through its IQXWS_PropertyNotifySink and applies each change by name to itself
// (SetProperty). The per-type classes override the virtual operations after the window base's.
//
// Ownership: the object is counted; the create functions hand it out with one reference and
// the last Release ends it (the window base's auto-delete is cleared, so the object does not
// end with a window). It holds one reference on the service container, the controls painter
// and the property collection (of a class whose type object it has not needed yet, none until
// that is made), owns its heap texts (on the painter's context heap), its frame
// brush, its advise nodes and its lock on LockedGroup. Its properties are advised but not
// referenced: the collection keeps its members alive.
//
// Field names: the bit words are AttributeFlags, BindingFlags and FrameFlags; the object's
// rectangle is CachedRect, its group lock LockedGroup and a main object's caption Texts().Title.
// A non-visual object's text attribute 0 is kept in Texts().InstanceName and the heap text
// Main().InstanceText holds the further instance text some classes keep; the same fields go by
// other names elsewhere (AttrFlags, StateFlags, KindFlags, OutlineRect, GroupLock, FrameTitle),
// which are not used here.
#pragma once

#include "framework/controls/controls_painter.h"
#include "platform/ole/iface_ptr.h"
#include "framework/module/window_base.h"
#include "framework/types/member_interfaces.h"
#include "framework/types/name_atoms.h"
#include "framework/types/property_notify_guard.h"
#include "platform/qxdev/property_source.h"
#include "platform/qxvm/qxvm.h"
#include "surface/objects/object_name.h"
#include "surface/objects/property_entry_holder.h"
#include "surface/objects/tag_texts.h"

#include <memory>

struct FormRecord;
struct IQXWS_TypeInfoService;

// AttributeFlags bits that the root and its callers read.
enum QXWS_AttributeFlag : DWORD {
    QXWS_ATTR_VISIBLE = 0x1,
    QXWS_ATTR_ENABLED = 0x2,
    QXWS_ATTR_POINTER = 0x20,
    QXWS_ATTR_FONT = 0x40,
    QXWS_ATTR_OWN_TEXT = 0x100,
    QXWS_ATTR_ENABLED_SUPPORTED = 0x200,
};

// BindingFlags bits set by BindClass.
enum QXWS_BindingFlag : DWORD {
    QXWS_BIND_INHERITED = 0x2,  // the control comes from the ancestor class: its stacking place is fixed
    QXWS_BIND_IN_GROUP = 0x80,
    QXWS_BIND_TAB_PAGE_NO_GROUP = 0x80000,
    QXWS_BIND_NESTED = 0x100000,
    QXWS_BIND_TAB_PAGE_IN_GROUP = 0x200000,
    QXWS_BIND_OWN_GROUP = 0x20000000,
};

// FrameFlags bits of the root and of the classes without a window.
enum QXWS_FrameFlag : DWORD {
    QXWS_FRAME_VISIBLE = 0x2,
    QXWS_FRAME_MDI = 0x4 | 0x8,  // a window that is an MDI frame (either bit)
    QXWS_FRAME_DRAG_AUTO = 0x10,
    QXWS_FRAME_INHERITED = 0x80,
    // The kind of a main object's class, set by the per-type constructors.
    QXWS_FRAME_WINDOW = 0x100,
    QXWS_FRAME_CUSTOM_VISUAL = 0x200,
    QXWS_FRAME_STANDARD_VISUAL = 0x400,
    QXWS_FRAME_TAB = 0x800,
    QXWS_FRAME_EXTERNAL_VISUAL = 0x1000,
    QXWS_FRAME_CUSTOM_CLASS = 0x2000,
    QXWS_FRAME_NON_VISUAL = 0x8000,
};

constexpr size_t QXWS_TITLE_FIELD = 260;  // Title

class CQXWS_ClassTypeObject;

// A name that many objects repeat (the ancestor class's): one shared string object held for it,
// read as a C text, the empty text while none is set. A name longer than a name field is cut as
// copying it into one would.
class CQXWS_SharedName {
public:
    CQXWS_SharedName& operator=(const char* text);
    const char* Text() const;
    operator const char*() const { return Text(); }
    // Equal texts: shared string objects of one text are one object, so comparing the objects held
    // compares the texts.
    bool operator==(const CQXWS_SharedName& other) const { return held_.Get() == other.held_.Get(); }

private:
    CQX_IfacePtr<IQXVM_String> held_;  // null: the empty text
};

// The texts only a painter's main object or a non-visual object fills in. A window's controls
// seldom need them, so each object makes its record when it is first asked for it
// (CQXWS_Object::Texts) and the controls of a large window do not carry it.
struct CQXWS_ObjectTexts {
    char Title[QXWS_TITLE_FIELD] = {};
    char GroupName[QXWS_NAME_FIELD] = {};
    char MenuNameText[QXWS_NAME_FIELD] = {};  // the name of a main window's menu, "" none
    char InstanceName[QXWS_NAME_FIELD] = {};
};

// The frame, library, brush and settings of a painter's main object (its window's frame, as
// CacheFrameAttributes takes it from the definition) and the instance text of a non-visual
// object. A window's controls never read them, so each object makes its record when it is first
// asked for it (CQXWS_Object::Main), as the texts record; the object frees its texts and brush.
struct CQXWS_MainFields {
    char* GroupText = nullptr;  // the library of a main object's class group, a heap text (see HeapCopy)
    char* InstanceText;         // a non-visual object's further instance text (see SharedCopy)
    HBRUSH FrameBrush = nullptr;
    DWORD FrameBackColor;
    DWORD HasMenu = 0;  // a main window names a menu
    DWORD MdiClientColor;
    DWORD FrameStyle;
    DWORD FrameExStyle = 0;
    LONG FrameHeight = 0;
    LONG FrameWidth = 0;
    DWORD AutoInstantiate = 0;          // a custom class: the class's AutoInstantiate value
    DWORD AutoInstantiateEditable = 1;  // a custom class: nonzero while its ancestor is not auto-instantiated
    // The painted object's count of OLE controls whose data a save stores, set to 0 by each
    // source run and advanced as each such control gets its storage key.
    LONG OleIndexCounter = 0;
    // The texts record (CQXWS_Object::Texts), held here: the objects that ask for one are
    // those that make these fields.
    std::unique_ptr<CQXWS_ObjectTexts> texts;
};

// What few objects of a window hold: a main object's (or a non-visual object's) main fields, a
// form's rowsheet control's form record, a nested object's Name entry of its last description
// and the Accelerator entry of a control described alone. They are kept out of the objects, in
// one table for the process keyed by the object (see CQXWS_Object::Rare), so that a window's
// controls carry no room for them.
struct CQXWS_RareFields {
    std::unique_ptr<CQXWS_MainFields> main;
    ::FormRecord* form = nullptr;  // not owned
    CQX_IfacePtr<IQXWS_PropertyEntry> nameEntry;  // one reference
    // Once made, it stays with the object: the helpers it is handed to may run while it holds
    // no entry.
    std::unique_ptr<PropertyEntryHolder> accelerator;
};

// What every design-time object of a painter holds alike: the service container and the
// controls painter (one reference on each) and the painter's heap and its context's class table
// (not owned), as they were when the object was made. The objects made with the same four share
// one counted record: the record made last is found again, so that the objects of one painter
// made one after another hold a single one.
class CQXWS_ObjectContext {
public:
    // The record for the container's painter as it is now, with a reference for the caller.
    static CQXWS_ObjectContext* For(IQXWS_ServiceContainer* container);
    void AddRef() { ++references_; }
    void Release();

    IQXWS_ServiceContainer* Container() const { return container_.Get(); }
    CQXWS_ControlPainter* Painter() const { return painter_.Get(); }
    QXVM_HEAP Heap() const { return heap_; }
    ClassTableRecord* ClassTable() const { return classTable_; }

private:
    CQXWS_ObjectContext() = default;
    ~CQXWS_ObjectContext();
    CQXWS_ObjectContext(const CQXWS_ObjectContext&) = delete;
    CQXWS_ObjectContext& operator=(const CQXWS_ObjectContext&) = delete;
    static CQXWS_ObjectContext*& Latest();

    CQX_IfacePtr<IQXWS_ServiceContainer> container_;
    CQX_IfacePtr<CQXWS_ControlPainter> painter_;
    QXVM_HEAP heap_ = nullptr;
    ClassTableRecord* classTable_ = nullptr;
    LONG references_ = 1;
};

class CQXWS_Object : public CQX_Wnd, public CQX_ComObject<IQXWS_PropertyNotifySink>, public IQXWS_MembersWaiter {
public:
    explicit CQXWS_Object(IQXWS_ServiceContainer* container);
    ~CQXWS_Object() override;

    // Design-time objects alive in the process.
    static LONG LiveObjectCount();

    // The operations after the window base's, in table order. The Init sequences answer the
    // first failing step's result and skip the rest; the caller then releases the object.
    virtual HRESULT InitFromDefinition(ControlDefinition* definition, BOOL pushInitialValues, TypeId referenceClass,
                                       WORD group, TypeId explicitClass);
    virtual HRESULT InitFromInstance(RuntimeInstance* instance, BOOL pushInitialValues, TypeId referenceClass,
                                     WORD group, TypeId explicitClass);
    virtual HRESULT InitNew(BOOL pushInitialValues, TypeId referenceClass, WORD group, TypeId explicitClass);
    virtual HRESULT BindClass(TypeId classId, TypeId referenceClass, WORD group, TypeId explicitClass);
    virtual HRESULT CreateControlWindow(HWND parent);
    virtual HRESULT DestroyControlWindow();
    virtual HRESULT QueryCollectionInterface(REFIID iid, void** object);
    virtual HRESULT BeginMoveSize();
    virtual HRESULT EndMoveSize();
    virtual HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected);
    virtual HRESULT ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected);
    virtual HRESULT EditProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected,
                                 LONG kind, PropertyEditRequest* request);
    virtual HRESULT PropertySourceHook6(IQXWS_PropertyList* list, LONG_PTR argument, BOOL flag);
    virtual HRESULT PropertySourceHook7(IQXWS_PropertyList* list, LONG_PTR first, LONG_PTR second, BOOL flag);
    virtual HRESULT Rename(IQXVM_String* name);
    virtual HRESULT ApplyStyle(ControlDefinition* before);
    virtual HRESULT CreateRuntimeInstance(RuntimeInstance** instance);
    virtual HRESULT BindInstance(RuntimeInstance* instance, TypeId referenceClass, WORD group, TypeId explicitClass);
    virtual HRESULT ReadDefinition(ControlDefinition* definition);
    virtual HRESULT ReadInstance(RuntimeInstance* instance);
    virtual HRESULT AllocDefinition(RuntimeInstance* instance);
    virtual HRESULT PushInitialValues();
    virtual HRESULT CacheFrameAttributes();
    virtual HRESULT SetProperty(IQXWS_Property* property, NameAtom name);
    // Windowed classes only: the root has no definition to copy (E_NOTIMPL, copy null).
    virtual HRESULT DuplicateDefinition(ControlDefinition** copy);
    virtual HRESULT FreeDefinition(ControlDefinition* copy);

    // IQXWS_PropertyNotifySink.
    HRESULT Slot03(IQXWS_Property*) override { return E_NOTIMPL; }
    HRESULT MarkModifiedOnNotify(IQXWS_Property* property) override;
    HRESULT OnPropertyChanged(IQXWS_Property* property) override;
    HRESULT Slot06(IQXWS_Property*) override { return E_NOTIMPL; }
    HRESULT Slot07(IQXWS_Property*) override { return E_NOTIMPL; }
    HRESULT Slot08(IQXWS_Property*) override { return E_NOTIMPL; }

    // Reading the changed property handed to SetProperty (0 when it gives no value).
    SHORT GetPropertyShort(IQXWS_Property* property);
    LONG GetPropertyLong(IQXWS_Property* property);
    WORD GetPropertyEnum(IQXWS_Property* property);
    BOOL GetPropertyBool(IQXWS_Property* property);
    // Frees the field's heap text and leaves it null, then keeps a heap copy of the property's
    // text when it gives one.
    void GetPropertyText(IQXWS_Property* property, char** field);
    // The property's text into the buffer (bounded), the empty text when it gives none.
    void CopyPropertyText(IQXWS_Property* property, char* buffer, size_t size);

    // Writing a property of the object's class through its member, which records and notifies
    // the change. A name the class lacks answers the collection's failure and writes nothing.
    HRESULT SetIntegerProperty(NameAtom name, SHORT value);
    HRESULT SetEnumProperty(NameAtom name, SHORT value);
    HRESULT SetLongProperty(NameAtom name, LONG value);
    HRESULT SetBooleanProperty(NameAtom name, BOOL value);
    HRESULT SetStringProperty(NameAtom name, IQXVM_String* value);
    HRESULT SetPropertyCollection(IQXWS_PropertyCollection* collection);

    // The advise list over the collection's properties. A class that has not made its members
    // yet keeps the object waiting instead and advises it when it makes them.
    HRESULT ConnectPropertyNotify();
    HRESULT DisconnectPropertyNotify();
    // Frees the advise list without unadvising (the properties are about to be replaced); an
    // object still waiting for the members is advised when they are made and forgets then.
    HRESULT ForgetPropertyNotify();
    // IQXWS_MembersWaiter.
    bool AdviseOn(IUnknown* member) override;
    void OnMembersMade() override;
    void OnClassMade(IQXWS_PropertyCollection* type) override;

    // The class's property collection (null: none). Bound to a class whose type object is not
    // made yet (see IQXWS_TypeInfoService::BindClassTypeObject), the object has it made here.
    IQXWS_PropertyCollection* PropertyCollection();
    IQXWS_PropertyCollection* PropertyCollection() const { return const_cast<CQXWS_Object*>(this)->PropertyCollection(); }
    // Bound to a class whose type object is not made yet: PropertyCollection() would make it.
    bool ClassUnmade() const { return collectionUnmade_; }

    // The painter's controls painter; null when the container has none.
    CQXWS_ControlPainter* Painter() const { return context_->Painter(); }
    // The container the object was made for.
    IQXWS_ServiceContainer* ServiceContainer() const { return context_->Container(); }
    // The painter's context heap and class table (not owned); null without a painter.
    QXVM_HEAP Heap() const { return context_->Heap(); }
    ClassTableRecord* ClassTable() const { return context_->ClassTable(); }

    // The object's texts record, made on first use: Title starts as the painter's untitled
    // caption (empty in a user-object painter) and GroupName as the name of the object's group.
    CQXWS_ObjectTexts& Texts();
    // The object's main fields, made on first use: the frame's defaults are the painter kind's.
    CQXWS_MainFields& Main();
    // A reader of a const object makes them as well: they are the object's, only made late.
    const CQXWS_MainFields& Main() const { return const_cast<CQXWS_Object*>(this)->Main(); }
    // The main fields' GroupText, null when they are not made.
    const char* GroupText() const;

    // A form's rowsheet control: its form record (not owned); null for any other object.
    ::FormRecord* FormRecord() const;
    void SetFormRecord(::FormRecord* record);

    // The object's Tag (null: none), Pointer and DragIcon texts.
    const char* Tag() const { return tagTexts_->Get().tag; }
    const char* Pointer() const { return tagTexts_->Get().pointer; }
    const char* DragIcon() const { return tagTexts_->Get().dragIcon; }
    // A copy (or share, see CopyOrShare) of the text, null for none, becomes the object's Tag,
    // Pointer or DragIcon; an empty Tag is none.
    void SetTagText(const char* CQXWS_TagTexts::Texts::*field, const char* text);
    // The same with the property's text.
    void SetTagTextOf(IQXWS_Property* property, const char* CQXWS_TagTexts::Texts::*field);

    // The object's name: its class's name once bound, the empty text before. A name longer
    // than a name field is cut as copying it into one would. The painter's index of the listed
    // controls' names hears of each new name.
    const char* Name() const { return name_.Text(); }
    void SetName(const char* text);
    // Tells that index that the name, the class or the ancestor counterpart (LinkedControl)
    // changed.
    void NamesChanged() const;

    // The Accelerator entry of the controls that show one (see PropertyEntryHolder): its holder
    // is among the rare fields, made when the object is described alone (a description of several
    // objects adds no entry), null until then.
    void DescribeAccelerator(IQXWS_PropertyList* list, BOOL severalSelected);
    PropertyEntryHolder* FoundAcceleratorHolder() const;

    // The advise links in advise order, taken from the front only.
    struct AdviseNode {
        AdviseNode* next;
        IQXWS_NotifySource* member;  // borrowed: the collection keeps it alive
        DWORD_PTR cookie;
    };
    // Visits the advised members in advise order.
    template <typename Visit>
    void ForEachAdvised(Visit visit) const {
        if (adviseTail_ == nullptr) return;
        const AdviseNode* node = adviseTail_;
        do {
            node = node->next;
            visit(node->member);
        } while (node != adviseTail_);
    }

    // Laid out widest first, so that the fields leave no gaps (the private pointers among the
    // public ones).
    ControlDefinition* Definition;
    CQXWS_Object* ParentObject;  // borrowed: the object whose class holds this one
    // The counterpart in the ancestor class, held with one reference; QXWS_ObjectControlDelete
    // releases it together with this object.
    CQXWS_Object* LinkedControl = nullptr;
    CQXWS_SharedName AncestorName;
    // The collection, while the object waits for its members (or, of a class that makes them one
    // at a time, for those still to be made).
    CQXWS_ClassTypeObject* AwaitedClass = nullptr;

private:
    CQX_IfacePtr<IQXWS_PropertyCollection> collection_;
    // The last advise link, whose next is the first (a ring); null while there are none.
    AdviseNode* adviseTail_ = nullptr;
    CQX_IfacePtr<const CQXWS_TagTexts> tagTexts_;  // one holder
    const CQX_IfacePtr<CQXWS_ObjectContext> context_;  // one reference, let go after the object's own end

public:
    DWORD AttributeFlags;
    DWORD BindingFlags;
    TypeId ClassId;
    RECT CachedRect;
    DWORD FrameFlags;
    WORD TypeCode;
    WORD GroupId;
    WORD LockedGroup;
    bool MoveSizeOpen : 1 = false;  // between BeginMoveSize and EndMoveSize

private:
    // Beside MoveSizeOpen, in the byte it leaves.
    bool untitledByDefault_ : 1 = false;  // not a user object's: Title starts as the untitled caption
    bool groupNamed_ : 1 = false;         // the class names have been read: GroupName names the group
    bool forgetsWhenAdvised_ : 1 = false; // forgotten while waiting: keeps no advise node until the waiting ends
    bool hasRare_ : 1 = false;            // the object has an entry in the rare fields' table
    bool collectionUnmade_ : 1 = false;   // bound to a class not made yet: collection_ waits to be handed it
    CQXWS_ObjectName name_;

protected:
    // A heap copy of the text on the painter's heap (null for a null text or without a heap).
    char* HeapCopy(const char* text) const;
    // For the object's own text fields (the Tag texts, the main fields' InstanceText and
    // GroupText), which nothing writes into: a constant text many objects hold alike (the empty
    // text) kept once for the run instead of a copy each; null for a null text or without a heap.
    char* SharedCopy(const char* text) const;
    // The same for any text (one read from a record, a control's own text): the text kept for
    // the run when equal to one, else the text that objects holding it alike share
    // (CQXWS_CountedTexts), one holder more; null as HeapCopy, or when memory runs out.
    char* CopyOrShare(const char* text) const;
    // SharedCopy of the module's string of that id cut to a name field, the string loaded once
    // (the strings of the module, a text of each, are kept: they are few).
    char* SharedModuleText(UINT id) const;
    // The Name entry of the object's last description (see CQXWS_VisualObject), null for none;
    // holding one takes over the caller's reference and lets the one held before go.
    IQXWS_PropertyEntry* HeldNameEntry() const;
    void HoldNameEntry(IQXWS_PropertyEntry* entry);
    // Frees a heap copy; a shared text is only let go (a counted one loses a holder).
    void FreeHeapText(char** field);
    // The text kept for the run or counted equal to the text, nothing held; null for none (or
    // without a heap).
    const char* FindShared(const char* text) const;
    // A share of the text for the length of a call: FindShared's, else CopyOrShare's, which is
    // put in *held for the caller to let go of after (LetGoShared).
    const char* ShareForCall(const char* text, char** held) const;
    // A text of SharedCopy or CopyOrShare (never a heap copy) is let go; null: nothing.
    static void LetGoShared(const char* text);
    // The object's Tag, Pointer and DragIcon become the texts given, each kept for the run or
    // a counted text the caller holds for the call.
    void SetTagTexts(const CQXWS_TagTexts::Texts& texts);
    // The class's name of the id, the empty text for none.
    const char* ClassNameOf(TypeId id) const;
    CQXWS_MainFields& MakeMain();
    // The frame style an object starts with, before its definition gives one.
    DWORD DefaultFrameStyle() const;
    void MarkPainterModified() const;

private:
    // The object's rare fields, made on first use; FindRare gives them only once made.
    CQXWS_RareFields& Rare();
    CQXWS_RareFields* FindRare() const;
    PropertyEntryHolder* AcceleratorHolder();
    CQXWS_MainFields* MadeMain() const;
    // Lets the rare fields go when none of them holds anything any more, or at the object's end.
    void DropRareIfEmpty();
    void DropRare();
    TypeId ChosenClass(TypeId classId, TypeId referenceClass, WORD group, TypeId explicitClass) const;
    void ReadClassNames();
    void BindOuterClass(WORD group);
    void TakeGroupText();
    HRESULT BindClassLoading(TypeId classId, TypeId referenceClass, WORD group, TypeId explicitClass,
                             RuntimeInstance* loaded, BOOL* noted);
    HRESULT LoadCollection(RuntimeInstance* loaded, BOOL* noted);
    // An object bound to an unmade class stops waiting for it (before its class changes).
    void LeaveUnmadeClass();
    CQX_IfacePtr<IQXWS_TypeInfoService> TypeInfo() const;
    void AppendAdviseNode(IQXWS_NotifySource* member, DWORD_PTR cookie);
    AdviseNode* TakeFirstNode();
    bool SkipsNotify(IQXWS_Property* property) const;
    void StopAwaitingMembers();
    void AdviseIfWaiting();
    void AdviseMembers();
    // The member of that name answering IQXWS_PropertyValue, with a reference.
    HRESULT FindValue(NameAtom name, IQXWS_PropertyValue** value) const;
    template <typename Write>
    HRESULT WriteMember(NameAtom name, Write write);
    void ReleaseResources();
};
