// The visual system classes whose attributes are catalogued with their design-time Parts: for
// now their names, type codes and ancestors.
#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

namespace {
constexpr ClassSpec kOtherClasses[] = {
    {.typeCode = 16498, .name = "rowsheet", .ancestor = 16487},
    {.typeCode = 16517, .name = "picture", .ancestor = 16487},
    {.typeCode = 16523, .name = "dropdownlistbox", .ancestor = 16487},
    {.typeCode = 16524, .name = "dropdownpicturelistbox", .ancestor = 16487},
    {.typeCode = 16525, .name = "graph", .ancestor = 16487},
    {.typeCode = 16527, .name = "hprogressbar", .ancestor = 16487},
    {.typeCode = 16528, .name = "hscrollbar", .ancestor = 16487},
    {.typeCode = 16529, .name = "htrackbar", .ancestor = 16487},
    {.typeCode = 16530, .name = "line", .ancestor = 16564},
    {.typeCode = 16531, .name = "listbox", .ancestor = 16487},
    {.typeCode = 16532, .name = "picturelistbox", .ancestor = 16487},
    {.typeCode = 16534, .name = "listview", .ancestor = 16487},
    {.typeCode = 16539, .name = "oval", .ancestor = 16564},
    {.typeCode = 16543, .name = "olecontrol", .ancestor = 16487},
    {.typeCode = 16544, .name = "olecustomcontrol", .ancestor = 16487},
    {.typeCode = 16546, .name = "rectangle", .ancestor = 16564},
    {.typeCode = 16547, .name = "richtextedit", .ancestor = 16487},
    {.typeCode = 16548, .name = "roundrectangle", .ancestor = 16564},
    {.typeCode = 16550, .name = "statichyperlink", .ancestor = 16487},
    {.typeCode = 16551, .name = "tab", .ancestor = 16487},
    {.typeCode = 16553, .name = "treeview", .ancestor = 16487},
    {.typeCode = 16554, .name = "vprogressbar", .ancestor = 16487},
    {.typeCode = 16555, .name = "vscrollbar", .ancestor = 16487},
    {.typeCode = 16556, .name = "vtrackbar", .ancestor = 16487},
    {.typeCode = 16557, .name = "editmask", .ancestor = 16487},
    {.typeCode = 16558, .name = "picturebutton", .ancestor = 16487},
    {.typeCode = 16559, .name = "picturehyperlink", .ancestor = 16487},
};
}  // namespace

std::span<const ClassSpec> OtherClasses() { return kOtherClasses; }

}  // namespace qxvm::catalog
