#include "platform/host/image_services.h"

#include <string>
#include <vector>

#include "platform/host/host_resources.h"
#include "platform/ole/com_object.h"
#include "platform/win32/windows.h"

namespace qxhost {

namespace {

struct Picture {
    UINT id;
    const char* name;  // null: known by its id only
};

// The pictures in image-list order: the object kinds, then the palette commands (the control
// tools from the selection tool to the last track bar, the form tools, the ActiveX tool and the
// non-visual classes of Insert > Object).
std::vector<Picture> HostPictures() {
    std::vector<Picture> pictures{{kPictureWindow, "Window!"}, {kPictureMenu, "Menu!"}, {kPictureOtherObject, "Object!"}};
    constexpr UINT kFirstTool = 1386, kLastTool = 1484;
    for (UINT tool = kFirstTool; tool <= kLastTool; tool += 2) pictures.push_back({tool, nullptr});
    for (UINT formTool : {1738u, 1742u, 40072u, 40045u}) pictures.push_back({formTool, nullptr});
    constexpr UINT kFirstObject = 40327, kLastObject = 40349;
    for (UINT object = kFirstObject; object <= kLastObject; ++object) pictures.push_back({object, nullptr});
    return pictures;
}

// The list of the host's pictures at the size given, in the pictures' order: each drawn from its
// 16 by 16 resource bitmap (the plain control's for a palette command without one), magnified
// for the larger size, magenta left transparent.
HIMAGELIST MakeList(int size, const std::vector<Picture>& pictures) {
    HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, static_cast<int>(pictures.size()), 0);
    if (list == nullptr) return nullptr;
    constexpr int kPictureSide = 16;
    constexpr COLORREF kMaskColour = RGB(255, 0, 255);
    HDC screen = GetDC(nullptr);
    HDC source = CreateCompatibleDC(screen);
    HDC target = CreateCompatibleDC(screen);
    HBITMAP sized = CreateCompatibleBitmap(screen, size, size);
    for (const Picture& picture : pictures) {
        HBITMAP bitmap = LoadBitmapA(HostResourceModule(), MAKEINTRESOURCEA(picture.id));
        if (bitmap == nullptr) bitmap = LoadBitmapA(HostResourceModule(), MAKEINTRESOURCEA(kPicturePlainControl));
        if (size == kPictureSide) {
            // A picture of the list's size goes in as it is: drawing it into a bitmap of its own
            // size and reading that back was most of the cost of the small list.
            ImageList_AddMasked(list, bitmap, kMaskColour);
        } else {
            HGDIOBJ oldSource = SelectObject(source, bitmap);
            HGDIOBJ oldTarget = SelectObject(target, sized);
            StretchBlt(target, 0, 0, size, size, source, 0, 0, kPictureSide, kPictureSide, SRCCOPY);
            SelectObject(target, oldTarget);
            SelectObject(source, oldSource);
            ImageList_AddMasked(list, sized, kMaskColour);
        }
        DeleteObject(bitmap);
    }
    DeleteObject(sized);
    DeleteDC(target);
    DeleteDC(source);
    ReleaseDC(nullptr, screen);
    return list;
}

// Each list is drawn when it is first asked for: most sessions ask for one of them or none,
// and drawing all three was most of the host's start.
class ImageServices final : public CQX_ComObject<IQXWS_ImageListService, IQXWS_ImageIndexService> {
public:
    ImageServices() : pictures_(HostPictures()) {}
    ~ImageServices() override {
        for (HIMAGELIST list : {small_, normal_, assistants_})
            if (list != nullptr) ImageList_Destroy(list);
    }

    HRESULT GetSmallImageList(HIMAGELIST* list) override {
        if (small_ == nullptr) small_ = MakeList(16, pictures_);
        return Give(small_, list);
    }
    HRESULT GetNormalImageList(HIMAGELIST* list) override {
        if (normal_ == nullptr) normal_ = MakeList(32, pictures_);
        return Give(normal_, list);
    }
    HRESULT GetCodeAssistImageList(HIMAGELIST* list) override {
        if (assistants_ == nullptr)
            assistants_ = MakeList(32, {{kPictureComponentAssistant, nullptr}, {kPictureTorvanAssistant, nullptr}, {kPictureControlNamesAssistant, nullptr}});
        return Give(assistants_, list);
    }

    HRESULT GetImageIndex(UINT pictureId, int* index) override {
        return Find(index, [pictureId](const Picture& picture) { return picture.id == pictureId; });
    }
    HRESULT GetImageIndexByName(IQXVM_String* name, int* index) override {
        const char* text = nullptr;
        if (name == nullptr || FAILED(name->GetText(&text)) || text == nullptr) text = "";
        return Find(index, [text](const Picture& picture) {
            return picture.name != nullptr && lstrcmpiA(picture.name, text) == 0;
        });
    }

private:
    static HRESULT Give(HIMAGELIST made, HIMAGELIST* list) {
        if (list == nullptr) return E_POINTER;
        *list = made;
        return made != nullptr ? S_OK : E_FAIL;
    }
    template <typename Matches>
    HRESULT Find(int* index, Matches matches) const {
        if (index == nullptr) return E_POINTER;
        *index = -1;
        for (size_t i = 0; i < pictures_.size(); ++i) {
            if (matches(pictures_[i])) {
                *index = static_cast<int>(i);
                return S_OK;
            }
        }
        return E_INVALIDARG;
    }

    std::vector<Picture> pictures_;
    HIMAGELIST small_ = nullptr;
    HIMAGELIST normal_ = nullptr;
    HIMAGELIST assistants_ = nullptr;
};

}  // namespace

IUnknown* NewImageServices() { return static_cast<IQXWS_ImageListService*>(new ImageServices()); }

}  // namespace qxhost
