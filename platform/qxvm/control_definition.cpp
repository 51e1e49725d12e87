/*
 * Builds ControlDefinition records from live run-time instances and tears them down again.
 * QXVM_CtlOp103 starts BuildChain, which makes a record per child, links the siblings and descends
 * into tabs and user objects. NewControlDefinition places a record and its extension records in
 * one heap block, while QXVM_InitControlDefinition fills a caller's record and allocates the
 * extensions separately; both go through FillDefinition, which reads the attributes with an
 * AttributeReader. Most texts in a record point into the instance, so the instance must outlive
 * their use. Freeing releases window resources first, then blocks outside the record, then the
 * record.
 */
#include "platform/qxvm/control_definition.h"

#include "platform/qxvm/button_edit_records.h"
#include "platform/qxvm/class_model.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/graph_event_lines.h"
#include "platform/qxvm/control_pictures.h"
#include "platform/qxvm/ole_objects.h"
#include "platform/qxvm/instances.h"
#include "platform/qxvm/list_blocks.h"
#include "platform/qxvm/list_control_records.h"
#include "platform/qxvm/memory.h"
#include "platform/qxvm/range_control_records.h"
#include "platform/qxvm/rich_text_record.h"
#include "platform/qxvm/rowsheet_records.h"
#include "platform/qxrse/graph_model.h"
#include "platform/qxrse/graph_window.h"
#include "platform/qxvm/runtime_instance.h"
#include "platform/qxvm/shared_gdi_handles.h"
#include "platform/qxvm/tab_records.h"
#include "platform/qxvm/user_object_records.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Window style bits of a control (the Windows values).
constexpr DWORD kStyleChild = 0x40000000, kStyleClipSiblings = 0x04000000, kStyleVisible = 0x10000000,
                kStyleDisabled = 0x08000000;

// Per control type: the window class of its window and the sizes of its extension records.
struct ControlKind {
    WORD typeCode;
    const char* runtimeText;
    // Sizes in bytes; a size of 0 leaves the record's extension pointer null.
    size_t extension1;
    size_t extension2;
};

// The window classes of the run-time's own controls: those of control_windows.cpp and the tab,
// range and rich edit classes the window system registers for the run-time; the others are the
// window system's standard classes.
constexpr ControlKind kControlKinds[] = {
    {QXVM_CLASS_COMMANDBUTTON,          "Button",            sizeof(CommandButtonDefinitionExtension), 0},
    {QXVM_CLASS_CHECKBOX,               "Button",            sizeof(CheckBoxDefinitionExtension), 0},
    {QXVM_CLASS_RADIOBUTTON,            "Button",            sizeof(RadioButtonDefinitionExtension), 16},
    {QXVM_CLASS_GROUPBOX,               "Button",            0, 0},
    {QXVM_CLASS_PICTUREBUTTON,          "Button",            sizeof(PictureButtonDefinitionExtension), sizeof(PictureDefinitionExtension2)},
    {QXVM_CLASS_STATICTEXT,             "Static",            sizeof(StaticTextDefinitionExtension), 8},
    {QXVM_CLASS_STATICHYPERLINK,        "Static",            sizeof(StaticTextDefinitionExtension), 8},
    {QXVM_CLASS_SINGLELINEEDIT,         "Edit",              sizeof(SingleLineEditDefinitionExtension), 0},
    {QXVM_CLASS_MULTILINEEDIT,          "Edit",              sizeof(MultiLineEditDefinitionExtension), 0},
    {QXVM_CLASS_EDITMASK,               "Edit",              sizeof(EditMaskDefinitionExtension), 0},
    {QXVM_CLASS_RICHTEXTEDIT,           QX_RUNTIME_RICHEDIT_CLASS, sizeof(RichTextDefinitionExtension), 0},
    {QXVM_CLASS_TAB,                    QX_RUNTIME_TAB_CLASS, 12, 0},
    {QXVM_CLASS_DROPDOWNLISTBOX,        "ComboBox",          sizeof(ComboBoxDefinitionExtension), 16},
    {QXVM_CLASS_DROPDOWNPICTURELISTBOX, "ComboBox",          sizeof(ComboBoxDefinitionExtension), 16},
    {QXVM_CLASS_LISTBOX,                "ListBox",           sizeof(ListBoxDefinitionExtension), 16},
    {QXVM_CLASS_PICTURELISTBOX,         "ListBox",           sizeof(ListBoxDefinitionExtension), 16},
    {QXVM_CLASS_LISTVIEW,               WC_LISTVIEWA,        sizeof(ListViewDefinitionExtension), 0},
    {QXVM_CLASS_TREEVIEW,               WC_TREEVIEWA,        sizeof(TreeViewDefinitionExtension), 24},
    {QXVM_CLASS_PICTURE,                "qxpicture90",       sizeof(PictureDefinitionExtension), sizeof(PictureDefinitionExtension2)},
    {QXVM_CLASS_PICTUREHYPERLINK,       "qxpicture90",       sizeof(PictureDefinitionExtension), sizeof(PictureDefinitionExtension2)},
    {QXVM_CLASS_HPROGRESSBAR,           QX_RUNTIME_PROGRESS_CLASS,   sizeof(ProgressBarDefinitionExtension), 0},
    {QXVM_CLASS_VPROGRESSBAR,           QX_RUNTIME_PROGRESS_CLASS,   sizeof(ProgressBarDefinitionExtension), 0},
    {QXVM_CLASS_HSCROLLBAR,             "ScrollBar",         sizeof(ScrollBarDefinitionExtension), 0},
    {QXVM_CLASS_VSCROLLBAR,             "ScrollBar",         sizeof(ScrollBarDefinitionExtension), 0},
    {QXVM_CLASS_HTRACKBAR,              QX_RUNTIME_TRACKBAR_CLASS,   sizeof(TrackBarDefinitionExtension), 0},
    {QXVM_CLASS_VTRACKBAR,              QX_RUNTIME_TRACKBAR_CLASS,   sizeof(TrackBarDefinitionExtension), 0},
    {QXVM_CLASS_LINE,                   "qxdraw90",          12, 0},
    {QXVM_CLASS_OVAL,                   "qxdraw90",          20, 0},
    {QXVM_CLASS_RECTANGLE,              "qxdraw90",          20, 0},
    {QXVM_CLASS_ROUNDRECTANGLE,         "qxdraw90",          28, 0},
    {QXVM_CLASS_OLECONTROL,             "qxole90",           sizeof(OleDefinitionExtension1), sizeof(OleDefinitionExtension2)},
    {QXVM_CLASS_OLECUSTOMCONTROL,       "qxole90",           sizeof(OleDefinitionExtension1), sizeof(OleDefinitionExtension2)},
    {QXVM_CLASS_GRAPH,                  "qxgraph90",         sizeof(GraphRecord), sizeof(GraphDefinitionExtension2)},
    {QXVM_CLASS_ROWSHEET,               "qxrs90",            sizeof(RowSheetDefinitionExtension), 0},
    {QXVM_CLASS_USEROBJECT,             "fnudo390",          sizeof(UserObjectDefinitionExtension), sizeof(UserObjectDefinitionExtension2)},
    {QXVM_CLASS_WINDOW,                 "qxwindow90",        sizeof(WindowDefinitionExtension), 124},
};

// The window class of a control of no kind above.
constexpr const char* kDefaultRuntimeText = "Static";

// Null for a type without a row; such a control then gets the default window class and no
// extension records.
const ControlKind* FindKind(WORD typeCode) {
    for (const auto& kind : kControlKinds)
        if (kind.typeCode == typeCode) return &kind;
    return nullptr;
}

// Null comes back both for a size of 0 and when memory runs out, and FillDefinition and
// FillOwnExtension treat either as a record without that extension.
void* ZeroedBlock(size_t bytes) {
    if (bytes == 0) return nullptr;
    void* block = QXVM_New(bytes);
    if (block != nullptr) std::memset(block, 0, bytes);
    return block;
}

// The text must not be null. The copy belongs to the record and comes from QXVM_New, which is why
// FreeOwned can hand it to QXVM_Delete.
char* OwnCopy(const char* text) {
    auto* copy = static_cast<char*>(QXVM_New(std::strlen(text) + 1));
    if (copy != nullptr) std::strcpy(copy, text);
    return copy;
}

