// CQXWS_QuickfillProvider: the code completion engine of the script view. Given the script text
// and the caret, it says which variables, functions and events fit the place (a partial name,
// after a dot, or nothing typed yet) as enumerators over list items, and which text to insert
// for a picked item. It knows nothing of windows: it reads the text it is given and looks
// names and types up through the painter's type-information service. Every list item is a
// member object of that service; the engine records the item's category (the strings below)
// in the item's attribute set under "MemberQualifier". It sorts nothing.
//
// The engine reads a class's members and routines as its type object holds them and never has the
// class make them again: the members hold the painted object's values and the property list's
// sinks, which making them anew would drop; the painters that change declarations reload the
// class themselves.
//
// The script view owns the engine (one reference). The engine holds the service container,
// the type-information service, the current class type object, the qualifier of the last
// query, its four named lists, the locals it declared and its category strings; the context
// record and the editor are borrowed. It hands the editor its sink once it is whole; the editor
// holds the sink (a reference on the engine) until it revokes it or goes, so the sink never
// outlives the engine and the engine never calls an editor that is letting it go.
#pragma once

#include "framework/types/member_collection.h"
#include "framework/types/type_info_service.h"
#include "painters/script/quickfill_interfaces.h"
#include "platform/ole/com_object.h"
#include "platform/ole/iface_ptr.h"
#include "platform/qxscr/script_services.h"

#include <string>
#include <vector>

struct ContextRecord;

class CQXWS_QuickfillProvider final : public CQX_ComObject<IQXWS_QuickfillProvider, IQXWS_QuickfillEditorSink> {
public:
    // S_OK with the main interface, or E_OUTOFMEMORY with out null.
    static HRESULT Create(IQXWS_ServiceContainer* container, IQXSCR_Editor* editor, ContextRecord* context,
                          TypeId classId, DWORD quickfill, DWORD quickfillType, IQXWS_QuickfillProvider** out);
    // The engine behind its main interface (no reference added).
    static CQXWS_QuickfillProvider* From(IQXWS_QuickfillProvider* provider) {
        return static_cast<CQXWS_QuickfillProvider*>(provider);
    }

    // IQXWS_QuickfillProvider.
    HRESULT Reset(DWORD quickfill, DWORD quickfillType, TypeId classId) override;
    HRESULT ParseLocals(const char* text) override;
    HRESULT Query(const char* text, DWORD ignored, DWORD caret, IEnumUnknown** variables, IEnumUnknown** functions,
                  IEnumUnknown** events, BOOL* unchanged, DWORD wordSize, char* word, LONG* typedLength,
                  LONG* trailingLength) override;
    HRESULT GetInsertText(IUnknown* item, const char* text, DWORD caret, char** insert, LONG* before,
                          LONG* after) override;
    HRESULT RemoveLocals() override;
    HRESULT BuildNoContextLists(const char* text, TypeId classId, TypeId scopeId, WORD routine,
                                IEnumUnknown** variables, IEnumUnknown** functions, IEnumUnknown** events) override;
    HRESULT Reserved10(void*) override { return E_NOTIMPL; }
    HRESULT Reserved11(void*) override { return E_NOTIMPL; }
    HRESULT SetArguments(TypeId id, WORD routine, DWORD quickfill) override;
    HRESULT RefreshRoutines(TypeId classId, DWORD quickfill) override;
    HRESULT RefreshVariables(TypeId classId, DWORD quickfill) override;
    HRESULT SetScope(TypeId scopeId, DWORD quickfill) override;
    HRESULT RefreshGlobals(DWORD quickfill) override;
    HRESULT GetItemKind(IUnknown* item, LONG* kind) override;

