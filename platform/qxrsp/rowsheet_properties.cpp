/*
 * Presents the attributes of one rowsheet object as a COM collection of properties. Members cache
 * no values: each read asks QXRSE_Describe and each write goes through ObjectMember::Apply to
 * QXRSE_Modify. Apply then records an undo unit if asked and tells the sinks of the members in the
 * process-wide LiveMembers() list that stand for the same attribute. Undo and redo come back
 * through Apply with recording off. The collection holds its members, while they point back to it
 * without a reference until it orphans them.
 */
#include "platform/qxrsp/rowsheet_properties.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "platform/ole/com_object.h"
#include "platform/ole/iface_ptr.h"
#include "platform/qxdev/property_collection_base.h"
#include "platform/qxdev/type_info_interface.h"
#include "platform/qxdev/undo_manager.h"
#include "platform/qxrse/rowsheet_describe.h"
#include "platform/qxrse/rowsheet_modify.h"
#include "platform/qxvm/string_object.h"
#include "platform/win32/windows.h"

namespace {

// An answer of exactly this text is treated like no answer at all: the object lacks the attribute.
constexpr char kLacking[] = "?";
constexpr char kChangeDescription[] = "Property Change";

const char* TypeNameOf(QXRSP_ValueKind kind) { return kind == QXRSP_ValueKind::Number ? "long" : "string"; }

// A null string, a failed call and a null text all become "", so callers cannot tell them from an
// empty value.
std::string TextOf(IQXVM_String* string) {
    const char* text = nullptr;
    return string != nullptr && SUCCEEDED(string->GetText(&text)) && text != nullptr ? text : "";
}

HRESULT GiveText(const std::string& text, IQXVM_String** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return QXVM_NewString(text.c_str(), out);
}

bool SameWord(const std::string& a, const char* b) { return lstrcmpiA(a.c_str(), b) == 0; }

// The whole text must be one number that fits a long: "12" and "-5" pass, while "", "+5", " 5",
// "12a" and a number out of range do not.
bool IsWholeNumber(const std::string& text) {
    long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, fault] = std::from_chars(text.data(), end, value);
    return !text.empty() && fault == std::errc() && stop == end;
}

// The value quoted as the rowsheet reads it back unchanged.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        // The tilde is escaped as well, or it would take the next character for its own: a~b"c is
        // sent as "a~~b~"c".
        if (c == '~' || c == '"' || c == '\'') quoted += '~';
        quoted += c;
    }
    return quoted + '"';
}

// The type object of a value kind, from the site's type service; none when it has none.
CQX_IfacePtr<IQXWS_PropertyCollection> TypeObjectOf(IQXWS_ServiceContainer* site, QXRSP_ValueKind kind) {
    void* found = nullptr;
    if (site == nullptr || FAILED(site->QueryService(IID_IQXWS_TypeInfoService, &found)) || found == nullptr) return {};
    // Adopt takes over the reference that the query handed out, so none is added here and the
    // pointer's end gives it back.
    auto service = CQX_IfacePtr<IQXWS_TypeInfoService>::Adopt(static_cast<IQXWS_TypeInfoService*>(found));
    CQX_IfacePtr<IQXVM_String> typeName;
    IQXWS_PropertyCollection* typeObject = nullptr;
    if (FAILED(GiveText(TypeNameOf(kind), typeName.Receive())) || FAILED(service->GetTypeObjectByName(typeName.Get(), &typeObject)) ||
        typeObject == nullptr)
        return {};
    return CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(typeObject);
}

// Every member alive, in the order they were made; each member knows its place, so that the
// thousands of a large form go at the close without a search each.
class ObjectMember;
std::list<ObjectMember*>& LiveMembers() {
    static std::list<ObjectMember*> members;
    return members;
}

CQX_IfacePtr<IQXWS_UndoManager> UndoManagerOf(IQXWS_ServiceContainer* site) {
    void* found = nullptr;
    // Whatever a failed query left in found is dropped, so callers get an empty pointer and need
    // to test only that.
    if (site == nullptr || FAILED(site->QueryService(IID_IQXWS_UndoManager, &found))) found = nullptr;
    return CQX_IfacePtr<IQXWS_UndoManager>::Adopt(static_cast<IQXWS_UndoManager*>(found));
}

