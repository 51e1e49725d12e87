/*
 * Joins the class families into a single list that is built on the first call and kept for the
 * rest of the run. Each family supplies a span over its own table, and the rows are copied one
 * family after another.
 */
#include "platform/qxvm/catalog/system_classes.h"

#include "platform/qxvm/catalog/base_classes.h"
#include "platform/qxvm/catalog/button_classes.h"
#include "platform/qxvm/catalog/control_classes.h"
#include "platform/qxvm/catalog/drawing_classes.h"
#include "platform/qxvm/catalog/list_classes.h"
#include "platform/qxvm/catalog/nonvisual_classes.h"
#include "platform/qxvm/catalog/other_classes.h"
#include "platform/qxvm/catalog/text_classes.h"
#include "platform/qxvm/catalog/window_classes.h"

#include <vector>

namespace qxvm::catalog {

std::span<const ClassDef> SystemClasses() {
    // A function-local static is initialised once, even with several threads calling, and the
    // const vector never reallocates afterwards, so returned spans stay valid.
    static const std::vector<ClassDef> all = [] {
        std::vector<ClassDef> joined;
        for (auto family : {BaseClasses(), WindowClasses(), ButtonClasses(), TextClasses(), ListClasses(),
                            DrawingClasses(), ControlClasses(), NonVisualClasses(), OtherClasses()})
            joined.insert(joined.end(), family.begin(), family.end());
        return joined;
    }();
    return all;
}

}  // namespace qxvm::catalog
