// The environment's code assistants: add-ins that attach to the object a painter paints and
// check it after each save. The catalog lists them by category (each entry its CLSID, name and
// image index) and gives each one's create function; the painter's code assistant host starts
// them and offers them IQXWS_CodeAssistSite.
//
// The host's parent service provider offers the catalog (NewCodeAssistCatalog). Three
// assistants of ours are listed: "COM/MTS" and "Torvan" (custom classes fit for a component of
// the application server) and "Control Names" (controls named by the painters' prefixes). They
// read the class through the context's class table, asking the property collection they are
// attached to its class (IQXWS_ClassInstance).
#pragma once

#include <string>
#include <vector>

#include "platform/ole/ole.h"
#include "platform/qxdev/property_interfaces.h"
#include "platform/qxvm/string_object.h"

struct ContextRecord;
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
QX_DEFINE_IID(IQXWS_CodeAssistCategory, 0x00E541C4, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);
// {00E541C5-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_GUID(IID_IQXWS_ScriptAssistCategory, 0x00E541C5, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);

// What the host offers the assistants.
struct IQXWS_CodeAssistSite : IUnknown {
    virtual HRESULT SetModified() = 0;
};

// The environment's catalog of code assistants.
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

// How the host hands an assistant the painted object when it adds or selects it; the object
// answered is the host's to release.
struct IQXWS_CodeAssistCategory : IUnknown {
    virtual HRESULT SelectObject(IQXWS_TypeInfoService* service, IQXWS_PropertyCollection* object, IUnknown** answer) = 0;
};

typedef HRESULT (*QXWS_CodeAssistCreate)(IQXWS_CodeAssistSite* site, REFIID iid, void** object);

namespace qxhost {

// One reference for the caller; the assistants it creates read the context's class table.
IUnknown* NewCodeAssistCatalog(ContextRecord* context);

// What an assistant finds wrong with the class (none: it is content), for the assistants'
// Check and for tests.
std::vector<std::string> ComponentProblems(ClassTableRecord* table, TypeId id);  // "COM/MTS"
std::vector<std::string> TorvanProblems(ClassTableRecord* table, TypeId id);     // "Torvan"
std::vector<std::string> ControlNameProblems(ClassTableRecord* table, TypeId id);  // "Control Names"
// The prefix the painters give a new control of the type ("" for a type without one).
const char* ControlNamePrefix(WORD typeCode);

}  // namespace qxhost
