#include "framework/controls/code_assist_host.h"

#include "framework/controls/assistant_list.h"

#include <optional>
#include <string>

#include "framework/module/com_helpers.h"
#include "framework/module/module_strings.h"
#include "framework/controls/controls_painter.h"
#include "framework/module/qx_string.h"
#include "framework/painter/command_ids.h"
#include "surface/saving_pieces.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/types/type_info_service.h"
#include "framework/types/type_interfaces.h"
#include "platform/qxcmp/compiler.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/attribute_set.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"

namespace {

constexpr const char* kCategoryNames[] = {
    "CodeAssistMainVisual",   "CodeAssistMainNonVisualCustom", "CodeAssistMainNonVisualStandard",
    "CodeAssistControl",      "CodeAssistScript",
};
constexpr LONG kControlCategory = 3;
constexpr DWORD kNonVisualCustomFlag = 0x2000;
constexpr DWORD kNonVisualStandardFlag = 0x8000;
constexpr ULONG kMessageCapacity = 32;
constexpr UINT kAssistantsRejectedMessage = 802;
constexpr UINT kAssistantComplaintMessage = 803;

// The Design commands of the two named assistants.
struct NamedAssistant {
    UINT command;
    const char* name;
};
constexpr NamedAssistant kNamedAssistants[] = {
    {QXWS_CMD_VALIDATE_COM_MTS, "COM/MTS"},
    {QXWS_CMD_VALIDATE_KESTRION, "Torvan"},
};

const char* AssistantNameOf(UINT command) {
    for (const NamedAssistant& named : kNamedAssistants)
        if (named.command == command) return named.name;
    return nullptr;
}

std::string TextOf(IQXVM_String* string) {
    const char* text = nullptr;
    if (string != nullptr) string->GetText(&text);
    return text != nullptr ? text : "";
}

}  // namespace

HRESULT CQXWS_CodeAssistHost::Create(IQXWS_ServiceContainer* site, CQXWS_CodeAssistHost** host) {
    *host = nullptr;
    auto made = CQX_IfacePtr<CQXWS_CodeAssistHost>::Adopt(new CQXWS_CodeAssistHost(site));
    if (!made || (site != nullptr && !made->registered_) || !made->whole_) return E_OUTOFMEMORY;
    *host = made.Detach();
    return S_OK;
}

// A missing catalog or painter leaves its field empty: the host then starts no assistant.
CQXWS_CodeAssistHost::CQXWS_CodeAssistHost(IQXWS_ServiceContainer* site) : site_(site) {
    if (site == nullptr) return;
    catalog_ = QueryServiceAs<IQXWS_CodeAssistCatalog>(site, IID_IQXWS_CodeAssistCatalog);
    // A name or an enumerator that could not be made for want of memory leaves the host unmade.
    for (size_t i = 0; catalog_ && i < std::size(kCategoryNames); ++i) {
        CQX_IfacePtr<IQXVM_String> name;
        if (QXVM_NewString(kCategoryNames[i], name.Receive()) == E_OUTOFMEMORY) whole_ = false;
        IEnumUnknown* entries = nullptr;
        const HRESULT result = catalog_->GetCategory(name.Get(), &entries);
        if (SUCCEEDED(result)) categories_[i].Attach(entries);
        if (result == E_OUTOFMEMORY) whole_ = false;
    }
    // The painter owns the host: it is borrowed.
    if (auto service = QueryServiceAs<IUnknown>(site, IID_IQXWS_ControlPainter))
        painter_ = CQXWS_ControlPainter::FromService(service.Get());
    registered_ = SUCCEEDED(site->RegisterService(IID_IQXWS_CodeAssistSite, static_cast<IQXWS_CodeAssistSite*>(this)));
}

CQXWS_CodeAssistHost::~CQXWS_CodeAssistHost() = default;

void CQXWS_CodeAssistHost::Revoke() {
    if (registered_) site_->RevokeService(IID_IQXWS_CodeAssistSite);
    registered_ = false;
}

HRESULT CQXWS_CodeAssistHost::SetModified() {
    if (painter_ != nullptr) painter_->Modified = 1;
    return S_OK;
}

LONG CQXWS_CodeAssistHost::GetCategoryIndex() {
    if (painter_ == nullptr) return 0;
    // The selection is only read: asking the category does not change the current object.
    auto* first = static_cast<CQXWS_Object*>(QXVM_ListFirst(painter_->SelectionList));
    if (first != nullptr && first != painter_->PaintedObject) return kControlCategory;
    const DWORD flags = painter_->PaintedObject != nullptr ? painter_->PaintedObject->FrameFlags : 0;
    if (flags & kNonVisualCustomFlag) return 1;
    if (flags & kNonVisualStandardFlag) return 2;
    return 0;
}

