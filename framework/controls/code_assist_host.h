// CQXWS_CodeAssistHost: the host of a controls painter's object code assistants, add-ins of the
// environment that attach to the painted object and check it after each compile. It starts the
// assistants the painted class lists in its "QX_ObjectCodeAssistants" attribute when an object
// is opened, starts and stops the two named ones on their Design commands, lets the running
// ones check the object after a save (their complaints become compiler messages) and offers
// them one call back: marking the object modified.
//
// Ownership: the controls painter makes the host and holds its one reference; the host holds
// the painter's service container and the catalog and enumerators it was given, and borrows
// the painter (which outlives it). Each running assistant's record holds the assistant.
#pragma once

#include <vector>

#include "platform/ole/ole.h"
#include "platform/qxvm/service_container.h"
#include "platform/qxvm/string_object.h"

class CQXWS_ControlPainter;
struct IQXWS_PropertyCollection;
struct IQXWS_TypeInfoService;

// {00E541C0-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXWS_CodeAssistSite, 0x00E541C0, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);
// {00E541C1-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXWS_CodeAssistCatalog, 0x00E541C1, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);
// {00E541C2-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXWS_CodeAssistInfo, 0x00E541C2, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);
// {00E541C3-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXWS_CodeAssistant, 0x00E541C3, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);
// {00E541C4-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_GUID(IID_IQXWS_CodeAssistCategory, 0x00E541C4, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);
// {00E541C5-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_GUID(IID_IQXWS_ScriptAssistCategory, 0x00E541C5, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);

// What the host offers the assistants.
struct IQXWS_CodeAssistSite : IUnknown {
    virtual HRESULT SetModified() = 0;
};

// The environment's catalog of code assistants (the host's provider offers none).
struct IQXWS_CodeAssistCatalog : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT Reserved7() = 0;
    // The enumerator of the category's entries (each an IQXWS_CodeAssistInfo).
    virtual HRESULT GetCategory(IQXVM_String* name, IEnumUnknown** entries) = 0;
    // For the entry name "CreateFunc": the assistant's create function.
    virtual HRESULT GetEntry(const CLSID* clsid, IQXVM_String* entryName, void** address) = 0;
};

struct IQXWS_CodeAssistInfo : IUnknown {
    virtual HRESULT GetInfo(CLSID* clsid, IQXVM_String** name, LONG* imageIndex) = 0;
};

struct IQXWS_CodeAssistant : IUnknown {
    virtual HRESULT Attach(IQXWS_TypeInfoService* service, IQXWS_PropertyCollection* object) = 0;
    // Success: the object is acceptable; a failure comes with up to capacity message texts.
    virtual HRESULT Check(ULONG capacity, IQXVM_String** messages, ULONG* count) = 0;
};

typedef HRESULT (*QXWS_CodeAssistCreate)(IQXWS_CodeAssistSite* site, REFIID iid, void** object);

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

private:
    struct Record {
        CQX_IfacePtr<IUnknown> assistant;
        CLSID clsid;
        CQX_IfacePtr<IQXVM_String> name;
        LONG category;
    };

    explicit CQXWS_CodeAssistHost(IQXWS_ServiceContainer* site);
    ~CQXWS_CodeAssistHost() override;

    LONG GetCategoryIndex();
    bool FindNamed(LONG category, const char* name, CLSID* clsid);
    CQX_IfacePtr<IQXVM_String> NameOf(LONG category, const CLSID& clsid);
    HRESULT StartOne(const CLSID& clsid, IQXVM_String* name, LONG category, IQXWS_TypeInfoService* service,
                     IQXWS_PropertyCollection* object);
    HRESULT AddToAssistantList(const CLSID& clsid, IQXWS_PropertyCollection* object);
    HRESULT RemoveFromAssistantList(const CLSID& clsid, IQXWS_PropertyCollection* object);
    CQX_IfacePtr<IQXWS_PropertyCollection> PaintedCollection();
    CQX_IfacePtr<IQXWS_TypeInfoService> TypeInfoService();
    void CheckMenuItemNamed(IQXVM_String* name);

    CQX_IfacePtr<IQXWS_ServiceContainer> site_;
    CQX_IfacePtr<IQXWS_CodeAssistCatalog> catalog_;
    CQX_IfacePtr<IEnumUnknown> categories_[5];
    CQXWS_ControlPainter* painter_ = nullptr;
    std::vector<Record> active_;
    bool registered_ = false;
};

// A Design command of a named assistant: stops it when its item is checked, else starts it; the
// check mark changes only when that succeeded.
void QXWS_ToggleCodeAssistant(CQXWS_ControlPainter* painter, UINT commandId);

// The menu or submenu holding the command, searched depth first; 0 when none does.
HMENU QXWS_FindMenuWithCommand(HMENU menu, UINT commandId);
