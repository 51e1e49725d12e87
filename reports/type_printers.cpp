/*
 * Holds one table per control type, or per pair of related types, that says which attributes are
 * printed, in what order and in what form, and the code that walks those tables.
 * PW_PrintControlType finds the row for a type code, prints the heading and, if the option is on,
 * hands the row's entries to PW_PrintAttributeEntries, which filters them and passes the rest to
 * PrintEntry. Order matters inside a table: it is the order of the printed lines, and a
 * conditional entry depends on the flag entry before it. PW_EntryAttributes reads the same entries
 * without printing, to tell which attribute indexes they use.
 */
#include "reports/type_printers.h"

#include "platform/qxvm/type_codes.h"
#include "reports/attribute_lines.h"
#include "reports/controls_section.h"
#include "reports/report_run.h"

namespace {

using Kind = AttributeKind;

// These small builders keep the tables readable as index and name, with the kind in the builder's
// name. They leave the condition at Always and onlyFor at 0, so an entry is unconditional and
// meant for every type of its row unless When or Only wraps it.
constexpr AttributeEntry Int(UINT index, const char* name) { return {index, name, Kind::Int}; }
constexpr AttributeEntry NonZero(UINT index, const char* name) { return {index, name, Kind::NonZeroInt}; }
constexpr AttributeEntry Long(UINT index, const char* name) { return {index, name, Kind::Long}; }
constexpr AttributeEntry Colour(UINT index, const char* name) { return {index, name, Kind::Colour}; }
constexpr AttributeEntry Flag(UINT index, const char* name) { return {index, name, Kind::Flag}; }
constexpr AttributeEntry Text(UINT index, const char* name) { return {index, name, Kind::Text}; }
constexpr AttributeEntry Enum(UINT index, const char* name) { return {index, name, Kind::Enum}; }
constexpr AttributeEntry Char(UINT index, const char* name) { return {index, name, Kind::Char}; }
constexpr AttributeEntry TextArray(UINT index, const char* name) { return {index, name, Kind::TextArray}; }
constexpr AttributeEntry IntArray(UINT index, const char* name) { return {index, name, Kind::IntArray}; }
// Takes just the first index, since the group reads eight attributes in a row: Font(12) covers 12
// to 19. That is why tables with Font(12) go on at 20 for Pointer, and those with Font(13) at 21.
// The name "font" is not passed on to the printing function.
constexpr AttributeEntry Font(UINT first) { return {first, "font", Kind::Font}; }
// The fill group: r fill pattern, line style and thickness; t the fill pattern; l style and thickness.
constexpr AttributeEntry Fill(char selector, UINT fillPattern, UINT lineStyle, UINT thickness) {
    // The fields are filled by position: index holds the fill pattern, second the line style,
    // third the thickness. PrintEntry hands them on in another order, style and thickness first,
    // so a change here must be matched there and in PW_EntryAttributes.
    return {fillPattern, "fill", Kind::Fill, EntryCondition::Always, 0, lineStyle, thickness, selector};
}
// The align group: m alignment and text case; t the alignment; s the text case.
constexpr AttributeEntry Align(char selector, UINT alignment, UINT textCase) {
    // Index holds the alignment and second the text case; third stays 0 because this group has no
    // third attribute. A part the selector leaves out is given as 0, as in Align('s', 0, 29),
    // which has a text case only.
    return {alignment, "align", Kind::Align, EntryCondition::Always, 0, textCase, 0, selector};
}
// Works on its own copy of the entry and returns it, so it can wrap the result of another builder
// inside a constant table. The condition refers to a flag by position, not by name: moving the
// wrapped entry, or putting another plain Flag before it, changes which flag decides.
constexpr AttributeEntry When(AttributeEntry entry, EntryCondition condition) {
    entry.condition = condition;
    return entry;
}
// Needed in rows shared by two type codes, where one type has attributes the other lacks or uses
// the same index for something else. The code given must be one of the row's own codes, or the
// entry is never printed.
constexpr AttributeEntry Only(WORD typeCode, AttributeEntry entry) {
    entry.onlyFor = typeCode;
    return entry;
}
constexpr EntryCondition kPrinted = EntryCondition::FlagPrinted;
constexpr EntryCondition kNotPrinted = EntryCondition::FlagNotPrinted;

// The position attributes shared by the tables of controls with a tab order. They are macros
// because they must expand to several entries inside a braced list, which an array or a function
// result cannot do. Lines and shapes keep their position at other indexes and must not use them.
#define QX_PLACE Int(4, "X"), Int(5, "Y"), Int(6, "Width"), Int(7, "Height")
#define QX_PLACE_TAB QX_PLACE, Int(8, "TabOrder")

constexpr WORD kCheckBox[] = {QXVM_CLASS_CHECKBOX};
// Entries stand in print order, which is not index order: Visible at 2 comes after TabOrder at 8.
// ThirdState is printed only behind a printed ThreeState, so with attribute 28 at 0 attribute 29
// is not looked at.
constexpr AttributeEntry kCheckBoxLines[] = {
    QX_PLACE_TAB, Flag(2, "Visible"), Flag(23, "Enabled"), Flag(10, "DragAuto"), Colour(21, "TextColor"),
    Colour(22, "BackColor"), Text(24, "Text"), Text(9, "DragIcon"), Text(20, "Pointer"), Text(1, "Tag"),
    Flag(25, "Automatic"), Flag(26, "Checked"), Flag(27, "LeftText"), Flag(28, "ThreeState"),
    When(Flag(29, "ThirdState"), kPrinted), Enum(30, "BorderStyle"), Font(12),
};
constexpr WORD kCommandButton[] = {QXVM_CLASS_COMMANDBUTTON};
constexpr AttributeEntry kCommandButtonLines[] = {
    QX_PLACE_TAB, Flag(2, "Visible"), Flag(21, "Enabled"), Flag(10, "DragAuto"), Text(22, "Text"), Text(1, "Tag"),
    Text(9, "DragIcon"), Text(20, "Pointer"), Flag(23, "Cancel"), Flag(24, "Default"), Font(12),
};
constexpr WORD kRowSheet[] = {QXVM_CLASS_ROWSHEET};
// Two entries hang on the flag before them. Title is printed only when TitleBar was. Border is
// printed only when Resizable was not, so a resizable control shows no Border line even if
// attribute 22 is set.
constexpr AttributeEntry kRowSheetLines[] = {
    QX_PLACE_TAB, Flag(2, "Visible"), Flag(12, "Enabled"), Flag(10, "DragAuto"), Text(15, "DataObject"),
    Text(9, "DragIcon"), Text(1, "Tag"), Flag(13, "TitleBar"), When(Text(14, "Title"), kPrinted),
    Flag(16, "ControlMenu"), Flag(17, "MinBox"), Flag(18, "MaxBox"), Flag(19, "HScrollBar"), Flag(20, "VScrollBar"),
    Flag(21, "Resizable"), When(Flag(22, "Border"), kNotPrinted), Text(23, "Icon"), Flag(24, "HSplitScroll"),
    Flag(25, "LiveScroll"), Enum(26, "BorderStyle"),
};
constexpr WORD kDropDownListBox[] = {QXVM_CLASS_DROPDOWNLISTBOX, QXVM_CLASS_DROPDOWNPICTURELISTBOX};
// One table serves both drop-down types. The list items at 34 are printed for both; the picture
// size, mask colour, picture indexes and picture names at 38 to 42 are printed for the picture
// type only.
constexpr AttributeEntry kDropDownListBoxLines[] = {
    QX_PLACE_TAB, Int(33, "Limit"), Flag(2, "Visible"), Flag(24, "Enabled"), Flag(31, "HScrollBar"),
    Flag(32, "VScrollBar"), Flag(10, "DragAuto"), Flag(26, "AllowEdit"), Flag(27, "AutoHScroll"), Flag(28, "Border"),
    Flag(29, "Sorted"), Flag(30, "ShowList"), Text(25, "Text"), Text(9, "DragIcon"), Text(21, "Pointer"),
    Text(1, "Tag"), Char(35, "Accelerator"), Colour(22, "TextColor"), Colour(23, "BackColor"), Font(13),
    Enum(36, "BorderStyle"), Only(QXVM_CLASS_DROPDOWNPICTURELISTBOX, Int(40, "PictureWidth")),
    Only(QXVM_CLASS_DROPDOWNPICTURELISTBOX, Int(41, "PictureHeight")),
    Only(QXVM_CLASS_DROPDOWNPICTURELISTBOX, Colour(42, "PictureMaskColor")), TextArray(34, "Item"),
    Only(QXVM_CLASS_DROPDOWNPICTURELISTBOX, IntArray(38, "ItemPictureIndex")),
    Only(QXVM_CLASS_DROPDOWNPICTURELISTBOX, TextArray(39, "PictureName")),
};
constexpr WORD kEditMask[] = {QXVM_CLASS_EDITMASK};
// The indexes from 21 to 37 match those of the multi-line edit, and the mask attributes from 41 on
// come on top. Selector 'm' asks the align group for both the alignment at 31 and the text case at
// 32.
constexpr AttributeEntry kEditMaskLines[] = {
    QX_PLACE_TAB, Int(33, "Limit"), Flag(2, "Visible"), Flag(24, "Enabled"), Flag(27, "HScrollBar"),
    Flag(28, "VScrollBar"), Flag(10, "DragAuto"), Flag(26, "Border"), Flag(29, "AutoHScroll"), Flag(30, "AutoVScroll"),
    Flag(34, "TabStop"), Text(25, "Text"), Text(9, "DragIcon"), Text(21, "Pointer"), Text(1, "Tag"),
    Colour(22, "TextColor"), Colour(23, "BackColor"), Align('m', 31, 32), Flag(36, "DisplayOnly"),
    Char(35, "Accelerator"), Font(13), Enum(37, "BorderStyle"), Enum(41, "MaskDataType"), Text(42, "Mask"),
    Text(45, "DisplayData"), Text(47, "MinMax"), Flag(43, "AutoSkip"), Flag(44, "Spin"), Flag(48, "UseCodeTable"),
};
constexpr WORD kGraph[] = {QXVM_CLASS_GRAPH};
// The percentages, spacing and angles are NonZero entries, so a value of 0 leaves no line.
// BorderStyle depends on Border at 14, the nearest plain flag before it; the Enum and Text entries
// between flags do not count.
constexpr AttributeEntry kGraphLines[] = {
    QX_PLACE_TAB, Flag(2, "Visible"), Flag(13, "Enabled"), Flag(10, "DragAuto"), Text(9, "DragIcon"),
    Text(12, "Pointer"), Text(1, "Tag"), Colour(16, "TextColor"), Colour(17, "BackColor"), Colour(18, "ShadeColor"),
    Flag(33, "FocusRectangle"), NonZero(19, "OverLapPercent"), NonZero(20, "Spacing"), NonZero(23, "Elevation"),
    NonZero(24, "Rotation"), NonZero(25, "Perspective"), Text(21, "Title"), Flag(14, "Border"),
    When(Enum(32, "BorderStyle"), kPrinted), Enum(15, "GraphType"), Enum(30, "Legend"),
};
constexpr WORD kGroupBox[] = {QXVM_CLASS_GROUPBOX};
constexpr AttributeEntry kGroupBoxLines[] = {
    QX_PLACE_TAB, Flag(2, "Visible"), Flag(23, "Enabled"), Flag(10, "DragAuto"), Text(24, "Text"), Text(9, "DragIcon"),
    Text(20, "Pointer"), Text(1, "Tag"), Colour(21, "TextColor"), Colour(22, "BackColor"), Font(12),
    Enum(25, "BorderStyle"),
};
constexpr WORD kHScrollBar[] = {QXVM_CLASS_HSCROLLBAR};
// Has the same indexes as the vertical scroll bar's table. The two stay apart because attribute 13
// is printed under another name, StdHeight here and StdWidth there.
constexpr AttributeEntry kHScrollBarLines[] = {
    QX_PLACE_TAB, Int(14, "MinPosition"), Int(15, "MaxPosition"), Int(16, "Position"), Flag(2, "Visible"),
    Flag(10, "DragAuto"), Flag(13, "StdHeight"), Text(9, "DragIcon"), Text(12, "Pointer"), Text(1, "Tag"),
};
constexpr WORD kVScrollBar[] = {QXVM_CLASS_VSCROLLBAR};
constexpr AttributeEntry kVScrollBarLines[] = {
    QX_PLACE_TAB, Int(14, "MinPosition"), Int(15, "MaxPosition"), Int(16, "Position"), Flag(2, "Visible"),
    Flag(10, "DragAuto"), Flag(13, "StdWidth"), Text(9, "DragIcon"), Text(12, "Pointer"), Text(1, "Tag"),
};
constexpr WORD kLine[] = {QXVM_CLASS_LINE};
// A line has two end points at 7 to 10 in place of a position and size, and index 4 is its colour,
// not X. Selector 'l' prints only line style and thickness, so the fill pattern index is given as
// 0.
constexpr AttributeEntry kLineLines[] = {
    Int(7, "BeginX"), Int(8, "BeginY"), Int(9, "EndX"), Int(10, "EndY"), Flag(2, "Visible"), Colour(4, "LineColor"),
    Text(1, "Tag"), Fill('l', 0, 5, 6),
};
// Shapes use 4 to 8 for their colours, line style, thickness and fill pattern, so their position
// starts at 9. No tab order is printed for them.
#define QX_SHAPE_PLACE Int(9, "X"), Int(10, "Y"), Int(11, "Width"), Int(12, "Height")
#define QX_SHAPE_LINES                                                                                         \
    Flag(2, "Visible"), Colour(4, "LineColor"), Colour(7, "FillColor"), Text(1, "Tag"), Fill('r', 8, 5, 6)
constexpr WORD kOvalAndRectangle[] = {QXVM_CLASS_OVAL, QXVM_CLASS_RECTANGLE};
constexpr AttributeEntry kOvalAndRectangleLines[] = {QX_SHAPE_PLACE, QX_SHAPE_LINES};
constexpr WORD kRoundRectangle[] = {QXVM_CLASS_ROUNDRECTANGLE};
// The corner entries stand between the two macros so that they print right after the size. The
// width is printed first although its index, 14, is the higher one.
constexpr AttributeEntry kRoundRectangleLines[] = {
    QX_SHAPE_PLACE, Int(14, "CornerWidth"), Int(13, "CornerHeight"), QX_SHAPE_LINES,
};
constexpr WORD kListBox[] = {QXVM_CLASS_LISTBOX, QXVM_CLASS_PICTURELISTBOX};
// The picture attributes sit at 36 to 40 here, two lower than in the drop-down table, so entries
// cannot be copied from one to the other unchanged.
constexpr AttributeEntry kListBoxLines[] = {
    QX_PLACE_TAB, Flag(2, "Visible"), Flag(23, "Enabled"), Flag(25, "HScrollBar"), Flag(26, "VScrollBar"),
    Flag(10, "DragAuto"), Flag(24, "Border"), Flag(27, "Sorted"), Flag(28, "MultiSelect"), Flag(29, "TabStop"),
    Text(9, "DragIcon"), Text(20, "Pointer"), Text(1, "Tag"), Colour(21, "TextColor"), Colour(22, "BackColor"),
    Char(31, "Accelerator"), Font(12), Enum(32, "BorderStyle"),
    Only(QXVM_CLASS_PICTURELISTBOX, Int(38, "PictureWidth")),
    Only(QXVM_CLASS_PICTURELISTBOX, Int(39, "PictureHeight")),
    Only(QXVM_CLASS_PICTURELISTBOX, Colour(40, "PictureMaskColor")), TextArray(30, "Item"),
    Only(QXVM_CLASS_PICTURELISTBOX, IntArray(36, "ItemPictureIndex")),
    Only(QXVM_CLASS_PICTURELISTBOX, TextArray(37, "PictureName")),
};
constexpr WORD kListView[] = {QXVM_CLASS_LISTVIEW};
// There are three sets of pictures, each with its name array one index before its width, height
// and mask colour: large from 51, small from 55, state from 59. The arrays are put last so that
// their lines follow the single values.
constexpr AttributeEntry kListViewLines[] = {
    QX_PLACE_TAB, Flag(2, "Visible"), Flag(24, "Enabled"), Flag(10, "DragAuto"), Flag(25, "Border"),
    Text(9, "DragIcon"), Text(21, "Pointer"), Text(1, "Tag"), Colour(22, "TextColor"), Colour(23, "BackColor"),
    Char(26, "Accelerator"), Font(13), Enum(27, "BorderStyle"), Flag(28, "AutoArrange"), Flag(29, "ButtonHeader"),
    Flag(30, "DeleteItems"), Flag(31, "EditLabels"), Flag(32, "ExtendedSelect"), Flag(33, "FixedLocations"),
    Flag(34, "ShowHeader"), Flag(35, "LabelWrap"), Flag(36, "Scrolling"), Flag(37, "HideSelection"),
    Enum(47, "SortType"), Enum(48, "View"), Int(52, "LargePictureWidth"), Int(53, "LargePictureHeight"),
    Colour(54, "LargePictureMaskColor"), Int(56, "SmallPictureWidth"), Int(57, "SmallPictureHeight"),
    Colour(58, "SmallPictureMaskColor"), Int(60, "StatePictureWidth"), Int(61, "StatePictureHeight"),
    Colour(62, "StatePictureMaskColor"), TextArray(49, "Item"), IntArray(50, "ItemPictureIndex"),
    TextArray(51, "LargePictureName"), TextArray(55, "SmallPictureName"), TextArray(59, "StatePictureName"),
};
constexpr WORD kMultiLineEdit[] = {QXVM_CLASS_MULTILINEEDIT};
constexpr AttributeEntry kMultiLineEditLines[] = {
    QX_PLACE_TAB, Int(33, "Limit"), Flag(2, "Visible"), Flag(24, "Enabled"), Flag(27, "HScrollBar"),
    Flag(28, "VScrollBar"), Flag(10, "DragAuto"), Flag(26, "Border"), Flag(29, "AutoHScroll"), Flag(30, "AutoVScroll"),
    Flag(34, "TabStop"), Text(25, "Text"), Text(9, "DragIcon"), Text(21, "Pointer"), Text(1, "Tag"),
    Colour(22, "TextColor"), Colour(23, "BackColor"), Align('m', 31, 32), Flag(36, "DisplayOnly"),
    Char(35, "Accelerator"), Font(13), Enum(37, "BorderStyle"),
};
constexpr WORD kSingleLineEdit[] = {QXVM_CLASS_SINGLELINEEDIT};
// The indexes part from the multi-line edit's after 26: Limit is 30 here and 33 there, while 33 is
// BorderStyle here. Selector 's' prints the text case at 29 and no alignment.
constexpr AttributeEntry kSingleLineEditLines[] = {
    QX_PLACE_TAB, Int(30, "Limit"), Flag(2, "Visible"), Flag(24, "Enabled"), Flag(10, "DragAuto"),
    Flag(27, "AutoHScroll"), Flag(26, "Border"), Text(25, "Text"), Text(9, "DragIcon"), Text(21, "Pointer"),
    Text(1, "Tag"), Colour(22, "TextColor"), Colour(23, "BackColor"), Align('s', 0, 29), Flag(28, "Password"),
    Flag(32, "DisplayOnly"), Char(31, "Accelerator"), Font(13), Enum(33, "BorderStyle"),
};
constexpr WORD kOleControl[] = {QXVM_CLASS_OLECONTROL, QXVM_CLASS_OLECUSTOMCONTROL};
// Both OLE types share the entries up to DisplayName, then use the same indexes differently.
// Attribute 24 is Default for the custom control and Resizable for the other; 26 starts the custom
// control's font group, up to 33, but is Activation for the other. Without Only, a value would be
// read under the wrong name.
constexpr AttributeEntry kOleControlLines[] = {
    QX_PLACE_TAB, Flag(2, "Visible"), Flag(14, "Enabled"), Flag(10, "DragAuto"), Flag(15, "Border"),
    Text(9, "DragIcon"), Text(18, "Pointer"), Text(1, "Tag"), Colour(17, "BackColor"), Enum(16, "BorderStyle"),
    Flag(19, "FocusRectangle"), Flag(20, "IsDragTarget"), Text(23, "DisplayName"),
    Only(QXVM_CLASS_OLECUSTOMCONTROL, Colour(34, "TextColor")), Only(QXVM_CLASS_OLECUSTOMCONTROL, Font(26)),
    Only(QXVM_CLASS_OLECUSTOMCONTROL, Flag(24, "Default")),
    Only(QXVM_CLASS_OLECUSTOMCONTROL, Flag(25, "Cancel")), Only(QXVM_CLASS_OLECUSTOMCONTROL, Enum(35, "Alignment")),
    Only(QXVM_CLASS_OLECONTROL, Flag(24, "Resizable")),
    Only(QXVM_CLASS_OLECONTROL, Enum(26, "Activation")), Only(QXVM_CLASS_OLECONTROL, Enum(27, "DisplayType")),
    Only(QXVM_CLASS_OLECONTROL, Enum(28, "ContentsAllowed")),
    Only(QXVM_CLASS_OLECONTROL, Enum(29, "LinkUpdateOptions")),
};
constexpr WORD kPicture[] = {QXVM_CLASS_PICTURE, QXVM_CLASS_PICTUREHYPERLINK};
constexpr AttributeEntry kPictureLines[] = {
    QX_PLACE_TAB, Flag(2, "Visible"), Flag(13, "Enabled"), Flag(10, "DragAuto"), Text(15, "PictureName"),
    Text(9, "DragIcon"), Text(12, "Pointer"), Text(1, "Tag"), Flag(14, "OriginalSize"), Flag(16, "Invert"),
    Flag(17, "Border"), Enum(18, "BorderStyle"),
};
constexpr WORD kPictureButton[] = {QXVM_CLASS_PICTUREBUTTON};
constexpr AttributeEntry kPictureButtonLines[] = {
    QX_PLACE_TAB, Flag(2, "Visible"), Flag(21, "Enabled"), Flag(10, "DragAuto"), Text(26, "PictureName"),
    Text(27, "DisabledName"), Text(22, "Text"), Text(9, "DragIcon"), Text(20, "Pointer"), Text(1, "Tag"),
    Flag(25, "OriginalSize"), Flag(23, "Cancel"), Flag(24, "Default"), Enum(28, "HTextAlign"), Enum(29, "VTextAlign"),
    Font(12),
};
constexpr WORD kRadioButton[] = {QXVM_CLASS_RADIOBUTTON};
constexpr AttributeEntry kRadioButtonLines[] = {
    QX_PLACE_TAB, Flag(2, "Visible"), Flag(23, "Enabled"), Flag(10, "DragAuto"), Text(24, "Text"), Text(9, "DragIcon"),
    Text(20, "Pointer"), Text(1, "Tag"), Flag(26, "Automatic"), Flag(25, "Checked"), Flag(27, "LeftText"),
    Colour(21, "TextColor"), Colour(22, "BackColor"), Font(12), Enum(28, "BorderStyle"),
};
constexpr WORD kRichTextEdit[] = {QXVM_CLASS_RICHTEXTEDIT};
// The four margins are Long entries and print with the long format, unlike the Int entries for
// position and UndoDepth. There is no font group, so indexes 12 to 20 are ordinary attributes
// here.
constexpr AttributeEntry kRichTextEditLines[] = {
    QX_PLACE_TAB, Flag(2, "Visible"), Flag(38, "Enabled"), Flag(10, "DragAuto"), Flag(39, "Border"),
    Text(9, "DragIcon"), Text(1, "Tag"), Char(40, "Accelerator"), Enum(41, "BorderStyle"), Text(12, "Pointer"),
    Flag(13, "HScrollBar"), Flag(14, "VScrollBar"), Colour(15, "BackColor"), Flag(16, "Modified"),
    Flag(17, "WordWrap"), Flag(18, "PicturesAsFrame"), Flag(19, "ReturnsVisible"), Flag(20, "SpacesVisible"),
    Flag(21, "TabsVisible"), Colour(22, "InputFieldBackColor"), Flag(23, "InputFieldsVisible"),
    Flag(24, "InputFieldNamesVisible"), Flag(25, "RulerBar"), Flag(26, "TabBar"), Flag(27, "ToolBar"),
    Flag(28, "HeaderFooter"), Flag(29, "PopMenu"), Int(30, "UndoDepth"), Long(31, "LeftMargin"),
    Long(32, "TopMargin"), Long(33, "RightMargin"), Long(34, "BottomMargin"), Text(35, "DocumentName"),
    Flag(36, "DisplayOnly"),
};
constexpr WORD kStaticText[] = {QXVM_CLASS_STATICTEXT, QXVM_CLASS_STATICHYPERLINK};
// BorderColor and BorderStyle both look at Border at 26, since a Colour entry between them does
// not change the remembered flag. Align and Fill use selector 't', so only alignment and fill
// pattern have an index and the other parts are 0.
constexpr AttributeEntry kStaticTextLines[] = {
    QX_PLACE_TAB, Flag(2, "Visible"), Flag(23, "Enabled"), Flag(10, "DragAuto"), Text(24, "Text"), Text(9, "DragIcon"),
    Text(20, "Pointer"), Text(1, "Tag"), Colour(21, "TextColor"), Colour(22, "BackColor"), Flag(26, "Border"),
    When(Colour(27, "BorderColor"), kPrinted), When(Enum(29, "BorderStyle"), kPrinted), Align('t', 25, 0), Font(12),
    Fill('t', 28, 0, 0), Flag(30, "FocusRectangle"),
};
constexpr WORD kTab[] = {QXVM_CLASS_TAB};
// The font group starts at 14 and ends at 21, which puts Pointer at 22. BringToTop at 11 lies
// below the group, although it is printed after it.
constexpr AttributeEntry kTabLines[] = {
    QX_PLACE_TAB, Flag(2, "Visible"), Flag(12, "Enabled"), Flag(10, "DragAuto"), Text(9, "DragIcon"),
    Text(22, "Pointer"), Text(1, "Tag"), Colour(23, "BackColor"), Font(14), Enum(36, "Alignment"),
    Flag(31, "BoldSelectedText"), Flag(11, "BringToTop"), Flag(34, "CreateOnDemand"), Flag(24, "FixedWidth"),
    Flag(27, "FocusOnButtonDown"), Flag(25, "Multiline"), Flag(32, "PerpendicularText"), Flag(33, "PictureOnRight"),
    Flag(28, "Hintlets"), Flag(26, "RaggedRight"), Flag(30, "ShowPicture"), Flag(29, "ShowText"),
    Int(37, "SelectedTab"), Enum(35, "TabPosition"),
};
constexpr WORD kTreeView[] = {QXVM_CLASS_TREEVIEW};
constexpr AttributeEntry kTreeViewLines[] = {
    QX_PLACE_TAB, Flag(2, "Visible"), Flag(24, "Enabled"), Flag(10, "DragAuto"), Flag(25, "Border"),
    Text(9, "DragIcon"), Text(21, "Pointer"), Text(1, "Tag"), Colour(22, "TextColor"), Colour(23, "BackColor"),
    Char(26, "Accelerator"), Font(13), Enum(27, "BorderStyle"), Flag(29, "EditLabels"), Flag(30, "DeleteItems"),
    Flag(31, "HasButtons"), Flag(32, "HasLines"), Flag(33, "LinesAtRoot"), Flag(34, "DisableDragDrop"),
    Flag(35, "HideSelection"), Int(28, "Indent"), Enum(41, "SortType"), Int(43, "PictureWidth"),
    Int(44, "PictureHeight"), Colour(45, "PictureMaskColor"), Int(47, "StatePictureWidth"),
    Int(48, "StatePictureHeight"), Int(49, "StatePictureMaskColor"), TextArray(42, "PictureName"),
    TextArray(46, "StatePictureName"),
};
constexpr WORD kUserObject[] = {QXVM_CLASS_USEROBJECT};
// Style is written out as a braced entry because no builder exists for its kind, the only use of
// it in these tables. The line, page and column units are left out when they are 0.
constexpr AttributeEntry kUserObjectLines[] = {
    QX_PLACE_TAB, Flag(2, "Visible"), Flag(12, "Enabled"), Flag(13, "HScrollBar"), Flag(14, "VScrollBar"),
    Flag(10, "DragAuto"), Flag(15, "Border"), Text(22, "Text"), Text(9, "DragIcon"), Text(19, "Pointer"),
    Text(1, "Tag"), Colour(18, "BackColor"), Enum(16, "ObjectType"), Text(20, "ClassName"), Text(21, "LibraryName"),
    {23, "Style", Kind::NonZeroUnsigned}, NonZero(24, "UnitsPerLine"), NonZero(25, "LinesPerPage"),
    NonZero(26, "UnitsPerColumn"), NonZero(27, "ColumnsPerPage"), Text(31, "PictureName"),
};
#undef QX_PLACE
#undef QX_PLACE_TAB
#undef QX_SHAPE_PLACE
#undef QX_SHAPE_LINES

// Ties each list of type codes to its lines. A new control type needs a row here as well as its
// two arrays, or it counts as having no printer. The user object's row sets headingFormZero, so
// its heading ignores the form the caller asks for.
constexpr TypePrinterRow kRows[] = {
    {kCheckBox, kCheckBoxLines},
    {kCommandButton, kCommandButtonLines},
    {kRowSheet, kRowSheetLines},
    {kDropDownListBox, kDropDownListBoxLines},
    {kEditMask, kEditMaskLines},
    {kGraph, kGraphLines},
    {kGroupBox, kGroupBoxLines},
    {kHScrollBar, kHScrollBarLines},
    {kVScrollBar, kVScrollBarLines},
    {kLine, kLineLines},
    {kOvalAndRectangle, kOvalAndRectangleLines},
    {kRoundRectangle, kRoundRectangleLines},
    {kListBox, kListBoxLines},
    {kListView, kListViewLines},
    {kMultiLineEdit, kMultiLineEditLines},
    {kSingleLineEdit, kSingleLineEditLines},
    {kOleControl, kOleControlLines},
    {kPicture, kPictureLines},
    {kPictureButton, kPictureButtonLines},
    {kRadioButton, kRadioButtonLines},
    {kRichTextEdit, kRichTextEditLines},
    {kStaticText, kStaticTextLines},
    {kTab, kTabLines},
    {kTreeView, kTreeViewLines},
    {kUserObject, kUserObjectLines, true},
};

// The names follow the order of the font attributes, name n belonging to the first index plus n.
// For Font(13), TextSize is 13 and Underline is 20.
constexpr const char* kFontNames[] = {"TextSize", "Weight", "FontCharSet", "FontPitch",
                                      "FontFamily", "FaceName", "Italic", "Underline"};

// Prints one entry; whether it printed a line (for the entries that look at the last flag line).
bool PrintEntry(ControlAttributes& values, const AttributeEntry& entry) {
    // The result matters only for plain Flag entries, where it becomes the remembered flag state.
    // Arrays and groups return true whether or not a line came out, so they must not be used as
    // the basis of a condition.
    switch (entry.kind) {
    case Kind::Int: return PW_PrintIntLine(values, entry.index, entry.name);
    case Kind::NonZeroInt: return PW_PrintNonZeroIntLine(values, entry.index, entry.name);
    case Kind::Long: return PW_PrintLongLine(values, entry.index, entry.name);
    case Kind::Colour: return PW_PrintColorLine(values, entry.index, entry.name);
    case Kind::NonZeroUnsigned: return PW_PrintNonZeroUnsignedLine(values, entry.index, entry.name);
    case Kind::Flag: return PW_PrintFlagLine(values, entry.index, entry.name);
    case Kind::Text: return PW_PrintTextLine(values, entry.index, entry.name);
    case Kind::Enum: return PW_PrintEnumLine(values, entry.index, entry.name);
    case Kind::Char: return PW_PrintCharLine(values, entry.index, entry.name);
    case Kind::TextArray: PW_PrintTextArrayLines(values, entry.index, entry.name); return true;
    case Kind::IntArray: PW_PrintIntArrayLines(values, entry.index, entry.name); return true;
    case Kind::Font: PW_PrintFontGroup(values, entry.index); return true;
    case Kind::Fill: PW_PrintFillGroup(values, entry.second, entry.third, entry.index, entry.selector); return true;
    case Kind::Align: PW_PrintAlignGroup(values, entry.index, entry.second, entry.selector); return true;
    }
    // Reached only by a kind without a case above; nothing is printed for it.
    return false;
}

}  // namespace

