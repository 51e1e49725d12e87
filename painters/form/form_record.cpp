// The form record and the life cycle of a form's rowsheet controls: attaching the record when
// the control's window is made, storing each changed rowsheet with the form, freeing the record,
// fitting a free form to its window and making a control current.
#include "painters/form/form_record.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/controls/captions_status.h"
#include "framework/controls/hit_test.h"
#include "framework/controls/selection.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/painter/command_ids.h"
#include "painters/form/form_objects.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_painter_pending.h"
#include "painters/form/form_utilities.h"
#include "painters/form/master_detail.h"
#include "painters/form/update_setup.h"
#include "platform/qxdev/qxdev.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxsql/sql_painter.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/rowsheet_records.h"
#include "platform/qxvm/select_text.h"
#include "platform/qxvm/type_codes.h"
#include "resources/data_source_strings.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"
#include "surface/objects/object_subclass.h"
#include "surface/objects/visual_object.h"
#include "surface/paint_surface.h"
#include "surface/saving_pieces.h"

namespace {

// Buffer size for loading the form caption.
constexpr int kNameCapacity = 260;

// Extension1 is untyped, so the cast holds for rowsheet controls alone; PF_FormRSLoad checks the
// type code before it comes here.
RowSheetDefinitionExtension* RecordOf(const CQXWS_Object* control) {
    return control->Definition != nullptr ? static_cast<RowSheetDefinitionExtension*>(control->Definition->Extension1) : nullptr;
}

// Gives "" instead of null, so callers can test the first character straight away.
const char* DataObjectOf(const CQXWS_Object* control) {
    const RowSheetDefinitionExtension* extension = RecordOf(control);
    return extension != nullptr && extension->DataObject != nullptr ? extension->DataObject : "";
}

// The record owns its object: the old one is freed before the new one is stored, so passing the
// object already held would leave a dangling pointer. Null just empties the record.
void SetRowsheetObject(FormRecord* record, QXRSE_OBJECT object) {
    QXRSE_FreeObject(record->rowsheetObject);
    record->rowsheetObject = object;
}

// Clears the pointer after freeing, so a second call on the same field does nothing.
void FreeText(QXVM_HEAP heap, char** text) {
    if (*text != nullptr) QXVM_HeapFree(heap, *text);
    *text = nullptr;
}

// "%s@N" with the first N that no other rowsheet of the form and no ".rso" entry of the library
// uses, so that a new name never overwrites another rowsheet's entries.
std::string NewObjectName(CQXWS_ControlPainter* painter, const char* library, DWORD& counter) {
    // The counter is raised before it is used and belongs to the caller, so one save goes on
    // numbering across its rowsheets. With the base "w", "w@1" in the library and "w@2" held by
    // another control, the result is "w@3" and the next search starts at "w@4".
    const std::string base = painter->PaintedObject != nullptr ? painter->PaintedObject->Name() : "";
    QXVM_LIBRARY open = QXVM_LibOpen(painter->Heap, library, 1, 0);
    while (true) {
        const std::string name = base + "@" + std::to_string(++counter);
        // A find result of 0 means the entry exists. When the library does not open, the names
        // held by the controls are the sole check.
        bool taken = open != nullptr && (QXVM_LibFindEntry(open, (name + ".rso").c_str()) == 0 ||
                                         QXVM_LibFindEntry(open, (name + ".srr").c_str()) == 0);
        // Catches names given earlier in the same save, which have not reached the library yet.
        for (CQXWS_Object* other : PF_FormRowsheetControls(painter))
            if (other->FormRecord()->objectName != nullptr && lstrcmpiA(other->FormRecord()->objectName, name.c_str()) == 0) taken = true;
        if (!taken) {
            if (open != nullptr) QXVM_LibClose(open);
            return name;
        }
    }
}

// The entries of one changed rowsheet under its object name ("NAME.rso", "NAME.srr"); false
// after the box that says they could not be made.
bool RowsheetEntries(CQXWS_ControlPainter* painter, CQXWS_Object* control, const char* library, DWORD& counter,
                     std::vector<qxvm::LibraryEntry>& entries) {
    FormRecord* record = control->FormRecord();
    HWND window = control->Definition->Window;
    char* syntax = QXRSE_Describe(window, "rowsheet.syntax");
    // The object is built anew from the window's current syntax, so the two entries made below
    // describe the same state. A syntax that yields no object stops the save of this rowsheet.
    QXRSE_OBJECT object = syntax != nullptr ? QXRSE_CreateFromSyntax(syntax, nullptr, 0, 0) : nullptr;
    // The name is settled before the object is checked because the failure message shows it; the
    // record keeps it even when this attempt fails.
    if (record->objectName == nullptr)
        record->objectName = QXVM_HeapStrDup(painter->Heap, NewObjectName(painter, library, counter).c_str(), 0);
    const std::string name = record->objectName;
    if (object == nullptr) {
        QXRSE_FreeText(window, syntax);
        const std::string title = QXWS_LoadModuleString(QXWS_IDS_FORM_CAPTION, kNameCapacity);
        QXSYS_MessageBoxFmt(painter->Context, painter->Window(), title.c_str(), MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance,
                            QXWS_IDS_FORM_NOT_STORED, name.c_str());
        return false;
    }
    if (RowSheetDefinitionExtension* extension = RecordOf(control)) {
        // The definition, the live control and the record must all carry the same name, or the
        // next opening would look for another entry.
        FreeText(painter->Heap, &extension->DataObject);
        extension->DataObject = QXVM_HeapStrDup(painter->Heap, record->objectName, 0);
    }
    control->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::DataObject), QX_MakeString(record->objectName).Get());
    // Writes the tag back as it is, with a missing one turned into an empty text.
    control->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Tag), QX_MakeString(control->Tag() != nullptr ? control->Tag() : "").Get());
    FreeText(painter->Heap, &painter->ReloadDataObject);
    // Both entries are filled before the object and the syntax they are made from are freed.
    entries.push_back({name + ".rso", "rso", "", qxrse::StoredBytesOf(*object), 0, 0});
    entries.push_back({name + ".srr", "srr", "", syntax, 0, 0});
    QXRSE_FreeObject(object);
    QXRSE_FreeText(window, syntax);
    return true;
}

}  // namespace

