// The loading and release of a form's design-time objects and the temporary copies of its
// changed rowsheets.
#include "painters/form/form_objects.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/controls/controls_painter.h"
#include "framework/controls/selection.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_strings.h"
#include "painters/form/form_object_records.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_record.h"
#include "painters/form/form_utilities.h"
#include "platform/qxdev/qxdev.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxrsp/qxrsp.h"
#include "platform/qxvm/display_units.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/rowsheet_records.h"
#include "resources/string_ids.h"
#include "painters/form/form_object_classes.h"
#include "surface/objects/visual_object.h"
#include "surface/source_lines.h"

namespace {

// Tab sequences above this, like negative ones, are loaded as 0.
constexpr SHORT kHighestTabSequence = 32000;
constexpr LONG kHatchBrushColor = 6;  // the hatch whose shapes are filled with the brush colour
constexpr int kHorizontal = 3;
constexpr int kVertical = 4;

// The module-wide number of the last temporary entry name given out.
ULONG g_tempEntryCounter = 0;

// The engine hands its attributes over as text. A missing one counts as 0, and atol stops at the
// first character that is no digit, so "12x" gives 12.
LONG Number(const char* text) { return text != nullptr ? std::atol(text) : 0; }
const char* TextOr(const char* text) { return text != nullptr ? text : ""; }

// Null when the heap gives nothing. The builders then leave Extension1 null, and the edits that
// need the record find none and return or send nothing.
template <typename Record>
Record* NewRecord(CQXWS_ControlPainter* painter) {
    auto* record = static_cast<Record*>(QXVM_HeapAlloc(painter->Heap, sizeof(Record), 0));
    if (record != nullptr) *record = Record{};
    return record;
}

// Works only after LoadObject has set the parent; before that, Finish would ask for its property
// collection with a null window.
HWND RowsheetOf(const CQXWS_FormObject* object) {
    const CQXWS_Object* holder = object->ParentObject;
    return holder != nullptr && holder->Definition != nullptr ? holder->Definition->Window : nullptr;
}

// The texts are in rowsheet units and the definition holds pixels, so each goes through the scale
// of its own direction. For a line the last two are the second end and not a size.
void SetGeometry(ControlDefinition* definition, const char* x, const char* y, const char* width, const char* height) {
    definition->X = PF_UtilTextUnitsToPixels(x, kHorizontal);
    definition->Y = PF_UtilTextUnitsToPixels(y, kVertical);
    definition->Width = PF_UtilTextUnitsToPixels(width, kHorizontal);
    definition->Height = PF_UtilTextUnitsToPixels(height, kVertical);
}

void SetColors(ControlDefinition* definition, const char* color, const char* background, const char* mode) {
    definition->TextColor = static_cast<DWORD>(Number(color));
    definition->BackColor = static_cast<DWORD>(Number(background));
    // Must come after the background colour is stored, since mode 1 replaces it: background "255"
    // with mode "1" leaves only the transparent value, and the 255 is lost.
    if (mode != nullptr && mode[0] == '1') definition->BackColor = QXWS_FORM_TRANSPARENT;
}

// Only the first character is kept; a missing or empty border leaves the object's own value
// standing.
void SetBorder(CQXWS_FormObject* object, const char* border) {
    if (border != nullptr && border[0] != '\0') object->Border = border[0];
}

void SetText(CQXWS_ControlPainter* painter, CQXWS_FormObject* object, ControlDefinition* definition, const char* text) {
    // The flag is set even for an empty text. The text is a copy on the painter's heap, so it
    // outlives the reader it came from.
    object->AttributeFlags |= QXWS_ATTR_OWN_TEXT;
    definition->Text = QXVM_HeapStrDup(painter->Heap, TextOr(text), 0);
}

// The name, the collection of the kind and the object's hearing of its properties.
void Finish(CQXWS_ControlPainter* painter, CQXWS_FormObject* object, const char* name, QXRSP_PropertiesCreator collection) {
    // The name comes first because the collection is created for the object of that name in the
    // rowsheet. The hearing of property changes is connected last, when the collection is in
    // place; without a collection the object is still named and connected.
    object->SetName(TextOr(name));
    CQX_IfacePtr<IQXWS_PropertyCollection> made;
    if (collection != nullptr &&
        SUCCEEDED(collection(painter->serviceContainer.Get(), RowsheetOf(object), object->Name(), made.Receive())) && made)
        object->SetPropertyCollection(made.Get());
    object->ConnectPropertyNotify();
}

void BuildShape(CQXWS_ControlPainter* painter, CQXWS_FormObject* object, ControlDefinition* definition,
                const QXRSE_ShapeRecord& engine, QXRSP_PropertiesCreator collection) {
    SetGeometry(definition, engine.X, engine.Y, engine.Width, engine.Height);
    if (auto* shape = NewRecord<FormShapeRecord>(painter)) {
        shape->brushHatch = Number(engine.BrushHatch);
        // The record has one fill colour where the engine has a brush and a background, and the
        // hatch, read just before, tells which of them it is. Hatch 6 with brush "255" and
        // background "0" gives 255, any other hatch gives 0. BrushOf in form_object_edits.cpp
        // parts them again in the same way.
        shape->fillColor = static_cast<COLORREF>(Number(shape->brushHatch == kHatchBrushColor ? engine.BrushColor : engine.BackgroundColor));
        shape->penColor = static_cast<COLORREF>(Number(engine.PenColor));
        shape->penWidth = PF_UtilTextUnitsToPixels(engine.PenWidth, kHorizontal);
        shape->penStyle = Number(engine.PenStyle);
        definition->Extension1 = shape;
    }
    Finish(painter, object, engine.Name, collection);
}

using ShapeAttrs = BOOL (*)(QXRSE_Reader*, QXRSE_READER_OBJECT, QXRSE_ShapeRecord*);

void BuildShapeOf(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object, ControlDefinition* definition,
                  QXRSE_READER_OBJECT engineObject, ShapeAttrs attrs, QXRSP_PropertiesCreator collection) {
    QXRSE_ShapeRecord engine{};
    attrs(reader, engineObject, &engine);
    BuildShape(painter, object, definition, engine, collection);
}

// The column's collection by the code of its edit style; none for another code.
QXRSP_PropertiesCreator ColumnCollection(WORD editStyle) {
    // The codes are those PF_FormRSObjGetEdit returns. They are single bits but are compared
    // whole, so a sum such as 3 finds no row and the column gets no collection.
    struct Row {
        WORD code;
        QXRSP_PropertiesCreator create;
    };
    static constexpr Row kRows[] = {
        {1, QXRSP_CreateEditColumnProperties},      {2, QXRSP_CreateDdlbColumnProperties},
        {4, QXRSP_CreateCheckBoxColumnProperties},  {8, QXRSP_CreateRadioButtonsColumnProperties},
        {16, QXRSP_CreateDdrsColumnProperties},     {32, QXRSP_CreateEditMaskColumnProperties},
    };
    for (const Row& row : kRows)
        if (row.code == editStyle) return row.create;
    return nullptr;
}

using Builder = void (*)(CQXWS_ControlPainter*, QXRSE_Reader*, CQXWS_FormObject*, ControlDefinition*, QXRSE_READER_OBJECT);
// Indexed by the engine's kind number: 0 is a picture, 1 a column, 4 a line, 7 a text. The order
// is therefore fixed, and an entry put in between would send the later kinds to the wrong builder.
// A kind of 8 or more gets no builder and keeps its zeroed definition.
constexpr Builder kBuilders[] = {
    PF_FormBuildPictureObject, PF_FormBuildColumnObject,    PF_FormBuildComputeObject,   PF_FormBuildOvalObject,
    PF_FormBuildLineObject,    PF_FormBuildRectangleObject, PF_FormBuildRoundRectObject, PF_FormBuildTextObject,
};

// When the attributes cannot be read the control keeps its colour and pointer; an empty pointer
// also leaves the control's own in place.
void TakeRowsheetAttributes(CQXWS_Object* control, QXRSE_Reader* reader) {
    QXRSE_RowsheetRecord attributes{};
    if (!QXRSE_GetRowsheetAttrs(reader, &attributes)) return;
    control->Definition->BackColor = attributes.Color;
    if (attributes.Pointer != nullptr && attributes.Pointer[0] != '\0')
        control->SetTagText(&CQXWS_TagTexts::Texts::pointer, attributes.Pointer);
}

void LoadColumns(CQXWS_ControlPainter* painter, FormRecord* record, QXRSE_Reader* reader) {
    QXRSE_ColumnRecord engine{};
    for (BOOL more = QXRSE_FirstColumn(reader, &engine); more; more = QXRSE_NextColumn(reader, &engine)) {
        auto* column = NewRecord<FormColumnRecord>(painter);
        // The step to the next column stands in the loop's head, so a column that finds no memory
        // is left out and the rest are still read.
        if (column == nullptr) continue;
        // The texts are copied because the same engine record is filled again for each column.
        // FreeColumns releases both copies with the record.
        column->name = QXVM_HeapStrDup(painter->Heap, TextOr(engine.Name), 0);
        column->dbName = QXVM_HeapStrDup(painter->Heap, TextOr(engine.DbName), 0);
        column->keyAttribute = engine.Length;
        column->valueType = engine.ValueType;
        column->isKey = engine.IsKey;
        QXVM_ListAppend(record->columns, column);
    }
}

CQXWS_FormObject* LoadObject(CQXWS_ControlPainter* painter, CQXWS_Object* control, QXRSE_Reader* reader, SHORT band,
                             QXRSE_READER_OBJECT engineObject) {
    const LONG kind = QXRSE_GetObjectKind(reader, engineObject);
    CQXWS_FormObject* object = nullptr;
    PF_CreateFormObjectForKind(kind, painter->serviceContainer.Get(), &object);
    if (object == nullptr) return nullptr;
    // The object joins the list before anything else can fail, so one left without a definition is
    // still released by FreeObjects. That is also why users of the list test Definition for null.
    QXVM_ListAppend(control->FormRecord()->objects, object);
    object->FormObjectBand = static_cast<DWORD>(static_cast<LONG>(band));
    // The parent has to be set before the builder runs, because Finish looks up the rowsheet's
    // window through it.
    object->ParentObject = control;
    object->AttributeFlags |= QXWS_ATTR_VISIBLE;
    object->BindingFlags |= QXWS_BIND_FORM_OBJECT;
    auto* definition = static_cast<ControlDefinition*>(QXVM_HeapAlloc(painter->Heap, sizeof(ControlDefinition), 0));
    if (definition == nullptr) return object;
    // The builders fill only the fields their kind has and rely on zeros in the rest, such as
    // Extension1 when no attribute record could be made.
    std::memset(static_cast<void*>(definition), 0, sizeof(ControlDefinition));
    object->Definition = definition;
    if (kind < LONG(std::size(kBuilders))) kBuilders[kind](painter, reader, object, definition, engineObject);
    return object;
}

void FreeColumns(CQXWS_ControlPainter* painter, QXVM_LIST columns) {
    // Works from the tail until the list is empty. ListLast also makes the item current, and that
    // is the one ListRemove takes out. The two texts go before the record, which holds the only
    // pointers to them.
    while (auto* column = static_cast<FormColumnRecord*>(QXVM_ListLast(columns))) {
        QXVM_HeapFree(painter->Heap, column->name);
        QXVM_HeapFree(painter->Heap, column->dbName);
        QXVM_HeapFree(painter->Heap, column);
        QXVM_ListRemove(columns);
    }
    QXVM_ListDestroy(columns);
}

void FreeObjects(CQXWS_ControlPainter* painter, QXVM_LIST objects) {
    while (auto* object = static_cast<CQXWS_Object*>(QXVM_ListLast(objects))) {
        // The selection and the current control are let go before the object is deleted, or the
        // painter would go on pointing at it.
        if (QXWS_UtilIsSelected(painter, object)) QXWS_UtilSelectObject(painter, object,
                                                                        {.select = false, .updateStatus = true});
        if (painter->CurrentControl == object) painter->CurrentControl = nullptr;
        // The object leaves the list before it is deleted, so the list does not hold it while the
        // deletion runs.
        QXVM_ListRemove(objects);
        QXWS_ObjectControlDelete(painter, object, FALSE);
    }
    QXVM_ListDestroy(objects);
}

// The record's temporary name, given on its first copy; the control's DataObject names it from
// then on, the real name kept as the record's object name.
void NameTemporaryEntry(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    FormRecord* record = control->FormRecord();
    // A record keeps its first temporary name, so later copies overwrite the same library entry.
    // Only PF_FormDeleteTempEntry takes the name away, and the next copy then gets a new number.
    if (record->tempEntryName != nullptr) return;
    const std::string format = QXWS_LoadModuleString(QXWS_IDS_FORM_TEMP_ENTRY, 64);
    char name[64] = {};
    wsprintfA(name, format.c_str(), ++g_tempEntryCounter);
    record->tempEntryName = QXVM_HeapStrDup(painter->Heap, name, 0);
    auto* extension = static_cast<RowSheetDefinitionExtension*>(control->Definition->Extension1);
    if (extension == nullptr) return;
    // The real name must be saved before DataObject is freed below. It is taken only when the
    // record has none yet, so that a temporary name cannot replace it after the temporary entry
    // has been deleted and a new one named.
    if (extension->DataObject != nullptr && extension->DataObject[0] != '\0' && record->objectName == nullptr)
        record->objectName = QXVM_HeapStrDup(painter->Heap, extension->DataObject, 0);
    if (extension->DataObject != nullptr) QXVM_HeapFree(painter->Heap, extension->DataObject);
    extension->DataObject = QXVM_HeapStrDup(painter->Heap, name, 0);
    // The property is set as well as the extension's text, so that both give the temporary name.
    control->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::DataObject), QX_MakeString(name).Get());
    control->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Tag), QX_MakeString(TextOr(control->Tag())).Get());
}

