// CQXWS_CodeAssistHost: the host of a controls painter's object code assistants, add-ins of the
// environment that attach to the painted object and check it after each compile. It starts the
// assistants the painted class lists in its "QX_ObjectCodeAssistants" attribute when an object
// is opened, starts and stops the two named ones on their Design commands, lets the running
// ones check the object after a save (their complaints become compiler messages) and offers
// them one call back: marking the object modified. The environment's Add and Remove commands
// start and stop any assistant of the object's category chosen in a list; each one Add started
// has an item in the environment's Code Assistants menu, the current one's checked.
//
// Ownership: the controls painter makes the host and holds its one reference; the host holds
// the painter's service container and the catalog and enumerators it was given, and borrows
// the painter (which outlives it). Each running assistant's record holds the assistant.
#pragma once

#include <list>
#include <string>

#include "framework/commands/script_commands.h"
#include "platform/host/code_assist_catalog.h"
#include "platform/ole/ole.h"
#include "platform/qxvm/service_container.h"
#include "platform/qxvm/string_object.h"

class CQXWS_ControlPainter;
struct ContextRecord;
struct IQXWS_AttributeSet;

class CQXWS_CodeAssistHost final : public CQX_ComObject<IQXWS_CodeAssistSite> {
public:
    // A host registered in the site under IQXWS_CodeAssistSite, or E_OUTOFMEMORY and none.
    static HRESULT Create(IQXWS_ServiceContainer* site, CQXWS_CodeAssistHost** host);

    HRESULT SetModified() override;

    // Starts the assistants the painted object's class lists and checks the named ones' items.
    HRESULT BuildMenu();
    HRESULT StartAssistant(UINT commandId);
    HRESULT StopAssistant(UINT commandId);
    // FALSE when a running assistant rejected the object (its messages are shown).
    BOOL NotifySaved();
    // Takes the host out of the site before the painter lets it go.
    void Revoke();

    // Add: E_FAIL when the dialog was cancelled or the chosen assistant could not be started, 0
    // when it runs already, 1 when it was started (its item added when its CLSID was listed).
    int QXWS_AddCodeAssistant();
    // Remove: 1 when the chosen assistant's CLSID left the object's list or a running assistant of
    // its name was stopped; 0 otherwise, also without a running assistant or a category entry.
    int QXWS_RemoveCodeAssistant();
    // Makes the running assistant of that item the current one; 1 always.
    int QXWS_SelectCodeAssistant(UINT commandId);
    // 1 when a running assistant of that name was stopped (its item taken out).
    int RemoveActive(IQXVM_String* name);
    // 1 with the current assistant and its name (no reference added); 0 without one or a pointer.
    int GetCurrentAssistant(IUnknown** assistant, IQXVM_String** name);
    static int TestOutPointers(LONG unread, const void* first, const void* second);
    HMENU GetAssistantMenu();
    BOOL FindMenuItemByName(IQXVM_String* name, UINT* commandId);
    int CheckCurrentItem();
    int CountActive() const;

private:
    struct Record {
        CQX_IfacePtr<IUnknown> assistant;
        CLSID clsid;
        CQX_IfacePtr<IQXVM_String> name;
        LONG category;
    };
    using Records = std::list<Record>;

    explicit CQXWS_CodeAssistHost(IQXWS_ServiceContainer* site);
    ~CQXWS_CodeAssistHost() override;

    LONG GetCategoryIndex();
    bool FindNamed(LONG category, const char* name, CLSID* clsid);
    CQX_IfacePtr<IQXVM_String> NameOf(LONG category, const CLSID& clsid);
    // The running assistant of that name, compared without regard to case.
    Records::iterator FindActive(const std::string& name);
    CQX_IfacePtr<IUnknown> CreateAssistant(const CLSID& clsid, LONG category);
    void Append(Record record);
    void Forget(Records::iterator record);
    void SetItemChecked(IQXVM_String* name, bool checked);
    HRESULT StartOne(const CLSID& clsid, IQXVM_String* name, LONG category, IQXWS_TypeInfoService* service,
                     IQXWS_PropertyCollection* object);
    HRESULT AddToAssistantList(const CLSID& clsid, IQXWS_PropertyCollection* object);
    HRESULT RemoveFromAssistantList(const CLSID& clsid, IQXWS_PropertyCollection* object);
    static CQX_IfacePtr<IQXWS_AttributeSet> AttributesOf(IQXWS_PropertyCollection* object);
    CQX_IfacePtr<IQXWS_PropertyCollection> PaintedCollection();
    CQX_IfacePtr<IQXWS_TypeInfoService> TypeInfoService();
    void CheckMenuItemNamed(IQXVM_String* name);

    CQX_IfacePtr<IQXWS_ServiceContainer> site_;
    CQX_IfacePtr<IQXWS_CodeAssistCatalog> catalog_;
    CQX_IfacePtr<IEnumUnknown> categories_[5];
    CQXWS_ControlPainter* painter_ = nullptr;
    ContextRecord* context_ = nullptr;
    Records active_;
    Record* current_ = nullptr;
    CLSID chosenClsid_{};
    HMENU assistantMenu_ = nullptr;
    bool registered_ = false;
    bool whole_ = true;
};

// A Design command of a named assistant: stops it when its item is checked, else starts it; the
// check mark changes only when that succeeded.
void QXWS_ToggleCodeAssistant(CQXWS_ControlPainter* painter, UINT commandId);

// The menu or submenu holding the command, searched depth first; 0 when none does.
HMENU QXWS_FindMenuWithCommand(HMENU menu, UINT commandId);
