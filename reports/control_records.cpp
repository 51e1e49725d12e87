/*
 * Fills the print record of one control from its run-time instance, driven by a constant table.
 * The builder found by type code says which attributes hold the place, the text and the picture
 * name, and which ones become style flags. One pass then reads them, scales the coordinates to
 * print units from the owner's origin and gathers the flags by OR. The record has to be zeroed
 * beforehand, since fields the builder does not name are left untouched.
 */
#include "reports/control_records.h"

#include <cstdio>
#include <span>

#include "platform/qxvm/type_codes.h"

namespace {

// Where a builder reads the control's place: X, Y, Width and Height, or a line's two points.
enum class Geometry { Box, Shape, Points };

struct StyleFlagSource {
    UINT index;
    WORD flag;
};
// An enumerated attribute that sets the flag of its value (values from 0), nothing for another.
struct StyleEnumSource {
    UINT index;
    std::span<const WORD> flagOfValue;
};

constexpr StyleFlagSource kUserObjectFlags[] = {{13, CONTROL_STYLE_HSCROLL}, {14, CONTROL_STYLE_VSCROLL}};
// The left, right and centre bits double as text alignment in other types, so a bit can only be
// read together with the control's type. Each flag is tested by itself, so a row sheet can carry
// all of them at once.
constexpr StyleFlagSource kRowSheetFlags[] = {
    {19, CONTROL_STYLE_HSCROLL}, {20, CONTROL_STYLE_VSCROLL}, {16, CONTROL_STYLE_LEFT},
    {17, CONTROL_STYLE_RIGHT},   {18, CONTROL_STYLE_CENTRE},  {13, CONTROL_STYLE_TITLE_BAR},
};
constexpr StyleFlagSource kStaticTextFlags[] = {{26, CONTROL_STYLE_BORDER}};
constexpr StyleFlagSource kLeftTextFlags[] = {{27, CONTROL_STYLE_LEFT}};
constexpr StyleFlagSource kShowListFlags[] = {{30, CONTROL_STYLE_LEFT}};

// The position in the array is the attribute's value, so the order matters: 0 gives left, 1
// centre, 2 right.
constexpr WORD kHorizontalAlignment[] = {CONTROL_STYLE_LEFT, CONTROL_STYLE_CENTRE, CONTROL_STYLE_RIGHT};
constexpr WORD kVerticalAlignment[] = {CONTROL_STYLE_VTOP_FIRST, CONTROL_STYLE_VTOP, CONTROL_STYLE_VMIDDLE,
                                       CONTROL_STYLE_VBOTTOM};
constexpr StyleEnumSource kStaticTextEnums[] = {{25, kHorizontalAlignment}};
// The two enumerations combine: 2 at index 28 and 3 at index 29 give 0x0020 | 0x2000 = 0x2020.
constexpr StyleEnumSource kPictureButtonEnums[] = {{28, kHorizontalAlignment}, {29, kVerticalAlignment}};

struct ControlBuilder {
    WORD typeCode;
    const char* typeName;
    Geometry geometry = Geometry::Box;
    UINT textIndex = 0;     // 0: no text
    UINT pictureIndex = 0;  // 0: no picture name
    std::span<const StyleFlagSource> flags = {};
    std::span<const StyleEnumSource> enums = {};
};

// Fields left off the end of a row take their defaults, so a row of code and name alone is a Box
// without text, picture name or flags. The two hyperlink types print under the name of their plain
// type.
constexpr ControlBuilder kBuilders[] = {
    {QXVM_CLASS_USEROBJECT, "UserObject", Geometry::Box, 0, 0, kUserObjectFlags},
    {QXVM_CLASS_ROWSHEET, "RowSheet", Geometry::Box, 15, 0, kRowSheetFlags},
    {QXVM_CLASS_PICTURE, "Picture", Geometry::Box, 0, 15},
    {QXVM_CLASS_PICTUREHYPERLINK, "Picture", Geometry::Box, 0, 15},
    {QXVM_CLASS_STATICTEXT, "StaticText", Geometry::Box, 24, 0, kStaticTextFlags, kStaticTextEnums},
    {QXVM_CLASS_STATICHYPERLINK, "StaticText", Geometry::Box, 24, 0, kStaticTextFlags, kStaticTextEnums},
    {QXVM_CLASS_CHECKBOX, "CheckBox", Geometry::Box, 24, 0, kLeftTextFlags},
    {QXVM_CLASS_COMMANDBUTTON, "CommandButton", Geometry::Box, 22},
    {QXVM_CLASS_DROPDOWNLISTBOX, "DropDownListBox", Geometry::Box, 25, 0, kShowListFlags},
    {QXVM_CLASS_DROPDOWNPICTURELISTBOX, "DropDownPictureListBox", Geometry::Box, 25, 0, kShowListFlags},
    {QXVM_CLASS_GRAPH, "Graph"},
    {QXVM_CLASS_GROUPBOX, "GroupBox", Geometry::Box, 24},
    {QXVM_CLASS_HSCROLLBAR, "HScrollBar"},
    {QXVM_CLASS_LINE, "Line", Geometry::Points},
    {QXVM_CLASS_LISTBOX, "ListBox"},
    {QXVM_CLASS_PICTURELISTBOX, "PictureListBox"},
    {QXVM_CLASS_LISTVIEW, "ListView"},
    {QXVM_CLASS_MDICLIENT, "MDIClient"},
    {QXVM_CLASS_MULTILINEEDIT, "MultilineEdit", Geometry::Box, 25},
    {QXVM_CLASS_OVAL, "Oval", Geometry::Shape},
    {QXVM_CLASS_OLECONTROL, "OleControl"},
    {QXVM_CLASS_OLECUSTOMCONTROL, "OleCustomControl"},
    {QXVM_CLASS_RADIOBUTTON, "RadioButton", Geometry::Box, 24, 0, kLeftTextFlags},
    {QXVM_CLASS_RECTANGLE, "Rectangle", Geometry::Shape},
    {QXVM_CLASS_RICHTEXTEDIT, "RichTextEdit"},
    {QXVM_CLASS_ROUNDRECTANGLE, "RoundRectangle", Geometry::Shape},
    {QXVM_CLASS_SINGLELINEEDIT, "SingleLineEdit", Geometry::Box, 25},
    {QXVM_CLASS_TAB, "Tab"},
    {QXVM_CLASS_TREEVIEW, "TreeView"},
    {QXVM_CLASS_VSCROLLBAR, "VScrollBar"},
    {QXVM_CLASS_EDITMASK, "EditMask", Geometry::Box, 25},
    {QXVM_CLASS_PICTUREBUTTON, "PictureButton", Geometry::Box, 22, 26, {}, kPictureButtonEnums},
};
constexpr WORD kRoundRectangle = QXVM_CLASS_ROUNDRECTANGLE;
// The corner indexes follow the four Shape indexes 9 to 12, height before width.
constexpr UINT kCornerWidth = 14;
constexpr UINT kCornerHeight = 13;

// Expects the code already cut to its low 16 bits, because the rows hold WORDs and a higher bit
// would match none of them.
const ControlBuilder* BuilderOf(DWORD typeCode) {
    for (const ControlBuilder& builder : kBuilders)
        if (builder.typeCode == typeCode) return &builder;
    return nullptr;
}

// The first attribute index of the place: X, Y, Width, Height (or BeginX, BeginY, EndX, EndY).
UINT FirstGeometryIndex(Geometry geometry) {
    // Four consecutive indexes are read from the start: Box 4 to 7, Points 7 to 10, Shape 9 to 12.
    switch (geometry) {
    case Geometry::Shape: return 9;
    case Geometry::Points: return 7;
    default: return 4;
    }
}

const char* TextOrNull(const char* text) { return text != nullptr && *text != '\0' ? text : nullptr; }

}  // namespace