// Painter heap memory runs no constructor, so the defaults are assigned after the allocation. The
// record goes back to the same heap in PF_FormRSFree; null means the allocation failed.
FormRecord* PF_FormRecordCreate(CQXWS_ControlPainter* painter, DWORD styleCode) {
    auto* record = static_cast<FormRecord*>(QXVM_HeapAlloc(painter->Heap, sizeof(FormRecord), 0));
    if (record == nullptr) return nullptr;
    *record = FormRecord{};
    record->styleCode = styleCode;
    return record;
}

// Attaches a record to a rowsheet control, or refreshes the one it has, and reads the form objects
// from the rowsheet object. TRUE also covers a control that has nothing to read yet; FALSE means
// the control does not qualify, no record could be made, or the user was told that the rowsheet is
// unresolved.
BOOL PF_FormRSLoad(CQXWS_ControlPainter* painter, CQXWS_Object* control, UINT flag) {
    CQXWS_FormPainter* form = QXWS_AsFormPainter(painter);
    if (form == nullptr || control == nullptr || control->Definition == nullptr ||
        control->Definition->TypeCode != QXVM_CLASS_ROWSHEET || control->Definition->Window == nullptr)
        return FALSE;
    FormRecord* record = control->FormRecord();
    if (record == nullptr) {
        // A style code of 0 marks a control that is no form rowsheet, and it gets no record.
        const DWORD style = PF_UtilStyleCode(control);
        if (style == 0 || (record = PF_FormRecordCreate(painter, style)) == nullptr) return FALSE;
        // Taking over the existing name makes a later save write to the same entries instead of
        // inventing a new "@N" name.
        if (DataObjectOf(control)[0] != '\0') record->objectName = QXVM_HeapStrDup(painter->Heap, DataObjectOf(control), 0);
        control->SetFormRecord(record);
    }
    // When several controls are loaded in turn, the last one stays current.
    form->CurrentRowsheet = control;
    HWND window = control->Definition->Window;
    const bool named = DataObjectOf(control)[0] != '\0';
    if (named) {
        // A named control uses the object its window already has; an unnamed one gets an object
        // built from the window's syntax.
        SetRowsheetObject(record, QXRSE_GetControlObject(window));
    } else if (char* syntax = QXRSE_Describe(window, "rowsheet.syntax")) {
        SetRowsheetObject(record, QXRSE_CreateFromSyntax(syntax, nullptr, 0, 0));
        QXRSE_FreeText(window, syntax);
        // There is now something to read, so the early return for a control without content must
        // not apply.
        flag = 1;
    }
    QXWS_ObjectSubClass(painter, control);
    control->AttributeFlags |= QXWS_ATTR_FORM_ROWSHEET;
    // The old object list goes before the design settings are applied, and the new one is read
    // after them; RebuildTablePart keeps the same order.
    PF_FormFreeObjects(painter, record);
    PF_FormInitRSDesign(painter, control);
    // An unnamed control whose window gave no syntax ends here when the flag is 0: it is empty and
    // waits for its SELECT.
    if (flag == 0 && !named) return TRUE;
    // Set for a named control without an object, which makes PF_FormRSEntries pass it over; a
    // later load that finds the object clears it again.
    record->unresolved = named && record->rowsheetObject == nullptr ? 1 : 0;
    if (record->rowsheetObject != nullptr) {
        PF_FormLoadObjects(painter, control);
        return TRUE;
    }
    const std::string title = QXWS_LoadModuleString(QXWS_IDS_FORM_CAPTION, kNameCapacity);
    QXSYS_MessageBoxFmt(painter->Context, painter->Window(), title.c_str(), MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance,
                        QXWS_IDS_FORM_UNRESOLVED);
    return FALSE;
}