// The attributes a definition is read from, each with a slot of its own: an instance's template
// keeps each slot's index (qxvm::FindSlottedAttribute), so a control's reads look no name up once
// the first control of its system class has been read.
#define QXVM_DEFINITION_ATTRIBUTES(ENTRY) \
    ENTRY(ContentsAllowed) ENTRY(DisplayType) ENTRY(LinkUpdateOptions) ENTRY(SizeMode) ENTRY(Accelerator) ENTRY(Activation) ENTRY(Alignment) ENTRY(AllowEdit) ENTRY(AutoArrange) ENTRY(AutoHScroll) \
    ENTRY(Automatic) ENTRY(AutoSkip) ENTRY(AutoVScroll) ENTRY(BackColor) ENTRY(BeginX) ENTRY(BeginY) \
    ENTRY(BinaryIndex) ENTRY(BinaryKey) ENTRY(BoldSelectedText) ENTRY(Border) ENTRY(BorderColor) ENTRY(BorderStyle) ENTRY(BottomMargin) \
    ENTRY(BringToTop) ENTRY(ButtonHeader) ENTRY(Cancel) ENTRY(Checkboxes) ENTRY(Checked) ENTRY(ClassName) \
    ENTRY(ColumnsPerPage) ENTRY(ControlMenu) ENTRY(CreateOnDemand) ENTRY(DataObject) ENTRY(Default) ENTRY(DeleteItems) \
    ENTRY(disabledlook) ENTRY(DisabledName) ENTRY(DisplayData) ENTRY(DisplayOnly) ENTRY(DocumentName) \
    ENTRY(DragAuto) ENTRY(DragIcon) ENTRY(EditLabels) ENTRY(Enabled) ENTRY(EndX) ENTRY(EndY) \
    ENTRY(ExtendedSelect) ENTRY(FaceName) ENTRY(FillPattern) ENTRY(FixedLocations) ENTRY(FixedWidth) \
    ENTRY(FocusOnButtonDown) ENTRY(FocusRectangle) ENTRY(FontCharSet) ENTRY(FontFamily) ENTRY(FontPitch) \
    ENTRY(FullRowSelect) ENTRY(Gridlines) ENTRY(HeaderDragDrop) ENTRY(HeaderFooter) ENTRY(Height) \
    ENTRY(HideSelection) ENTRY(Hintlets) ENTRY(HintletText) ENTRY(HScrollBar) ENTRY(HSplitScroll) \
    ENTRY(HTextAlign) ENTRY(Icon) ENTRY(IgnoreDefaultButton) ENTRY(Increment) ENTRY(Indent) ENTRY(InputFieldBackColor) \
    ENTRY(InputFieldNamesVisible) ENTRY(InputFieldsVisible) ENTRY(Invert) ENTRY(Italic) ENTRY(Item) \
    ENTRY(ItemPictureIndex) ENTRY(LabelWrap) ENTRY(LargePictureHeight) ENTRY(LargePictureMaskColor) \
    ENTRY(LargePictureName) ENTRY(LargePictureWidth) ENTRY(LeftMargin) \
    ENTRY(LeftText) ENTRY(LibraryName) ENTRY(Limit) ENTRY(LineSize) ENTRY(LinesPerPage) ENTRY(LiveScroll) \
    ENTRY(Map3DColors) ENTRY(Mask) ENTRY(MaskColor) ENTRY(MaskDataType) ENTRY(MaxBox) ENTRY(MaxPosition) \
    ENTRY(MenuName) ENTRY(MinBox) ENTRY(MinMax) ENTRY(MinPosition) ENTRY(Modified) ENTRY(Multiline) \
    ENTRY(ObjectType) ENTRY(OneClickActivate) ENTRY(OriginalSize) ENTRY(PageSize) ENTRY(Password) \
    ENTRY(PerpendicularText) ENTRY(PictureHeight) ENTRY(PictureMaskColor) ENTRY(PictureName) \
    ENTRY(PictureOnRight) ENTRY(PictureWidth) \
    ENTRY(PicturesAsFrame) ENTRY(Pointer) ENTRY(PopMenu) ENTRY(Position) ENTRY(RaggedRight) \
    ENTRY(Resizable) ENTRY(ReturnsVisible) ENTRY(RightMargin) ENTRY(RightToLeft) ENTRY(RulerBar) \
    ENTRY(Scrolling) ENTRY(SelectedTab) ENTRY(SetStep) ENTRY(ShowHeader) ENTRY(ShowList) \
    ENTRY(ShowPicture) ENTRY(ShowText) ENTRY(Slider) ENTRY(SliderSize) ENTRY(SmallPictureHeight) \
    ENTRY(SmallPictureMaskColor) ENTRY(SmallPictureName) ENTRY(SmallPictureWidth) ENTRY(SmoothScroll) ENTRY(Sorted) \
    ENTRY(SortType) ENTRY(SpacesVisible) ENTRY(Spin) ENTRY(StatePictureHeight) \
    ENTRY(StatePictureMaskColor) ENTRY(StatePictureName) ENTRY(StatePictureWidth) ENTRY(StdHeight) ENTRY(StdWidth) \
    ENTRY(TabBackColor) ENTRY(TabBar) ENTRY(TabOrder) ENTRY(TabPosition) ENTRY(TabStop) ENTRY(TabsVisible) \
    ENTRY(TabTextColor) ENTRY(Tag) ENTRY(Text) ENTRY(TextCase) ENTRY(TextColor) ENTRY(TextSize) \
    ENTRY(ThirdState) ENTRY(ThreeState) ENTRY(TickFrequency) ENTRY(TickMarks) ENTRY(TitleBar) \
    ENTRY(ToolBar) ENTRY(ToolbarAlignment) ENTRY(ToolbarHeight) ENTRY(ToolbarVisible) ENTRY(ToolbarWidth) \
    ENTRY(ToolbarX) ENTRY(ToolbarY) ENTRY(TopMargin) ENTRY(TrackSelect) ENTRY(TwoClickActivate) \
    ENTRY(UnderLine) ENTRY(UnderlineCold) ENTRY(UnderlineHot) ENTRY(UndoDepth) ENTRY(UnitsPerColumn) \
    ENTRY(UnitsPerLine) ENTRY(URL) ENTRY(UseCodeTable) ENTRY(View) ENTRY(Visible) ENTRY(VScrollBar) \
    ENTRY(VTextAlign) ENTRY(Weight) ENTRY(Width) ENTRY(WindowState) ENTRY(WindowType) ENTRY(X) ENTRY(Y) \
    ENTRY(GraphType) ENTRY(Legend) ENTRY(SeriesSort) ENTRY(CategorySort) ENTRY(OverlapPercent) ENTRY(Spacing) \
    ENTRY(Elevation) ENTRY(Rotation) ENTRY(Perspective) ENTRY(Depth) ENTRY(ShadeColor) ENTRY(Title)
// An entry's position in the list is its slot number: ContentsAllowed is 0, DisplayType is 1, and
// Count ends up as the number of slots. Inserting an entry renumbers those after it, which does no
// harm as long as slots are named through this enum.
enum class Attr : unsigned {
#define QXVM_ATTRIBUTE_SLOT(name) name,
    QXVM_DEFINITION_ATTRIBUTES(QXVM_ATTRIBUTE_SLOT)
#undef QXVM_ATTRIBUTE_SLOT
    Count
};
// Made from the same list as Attr, so a slot number finds its own name here. The spelling of an
// entry is the very text handed to the attribute lookup, so an entry cannot be renamed for style
// alone.
constexpr const char* kAttributeNames[] = {
#define QXVM_ATTRIBUTE_NAME(name) #name,
    QXVM_DEFINITION_ATTRIBUTES(QXVM_ATTRIBUTE_NAME)
#undef QXVM_ATTRIBUTE_NAME
};
#undef QXVM_DEFINITION_ATTRIBUTES
// Index subscripts the names by slot, so a length that differed from Count could lead to a read
// past the end.
static_assert(std::size(kAttributeNames) == size_t(Attr::Count));

// Reads an attribute of a slot: the instance's classes keep their attributes at fixed indexes of
// their own, so the attribute's name finds the index (once per system class, by its slot).
class AttributeReader {
public:
    // Borrows both pointers and owns neither. The instance must not be null, since Index
    // dereferences it without a test; the table is used just for reading arrays.
    AttributeReader(ClassTableRecord* table, RuntimeInstance* instance) : table_(table), instance_(instance) {}
    // A missing attribute reads as 0, the same as a stored 0; callers that must tell the two apart
    // use LongIfPresent or Flag.
    LONG Long(Attr name) const {
        const int index = Index(name);
        return index >= 0 ? LongAt(index) : 0;
    }
    // Points at the instance's stored bytes without copying them, or is null when the attribute is
    // missing. The cast serves the char* fields of the records and gives no right to free the
    // text.
    char* Text(Attr name) const {
        const int index = Index(name);
        return index >= 0 ? const_cast<char*>(qxvm::StoredBytes(ValueAt(index))) : nullptr;
    }
    // The absent argument counts just when the instance lacks the attribute; a stored 0 is false
    // whatever it says. With absent true, as for Visible, a control without the attribute is
    // shown, while one that stores 0 is hidden.
    bool Flag(Attr name, bool absent) const {
        const int index = Index(name);
        return index >= 0 ? LongAt(index) != 0 : absent;
    }
    // A double attribute's value (0 when the instance lacks it).
    double Double(Attr name) const {
        double value = 0;
        const int index = Index(name);
        // The double is copied out byte by byte because the stored bytes need not be aligned for a
        // double, and a null pointer leaves the 0 set above.
        if (const char* stored = index >= 0 ? qxvm::StoredBytes(ValueAt(index)) : nullptr)
            std::memcpy(&value, stored, sizeof value);
        return value;
    }

