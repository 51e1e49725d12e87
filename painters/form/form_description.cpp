// What a form painter shows of its form, as text: one line per form rowsheet control in
// control-list order ("rowsheet NAME style CODE dataobject NAME|- modified M T update TABLE|-"),
// for the session runner's `dump form`.
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/module/exports.h"
#include "framework/module/window_base.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_record.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxvm/rowsheet_records.h"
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

}  // namespace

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
    }
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