CQX_IfacePtr<IQXWS_PropertyCollection> CQXWS_CodeAssistHost::PaintedCollection() {
    CQX_IfacePtr<IQXWS_PropertyCollection> collection;
    void* found = nullptr;
    if (painter_ != nullptr && painter_->PaintedObject != nullptr &&
        SUCCEEDED(painter_->PaintedObject->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &found)))
        collection.Attach(static_cast<IQXWS_PropertyCollection*>(found));
    return collection;
}

CQX_IfacePtr<IQXWS_TypeInfoService> CQXWS_CodeAssistHost::TypeInfoService() {
    CQX_IfacePtr<IQXWS_TypeInfoService> service;
    void* found = nullptr;
    if (site_ != nullptr && SUCCEEDED(site_->QueryService(IID_IQXWS_TypeInfoService, &found)) && found != nullptr)
        service.Attach(static_cast<IQXWS_TypeInfoService*>(found));
    return service;
}

// Walks the category's entries from the start: the first entry the test accepts, or none.
template <typename Test>
static CQX_IfacePtr<IQXWS_CodeAssistInfo> FindEntry(IEnumUnknown* entries, Test test) {
    CQX_IfacePtr<IQXWS_CodeAssistInfo> match;
    if (entries == nullptr) return match;
    entries->Reset();
    IUnknown* item = nullptr;
    while (!match && entries->Next(1, &item, nullptr) == S_OK && item != nullptr) {
        CQX_IfacePtr<IUnknown> held;
        held.Attach(item);
        void* info = nullptr;
        if (FAILED(item->QueryInterface(IID_IQXWS_CodeAssistInfo, &info)) || info == nullptr) continue;
        CQX_IfacePtr<IQXWS_CodeAssistInfo> entry;
        entry.Attach(static_cast<IQXWS_CodeAssistInfo*>(info));
        CLSID clsid{};
        IQXVM_String* name = nullptr;
        LONG image = 0;
        entry->GetInfo(&clsid, &name, &image);
        CQX_IfacePtr<IQXVM_String> heldName;
        heldName.Attach(name);
        if (test(clsid, name)) match = entry;
    }
    return match;
}

bool CQXWS_CodeAssistHost::FindNamed(LONG category, const char* name, CLSID* clsid) {
    bool found = false;
    FindEntry(categories_[category].Get(), [&](const CLSID& entryClsid, IQXVM_String* entryName) {
        if (TextOf(entryName) != name) return false;
        *clsid = entryClsid;
        return found = true;
    });
    return found;
}

CQX_IfacePtr<IQXVM_String> CQXWS_CodeAssistHost::NameOf(LONG category, const CLSID& clsid) {
    CQX_IfacePtr<IQXVM_String> name;
    FindEntry(categories_[category].Get(), [&](const CLSID& entryClsid, IQXVM_String* entryName) {
        if (!(entryClsid == clsid)) return false;
        name = CQX_IfacePtr<IQXVM_String>(entryName);
        return true;
    });
    return name;
}

HRESULT CQXWS_CodeAssistHost::StartOne(const CLSID& clsid, IQXVM_String* name, LONG category,
                                       IQXWS_TypeInfoService* service, IQXWS_PropertyCollection* object) {
    if (!catalog_) return E_FAIL;
    CQX_IfacePtr<IQXVM_String> entryName;
    IQXVM_String* made = nullptr;
    HRESULT result = QXVM_NewString("CreateFunc", &made);
    if (FAILED(result)) return result;
    entryName.Attach(made);
    void* address = nullptr;
    result = catalog_->GetEntry(&clsid, entryName.Get(), &address);
    if (FAILED(result) || address == nullptr) return FAILED(result) ? result : E_FAIL;
    const IID& iid = category <= kControlCategory ? IID_IQXWS_CodeAssistCategory : IID_IQXWS_ScriptAssistCategory;
    void* createdObject = nullptr;
    result = reinterpret_cast<QXWS_CodeAssistCreate>(address)(this, iid, &createdObject);
    if (FAILED(result) || createdObject == nullptr) return FAILED(result) ? result : E_FAIL;
    CQX_IfacePtr<IUnknown> assistant;
    assistant.Attach(static_cast<IUnknown*>(createdObject));
    void* found = nullptr;
    result = assistant->QueryInterface(IID_IQXWS_CodeAssistant, &found);
    if (FAILED(result)) return result;
    CQX_IfacePtr<IQXWS_CodeAssistant> checker;
    checker.Attach(static_cast<IQXWS_CodeAssistant*>(found));
    result = checker->Attach(service, object);
    if (FAILED(result)) return result;
    Record record{assistant, clsid, {}, category};
    record.name = CQX_IfacePtr<IQXVM_String>(name);
    active_.push_back(std::move(record));
    return S_OK;
}

