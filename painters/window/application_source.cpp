// The application's part of its saved source (the five globals, the create and destroy scripts,
// all from the painter's record) and the save hooks: a Save As into a missing library makes it,
// a Save As into another library puts that library on the application's list, and every save
// hands the record to the environment.
#include <string>

#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "painters/window/application_painter.h"
#include "platform/qxdev/qxdev.h"
#include "platform/qxvm/qxvm.h"
#include "resources/string_ids.h"
#include "surface/objects/nonvisual_container.h"
#include "surface/objects/object_root.h"
#include "surface/saving_pieces.h"
#include "surface/source_pieces.h"

namespace {

// The five globals in the order they are declared (and destroyed), and created.
constexpr const char* kDeclared[] = {"sqlca", "sqlda", "sqlsa", "error", "message"};
// Creation starts with message and then follows the declared order, so it is neither the declared
// order nor its reverse.
constexpr const char* kCreated[] = {"message", "sqlca", "sqlda", "sqlsa", "error"};

const char* ClassOf(const ApplicationRecord& record, const char* variable) {
    return ApplicationGlobalClass(const_cast<ApplicationRecord*>(&record), variable);
}

// Null means that the painter is no application painter, paints nothing or has no record. The
// script writers below then return FALSE before they append anything, which is why they read
// PaintedObject without a test of their own.
const ApplicationRecord* RecordOf(CQXWS_ControlPainter* painter) {
    CQXWS_ApplicationPainter* application = QXWS_ApplicationPainterOf(painter);
    return application != nullptr && application->PaintedObject != nullptr ? application->Record : nullptr;
}

CQX_IfacePtr<CQXWS_NonVisualContainer> ContainerOf(CQXWS_ControlPainter* painter) {
    return CQXWS_NonVisualContainer::OfSite(painter->serviceContainer.Get());
}

// The library list's entries, split at ";" (multi-byte aware).
bool ListHolds(const char* list, const char* library) {
    std::string entry;
    // The loop ends only at the terminator or at a match, so the last entry is compared even
    // without a closing ";". With "one.qxl;two.qxl" and "TWO.QXL", the first compare at ";" fails
    // and clears the entry, and the second at the terminator succeeds.
    for (const char* at = list;; ++at) {
        if (*at == '\0' || *at == ';') {
            if (QX_StrICmp(entry.c_str(), library) == 0) return true;
            entry.clear();
            if (*at == '\0') return false;
            continue;
        }
        // Both bytes of a two-byte character are taken in one pass, so the second is not tested as
        // a separator. The check of at[1] keeps a lead byte at the very end from carrying the scan
        // past the terminator.
        if (QX_MbsByteType(at, 0) == 1 && at[1] != '\0') entry.push_back(*at++);
        entry.push_back(*at);
    }
}

}  // namespace

BOOL QXWS_WriteApplicationGlobals(CQXWS_ControlPainter* painter, std::string& text) {
    const ApplicationRecord* record = RecordOf(painter);
    if (record == nullptr) return FALSE;
    // For a record that names my_error as the class of error, the line reads "global my_error
    // error".
    for (const char* variable : kDeclared) text.append("global ").append(ClassOf(*record, variable)).append(" ").append(variable).append("\r\n");
    return TRUE;
}

BOOL QXWS_WriteApplicationCreateScript(CQXWS_ControlPainter* painter, std::string& text) {
    const ApplicationRecord* record = RecordOf(painter);
    if (record == nullptr) return FALSE;
    const char* name = painter->PaintedObject->Name();
    text.append("on ").append(name).append(".create\r\n");
    text.append("appname=\"").append(name).append("\"\r\n");
    for (const char* variable : kCreated) text.append(variable).append("=create ").append(ClassOf(*record, variable)).append("\r\n");
    // The container is optional. Its statements have to come before "end on" to belong to the
    // script.
    if (CQX_IfacePtr<CQXWS_NonVisualContainer> container = ContainerOf(painter)) container->WriteCreateStatements(text);
    text.append("end on\r\n");
    return TRUE;
}

BOOL QXWS_WriteApplicationDestroyScript(CQXWS_ControlPainter* painter, std::string& text) {
    if (RecordOf(painter) == nullptr) return FALSE;
    text.append("on ").append(painter->PaintedObject->Name()).append(".destroy\r\n");
    for (const char* variable : kDeclared) text.append("destroy(").append(variable).append(")\r\n");
    if (CQX_IfacePtr<CQXWS_NonVisualContainer> container = ContainerOf(painter)) container->WriteDestroyStatements(text);
    text.append("end on\r\n");
    return TRUE;
}

BOOL QXWS_EnsureLibraryExists(CQXWS_ControlPainter* painter, const char* library) {
    // Opening is the existence test, so the handle is closed at once. A failed open, whatever its
    // cause, leads to the attempt to create the library.
    if (QXVM_LIBRARY opened = QXVM_LibOpen(painter->Heap, library, 3, 0)) {
        QXVM_LibClose(opened);
        return TRUE;
    }
    // Zero is success here; only a failed creation shows the message and returns FALSE.
    if (QXVM_LibCreate(painter->Heap, library, 0) == 0) return TRUE;
    QXWS_AppMessageBox(painter->Context, GetParent(painter->Window()), QXWS_IDS_APPLICATION_CAPTION,
                       QXWS_IDS_LIBRARY_CREATION_FAILED, nullptr, MB_ICONEXCLAMATION);
    return FALSE;
}

void QXWS_AddToLibraryList(CQXWS_ControlPainter* painter, const char* oldName, const char* oldLibrary,
                           const char* newName, const char* newLibrary) {
    ContextRecord* context = painter->Context;
    char* list = QXDEV_GetLibraryList(context, oldLibrary, oldName);
    if (list == nullptr) return;
    std::string grown = list;
    QXVM_HeapFree(context->Heap, list);
    // The copy in grown outlives the freed list. A library already listed, in whatever case, ends
    // the work with nothing stored.
    if (ListHolds(grown.c_str(), newLibrary)) return;
    // "a.qxl" grows to "a.qxl;b.qxl", "a.qxl;" gets no second separator, and an empty list becomes
    // just the new name.
    if (!grown.empty() && grown.back() != ';') grown.push_back(';');
    grown.append(newLibrary);
    // The list was read under the old library and name but is set under the new ones, and then
    // stored for that same new application.
    QXDEV_SetLibraryList(context, newLibrary, newName, grown.c_str());
    QXDEV_StoreApplication(context, newLibrary, newName, 0, 0);
}

void QXWS_UpdateApplicationRecord(CQXWS_ControlPainter* painter) {
    CQXWS_ApplicationPainter* application = QXWS_ApplicationPainterOf(painter);
    if (application == nullptr || application->Record == nullptr || painter->PaintedObject == nullptr) return;
    ApplicationRecord& record = *application->Record;
    // lstrcpynA cuts a name that is too long for the field and still terminates it.
    lstrcpynA(record.Name, painter->PaintedObject->Name(), sizeof record.Name);
    lstrcpynA(record.LibraryPath, painter->PaintedLibrary(), sizeof record.LibraryPath);
    record.ClassId = painter->PaintedObject->ClassId;
    // Zero is success. The fonts reach the context's open application only after the environment
    // has taken the record, so a refused update leaves them as they were.
    if (QXDEV_UpdateApplicationRecord(painter->Context, &record) != 0 || painter->Context->Application == nullptr) return;
    for (size_t index = 0; index < kApplicationFontCount; ++index) painter->Context->Application->Fonts[index] = record.Fonts[index];
}