// One attribute of one object in one rowsheet window. It is reference counted and can outlive its
// collection: it then still reads and writes, but has no owner to answer with. The private
// destructor leaves Release as the way to end it.
class ObjectMember final : public CQX_ComObject<IQXWS_Property, IQXWS_PropertyValue, IQXWS_NotifySource> {
public:
    ObjectMember(IQXWS_ServiceContainer* site, HWND rowsheet, std::string objectName, const QXRSP_MemberRow& row,
                 IQXWS_PropertyCollection* owner)
        : site_(site), rowsheet_(rowsheet), objectName_(std::move(objectName)), name_(row.name), kind_(row.kind),
          owner_(owner), place_(LiveMembers().insert(LiveMembers().end(), this)) {
        // name_ keeps the table's spelling for callers; the lower-case attribute_ goes into the
        // rowsheet's statements and lets SameAttribute compare exactly.
        attribute_ = name_;
        // The unsigned char matters, as std::tolower is undefined for the negative values a plain
        // char may have.
        std::transform(attribute_.begin(), attribute_.end(), attribute_.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
    }

    const std::string& Name() const { return name_; }
    void Orphan() { owner_ = nullptr; }

    // The attribute's text in the rowsheet; none when the object lacks it.
    std::optional<std::string> Read() const {
        // Asks for "object.attribute". The answer has to go back through QXRSE_FreeText with the
        // same window, so it is copied into a string before anything is returned.
        char* answer = QXRSE_Describe(rowsheet_, (objectName_ + '.' + attribute_).c_str());
        if (answer == nullptr) return std::nullopt;
        std::string text = answer;
        QXRSE_FreeText(rowsheet_, answer);
        if (text == kLacking) return std::nullopt;
        return text;
    }

    // Sends the rowsheet's text of a value; recorded for undo when record is set and the
    // manager takes units, and told to the sinks of every member of the attribute.
    HRESULT Apply(const std::string& value, bool record) {
        // Has to be read before the change, since afterwards the rowsheet no longer has the old
        // text to undo to.
        const std::optional<std::string> old = Read();
        // For an object "cust", a number member "border" set to 2 sends cust.border=2, and a text
        // member "tag" set to it's sends cust.tag="it~'s".
        const std::string statement =
            objectName_ + '.' + attribute_ + '=' + (kind_ == QXRSP_ValueKind::Text ? Quoted(value) : value);
        // A non-null answer is a refusal: its text is freed unread, nothing is recorded and no
        // sink is told.
        if (char* refused = QXRSE_Modify(rowsheet_, statement.c_str())) {
            QXRSE_FreeText(rowsheet_, refused);
            return E_FAIL;
        }
        // An attribute that could not be read before has no old text to go back to, and an equal
        // value would make an undo step without effect. The sinks are told in both cases.
        if (record && old && *old != value) RecordChange(*old, value);
        std::vector<ObjectMember*> hearing;
        // Several members can stand for the same attribute, for instance when two collections were
        // made for one object, and each has its own sinks.
        for (ObjectMember* member : LiveMembers())
            if (member->SameAttribute(*this)) hearing.push_back(member);
        for (ObjectMember* member : hearing) member->TellSinks();
        return S_OK;
    }

    // IQXWS_Property.
    HRESULT GetName(IQXVM_String** name) override { return GiveText(name_, name); }
    // Defined after ObjectProperties, whose TypeOf it calls and whose full definition it therefore
    // needs.
    HRESULT QueryTypeInterface(REFIID iid, void** type) override;
    HRESULT GetValue(IQXVM_String** value) override {
        if (value == nullptr) return E_POINTER;
        *value = nullptr;
        const std::optional<std::string> text = Read();
        return text ? GiveText(*text, value) : E_FAIL;
    }
    HRESULT GetLong(LONG* value) override {
        if (value == nullptr) return E_POINTER;
        *value = 0;
        const std::optional<std::string> text = Read();
        // strtol takes the leading number and ignores the rest: "3 left" gives 3 and "none" gives
        // 0, both with S_OK. Only an attribute that is lacking fails.
        if (!text) return E_FAIL;
        *value = LONG(std::strtol(text->c_str(), nullptr, 10));
        return S_OK;
    }
    HRESULT GetBool(LONG* value) override {
        const HRESULT result = GetLong(value);
        // Brings each nonzero number to TRUE, so a stored 5 is answered as 1.
        if (SUCCEEDED(result)) *value = *value != 0 ? TRUE : FALSE;
        return result;
    }
    HRESULT QueryOwnerInterface(REFIID iid, void** owner) override {
        if (owner == nullptr) return E_POINTER;
        *owner = nullptr;
        return owner_ != nullptr ? owner_->QueryInterface(iid, owner) : E_FAIL;
    }
    HRESULT Slot05(void*) override { return E_FAIL; }
    HRESULT Slot09(void*) override { return E_FAIL; }
    HRESULT Slot11(void*, void*) override { return E_FAIL; }

    // IQXWS_PropertyValue.
    HRESULT SetName(IQXVM_String*) override { return E_FAIL; }
    HRESULT SetValue(IQXVM_String* value) override {
        // A null string counts as "": a number member refuses it, a text member is set to the
        // empty text.
        const std::optional<std::string> text = RowsheetText(TextOf(value));
        return text ? Apply(*text, true) : E_FAIL;
    }
    // Needs no check for a whole number, as the text is made from one. On a text member Apply
    // still quotes it, so 12 is sent as "12" in quotes.
    HRESULT SetLong(LONG value) override { return Apply(std::to_string(value), true); }
    HRESULT SetBool(LONG value) override { return SetLong(value != 0 ? 1 : 0); }
    HRESULT Slot04(void*) override { return E_FAIL; }
    HRESULT Slot08(void*) override { return E_FAIL; }
    HRESULT Slot09(void*, void*) override { return E_FAIL; }

    // IQXWS_NotifySource.
    HRESULT Advise(REFIID, IUnknown* sink, DWORD_PTR* cookie) override {
        if (sink == nullptr || cookie == nullptr) return E_POINTER;
        void* found = nullptr;
        if (FAILED(sink->QueryInterface(IID_IQXWS_PropertyNotifySink, &found)) || found == nullptr) return E_NOINTERFACE;
        auto* notified = static_cast<IQXWS_PropertyNotifySink*>(found);
        notified->Release();  // sinks are not kept alive by their source
        // The cookie is the sink's own address. A sink advised twice is therefore listed and told
        // twice under the same cookie, and each Unadvise removes one entry. As no reference is
        // held, a sink must unadvise before it is destroyed.
        sinks_.push_back(notified);
        *cookie = reinterpret_cast<DWORD_PTR>(notified);
        return S_OK;
    }
    HRESULT Unadvise(DWORD_PTR cookie) override {
        auto found = std::find(sinks_.begin(), sinks_.end(), reinterpret_cast<IQXWS_PropertyNotifySink*>(cookie));
        if (found == sinks_.end()) return E_FAIL;
        sinks_.erase(found);
        return S_OK;
    }

private:
    ~ObjectMember() override { LiveMembers().erase(place_); }

    // Object names are compared without regard to case. The attributes are already in lower case,
    // so a plain comparison does for them.
    bool SameAttribute(const ObjectMember& other) const {
        return rowsheet_ == other.rowsheet_ && lstrcmpiA(objectName_.c_str(), other.objectName_.c_str()) == 0 &&
               attribute_ == other.attribute_;
    }

    // A sink may unadvise while it is told: the list is copied first.
    void TellSinks() {
        // A sink may release the last outside reference to this member while it is told; the extra
        // one keeps sinks_ alive until the loop is done.
        AddRef();
        const std::vector<IQXWS_PropertyNotifySink*> sinks = sinks_;
        // Each sink of the copy is looked up again in the current list: one removed during the
        // round is skipped, and one added during it first hears of the next change.
        for (IQXWS_PropertyNotifySink* sink : sinks)
            if (std::find(sinks_.begin(), sinks_.end(), sink) != sinks_.end()) sink->OnPropertyChanged(this);
        Release();
    }

    // The rowsheet's text of a value the member is given; none for a number that is none.
    std::optional<std::string> RowsheetText(const std::string& value) const {
        if (kind_ == QXRSP_ValueKind::Number && !IsWholeNumber(value)) return std::nullopt;
        return value;
    }

    void RecordChange(const std::string& oldValue, const std::string& newValue);

    CQX_IfacePtr<IQXWS_ServiceContainer> site_;
    HWND rowsheet_;
    std::string objectName_;
    std::string name_;
    std::string attribute_;
    QXRSP_ValueKind kind_;
    IQXWS_PropertyCollection* owner_;  // borrowed: the collection orphans its members as it goes
    std::vector<IQXWS_PropertyNotifySink*> sinks_;
    std::list<ObjectMember*>::iterator place_;  // in LiveMembers()
};

// A change of one attribute: Undo sends the old text and Redo the new one, each while the undo
// manager records nothing.
class AttributeChangeUnit final : public CQX_ComObject<IQXWS_UndoUnit> {
public:
    // The values are rowsheet texts as Read returns them and Apply takes them, not yet quoted;
    // Apply quotes them for a text member each time.
    AttributeChangeUnit(IQXWS_ServiceContainer* site, ObjectMember* member, std::string oldValue, std::string newValue)
        : site_(site), member_(member), oldValue_(std::move(oldValue)), newValue_(std::move(newValue)) {}