// The rowsheet shows its definition while it is designed, with empty rows to show its bands:
// fifteen in a grid, one otherwise; nothing it shows counts as a change.
void PF_FormInitRSDesign(CQXWS_ControlPainter*, CQXWS_Object* control) {
    HWND window = control->Definition->Window;
    PF_UtilModify(window, QXWS_LoadModuleString(QXWS_IDS_FORM_DESIGN_SETTINGS, 128).c_str());
    // Has to follow the design settings, which would otherwise leave the syntax marked as changed.
    PF_UtilModify(window, "rowsheet.syntax.modified=no");
    const FormRecord* record = control->FormRecord();
    // A control without a record gets the single row as well.
    const int rows = record != nullptr && (record->styleCode & QXWS_FORM_STYLE_GRID) != 0 ? 15 : 1;
    for (int row = 1; row <= rows; ++row) SendMessageA(window, QXRSE_INSERT_ROW, 0, row);
}

// Collects the entries of the changed rowsheets, or of all resolved ones when asked. The first
// failure ends it with FALSE and leaves the entries gathered so far in the vector, so a caller
// must not store them then. The modified marks stay set until PF_FormRSStored.
BOOL PF_FormRSEntries(CQXWS_ControlPainter* painter, const char* library, BOOL all, std::vector<qxvm::LibraryEntry>& entries) {
    DWORD counter = 0;
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter)) {
        const FormRecord* record = control->FormRecord();
        // A rowsheet whose stored object was not found (the user was told at the opening) holds
        // nothing of it: its entries are left as they are and its control keeps their name.
        if (record->unresolved != 0) continue;
        if ((all || record->modified != 0) && !RowsheetEntries(painter, control, library, counter, entries)) return FALSE;
    }
    return TRUE;
}

// Belongs after the entries have reached the library: it clears the marks PF_FormRSEntries goes
// by, so calling it before a store that then fails would drop those changes from the next save.
void PF_FormRSStored(CQXWS_ControlPainter* painter) {
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter)) {
        control->FormRecord()->modified = 0;
        PF_FormDeleteTempEntry(painter, control->FormRecord());
    }
}

