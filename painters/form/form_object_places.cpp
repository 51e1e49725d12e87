#include "painters/form/form_object_places.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/controls/controls_painter.h"
#include "painters/form/form_record.h"
#include "painters/form/form_style_code.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxvm/display_units.h"
#include "surface/objects/form_object.h"

namespace {

// The bands by their codes (1 the header); an object's band code counts from 1.
constexpr const char* kBandNames[] = {"header", "detail", "summary", "footer"};

LONG BandHeightPixels(HWND rowsheet, const char* band) {
    char* answer = QXRSE_Describe(rowsheet, (std::string("rowsheet.") + band + ".height").c_str());
    const LONG units = answer != nullptr ? std::atol(answer) : 0;
    QXRSE_FreeText(rowsheet, answer);
    return QXVM_PixelsToUnits(units, QXVM_UNITS_TO_PIXELS_Y);
}

// The top of the band in a grid's window: the heights of the bands above it.
LONG BandTop(HWND rowsheet, DWORD bandCode) {
    LONG top = 0;
    for (DWORD code = 1; code < bandCode && code <= std::size(kBandNames); ++code) top += BandHeightPixels(rowsheet, kBandNames[code - 1]);
    return top;
}

}  // namespace

RECT PF_FormObjectWindowRect(const CQXWS_Object* object) {
    const auto* formObject = dynamic_cast<const CQXWS_FormObject*>(object);
    if (formObject == nullptr || formObject->Definition == nullptr) return {};
    const ControlDefinition& d = *formObject->Definition;
    RECT rect = formObject->FormObjectKind == QXWS_FORM_OBJECT_LINE
                    ? RECT{std::min(d.X, d.Width), std::min(d.Y, d.Height), std::max(d.X, d.Width), std::max(d.Y, d.Height)}
                    : RECT{d.X, d.Y, d.X + d.Width, d.Y + d.Height};
    const CQXWS_Object* holder = formObject->ParentObject;
    const FormRecord* record = holder != nullptr ? holder->FormRecord() : nullptr;
    if (record != nullptr && (record->styleCode & QXWS_FORM_STYLE_GRID) != 0 && holder->Definition != nullptr)
        OffsetRect(&rect, 0, BandTop(holder->Definition->Window, formObject->FormObjectBand));
    return rect;
}

RECT PF_FormObjectSurfaceRect(CQXWS_ControlPainter* painter, const CQXWS_Object* object) {
    RECT rect = PF_FormObjectWindowRect(object);
    const CQXWS_Object* holder = object != nullptr ? object->ParentObject : nullptr;
    if (holder != nullptr && holder->Definition != nullptr && holder->Definition->Window != nullptr)
        MapWindowPoints(holder->Definition->Window, painter->SurfaceWindow, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