void PW_BuildControlRecord(ContextRecord* context, const ObjectReportRecord* owner, RuntimeInstance* instance,
                           ControlPrintRecord* record) {
    ClassTableRecord* table = context->ClassTable;
    record->owner = owner;
    record->instance = instance;
    record->classId = QXVM_GetInstanceClass(table, instance);
    PW_CopyReportName(record->className, QXVM_GetClassName(table, record->classId));
    record->typeCode = QXVM_GetClassTypeCode(table, record->classId) & 0xFFFF;
    const ControlBuilder* builder = BuilderOf(record->typeCode);
    // Without a builder the record still has its owner, instance, class, name and type code. The
    // empty type name tells the printing code to find another one.
    if (builder == nullptr) return;

    std::snprintf(record->typeName, sizeof record->typeName, "%s", builder->typeName);
    auto value = [&](UINT index) { return QXVM_GetAttrInt(table, instance, index); };
    auto scale = [&](LONG units, int axis) { return QXVM_PrintScaleUnits(owner->job, units, axis); };
    const LONG originX = owner->left;
    const LONG originY = owner->top + owner->titleOffset;
    const UINT first = FirstGeometryIndex(builder->geometry);
    record->left = originX + scale(value(first), 1);
    record->top = originY + scale(value(first + 1), 2);
    // A line's second point is measured from the origin, a box's far corner from its own left and
    // top. With the origin at 0, a scaled start of 100 and a scaled third value of 50, a line ends
    // at 50 and a box at 150.
    if (builder->geometry == Geometry::Points) {
        record->right = originX + scale(value(first + 2), 1);
        record->bottom = originY + scale(value(first + 3), 2);
    } else {
        record->right = record->left + scale(value(first + 2), 1);
        record->bottom = record->top + scale(value(first + 3), 2);
    }
    if (builder->textIndex != 0) record->text = TextOrNull(QXVM_GetAttrString(table, instance, builder->textIndex));
    if (builder->pictureIndex != 0)
        record->pictureName = TextOrNull(QXVM_GetAttrString(table, instance, builder->pictureIndex));
    for (const StyleFlagSource& source : builder->flags)
        if (value(source.index) != 0) record->style |= source.flag;
    for (const StyleEnumSource& source : builder->enums) {
        const INT chosen = value(source.index);
        // A value past the end of the array, such as 3 for the horizontal alignment, sets no flag.
        if (chosen >= 0 && size_t(chosen) < source.flagOfValue.size()) record->style |= source.flagOfValue[size_t(chosen)];
    }
    if (builder->typeCode == kRoundRectangle) {
        record->cornerWidth = scale(value(kCornerWidth), 1);
        record->cornerHeight = scale(value(kCornerHeight), 2);
    }
}