void CQXWS_CodeAssistHost::CheckMenuItemNamed(IQXVM_String* name) {
    if (name == nullptr || painter_ == nullptr) return;
    const std::string text = TextOf(name);
    for (const NamedAssistant& named : kNamedAssistants) {
        if (QX_StrICmp(text.c_str(), named.name) != 0) continue;
        HMENU menu = QXWS_FindMenuWithCommand(QXSYS_GetPainterMenu(painter_->Context, painter_->Window()), named.command);
        if (menu == nullptr) return;
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE;
        info.fState = MFS_CHECKED;
        SetMenuItemInfoA(menu, named.command, FALSE, &info);
        return;
    }
}

// The assistants of an object opened before in the painter stop first, so that none goes on
// checking an object it was not started for.
HRESULT CQXWS_CodeAssistHost::BuildMenu() {
    active_.clear();
    CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfoService();
    CQX_IfacePtr<IQXWS_PropertyCollection> object = PaintedCollection();
    if (!service || !object) return E_FAIL;
    void* found = nullptr;
    if (FAILED(object->QueryInterface(IID_IQXWS_AttributeSet, &found)) || found == nullptr) return E_FAIL;
    CQX_IfacePtr<IQXWS_AttributeSet> attributes;
    attributes.Attach(static_cast<IQXWS_AttributeSet*>(found));
    CQX_String attributeName(QXWS_LoadModuleString(QXWS_IDS_CODE_ASSISTANTS_ATTRIBUTE, MAX_PATH).c_str());
    IQXVM_String* value = nullptr;
    if (FAILED(attributes->GetAttribute(attributeName.Object(), &value)) || value == nullptr) return S_OK;
    CQX_IfacePtr<IQXVM_String> heldValue;
    heldValue.Attach(value);
    const LONG category = GetCategoryIndex();
    HRESULT result = S_OK;
    for (const std::string& piece : QXWS_AssistantListPieces(TextOf(value))) {
        CLSID clsid{};
        if (!QXWS_ParseAssistantClsid(piece, &clsid)) continue;
        CQX_IfacePtr<IQXVM_String> name = NameOf(category, clsid);
        result = StartOne(clsid, name.Get(), category, service.Get(), object.Get());
        CheckMenuItemNamed(name.Get());
    }
    return result;
}

HRESULT CQXWS_CodeAssistHost::StartAssistant(UINT commandId) {
    CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfoService();
    CQX_IfacePtr<IQXWS_PropertyCollection> object = PaintedCollection();
    const char* wanted = AssistantNameOf(commandId);
    if (!service || !object || wanted == nullptr) return E_FAIL;
    const LONG category = GetCategoryIndex();
    CLSID clsid{};
    if (!FindNamed(category, wanted, &clsid)) return E_FAIL;
    CQX_String name(wanted);
    HRESULT result = StartOne(clsid, name.Object(), category, service.Get(), object.Get());
    if (FAILED(result)) return result;
    return AddToAssistantList(clsid, object.Get());
}

HRESULT CQXWS_CodeAssistHost::StopAssistant(UINT commandId) {
    CQX_IfacePtr<IQXWS_PropertyCollection> object = PaintedCollection();
    const char* wanted = AssistantNameOf(commandId);
    if (!object || wanted == nullptr) return E_FAIL;
    CLSID clsid{};
    if (!FindNamed(GetCategoryIndex(), wanted, &clsid)) return E_FAIL;
    for (auto record = active_.begin(); record != active_.end(); ++record) {
        if (QX_StrICmp(TextOf(record->name.Get()).c_str(), wanted) != 0) continue;
        active_.erase(record);
        return RemoveFromAssistantList(clsid, object.Get());
    }
    return E_FAIL;
}

BOOL CQXWS_CodeAssistHost::NotifySaved() {
    if (active_.empty() || painter_ == nullptr) return TRUE;
    CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfoService();
    CQX_IfacePtr<IQXWS_PropertyCollection> object = PaintedCollection();
    CompilerRecord* compiler = painter_->Context->Compiler;
    bool anyFailed = false;
    bool anyMessage = false;
    for (Record& record : active_) {
        void* found = nullptr;
        if (FAILED(record.assistant->QueryInterface(IID_IQXWS_CodeAssistant, &found)) || found == nullptr) continue;
        CQX_IfacePtr<IQXWS_CodeAssistant> checker;
        checker.Attach(static_cast<IQXWS_CodeAssistant*>(found));
        if (FAILED(checker->Attach(service.Get(), object.Get()))) {
            anyFailed = true;
            continue;
        }
        IQXVM_String* messages[kMessageCapacity] = {};
        ULONG count = 0;
        if (SUCCEEDED(checker->Check(kMessageCapacity, messages, &count))) continue;
        anyFailed = true;
        const std::string assistantName = TextOf(record.name.Get());
        for (IQXVM_String* answered : messages) {
            const auto message = QX_Adopt(answered);
            const std::string text = message ? TextOf(message.Get()) : std::string();
            if (text.empty()) continue;
            if (!anyMessage) QXCMP_AddMessage(compiler, kAssistantsRejectedMessage);
            anyMessage = true;
            QXCMP_AddMessage(compiler, kAssistantComplaintMessage, assistantName.c_str(), text.c_str());
        }
    }
    if (anyMessage) {
        QXSYS_ShowMessageList(painter_->Context, painter_->Window());
        QXCMP_ResetErrors(compiler);
    }
    return anyFailed ? FALSE : TRUE;
}