bool WriteTemporaryCopy(CQXWS_Object* control, const char* workLibrary) {
    HWND window = control->Definition->Window;
    // The copy is made from the syntax the window gives now, so it holds every edit sent to the
    // rowsheet and not the state it was loaded with.
    char* syntax = QXRSE_Describe(window, "rowsheet.syntax");
    QXRSE_OBJECT object = syntax != nullptr ? QXRSE_CreateFromSyntax(syntax, nullptr, 0, 0) : nullptr;
    const std::string entry = std::string(control->FormRecord()->tempEntryName) + ".rso";
    // Written only when the save returns 0. A missing syntax or object skips the save and counts
    // as a failure, which keeps tempModified set.
    const bool written = object != nullptr && QXRSE_SaveObject(object, workLibrary, entry.c_str()) == 0;
    QXRSE_FreeObject(object);
    QXRSE_FreeText(window, syntax);
    return written;
}

}  // namespace

void PF_FormBuildObjectFont(CQXWS_ControlPainter* painter, CQXWS_FormObject* object, ControlDefinition* definition,
                            const QXRSE_FontRecord* font) {
    object->AttributeFlags |= QXWS_ATTR_FONT;
    // A height of zero or less is kept as it is. A positive one is in rowsheet units and becomes a
    // negative size in points: if the conversion gives 16 pixels, a screen of 96 dots per inch
    // makes it -12.
    LONG height = Number(font->Height);
    if (height > 0) {
        HDC dc = GetDC(painter->Window());
        height = -MulDiv(QXVM_PixelsToUnits(height, QXVM_UNITS_TO_PIXELS_Y), 72, GetDeviceCaps(dc, LOGPIXELSY));
        // A window's device context has to be given back after use, so it is fetched only for the
        // heights that need it.
        ReleaseDC(painter->Window(), dc);
    }
    definition->Font.Edit([&](LOGFONTA& logfont) {
        logfont.lfHeight = height;
        logfont.lfWeight = Number(font->Weight);
        // The attributes tested for null leave the field untouched when missing. The weight is not
        // tested and becomes 0 instead, which lets the system choose one.
        if (font->Italic != nullptr) logfont.lfItalic = static_cast<BYTE>(Number(font->Italic));
        if (font->Underline != nullptr) logfont.lfUnderline = static_cast<BYTE>(Number(font->Underline));
        if (font->Strikethrough != nullptr) logfont.lfStrikeOut = static_cast<BYTE>(Number(font->Strikethrough));
        if (font->CharSet != nullptr) logfont.lfCharSet = static_cast<BYTE>(Number(font->CharSet));
        if (font->Pitch != nullptr) logfont.lfPitchAndFamily = static_cast<BYTE>(Number(font->Pitch));
        // The family is added to the pitch, so it has to follow the assignment above: pitch "2"
        // and family "32" make 34.
        if (font->Family != nullptr) logfont.lfPitchAndFamily |= static_cast<BYTE>(Number(font->Family));
        // A longer face name is cut to LF_FACESIZE - 1 characters, and the terminating zero is
        // always written.
        lstrcpynA(logfont.lfFaceName, TextOr(font->Face), LF_FACESIZE);
    });
}

