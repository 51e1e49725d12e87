// Placing a new object in a form's rowsheet with a form tool: the rowsheet makes the object by
// its create statement (values in rowsheet units, a text escaped), gets its first colour and
// border, and the object is then read back as the loading reads every object, so that a placed
// object and a loaded one are alike. The placement is one Control Add undo step.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "framework/controls/captions_status.h"
#include "framework/controls/control_add_delete_undo_unit.h"
#include "framework/controls/controls_painter.h"
#include "framework/controls/selection.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_strings.h"
#include "framework/painter/command_ids.h"
#include "painters/form/form_dialogs.h"
#include "painters/form/form_object_places.h"
#include "painters/form/form_object_records.h"
#include "painters/form/form_objects.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_painter_pending.h"
#include "painters/form/form_record.h"
#include "painters/form/form_style_code.h"
#include "painters/form/form_utilities.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/display_units.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"
#include "surface/control_adding.h"
#include "surface/control_placing.h"
#include "surface/new_control_defaults.h"
#include "surface/objects/form_object.h"
#include "surface/undo_group_scope.h"

namespace {

constexpr SHORT kHeaderBand = 1;
constexpr SHORT kDetailBand = 2;
constexpr int kGridTop = 8;  // units
constexpr UINT kNameCapacity = QXWS_CONTROL_NAME_LENGTH + 1;

// What a create statement is filled with: the name, the place and size in rowsheet units, the
// pen width, the painter's two colours of its first kind of objects, a text's text, a column's
// number and tab order.
struct Placement {
    const char* name;
    int x, y, width, height;
    int penWidth;
    unsigned long colorA, colorB;
    std::string text;  // escaped
    int columnNumber = 0;
    int tabOrder = 0;
    SHORT band = kDetailBand;
};

std::string LineStatement(const Placement& p) {
    return PF_UtilFillTemplate(QXWS_IDS_FORM_CREATE_LINE, p.name, p.x, p.x + p.width, p.y, p.y + p.height) +
           PF_UtilFillTemplate(QXWS_IDS_FORM_CREATE_LINE + 1, p.penWidth, p.colorB);
}

// The statements of the three shapes differ in their first two parts only.
template <UINT First>
std::string ShapeStatement(const Placement& p) {
    return PF_UtilFillTemplate(First, p.name, p.x, p.y, p.height) + PF_UtilFillTemplate(First + 1, p.width, p.colorB) +
           PF_UtilFillTemplate(First + 2, p.penWidth, p.colorA, p.colorB);
}

std::string TextStatement(const Placement& p) {
    return PF_UtilFillTemplate(QXWS_IDS_FORM_CREATE_TEXT, p.band == kHeaderBand ? "header" : "detail", p.name, p.x, p.y, p.height) +
           PF_UtilFillTemplate(QXWS_IDS_FORM_CREATE_TEXT + 1, p.width, p.text.c_str());
}

template <UINT First>
std::string BoxStatement(const Placement& p) {
    return PF_UtilFillTemplate(First, p.name, p.x, p.y, p.height) + PF_UtilFillTemplate(First + 1, p.width);
}

std::string ColumnStatement(const Placement& p) {
    return PF_UtilFillTemplate(QXWS_IDS_FORM_CREATE_COLUMN, p.columnNumber, p.name, p.x, p.y) +
           PF_UtilFillTemplate(QXWS_IDS_FORM_CREATE_COLUMN + 1, p.height, p.width, p.tabOrder);
}

// The settings that give a new text's or computed field's first colour and border.
struct LookKeys {
    UINT color;
    UINT border;
};

struct FormTool {
    UINT command;
    const char* namingKey;  // null: the class name of the type (a column: the table column's name)
    WORD typeCode;
    int widthButtons;  // the size in title-bar buttons (SM_CXSIZE by SM_CYSIZE)
    int heightButtons;
    std::string (*statement)(const Placement&);
    const LookKeys* look;  // null: the statement gives the look
};

constexpr LookKeys kTextLook{QXWS_IDS_FORM_NEW_TEXT_COLOR, QXWS_IDS_FORM_NEW_TEXT_BORDER};
constexpr LookKeys kComputeLook{QXWS_IDS_FORM_NEW_COLUMN_COLOR, QXWS_IDS_FORM_NEW_COLUMN_BORDER};

const FormTool kTools[] = {
    {QXWS_CMD_TOOL_LINE, "line", QXVM_CLASS_LINE, 2, 2, LineStatement, nullptr},
    {QXWS_CMD_TOOL_OVAL, "oval", QXVM_CLASS_OVAL, 2, 2, ShapeStatement<QXWS_IDS_FORM_CREATE_OVAL>, nullptr},
    {QXWS_CMD_TOOL_RECTANGLE, "rectangle", QXVM_CLASS_RECTANGLE, 2, 2, ShapeStatement<QXWS_IDS_FORM_CREATE_RECTANGLE>, nullptr},
    {QXWS_CMD_TOOL_ROUNDRECTANGLE, "roundrectangle", QXVM_CLASS_ROUNDRECTANGLE, 2, 2,
     ShapeStatement<QXWS_IDS_FORM_CREATE_ROUNDRECT>, nullptr},
    {QXWS_CMD_TOOL_STATICTEXT, "statictext", QXVM_CLASS_STATICTEXT, 4, 1, TextStatement, &kTextLook},
    {QXWS_CMD_TOOL_PICTURE, "picture", QXVM_CLASS_PICTURE, 4, 4, BoxStatement<QXWS_IDS_FORM_CREATE_PICTURE>, nullptr},
    {QXWS_CMD_TOOL_COMPUTED_FIELD, nullptr, QXVM_CLASS_FUNCTION_OBJECT, 4, 1, BoxStatement<QXWS_IDS_FORM_CREATE_COMPUTE>,
     &kComputeLook},
    {QXWS_CMD_TOOL_COLUMN, nullptr, 0, 4, 1, ColumnStatement, &kComputeLook},
};

const FormTool* ToolOf(UINT command) {
    for (const FormTool& tool : kTools)
        if (tool.command == command) return &tool;
    return nullptr;
}

// The border names a setting may hold and their codes; another name is 0.
struct BorderName {
    const char* name;
    int code;
};
constexpr BorderName kBorderNames[] = {{"None", 0},      {"Shadow Box", 1}, {"Box", 2},
                                       {"Underline", 4}, {"3D Lowered", 5}, {"3D Raised", 6}};

// The rowsheet's answer for the attribute, empty for none.
std::string Described(HWND rowsheet, const char* attribute) {
    char* answer = QXRSE_Describe(rowsheet, attribute);
    std::string text = answer != nullptr ? answer : "";
    QXRSE_FreeText(rowsheet, answer);
    return text;
}

std::string Setting(CQXWS_ControlPainter* painter, UINT key) {
    char value[64] = {};
    const std::string section = QXWS_LoadModuleString(QXWS_IDS_FORM_SETTINGS_SECTION, 64);
    QXSYS_GetProfileString(painter->Context, section.c_str(), QXWS_LoadModuleString(key, 64).c_str(), "", value,
                           sizeof value);
    return value;
}

// The colour a setting gives (the number its leading digits make), or the fallback for none.
unsigned long SettingColor(CQXWS_ControlPainter* painter, UINT key, unsigned long fallback) {
    const std::string value = Setting(painter, key);
    return value.empty() ? fallback : std::strtoul(value.c_str(), nullptr, 10);
}

int SettingBorder(CQXWS_ControlPainter* painter, UINT key) {
    const std::string value = Setting(painter, key);
    for (const BorderName& border : kBorderNames)
        if (lstrcmpiA(value.c_str(), border.name) == 0) return border.code;
    return 0;
}

// The first colour and border of a new text or computed field, on a transparent background.
void SendLook(HWND rowsheet, const char* name, unsigned long color, int border) {
    const std::string n = name;
    PF_UtilModify(rowsheet, (n + ".color='" + std::to_string(color) + "'\t" + n + ".background.mode='1'\t" + n + ".border='" +
                             std::to_string(border) + "'")
                                .c_str());
}

// A column of the rowsheet's update table is in the tab order (999), any other is not (0).
int NewColumnTabOrder(HWND rowsheet, const FormColumnRecord& column) {
    const std::string table = Described(rowsheet, "rowsheet.table.updatetable");
    const std::string dbName = column.dbName != nullptr ? column.dbName : "";
    const size_t dot = dbName.find('.');
    return dot != std::string::npos && !table.empty() && lstrcmpiA(dbName.substr(0, dot).c_str(), table.c_str()) == 0 ? 999
                                                                                                                   : 0;
}

// The heading of a grid column: its name with the first character and the one after each "_"
// upper-cased, each "_" a blank.
std::string HeaderLabel(const char* name) {
    std::string label;
    bool upper = true;
    for (const char* c = name; *c != '\0'; ++c) {
        if (IsDBCSLeadByte(BYTE(*c)) && c[1] != '\0') {
            (label += c[0]) += c[1];
            ++c;
            upper = false;
            continue;
        }
        const bool blank = *c == '_';
        label += blank ? ' ' : upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = blank;
    }
    return label;
}

// The object the rowsheet made last in the band, read back with the style bar's font; null when
// the rowsheet made none.
CQXWS_FormObject* TakeNewObject(CQXWS_FormPainter* painter, CQXWS_Object* control, SHORT band) {
    CQXWS_FormObject* object = PF_FormLoadFrontObject(painter, control, band);
    if (object == nullptr || object->Definition == nullptr) return object;
    QXWS_ObjectInitFonts(painter, object, object->Definition, FALSE);
    // A style bar that holds no font yet is given the painter's default one first.
    if (object->Definition->Font->lfFaceName[0] == '\0') {
        QXWS_UtilResetStyleBar(painter);
        QXWS_ObjectInitFonts(painter, object, object->Definition, FALSE);
    }
    PF_FormRSObjSetFont(painter, object, object->Definition);
    return object;
}

void AddUndoStep(CQXWS_FormPainter* painter, CQXWS_FormObject* object) {
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (SUCCEEDED(QXWS_CreateControlAddDeleteUndo(painter->serviceContainer.Get(), object, TRUE, &unit)) && unit &&
        painter->undoManager)
        painter->undoManager->Add(unit.Get());
}

Placement PlacementAt(CQXWS_FormPainter* painter, const FormTool& tool, const char* name, POINT at) {
    Placement placement{name,
                        int(QXVM_PixelsToUnits(at.x, QXVM_PIXELS_TO_UNITS_X)),
                        int(QXVM_PixelsToUnits(at.y, QXVM_PIXELS_TO_UNITS_Y)),
                        int(QXVM_PixelsToUnits(tool.widthButtons * GetSystemMetrics(SM_CXSIZE), QXVM_PIXELS_TO_UNITS_X)),
                        int(QXVM_PixelsToUnits(tool.heightButtons * GetSystemMetrics(SM_CYSIZE), QXVM_PIXELS_TO_UNITS_Y)),
                        int(QXVM_PixelsToUnits(1, QXVM_PIXELS_TO_UNITS_X)),
                        painter->StyleBarColors[0],
                        painter->StyleBarColors[1],
                        QXWS_LoadModuleString(QXWS_IDS_FORM_NEW_TEXT, 64)};
    PF_UtilQuoteString(painter, placement.text);
    return placement;
}

// Sends the tool's create statement and its look, and takes the object the rowsheet made.
CQXWS_FormObject* Create(CQXWS_FormPainter* painter, CQXWS_Object* control, const FormTool& tool, const Placement& placement,
                         bool grid) {
    HWND rowsheet = control->Definition->Window;
    PF_UtilModify(rowsheet, tool.statement(placement).c_str());
    if (tool.look != nullptr)
        SendLook(rowsheet, placement.name, SettingColor(painter, tool.look->color, placement.colorB),
                 grid ? 0 : SettingBorder(painter, tool.look->border));
    return TakeNewObject(painter, control, placement.band);
}

// The heading of a new grid column: a text of the header band at the column's x, named as a new
// text is.
CQXWS_FormObject* CreateHeader(CQXWS_FormPainter* painter, CQXWS_Object* control, const CQXWS_FormObject& column) {
    HWND rowsheet = control->Definition->Window;
    const FormTool& tool = *ToolOf(QXWS_CMD_TOOL_STATICTEXT);
    char name[kNameCapacity] = {};
    QXWS_MakeDefaultControlName(painter, {}, name, tool.namingKey, tool.typeCode);
    Placement header = PlacementAt(painter, tool, name, POINT{});
    header.x = std::atoi(Described(rowsheet, (std::string(column.Name()) + ".x").c_str()).c_str());
    header.y = kGridTop;
    header.band = kHeaderBand;
    header.text = HeaderLabel(column.Name());
    PF_UtilQuoteString(painter, header.text);
    return Create(painter, control, tool, header, false);
}

// A grid column stands at the left of the detail band, as high as the band less 16 units, under a
// heading of its own; its Control Add step takes the heading with it.
void Place(CQXWS_FormPainter* painter, CQXWS_Object* control, const FormTool& tool, LPARAM point, bool grid) {
    HWND rowsheet = control->Definition->Window;
    POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    MapWindowPoints(painter->SurfaceWindow, rowsheet, &at, 1);
    // The new object's y counts from the top of the detail band, where the rowsheet draws it.
    at.y = std::max<LONG>(0, at.y - PF_FormBandTop(rowsheet, DWORD(kDetailBand)));
    char name[kNameCapacity] = {};
    const FormColumnRecord* column = nullptr;
    if (tool.command == QXWS_CMD_TOOL_COLUMN) {
        if (!PF_FormSelectColumn(painter) || (column = painter->ChosenColumn) == nullptr) return;
        lstrcpynA(name, column->name, sizeof name);
    } else {
        QXWS_MakeDefaultControlName(painter, {}, name, tool.namingKey, tool.typeCode);
    }
    Placement placement = PlacementAt(painter, tool, name, at);
    if (column != nullptr) {
        placement.columnNumber = int(painter->ChosenColumnPosition);
        placement.tabOrder = NewColumnTabOrder(rowsheet, *column);
    }
    if (grid) {
        placement.x = 0;
        placement.y = kGridTop;
        placement.height = std::atoi(Described(rowsheet, "rowsheet.detail.height").c_str()) - 16;
    }
    CQXWS_UndoGroupScope step(painter, QXWS_IDS_CONTROL_ADD);
    CQXWS_FormObject* object = Create(painter, control, tool, placement, grid);
    if (object == nullptr) return;
    AddUndoStep(painter, object);
    if (grid) {
        if (CQXWS_FormObject* header = CreateHeader(painter, control, *object)) AddUndoStep(painter, header);
        InvalidateRect(rowsheet, kWholeClientArea, kEraseBackground);
    }
    painter->Modified = 1;
    control->FormRecord()->modified = 1;
    control->FormRecord()->tempModified = 1;
    if (!grid) QXWS_SelectObject(painter, object, TRUE);
}

}  // namespace

// The Column tool first asks which table column (Select Column); Cancel places nothing. In a grid
// form only the Column tool places.
void PF_FormRSControlCreate(CQXWS_ControlPainter* painter, UINT, LPARAM point) {
    CQXWS_FormPainter* form = QXWS_AsFormPainter(painter);
    CQXWS_Object* control = form != nullptr ? form->CurrentRowsheet : nullptr;
    const FormRecord* record = control != nullptr ? control->FormRecord() : nullptr;
    const FormTool* tool = ToolOf(painter->CurrentTool);
    const bool grid = record != nullptr && (record->styleCode & QXWS_FORM_STYLE_GRID) != 0;
    if (record == nullptr || record->objects == nullptr || control->Definition == nullptr || tool == nullptr ||
        (grid && tool->command != QXWS_CMD_TOOL_COLUMN))
        MessageBeep(0);
    else
        Place(form, control, *tool, point, grid);
    QXWS_BackToPointer(painter);
}