CQX_IfacePtr<IQXWS_AttributeSet> CQXWS_CodeAssistHost::AttributesOf(IQXWS_PropertyCollection* object) {
    return object != nullptr ? QueryAs<IQXWS_AttributeSet>(object) : CQX_IfacePtr<IQXWS_AttributeSet>();
}

HRESULT CQXWS_CodeAssistHost::AddToAssistantList(const CLSID& clsid, IQXWS_PropertyCollection* object) {
    CQX_IfacePtr<IQXWS_AttributeSet> attributes = AttributesOf(object);
    if (!attributes) return E_FAIL;
    CQX_String attributeName(QXWS_LoadModuleString(QXWS_IDS_CODE_ASSISTANTS_ATTRIBUTE, MAX_PATH).c_str());
    IQXVM_String* value = nullptr;
    std::optional<std::string> listed;
    if (SUCCEEDED(attributes->GetAttribute(attributeName.Object(), &value)) && value != nullptr)
        listed = QX_TextOf(QX_Adopt(value).Get());
    const std::optional<std::string> changed = QXWS_AssistantListWith(listed ? &*listed : nullptr, clsid);
    if (!changed) return S_OK;
    const HRESULT result = attributes->SetAttribute(attributeName.Object(), QX_MakeString(*changed).Get());
    if (SUCCEEDED(result)) SetModified();
    return result;
}

// An emptied list is no list: the attribute goes.
HRESULT CQXWS_CodeAssistHost::RemoveFromAssistantList(const CLSID& clsid, IQXWS_PropertyCollection* object) {
    CQX_IfacePtr<IQXWS_AttributeSet> attributes = AttributesOf(object);
    if (!attributes) return E_FAIL;
    CQX_String attributeName(QXWS_LoadModuleString(QXWS_IDS_CODE_ASSISTANTS_ATTRIBUTE, MAX_PATH).c_str());
    IQXVM_String* value = nullptr;
    if (FAILED(attributes->GetAttribute(attributeName.Object(), &value)) || value == nullptr) return E_FAIL;
    const std::optional<std::string> changed = QXWS_AssistantListWithout(QX_TextOf(QX_Adopt(value).Get()), clsid);
    if (!changed) return E_FAIL;
    const HRESULT result = changed->empty() ? attributes->RemoveAttribute(attributeName.Object())
                                            : attributes->SetAttribute(attributeName.Object(), QX_MakeString(*changed).Get());
    if (SUCCEEDED(result)) SetModified();
    return result;
}

void QXWS_ToggleCodeAssistant(CQXWS_ControlPainter* painter, UINT commandId) {
    if (painter->CodeAssistHost == nullptr) return;
    HMENU menu = QXSYS_GetPainterMenu(painter->Context, painter->Window());
    const bool checked = menu != nullptr && (GetMenuState(menu, commandId, MF_BYCOMMAND) & MF_CHECKED) != 0;
    const HRESULT result = checked ? painter->CodeAssistHost->StopAssistant(commandId)
                                   : painter->CodeAssistHost->StartAssistant(commandId);
    if (SUCCEEDED(result) && menu != nullptr)
        CheckMenuItem(menu, commandId, MF_BYCOMMAND | (checked ? MF_UNCHECKED : MF_CHECKED));
}

BOOL QXWS_NotifyCodeAssistantsSaved(CQXWS_ControlPainter* painter) {
    return painter->CodeAssistHost != nullptr ? painter->CodeAssistHost->NotifySaved() : TRUE;
}

HMENU QXWS_FindMenuWithCommand(HMENU menu, UINT commandId) {
    if (menu == nullptr) return nullptr;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU popup = GetSubMenu(menu, i)) {
            if (HMENU holder = QXWS_FindMenuWithCommand(popup, commandId)) return holder;
        } else if (GetMenuItemID(menu, i) == commandId) {
            return menu;
        }
    }
    return nullptr;
}
