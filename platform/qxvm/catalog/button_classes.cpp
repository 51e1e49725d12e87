// Buttons and boxes: command button, check box, radio button and group box.
#include "platform/qxvm/catalog/shared_blocks.h"

namespace qxvm::catalog {

namespace {
constexpr AttributeSpec kCommandButtonOwn[] = {
    {20, "Pointer", "string", "Arrow!"}, {21, "Enabled", "boolean", "true"},
    {22, "Text", "string", "none"},      {23, "Cancel", "boolean", "false"},
    {24, "Default", "boolean", "false"},
};
constexpr AttributeBlock kCommandButtonBlocks[] = {{kControlHead}, {kFont, 12}, {kCommandButtonOwn}};

// What check boxes, radio buttons and group boxes share from index 20 on.
constexpr AttributeSpec kTextBoxOwn[] = {
    {20, "Pointer", "string", "Arrow!"},       {21, "TextColor", "unsignedlong", "0"},
    {22, "BackColor", "unsignedlong", "12632256"}, {23, "Enabled", "boolean", "true"},
    {24, "Text", "string", "none"},
};
constexpr AttributeSpec kCheckBoxOwn[] = {
    {25, "Automatic", "boolean", "true"},  {26, "Checked", "boolean", "false"},
    {27, "LeftText", "boolean", "false"},  {28, "ThreeState", "boolean", "false"},
    {29, "ThirdState", "boolean", "false"}, {30, "BorderStyle", "borderstyle", "flat"},
};
constexpr AttributeSpec kRadioButtonOwn[] = {
    {25, "Checked", "boolean", "false"},  {26, "Automatic", "boolean", "true"},
    {27, "LeftText", "boolean", "false"}, {28, "BorderStyle", "borderstyle", "flat"},
};
constexpr AttributeSpec kGroupBoxOwn[] = {{25, "BorderStyle", "borderstyle", "flat"}};

constexpr AttributeBlock kCheckBoxBlocks[] = {{kControlHead}, {kFont, 12}, {kTextBoxOwn}, {kCheckBoxOwn}};
constexpr AttributeBlock kRadioButtonBlocks[] = {{kControlHead}, {kFont, 12}, {kTextBoxOwn}, {kRadioButtonOwn}};
constexpr AttributeBlock kGroupBoxBlocks[] = {{kControlHead}, {kFont, 12}, {kTextBoxOwn}, {kGroupBoxOwn}};

constexpr RoutineSpec kClickEvents[] = {{"clicked", ""}};

constexpr ClassSpec kButtonClasses[] = {
    {.typeCode = 16520, .name = "commandbutton", .ancestor = 16487, .attributes = kCommandButtonBlocks,
     .events = kClickEvents},
    {.typeCode = 16519, .name = "checkbox", .ancestor = 16487, .attributes = kCheckBoxBlocks,
     .events = kClickEvents},
    {.typeCode = 16545, .name = "radiobutton", .ancestor = 16487, .attributes = kRadioButtonBlocks,
     .events = kClickEvents},
    {.typeCode = 16526, .name = "groupbox", .ancestor = 16487, .attributes = kGroupBoxBlocks},
};
}  // namespace

std::span<const ClassSpec> ButtonClasses() { return kButtonClasses; }

}  // namespace qxvm::catalog