void PF_FormBuildPictureObject(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object,
                               ControlDefinition* definition, QXRSE_READER_OBJECT engineObject) {
    QXRSE_BitmapRecord engine{};
    QXRSE_GetBitmapAttrs(reader, engineObject, &engine);
    SetGeometry(definition, engine.X, engine.Y, engine.Width, engine.Height);
    if (auto* picture = NewRecord<FormPictureRecord>(painter)) {
        // A picture without a file gets an empty copy. PF_FormRSObjSetPicture frees the copy when
        // it puts another name in its place.
        picture->fileName = QXVM_HeapStrDup(painter->Heap, TextOr(engine.FileName), 0);
        picture->invert = Number(engine.Invert);
        definition->Extension1 = picture;
    }
    SetBorder(object, engine.Border);
    Finish(painter, object, engine.Name, QXRSP_CreatePictureProperties);
}

void PF_FormBuildColumnObject(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object,
                              ControlDefinition* definition, QXRSE_READER_OBJECT engineObject) {
    QXRSE_ColumnObjectRecord engine{};
    QXRSE_GetColumnAttrs(reader, engineObject, &engine);
    SetGeometry(definition, engine.X, engine.Y, engine.Width, engine.Height);
    SetColors(definition, engine.Color, engine.BackgroundColor, engine.BackgroundMode);
    SetBorder(object, engine.Border);
    const bool outside = engine.TabSequence < 0 || engine.TabSequence > kHighestTabSequence;
    // 32500 or -1 becomes 0, while 32000 itself is still kept.
    definition->TabOrder = outside ? SHORT(0) : engine.TabSequence;
    PF_FormBuildObjectFont(painter, object, definition, &engine.Font);
    // The edit style decides which property collection the column gets; with a code outside the
    // table it is loaded without one.
    Finish(painter, object, engine.Name, ColumnCollection(engine.EditStyleCode));
}