    // The value when the instance has the attribute.
    std::optional<LONG> LongIfPresent(Attr name) const {
        const int index = Index(name);
        // An empty optional compares unequal to any number, which lets the style and flag tables
        // have rows for the value 0 that a missing attribute does not trigger.
        if (index < 0) return std::nullopt;
        return LongAt(index);
    }
    // The elements of an array of integers, in order (none when the instance lacks it).
    std::vector<LONG> Integers(Attr name) const {
        // The elements are stored as 16-bit integers and widened with their sign, so stored bits
        // 0xFFFF give -1 and not 65535.
        return Elements<LONG>(name, [](const void* value) { return LONG(*static_cast<const SHORT*>(value)); });
    }
    // The elements of an array of strings, in order (none when the instance lacks it).
    std::vector<std::string> Texts(Attr name) const {
        // The strings are copies, so they stay valid independently of the array they were read
        // from.
        return Elements<std::string>(name, [](const void* value) { return std::string(static_cast<const char*>(value)); });
    }

private:
    // Common loop behind Integers and Texts: the read function turns a stored element into the
    // result type and is not called with null.
    template <class Element, class Read>
    std::vector<Element> Elements(Attr name, Read read) const {
        std::vector<Element> elements;
        DWORD count = 0;
        const int index = Index(name);
        // A missing attribute gives a null array, which stops the loop below before its first
        // turn.
        AttributeArray* array = index >= 0 ? QXVM_GetArrayAttr(table_, instance_, UINT(index), &count) : nullptr;
        // Elements are numbered from 1 up to and including count, unlike the vector they are
        // collected in.
        for (DWORD element = 1; array != nullptr && element <= count; ++element) {
            DWORD scratch = 0;
            const void* value = QXVM_GetArrayElement(table_, array, element, &scratch);
            // A null element is dropped and not replaced, so the result may be shorter than the
            // array and later elements move up: "a", null, "c" gives two entries.
            if (value != nullptr) elements.push_back(read(value));
        }
        return elements;
    }
    // The value at an index Index gave; LongAt reads it as QXVM_GetAttrLong does.
    const AttributeValue& ValueAt(int index) const { return instance_->Value(size_t(index)); }
    LONG LongAt(int index) const { return LONG(ValueAt(index).integer); }
    // Negative when the instance lacks the attribute; the reading methods above test for that
    // before they touch a value.
    int Index(Attr name) const {
        return qxvm::FindSlottedAttribute(*instance_, size_t(name), kAttributeNames[size_t(name)], size_t(Attr::Count));
    }
    ClassTableRecord* table_;
    RuntimeInstance* instance_;
};

// The window class of a control of the kind (of none).
const char* FixedRuntimeText(const ControlKind* kind) { return kind == nullptr ? kDefaultRuntimeText : kind->runtimeText; }

// An external user object's window is of the class its ClassName names.
const char* RuntimeClassName(const AttributeReader& read, WORD typeCode, const ControlKind* kind) {
    constexpr LONG kExternalVisual = 1;
    // ObjectType is read for user objects alone, so another control type with such an attribute
    // keeps its fixed class.
    if (typeCode == QXVM_CLASS_USEROBJECT && read.Long(Attr::ObjectType) == kExternalVisual) {
        const char* className = read.Text(Attr::ClassName);
        // A missing or empty ClassName falls through to the fixed class of user objects, so the
        // record does not end up with an empty window class name.
        if (className != nullptr && *className != '\0') return className;
    }
    return FixedRuntimeText(kind);
}

// Whether the text is one of the fixed window class names above, which records share and never
// free.
bool IsFixedRuntimeText(const void* text) {
    // Compares addresses and not characters: an external user object's own copy of the text
    // "Button" is not a shared name and still has to be freed.
    if (text == kDefaultRuntimeText) return true;
    for (const auto& kind : kControlKinds)
        if (kind.runtimeText == text) return true;
    return false;
}

// The record's window class name: a fixed one shared, an external user object's class name its
// own copy (the instance's text goes with the instance).
char* RuntimeTextOf(const AttributeReader& read, WORD typeCode, const ControlKind* kind) {
    const char* name = RuntimeClassName(read, typeCode, kind);
    // The pointer comparison tells whether RuntimeClassName fell back to the shared name. That
    // name lives in static storage and is stored as it is; a ClassName text is copied. FreeOwned
    // makes the same distinction when the record is freed.
    return name == FixedRuntimeText(kind) ? const_cast<char*>(name) : OwnCopy(name);
}

LOGFONTA FontOf(const AttributeReader& read) {
    // Starts zeroed, so the fields that no attribute gives, such as the width and the output
    // quality, keep the GDI defaults.
    LOGFONTA font{};
    // Passed on unchanged: GDI reads a negative height as character height, a positive one as cell
    // height and 0 as its default size.
    font.lfHeight = read.Long(Attr::TextSize);
    font.lfWeight = read.Long(Attr::Weight);
    font.lfItalic = BYTE(read.Long(Attr::Italic));
    font.lfUnderline = BYTE(read.Long(Attr::UnderLine));
    font.lfCharSet = BYTE(read.Long(Attr::FontCharSet));
    // The pitch takes the low two bits and the family the high four of the byte: pitch 2 and
    // family 1 give 0x12. Masking the pitch keeps a stray larger value out of the family bits.
    font.lfPitchAndFamily = BYTE((read.Long(Attr::FontPitch) & 3) | (read.Long(Attr::FontFamily) << 4));
    // The face name is cut to 31 characters plus the terminator; a missing one leaves the name
    // empty, and GDI then picks a font by the other fields.
    if (const char* face = read.Text(Attr::FaceName)) lstrcpynA(font.lfFaceName, face, sizeof font.lfFaceName);
    return font;
}

// The attributes a definition's X, Y, Width and Height come from: a line keeps its begin point
// in X and Y and its end point in Width and Height.
struct GeometryNames {
    Attr x;
    Attr y;
    Attr width;
    Attr height;
};
constexpr GeometryNames kPlaceNames{Attr::X, Attr::Y, Attr::Width, Attr::Height};
constexpr GeometryNames kLinePointNames{Attr::BeginX, Attr::BeginY, Attr::EndX, Attr::EndY};

// The first and third values take the X factor, the second and fourth the Y factor. For a line
// this makes Width and Height the converted end point and not a distance, so code that handles
// lines must not add them to X and Y.
void FillGeometry(const AttributeReader& read, WORD typeCode, ControlDefinition& definition) {
    const GeometryNames& names = typeCode == QXVM_CLASS_LINE ? kLinePointNames : kPlaceNames;
    definition.X = QXVM_PixelsToUnits(read.Long(names.x), QXVM_UNITS_TO_PIXELS_X);
    definition.Y = QXVM_PixelsToUnits(read.Long(names.y), QXVM_UNITS_TO_PIXELS_Y);
    definition.Width = QXVM_PixelsToUnits(read.Long(names.width), QXVM_UNITS_TO_PIXELS_X);
    definition.Height = QXVM_PixelsToUnits(read.Long(names.height), QXVM_UNITS_TO_PIXELS_Y);
}

void FillWindowExtension(const AttributeReader& read, WindowDefinitionExtension& window) {
    // Borrowed from the instance like the other texts that Text returns; freeing the extension
    // record must leave it alone.
    window.MenuName = read.Text(Attr::MenuName);
    window.WindowType = read.Long(Attr::WindowType);
    window.WindowState = read.Long(Attr::WindowState);
    window.UnitsPerLine = read.Long(Attr::UnitsPerLine);
    window.LinesPerPage = read.Long(Attr::LinesPerPage);
    window.UnitsPerColumn = read.Long(Attr::UnitsPerColumn);
    window.ColumnsPerPage = read.Long(Attr::ColumnsPerPage);
    window.ToolbarVisible = DWORD(read.Long(Attr::ToolbarVisible));
    window.ToolbarAlignment = read.Long(Attr::ToolbarAlignment);
    window.ToolbarX = read.Long(Attr::ToolbarX);
    window.ToolbarY = read.Long(Attr::ToolbarY);
    window.ToolbarWidth = read.Long(Attr::ToolbarWidth);
    window.ToolbarHeight = read.Long(Attr::ToolbarHeight);
}

// Window style bits that an attribute value gives, as the design-time classes read them back.
// A row with types applies to those control types only; a row whose attribute the instance
// does not have gives nothing.
struct StyleBit {
    Attr attribute;
    // The attribute must equal this value exactly. Rows that repeat an attribute with other values
    // act as alternatives, as Alignment 1 and 2 do for the edits.
    LONG value;
    DWORD style;
    DWORD exStyle;
    // Empty means that the row applies to every control type.
    std::span<const WORD> types;
};

// A kFalse row needs a stored 0. An attribute that is missing altogether does not match it.
constexpr LONG kTrue = 1, kFalse = 0;
constexpr LONG kAlignCenter = 1, kAlignRight = 2, kCaseUpper = 1, kCaseLower = 2;
constexpr WORD kEdits[] = {QXVM_CLASS_SINGLELINEEDIT, QXVM_CLASS_MULTILINEEDIT, QXVM_CLASS_EDITMASK};
constexpr WORD kSingleLineEdit[] = {QXVM_CLASS_SINGLELINEEDIT};
constexpr WORD kMultiLineEdits[] = {QXVM_CLASS_MULTILINEEDIT, QXVM_CLASS_EDITMASK};
constexpr WORD kCommandButton[] = {QXVM_CLASS_COMMANDBUTTON};
constexpr WORD kChoiceButtons[] = {QXVM_CLASS_CHECKBOX, QXVM_CLASS_RADIOBUTTON};
constexpr WORD kRightToLeftButtons[] = {QXVM_CLASS_GROUPBOX, QXVM_CLASS_CHECKBOX, QXVM_CLASS_RADIOBUTTON,
                                        QXVM_CLASS_STATICTEXT, QXVM_CLASS_STATICHYPERLINK};