// Frees what the record owns and then the record itself; null arguments are ignored. The control's
// own pointer to the record is not cleared here, so the caller must not use it afterwards.
void PF_FormRSFree(CQXWS_ControlPainter* painter, FormRecord* record) {
    if (painter == nullptr || record == nullptr) return;
    FreeText(painter->Heap, &record->objectName);
    FreeText(painter->Heap, &record->keptSyntax);
    // Runs while tempEntryName is still there; the name is freed afterwards.
    PF_FormDeleteTempEntry(painter, record);
    FreeText(painter->Heap, &record->tempEntryName);
    PF_FormFreeObjects(painter, record);
    SetRowsheetObject(record, nullptr);
    // CurrentRowsheet is borrowed, and a control whose record is about to go must not stay
    // current. The comparison needs the record pointer still in place on the control.
    if (CQXWS_FormPainter* form = QXWS_AsFormPainter(painter))
        if (form->CurrentRowsheet != nullptr && form->CurrentRowsheet->FormRecord() == record) form->CurrentRowsheet = nullptr;
    QXVM_HeapFree(painter->Heap, record);
}

// The first rowsheet control in list order whose style has the bit, as a rectangle from its
// definition: X 10 and Width 200 give left 10 and right 210. The asking control is not left out,
// so callers pass the bit of the other half of the pair.
std::optional<RECT> PF_FormPartnerRect(CQXWS_ControlPainter* painter, DWORD bit) {
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter))
        if ((control->FormRecord()->styleCode & bit) != 0 && control->Definition != nullptr) {
            const ControlDefinition& d = *control->Definition;
            return RECT{d.X, d.Y, d.X + d.Width, d.Y + d.Height};
        }
    return std::nullopt;
}

// A free form alone takes the top half of the window. Of a master/detail pair, a one-to-many
// master ends where its detail begins, and a many-to-one detail keeps its place under its master
// and reaches down to the window's bottom, so that neither covers the other nor is cut short.
RECT PF_FormFreeFormRoom(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    // Both stay 0 without a painted object. The size call takes the height before the width.
    LONG height = 0, width = 0;
    if (painter->PaintedObject != nullptr) QXWS_GetMainObjectSize(painter->PaintedObject, &height, &width);
    const DWORD code = control->FormRecord()->styleCode;
    // In a window 600 wide and 400 high with the detail at 150, the master gets 0 to 150 over the
    // full width. A detail above the window's top edge gives a height of 0, not a negative one.
    // Without a detail the master falls through to the top half, 0 to 200.
    if (code == QXWS_FORM_CODE_MASTER_12MANY)
        if (std::optional<RECT> detail = PF_FormPartnerRect(painter, QXWS_FORM_STYLE_DETAIL_12MANY))
            return RECT{0, 0, width, std::max(detail->top, LONG(0))};
    // In the same window a detail at 120 keeps its top and reaches to 400, so it is 280 high. If
    // it starts below the bottom edge, its height is 0.
    if (code == QXWS_FORM_CODE_DETAIL_MANY21 && PF_FormPartnerRect(painter, QXWS_FORM_STYLE_MASTER_MANY21)) {
        const LONG top = std::max(control->Definition->Y, LONG(0));
        return RECT{0, top, width, std::max(height, top)};
    }
    return RECT{0, 0, width, height / 2};
}

