#include "platform/qxvm/control_definition.h"

#include "platform/qxvm/button_edit_records.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/control_pictures.h"
#include "platform/qxvm/ole_objects.h"
#include "platform/qxvm/instances.h"
#include "platform/qxvm/list_control_records.h"
#include "platform/qxvm/memory.h"
#include "platform/qxvm/range_control_records.h"
#include "platform/qxvm/rich_text_record.h"
#include "platform/qxvm/runtime_instance.h"
#include "platform/qxvm/tab_records.h"
#include "platform/qxvm/user_object_records.h"

#include <algorithm>
#include <optional>
#include <span>
#include <cstring>
#include <vector>

namespace {

// Window style bits of a control (the Windows values).
constexpr DWORD kStyleChild = 0x40000000, kStyleClipSiblings = 0x04000000, kStyleVisible = 0x10000000,
                kStyleDisabled = 0x08000000;

// Per control type: the window class of its window and the sizes of its extension records.
struct ControlKind {
    WORD typeCode;
    const char* runtimeText;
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
    {QXVM_CLASS_OLECONTROL,             "qxole90",           56, sizeof(OleDefinitionExtension2)},
    {QXVM_CLASS_OLECUSTOMCONTROL,       "qxole90",           56, sizeof(OleDefinitionExtension2)},
    {QXVM_CLASS_GRAPH,                  "qxgraph90",         0, 52},
    {QXVM_CLASS_ROWSHEET,               "qxrs90",            12, 0},
    {QXVM_CLASS_USEROBJECT,             "fnudo390",          sizeof(UserObjectDefinitionExtension), sizeof(UserObjectDefinitionExtension2)},
    {QXVM_CLASS_WINDOW,                 "qxwindow90",        sizeof(WindowDefinitionExtension), 124},
};

const ControlKind* FindKind(WORD typeCode) {
    for (const auto& kind : kControlKinds)
        if (kind.typeCode == typeCode) return &kind;
    return nullptr;
}

void* ZeroedBlock(size_t bytes) {
    if (bytes == 0) return nullptr;
    void* block = QXVM_New(bytes);
    if (block != nullptr) std::memset(block, 0, bytes);
    return block;
}

char* OwnCopy(const char* text) {
    auto* copy = static_cast<char*>(QXVM_New(std::strlen(text) + 1));
    if (copy != nullptr) std::strcpy(copy, text);
    return copy;
}

// Reads an attribute by name: the instance's classes keep their attributes at fixed indexes of
// their own, so the name finds the index. The names are this file's string literals (directly
// or from its tables), so they are looked up by address.
class AttributeReader {
public:
    AttributeReader(ClassTableRecord* table, RuntimeInstance* instance) : table_(table), instance_(instance) {}
    LONG Long(const char* name) const {
        const int index = Index(name);
        return index >= 0 ? QXVM_GetAttrLong(table_, instance_, UINT(index)) : 0;
    }
    char* Text(const char* name) const {
        const int index = Index(name);
        return index >= 0 ? const_cast<char*>(QXVM_GetAttrString(table_, instance_, UINT(index))) : nullptr;
    }
    bool Flag(const char* name, bool absent) const {
        const int index = Index(name);
        return index >= 0 ? QXVM_GetAttrLong(table_, instance_, UINT(index)) != 0 : absent;
    }
    // A double attribute's value (0 when the instance lacks it).
    double Double(const char* name) const {
        double value = 0;
        const int index = Index(name);
        if (const char* stored = index >= 0 ? QXVM_GetAttrString(table_, instance_, UINT(index)) : nullptr)
            std::memcpy(&value, stored, sizeof value);
        return value;
    }