    HRESULT Undo() override { return Write(oldValue_); }
    HRESULT Redo() override { return Write(newValue_); }
    HRESULT GetDescription(IQXVM_String** description) override { return GiveText(kChangeDescription, description); }

private:
    ~AttributeChangeUnit() override = default;

    HRESULT Write(const std::string& value) {
        CQX_IfacePtr<IQXWS_UndoManager> manager = UndoManagerOf(site_.Get());
        BOOL suspended = FALSE;
        // Apply with record off keeps this member from adding a unit. The suspension also covers
        // other members that a sink sets while it is told, since their RecordChange asks the
        // manager first.
        if (manager && SUCCEEDED(manager->IsSuspended(&suspended))) manager->SetSuspended(TRUE);
        const HRESULT result = member_->Apply(value, false);
        // Puts back the state found before, not simply FALSE, so a manager that was already
        // suspended stays so.
        if (manager) manager->SetSuspended(suspended);
        return result;
    }

    CQX_IfacePtr<IQXWS_ServiceContainer> site_;
    // Holds the member, so the change can still be undone after the collection has gone.
    CQX_IfacePtr<ObjectMember> member_;
    std::string oldValue_;
    std::string newValue_;
};

void ObjectMember::RecordChange(const std::string& oldValue, const std::string& newValue) {
    CQX_IfacePtr<IQXWS_UndoManager> manager = UndoManagerOf(site_.Get());
    BOOL suspended = TRUE;
    // Without a manager, or while it is suspended, the change stands but cannot be undone.
    if (!manager || FAILED(manager->IsSuspended(&suspended)) || suspended) return;
    auto* unit = new AttributeChangeUnit(site_.Get(), this, oldValue, newValue);
    if (unit == nullptr) return;
    manager->Add(unit);
    // Gives back the reference the unit was made with; from here on it lives by the manager's.
    unit->Release();
}

// The members, one enumeration at a time, each answered as the interface asked for.
class MemberEnumeration final : public CQX_ComObject<IEnumUnknown> {
public:
    MemberEnumeration(std::vector<CQX_IfacePtr<IUnknown>> items) : items_(std::move(items)) {}
    // Each item handed out carries a reference that the caller must release. With three members,
    // Next(2) gives two and S_OK, then Next(2) gives the last one and S_FALSE with fetched at 1.
    HRESULT Next(ULONG count, IUnknown** items, ULONG* fetched) override {
        if (items == nullptr) return E_POINTER;
        ULONG given = 0;
        for (; given < count && next_ < items_.size(); ++given, ++next_) {
            items[given] = items_[next_].Get();
            items[given]->AddRef();
        }
        if (fetched != nullptr) *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG count) override {
        // Held at the end of the list, so after a skip that is too long Next simply has nothing
        // left to give.
        next_ = std::min(items_.size(), next_ + count);
        return next_ < items_.size() ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        next_ = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumUnknown** copy) override {
        if (copy == nullptr) return E_POINTER;
        *copy = new MemberEnumeration(items_);
        return *copy != nullptr ? S_OK : E_OUTOFMEMORY;
    }

private:
    std::vector<CQX_IfacePtr<IUnknown>> items_;
    size_t next_ = 0;
};

// Holds the members of one object in the order of their table rows, together with the type objects
// they share. It is the only maker of ObjectMember, which QueryTypeInterface relies on.
class ObjectProperties final : public CQXDEV_PropertyCollectionBase<> {
public:
    explicit ObjectProperties(std::string name) : name_(std::move(name)) {}