void PF_FormBuildComputeObject(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object,
                               ControlDefinition* definition, QXRSE_READER_OBJECT engineObject) {
    QXRSE_ComputeRecord engine{};
    QXRSE_GetComputeAttrs(reader, engineObject, &engine);
    SetGeometry(definition, engine.X, engine.Y, engine.Width, engine.Height);
    // The expression takes the place of the text, so a computed field shows its formula in the
    // painter.
    SetText(painter, object, definition, engine.Expression);
    SetColors(definition, engine.Color, engine.BackgroundColor, engine.BackgroundMode);
    SetBorder(object, engine.Border);
    PF_FormBuildObjectFont(painter, object, definition, &engine.Font);
    Finish(painter, object, engine.Name, QXRSP_CreateComputeProperties);
}

void PF_FormBuildOvalObject(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object,
                            ControlDefinition* definition, QXRSE_READER_OBJECT engineObject) {
    BuildShapeOf(painter, reader, object, definition, engineObject, QXRSE_GetEllipseAttrs, QXRSP_CreateOvalProperties);
}

void PF_FormBuildRectangleObject(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object,
                                 ControlDefinition* definition, QXRSE_READER_OBJECT engineObject) {
    BuildShapeOf(painter, reader, object, definition, engineObject, QXRSE_GetRectangleAttrs, QXRSP_CreateRectangleProperties);
}

