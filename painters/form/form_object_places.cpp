/*
 * Turns the position a form object keeps, counted from the top of its band, into window and
 * surface coordinates. The band's top is asked of the engine on each call and added to y; the
 * surface functions then map the result from the rowsheet's window to the painter's. Nothing is
 * stored, so a place holds only until the bands or windows move.
 */
#include "painters/form/form_object_places.h"

#include <algorithm>

#include "framework/controls/controls_painter.h"
#include "painters/form/form_record.h"
#include "platform/qxrse/qxrse.h"
#include "surface/objects/form_object.h"

// A negative answer from the engine counts as 0.
LONG PF_FormBandTop(HWND rowsheet, DWORD bandCode) {
    return std::max<LONG>(0, QXRSE_GetBandTop(rowsheet, LONG(bandCode)));
}

LONG PF_FormObjectBandTop(const CQXWS_Object* object) {
    const auto* formObject = dynamic_cast<const CQXWS_FormObject*>(object);
    const CQXWS_Object* holder = formObject != nullptr ? formObject->ParentObject : nullptr;
    if (holder == nullptr || holder->FormRecord() == nullptr || holder->Definition == nullptr) return 0;
    return PF_FormBandTop(holder->Definition->Window, formObject->FormObjectBand);
}

RECT PF_FormObjectWindowRect(const CQXWS_Object* object) {
    const auto* formObject = dynamic_cast<const CQXWS_FormObject*>(object);
    if (formObject == nullptr || formObject->Definition == nullptr) return {};
    const ControlDefinition& d = *formObject->Definition;
    // A line's Width and Height are its second end, and the ends may come in either order: (100,
    // 40) to (20, 60) gives left 20, top 40, right 100, bottom 60. With a band top of 80 that
    // becomes 120 to 140 downwards.
    RECT rect = formObject->FormObjectKind == QXWS_FORM_OBJECT_LINE
                    ? RECT{std::min(d.X, d.Width), std::min(d.Y, d.Height), std::max(d.X, d.Width), std::max(d.Y, d.Height)}
                    : RECT{d.X, d.Y, d.X + d.Width, d.Y + d.Height};
    OffsetRect(&rect, 0, PF_FormObjectBandTop(object));
    return rect;
}

POINT PF_FormObjectOrigin(CQXWS_ControlPainter* painter, const CQXWS_Object* object) {
    POINT origin{0, PF_FormObjectBandTop(object)};
    const CQXWS_Object* holder = object != nullptr ? object->ParentObject : nullptr;
    if (holder != nullptr && holder->Definition != nullptr && holder->Definition->Window != nullptr)
        MapWindowPoints(holder->Definition->Window, painter->SurfaceWindow, &origin, 1);
    return origin;
}

RECT PF_FormObjectSurfaceRect(CQXWS_ControlPainter* painter, const CQXWS_Object* object) {
    RECT rect = PF_FormObjectWindowRect(object);
    const CQXWS_Object* holder = object != nullptr ? object->ParentObject : nullptr;
    if (holder != nullptr && holder->Definition != nullptr && holder->Definition->Window != nullptr)
        MapWindowPoints(holder->Definition->Window, painter->SurfaceWindow, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