    // The value when the instance has the attribute.
    std::optional<LONG> LongIfPresent(const char* name) const {
        const int index = Index(name);
        if (index < 0) return std::nullopt;
        return QXVM_GetAttrLong(table_, instance_, UINT(index));
    }
    // The elements of an array of integers, in order (none when the instance lacks it).
    std::vector<LONG> Integers(const char* name) const {
        std::vector<LONG> numbers;
        DWORD count = 0;
        const int index = Index(name);
        AttributeArray* array = index >= 0 ? QXVM_GetArrayAttr(table_, instance_, UINT(index), &count) : nullptr;
        for (DWORD element = 1; array != nullptr && element <= count; ++element) {
            DWORD scratch = 0;
            const void* value = QXVM_GetArrayElement(table_, array, element, &scratch);
            if (value != nullptr) numbers.push_back(*static_cast<const SHORT*>(value));
        }
        return numbers;
    }

private:
    int Index(const char* name) const { return qxvm::FindConstantAttribute(*instance_, name); }
    ClassTableRecord* table_;
    RuntimeInstance* instance_;
};

// An external user object's window is of the class its ClassName names.
const char* RuntimeClassName(const AttributeReader& read, WORD typeCode, const ControlKind* kind) {
    constexpr LONG kExternalVisual = 1;
    if (typeCode == QXVM_CLASS_USEROBJECT && read.Long("ObjectType") == kExternalVisual) {
        const char* className = read.Text("ClassName");
        if (className != nullptr && *className != '\0') return className;
    }
    return kind == nullptr ? "Static" : kind->runtimeText;
}

void FillFont(const AttributeReader& read, LOGFONTA& font) {
    font.lfHeight = read.Long("TextSize");
    font.lfWeight = read.Long("Weight");
    font.lfItalic = BYTE(read.Long("Italic"));
    font.lfUnderline = BYTE(read.Long("UnderLine"));
    font.lfCharSet = BYTE(read.Long("FontCharSet"));
    font.lfPitchAndFamily = BYTE((read.Long("FontPitch") & 3) | (read.Long("FontFamily") << 4));
    if (const char* face = read.Text("FaceName")) lstrcpynA(font.lfFaceName, face, sizeof font.lfFaceName);
}

// The attributes a definition's X, Y, Width and Height come from: a line keeps its begin point
// in X and Y and its end point in Width and Height.
struct GeometryNames {
    const char* x;
    const char* y;
    const char* width;
    const char* height;
};
constexpr GeometryNames kPlaceNames{"X", "Y", "Width", "Height"};
constexpr GeometryNames kLinePointNames{"BeginX", "BeginY", "EndX", "EndY"};

void FillGeometry(const AttributeReader& read, WORD typeCode, ControlDefinition& definition) {
    const GeometryNames& names = typeCode == QXVM_CLASS_LINE ? kLinePointNames : kPlaceNames;
    definition.X = QXVM_PixelsToUnits(read.Long(names.x), QXVM_UNITS_TO_PIXELS_X);
    definition.Y = QXVM_PixelsToUnits(read.Long(names.y), QXVM_UNITS_TO_PIXELS_Y);
    definition.Width = QXVM_PixelsToUnits(read.Long(names.width), QXVM_UNITS_TO_PIXELS_X);
    definition.Height = QXVM_PixelsToUnits(read.Long(names.height), QXVM_UNITS_TO_PIXELS_Y);
}

void FillWindowExtension(const AttributeReader& read, WindowDefinitionExtension& window) {
    window.MenuName = read.Text("MenuName");
    window.WindowType = read.Long("WindowType");
    window.WindowState = read.Long("WindowState");
    window.UnitsPerLine = read.Long("UnitsPerLine");
    window.LinesPerPage = read.Long("LinesPerPage");
    window.UnitsPerColumn = read.Long("UnitsPerColumn");
    window.ColumnsPerPage = read.Long("ColumnsPerPage");
    window.ToolbarVisible = DWORD(read.Long("ToolbarVisible"));
    window.ToolbarAlignment = read.Long("ToolbarAlignment");
    window.ToolbarX = read.Long("ToolbarX");
    window.ToolbarY = read.Long("ToolbarY");
    window.ToolbarWidth = read.Long("ToolbarWidth");
    window.ToolbarHeight = read.Long("ToolbarHeight");
}

// Window style bits that an attribute value gives, as the design-time classes read them back.
// A row with types applies to those control types only; a row whose attribute the instance
// does not have gives nothing.
struct StyleBit {
    const char* attribute;
    LONG value;
    DWORD style;
    DWORD exStyle;
    std::span<const WORD> types;
};

constexpr LONG kTrue = 1, kFalse = 0;
constexpr LONG kAlignCenter = 1, kAlignRight = 2, kCaseUpper = 1, kCaseLower = 2;
constexpr WORD kEdits[] = {QXVM_CLASS_SINGLELINEEDIT, QXVM_CLASS_MULTILINEEDIT, QXVM_CLASS_EDITMASK};
constexpr WORD kSingleLineEdit[] = {QXVM_CLASS_SINGLELINEEDIT};
constexpr WORD kMultiLineEdits[] = {QXVM_CLASS_MULTILINEEDIT, QXVM_CLASS_EDITMASK};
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

const StyleBit kStyleBits[] = {
    {"TitleBar", kTrue, WS_CAPTION, 0, {}},
    {"ControlMenu", kTrue, WS_SYSMENU, 0, {}},
    {"Resizable", kTrue, WS_THICKFRAME, 0, {}},
    {"HScrollBar", kTrue, WS_HSCROLL, 0, {}},
    {"VScrollBar", kTrue, WS_VSCROLL, 0, {}},
    {"MaxBox", kTrue, WS_MAXIMIZEBOX, 0, {}},
    {"MinBox", kTrue, WS_MINIMIZEBOX, 0, {}},
    {"Border", kTrue, WS_BORDER, 0, {}},
    {"Alignment", kAlignRight, ES_RIGHT, 0, kEdits},
    {"Alignment", kAlignCenter, ES_CENTER, 0, kEdits},
    {"TextCase", kCaseLower, ES_LOWERCASE, 0, kEdits},
    {"TextCase", kCaseUpper, ES_UPPERCASE, 0, kEdits},
    {"AutoHScroll", kTrue, ES_AUTOHSCROLL, 0, kEdits},
    {"AutoVScroll", kTrue, ES_AUTOVSCROLL, 0, kEdits},
    {"HideSelection", kFalse, ES_NOHIDESEL, 0, kEdits},
    {"Password", kTrue, ES_PASSWORD, 0, kSingleLineEdit},
    {"RightToLeft", kTrue, 0, WS_EX_RTLREADING | WS_EX_RIGHT, kSingleLineEdit},
    {"RightToLeft", kTrue, 0, WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR, kMultiLineEdits},
    {"RightToLeft", kTrue, BS_RIGHT, WS_EX_RTLREADING, kRightToLeftButtons},
    {"LeftText", kTrue, BS_LEFTTEXT, 0, kChoiceButtons},
    {"HSplitScroll", kTrue, 0x0001, 0, kRowsheet},
    {"LiveScroll", kTrue, 0x0002, 0, kRowsheet},
    {"RightToLeft", kTrue, 0x0800, 0, kRowsheet},
    {"SmoothScroll", kTrue, PBS_SMOOTH, 0, kProgressBars},
    {"Slider", kFalse, TBS_NOTHUMB, 0, kTrackBars},
    {"TickMarks", 1, TBS_TOP, 0, kTrackBars},
    {"TickMarks", 2, TBS_BOTH, 0, kTrackBars},
    {"TickMarks", 3, TBS_NOTICKS, 0, kTrackBars},
    {"View", 1, LVS_REPORT, 0, kListView},
    {"View", 2, LVS_SMALLICON, 0, kListView},
    {"View", 3, LVS_LIST, 0, kListView},
    {"ExtendedSelect", kFalse, LVS_SINGLESEL, 0, kListView},
    {"HideSelection", kFalse, LVS_SHOWSELALWAYS, 0, kListView},
    {"LabelWrap", kFalse, LVS_NOLABELWRAP, 0, kListView},
    {"AutoArrange", kTrue, LVS_AUTOARRANGE, 0, kListView},
    {"EditLabels", kTrue, LVS_EDITLABELS, 0, kListView},
    {"Scrolling", kFalse, LVS_NOSCROLL, 0, kListView},
    {"ShowHeader", kFalse, LVS_NOCOLUMNHEADER, 0, kListView},
    {"ButtonHeader", kFalse, LVS_NOSORTHEADER, 0, kListView},
    {"Sorted", kTrue, CBS_SORT, 0, kComboBoxes},
    {"AutoHScroll", kTrue, CBS_AUTOHSCROLL, 0, kComboBoxes},
    {"RightToLeft", kTrue, 0, WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR, kComboBoxes},
    {"FixedWidth", kTrue, TCS_FIXEDWIDTH, 0, kTab},
    {"Multiline", kTrue, TCS_MULTILINE, 0, kTab},
    {"RaggedRight", kTrue, TCS_RAGGEDRIGHT, 0, kTab},
    {"FocusOnButtonDown", kTrue, TCS_FOCUSONBUTTONDOWN, 0, kTab},
    {"Hintlets", kTrue, QXVM_TAB_STYLE_HINTLETS, 0, kTab},
    {"Alignment", kAlignLeft, TCS_FORCELABELLEFT, 0, kTab},
};

// The tab flags an attribute value gives.
struct TabFlagBit {
    const char* attribute;
    LONG value;
    DWORD flag;
};
constexpr TabFlagBit kTabFlagBits[] = {
    {"BoldSelectedText", kTrue, QXVM_TABF_BOLD_SELECTED}, {"PictureOnRight", kTrue, QXVM_TABF_PICTURE_ON_RIGHT},
    {"ShowText", kFalse, QXVM_TABF_NO_TEXT},              {"ShowPicture", kFalse, QXVM_TABF_NO_PICTURE},
    {"PerpendicularText", kTrue, QXVM_TABF_PERPENDICULAR}, {"Alignment", kAlignRight, QXVM_TABF_ALIGN_RIGHT},
};

// The style bits every window of the type has, whatever its attributes.
struct TypeStyle {
    WORD typeCode;
    DWORD style;
};
constexpr TypeStyle kTypeStyles[] = {
    {QXVM_CLASS_GROUPBOX, BS_GROUPBOX},               {QXVM_CLASS_PICTUREBUTTON, BS_OWNERDRAW},
    {QXVM_CLASS_MULTILINEEDIT, ES_MULTILINE},         {QXVM_CLASS_EDITMASK, ES_MULTILINE},
    {QXVM_CLASS_VSCROLLBAR, SBS_VERT},                {QXVM_CLASS_VTRACKBAR, TBS_VERT},
    {QXVM_CLASS_VPROGRESSBAR, PBS_VERTICAL},
    {QXVM_CLASS_LISTBOX, LBS_NOTIFY},                 {QXVM_CLASS_PICTURELISTBOX, LBS_NOTIFY},
};

// The button kind of a check box or radio button, from its Automatic and ThreeState attributes.
DWORD ChoiceButtonStyle(const AttributeReader& read, WORD typeCode) {
    if (typeCode != QXVM_CLASS_RADIOBUTTON && typeCode != QXVM_CLASS_CHECKBOX) return 0;
    const bool automatic = read.Flag("Automatic", true);
    if (typeCode == QXVM_CLASS_RADIOBUTTON) return automatic ? BS_AUTORADIOBUTTON : BS_RADIOBUTTON;
    if (read.Flag("ThreeState", false)) return automatic ? BS_AUTO3STATE : BS_3STATE;
    return automatic ? BS_AUTOCHECKBOX : BS_CHECKBOX;
}

// The kind of a combo box: a simple one while its list shows, else a drop-down when it allows
// editing, else a drop-down list.
DWORD ComboKindStyle(const AttributeReader& read, WORD typeCode) {
    if (std::ranges::find(kComboBoxes, typeCode) == std::end(kComboBoxes)) return 0;
    if (read.Flag("ShowList", false)) return CBS_SIMPLE;
    return read.Flag("AllowEdit", false) ? CBS_DROPDOWN : CBS_DROPDOWNLIST;
}

void FillStyles(const AttributeReader& read, WORD typeCode, ControlDefinition& definition) {
    definition.Style = kStyleChild | kStyleClipSiblings | (read.Flag("Visible", true) ? kStyleVisible : 0) |
                       (read.Flag("Enabled", true) ? 0 : kStyleDisabled);
    for (const TypeStyle& type : kTypeStyles)
        if (type.typeCode == typeCode) definition.Style |= type.style;
    definition.Style |= ChoiceButtonStyle(read, typeCode) | ComboKindStyle(read, typeCode);
    for (const StyleBit& bit : kStyleBits) {
        bool forType = bit.types.empty() || std::ranges::find(bit.types, typeCode) != bit.types.end();
        if (!forType || read.LongIfPresent(bit.attribute) != bit.value) continue;
        definition.Style |= bit.style;
        definition.ExStyle |= bit.exStyle;
    }
}

// A count-first array of the integer array attribute on the heap, or null without elements or heap.
LONG* CountFirstArray(const AttributeReader& read, const char* name, QXVM_HEAP heap) {
    std::vector<LONG> numbers = read.Integers(name);
    if (heap == nullptr || numbers.empty()) return nullptr;
    auto* array = static_cast<LONG*>(QXVM_HeapAlloc(heap, (numbers.size() + 1) * sizeof(LONG), 0));
    if (array == nullptr) return nullptr;
    array[0] = LONG(numbers.size());
    std::copy(numbers.begin(), numbers.end(), array + 1);
    return array;
}

// A list view's options, picture sizes and extended styles (its lists come with the design-time
// object).
void FillListViewExtension(const AttributeReader& read, ListViewDefinitionExtension& view) {
    struct ExtendedStyle {
        const char* attribute;
        DWORD bit;
    };
    static constexpr ExtendedStyle kExtendedStyles[] = {
        {"Gridlines", LVS_EX_GRIDLINES},           {"Checkboxes", LVS_EX_CHECKBOXES},
        {"TrackSelect", LVS_EX_TRACKSELECT},       {"HeaderDragDrop", LVS_EX_HEADERDRAGDROP},
        {"FullRowSelect", LVS_EX_FULLROWSELECT},   {"OneClickActivate", LVS_EX_ONECLICKACTIVATE},
        {"TwoClickActivate", LVS_EX_TWOCLICKACTIVATE}, {"UnderlineHot", LVS_EX_UNDERLINEHOT},
        {"UnderlineCold", LVS_EX_UNDERLINECOLD},
    };
    view.DeleteItems = read.Flag("DeleteItems", false);
    view.FixedLocations = read.Flag("FixedLocations", false);
    view.LargePictureWidth = read.Long("LargePictureWidth");
    view.LargePictureHeight = read.Long("LargePictureHeight");
    view.LargePictureMaskColor = DWORD(read.Long("LargePictureMaskColor"));
    view.SmallPictureWidth = read.Long("SmallPictureWidth");
    view.SmallPictureHeight = read.Long("SmallPictureHeight");
    view.SmallPictureMaskColor = DWORD(read.Long("SmallPictureMaskColor"));
    view.StatePictureWidth = read.Long("StatePictureWidth");
    view.StatePictureHeight = read.Long("StatePictureHeight");
    view.StatePictureMaskColor = DWORD(read.Long("StatePictureMaskColor"));
    view.SortType = SHORT(read.Long("SortType"));
    for (const ExtendedStyle& row : kExtendedStyles)
        if (read.Flag(row.attribute, false)) view.ExtendedStyle |= row.bit;
}

// A rich text's starting settings from its attributes.
void FillRichTextExtension(const AttributeReader& read, RichTextDefinitionExtension& rich) {
    struct Flag {
        const char* attribute;
        DWORD RichTextDefinitionExtension::*field;
        bool absent;
    };
    using Rich = RichTextDefinitionExtension;
    static constexpr Flag kFlags[] = {
        {"Modified", &Rich::Modified, false},         {"PicturesAsFrame", &Rich::PicturesAsFrame, false},
        {"ReturnsVisible", &Rich::ReturnsVisible, false}, {"SpacesVisible", &Rich::SpacesVisible, false},
        {"TabsVisible", &Rich::TabsVisible, false},   {"InputFieldsVisible", &Rich::InputFieldsVisible, false},
        {"InputFieldNamesVisible", &Rich::InputFieldNamesVisible, false},
        {"RulerBar", &Rich::RulerBar, false},         {"TabBar", &Rich::TabBar, false},
        {"ToolBar", &Rich::ToolBar, false},           {"HeaderFooter", &Rich::HeaderFooter, false},
        {"PopMenu", &Rich::PopMenu, true},            {"DisplayOnly", &Rich::DisplayOnly, false},
    };
    for (const Flag& row : kFlags) rich.*row.field = read.Flag(row.attribute, row.absent) ? 1 : 0;
    rich.InputFieldBackColor = DWORD(read.Long("InputFieldBackColor"));
    rich.BackColor = DWORD(read.Long("BackColor"));
    rich.UndoDepth = SHORT(read.Long("UndoDepth"));
    rich.LeftMargin = read.Long("LeftMargin");
    rich.TopMargin = read.Long("TopMargin");
    rich.RightMargin = read.Long("RightMargin");
    rich.BottomMargin = read.Long("BottomMargin");
    rich.DocumentName = read.Text("DocumentName");
}

MultiLineEditDefinitionExtension MultiLineEditRecord(const AttributeReader& read, ControlDefinition& definition) {
    return {read.Long("Limit"), CountFirstArray(read, "TabStop", qxvm::HeapOf(&definition)), read.Flag("DisplayOnly", false),
            read.Flag("IgnoreDefaultButton", false), 0};
}

void FillTabExtension(const AttributeReader& read, TabDefinitionExtension& tab) {
    tab.SelectedTab = read.Long("SelectedTab");
    tab.CreateOnDemand = read.Flag("CreateOnDemand", false) ? 1 : 0;
    tab.TabFlags = 0;
    for (const TabFlagBit& bit : kTabFlagBits)
        if (read.LongIfPresent(bit.attribute) == bit.value) tab.TabFlags |= bit.flag;
    const LONG position = read.Long("TabPosition");
    if (position >= 0 && size_t(position) < std::size(QXVM_TabPositionBits)) tab.TabFlags |= QXVM_TabPositionBits[position];
}

// The values of the buttons', static texts' and edits' own records.
void FillOwnExtension(const AttributeReader& read, WORD typeCode, ControlDefinition& definition) {
    void* record = definition.Extension1;
    if (record == nullptr) return;
    switch (typeCode) {
    case QXVM_CLASS_COMMANDBUTTON:
        *static_cast<CommandButtonDefinitionExtension*>(record) = {read.Flag("Cancel", false), read.Flag("Default", false)};
        break;
    case QXVM_CLASS_CHECKBOX:
        *static_cast<CheckBoxDefinitionExtension*>(record) = {read.Flag("Checked", false), read.Flag("ThirdState", false)};
        break;
    case QXVM_CLASS_RADIOBUTTON:
        static_cast<RadioButtonDefinitionExtension*>(record)->Checked = read.Flag("Checked", false);
        break;
    case QXVM_CLASS_STATICTEXT:
    case QXVM_CLASS_STATICHYPERLINK:
        *static_cast<StaticTextDefinitionExtension*>(record) = {
            read.Long("Alignment"), read.Flag("Border", false),    read.Long("FillPattern"),    DWORD(read.Long("BorderColor")),
            read.Flag("FocusRectangle", false), read.Text("URL"), read.Flag("disabledlook", false)};
        break;
    case QXVM_CLASS_SINGLELINEEDIT:
        *static_cast<SingleLineEditDefinitionExtension*>(record) = {read.Long("Limit"), read.Flag("DisplayOnly", false), 0};
        break;
    case QXVM_CLASS_MULTILINEEDIT:
        *static_cast<MultiLineEditDefinitionExtension*>(record) = MultiLineEditRecord(read, definition);
        break;
    case QXVM_CLASS_EDITMASK:
        *static_cast<EditMaskDefinitionExtension*>(record) = {
            MultiLineEditRecord(read, definition), read.Long("MaskDataType"), read.Text("Mask"), read.Flag("AutoSkip", false),
            read.Flag("Spin", false), read.Text("DisplayData"), read.Double("Increment"), read.Text("MinMax"),
            read.Flag("UseCodeTable", false), 0};
        break;
    case QXVM_CLASS_USEROBJECT:
        *static_cast<UserObjectDefinitionExtension*>(record) = {
            read.Long("ObjectType"),     read.Text("ClassName"),      read.Text("LibraryName"),
            read.Long("UnitsPerLine"),   read.Long("LinesPerPage"),   read.Long("UnitsPerColumn"),
            read.Long("ColumnsPerPage"), DWORD(read.Long("TabTextColor")), DWORD(read.Long("TabBackColor")),
            read.Text("PictureName"),    DWORD(read.Long("PictureMaskColor")), read.Text("HintletText")};
        break;
    case QXVM_CLASS_TAB:
        FillTabExtension(read, *static_cast<TabDefinitionExtension*>(record));
        break;
    case QXVM_CLASS_PICTURE:
    case QXVM_CLASS_PICTUREHYPERLINK:
        *static_cast<PictureDefinitionExtension*>(record) = {
            read.Flag("OriginalSize", true), read.Text("PictureName"), read.Flag("Invert", false),
            read.Flag("FocusRectangle", false), read.Flag("Map3DColors", false), read.Text("URL"),
            read.Text("HintletText"), DWORD(read.Long("MaskColor"))};
        break;
    case QXVM_CLASS_PICTUREBUTTON:
        *static_cast<PictureButtonDefinitionExtension*>(record) = {
            read.Flag("Cancel", false), read.Flag("Default", false), read.Flag("Map3DColors", false),
            read.Flag("OriginalSize", false), read.Text("PictureName"), read.Text("DisabledName"),
            read.Text("HintletText"), read.Long("HTextAlign"), read.Long("VTextAlign"), DWORD(read.Long("MaskColor"))};
        break;
    case QXVM_CLASS_RICHTEXTEDIT:
        FillRichTextExtension(read, *static_cast<RichTextDefinitionExtension*>(record));
        break;
    case QXVM_CLASS_HPROGRESSBAR:
    case QXVM_CLASS_VPROGRESSBAR:
        *static_cast<ProgressBarDefinitionExtension*>(record) = {read.Long("MinPosition"), read.Long("MaxPosition"),
                                                                 read.Long("Position"),    read.Long("SetStep"),
                                                                 read.Flag("SmoothScroll", false), 0};
        break;
    case QXVM_CLASS_HSCROLLBAR:
    case QXVM_CLASS_VSCROLLBAR:
        *static_cast<ScrollBarDefinitionExtension*>(record) = {
            read.Flag(typeCode == QXVM_CLASS_HSCROLLBAR ? "StdHeight" : "StdWidth", false), read.Long("MinPosition"),
            read.Long("MaxPosition"), read.Long("Position")};
        break;
    case QXVM_CLASS_HTRACKBAR:
    case QXVM_CLASS_VTRACKBAR:
        *static_cast<TrackBarDefinitionExtension*>(record) = {
            read.Long("MinPosition"), read.Long("MaxPosition"), read.Long("Position"),   read.Long("TickFrequency"),
            read.Long("PageSize"),    read.Long("LineSize"),    read.Long("SliderSize"), read.Flag("Slider", true),
            read.Long("TickMarks")};
        break;
    case QXVM_CLASS_LISTVIEW:
        FillListViewExtension(read, *static_cast<ListViewDefinitionExtension*>(record));
        break;
    case QXVM_CLASS_DROPDOWNLISTBOX:
    case QXVM_CLASS_DROPDOWNPICTURELISTBOX:
        static_cast<ComboBoxDefinitionExtension*>(record)->Limit = DWORD(read.Long("Limit"));
        break;
    default:
        break;
    }
}

}  // namespace

