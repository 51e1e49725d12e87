/*
 * Loads the picture a control's record names and hands it to the code that paints. A load frees
 * the old picture, resolves a relative name against a library folder, decodes the file and stores
 * the new object in the second extension record. That record owns the object; a window property
 * holds a second, unowned pointer for painting, so the two have to be set and cleared together.
 */
#include "platform/qxvm/control_pictures.h"

#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/memory.h"
#include "platform/qxvm/picture_files.h"
#include "platform/qxvm/runtime_instance.h"
#include "platform/qxvm/type_codes.h"

#include <new>

namespace {

// The window property through which a picture window finds the picture it shows.
constexpr char kPictureProperty[] = "qxvm.picture";

// The name lies at a different place in the two record types. Whatever is not a picture button is
// read as the plain picture record, so the caller must have checked IsPictureControl first.
const char* PictureNameOf(const ControlDefinition& definition) {
    if (definition.Extension1 == nullptr) return nullptr;
    if (definition.TypeCode == QXVM_CLASS_PICTUREBUTTON)
        return static_cast<const PictureButtonDefinitionExtension*>(definition.Extension1)->PictureName;
    return static_cast<const PictureDefinitionExtension*>(definition.Extension1)->PictureName;
}

// The folder relative picture names start from: the library of the record's class, else the
// current application's; empty when neither is known.
std::filesystem::path PictureFolder(const WindowContextRecord& windowContext, const ControlDefinition& definition) {
    ClassTableRecord* table = windowContext.ClassTable;
    if (table == nullptr) return {};
    return qxvm::LibraryFolderOf(windowContext, definition.Instance != nullptr ? definition.Instance->classId
                                                                                : table->CurrentClass);
}

// CreateBitmap copies the pixels, so the decoded picture may go afterwards. When the block cannot
// be had the bitmap is deleted again, and the caller gets either a whole picture or null.
QXVM_Picture* MakePicture(const qxvm::DecodedPicture& decoded) {
    HBITMAP bitmap = CreateBitmap(decoded.width, decoded.height, 1, 32, decoded.pixels.data());
    void* block = bitmap == nullptr ? nullptr : QXVM_New(sizeof(QXVM_Picture));
    if (block == nullptr) {
        if (bitmap != nullptr) DeleteObject(bitmap);
        return nullptr;
    }
    return new (block) QXVM_Picture{bitmap, WORD(decoded.width), WORD(decoded.height), decoded.width, decoded.height};
}

}  // namespace

namespace qxvm {

std::filesystem::path LibraryFolderOf(const WindowContextRecord& windowContext, TypeId owner) {
    ClassTableRecord* table = windowContext.ClassTable;
    if (table == nullptr) return {};
    const char* library = QXVM_GetGroupText(table, QXVM_GroupWord(owner));
    // A library "app\main.lib" gives "app"; a bare file name gives an empty folder.
    return library == nullptr ? std::filesystem::path() : std::filesystem::path(library).parent_path();
}

bool IsPictureControl(DWORD typeCode) {
    return typeCode == QXVM_CLASS_PICTURE || typeCode == QXVM_CLASS_PICTUREHYPERLINK ||
           typeCode == QXVM_CLASS_PICTUREBUTTON;
}

QXVM_Picture* PictureOf(const ControlDefinition& definition) {
    // Other control types keep other records in Extension2, so the type is tested before the cast.
    if (!IsPictureControl(definition.TypeCode) || definition.Extension2 == nullptr) return nullptr;
    return static_cast<const PictureDefinitionExtension2*>(definition.Extension2)->Picture;
}

QXVM_Picture* PictureOfWindow(HWND window) {
    return window != nullptr ? static_cast<QXVM_Picture*>(GetPropA(window, kPictureProperty)) : nullptr;
}

void FreeRuntimePicture(ControlDefinition& definition) {
    QXVM_Picture* picture = PictureOf(definition);
    if (picture == nullptr) return;
    // The property goes before the object, or a later paint would find a freed picture. The record
    // can outlast its window, hence the IsWindow test.
    if (definition.Window != nullptr && IsWindow(definition.Window)) RemovePropA(definition.Window, kPictureProperty);
    DeleteObject(picture->Bitmap);
    QXVM_Delete(picture);
    static_cast<PictureDefinitionExtension2*>(definition.Extension2)->Picture = nullptr;
}

}  // namespace qxvm

BOOL QXVM_LoadControlPicture(WindowContextRecord* windowContext, ControlDefinition* definition) {
    if (windowContext == nullptr || definition == nullptr || !qxvm::IsPictureControl(definition->TypeCode) ||
        definition->Extension2 == nullptr)
        return FALSE;
    // The old picture goes before the name is looked at, so an empty name clears the control.
    qxvm::FreeRuntimePicture(*definition);
    // This only marks the window; the paint comes with a later message and finds the new picture.
    if (definition->Window != nullptr) InvalidateRect(definition->Window, nullptr, TRUE);
    const char* name = PictureNameOf(*definition);
    if (name == nullptr || *name == '\0') return FALSE;
    std::filesystem::path path(name);
    // With no known folder the name stays relative.
    if (path.is_relative()) path = PictureFolder(*windowContext, *definition) / path;
    std::optional<qxvm::DecodedPicture> decoded = qxvm::ReadPictureFile(path);
    QXVM_Picture* picture = decoded ? MakePicture(*decoded) : nullptr;
    static_cast<PictureDefinitionExtension2*>(definition->Extension2)->Picture = picture;
    if (picture != nullptr && definition->Window != nullptr) SetPropA(definition->Window, kPictureProperty, picture);
    return picture != nullptr;
}