    bool AddMember(IQXWS_ServiceContainer* site, HWND rowsheet, const char* objectName, const QXRSP_MemberRow& row) {
        // The member gets this pointer without a reference: a counted one would make a cycle in
        // which neither side is ever freed.
        auto* member = new ObjectMember(site, rowsheet, objectName, row, this);
        if (member == nullptr) return false;
        members_.push_back(CQX_IfacePtr<ObjectMember>::Adopt(member));
        return true;
    }

    HRESULT GetName(IQXVM_String** name) override { return GiveText(name_, name); }
    HRESULT FindMember(IQXVM_String* name, REFIID iid, void** member) override {
        if (member == nullptr) return E_POINTER;
        *member = nullptr;
        // Names match without regard to case, and the first match in table order wins, so a later
        // row of the same name is reached only by enumeration.
        const std::string wanted = TextOf(name);
        for (const auto& candidate : members_)
            if (SameWord(wanted, candidate->Name().c_str())) return candidate->QueryInterface(iid, member);
        return E_FAIL;
    }
    HRESULT EnumMembers(REFIID iid, void** enumerator) override {
        if (enumerator == nullptr) return E_POINTER;
        *enumerator = nullptr;
        std::vector<CQX_IfacePtr<IUnknown>> items;
        for (const auto& member : members_) {
            void* found = nullptr;
            // A member without the wanted interface is left out. The pointer kept is the very one
            // the query gave for iid, so the caller gets items that already are that interface.
            if (SUCCEEDED(member->QueryInterface(iid, &found)) && found != nullptr)
                items.push_back(CQX_IfacePtr<IUnknown>::Adopt(static_cast<IUnknown*>(found)));
        }
        auto* made = new MemberEnumeration(std::move(items));
        if (made == nullptr) return E_OUTOFMEMORY;
        *enumerator = static_cast<IEnumUnknown*>(made);
        return S_OK;
    }

