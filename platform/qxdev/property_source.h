// What the property list asks of the painters: the property request it broadcasts when the
// selection changes, and the source that answers it and takes the person's edits.
#pragma once

#include "platform/qxdev/property_interfaces.h"
#include "platform/qxdev/property_list.h"

// The bus messages of the property protocol.
constexpr UINT QXWSN_CURRENTOBJECT = 0x70000020;    // wParam: the current object's collection
constexpr UINT QXWSN_OBJECTSELECTION = 0x70000024;  // wParam: null-terminated array of collections
constexpr UINT QXWSN_PROPERTYREQUEST = 0x70000025;  // wParam: PropertyRequest

// {6FBC524A-9372-11D1-9B68-080009AC9138}
QX_DEFINE_IID(IQXWS_PropertySource, 0x6FBC524A, 0x9372, 0x11D1, 0x9B, 0x68, 0x08, 0x00, 0x09, 0xAC, 0x91, 0x38);

// What the list asks the source to edit through an entry's "..." button, and where the
// source puts the edited text (a new string object for the list, or null when unchanged).
struct PropertyEditRequest {
    IQXWS_PropertyList* list;
    IQXWS_PropertyEntry* entry;
    IQXVM_String* editedText;
};

// Edit kinds of EditProperty.
constexpr LONG QXDEV_EDIT_BUTTON = 1;  // the entry's "..." button

struct IQXWS_PropertySource : IUnknown {
    virtual HRESULT ApplyProperty(IQXWS_PropertyEntry* entry) = 0;
    virtual HRESULT EditProperty(IQXWS_PropertyEntry* entry, LONG kind, PropertyEditRequest* request) = 0;
    virtual HRESULT Hook5(LONG_PTR argument) = 0;
    virtual HRESULT Hook6(LONG_PTR argument) = 0;
    virtual HRESULT Hook7(LONG_PTR first, LONG_PTR second) = 0;
};

// wParam of QXWSN_PROPERTYREQUEST: the list fills the objects and itself; the painter that
// owns the first object writes its source (not counted) into answer.
struct PropertyRequest {
    IQXWS_PropertyCollection** objects;  // null-terminated
    IQXWS_PropertyList* list;
    IQXWS_PropertySource* answer;
};
