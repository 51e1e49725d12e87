/*
 * Adds the extra entries of a column or computed field to the property list and sends changed
 * values to the rowsheet as Modify text. Describing must come first: for a column it keeps the
 * validation entries on the object, and applying and editing recognise them by comparing pointers.
 * A computed field's Expression entry is recognised by its name instead. Edit style and display
 * format are passed on to the column edit style functions and to the functions working on the
 * object's Formats.
 */
#include "painters/form/column_properties.h"

#include "framework/module/com_helpers.h"
#include "painters/form/column_edit_styles.h"
#include "painters/form/form_property_entries.h"
#include "painters/form/form_utilities.h"
#include "platform/qxrse/qxrse.h"
#include "painters/form/form_object_classes.h"

#include <string>

namespace {

constexpr char kValidationName[] = "Validation";
constexpr char kValidationDescription[] =
    "DataType=string\tGroup=Validation\tOrder=0\tStyle=EditDialog\tLabel=Validation Expression\tHelp=";
constexpr char kValidationMessageName[] = "ValidationMsg";
constexpr char kValidationMessageDescription[] =
    "DataType=string\tGroup=Validation\tOrder=0\tStyle=Edit\tLabel=Validation Message\tHelp=";
constexpr char kFormatName[] = "Format";
constexpr char kComputeFormatDescription[] =
    "DataType=string\tGroup=Format\tOrder=0\tStyle=EditMenu\tReplaceSel=true\tLabel=Format\tItems=%s";
constexpr char kExpressionName[] = "Expression";
constexpr char kLacking[] = "?";

// The rowsheet's value of the object's attribute named as the entry is; "?" shows as empty.
void ShowAttribute(const CQXWS_FormObject* object, IQXWS_PropertyEntry* entry) {
    if (entry == nullptr) return;
    // An object named price and the entry Validation ask for "price.Validation".
    const std::string expression = std::string(object->Name()) + "." + PF_EntryName(entry);
    char* answer = QXRSE_Describe(PF_HoldingRowsheet(object), expression.c_str());
    // Null is tested first because a std::string cannot be built from it. The value is a copy,
    // since the answer is freed on the next line.
    const std::string value = answer != nullptr && std::string(answer) != kLacking ? answer : "";
    QXRSE_FreeText(PF_HoldingRowsheet(object), answer);
    entry->SetText(QX_MakeString(value).Get());
}

// Sends "object.attribute='value'" with the value quoted; the rowsheet's answer is not read.
void SendAttribute(const CQXWS_FormObject* object, const std::string& attribute, std::string value) {
    // Quoting changes the string in place, so value is taken by copy. Object total, attribute
    // Expression and value a+b give total.Expression='a+b'.
    PF_UtilQuoteString(object->Painter(), value);
    const std::string text = std::string(object->Name()) + "." + attribute + "='" + value + "'";
    QXRSE_FreeText(PF_HoldingRowsheet(object), QXRSE_Modify(PF_HoldingRowsheet(object), text.c_str()));
}

// The expression dialog over the entry's value; true with the confirmed text sent to the
// rowsheet and shown by the entry.
template <typename Dialog>
bool EditInDialog(const CQXWS_FormObject* object, IQXWS_PropertyEntry* entry, Dialog dialog) {
    const HWND rowsheet = PF_HoldingRowsheet(object);
    const std::string start = PF_EntryText(entry);
    char* text = const_cast<char*>(start.c_str());
    // The dialog may point text at another string. Any result but 0 counts as not confirmed, and
    // then neither the rowsheet nor the entry changes.
    if (dialog(rowsheet, GetParent(rowsheet), object->Name(), &text, 1) != 0) return false;
    const std::string confirmed = text != nullptr ? text : "";
    // Compares pointers, not contents: start owns its own buffer, so only a string the dialog
    // supplied is freed, and only once it has been copied.
    if (text != start.c_str()) QXRSE_FreeText(rowsheet, text);
    SendAttribute(object, PF_EntryName(entry), confirmed);
    entry->SetText(QX_MakeString(confirmed).Get());
    return true;
}

}  // namespace