void PF_FormBuildRoundRectObject(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object,
                                 ControlDefinition* definition, QXRSE_READER_OBJECT engineObject) {
    BuildShapeOf(painter, reader, object, definition, engineObject, QXRSE_GetRoundRectAttrs, QXRSP_CreateRoundRectProperties);
}

void PF_FormBuildLineObject(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object,
                            ControlDefinition* definition, QXRSE_READER_OBJECT engineObject) {
    QXRSE_LineRecord engine{};
    QXRSE_GetLineAttrs(reader, engineObject, &engine);
    // The second end goes where other objects have their size. SendLineEnds and
    // PF_FormObjectWindowRect depend on this and read Width and Height of a line as a point.
    SetGeometry(definition, engine.X1, engine.Y1, engine.X2, engine.Y2);
    if (auto* line = NewRecord<FormLineRecord>(painter)) {
        line->penColor = static_cast<COLORREF>(Number(engine.PenColor));
        line->penWidth = PF_UtilTextUnitsToPixels(engine.PenWidth, kHorizontal);
        line->penStyle = Number(engine.PenStyle);
        definition->Extension1 = line;
    }
    Finish(painter, object, engine.Name, QXRSP_CreateLineProperties);
}

void PF_FormBuildTextObject(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object,
                            ControlDefinition* definition, QXRSE_READER_OBJECT engineObject) {
    QXRSE_TextRecord engine{};
    QXRSE_GetTextAttrs(reader, engineObject, &engine);
    SetGeometry(definition, engine.X, engine.Y, engine.Width, engine.Height);
    SetText(painter, object, definition, engine.Text);
    SetColors(definition, engine.Color, engine.BackgroundColor, engine.BackgroundMode);
    const char alignment = engine.Alignment != nullptr ? engine.Alignment[0] : '\0';
    if (alignment == '1') object->AttributeFlags |= QXWS_ATTR_RIGHT_ALIGNED;
    if (alignment == '2') object->AttributeFlags |= QXWS_ATTR_CENTERED;
    SetBorder(object, engine.Border);
    PF_FormBuildObjectFont(painter, object, definition, &engine.Font);
    Finish(painter, object, engine.Name, QXRSP_CreateTextProperties);
}

