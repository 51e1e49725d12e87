// The project's own control server, in process: there is no OLE server on this platform, so
// the OLE controls embed objects of the classes registered here. A registered class has its
// CLSID, its name and short name, whether it is a control, and a factory.
//
// IQXOLE_ServerObject is what the run-time's OLE container asks of an object: draw itself, get
// and set its properties by name, save to and load from a storage, say whether it holds
// contents, clear, run its verbs and report its changes. The container owns the object (one
// reference); the object holds the site it is given and reports whenever its contents or its
// drawing change: to the site when it is a control site (IQXWS_OleControlSite), else to the
// change sink it is given (not owned). A control site also gives its font, colours and rectangle.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/ole/com_object.h"
#include "platform/ole/iface_ptr.h"
#include "platform/ole/ole_control_site.h"
#include "platform/ole/ole_storage.h"

// What an object reports to its container.
enum class QXOLE_Change { Repaint, ContentsChanged, Resize };

// The container's side of the reports: the object tells it what changed; for a resize the
// rectangle is the size the object asks for (width and height in pixels, from 0, 0).
struct QXOLE_ChangeSink {
    virtual void ObjectChanged(QXOLE_Change change, const RECT* size) = 0;

protected:
    ~QXOLE_ChangeSink() = default;
};

enum : LONG { QXOLE_VERB_EDIT = 0, QXOLE_VERB_HELP = 1 };
#ifndef REGDB_E_CLASSNOTREG
#define REGDB_E_CLASSNOTREG QX_HRESULT(0x80040154L)
#endif
#ifndef OLEOBJ_S_INVALIDVERB
#define OLEOBJ_S_INVALIDVERB QX_HRESULT(0x00040180L)
#endif

QX_DEFINE_IID(IQXOLE_ServerObject, 0x6A0F7D11, 0x3C52, 0x4E8B, 0x9A, 0x21, 0x5D, 0x8E, 0x37, 0x40, 0xC2, 0x19);
struct IQXOLE_ServerObject : IUnknown {
    virtual const CLSID& ClassId() const = 0;
    // As content, or as an icon: the class's glyph and its name.
    virtual void Draw(HDC dc, const RECT& rect, bool asIcon) = 0;
    virtual std::span<const char* const> PropertyNames() const = 0;
    virtual HRESULT GetProperty(const char* name, std::string* value) const = 0;
    // E_INVALIDARG for a name the class lacks or a value the property does not take.
    virtual HRESULT SetProperty(const char* name, const char* value) = 0;
    virtual void Save(QXOLE_Storage* storage) const = 0;
    // A storage of another class or with a value the object refuses leaves it empty: E_FAIL.
    virtual HRESULT Load(const QXOLE_Storage& storage) = 0;
    virtual bool HasContents() const = 0;
    virtual void Clear() = 0;
    virtual HRESULT DoVerb(LONG verb, HWND owner) = 0;
    virtual void SetSite(IUnknown* site) = 0;
    virtual void SetChangeSink(QXOLE_ChangeSink* sink) = 0;
};

using QXOLE_Factory = IQXOLE_ServerObject* (*)();

struct QXOLE_ClassInfo {
    CLSID ClassId;
    const char* Name;
    const char* ShortName;
    bool IsControl;
    QXOLE_Factory Create;
};

// The registered classes, in the order the Insert Object dialog lists them.
std::span<const QXOLE_ClassInfo> QXOLE_Classes();
const QXOLE_ClassInfo* QXOLE_FindClass(REFCLSID classId);
// A new object of the class (one reference, the caller's); REGDB_E_CLASSNOTREG for a class
// not registered, E_OUTOFMEMORY.
HRESULT QXOLE_CreateObject(REFCLSID classId, IQXOLE_ServerObject** object);
// An object of the storage's class loaded from the storage block; null for a block refused.
CQX_IfacePtr<IQXOLE_ServerObject> QXOLE_LoadObject(const BYTE* bytes, size_t length);
std::vector<BYTE> QXOLE_SaveObject(const IQXOLE_ServerObject& object);

// CQXOLE_PropertyObject: the common part of the server's classes. It keeps the properties of
// its class's table as texts, validates what is set by the property's kind, saves each
// property as a stream of its name, and reports changes to its sink. Subclasses draw and run
// their verbs.
class CQXOLE_PropertyObject : public CQX_ComObject<IQXOLE_ServerObject> {
public:
    enum class Kind { Text, Percent, Colour, Flag };
    // A property; its dialog item is the label's next item, id kFirstItem + its place.
    struct Property {
        const char* name;
        Kind kind;
        const char* initial;
    };
    static constexpr int kFirstItem = 100;

    const CLSID& ClassId() const override { return classId_; }
    std::span<const char* const> PropertyNames() const override { return names_; }
    HRESULT GetProperty(const char* name, std::string* value) const override;
    HRESULT SetProperty(const char* name, const char* value) override;
    void Save(QXOLE_Storage* storage) const override;
    HRESULT Load(const QXOLE_Storage& storage) override;
    void Clear() override;
    void SetSite(IUnknown* site) override { site_ = CQX_IfacePtr<IUnknown>(site); }
    void SetChangeSink(QXOLE_ChangeSink* sink) override { sink_ = sink; }
    HRESULT DoVerb(LONG verb, HWND owner) override;

protected:
    CQXOLE_PropertyObject(const CLSID& classId, std::span<const Property> table);
    const std::string& Value(const char* name) const;
    long Number(const char* name) const;
    void Report(QXOLE_Change change, const RECT* size = nullptr) const;
    // The site as a control site, when it is one.
    CQX_IfacePtr<IQXWS_OleControlSite> ControlSite() const;
    // The edit verb's dialog template (registered with the server's resources).
    virtual UINT EditDialog() const = 0;
    // After the edit dialog's OK.
    virtual void Edited() {}
    // Draws the class's glyph and name: the object shown as an icon.
    void DrawIcon(HDC dc, const RECT& rect) const;

private:
    const Property* Find(const char* name) const;
    CLSID classId_;
    std::span<const Property> table_;
    std::vector<const char*> names_;
    std::vector<std::string> values_;
    CQX_IfacePtr<IUnknown> site_;
    QXOLE_ChangeSink* sink_ = nullptr;
};