constexpr WORD kRowsheet[] = {QXVM_CLASS_ROWSHEET};
constexpr WORD kTab[] = {QXVM_CLASS_TAB};
constexpr LONG kAlignLeft = 0;
constexpr WORD kListView[] = {QXVM_CLASS_LISTVIEW};
constexpr WORD kProgressBars[] = {QXVM_CLASS_HPROGRESSBAR, QXVM_CLASS_VPROGRESSBAR};
constexpr WORD kTrackBars[] = {QXVM_CLASS_HTRACKBAR, QXVM_CLASS_VTRACKBAR};
constexpr WORD kComboBoxes[] = {QXVM_CLASS_DROPDOWNLISTBOX, QXVM_CLASS_DROPDOWNPICTURELISTBOX};

// The low style bits mean different things to different window classes, so rows that set them must
// name their types: 0x0002 is ES_RIGHT for an edit but LVS_SMALLICON for a list view. The rows
// without types use the general WS_ bits. StyleBitsOf keeps pointers into this table, so it has to
// stay in place and unchanged while the program runs.
const StyleBit kStyleBits[] = {
    {Attr::TitleBar, kTrue, WS_CAPTION, 0, {}},
    {Attr::ControlMenu, kTrue, WS_SYSMENU, 0, {}},
    {Attr::Resizable, kTrue, WS_THICKFRAME, 0, {}},
    {Attr::HScrollBar, kTrue, WS_HSCROLL, 0, {}},
    {Attr::VScrollBar, kTrue, WS_VSCROLL, 0, {}},
    {Attr::MaxBox, kTrue, WS_MAXIMIZEBOX, 0, {}},
    {Attr::MinBox, kTrue, WS_MINIMIZEBOX, 0, {}},
    {Attr::Border, kTrue, WS_BORDER, 0, {}},
    {Attr::Alignment, kAlignRight, ES_RIGHT, 0, kEdits},
    {Attr::Alignment, kAlignCenter, ES_CENTER, 0, kEdits},
    {Attr::TextCase, kCaseLower, ES_LOWERCASE, 0, kEdits},
    {Attr::TextCase, kCaseUpper, ES_UPPERCASE, 0, kEdits},
    {Attr::AutoHScroll, kTrue, ES_AUTOHSCROLL, 0, kEdits},
    {Attr::AutoVScroll, kTrue, ES_AUTOVSCROLL, 0, kEdits},
    {Attr::HideSelection, kFalse, ES_NOHIDESEL, 0, kEdits},
    {Attr::Password, kTrue, ES_PASSWORD, 0, kSingleLineEdit},
    {Attr::RightToLeft, kTrue, 0, WS_EX_RTLREADING | WS_EX_RIGHT, kSingleLineEdit},
    {Attr::RightToLeft, kTrue, 0, WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR, kMultiLineEdits},
    {Attr::RightToLeft, kTrue, BS_RIGHT, WS_EX_RTLREADING, kRightToLeftButtons},
    {Attr::Default, kTrue, BS_DEFPUSHBUTTON, 0, kCommandButton},
    {Attr::LeftText, kTrue, BS_LEFTTEXT, 0, kChoiceButtons},
    {Attr::HSplitScroll, kTrue, 0x0001, 0, kRowsheet},
    {Attr::LiveScroll, kTrue, 0x0002, 0, kRowsheet},
    {Attr::RightToLeft, kTrue, 0x0800, 0, kRowsheet},
    {Attr::SmoothScroll, kTrue, PBS_SMOOTH, 0, kProgressBars},
    {Attr::Slider, kFalse, TBS_NOTHUMB, 0, kTrackBars},
    {Attr::TickMarks, 1, TBS_TOP, 0, kTrackBars},
    {Attr::TickMarks, 2, TBS_BOTH, 0, kTrackBars},
    {Attr::TickMarks, 3, TBS_NOTICKS, 0, kTrackBars},
    {Attr::View, 1, LVS_REPORT, 0, kListView},
    {Attr::View, 2, LVS_SMALLICON, 0, kListView},
    {Attr::View, 3, LVS_LIST, 0, kListView},
    {Attr::ExtendedSelect, kFalse, LVS_SINGLESEL, 0, kListView},
    {Attr::HideSelection, kFalse, LVS_SHOWSELALWAYS, 0, kListView},
    {Attr::LabelWrap, kFalse, LVS_NOLABELWRAP, 0, kListView},
    {Attr::AutoArrange, kTrue, LVS_AUTOARRANGE, 0, kListView},
    {Attr::EditLabels, kTrue, LVS_EDITLABELS, 0, kListView},
    {Attr::Scrolling, kFalse, LVS_NOSCROLL, 0, kListView},
    {Attr::ShowHeader, kFalse, LVS_NOCOLUMNHEADER, 0, kListView},
    {Attr::ButtonHeader, kFalse, LVS_NOSORTHEADER, 0, kListView},
    {Attr::Sorted, kTrue, CBS_SORT, 0, kComboBoxes},
    {Attr::AutoHScroll, kTrue, CBS_AUTOHSCROLL, 0, kComboBoxes},
    {Attr::RightToLeft, kTrue, 0, WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR, kComboBoxes},
    {Attr::FixedWidth, kTrue, TCS_FIXEDWIDTH, 0, kTab},
    {Attr::Multiline, kTrue, TCS_MULTILINE, 0, kTab},
    {Attr::RaggedRight, kTrue, TCS_RAGGEDRIGHT, 0, kTab},
    {Attr::FocusOnButtonDown, kTrue, TCS_FOCUSONBUTTONDOWN, 0, kTab},
    {Attr::Hintlets, kTrue, QXVM_TAB_STYLE_HINTLETS, 0, kTab},
    {Attr::Alignment, kAlignLeft, TCS_FORCELABELLEFT, 0, kTab},
};

// The tab flags an attribute value gives.
struct TabFlagBit {
    Attr attribute;
    LONG value;
    DWORD flag;
};
// Read for tabs alone, by FillTabExtension. A tab's Alignment is split between two tables: 0 gives
// a window style in kStyleBits, 2 gives a flag here, and 1 gives neither.
constexpr TabFlagBit kTabFlagBits[] = {
    {Attr::BoldSelectedText, kTrue, QXVM_TABF_BOLD_SELECTED}, {Attr::PictureOnRight, kTrue, QXVM_TABF_PICTURE_ON_RIGHT},
    {Attr::ShowText, kFalse, QXVM_TABF_NO_TEXT},              {Attr::ShowPicture, kFalse, QXVM_TABF_NO_PICTURE},
    {Attr::PerpendicularText, kTrue, QXVM_TABF_PERPENDICULAR}, {Attr::Alignment, kAlignRight, QXVM_TABF_ALIGN_RIGHT},
};

// The style bits every window of the type has, whatever its attributes.
struct TypeStyle {
    WORD typeCode;
    DWORD style;
};
// The horizontal scroll bars, track bars and progress bars have no row because horizontal is the
// zero default of their window classes; the vertical ones need their bit.
constexpr TypeStyle kTypeStyles[] = {
    {QXVM_CLASS_GROUPBOX, BS_GROUPBOX},               {QXVM_CLASS_PICTUREBUTTON, BS_OWNERDRAW},
    {QXVM_CLASS_MULTILINEEDIT, ES_MULTILINE},         {QXVM_CLASS_EDITMASK, ES_MULTILINE},
    {QXVM_CLASS_VSCROLLBAR, SBS_VERT},                {QXVM_CLASS_VTRACKBAR, TBS_VERT},
    {QXVM_CLASS_VPROGRESSBAR, PBS_VERTICAL},
    {QXVM_CLASS_LISTBOX, LBS_NOTIFY},                 {QXVM_CLASS_PICTURELISTBOX, LBS_NOTIFY},
};

// The button kind of a check box or radio button, from its Automatic and ThreeState attributes.
DWORD ChoiceButtonStyle(const AttributeReader& read, WORD typeCode) {
    // The button kinds are numbers in the low bits and not separate flags, so exactly one may be
    // chosen: BS_AUTOCHECKBOX (3) ORed with BS_AUTO3STATE (6) would make 7, which is BS_GROUPBOX.
    // Other types get 0, which changes nothing when FillStyles ORs it in.
    if (typeCode != QXVM_CLASS_RADIOBUTTON && typeCode != QXVM_CLASS_CHECKBOX) return 0;
    // The automatic kinds let Windows change the check mark on a click; the others leave that to
    // the program. A control without the attribute counts as automatic.
    const bool automatic = read.Flag(Attr::Automatic, true);
    // Answered before ThreeState is looked at, because a radio button has no three-state kind.
    if (typeCode == QXVM_CLASS_RADIOBUTTON) return automatic ? BS_AUTORADIOBUTTON : BS_RADIOBUTTON;
    if (read.Flag(Attr::ThreeState, false)) return automatic ? BS_AUTO3STATE : BS_3STATE;
    return automatic ? BS_AUTOCHECKBOX : BS_CHECKBOX;
}

// The kind of a combo box: a simple one while its list shows, else a drop-down when it allows
// editing, else a drop-down list.
DWORD ComboKindStyle(const AttributeReader& read, WORD typeCode) {
    // As with the buttons, the kinds are numbers and not flags: CBS_SIMPLE (1) ORed with
    // CBS_DROPDOWN (2) would read as CBS_DROPDOWNLIST (3), so one value is returned and ShowList
    // wins over AllowEdit.
    if (std::ranges::find(kComboBoxes, typeCode) == std::end(kComboBoxes)) return 0;
    if (read.Flag(Attr::ShowList, false)) return CBS_SIMPLE;
    return read.Flag(Attr::AllowEdit, false) ? CBS_DROPDOWN : CBS_DROPDOWNLIST;
}

