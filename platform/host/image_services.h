// The host's pictures for the painters' lists and trees: one image list of small (16 by 16) and
// one of normal (32 by 32) images, and the index of a picture in both, found by its numeric id
// (the object kinds and the controls painters' palette commands) or by its name.
#pragma once

#include "platform/qxvm/service_container.h"
#include "platform/qxvm/string_object.h"
#include "platform/win32/common_controls.h"

// {4D291CC8-070B-11D3-810B-00104BA05E59}
QX_DEFINE_IID(IQXWS_ImageListService, 0x4D291CC8, 0x070B, 0x11D3, 0x81, 0x0B, 0x00, 0x10, 0x4B, 0xA0, 0x5E, 0x59);
// {4D291CC9-070B-11D3-810B-00104BA05E59}
QX_DEFINE_IID(IQXWS_ImageIndexService, 0x4D291CC9, 0x070B, 0x11D3, 0x81, 0x0B, 0x00, 0x10, 0x4B, 0xA0, 0x5E, 0x59);

// The lists stay the host's: callers neither destroy them nor keep them past the host.
struct IQXWS_ImageListService : IUnknown {
    virtual HRESULT GetSmallImageList(HIMAGELIST* list) = 0;
    virtual HRESULT GetNormalImageList(HIMAGELIST* list) = 0;
    // The code assistants' glyphs (32 by 32) in the order of their catalog's image indexes.
    virtual HRESULT GetCodeAssistImageList(HIMAGELIST* list) = 0;
};

// Each answers E_INVALIDARG with *index -1 for a picture the host does not have.
struct IQXWS_ImageIndexService : IUnknown {
    virtual HRESULT GetImageIndex(UINT pictureId, int* index) = 0;
    virtual HRESULT GetImageIndexByName(IQXVM_String* name, int* index) = 0;
};

// The host's picture ids for the kinds of object a painter shows.
inline constexpr UINT kPictureWindow = 1002;
inline constexpr UINT kPictureMenu = 1004;
inline constexpr UINT kPictureOtherObject = 1022;
// The code assistants' glyphs, in their catalog's image order.
inline constexpr UINT kPictureComponentAssistant = 1910;
inline constexpr UINT kPictureTorvanAssistant = 1911;
inline constexpr UINT kPictureControlNamesAssistant = 1912;

namespace qxhost {

// Both services in one object, with its own two image lists; one reference for the caller.
IUnknown* NewImageServices();

}  // namespace qxhost
