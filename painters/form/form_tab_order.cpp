// Leaving tab-order mode in a form painter: the numbers the columns of a free form were given
// go to the rowsheet as one Modify text, and the form counts as changed. Grid forms keep the
// order of their columns.
#include <string>

#include "framework/controls/controls_painter.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_record.h"
#include "painters/form/form_rowsheets.h"
#include "painters/form/form_style_code.h"
#include "painters/form/form_utilities.h"
#include "surface/objects/form_object.h"

void PF_FormRSSetTabOrder(CQXWS_ControlPainter* base) {
    CQXWS_FormPainter* painter = QXWS_AsFormPainter(base);
    if (painter == nullptr) return;
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter)) {
        FormRecord* record = control->FormRecord();
        if ((record->styleCode & QXWS_FORM_STYLE_FREE) == 0 || record->objects == nullptr || record->objects->first == nullptr ||
            control->Definition == nullptr)
            continue;
        std::string text;
        for (QXVM_ListNode* node = record->objects->first; node != nullptr; node = node == record->objects->last ? nullptr : node->next) {
            const auto* object = static_cast<const CQXWS_FormObject*>(node->item);
            if (object->FormObjectKind != QXWS_FORM_OBJECT_COLUMN || object->Definition == nullptr) continue;
            text += std::string(object->Name()) + ".tabsequence=" + std::to_string(object->Definition->TabOrder) + "\t";
        }
        if (!text.empty()) PF_UtilModify(control->Definition->Window, text.c_str());
        painter->Modified = 1;
        record->modified = 1;
        record->tempModified = 1;
    }
}