// The rows of kStyleBits for the type, in table order: gathered on the type's first control
// only, the table being constant.
const std::vector<const StyleBit*>& StyleBitsOf(WORD typeCode) {
    // The map is not destroyed at exit. The returned reference stays valid when further types are
    // added, since an unordered_map does not move its elements when it grows.
    static auto* gathered = new std::unordered_map<WORD, std::vector<const StyleBit*>>;
    // try_emplace answers true in made just for a type not seen before, so the table is scanned
    // once per type and later controls take the stored rows.
    auto [rows, made] = gathered->try_emplace(typeCode);
    if (made)
        for (const StyleBit& bit : kStyleBits)
            if (bit.types.empty() || std::ranges::find(bit.types, typeCode) != bit.types.end()) rows->second.push_back(&bit);
    return rows->second;
}

void FillStyles(const AttributeReader& read, WORD typeCode, ControlDefinition& definition) {
    // Missing Visible and Enabled attributes count as true. A plain visible, enabled control
    // starts at 0x54000000, and disabling it adds kStyleDisabled to make 0x5C000000. This is an
    // assignment, so it has to come before the steps that OR further bits in.
    definition.Style = kStyleChild | kStyleClipSiblings | (read.Flag(Attr::Visible, true) ? kStyleVisible : 0) |
                       (read.Flag(Attr::Enabled, true) ? 0 : kStyleDisabled);
    for (const TypeStyle& type : kTypeStyles)
        if (type.typeCode == typeCode) definition.Style |= type.style;
    definition.Style |= ChoiceButtonStyle(read, typeCode) | ComboKindStyle(read, typeCode);
    for (const StyleBit* bit : StyleBitsOf(typeCode)) {
        // The optional must hold the very value of the row; when the instance lacks the attribute
        // it is empty and the row is skipped. HideSelection stored as 0 gives an edit
        // ES_NOHIDESEL, a missing HideSelection does not.
        if (read.LongIfPresent(bit->attribute) != bit->value) continue;
        definition.Style |= bit->style;
        // ORed in with no earlier assignment, unlike Style, so the record must arrive zeroed or
        // old extended bits would remain.
        definition.ExStyle |= bit->exStyle;
    }
}

// The list blocks of an array attribute on the record's heap (list_blocks.h): null without
// elements or without a heap.
LONG* CountFirstArray(const AttributeReader& read, Attr name, QXVM_HEAP heap) {
    // The count goes in front: tab stops 8 and 16 become 2, 8, 16. A reader takes the length from
    // the first number, so no end mark is needed.
    std::vector<LONG> numbers = read.Integers(name);
    if (heap == nullptr || numbers.empty()) return nullptr;
    numbers.insert(numbers.begin(), LONG(numbers.size()));
    return qxvm::NewNumberArray(heap, numbers);
}
LONG* IndexArray(const AttributeReader& read, Attr name, QXVM_HEAP heap) {
    // This form carries an end mark in place of a count: 3, 1 becomes 3, 1, QXVM_INDEX_LIST_END.
    // The two forms cannot be swapped, since a reader of one would take the other's count or mark
    // for a value.
    std::vector<LONG> numbers = read.Integers(name);
    if (heap == nullptr || numbers.empty()) return nullptr;
    numbers.push_back(QXVM_INDEX_LIST_END);
    return qxvm::NewNumberArray(heap, numbers);
}
char** StringArray(const AttributeReader& read, Attr name, QXVM_HEAP heap) {
    // The texts are gathered in a vector first because null elements drop out, so the number of
    // strings is known only after reading.
    std::vector<std::string> texts = read.Texts(name);
    return heap == nullptr || texts.empty() ? nullptr : qxvm::NewStringArray(heap, texts);
}

// The items and pictures of the list boxes and drop-down lists.
void FillListBoxExtension(const AttributeReader& read, QXVM_HEAP heap, ListBoxDefinitionExtension& list) {
    // Filled by position, so the order here must follow the order of the struct's members. Width
    // and height have the same type, and swapping them would still compile.
    list = {CountFirstArray(read, Attr::TabStop, heap), StringArray(read, Attr::Item, heap),
            IndexArray(read, Attr::ItemPictureIndex, heap), StringArray(read, Attr::PictureName, heap),
            read.Long(Attr::PictureWidth), read.Long(Attr::PictureHeight), DWORD(read.Long(Attr::PictureMaskColor))};
}
void FillComboBoxExtension(const AttributeReader& read, QXVM_HEAP heap, ComboBoxDefinitionExtension& combo) {
    // Also filled by position. It differs from the list box at both ends: Limit stands where the
    // list box has its tab stops, and a closing member is set to 0 with no attribute behind it.
    combo = {DWORD(read.Long(Attr::Limit)), StringArray(read, Attr::Item, heap), IndexArray(read, Attr::ItemPictureIndex, heap),
             StringArray(read, Attr::PictureName, heap), read.Long(Attr::PictureWidth), read.Long(Attr::PictureHeight),
             DWORD(read.Long(Attr::PictureMaskColor)), 0};
}

void FillTreeViewExtension(const AttributeReader& read, QXVM_HEAP heap, TreeViewDefinitionExtension& tree) {
    // Two picture sets are read, the item pictures and the state pictures, each with its names,
    // size and mask colour; the order follows the struct's members.
    tree = {read.Long(Attr::Indent), read.Flag(Attr::DeleteItems, false), StringArray(read, Attr::PictureName, heap),
            read.Long(Attr::PictureWidth), read.Long(Attr::PictureHeight), DWORD(read.Long(Attr::PictureMaskColor)),
            StringArray(read, Attr::StatePictureName, heap), read.Long(Attr::StatePictureWidth),
            read.Long(Attr::StatePictureHeight), DWORD(read.Long(Attr::StatePictureMaskColor)), read.Long(Attr::SortType), 0};
}

// A list view's items, pictures, options and extended styles.
void FillListViewExtension(const AttributeReader& read, QXVM_HEAP heap, ListViewDefinitionExtension& view) {
    // Pairs a Boolean attribute with the extended bit it switches on.
    struct ExtendedStyle {
        Attr attribute;
        DWORD bit;
    };
    // The LVS_EX_ bits are no window styles: a list view takes them by a message of its own once
    // it exists. They are therefore collected in the extension record and kept out of the
    // definition's ExStyle, where the same numbers would mean something else.
    static constexpr ExtendedStyle kExtendedStyles[] = {
        {Attr::Gridlines, LVS_EX_GRIDLINES},           {Attr::Checkboxes, LVS_EX_CHECKBOXES},
        {Attr::TrackSelect, LVS_EX_TRACKSELECT},       {Attr::HeaderDragDrop, LVS_EX_HEADERDRAGDROP},
        {Attr::FullRowSelect, LVS_EX_FULLROWSELECT},   {Attr::OneClickActivate, LVS_EX_ONECLICKACTIVATE},
        {Attr::TwoClickActivate, LVS_EX_TWOCLICKACTIVATE}, {Attr::UnderlineHot, LVS_EX_UNDERLINEHOT},
        {Attr::UnderlineCold, LVS_EX_UNDERLINECOLD},
    };
    // The arrays are built as blocks on the given heap; an empty array or a missing heap leaves
    // the pointer null.
    view.Item = StringArray(read, Attr::Item, heap);
    view.ItemPictureIndex = IndexArray(read, Attr::ItemPictureIndex, heap);
    view.LargePictureName = StringArray(read, Attr::LargePictureName, heap);
    view.SmallPictureName = StringArray(read, Attr::SmallPictureName, heap);
    view.StatePictureName = StringArray(read, Attr::StatePictureName, heap);
    view.DeleteItems = read.Flag(Attr::DeleteItems, false);
    view.FixedLocations = read.Flag(Attr::FixedLocations, false);
    view.LargePictureWidth = read.Long(Attr::LargePictureWidth);
    view.LargePictureHeight = read.Long(Attr::LargePictureHeight);
    view.LargePictureMaskColor = DWORD(read.Long(Attr::LargePictureMaskColor));
    view.SmallPictureWidth = read.Long(Attr::SmallPictureWidth);
    view.SmallPictureHeight = read.Long(Attr::SmallPictureHeight);
    view.SmallPictureMaskColor = DWORD(read.Long(Attr::SmallPictureMaskColor));
    view.StatePictureWidth = read.Long(Attr::StatePictureWidth);
    view.StatePictureHeight = read.Long(Attr::StatePictureHeight);
    view.StatePictureMaskColor = DWORD(read.Long(Attr::StatePictureMaskColor));
    // Narrowed to 16 bits here, while the tree view's SortType is passed on as a LONG.
    view.SortType = SHORT(read.Long(Attr::SortType));
    // Bits are added to what the field holds, which is 0 because the extension record comes in
    // zeroed; a missing attribute leaves its bit off.
    for (const ExtendedStyle& row : kExtendedStyles)
        if (read.Flag(row.attribute, false)) view.ExtendedStyle |= row.bit;
}