void QXVM_InitControlDefinition(ClassTableRecord* table, RuntimeInstance* instance, WORD typeCode,
                                ControlDefinition* definition) {
    if (definition == nullptr || instance == nullptr) return;
    AttributeReader read(table, instance);
    const ControlKind* kind = FindKind(typeCode);
    definition->TypeCode = typeCode;
    definition->Instance = instance;
    definition->RuntimeText = OwnCopy(RuntimeClassName(read, typeCode, kind));
    FillStyles(read, typeCode, *definition);
    FillGeometry(read, typeCode, *definition);
    definition->BorderStyle = DWORD(read.Long("BorderStyle"));
    definition->TabOrder = SHORT(read.Long("TabOrder"));
    definition->Accelerator = DWORD(read.Long("Accelerator"));
    definition->DragAuto = read.Flag("DragAuto", false);
    definition->BringToTop = read.Flag("BringToTop", false);
    definition->BackColor = DWORD(read.Long("BackColor"));
    definition->TextColor = DWORD(read.Long("TextColor"));
    definition->Tag = read.Text("Tag");
    definition->Text = read.Text("Text");
    definition->Pointer = read.Text("Pointer");
    definition->DragIcon = read.Text("DragIcon");
    FillFont(read, definition->Font);
    definition->Extension1 = ZeroedBlock(kind == nullptr ? 0 : kind->extension1);
    definition->Extension2 = ZeroedBlock(kind == nullptr ? 0 : kind->extension2);
    if (typeCode == QXVM_CLASS_WINDOW && definition->Extension1 != nullptr)
        FillWindowExtension(read, *static_cast<WindowDefinitionExtension*>(definition->Extension1));
    FillOwnExtension(read, typeCode, *definition);
}

