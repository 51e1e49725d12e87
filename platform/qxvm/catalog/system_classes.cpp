#include "platform/qxvm/catalog/catalog.h"

#include <vector>

namespace qxvm::catalog {

std::span<const ClassDef> SystemClasses() {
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