// A rich text's starting settings from its attributes.
void FillRichTextExtension(const AttributeReader& read, RichTextDefinitionExtension& rich) {
    struct Flag {
        Attr attribute;
        // A pointer to member lets a single loop write the fields, so a new flag needs just a row
        // in the table below.
        DWORD RichTextDefinitionExtension::*field;
        bool absent;
    };
    using Rich = RichTextDefinitionExtension;
    // PopMenu is the one flag that counts as set when the instance lacks it; the others default to
    // off.
    static constexpr Flag kFlags[] = {
        {Attr::Modified, &Rich::Modified, false},         {Attr::PicturesAsFrame, &Rich::PicturesAsFrame, false},
        {Attr::ReturnsVisible, &Rich::ReturnsVisible, false}, {Attr::SpacesVisible, &Rich::SpacesVisible, false},
        {Attr::TabsVisible, &Rich::TabsVisible, false},   {Attr::InputFieldsVisible, &Rich::InputFieldsVisible, false},
        {Attr::InputFieldNamesVisible, &Rich::InputFieldNamesVisible, false},
        {Attr::RulerBar, &Rich::RulerBar, false},         {Attr::TabBar, &Rich::TabBar, false},
        {Attr::ToolBar, &Rich::ToolBar, false},           {Attr::HeaderFooter, &Rich::HeaderFooter, false},
        {Attr::PopMenu, &Rich::PopMenu, true},            {Attr::DisplayOnly, &Rich::DisplayOnly, false},
    };
    // Stores exactly 0 or 1, whatever non-zero number the attribute holds.
    for (const Flag& row : kFlags) rich.*row.field = read.Flag(row.attribute, row.absent) ? 1 : 0;
    rich.InputFieldBackColor = DWORD(read.Long(Attr::InputFieldBackColor));
    // The same attribute also goes into the definition's own BackColor in FillDefinition, so code
    // that changes the colour later has two copies to keep in step.
    rich.BackColor = DWORD(read.Long(Attr::BackColor));
    rich.UndoDepth = SHORT(read.Long(Attr::UndoDepth));
    rich.LeftMargin = read.Long(Attr::LeftMargin);
    rich.TopMargin = read.Long(Attr::TopMargin);
    rich.RightMargin = read.Long(Attr::RightMargin);
    rich.BottomMargin = read.Long(Attr::BottomMargin);
    rich.DocumentName = read.Text(Attr::DocumentName);
}

MultiLineEditDefinitionExtension MultiLineEditRecord(const AttributeReader& read, ControlDefinition& definition) {
    // Shared by the multi-line edit and the edit mask, whose record begins with this one. The heap
    // for the tab stops is found from the record's address, so a record that lies on no heap gets
    // null tab stops.
    return {read.Long(Attr::Limit), CountFirstArray(read, Attr::TabStop, qxvm::HeapOf(&definition)), read.Flag(Attr::DisplayOnly, false),
            read.Flag(Attr::IgnoreDefaultButton, false)};
}

void FillTabExtension(const AttributeReader& read, TabDefinitionExtension& tab) {
    tab.SelectedTab = read.Long(Attr::SelectedTab);
    tab.CreateOnDemand = read.Flag(Attr::CreateOnDemand, false) ? 1 : 0;
    // Cleared first, because the rows below and the tab position all OR their bits into it.
    tab.TabFlags = 0;
    for (const TabFlagBit& bit : kTabFlagBits)
        if (read.LongIfPresent(bit.attribute) == bit.value) tab.TabFlags |= bit.flag;
    const LONG position = read.Long(Attr::TabPosition);
    // The position is an index into a table of bits, so it is checked at both ends; a value out of
    // range adds no position bits and leaves the other flags as they are.
    if (position >= 0 && size_t(position) < std::size(QXVM_TabPositionBits)) tab.TabFlags |= QXVM_TabPositionBits[position];
}

// A graph's settings from its attributes.
void FillGraphRecord(const AttributeReader& read, GraphRecord& graph) {
    struct Field {
        Attr attribute;
        LONG GraphRecord::*field;
    };
    // Plain numbers copied one to one. A missing attribute gives 0 here, for the spacing and the
    // angles as much as for the graph type.
    static constexpr Field kFields[] = {
        {Attr::GraphType, &GraphRecord::GraphType},     {Attr::Legend, &GraphRecord::Legend},
        {Attr::SeriesSort, &GraphRecord::SeriesSort},   {Attr::CategorySort, &GraphRecord::CategorySort},
        {Attr::OverlapPercent, &GraphRecord::OverlapPercent}, {Attr::Spacing, &GraphRecord::Spacing},
        {Attr::Elevation, &GraphRecord::Elevation},     {Attr::Rotation, &GraphRecord::Rotation},
        {Attr::Perspective, &GraphRecord::Perspective}, {Attr::Depth, &GraphRecord::Depth},
    };
    for (const Field& row : kFields) graph.*row.field = read.Long(row.attribute);
    graph.ShadeColor = COLORREF(read.Long(Attr::ShadeColor));
    graph.FocusRectangle = read.Flag(Attr::FocusRectangle, false);
}

// The sub-object settings the graph's class keeps in its create event.
void ReadCreateEventLines(const ControlDefinition& definition, GraphRecord& graph) {
    const RuntimeInstance* instance = definition.Instance;
    // The lines belong to the class and not to the instance, so the class record is looked up by
    // the instance's class id in its table's model. Without an instance or a known class the graph
    // keeps the values read from its attributes.
    qxvm::ClassRecord* found = instance != nullptr ? qxvm::ModelOf(instance->table).Find(instance->classId) : nullptr;
    if (found == nullptr) return;
    // A class without a create event has nothing to read. The record's heap is passed along for
    // whatever the reader has to allocate.
    if (std::optional<std::string_view> create = found->source.Get(qxvm::HandedSource::kCreate))
        qxvm::ReadGraphEventLines(*create, qxvm::HeapOf(&definition), graph);
}