// Both lists are created anew and their pointers overwritten, so earlier ones must have been
// released with PF_FormFreeObjects. If the reader cannot be opened, the form is left with empty
// lists.
void PF_FormLoadObjects(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    FormRecord* record = control->FormRecord();
    record->columns = QXVM_ListCreate(painter->Heap, 0);
    record->objects = QXVM_ListCreate(painter->Heap, 0);
    QXRSE_Reader reader{};
    // The lists are tested first, so the reader is not opened when one of them is missing and no
    // return leaves it open.
    if (record->columns == nullptr || record->objects == nullptr || !QXRSE_OpenReader(record->rowsheetObject, &reader)) return;
    TakeRowsheetAttributes(control, &reader);
    LoadColumns(painter, record, &reader);
    QXRSE_BandRecord band{};
    // Objects are appended band by band in the engine's order. Within a band a later object
    // therefore lies nearer the tail, the end to which PF_FormRSBringToTop also moves an object.
    for (BOOL more = QXRSE_FirstBand(&reader, &band); more; more = QXRSE_NextBand(&reader, &band))
        for (QXRSE_READER_OBJECT object = QXRSE_FirstObject(&reader); object != nullptr; object = QXRSE_NextObject(&reader))
            LoadObject(painter, control, &reader, band.Code, object);
    QXRSE_CloseReader(&reader);
}

// Takes in an object that the rowsheet already shows but the list does not yet hold. It reads the
// window's present object and not the record's, and it does not look for an existing entry, so a
// second call for the same object would list it twice.
CQXWS_FormObject* PF_FormLoadFrontObject(CQXWS_ControlPainter* painter, CQXWS_Object* control, SHORT bandCode) {
    HWND window = control->Definition != nullptr ? control->Definition->Window : nullptr;
    QXRSE_OBJECT shown = QXRSE_GetControlObject(window);
    QXRSE_Reader reader{};
    CQXWS_FormObject* made = nullptr;
    if (control->FormRecord() != nullptr && control->FormRecord()->objects != nullptr && QXRSE_OpenReader(shown, &reader)) {
        QXRSE_BandRecord band{};
        QXRSE_READER_OBJECT front = nullptr;
        for (BOOL more = QXRSE_FirstBand(&reader, &band); more && band.Code != bandCode; more = QXRSE_NextBand(&reader, &band)) {}
        // The code is compared again because the search also ends when the bands run out. The
        // objects are then read to the end, as the last of a band is its front one; an empty band
        // gives null.
        if (band.Code == bandCode)
            for (QXRSE_READER_OBJECT object = QXRSE_FirstObject(&reader); object != nullptr; object = QXRSE_NextObject(&reader))
                front = object;
        if (front != nullptr) made = LoadObject(painter, control, &reader, bandCode, front);
        // The reader is closed before the object it reads from is freed.
        QXRSE_CloseReader(&reader);
    }
    QXRSE_FreeObject(shown);
    return made;
}

