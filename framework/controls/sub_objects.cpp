/*
 * Finds a painter's handler by matching its kind against a constant table. A null painter or an
 * unlisted kind gets one shared object that gives the default answers, so callers need no null
 * check.
 */
#include "framework/controls/sub_objects.h"

#include "framework/controls/controls_painter.h"

namespace {

struct SubObjectsRow {
    UINT painterKind;
    const CQXWS_SubObjects& (*handler)();
};

// The painter kinds whose controls hold sub-objects.
constexpr SubObjectsRow kHandlers[] = {
    {QXWS_PAINTER_FORM, QXWS_FormSubObjects},
};

}  // namespace

const CQXWS_SubObjects& QXWS_SubObjectsOf(const CQXWS_ControlPainter* painter) {
    static const CQXWS_SubObjects kNone;
    for (const SubObjectsRow& row : kHandlers)
        if (painter != nullptr && row.painterKind == painter->PainterKind) return row.handler();
    return kNone;
}
