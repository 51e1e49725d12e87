// Buttons, boxes and pictures: command button, check box, radio button, group box, picture,
// picture hyperlink and picture button.
#include "platform/qxvm/catalog/button_classes.h"

#include "platform/qxvm/catalog/shared_blocks.h"

namespace qxvm::catalog {

namespace {
// Constant tables describe seven button and picture classes, and one accessor hands them out. Each
// class is assembled from attribute blocks: the control head, then the font block moved to 12
// except in the two picture classes without a caption, then blocks whose offset stays 0, so that
// the indexes written in them are final. A block that several classes use comes before the private
// one, which continues after its last index. The class table ties these blocks to a type code, an
// ancestor and the events, and its spans point back into the arrays here.
constexpr AttributeDef kCommandButtonOwn[] = {
    {20, "Pointer", "string", "Arrow!"}, {21, "Enabled", "boolean", "true"},
    {22, "Text", "string", "none"},      {23, "Cancel", "boolean", "false"},
    {24, "Default", "boolean", "false"},
};
constexpr AttributeBlock kCommandButtonBlocks[] = {{kControlHead}, {kFont, 12}, {kCommandButtonOwn}};

// What check boxes, radio buttons and group boxes share from index 20 on.
constexpr AttributeDef kTextBoxOwn[] = {
    {20, "Pointer", "string", "Arrow!"},       {21, "TextColor", "unsignedlong", "0"},
    {22, "BackColor", "unsignedlong", "12632256"}, {23, "Enabled", "boolean", "true"},
    {24, "Text", "string", "none"},
};
// Starts at 25 because kTextBoxOwn ends at 24. Automatic is 25 and Checked 26 here, while
// kRadioButtonOwn has them the other way round, so an index taken from one class must not be used
// on the other.
constexpr AttributeDef kCheckBoxOwn[] = {
    {25, "Automatic", "boolean", "true"},  {26, "Checked", "boolean", "false"},
    {27, "LeftText", "boolean", "false"},  {28, "ThreeState", "boolean", "false"},
    {29, "ThirdState", "boolean", "false"}, {30, "BorderStyle", "borderstyle", "flat"},
    {31, "RightToLeft", "boolean", "false"},
};
constexpr AttributeDef kRadioButtonOwn[] = {
    {25, "Checked", "boolean", "false"},  {26, "Automatic", "boolean", "true"},
    {27, "LeftText", "boolean", "false"}, {28, "BorderStyle", "borderstyle", "flat"},
    {29, "RightToLeft", "boolean", "false"},
};
constexpr AttributeDef kGroupBoxOwn[] = {
    {25, "BorderStyle", "borderstyle", "flat"}, {26, "RightToLeft", "boolean", "false"},
};

constexpr AttributeBlock kCheckBoxBlocks[] = {{kControlHead}, {kFont, 12}, {kTextBoxOwn}, {kCheckBoxOwn}};
constexpr AttributeBlock kRadioButtonBlocks[] = {{kControlHead}, {kFont, 12}, {kTextBoxOwn}, {kRadioButtonOwn}};
constexpr AttributeBlock kGroupBoxBlocks[] = {{kControlHead}, {kFont, 12}, {kTextBoxOwn}, {kGroupBoxOwn}};

// Without a font block the picture's own attributes can begin at 12 directly. A new entry here
// would have to go past 22, and 23 is already the URL of the picture hyperlink, which reuses this
// block.
constexpr AttributeDef kPictureOwn[] = {
    {12, "Pointer", "string", "Arrow!"},    {13, "Enabled", "boolean", "true"},
    {14, "OriginalSize", "boolean", "true"}, {15, "PictureName", "string", ""},
    {16, "Invert", "boolean", "false"},      {17, "Border", "boolean", "false"},
    {18, "BorderStyle", "borderstyle", "flat"}, {19, "FocusRectangle", "boolean", "false"},
    {20, "Map3DColors", "boolean", "false"},    {21, "HintletText", "string", ""},
    {22, "MaskColor", "unsignedlong", "12632256"},
};
constexpr AttributeDef kHyperLinkOwn[] = {{23, "URL", "string", ""}};
constexpr AttributeBlock kPictureBlocks[] = {{kControlHead}, {kPictureOwn}};
constexpr AttributeBlock kPictureHyperLinkBlocks[] = {{kControlHead}, {kPictureOwn}, {kHyperLinkOwn}};

// Extends kCommandButtonOwn, which ends at 24. The picture attributes are written out again
// instead of reusing kPictureOwn: they sit at other indexes (MaskColor is 32 here and 22 there),
// and OriginalSize defaults to false here but true there.
constexpr AttributeDef kPictureButtonOwn[] = {
    {25, "OriginalSize", "boolean", "false"}, {26, "PictureName", "string", ""},
    {27, "DisabledName", "string", ""},       {28, "HTextAlign", "alignment", "center"},
    {29, "VTextAlign", "vtextalign", "bottom"}, {30, "Map3DColors", "boolean", "false"},
    {31, "HintletText", "string", ""},          {32, "MaskColor", "unsignedlong", "12632256"},
};
constexpr AttributeBlock kPictureButtonBlocks[] = {
    {kControlHead}, {kFont, 12}, {kCommandButtonOwn}, {kPictureButtonOwn}};

constexpr RoutineDef kClickEvents[] = {{"clicked", ""}};

// Designated initializers must follow the member order of ClassDef. The group box names no events,
// so its span stays empty and clicked is not declared for it.
constexpr ClassDef kButtonClasses[] = {
    {.typeCode = QXVM_CLASS_COMMANDBUTTON, .name = "commandbutton", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kCommandButtonBlocks, .events = kClickEvents},
    {.typeCode = QXVM_CLASS_CHECKBOX, .name = "checkbox", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kCheckBoxBlocks, .events = kClickEvents},
    {.typeCode = QXVM_CLASS_RADIOBUTTON, .name = "radiobutton", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kRadioButtonBlocks, .events = kClickEvents},
    {.typeCode = QXVM_CLASS_GROUPBOX, .name = "groupbox", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kGroupBoxBlocks},
    {.typeCode = QXVM_CLASS_PICTURE, .name = "picture", .ancestor = QXVM_CLASS_DRAGCONTROL, .attributes = kPictureBlocks,
     .events = kClickEvents},
    {.typeCode = QXVM_CLASS_PICTUREHYPERLINK, .name = "picturehyperlink", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kPictureHyperLinkBlocks, .events = kClickEvents},
    {.typeCode = QXVM_CLASS_PICTUREBUTTON, .name = "picturebutton", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kPictureButtonBlocks, .events = kClickEvents},
};
}  // namespace

std::span<const ClassDef> ButtonClasses() { return kButtonClasses; }

}  // namespace qxvm::catalog