void PF_DescribeFieldProperties(CQXWS_FormColumnObject* column, IQXWS_PropertyList* list, BOOL severalSelected) {
    if (column == nullptr || severalSelected) return;
    column->ValidationEntry = PF_AddPropertyEntry(list, kValidationName, kValidationDescription);
    column->ValidationMessageEntry = PF_AddPropertyEntry(list, kValidationMessageName, kValidationMessageDescription);
    ShowAttribute(column, column->ValidationEntry.Get());
    ShowAttribute(column, column->ValidationMessageEntry.Get());
    PF_DescribeColumnEditStyle(column, list);
    // Format is looked up, not added, because the column's collection already supplies it.
    // PF_DATA_TYPE_OF_COLUMN makes PF_UtilGetFormatInfo ask the rowsheet for the column's data
    // type.
    PF_DescribeFormatEntries(column->Formats, column, list, PF_FindPropertyEntry(list, kFormatName), PF_DATA_TYPE_OF_COLUMN,
                             column->GetFormatKind());
}

void PF_ApplyFieldProperty(CQXWS_FormColumnObject* column, IQXWS_PropertyList*, IQXWS_PropertyEntry* entry,
                            BOOL severalSelected) {
    // Without the null test, a null entry would equal a validation entry that was never filled.
    if (column == nullptr || entry == nullptr) return;
    // The edit style is offered the entry first and reports nothing back, so the tests below run
    // whether or not it took it.
    PF_ApplyColumnEditStyle(column, entry, severalSelected);
    if (entry == column->ValidationEntry.Get() || entry == column->ValidationMessageEntry.Get()) {
        SendAttribute(column, PF_EntryName(entry), PF_EntryText(entry));
        return;
    }
    PF_ApplyFormatEntry(column->Formats, entry);
}

void PF_EditFieldProperty(CQXWS_FormColumnObject* column, IQXWS_PropertyEntry* entry) {
    if (column == nullptr || entry == nullptr) return;
    if (entry == column->ValidationEntry.Get() || entry == column->ValidationMessageEntry.Get())
        EditInDialog(column, entry, QXRSE_EditExpressionDialog);
    PF_EditColumnEditStyle(column, entry);
}

void PF_DescribeFieldProperties(CQXWS_FormComputeObject* compute, IQXWS_PropertyList* list, BOOL severalSelected) {
    if (compute == nullptr || severalSelected) return;
    if (auto expression = PF_FindPropertyEntry(list, kExpressionName)) ShowAttribute(compute, expression.Get());
    // The 0 is stored as the data type unchanged; a computed field has no column number to look a
    // type up by. Here the Format entry is added to the list.
    PF_DescribeFormatEntries(compute->Formats, compute, list, PF_AddPropertyEntry(list, kFormatName, kComputeFormatDescription),
                             0, compute->GetFormatKind());
}

void PF_ApplyFieldProperty(CQXWS_FormComputeObject* compute, IQXWS_PropertyList*, IQXWS_PropertyEntry* entry, BOOL) {
    if (compute == nullptr || entry == nullptr) return;
    if (PF_EntryName(entry) == kExpressionName) {
        SendAttribute(compute, kExpressionName, PF_EntryText(entry));
        return;
    }
    PF_ApplyFormatEntry(compute->Formats, entry);
}

void PF_EditFieldProperty(CQXWS_FormComputeObject* compute, IQXWS_PropertyEntry* entry) {
    if (compute == nullptr || PF_EntryName(entry) != kExpressionName) return;
    // A cancelled dialog leaves menu and sample as they were. After a confirmed one they are
    // rebuilt from the stored Formats, without describing the field again.
    if (EditInDialog(compute, entry, QXRSE_EditComputeExpression)) PF_ShowFormatEntries(compute->Formats);
}