// Does nothing for a flag of 0 or for a style that is not a free form, so a grid keeps the place
// it was given.
void PF_FormRSResize(CQXWS_ControlPainter* painter, CQXWS_Object* control, UINT flag) {
    FormRecord* record = control != nullptr ? control->FormRecord() : nullptr;
    if (flag == 0 || record == nullptr || (record->styleCode & QXWS_FORM_STYLE_FREE) == 0 || painter->PaintedObject == nullptr ||
        control->Definition == nullptr)
        return;
    const RECT room = PF_FormFreeFormRoom(painter, control);
    ControlDefinition* definition = control->Definition;
    // The definition is set first and the window is moved from it, so the two agree.
    definition->X = room.left;
    definition->Y = room.top;
    definition->Width = room.right - room.left;
    definition->Height = room.bottom - room.top;
    SetWindowPos(definition->Window, nullptr, definition->X, definition->Y, definition->Width, definition->Height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    HWND window = definition->Window;
    // Read before the height is changed, because that change marks the syntax as modified.
    char* before = QXRSE_Describe(window, "rowsheet.syntax.modified");
    const std::string format = QXWS_LoadModuleString(QXWS_IDS_FORM_DETAIL_HEIGHT, 64);
    char text[64] = {};
    // The definition counts in pixels while the rowsheet's detail height is in its own units, so
    // the height is converted before it goes into the loaded format.
    wsprintfA(text, format.c_str(), int(QXVM_PixelsToUnits(definition->Height, QXVM_PIXELS_TO_UNITS_Y)));
    PF_UtilModify(window, text);
    // A mere fit to the window must not count as an edit: a rowsheet that was "no" before is set
    // back to "no", and one with real changes keeps its mark.
    if (before != nullptr && lstrcmpiA(before, "no") == 0) QXRSE_FreeText(window, QXRSE_Modify(window, "rowsheet.syntax.modified=no"));
    QXRSE_FreeText(window, before);
}

namespace {

// The style bar shows the font and colours of the object at the rowsheet control's top-left
// corner (the form's own when no object stands there); an object without a face takes the
// bar's. A selection then shows its own on the bar at once.
void LoadStyleBar(CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    // While a new object is being placed, the hit test is told not to look inside the rowsheet.
    const bool placing = painter->MouseMode == QXWS_MOUSE_PLACING;
    CQXWS_Object* corner = QXWS_UtilHitTest(painter, control->Definition->X, control->Definition->Y,
                                             {.noFormObjectLookIn = placing, .noRowsheetObjectLookIn = placing, .visibleOnly = true});
    if (corner != nullptr && corner->Definition != nullptr) {
        ControlDefinition* definition = corner->Definition;
        // The face found is written into the object's definition, not just shown. If the bar has
        // no face either, it is reset and asked once more.
        if (definition->Font->lfFaceName[0] == '\0') {
            definition->Font.Edit([&](LOGFONTA& font) { QXSYS_GetStyleBarFont(painter->Context, painter->Window(), &font); });
            if (definition->Font->lfFaceName[0] == '\0') {
                QXWS_UtilResetStyleBar(painter);
                definition->Font.Edit([&](LOGFONTA& font) { QXSYS_GetStyleBarFont(painter->Context, painter->Window(), &font); });
            }
        }
        const LOGFONTA font = definition->Font;
        QXSYS_SetStyleBarFont(painter->Context, painter->Window(), &font);
        QXSYS_SetStyleBarColor(painter->Context, painter->Window(), QXWS_CMD_STYLE_BAR_BACK_COLOR, definition->BackColor);
        QXSYS_SetStyleBarColor(painter->Context, painter->Window(), QXWS_CMD_STYLE_BAR_TEXT_COLOR, definition->TextColor);
    }
    // With nothing selected the bar keeps the values set above; otherwise the refreshes below
    // replace them with the selection's.
    if (CQXWS_SelectionIterator(painter).Count() == 0) return;
    painter->RefreshStyleBarFont();
    painter->RefreshStyleBarColors();
    painter->RefreshStyleBarBorder();
    painter->RefreshStyleBarAlignment();
}

}  // namespace

// An object that is no form rowsheet, or null, leaves CurrentRowsheet as it was, so form commands
// go on applying to the last rowsheet made current.
void PF_FormRSSetCurrent(CQXWS_ControlPainter* painter, CQXWS_Object* object) {
    CQXWS_FormPainter* form = QXWS_AsFormPainter(painter);
    if (form == nullptr) return;
    if (object != nullptr && (object->AttributeFlags & QXWS_ATTR_FORM_ROWSHEET) != 0 && object->FormRecord() != nullptr &&
        object->Definition != nullptr) {
        form->CurrentRowsheet = object;
        LoadStyleBar(painter, object);
    }
    // An empty selection leaves no current control, even when a rowsheet has just become the
    // current one.
    if (painter->SelectionList != nullptr && painter->SelectionList->first == nullptr) painter->CurrentControl = nullptr;
}

namespace {

// Changed columns: the table part generated anew goes to the current rowsheet (and, in the
// standard grid style, to every form rowsheet), whose objects are then read again.
void RebuildTablePart(CQXWS_FormPainter* painter, const DataSourcePoke& poke, CQXWS_Object* current) {
    const std::optional<std::string> table = PF_FormTableDefinition(painter, poke.Select, poke.Query);
    // Without a table part nothing has been touched yet, and the form does not count as modified.
    if (!table) return;
    painter->Modified = 1;
    const DWORD style = current->FormRecord()->styleCode;
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter)) {
        // The style is compared as a whole code, not by its grid bit, so in the other styles the
        // current control alone is rebuilt.
        if (control != current && style != QXWS_FORM_CODE_GRID) continue;
        FormRecord* record = control->FormRecord();
        // The update settings are taken before the table part is replaced and given back after the
        // objects have been read again.
        FormUpdateSettings* settings = PF_FormSaveUpdateSettings(painter, current, control);
        PF_UtilModify(control->Definition->Window, table->c_str());
        // PF_FormInitRSDesign below marks the rowsheet's syntax as unmodified, so these marks are
        // what carries the change to the next save or run.
        record->modified = record->tempModified = 1;
        PF_FormFreeObjects(painter, record);
        PF_FormInitRSDesign(painter, control);
        PF_FormLoadObjects(painter, control);
        PF_FormRestoreUpdateSettings(painter, settings, 0, TRUE);
    }
}

}  // namespace