// The values of the buttons', static texts' and edits' own records.
void FillOwnExtension(const AttributeReader& read, WORD typeCode, ControlDefinition& definition) {
    // Needs Extension1, Instance and the record's heap in place, so FillDefinition calls it last.
    // A case must write the struct whose size kControlKinds gives for its type, since the block is
    // no larger than that.
    void* record = definition.Extension1;
    // Null for a type without a first extension record, such as a group box, or when memory for it
    // ran out; the rest of the definition is still usable.
    if (record == nullptr) return;
    switch (typeCode) {
    case QXVM_CLASS_COMMANDBUTTON:
        *static_cast<CommandButtonDefinitionExtension*>(record) = {read.Flag(Attr::Cancel, false), read.Flag(Attr::Default, false)};
        break;
    case QXVM_CLASS_CHECKBOX:
        *static_cast<CheckBoxDefinitionExtension*>(record) = {read.Flag(Attr::Checked, false), read.Flag(Attr::ThirdState, false)};
        break;
    // One member is assigned here and not the whole struct, so anything else in the record stays
    // zero.
    case QXVM_CLASS_RADIOBUTTON:
        static_cast<RadioButtonDefinitionExtension*>(record)->Checked = read.Flag(Attr::Checked, false);
        break;
    // Alignment goes into the record as a number, since kStyleBits has no Alignment row for static
    // texts. The URL is read for both types and is null where the instance has none.
    case QXVM_CLASS_STATICTEXT:
    case QXVM_CLASS_STATICHYPERLINK:
        *static_cast<StaticTextDefinitionExtension*>(record) = {
            read.Long(Attr::Alignment), read.Flag(Attr::Border, false),    read.Long(Attr::FillPattern),    DWORD(read.Long(Attr::BorderColor)),
            read.Flag(Attr::FocusRectangle, false), read.Flag(Attr::disabledlook, false), read.Text(Attr::URL)};
        break;
    case QXVM_CLASS_SINGLELINEEDIT:
        *static_cast<SingleLineEditDefinitionExtension*>(record) = {read.Long(Attr::Limit), read.Flag(Attr::DisplayOnly, false)};
        break;
    case QXVM_CLASS_MULTILINEEDIT:
        *static_cast<MultiLineEditDefinitionExtension*>(record) = MultiLineEditRecord(read, definition);
        break;
    // The multi-line part is nested as the first member, so its limit, tab stops and flags are
    // read exactly as for a multi-line edit.
    case QXVM_CLASS_EDITMASK:
        *static_cast<EditMaskDefinitionExtension*>(record) = {
            MultiLineEditRecord(read, definition), read.Long(Attr::MaskDataType), read.Text(Attr::Mask), read.Flag(Attr::AutoSkip, false),
            read.Flag(Attr::Spin, false), read.Text(Attr::DisplayData), read.Double(Attr::Increment), read.Text(Attr::MinMax),
            read.Flag(Attr::UseCodeTable, false), 0};
        break;
    case QXVM_CLASS_USEROBJECT:
        *static_cast<UserObjectDefinitionExtension*>(record) = {
            read.Long(Attr::ObjectType),     read.Text(Attr::ClassName),      read.Text(Attr::LibraryName),
            read.Long(Attr::UnitsPerLine),   read.Long(Attr::LinesPerPage),   read.Long(Attr::UnitsPerColumn),
            read.Long(Attr::ColumnsPerPage), DWORD(read.Long(Attr::TabTextColor)), DWORD(read.Long(Attr::TabBackColor)),
            read.Text(Attr::PictureName),    DWORD(read.Long(Attr::PictureMaskColor)), read.Text(Attr::HintletText)};
        break;
    case QXVM_CLASS_GRAPH:
        // The plain attributes go first and the create event's lines are read into the same record
        // afterwards, so a setting that both write ends with the event's value.
        FillGraphRecord(read, *static_cast<GraphRecord*>(record));
        ReadCreateEventLines(definition, *static_cast<GraphRecord*>(record));
        break;
    // The two names are borrowed from the instance; the last member starts null because no
    // attribute gives it.
    case QXVM_CLASS_ROWSHEET:
        *static_cast<RowSheetDefinitionExtension*>(record) = {read.Text(Attr::DataObject), read.Text(Attr::Icon), nullptr};
        break;
    case QXVM_CLASS_TAB:
        FillTabExtension(read, *static_cast<TabDefinitionExtension*>(record));
        break;
    // A picture without the OriginalSize attribute counts as shown in original size, while a
    // picture button without it does not.
    case QXVM_CLASS_PICTURE:
    case QXVM_CLASS_PICTUREHYPERLINK:
        *static_cast<PictureDefinitionExtension*>(record) = {
            read.Flag(Attr::OriginalSize, true), read.Text(Attr::PictureName), read.Flag(Attr::Invert, false),
            read.Flag(Attr::FocusRectangle, false), read.Flag(Attr::Map3DColors, false), read.Text(Attr::URL),
            read.Text(Attr::HintletText), DWORD(read.Long(Attr::MaskColor))};
        break;
    case QXVM_CLASS_PICTUREBUTTON:
        *static_cast<PictureButtonDefinitionExtension*>(record) = {
            read.Flag(Attr::Cancel, false), read.Flag(Attr::Default, false), read.Flag(Attr::Map3DColors, false),
            read.Flag(Attr::OriginalSize, false), read.Text(Attr::PictureName), read.Text(Attr::DisabledName),
            read.Text(Attr::HintletText), read.Long(Attr::HTextAlign), read.Long(Attr::VTextAlign), DWORD(read.Long(Attr::MaskColor))};
        break;
    case QXVM_CLASS_RICHTEXTEDIT:
        FillRichTextExtension(read, *static_cast<RichTextDefinitionExtension*>(record));
        break;
    // SmoothScroll is used twice: kept here as a flag and turned into PBS_SMOOTH by kStyleBits.
    case QXVM_CLASS_HPROGRESSBAR:
    case QXVM_CLASS_VPROGRESSBAR:
        *static_cast<ProgressBarDefinitionExtension*>(record) = {read.Long(Attr::MinPosition), read.Long(Attr::MaxPosition),
                                                                 read.Long(Attr::Position),    read.Long(Attr::SetStep),
                                                                 read.Flag(Attr::SmoothScroll, false), 0};
        break;
    // The standard size concerns the thickness of the bar, so a horizontal bar reads StdHeight and
    // a vertical one StdWidth.
    case QXVM_CLASS_HSCROLLBAR:
    case QXVM_CLASS_VSCROLLBAR:
        *static_cast<ScrollBarDefinitionExtension*>(record) = {
            read.Flag(typeCode == QXVM_CLASS_HSCROLLBAR ? Attr::StdHeight : Attr::StdWidth, false), read.Long(Attr::MinPosition),
            read.Long(Attr::MaxPosition), read.Long(Attr::Position)};
        break;
    // A missing Slider counts as true. That agrees with kStyleBits, where TBS_NOTHUMB needs a
    // stored 0, so the flag and the window style tell the same story.
    case QXVM_CLASS_HTRACKBAR:
    case QXVM_CLASS_VTRACKBAR:
        *static_cast<TrackBarDefinitionExtension*>(record) = {
            read.Long(Attr::MinPosition), read.Long(Attr::MaxPosition), read.Long(Attr::Position),   read.Long(Attr::TickFrequency),
            read.Long(Attr::PageSize),    read.Long(Attr::LineSize),    read.Long(Attr::SliderSize), read.Flag(Attr::Slider, true),
            read.Long(Attr::TickMarks)};
        break;
    // The list types hand on the heap that holds the record, found from its address. A record
    // filled by QXVM_InitControlDefinition outside any heap gets null lists but keeps its numbers
    // and flags.
    case QXVM_CLASS_LISTVIEW:
        FillListViewExtension(read, qxvm::HeapOf(&definition), *static_cast<ListViewDefinitionExtension*>(record));
        break;
    case QXVM_CLASS_DROPDOWNLISTBOX:
    case QXVM_CLASS_DROPDOWNPICTURELISTBOX:
        FillComboBoxExtension(read, qxvm::HeapOf(&definition), *static_cast<ComboBoxDefinitionExtension*>(record));
        break;
    case QXVM_CLASS_LISTBOX:
    case QXVM_CLASS_PICTURELISTBOX:
        FillListBoxExtension(read, qxvm::HeapOf(&definition), *static_cast<ListBoxDefinitionExtension*>(record));
        break;
    case QXVM_CLASS_TREEVIEW:
        FillTreeViewExtension(read, qxvm::HeapOf(&definition), *static_cast<TreeViewDefinitionExtension*>(record));
        break;
    case QXVM_CLASS_OLECONTROL:
    case QXVM_CLASS_OLECUSTOMCONTROL: {
        // Assigned member by member, so the fields not named here keep the zeroes of the fresh
        // block.
        auto& ole = *static_cast<OleDefinitionExtension1*>(record);
        ole.Activation = read.Long(Attr::Activation);
        ole.DisplayType = read.Long(Attr::DisplayType);
        ole.ContentsAllowed = read.Long(Attr::ContentsAllowed);
        ole.LinkUpdateOptions = read.Long(Attr::LinkUpdateOptions);
        ole.BinaryKey = read.Text(Attr::BinaryKey);
        ole.BinaryIndex = read.Long(Attr::BinaryIndex);
        ole.Alignment = read.Long(Attr::Alignment);
        ole.SizeMode = read.Long(Attr::SizeMode);
        break;
    }
    // A window ends up here because FillDefinition has already filled its first extension through
    // FillWindowExtension.
    default:
        break;
    }
}

}  // namespace

namespace {

// The controls whose text is their Title.
bool TitledTypes(WORD typeCode) { return typeCode == QXVM_CLASS_GRAPH || typeCode == QXVM_CLASS_ROWSHEET; }

// Fills a zeroed record from the instance, with the zeroed extension records given (null for
// none) as its own.
void FillDefinition(ClassTableRecord* table, RuntimeInstance* instance, WORD typeCode, const ControlKind* kind,
                    ControlDefinition* definition, void* extension1, void* extension2) {
    // The reader lives for this call alone; what stays in the record are plain values, heap blocks
    // and pointers into the instance.
    AttributeReader read(table, instance);
    definition->TypeCode = typeCode;
    // Set early because ReadCreateEventLines finds the graph's class through it near the end of
    // the fill.
    definition->Instance = instance;
    // Either a shared fixed name or the record's own copy. It may be null if memory for the copy
    // ran out.
    definition->RuntimeText = RuntimeTextOf(read, typeCode, kind);
    FillStyles(read, typeCode, *definition);
    FillGeometry(read, typeCode, *definition);
    definition->BorderStyle = WORD(read.Long(Attr::BorderStyle));
    definition->TabOrder = SHORT(read.Long(Attr::TabOrder));
    definition->Accelerator = BYTE(read.Long(Attr::Accelerator));
    definition->DragAuto = read.Flag(Attr::DragAuto, false);
    definition->BringToTop = read.Flag(Attr::BringToTop, false);
    definition->BackColor = DWORD(read.Long(Attr::BackColor));
    definition->TextColor = DWORD(read.Long(Attr::TextColor));
    // Borrowed, and null when the instance lacks the attribute, so a user of the record has to
    // test it, as ShowText in control_attributes.cpp does.
    definition->Text = read.Text(TitledTypes(typeCode) ? Attr::Title : Attr::Text);
    definition->Font = FontOf(read);
    // Both pointers must be stored before the two fill steps below, which write through them.
    definition->Extension1 = extension1;
    definition->Extension2 = extension2;
    if (typeCode == QXVM_CLASS_WINDOW && definition->Extension1 != nullptr)
        FillWindowExtension(read, *static_cast<WindowDefinitionExtension*>(definition->Extension1));
    FillOwnExtension(read, typeCode, *definition);
}

// An unknown kind gives two zero sizes, so no extension record is made for it.
qxvm::ExtensionSizes SizesOf(const ControlKind* kind) {
    return kind == nullptr ? qxvm::ExtensionSizes{} : qxvm::ExtensionSizes{kind->extension1, kind->extension2};
}

// Where a record made with its extension records has the first one: right after it; the
// second follows the first (each kept at the alignment of a record).
constexpr size_t kExtensionAlignment = alignof(ControlDefinition);
// Rounds up to a multiple of the alignment, which works because an alignment is a power of two.
// With an alignment of 8, 12 bytes become 16, 16 stay 16 and 0 stays 0.
size_t AlignedExtension(size_t bytes) { return (bytes + kExtensionAlignment - 1) & ~(kExtensionAlignment - 1); }

// Whether the block lies within the record's own heap block, as extension records made with the
// record do (a record of no heap has none).
bool InRecordBlock(const ControlDefinition* definition, const void* block) {
    // Compared as integers, because ordering pointers into unrelated blocks is not defined by the
    // language.
    const auto start = reinterpret_cast<std::uintptr_t>(definition);
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    // The test is strict at the start, as an extension lies behind the record itself. Null is
    // below any record address and so answers false, and FreeOwned then ignores it.
    return at > start && at < start + QXVM_HeapBlockSize(definition);
}

}  // namespace

