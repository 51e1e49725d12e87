// The form's own properties: Set Form attributes (command 40064) opens the current rowsheet
// control's shortcut menu at the centre of the painter window (that control's, whatever lies
// under the centre);
// and each form rowsheet control shows the form property collection in the property list (a
// free form's window too), taken back for a save so that the window and its controls are
// written with their own.
#include <algorithm>

#include "framework/controls/controls_painter.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_painter_pending.h"
#include "painters/form/form_record.h"
#include "painters/form/form_style_code.h"
#include "platform/qxrsp/form_object_properties.h"
#include "surface/objects/object_root.h"
#include "surface/painted_object_services.h"

namespace {

bool StillOnForm(CQXWS_FormPainter* painter, const CQXWS_Object* control) {
    const std::vector<CQXWS_Object*> controls = PF_FormRowsheetControls(painter);
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

void GiveBack(CQXWS_FormPainter* painter, CQXWS_FormPainter::FormCollectionAttachment& attachment) {
    if (attachment.collection && StillOnForm(painter, attachment.control)) {
        attachment.control->SetPropertyCollection(attachment.collection->ControlSource());
        if (attachment.collection->WindowSource() != nullptr && painter->PaintedObject != nullptr)
            painter->PaintedObject->SetPropertyCollection(attachment.collection->WindowSource());
    }
    attachment = {};
}

}  // namespace

void PF_FormRSSetStyle(CQXWS_ControlPainter* base) {
    CQXWS_FormPainter* painter = QXWS_AsFormPainter(base);
    if (painter == nullptr || painter->CurrentRowsheet == nullptr) return;
    RECT window{};
    GetWindowRect(painter->Window(), &window);
    const POINT centre{window.left + (window.right - window.left) / 2, window.top + (window.bottom - window.top) / 2};
    QXWS_ControlMenuAt(painter, painter->CurrentRowsheet, centre);
}

// Attached twice, a control would show a form collection made of the one it shows already: what
// is attached is given back first.
void PF_FormAttachPropertyCollections(CQXWS_ControlPainter* base) {
    CQXWS_FormPainter* painter = QXWS_AsFormPainter(base);
    if (painter == nullptr) return;
    PF_FormDetachPropertyCollections(painter);
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter)) {
        if (control->Definition == nullptr || control->Definition->Window == nullptr) continue;
        const bool freeForm = (control->FormRecord()->styleCode & QXWS_FORM_MASK_GRID) == 0;
        CQX_IfacePtr<IQXWS_PropertyCollection> rowsheet;
        if (FAILED(QXRSP_CreateRSControlProperties(painter->serviceContainer.Get(), control->Definition->Window, control->Name(),
                                                   rowsheet.Receive())))
            continue;
        IQXWS_PropertyCollection* window =
            freeForm && painter->PaintedObject != nullptr ? painter->PaintedObject->PropertyCollection() : nullptr;
        CQXWS_FormPropertyCollection* made = nullptr;
        if (FAILED(CQXWS_FormPropertyCollection::Create(rowsheet.Get(), control->PropertyCollection(), window, &made))) continue;
        auto collection = CQX_IfacePtr<CQXWS_FormPropertyCollection>::Adopt(made);
        auto& attachment = freeForm ? painter->FreeFormAttachment : painter->GridAttachment;
        GiveBack(painter, attachment);
        control->SetPropertyCollection(made);
        if (window != nullptr) painter->PaintedObject->SetPropertyCollection(made);
        attachment = {control, collection};
    }
}

void PF_FormDetachPropertyCollections(CQXWS_ControlPainter* base) {
    CQXWS_FormPainter* painter = QXWS_AsFormPainter(base);
    if (painter == nullptr) return;
    GiveBack(painter, painter->FreeFormAttachment);
    GiveBack(painter, painter->GridAttachment);
}
