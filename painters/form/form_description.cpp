// What a form painter shows of its form, as text: one line per form rowsheet control in
// control-list order ("rowsheet NAME style CODE dataobject NAME|- modified M T update TABLE|-"),
// each followed by its objects back to front ("  KIND NAME band B at X Y size W H", pixels; a
// line's ends as "at X1 Y1 to X2 Y2"; " selected" after a selected one), for the session runner's `dump form`; and the place of a
// form object on the surface, for the runner's `@NAME`.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/module/exports.h"
#include "framework/module/window_base.h"
#include "framework/controls/selection.h"
#include "painters/form/form_object_places.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_record.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxvm/rowsheet_records.h"
#include "surface/objects/form_object.h"
#include "surface/objects/object_root.h"

namespace {

std::string OrDash(const char* text) { return text != nullptr && text[0] != '\0' ? text : "-"; }

std::string UpdateTable(HWND rowsheet) {
    char* update = QXRSE_Describe(rowsheet, "rowsheet.table.update");
    std::string table = update != nullptr && std::strcmp(update, "?") != 0 ? update : "";
    QXRSE_FreeText(rowsheet, update);
    return OrDash(table.c_str());
}

CQXWS_FormPainter* FormPainterOf(HWND painterWindow) {
    auto* part = dynamic_cast<CQXWS_Painter::WindowPart*>(CQX_Wnd::FromWindow(painterWindow));
    return part != nullptr ? QXWS_AsFormPainter(dynamic_cast<CQXWS_ControlPainter*>(part->painter)) : nullptr;
}

constexpr const char* kKindNames[] = {"picture", "column", "compute", "oval", "line", "rectangle", "roundrectangle", "text"};

std::string DescribeObject(const CQXWS_ControlPainter* painter, const CQXWS_FormObject* object) {
    const char* selected = QXWS_UtilIsSelected(painter, object) ? " selected" : "";
    const ControlDefinition* d = object->Definition;
    const char* kind = object->FormObjectKind < std::size(kKindNames) ? kKindNames[object->FormObjectKind] : "other";
    std::string text = "  " + std::string(kind) + " " + object->Name() + " band " + std::to_string(object->FormObjectBand);
    if (d == nullptr) return text + selected + "\n";
    const bool line = object->FormObjectKind == QXWS_FORM_OBJECT_LINE;
    return text + " at " + std::to_string(d->X) + " " + std::to_string(d->Y) + (line ? " to " : " size ") + std::to_string(d->Width) +
           " " + std::to_string(d->Height) + selected + "\n";
}

template <typename Visit>
void ForEachFormObject(const FormRecord* record, Visit visit) {
    if (record->objects == nullptr) return;
    for (QXVM_ListNode* node = record->objects->first; node != nullptr; node = node == record->objects->last ? nullptr : node->next)
        visit(static_cast<const CQXWS_FormObject*>(node->item));
}

}  // namespace

// The rectangle of the form object of that name in the client area of the painter's surface
// (a line's: the box between its ends); FALSE when the form has no such object.
QXWS_EXPORT BOOL PF_FormObjectPlace(HWND painterWindow, const char* name, RECT* place) {
    CQXWS_FormPainter* painter = FormPainterOf(painterWindow);
    if (painter == nullptr || name == nullptr || place == nullptr) return FALSE;
    BOOL found = FALSE;
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter))
        ForEachFormObject(control->FormRecord(), [&](const CQXWS_FormObject* object) {
            if (found || object->Definition == nullptr || lstrcmpiA(object->Name(), name) != 0) return;
            *place = PF_FormObjectSurfaceRect(painter, object);
            found = TRUE;
        });
    return found;
}

// The engine window of the form's rowsheet control of that name; null when there is none.
QXWS_EXPORT HWND PF_FormRowsheetWindow(HWND painterWindow, const char* name) {
    CQXWS_FormPainter* painter = FormPainterOf(painterWindow);
    if (painter == nullptr || name == nullptr) return nullptr;
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter))
        if (lstrcmpiA(control->Name(), name) == 0 && control->Definition != nullptr) return control->Definition->Window;
    return nullptr;
}

// The description of the form painter whose painter window is given (malloc'd, freed with
// free); null for a window that is no form painter's.
QXWS_EXPORT char* PF_FormDescribe(HWND painterWindow) {
    CQXWS_FormPainter* painter = FormPainterOf(painterWindow);
    if (painter == nullptr) return nullptr;
    std::string text;
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter)) {
        const FormRecord* record = control->FormRecord();
        const auto* extension = control->Definition != nullptr ? static_cast<const RowSheetDefinitionExtension*>(control->Definition->Extension1) : nullptr;
        HWND window = control->Definition != nullptr ? control->Definition->Window : nullptr;
        text += "rowsheet " + std::string(control->Name()) + " style " + std::to_string(record->styleCode) + " dataobject " +
                OrDash(extension != nullptr ? extension->DataObject : nullptr) + " modified " + std::to_string(record->modified) + " " +
                std::to_string(record->tempModified) + " update " + UpdateTable(window) + "\n";
        ForEachFormObject(record, [&](const CQXWS_FormObject* object) { text += DescribeObject(painter, object); });
    }
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