// Applies a SELECT that has come back to the current rowsheet, in one of three ways: a full build
// for an empty form, a new table part when the columns changed or a rebuild is asked for, or a
// change of the SELECT text alone. Past the first check the poke's Select and Query are used up
// here, whether or not they were applied.
void PF_FormDDEPoke(CQXWS_ControlPainter* base, DataSourcePoke* poke) {
    CQXWS_FormPainter* painter = QXWS_AsFormPainter(base);
    if (painter == nullptr || poke == nullptr || poke->Select == nullptr) return;
    CQXWS_Object* control = painter->CurrentRowsheet;
    FormRecord* record = control != nullptr ? control->FormRecord() : nullptr;
    // Without a current rowsheet control there is nothing to apply the SELECT to.
    if (record != nullptr && control->Definition != nullptr) {
        // No form objects means the form has not been built yet.
        if (record->objects == nullptr || record->objects->first == nullptr) {
            QXSYS_StatusMessage(painter->Context, g_qxwsProcess.workspaceInstance, QXWS_IDS_FORM_CREATING, 0);
            PF_FormBuild(painter, poke->Select, control, FALSE);
            QXSYS_StatusMessage(painter->Context, g_qxwsProcess.workspaceInstance, QXWS_IDS_READY, 0);
        } else if (poke->ColumnsChanged != 0 || poke->Rebuild != 0) {
            const std::string title = QXWS_LoadModuleString(QXWS_IDS_FORM_CAPTION, 260);
            // The question is asked for changed columns alone; a plain rebuild goes ahead without
            // it. Cancel leaves the rowsheets as they are.
            if (poke->ColumnsChanged == 0 ||
                QXSYS_MessageBoxFmt(painter->Context, painter->Window(), title.c_str(), MB_OKCANCEL | MB_ICONQUESTION,
                                    g_qxwsProcess.workspaceInstance, QXWS_IDS_FORM_QUERY_AFFECTS_FORM) == IDOK)
                RebuildTablePart(painter, *poke, control);
        } else if ((poke->TextOnly != 0 || poke->TextOnlyAgain != 0) && (record->styleCode & QXWS_FORM_MASK_DETAIL) == 0) {
            // The columns are the same, so the form objects stay and nothing is read again. The
            // text goes between double quotes in the modify expression and has to be quoted for
            // that first; a detail's SELECT is left alone.
            std::string select = poke->Select;
            PF_UtilQuoteString(painter, select);
            PF_UtilModify(control->Definition->Window, ("rowsheet.table.select=\"" + select + "\"").c_str());
            painter->Modified = 1;
            record->modified = record->tempModified = 1;
        }
    }
    // The fields are nulled as their contents are freed, so the poke keeps no dangling pointers.
    // This runs without a current rowsheet too.
    QXVM_HeapFree(painter->Heap, std::exchange(poke->Select, nullptr));
    if (poke->Query != nullptr) QXVM_SqlFreeQuery(painter->Heap, std::exchange(poke->Query, nullptr));
    // New columns in a master or a detail can affect what joins the pair, so the join is reset.
    if (record != nullptr && poke->ColumnsChanged != 0 && (record->styleCode & (QXWS_FORM_MASK_MASTER | QXWS_FORM_MASK_DETAIL)) != 0)
        PF_StyleJoinReset(painter);
}