    // The type of its members of that kind, asked of the type service once for them all (each
    // member's object asks for it of every member when it advises on them).
    CQX_IfacePtr<IQXWS_PropertyCollection> TypeOf(IQXWS_ServiceContainer* site, QXRSP_ValueKind kind) {
        // A reference to the slot, so that the assignment below fills the cache itself. A lookup
        // that fails leaves the slot empty and is tried again at the next call.
        CQX_IfacePtr<IQXWS_PropertyCollection>& kept = types_[kind == QXRSP_ValueKind::Number ? 0 : 1];
        if (!kept) kept = TypeObjectOf(site, kind);
        return kept;
    }

private:
    ~ObjectProperties() override {
        // Members held elsewhere, for instance by an undo unit, live on after this and must not
        // keep a pointer to a collection that is gone.
        for (const auto& member : members_) member->Orphan();
    }

    std::string name_;
    std::vector<CQX_IfacePtr<ObjectMember>> members_;
    CQX_IfacePtr<IQXWS_PropertyCollection> types_[2];  // of the number members and the text members
};

// The owner, while there is one, keeps the types its members ask for.
HRESULT ObjectMember::QueryTypeInterface(REFIID iid, void** type) {
    if (type == nullptr) return E_POINTER;
    *type = nullptr;
    // The downcast holds because AddMember always passes an ObjectProperties as the owner. An
    // orphaned member asks the site's service itself each time.
    const CQX_IfacePtr<IQXWS_PropertyCollection> found =
        owner_ != nullptr ? static_cast<ObjectProperties*>(owner_)->TypeOf(site_.Get(), kind_) : TypeObjectOf(site_.Get(), kind_);
    return found ? found->QueryInterface(iid, type) : E_FAIL;
}

}  // namespace

// The members come in the order of the tables and of the rows in each. collectionName must not be
// null, as it becomes a std::string. site may be null: the members then have no type objects and
// their changes are not recorded for undo.
HRESULT QXRSP_MakeObjectProperties(IQXWS_ServiceContainer* site, HWND rowsheet, const char* objectName,
                                   const char* collectionName, std::initializer_list<std::span<const QXRSP_MemberRow>> tables,
                                   IQXWS_PropertyCollection** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (rowsheet == nullptr || objectName == nullptr || objectName[0] == '\0') return E_INVALIDARG;
    auto* collection = new ObjectProperties(collectionName);
    if (collection == nullptr) return E_OUTOFMEMORY;
    // Owns the new collection from here on, so leaving the loop early releases it with the members
    // made so far; Detach passes that one reference to the caller.
    auto held = CQX_IfacePtr<ObjectProperties>::Adopt(collection);
    for (std::span<const QXRSP_MemberRow> table : tables)
        for (const QXRSP_MemberRow& row : table)
            if (!collection->AddMember(site, rowsheet, objectName, row)) return E_OUTOFMEMORY;
    *out = held.Detach();
    return S_OK;
}