namespace {

constexpr WORD kContainerCodes[] = {QXVM_CLASS_USEROBJECT, QXVM_CLASS_TAB};  // user object, tab: their controls nest

// The records of the instance's child controls, in control order, each container's own
// children chained from its FirstChild; all on the heap. Null when there is none (or memory
// ran out, in which case nothing of the chain is left).
ControlDefinition* BuildChain(QXVM_HEAP heap, RuntimeInstance& instance) {
    ControlDefinition* first = nullptr;
    ControlDefinition** link = &first;
    for (RuntimeInstance* child : instance.children) {
        auto* definition = static_cast<ControlDefinition*>(QXVM_HeapAlloc(heap, sizeof(ControlDefinition), 0));
        if (definition == nullptr) {
            qxvm::FreeDefinitionChain(first);
            return nullptr;
        }
        std::memset(definition, 0, sizeof *definition);
        WORD typeCode = WORD(QXVM_GetClassTypeCode(child->table, child->classId));
        QXVM_InitControlDefinition(child->table, child, typeCode, definition);
        *link = definition;
        link = &definition->NextSibling;
        if (std::ranges::find(kContainerCodes, typeCode) != std::end(kContainerCodes))
            definition->FirstChild = BuildChain(heap, *child);
    }
    return first;
}

// Frees a block by the allocator it came from: its heap's, else the run-time's own.
void FreeOwned(void* block) {
    if (block == nullptr) return;
    if (QXVM_HEAP heap = qxvm::HeapOf(block)) {
        QXVM_HeapFree(heap, block);
    } else {
        QXVM_Delete(block);
    }
}

}  // namespace