void PW_PrintAttributeEntries(ControlAttributes& values, std::span<const AttributeEntry> entries, DWORD typeCode) {
    // Starts as false, so before the first plain flag a FlagPrinted entry is skipped and a
    // FlagNotPrinted entry is printed.
    bool lastFlagPrinted = false;
    for (const AttributeEntry& entry : entries) {
        // This test comes first, so an entry for the other type of the row neither prints nor
        // changes the remembered flag.
        if (entry.onlyFor != 0 && entry.onlyFor != typeCode) continue;
        if (entry.condition == EntryCondition::FlagPrinted && !lastFlagPrinted) continue;
        if (entry.condition == EntryCondition::FlagNotPrinted && lastFlagPrinted) continue;
        const bool printed = PrintEntry(values, entry);
        // Conditional flags are left out on purpose: the row sheet's Border at 22 does not replace
        // the state that Resizable at 21 left behind.
        if (entry.kind == Kind::Flag && entry.condition == EntryCondition::Always) lastFlagPrinted = printed;
    }
}

// The span looks into a constant table with static lifetime, so it stays valid and the caller
// frees nothing.
std::span<const TypePrinterRow> PW_TypePrinterRows() { return kRows; }

// The first row that lists the code wins, so a code should stand in one row only. The result
// points into the constant table and is null for a type without a row.
const TypePrinterRow* PW_TypePrinterOf(DWORD typeCode) {
    for (const TypePrinterRow& row : kRows)
        for (WORD code : row.typeCodes)
            if (code == typeCode) return &row;
    return nullptr;
}

