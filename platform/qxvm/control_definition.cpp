#include "platform/qxvm/control_definition.h"

#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/instances.h"
#include "platform/qxvm/list_control_records.h"
#include "platform/qxvm/memory.h"
#include "platform/qxvm/runtime_instance.h"

#include <cstring>

namespace {

// Window style bits of a control (the Windows values).
constexpr DWORD kStyleChild = 0x40000000, kStyleVisible = 0x10000000, kStyleDisabled = 0x08000000;

// Per control type: the window class of its window and the sizes of its extension records.
struct ControlKind {
    WORD typeCode;
    const char* runtimeText;
    size_t extension1;
    size_t extension2;
};

constexpr ControlKind kControlKinds[] = {
    {QXVM_CLASS_COMMANDBUTTON,          "button",      8,                                   0},
    {QXVM_CLASS_CHECKBOX,               "button",      8,                                   0},
    {QXVM_CLASS_RADIOBUTTON,            "button",      4,                                   16},
    {QXVM_CLASS_GROUPBOX,               "button",      0,                                   0},
    {QXVM_CLASS_PICTUREBUTTON,          "button",      40,                                  12},
    {QXVM_CLASS_STATICTEXT,             "static",      28,                                  8},
    {QXVM_CLASS_STATICHYPERLINK,        "static",      28,                                  8},
    {QXVM_CLASS_SINGLELINEEDIT,         "edit",        12,                                  0},
    {QXVM_CLASS_MULTILINEEDIT,          "edit",        20,                                  0},
    {QXVM_CLASS_EDITMASK,               "edit",        56,                                  0},
    {QXVM_CLASS_RICHTEXTEDIT,           "richedit",    146,                                 0},
    {QXVM_CLASS_TAB,                    "tabcontrol",  12,                                  0},
    {QXVM_CLASS_DROPDOWNLISTBOX,        "combobox",    sizeof(ComboBoxDefinitionExtension), 16},
    {QXVM_CLASS_DROPDOWNPICTURELISTBOX, "combobox",    sizeof(ComboBoxDefinitionExtension), 16},
    {QXVM_CLASS_LISTBOX,                "listbox",     sizeof(ListBoxDefinitionExtension),  16},
    {QXVM_CLASS_PICTURELISTBOX,         "listbox",     sizeof(ListBoxDefinitionExtension),  16},
    {QXVM_CLASS_LISTVIEW,               "listview",    sizeof(ListViewDefinitionExtension), 0},
    {QXVM_CLASS_TREEVIEW,               "treeview",    sizeof(TreeViewDefinitionExtension), 24},
    {QXVM_CLASS_PICTURE,                "static",      32,                                  12},
    {QXVM_CLASS_PICTUREHYPERLINK,       "static",      32,                                  12},
    {QXVM_CLASS_HPROGRESSBAR,           "progressbar", 24,                                  0},
    {QXVM_CLASS_VPROGRESSBAR,           "progressbar", 24,                                  0},
    {QXVM_CLASS_HSCROLLBAR,             "scrollbar",   16,                                  0},
    {QXVM_CLASS_VSCROLLBAR,             "scrollbar",   16,                                  0},
    {QXVM_CLASS_HTRACKBAR,              "trackbar",    36,                                  0},
    {QXVM_CLASS_VTRACKBAR,              "trackbar",    36,                                  0},
    {QXVM_CLASS_LINE,                   "line",        12,                                  0},
    {QXVM_CLASS_OVAL,                   "shape",       20,                                  0},
    {QXVM_CLASS_RECTANGLE,              "shape",       20,                                  0},
    {QXVM_CLASS_ROUNDRECTANGLE,         "shape",       28,                                  0},
    {QXVM_CLASS_OLECONTROL,             "olecontrol",  56,                                  44},
    {QXVM_CLASS_OLECUSTOMCONTROL,       "olecontrol",  56,                                  44},
    {QXVM_CLASS_GRAPH,                  "graph",       0,                                   52},
    {QXVM_CLASS_ROWSHEET,               "rowsheet",    12,                                  0},
    {QXVM_CLASS_USEROBJECT,             "fnudo390",    48,                                  48},
    {QXVM_CLASS_WINDOW,                 "qxwindow90",  sizeof(WindowDefinitionExtension),   124},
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

// Reads an attribute by name: the instance's classes keep their attributes at fixed indexes of
// their own, so the name finds the index.
class AttributeReader {
public:
    AttributeReader(ClassTableRecord* table, RuntimeInstance* instance) : table_(table), instance_(instance) {}
    LONG Long(const char* name) const { return Has(name) ? QXVM_GetAttrLong(table_, instance_, Index(name)) : 0; }
    char* Text(const char* name) const {
        return Has(name) ? const_cast<char*>(QXVM_GetAttrString(table_, instance_, Index(name))) : nullptr;
    }
    bool Flag(const char* name, bool absent) const { return Has(name) ? Long(name) != 0 : absent; }

private:
    bool Has(const char* name) const { return qxvm::FindAttribute(*instance_, name) >= 0; }
    UINT Index(const char* name) const { return UINT(qxvm::FindAttribute(*instance_, name)); }
    ClassTableRecord* table_;
    RuntimeInstance* instance_;
};

void FillFont(const AttributeReader& read, LOGFONTA& font) {
    font.lfHeight = read.Long("TextSize");
    font.lfWeight = read.Long("Weight");
    font.lfItalic = BYTE(read.Long("Italic"));
    font.lfUnderline = BYTE(read.Long("UnderLine"));
    font.lfCharSet = BYTE(read.Long("FontCharSet"));
    font.lfPitchAndFamily = BYTE((read.Long("FontPitch") & 3) | (read.Long("FontFamily") << 4));
    if (const char* face = read.Text("FaceName")) lstrcpynA(font.lfFaceName, face, sizeof font.lfFaceName);
}

void FillGeometry(const AttributeReader& read, ControlDefinition& definition) {
    definition.X = QXVM_PixelsToUnits(read.Long("X"), QXVM_UNITS_TO_PIXELS_X);
    definition.Y = QXVM_PixelsToUnits(read.Long("Y"), QXVM_UNITS_TO_PIXELS_Y);
    definition.Width = QXVM_PixelsToUnits(read.Long("Width"), QXVM_UNITS_TO_PIXELS_X);
    definition.Height = QXVM_PixelsToUnits(read.Long("Height"), QXVM_UNITS_TO_PIXELS_Y);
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

}  // namespace

void QXVM_InitControlDefinition(ClassTableRecord* table, RuntimeInstance* instance, WORD typeCode,
                                ControlDefinition* definition) {
    if (definition == nullptr || instance == nullptr) return;
    AttributeReader read(table, instance);
    const ControlKind* kind = FindKind(typeCode);
    definition->TypeCode = typeCode;
    definition->Instance = instance;
    definition->RuntimeText = const_cast<char*>(kind == nullptr ? "static" : kind->runtimeText);
    definition->Style = kStyleChild | (read.Flag("Visible", true) ? kStyleVisible : 0) |
                        (read.Flag("Enabled", true) ? 0 : kStyleDisabled);
    FillGeometry(read, *definition);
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
}

ControlDefinition* QXVM_CtlOp103(void*, RuntimeInstance* instance, UINT) {
    if (instance == nullptr) return nullptr;
    if (!instance->childDefinitions.empty()) return instance->childDefinitions.front();
    ControlDefinition* previous = nullptr;
    for (RuntimeInstance* child : instance->children) {
        auto* definition = static_cast<ControlDefinition*>(ZeroedBlock(sizeof(ControlDefinition)));
        if (definition == nullptr) break;
        QXVM_InitControlDefinition(child->table, child, WORD(QXVM_GetClassTypeCode(child->table, child->classId)), definition);
        if (previous != nullptr) previous->NextSibling = definition;
        instance->childDefinitions.push_back(definition);
        previous = definition;
    }
    return instance->childDefinitions.empty() ? nullptr : instance->childDefinitions.front();
}

void QXVM_FreeControlWindow(void*, ControlDefinition* definition) {
    if (definition == nullptr) return;
    QXVM_Delete(definition->Extension1);
    QXVM_Delete(definition->Extension2);
    definition->Extension1 = definition->Extension2 = nullptr;
}

namespace qxvm {
void FreeDefinition(ControlDefinition* definition) {
    QXVM_FreeControlWindow(nullptr, definition);
    QXVM_Delete(definition);
}
}  // namespace qxvm
