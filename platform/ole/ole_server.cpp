/*
 * Creates the server's objects by class identifier, saves and loads them, and implements the
 * property object they share. A constant table describes each class's properties; the values are
 * texts held in the same order, so an index into the table is also the index of the value, the
 * dialog item and the saved stream. Edits and loads both store through SetProperty, which checks
 * the text against the property's kind. DoVerb runs the edit dialog and then reports the change to
 * the control site, or to the change sink when there is none.
 */
#include "platform/ole/ole_server.h"

#include <cstdlib>

#include "platform/ole/gauge_control.h"
#include "platform/ole/note_object.h"
#include "platform/ole/server_resources.h"
#include "platform/win32/dialogs.h"
#include "platform/win32/drawing.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/message_box.h"
#include "platform/win32/text_drawing.h"

namespace {

// Gives every class a creator of the same signature, so that the class table can hold its address.
template <class Object>
IQXOLE_ServerObject* Make() {
    return new Object();
}

const QXOLE_ClassInfo kClasses[] = {
    {CLSID_QXGaugeControl, "QX Gauge Control", "Gauge", true, &Make<CQXOLE_GaugeControl>},
    {CLSID_QXNote, "QX Note", "Note", false, &Make<CQXOLE_NoteObject>},
};

bool ValidValue(CQXOLE_PropertyObject::Kind kind, const std::string& value) {
    using Kind = CQXOLE_PropertyObject::Kind;
    if (kind == Kind::Text) return true;
    if (kind == Kind::Flag) return value == "true" || value == "false";
    // At most 10 characters, so a long run of digits is refused before it is converted.
    if (value.empty() || value.size() > 10) return false;
    char* end = nullptr;
    const unsigned long number = std::strtoul(value.c_str(), &end, 10);
    // strtoul would also take leading blanks or a sign, so the first character must be a digit:
    // "+5" and " 5" are refused, as is "5x" for its tail. "100" is then a valid Percent and "101"
    // is not; a Colour goes up to 16777215.
    if (*end != '\0' || value[0] < '0' || value[0] > '9') return false;
    return kind == Kind::Percent ? number <= 100 : number <= 0xFFFFFFul;
}

// The edit dialog: fills its items from the object and, after OK, stores them back; a value
// the property refuses keeps the dialog open with a message.
struct EditSession {
    CQXOLE_PropertyObject* object;
    std::span<const CQXOLE_PropertyObject::Property> table;
};

void FillItems(HWND dialog, const EditSession& session) {
    for (size_t at = 0; at < session.table.size(); ++at) {
        std::string value;
        session.object->GetProperty(session.table[at].name, &value);
        // The dialog template must number its items from kFirstItem in table order, as StoreItems
        // reads them back by the same rule.
        const int item = CQXOLE_PropertyObject::kFirstItem + int(at);
        if (session.table[at].kind == CQXOLE_PropertyObject::Kind::Flag)
            CheckDlgButton(dialog, item, value == "true" ? BST_CHECKED : BST_UNCHECKED);
        else
            SetDlgItemTextA(dialog, item, value.c_str());
    }
}

bool StoreItems(HWND dialog, const EditSession& session) {
    // All values are collected and checked before the first one is set, so a refused value leaves
    // the object as it was.
    std::vector<std::string> values;
    for (size_t at = 0; at < session.table.size(); ++at) {
        const int item = CQXOLE_PropertyObject::kFirstItem + int(at);
        char text[1024] = {};
        if (session.table[at].kind == CQXOLE_PropertyObject::Kind::Flag)
            values.emplace_back(IsDlgButtonChecked(dialog, item) == BST_CHECKED ? "true" : "false");
        else
            values.emplace_back(text, GetDlgItemTextA(dialog, item, text, sizeof text));
        if (!ValidValue(session.table[at].kind, values.back())) {
            std::string message = std::string(session.table[at].name) + " does not take \"" + values.back() + "\".";
            MessageBoxA(dialog, message.c_str(), "QX Control Server", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    for (size_t at = 0; at < session.table.size(); ++at) session.object->SetProperty(session.table[at].name, values[at].c_str());
    return true;
}

INT_PTR CALLBACK EditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Keeps the session for later messages. It lives on DoVerb's stack, which outlasts the
        // dialog because DialogBoxParamA returns only after the dialog ends.
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        FillItems(dialog, *reinterpret_cast<const EditSession*>(lParam));
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    const auto* session = reinterpret_cast<const EditSession*>(GetWindowLongPtrA(dialog, DWLP_USER));
    // A refused value skips EndDialog, so the user can correct it; session is null for a command
    // that arrives before WM_INITDIALOG.
    if (LOWORD(wParam) == IDOK && session != nullptr && StoreItems(dialog, *session)) EndDialog(dialog, IDOK);
    if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
    return LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL;
}

}  // namespace

std::span<const QXOLE_ClassInfo> QXOLE_Classes() { return kClasses; }

const QXOLE_ClassInfo* QXOLE_FindClass(REFCLSID classId) {
    for (const QXOLE_ClassInfo& info : kClasses)
        if (info.ClassId == classId) return &info;
    return nullptr;
}

HRESULT QXOLE_CreateObject(REFCLSID classId, IQXOLE_ServerObject** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    const QXOLE_ClassInfo* info = QXOLE_FindClass(classId);
    if (info == nullptr) return REGDB_E_CLASSNOTREG;
    *object = info->Create();
    return *object != nullptr ? S_OK : E_OUTOFMEMORY;
}

CQX_IfacePtr<IQXOLE_ServerObject> QXOLE_LoadObject(const BYTE* bytes, size_t length) {
    QXOLE_Storage storage;
    CQX_IfacePtr<IQXOLE_ServerObject> object;
    // The order matters: reading the storage yields the class to create, and Load needs the
    // created object. If Load fails, the holder releases the object on return.
    if (!QXOLE_ReadStorage(bytes, length, &storage) || FAILED(QXOLE_CreateObject(storage.ClassId, object.Receive())) ||
        FAILED(object->Load(storage)))
        return {};
    return object;
}

std::vector<BYTE> QXOLE_SaveObject(const IQXOLE_ServerObject& object) {
    QXOLE_Storage storage;
    object.Save(&storage);
    return QXOLE_WriteStorage(storage);
}

CQXOLE_PropertyObject::CQXOLE_PropertyObject(const CLSID& classId, std::span<const Property> table)
    : classId_(classId), table_(table) {
    // Only the values are copied. The table and its names are referred to, so they must outlive
    // the object; the classes here pass constant tables.
    for (const Property& property : table) {
        names_.push_back(property.name);
        values_.emplace_back(property.initial);
    }
}

const CQXOLE_PropertyObject::Property* CQXOLE_PropertyObject::Find(const char* name) const {
    // Names match without regard to case. The result points into the table, so callers get the
    // index by subtracting table_.data().
    for (const Property& property : table_)
        if (name != nullptr && _stricmp(property.name, name) == 0) return &property;
    return nullptr;
}

HRESULT CQXOLE_PropertyObject::GetProperty(const char* name, std::string* value) const {
    const Property* property = Find(name);
    if (value == nullptr) return E_POINTER;
    if (property == nullptr) return E_INVALIDARG;
    *value = values_[size_t(property - table_.data())];
    return S_OK;
}

HRESULT CQXOLE_PropertyObject::SetProperty(const char* name, const char* value) {
    const Property* property = Find(name);
    if (property == nullptr || value == nullptr || !ValidValue(property->kind, value)) return E_INVALIDARG;
    values_[size_t(property - table_.data())] = value;
    return S_OK;
}

// The name must be in the table, as Find's null is not handled here. The reference shows later
// changes to the property.
const std::string& CQXOLE_PropertyObject::Value(const char* name) const { return values_[size_t(Find(name) - table_.data())]; }

// Meant for Percent and Colour, whose accepted values are plain digits; a text that does not start
// with a number gives 0.
long CQXOLE_PropertyObject::Number(const char* name) const { return std::strtol(Value(name).c_str(), nullptr, 10); }

void CQXOLE_PropertyObject::Save(QXOLE_Storage* storage) const {
    storage->ClassId = classId_;
    storage->Streams.clear();
    for (size_t at = 0; at < table_.size(); ++at) storage->Streams.emplace_back(table_[at].name, values_[at]);
}

HRESULT CQXOLE_PropertyObject::Load(const QXOLE_Storage& storage) {
    // Starts from the initial values, so a property without a stream gets its default, not its
    // previous value.
    Clear();
    bool whole = storage.ClassId == classId_;
    // After the first failure the remaining streams are skipped. A stream with a zero byte is
    // refused, because c_str() would pass on only the part before it.
    for (const auto& [name, bytes] : storage.Streams)
        whole = whole && bytes.find('\0') == std::string::npos && SUCCEEDED(SetProperty(name.c_str(), bytes.c_str()));
    // Drops the values set before the failure, so a failed load leaves the defaults, not a
    // mixture.
    if (!whole) Clear();
    return whole ? S_OK : E_FAIL;
}

void CQXOLE_PropertyObject::Clear() {
    for (size_t at = 0; at < table_.size(); ++at) values_[at] = table_[at].initial;
}

CQX_IfacePtr<IQXWS_OleControlSite> CQXOLE_PropertyObject::ControlSite() const {
    CQX_IfacePtr<IQXWS_OleControlSite> site;
    // Asked anew on each call; a site that does not offer the interface gives an empty holder, and
    // Report then uses the sink.
    if (site_) site_->QueryInterface(IID_IQXWS_OleControlSite, reinterpret_cast<void**>(site.Receive()));
    return site;
}

// A control site hears of the change directly; without one the change sink does.
void CQXOLE_PropertyObject::Report(QXOLE_Change change, const RECT* size) const {
    CQX_IfacePtr<IQXWS_OleControlSite> site = ControlSite();
    if (!site) {
        if (sink_ != nullptr) sink_->ObjectChanged(change, size);
        return;
    }
    // Each site call needs somewhere to write its last argument; the value and the results are not
    // used here.
    DWORD last = 0;
    switch (change) {
    case QXOLE_Change::Repaint: site->Repaint(&last); break;
    case QXOLE_Change::ContentsChanged: site->RefreshContents(0, &last); break;
    case QXOLE_Change::Resize: site->RequestResize(size, &last); break;
    }
}

HRESULT CQXOLE_PropertyObject::DoVerb(LONG verb, HWND owner) {
    if (verb == QXOLE_VERB_HELP) {
        // The class must be listed in kClasses, since the lookup's result is used unchecked.
        std::string text = std::string(QXOLE_FindClass(classId_)->Name) + " properties:";
        for (const char* name : names_) text += std::string("\n") + name;
        MessageBoxA(owner, text.c_str(), "QX Control Server", MB_OK | MB_ICONINFORMATION);
        return S_OK;
    }
    if (verb != QXOLE_VERB_EDIT) return OLEOBJ_S_INVALIDVERB;
    EditSession session{this, table_};
    // The dialog template must be registered before DialogBoxParamA looks it up.
    qxole::RegisterServerResources();
    const INT_PTR answer = DialogBoxParamA(qxole::ServerInstance(), MAKEINTRESOURCEA(EditDialog()), owner, EditDialogProc,
                                           reinterpret_cast<LPARAM>(&session));
    // IDOK comes back only after StoreItems has stored every value, so past this line the object
    // holds the new ones.
    if (answer != IDOK) return S_FALSE;
    // Runs before the reports, so a size request goes out ahead of the refresh and repaint.
    Edited();
    Report(QXOLE_Change::ContentsChanged);
    Report(QXOLE_Change::Repaint);
    return S_OK;
}

void CQXOLE_PropertyObject::DrawIcon(HDC dc, const RECT& rect) const {
    const QXOLE_ClassInfo* info = QXOLE_FindClass(classId_);
    // Centres a 32-pixel box: in a rectangle from 0 to 100 it spans 50 - 16 = 34 to 66.
    RECT glyph{rect.left + (rect.right - rect.left) / 2 - 16, rect.top + 4, 0, 0};
    glyph.right = glyph.left + 32;
    glyph.bottom = glyph.top + 32;
    HBRUSH frame = CreateSolidBrush(RGB(0, 0, 128));
    FrameRect(dc, &glyph, frame);
    DeleteObject(frame);
    RECT letter = glyph;
    // A count of 1 draws just the first letter, such as "G" for "Gauge".
    DrawTextA(dc, info->ShortName, 1, &letter, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RECT caption{rect.left, glyph.bottom + 2, rect.right, rect.bottom};
    DrawTextA(dc, info->Name, -1, &caption, DT_CENTER | DT_TOP | DT_SINGLELINE);
}