// Breaks a group entry into its single attributes and ignores the condition and onlyFor, so it
// tells what an entry may read, not what a given control prints. In groups an index of 0 means a
// part not used: Fill('l', 0, 5, 6) gives LineStyle at 5 and LineThickness at 6, with no fill
// pattern.
std::vector<std::pair<UINT, const char*>> PW_EntryAttributes(const AttributeEntry& entry) {
    std::vector<std::pair<UINT, const char*>> read;
    switch (entry.kind) {
    case Kind::Font:
        for (UINT n = 0; n < std::size(kFontNames); ++n) read.emplace_back(entry.index + n, kFontNames[n]);
        break;
    case Kind::Fill:
        if (entry.index != 0) read.emplace_back(entry.index, "FillPattern");
        if (entry.second != 0) read.emplace_back(entry.second, "LineStyle");
        if (entry.third != 0) read.emplace_back(entry.third, "LineThickness");
        break;
    case Kind::Align:
        if (entry.index != 0) read.emplace_back(entry.index, "Alignment");
        if (entry.second != 0) read.emplace_back(entry.second, "TextCase");
        break;
    default: read.emplace_back(entry.index, entry.name); break;
    }
    return read;
}

bool PW_PrintControlType(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                         int headingForm) {
    const TypePrinterRow* row = PW_TypePrinterOf(control->typeCode);
    // Checked before the heading, so a type without a row leaves the page untouched.
    if (row == nullptr) return false;
    PW_PrintControlHeading(context, control, object, row->headingFormZero ? 0 : headingForm);
    // With the option off the heading alone is the full output, and the result is still true
    // because the type was handled.
    if (!(g_reportRun.Options & REPORT_WINDOW_OBJECTS_ATTRIBUTES)) return true;
    ControlAttributes values(context, *control, *object);
    // The type code goes along with the entries because a row shared by two types needs it to pick
    // the right ones.
    PW_PrintAttributeEntries(values, row->entries, control->typeCode);
    return true;
}