    // IQXWS_QuickfillEditorSink: nothing the editor asks is served.
    HRESULT Slot03(void*) override { return E_NOTIMPL; }
    HRESULT Slot04(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT Slot05(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT Slot06(void*, void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT Slot07(void*) override { return E_NOTIMPL; }

    // The text analysis and the list filling (quickfill_locals.cpp, quickfill_context.cpp,
    // quickfill_lists.cpp).
    //
    // Declares the text's local variables ("integer a, b[3], c = 1") into the list, as items of
    // category "local"; the result of the last type look-up or item made (E_FAIL: none).
    HRESULT ParseLocalDeclarations(const char* text, IQXVM_NameIndex* list);
    // Reads the text before the caret: what stands before the last dot (the qualifier, kept in
    // the parse state), the partial word (copied into word) and whether anything completes.
    HRESULT ParseContext(const char* text, DWORD ignored, DWORD caret, BOOL* noCompletion, BOOL* wordTyped,
                         BOOL* unchanged, DWORD wordSize, char* word);
    // Adds the type's variables that pass the owner and the filter mode to the collection and,
    // under their names unless listed, to the named list (either may be null).
    HRESULT AddVariables(IQXWS_PropertyCollection* type, IQXWS_PropertyCollection* owner,
                         IQXVM_Collection* collection, IQXVM_NameIndex* list, int mode);
    // Adds the enumerated routines the current class may see: events to the event list and
    // collection, functions to the function ones (each may be null). E_FAIL when none came.
    HRESULT AddRoutines(IEnumUnknown* routines, IQXVM_Collection* functionCollection, IQXVM_NameIndex* functionList,
                        IQXVM_Collection* eventCollection, IQXVM_NameIndex* eventList);
    bool IsVariableOffered(IQXWS_Property* variable, IQXWS_PropertyCollection* owner);
    bool IsRoutineOffered(IQXWS_MemberCollection* routine, IQXWS_PropertyCollection* owner);
    bool PassesKindFilter(IQXWS_Property* variable, int mode);
    HRESULT ClassifyVariable(IQXWS_Property* variable);
    HRESULT ClassifyRoutine(IQXWS_MemberCollection* routine);
    HRESULT SetCategory(IUnknown* item, IQXVM_String* category);
    bool HasCategory(IUnknown* item, IQXVM_String* category);
    void RemoveVariablesOfCategory(IQXVM_String* category);
    void RemoveRoutinesOfCategory(IQXVM_NameIndex* routines, IQXVM_String* category);
    // Whether an item of the given enumerators begins with the word (case-blind by the
    // multi-byte rule); each enumerator walked is reset to its start.
    bool AnyItemStartsWith(const char* word, IEnumUnknown* variables, IEnumUnknown* functions, IEnumUnknown* events);
    // Releases the enumerators held; *unchanged is 0 when any was held, else 1.
    void ReleaseLists(IEnumUnknown** variables, IEnumUnknown** functions, IEnumUnknown** events, BOOL* unchanged);

    // Filter modes of AddVariables.
    static constexpr int kClassListsMode = 0;
    static constexpr int kAfterDotMode = 1;
    static constexpr int kNoContextMode = 2;

    // The category strings, in slot order after the attribute name and the four current slots.
    enum Category {
        kArgument,
        kLocal,
        kClassField,
        kObjectField,
        kObjectInstance,
        kClassInstance,
        kShared,
        kGlobal,
        kClassEvent,
        kObjectEvent,
        kClassFunction,
        kObjectFunction,
        kCategoryCount,
    };
    IQXVM_String* CategoryString(Category category) const { return categories_[category].Get(); }
    // The member attributes the engine reads, their names made once.
    enum AttributeName { kScopeAttribute, kAccessAttribute, kHiddenAttribute, kRoutineTypeAttribute, kAttributeCount };

    // What the last query found (for GetInsertText and the next query).
    struct ParseState {
        DWORD caret = 0;
        LONG typedLength = 0;
        LONG trailingLength = -1;  // characters of the word after the caret minus one; -1: none
        CQX_IfacePtr<IQXWS_PropertyCollection> qualifier;
    };
    const ParseState& LastParse() const { return parse_; }

private:
    CQXWS_QuickfillProvider(IQXWS_ServiceContainer* container, IQXSCR_Editor* editor, ContextRecord* context,
                            TypeId classId, DWORD quickfill, DWORD quickfillType);
    ~CQXWS_QuickfillProvider() override;

    // IUnknown and IQXWS_QuickfillProvider only: the sink is handed out, not asked for.
    void* FindInterface(REFIID iid) override;
    // False when a list, a string or the service could not be made.
    bool Construct();

    // The current slots of the four scopes a category depends on.
    enum CurrentSlot { kCurrentField, kCurrentInstance, kCurrentEvent, kCurrentFunction, kCurrentCount };
    void UseClassCategories();
    void UseObjectVariableCategories();
    void UseObjectRoutineCategories();

    HRESULT BuildClassLists();
    HRESULT BuildLists(IEnumUnknown** variables, IEnumUnknown** functions, IEnumUnknown** events);
    // The type object of the id from the service, or an empty holder.
    CQX_IfacePtr<IQXWS_PropertyCollection> TypeObjectOf(TypeId id) const;
    void EmptyClassLists();
    HRESULT AddRoutinesOf(IQXWS_PropertyCollection* type, IQXVM_Collection* functionCollection,
                          IQXVM_NameIndex* functionList, IQXVM_Collection* eventCollection, IQXVM_NameIndex* eventList);
    // Lists a local of the type under the name, in place of an item of another type.
    HRESULT DeclareLocal(const char* name, IQXWS_PropertyCollection* type, IQXVM_NameIndex* list);
    // Enumerators over new collections of the type's functions and events, for the outputs given.
    void EnumerateRoutinesOf(IQXWS_PropertyCollection* type, IEnumUnknown** functions, IEnumUnknown** events);
    // The routine's arguments as items of category "argument" in the list.
    HRESULT AddArguments(TypeId id, WORD routine, IQXVM_NameIndex* list);
    // The item's attribute of that name, or an empty holder when it has none.
    CQX_IfacePtr<IQXVM_String> AttributeOf(IUnknown* item, AttributeName name);
    // Never a hidden member; a private one only to the type that declares it (or when that
    // type cannot be had).
    bool IsMemberOffered(IUnknown* member, IQXWS_PropertyCollection* owner,
                         CQX_IfacePtr<IQXWS_PropertyCollection> (*declaringType)(IUnknown*));
    // The item's category, or an empty holder.
    CQX_IfacePtr<IQXVM_String> CategoryOf(IUnknown* item);
    HRESULT InsertTextOf(IUnknown* item, const char* text, std::string* insert);
    // The routine item's "QL_RoutineType" is "event".
    bool IsEventRoutine(IUnknown* item);

    CQX_IfacePtr<IQXWS_ServiceContainer> container_;
    IQXSCR_Editor* editor_;  // borrowed; may be null
    CQX_IfacePtr<IQXWS_TypeInfoService> typeInfo_;
    ClassTableRecord* classTable_;  // the context's, not owned
    TypeId classId_;
    TypeId globalsId_;
    CQX_IfacePtr<IQXWS_PropertyCollection> currentClass_;  // the class, or the scope object's type
    ParseState parse_;
    DWORD quickfill_;
    DWORD quickfillType_;
    ContextRecord* context_;  // not owned
    CQX_IfacePtr<IQXVM_NameIndex> variables_;
    // The locals declared into variables_, so that RemoveLocals takes out those alone instead of
    // asking every variable its category.
    std::vector<CQX_IfacePtr<IQXWS_Property>> locals_;
    CQX_IfacePtr<IQXVM_NameIndex> noContextVariables_;
    CQX_IfacePtr<IQXVM_NameIndex> events_;
    CQX_IfacePtr<IQXVM_NameIndex> functions_;
    bool globalsMode_ = false;
    CQX_IfacePtr<IQXVM_String> qualifierName_;  // "MemberQualifier"
    IQXVM_String* current_[kCurrentCount] = {};  // borrowed from categories_
    CQX_IfacePtr<IQXVM_String> categories_[kCategoryCount];
    CQX_IfacePtr<IQXVM_String> attributeNames_[kAttributeCount];

    friend class QuickfillContextParse;
};

// The script view's way to make its engine: CQXWS_QuickfillProvider::Create.
HRESULT QXWS_CreateQuickfillProvider(IQXWS_ServiceContainer* container, IQXSCR_Editor* editor,
                                     ContextRecord* context, TypeId classId, DWORD quickfill, DWORD quickfillType,
                                     IQXWS_QuickfillProvider** out);