ControlDefinition* QXVM_CtlOp103(WindowContextRecord* windowContext, RuntimeInstance* instance, UINT) {
    if (windowContext == nullptr || windowContext->Heap == nullptr || instance == nullptr) return nullptr;
    return BuildChain(windowContext->Heap, *instance);
}

void QXVM_FreeControlWindow(WindowContextRecord*, ControlDefinition* definition) {
    if (definition == nullptr) return;
    if (definition->Window != nullptr && GetPropA(definition->Window, qxvm::DefinitionProperty()) == definition)
        RemovePropA(definition->Window, qxvm::DefinitionProperty());
    if (definition->Brush == definition->RuntimeBrush) definition->Brush = nullptr;
    for (HGDIOBJ* made : {reinterpret_cast<HGDIOBJ*>(&definition->RuntimeFont), reinterpret_cast<HGDIOBJ*>(&definition->RuntimeBrush)}) {
        if (*made != nullptr) DeleteObject(*made);
        *made = nullptr;
    }
    qxvm::FreeRuntimePicture(*definition);
    qxvm::FreeRuntimeOleObject(*definition);
    for (void** owned : {&definition->Extension1, &definition->Extension2, reinterpret_cast<void**>(&definition->RuntimeText)}) {
        FreeOwned(*owned);
        *owned = nullptr;
    }
}

namespace qxvm {
ExtensionSizes DefinitionExtensionSizes(WORD typeCode) {
    const ControlKind* kind = FindKind(typeCode);
    return kind == nullptr ? ExtensionSizes{} : ExtensionSizes{kind->extension1, kind->extension2};
}

void FreeDefinition(ControlDefinition* definition) {
    QXVM_FreeControlWindow(nullptr, definition);
    FreeOwned(definition);
}

void FreeDefinitionChain(ControlDefinition* first) {
    while (first != nullptr) {
        ControlDefinition* next = first->NextSibling;
        FreeDefinitionChain(first->FirstChild);
        FreeDefinition(first);
        first = next;
    }
}
}  // namespace qxvm