// Fills a caller's record, which must be zeroed. Unlike qxvm::NewControlDefinition it takes the
// extension records from QXVM_New as separate blocks, so they have to be released through
// QXVM_FreeControlWindow before the record goes. A null record or instance changes nothing.
// Filling the same record twice without releasing it in between would lose the first extension
// blocks.
void QXVM_InitControlDefinition(ClassTableRecord* table, RuntimeInstance* instance, WORD typeCode,
                                ControlDefinition* definition) {
    if (definition == nullptr || instance == nullptr) return;
    const ControlKind* kind = FindKind(typeCode);
    const qxvm::ExtensionSizes sizes = SizesOf(kind);
    FillDefinition(table, instance, typeCode, kind, definition, ZeroedBlock(sizes.first), ZeroedBlock(sizes.second));
}

ControlDefinition* qxvm::NewControlDefinition(QXVM_HEAP heap, ClassTableRecord* table, RuntimeInstance* instance,
                                              WORD typeCode) {
    // Without an instance the kind is null and both sizes are 0, so the result is a bare zeroed
    // record with no extension records and no type code.
    const ControlKind* kind = instance != nullptr ? FindKind(typeCode) : nullptr;
    const qxvm::ExtensionSizes sizes = SizesOf(kind);
    // One block holds the record, the first extension rounded up, then the second. The second
    // needs no rounding because nothing follows it.
    const size_t size = sizeof(ControlDefinition) + AlignedExtension(sizes.first) + sizes.second;
    auto* block = static_cast<char*>(QXVM_HeapAlloc(heap, size, 0));
    if (block == nullptr) return nullptr;
    // The fill depends on zeroed memory: ExStyle and the list view's extended style are only ORed
    // into, and several fields are not written at all.
    std::memset(block, 0, size);
    auto* definition = reinterpret_cast<ControlDefinition*>(block);
    // The size of a struct is a multiple of its alignment, so the first extension starts aligned
    // here. Both extension pointers lead into this block and must not be freed by themselves;
    // InRecordBlock recognises them.
    char* extensions = block + sizeof(ControlDefinition);
    if (instance != nullptr)
        FillDefinition(table, instance, typeCode, kind, definition, sizes.first != 0 ? extensions : nullptr,
                       sizes.second != 0 ? extensions + AlignedExtension(sizes.first) : nullptr);
    return definition;
}

namespace {

constexpr WORD kContainerCodes[] = {QXVM_CLASS_USEROBJECT, QXVM_CLASS_TAB};  // user object, tab: their controls nest

// The records of the instance's child controls, in control order, each container's own
// children chained from its FirstChild; all on the heap. Null when there is none (or memory
// ran out, in which case nothing of the chain is left).
ControlDefinition* BuildChain(QXVM_HEAP heap, RuntimeInstance& instance) {
    ControlDefinition* first = nullptr;
    // Points at the pointer to be set next: first to begin with, then the NextSibling of the
    // record made last. Appending therefore keeps the control order and needs no special case for
    // the first child.
    ControlDefinition** link = &first;
    for (RuntimeInstance* child : instance.children) {
        if (child == nullptr) continue;  // destroyed once its object was built
        // The type comes from the child's class, so a class derived from a standard control takes
        // the record of that control.
        WORD typeCode = WORD(QXVM_GetClassTypeCode(child->table, child->classId));
        ControlDefinition* definition = qxvm::NewControlDefinition(heap, child->table, child, typeCode);
        if (definition == nullptr) {
            // Undoes this level, including the children already nested in its records. The caller
            // sees null: for a nested level the container simply gets no FirstChild, and the outer
            // chain goes on.
            qxvm::FreeDefinitionChain(first);
            return nullptr;
        }
        *link = definition;
        // Must follow the store through the old link, or the new record would be left out of the
        // chain.
        link = &definition->NextSibling;
        if (std::ranges::find(kContainerCodes, typeCode) != std::end(kContainerCodes))
            definition->FirstChild = BuildChain(heap, *child);
    }
    return first;
}

// Frees a block by the allocator it came from: its heap's, else the run-time's own; a fixed
// window class name is no block.
void FreeOwned(void* block) {
    // Null and the shared window class names are let through without effect, so callers need not
    // test for them.
    if (block == nullptr || IsFixedRuntimeText(block)) return;
    // The block's own address tells which allocator made it. This is why record texts, extension
    // records and whole records can share this function, whether they came from a context heap or
    // from QXVM_New.
    if (QXVM_HEAP heap = qxvm::HeapOf(block)) {
        QXVM_HeapFree(heap, block);
    } else {
        QXVM_Delete(block);
    }
}

}  // namespace

ControlDefinition* QXVM_CtlOp103(WindowContextRecord* windowContext, RuntimeInstance* instance, UINT) {
    // A missing context, heap or instance gives null, the same answer as an instance without
    // children. A chain that does come back is released with qxvm::FreeDefinitionChain.
    if (windowContext == nullptr || windowContext->Heap == nullptr || instance == nullptr) return nullptr;
    return BuildChain(windowContext->Heap, *instance);
}

// Releases what the record holds but not the record itself, which lets a caller with a record of
// its own use it too. The pointers it frees are set to null, so a second call does not free them
// again. The order matters: the window is cut off from the record first, and the extension records
// go last because earlier steps still read them.
void QXVM_FreeControlWindow(WindowContextRecord*, ControlDefinition* definition) {
    if (definition == nullptr) return;
    // The property is removed just when it still names this record. If the window has meanwhile
    // been given another record, that link is left alone; if not, the window must not keep a
    // pointer to memory about to be freed.
    if (definition->Window != nullptr && GetPropA(definition->Window, qxvm::DefinitionProperty()) == definition)
        RemovePropA(definition->Window, qxvm::DefinitionProperty());
    for (HGDIOBJ* made : {reinterpret_cast<HGDIOBJ*>(&definition->RuntimeFont), reinterpret_cast<HGDIOBJ*>(&definition->RuntimeBrush)}) {
        // Fonts and brushes are shared handles, so they are given back through ReleaseShared;
        // deleting them directly could take them from another control that uses the same one.
        if (*made != nullptr) qxvm::ReleaseShared(*made);
        *made = nullptr;
    }
    qxvm::FreeRuntimePicture(*definition);
    // The engine's rowsheet window goes with its record, and with it the window's reference on its object.
    if (definition->TypeCode == QXVM_CLASS_ROWSHEET && definition->Window != nullptr && IsWindow(definition->Window))
        DestroyWindow(definition->Window);
    if (definition->TypeCode == QXVM_CLASS_GRAPH && definition->Extension2 != nullptr) {
        auto* graph = static_cast<GraphDefinitionExtension2*>(definition->Extension2);
        // The window is detached before the graph is freed, so a paint message that comes later
        // finds no graph in place of a dangling one.
        if (definition->Window != nullptr) QXRSE_SetGraphOfWindow(definition->Window, nullptr);
        // The exchange clears the record's pointer in the same step, so the freed graph cannot be
        // reached through it.
        QXRSE_GraphFree(std::exchange(graph->Graph, nullptr));
    }
    qxvm::FreeRuntimeOleObject(*definition);
    for (void** owned : {&definition->Extension1, &definition->Extension2, reinterpret_cast<void**>(&definition->RuntimeText)}) {
        // Extensions made by NewControlDefinition lie inside the record's block and go with it;
        // freeing them here would hand the heap an address it did not give out. Blocks from
        // QXVM_InitControlDefinition and a copied window class name lie outside and are freed now.
        if (!InRecordBlock(definition, *owned)) FreeOwned(*owned);
        *owned = nullptr;
    }
}

namespace qxvm {
// Gives the plain sizes of kControlKinds without rounding; a type without a row has two sizes of
// 0.
ExtensionSizes DefinitionExtensionSizes(WORD typeCode) { return SizesOf(FindKind(typeCode)); }

// Looks the texts up anew at each call and returns pointers into the instance, so they are to be
// copied if they must outlast it. A record without an instance gives an empty result.
InstanceTexts InstanceTextsOf(const ControlDefinition& definition) {
    RuntimeInstance* instance = definition.Instance;
    if (instance == nullptr) return {};
    const AttributeReader read(instance->table, instance);
    return {read.Text(Attr::Tag), read.Text(Attr::Pointer), read.Text(Attr::DragIcon)};
}

void FreeDefinition(ControlDefinition* definition) {
    // Has to come before the record's own block is freed, since it reads the record to find what
    // to release. Null passes through both calls without effect.
    QXVM_FreeControlWindow(nullptr, definition);
    FreeOwned(definition);
}

void FreeDefinitionChain(ControlDefinition* first) {
    while (first != nullptr) {
        // Read before the record is freed, because NextSibling lies in the memory that goes away.
        ControlDefinition* next = first->NextSibling;
        // Nested controls go before their container. Siblings are handled by the loop, so the
        // recursion is as deep as the nesting and not as long as the chain.
        FreeDefinitionChain(first->FirstChild);
        FreeDefinition(first);
        first = next;
    }
}
}  // namespace qxvm