// Asks the rowsheet for the object's band, loads that band's front object and keeps it only if the
// name agrees. It therefore finds an object just created or brought to the front; one lying
// further back gives null.
CQXWS_FormObject* PF_FormLoadNamedObject(CQXWS_ControlPainter* painter, CQXWS_Object* control, const char* name) {
    static constexpr const char* kBands[] = {"header", "detail", "summary", "footer"};
    HWND window = control->Definition != nullptr ? control->Definition->Window : nullptr;
    char* band = QXRSE_Describe(window, (std::string(name) + ".band").c_str());
    SHORT code = 0;
    for (SHORT i = 0; i < SHORT(std::size(kBands)); ++i)
        if (band != nullptr && lstrcmpiA(band, kBands[i]) == 0) code = SHORT(i + 1);
    QXRSE_FreeText(window, band);
    if (code == 0) return nullptr;
    CQXWS_FormObject* object = PF_FormLoadFrontObject(painter, control, code);
    if (object == nullptr || lstrcmpiA(object->Name(), name) == 0) return object;
    // The object of the wrong name was appended last, so moving to the tail makes it the current
    // item for the removal. It leaves the list before it is deleted.
    QXVM_ListLast(control->FormRecord()->objects);
    QXVM_ListRemove(control->FormRecord()->objects);
    QXWS_ObjectControlDelete(painter, object, FALSE);
    return nullptr;
}

void PF_FormFreeObjects(CQXWS_ControlPainter* painter, FormRecord* record) {
    if (record->columns != nullptr) FreeColumns(painter, record->columns);
    if (record->objects != nullptr) FreeObjects(painter, record->objects);
    // Both lists are destroyed by now. The null pointers let a second call pass and make the list
    // edits return early.
    record->columns = nullptr;
    record->objects = nullptr;
}

// A failed copy leaves the record marked, so that the next compilation tries again.
BOOL PF_FormSaveTempObjects(CQXWS_ControlPainter* painter) {
    char workLibrary[MAX_PATH] = {};
    QXDEV_GetWorkLibrary(painter->Context, workLibrary);
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter)) {
        FormRecord* record = control->FormRecord();
        // Skipped are the forms with no edit since their last copy, those marked unresolved, and
        // those without a definition, whose window the copy needs.
        if (record->tempModified == 0 || record->unresolved != 0 || control->Definition == nullptr) continue;
        // The name must exist before the copy is written, because the library entry is called
        // after it.
        NameTemporaryEntry(painter, control);
        if (WriteTemporaryCopy(control, workLibrary)) record->tempModified = 0;
    }
    // The result does not tell whether the copies succeeded; a form whose copy failed is known
    // only by its tempModified.
    return TRUE;
}

// The name is given up even when the library cannot be opened, and the record then counts as
// having no temporary entry. The suffix must match the one WriteTemporaryCopy adds.
void PF_FormDeleteTempEntry(CQXWS_ControlPainter* painter, FormRecord* record) {
    if (record->tempEntryName == nullptr) return;
    char workLibrary[MAX_PATH] = {};
    QXDEV_GetWorkLibrary(painter->Context, workLibrary);
    if (QXVM_LIBRARY library = QXVM_LibOpen(painter->Heap, workLibrary, 3, 0)) {
        QXVM_LibEntryDelete(library, (std::string(record->tempEntryName) + ".rso").c_str());
        QXVM_LibClose(library);
    }
    QXVM_HeapFree(painter->Heap, record->tempEntryName);
    record->tempEntryName = nullptr;
}
