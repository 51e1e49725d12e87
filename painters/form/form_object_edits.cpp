// The edits of a form's objects handed to the rowsheet that holds them: each fills a Modify
// template of the module's string table with the object's name and values in rowsheet units,
// sends it, and marks the holder's form record changed (and its temporary copy out of date).
#include <cctype>
#include <iterator>
#include <string>
#include <vector>

#include "framework/controls/controls_painter.h"
#include "framework/module/invalidate_arguments.h"
#include "painters/form/form_object_records.h"
#include "painters/form/form_object_style.h"
#include "painters/form/form_painter_pending.h"
#include "painters/form/form_record.h"
#include "painters/form/form_utilities.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxvm/display_units.h"
#include "platform/qxvm/qxvm.h"
#include "resources/string_ids.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/form_object.h"

namespace {

// The record belongs to the rowsheet control that is the object's parent, not to the object. An
// object without a parent gives null, which MarkChanged accepts and the list edits test for.
FormRecord* HolderRecord(const CQXWS_Object* object) {
    return object->ParentObject != nullptr ? object->ParentObject->FormRecord() : nullptr;
}

HWND HolderWindow(const CQXWS_Object* object) {
    const CQXWS_Object* holder = object->ParentObject;
    return holder != nullptr && holder->Definition != nullptr ? holder->Definition->Window : nullptr;
}

// The two flags are cleared apart from each other: PF_FormSaveTempObjects puts tempModified back
// to 0 once it has written a copy and leaves modified as it is.
void MarkChanged(FormRecord* record) {
    if (record == nullptr) return;
    record->modified = 1;
    record->tempModified = 1;
}

// The common way out for the edits of a form object: window and record both come from the parent,
// so the edit marks the form that holds the object. PF_FormRSSetPointer and PF_FormRSSetColor do
// not pass here, because the control they are given is the rowsheet itself.
void Send(const CQXWS_Object* object, const std::string& text) {
    PF_UtilModify(HolderWindow(object), text.c_str());
    MarkChanged(HolderRecord(object));
}

LONG UnitsX(LONG pixels) { return QXVM_PixelsToUnits(pixels, QXVM_PIXELS_TO_UNITS_X); }
LONG UnitsY(LONG pixels) { return QXVM_PixelsToUnits(pixels, QXVM_PIXELS_TO_UNITS_Y); }

bool IsLine(const CQXWS_Object* object) {
    const auto* formObject = dynamic_cast<const CQXWS_FormObject*>(object);
    return formObject != nullptr && formObject->FormObjectKind == QXWS_FORM_OBJECT_LINE;
}

void SendLineEnds(const CQXWS_Object* object, LONG x1, LONG y1) {
    const ControlDefinition& d = *object->Definition;
    const char* n = object->Name();
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_LINE_ENDS, n, int(UnitsX(x1)), n, int(UnitsX(d.Width)), n, int(UnitsY(y1)), n,
                      int(UnitsY(d.Height))));
}

// The order of the list follows the depth of the objects, with the front one at the tail: bringing
// A to the front of A, B, C gives B, C, A. The object leaves its old place first, so that it does
// not stand in the list twice.
void MoveInList(CQXWS_ControlPainter* painter, CQXWS_Object* object, bool toFront) {
    FormRecord* record = HolderRecord(object);
    if (record == nullptr || record->objects == nullptr) return;
    for (void* item = QXVM_ListFirst(record->objects); item != nullptr; item = QXVM_ListNext(record->objects))
        if (item == object) {
            // The removal names no item: it works on the list's current one, which the search has
            // just reached, so nothing may move the list between the match and this call.
            QXVM_ListRemove(record->objects);
            break;
        }
    if (toFront) {
        QXVM_ListAppend(record->objects, object);
    } else {
        // Called for its effect on the list's position, not for its result: the insertion that
        // follows works from the first item.
        QXVM_ListFirst(record->objects);
        QXVM_ListInsert(record->objects, object);
    }
    QXRSE_SetObjectZOrder(HolderWindow(object), object->Name(), 0, toFront ? 1 : 0);
    painter->Modified = 1;
    MarkChanged(record);
}

}  // namespace

// The new position must already be in the definition, in pixels from the top of the band. A line
// goes out with both ends, because sending the first alone would stretch it instead of moving it.
void PF_FormRSObjMove(CQXWS_ControlPainter*, CQXWS_Object* object) {
    if (object->Definition == nullptr) return;
    const ControlDefinition& d = *object->Definition;
    if (IsLine(object)) return SendLineEnds(object, d.X, d.Y);
    const char* n = object->Name();
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_MOVE, n, int(UnitsX(d.X)), n, int(UnitsY(d.Y))));
}

// The position goes along with the size, since pulling the left or top edge changes both.
void PF_FormRSObjResize(CQXWS_ControlPainter*, CQXWS_Object* object) {
    if (object->Definition == nullptr) return;
    const ControlDefinition& d = *object->Definition;
    if (IsLine(object)) return SendLineEnds(object, d.X, d.Y);
    const char* n = object->Name();
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_MOVE_SIZE, n, int(UnitsX(d.X)), n, int(UnitsY(d.Y)), n, int(UnitsX(d.Width)), n,
                      int(UnitsY(d.Height))));
}

// The text escaped as every quoted value is, so that the rowsheet gives it back as typed.
void PF_FormRSObjSetText(CQXWS_ControlPainter* painter, CQXWS_Object* object, ControlDefinition* definition) {
    // A missing text is sent as an empty one, so the rowsheet's old text does not stay behind.
    std::string text = definition != nullptr && definition->Text != nullptr ? definition->Text : "";
    PF_UtilQuoteString(painter, text);
    const char* n = object->Name();
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_TEXT, n, text.c_str()));
    painter->Modified = 1;
}

void PF_FormRSObjSetFont(CQXWS_ControlPainter* painter, CQXWS_Object* object, ControlDefinition* definition) {
    if (definition == nullptr) return;
    const LOGFONTA& font = definition->Font;
    std::string face = font.lfFaceName;
    PF_UtilQuoteString(painter, face);
    const char* n = object->Name();
    // lfPitchAndFamily packs two values that the rowsheet takes apart: 0x22 goes out as family 32
    // and pitch 2, and PF_FormBuildObjectFont joins them again on loading. The height is sent as
    // stored, without UnitsY, because the loader does not keep it in pixels.
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_FONT, n, face.c_str(), n, int(font.lfCharSet), n, int(font.lfHeight), n,
                                     int(font.lfItalic), n, int(font.lfPitchAndFamily & 0xF0), n,
                                     int(font.lfPitchAndFamily & 0x0F), n, int(font.lfWeight), n, int(font.lfUnderline), n,
                                     int(font.lfStrikeOut)));
}

// The pointer's text comes from the control but the window from the definition. The control is
// itself the rowsheet, so its own record is marked and not a parent's.
void PF_FormRSSetPointer(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition) {
    if (definition == nullptr || definition->Window == nullptr) return;
    std::string pointer = control->Pointer() != nullptr ? control->Pointer() : "";
    PF_UtilQuoteString(painter, pointer);
    PF_UtilModify(definition->Window, PF_UtilFillTemplate(QXWS_IDS_FORM_POINTER, pointer.c_str()).c_str());
    MarkChanged(control->FormRecord());
}

// Takes the object out of its form's list and its rowsheet.
void PF_FormRSObjDelete(CQXWS_ControlPainter*, CQXWS_Object* object) {
    // Only the list entry and the rowsheet's object go. The CQXWS_Object is not released here, and
    // its name is still needed for the destroy below.
    FormRecord* record = HolderRecord(object);
    if (record != nullptr && record->objects != nullptr)
        for (void* item = QXVM_ListFirst(record->objects); item != nullptr; item = QXVM_ListNext(record->objects))
            if (item == object) {
                QXVM_ListRemove(record->objects);
                break;
            }
    HWND window = HolderWindow(object);
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_DESTROY, object->Name()));
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
}

void PF_FormRSBringToTop(CQXWS_ControlPainter* painter, CQXWS_Object* object) { MoveInList(painter, object, true); }
void PF_FormRSSendToBack(CQXWS_ControlPainter* painter, CQXWS_Object* object) { MoveInList(painter, object, false); }

namespace {

constexpr unsigned long kTransparentSent = 553648127;  // 0x20FFFFFF with background mode 1
// All bits set, so that an object that is no form object fails the comparisons with the form
// object kinds and the edits that depend on a kind pass it by.
constexpr DWORD kNoKind = ~DWORD{0};

DWORD KindOf(const CQXWS_Object* object) {
    const auto* formObject = dynamic_cast<const CQXWS_FormObject*>(object);
    return formObject != nullptr ? formObject->FormObjectKind : kNoKind;
}

bool IsShape(DWORD kind) {
    return kind == QXWS_FORM_OBJECT_OVAL || kind == QXWS_FORM_OBJECT_RECTANGLE || kind == QXWS_FORM_OBJECT_ROUNDRECT;
}

bool InGrid(const FormRecord* record) { return record != nullptr && (record->styleCode & QXWS_FORM_STYLE_GRID) != 0; }

template <typename Record>
Record* AttributesOf(const ControlDefinition* definition) {
    // The cast is unchecked. The slot holds a different record for each kind, so the caller has to
    // match the kind before asking for one; null means no definition or no record.
    return definition != nullptr ? static_cast<Record*>(definition->Extension1) : nullptr;
}

// Hatch 6 fills with the fill colour on the pen colour; any other hatch draws the pen colour's
// lines on the fill colour.
struct ShapeBrush {
    unsigned long brush, background;
};
// With pen 255 and fill 65280, hatch 6 gives brush 65280 on background 255, and hatch 2 gives
// brush 255 on background 65280.
ShapeBrush BrushOf(const FormShapeRecord& shape) {
    return shape.brushHatch == 6 ? ShapeBrush{shape.fillColor, shape.penColor} : ShapeBrush{shape.penColor, shape.fillColor};
}

// The bit is tested, not the whole value, so a colour that carries it along with other bits also
// goes out as the one transparent value; 255 goes out unchanged.
unsigned long Sent(unsigned long colour) { return (colour & QXWS_FORM_TRANSPARENT) != 0 ? kTransparentSent : colour; }

// Columns, computed fields and texts take their colours from the definition, lines and shapes from
// their attribute record. A line or shape without a record, and an object of another kind, sends
// nothing and marks nothing.
void SendColor(CQXWS_Object* object, const ControlDefinition& definition) {
    const char* n = object->Name();
    const DWORD kind = KindOf(object);
    if (kind == QXWS_FORM_OBJECT_COLUMN || kind == QXWS_FORM_OBJECT_COMPUTED || kind == QXWS_FORM_OBJECT_TEXT) {
        const bool transparent = (definition.BackColor & QXWS_FORM_TRANSPARENT) != 0;
        Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_COLORS, n, static_cast<unsigned long>(definition.TextColor), n,
                                         transparent ? 1UL : 0UL, n, Sent(definition.BackColor)));
    } else if (const auto* line = kind == QXWS_FORM_OBJECT_LINE ? AttributesOf<FormLineRecord>(&definition) : nullptr) {
        Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_PEN_COLOR, n, static_cast<unsigned long>(line->penColor)));
    } else if (const auto* shape = IsShape(kind) ? AttributesOf<FormShapeRecord>(&definition) : nullptr) {
        const ShapeBrush colours = BrushOf(*shape);
        Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_SHAPE_COLORS, n, static_cast<unsigned long>(shape->penColor), n,
                                         Sent(colours.brush), n, Sent(colours.background)));
    }
}

// Every object of the grid's form of the kind, with the grid bit cleared meanwhile so that each
// takes the single object's way; the rowsheet draws nothing until the repaint that follows.
template <typename Apply>
void ForEachOfKind(FormRecord* record, HWND window, DWORD kind, Apply apply) {
    // The bit is set again at the end without a test, so this may run only for a record that
    // InGrid has accepted.
    record->styleCode &= ~QXWS_FORM_STYLE_GRID;
    // Drawing is still off on return; the caller has to call Repaint or the window stays frozen.
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    // The nodes are walked directly, which leaves the list's current position alone. The end is
    // known by the last node and not by a null next, so the callback must not add or remove items.
    for (QXVM_ListNode* node = record->objects != nullptr ? record->objects->first : nullptr; node != nullptr;
         node = node == record->objects->last ? nullptr : node->next) {
        auto* item = static_cast<CQXWS_Object*>(node->item);
        if (KindOf(item) == kind && item->Definition != nullptr) apply(item);
    }
    record->styleCode |= QXWS_FORM_STYLE_GRID;
}

// Drawing has to be on again before the window is invalidated, as WM_SETREDRAW does not repaint
// what was missed meanwhile. UpdateWindow then paints at once instead of when the queue runs
// empty.
void Repaint(HWND window) {
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(window, kWholeClientArea, kEraseBackground);
    UpdateWindow(window);
}

// The object keeps the border as one digit character, the form in which the loader stores it, so
// code 5 becomes '5' and only codes 0 to 9 fit.
void SendBorder(CQXWS_Object* object, int code) {
    if (auto* formObject = dynamic_cast<CQXWS_FormObject*>(object)) formObject->Border = static_cast<char>('0' + code);
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_BORDER, object->Name(), code));
}

}  // namespace

void PF_FormRSObjSetAlignment(CQXWS_ControlPainter*, CQXWS_Object* object) {
    // Right alignment wins when both flags are set.
    const int alignment = (object->AttributeFlags & QXWS_ATTR_ALIGN_RIGHT) != 0    ? 1
                          : (object->AttributeFlags & QXWS_ATTR_ALIGN_CENTER) != 0 ? 2
                                                                                   : 0;
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_ALIGNMENT, object->Name(), alignment));
}

void PF_FormRSObjSetBorder(CQXWS_ControlPainter*, CQXWS_Object* object, int code) {
    FormRecord* record = HolderRecord(object);
    if (!InGrid(record)) return SendBorder(object, code);
    HWND window = HolderWindow(object);
    ForEachOfKind(record, window, KindOf(object), [&](CQXWS_Object* item) { SendBorder(item, code); });
    Repaint(window);
}

void PF_FormRSObjSetColor(CQXWS_ControlPainter*, CQXWS_Object* object, ControlDefinition* definition) {
    if (definition == nullptr) return;
    FormRecord* record = HolderRecord(object);
    if (!InGrid(record)) return SendColor(object, *definition);
    HWND window = HolderWindow(object);
    const DWORD kind = KindOf(object);
    // Both colours are copied before the loop, since the definition passed in may be one of those
    // it writes to. Each item's own definition is filled before SendColor, which reads the colours
    // from there.
    const DWORD background = definition->BackColor;
    const DWORD text = definition->TextColor;
    ForEachOfKind(record, window, kind, [&](CQXWS_Object* item) {
        item->Definition->BackColor = background;
        item->Definition->TextColor = text;
        SendColor(item, *item->Definition);
    });
    // A transparent background is no colour a band could take, so the band keeps its own. A text
    // passes its colour to the header, any other kind to the detail band and the grid.
    if ((background & QXWS_FORM_TRANSPARENT) == 0) {
        const auto colour = static_cast<unsigned long>(background);
        if (kind == QXWS_FORM_OBJECT_TEXT) {
            Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_HEADER_COLOR, colour));
        } else {
            Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_DETAIL_COLOR, colour));
            Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_GRID_COLOR, colour));
        }
    }
    Repaint(window);
}

void PF_FormRSObjSetFill(CQXWS_ControlPainter*, CQXWS_Object* object, ControlDefinition* definition, int pattern) {
    auto* shape = IsShape(KindOf(object)) ? AttributesOf<FormShapeRecord>(definition) : nullptr;
    if (shape == nullptr) return;
    static constexpr LONG kHatches[] = {6, 0, 2, 4, 1, 3, 5};
    // Pattern 0 becomes hatch 6, pattern 3 hatch 4 and pattern 4 hatch 1; 7 lies past the table
    // and is stored as 7. The hatch must be stored before BrushOf runs, because it decides which
    // colour is the brush.
    shape->brushHatch = pattern >= 0 && pattern < LONG(std::size(kHatches)) ? kHatches[pattern] : pattern;
    const ShapeBrush colours = BrushOf(*shape);
    const char* n = object->Name();
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_FILL, n, int(shape->brushHatch), n, colours.brush, n, colours.background));
}

void PF_FormRSObjSetInvert(CQXWS_ControlPainter*, CQXWS_Object* object, ControlDefinition* definition, int invert) {
    auto* picture = KindOf(object) == QXWS_FORM_OBJECT_PICTURE ? AttributesOf<FormPictureRecord>(definition) : nullptr;
    if (picture == nullptr) return;
    // The record keeps the number as given while the rowsheet gets 0 or 1: 5 is stored as 5 and
    // sent as 1.
    picture->invert = invert;
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_INVERT, object->Name(), invert != 0 ? 1 : 0));
}

void PF_FormRSObjSetLineStyle(CQXWS_ControlPainter*, CQXWS_Object* object, ControlDefinition* definition, int style, int width) {
    const DWORD kind = KindOf(object);
    if (auto* line = kind == QXWS_FORM_OBJECT_LINE ? AttributesOf<FormLineRecord>(definition) : nullptr) {
        line->penStyle = style;
        line->penWidth = width;
    } else if (auto* shape = IsShape(kind) ? AttributesOf<FormShapeRecord>(definition) : nullptr) {
        shape->penStyle = style;
        shape->penWidth = width;
    }
    const char* n = object->Name();
    // The width goes through the horizontal scale, the one the loader uses to turn it into pixels.
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_LINE_STYLE, n, style, n, int(UnitsX(width))));
}

// The file name is escaped like every quoted value, so that a quote in it cannot end the value.
void PF_FormRSObjSetPicture(CQXWS_ControlPainter* painter, CQXWS_Object* object, ControlDefinition* definition,
                            const char* fileName) {
    auto* picture = KindOf(object) == QXWS_FORM_OBJECT_PICTURE ? AttributesOf<FormPictureRecord>(definition) : nullptr;
    if (picture == nullptr) return;
    // The copy is made before the old name is freed: a failed allocation then leaves the picture
    // as it was, and the caller may pass the record's own text.
    char* copy = QXVM_HeapStrDup(painter->Heap, fileName != nullptr ? fileName : "", 0);
    if (copy == nullptr) return;
    if (picture->fileName != nullptr) QXVM_HeapFree(painter->Heap, picture->fileName);
    picture->fileName = copy;
    std::string quoted = copy;
    PF_UtilQuoteString(painter, quoted);
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_PICTURE_FILE, object->Name(), quoted.c_str()));
    painter->Modified = 1;
}

void PF_FormRSSetColor(CQXWS_ControlPainter*, CQXWS_Object* control, ControlDefinition* definition) {
    if (definition == nullptr || definition->Window == nullptr) return;
    PF_UtilModify(definition->Window,
                  PF_UtilFillTemplate(QXWS_IDS_FORM_ROWSHEET_COLOR, static_cast<unsigned long>(definition->BackColor)).c_str());
    MarkChanged(control->FormRecord());
}

// Both switches are zeroed first, so they hold 0 on every early return. Either pointer may be null
// when the caller does not want that switch.
DWORD PF_FormRSObjGetEdit(CQXWS_ControlPainter*, CQXWS_Object* column, DWORD* overrideEdit, DWORD* required) {
    if (overrideEdit != nullptr) *overrideEdit = 0;
    if (required != nullptr) *required = 0;
    HWND window = HolderWindow(column);
    const std::string n = column->Name();
    // Three questions in one call, parted by tabs; the answers are taken in the same order, one to
    // a line.
    char* answer = QXRSE_Describe(window, (n + ".edit.style\t" + n + ".criteria.override_edit\t" + n + ".criteria.required").c_str());
    if (answer == nullptr) return 0;
    std::string values = answer;
    QXRSE_FreeText(window, answer);
    // The cast to unsigned char is needed because tolower is undefined for a negative char.
    for (char& c : values) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<std::string> parts;
    // "edit\nno\nyes" gives three parts. A text without a line break still gives one, so parts[0]
    // exists even for an empty answer.
    for (size_t start = 0;;) {
        const size_t end = values.find('\n', start);
        parts.push_back(values.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const std::string& style = parts[0];
    DWORD code = 0;
    if (!style.empty()) {
        // A few letters are enough to tell the styles apart: "ddlb" has an l in third place and
        // gives 2, while "ddrs" gives 16; "edit" has four letters and gives 1, while the longer
        // "editmask" gives 32. Another first letter leaves 0.
        switch (style[0]) {
        case 'c': code = 4; break;
        case 'd': code = style.size() > 2 && style[2] == 'l' ? 2 : 16; break;
        case 'e': code = style.size() > 4 ? 32 : 1; break;
        case 'r': code = 8; break;
        }
    }
    if (parts.size() > 1 && overrideEdit != nullptr) *overrideEdit = !parts[1].empty() && parts[1][0] == 'y' ? 1 : 0;
    if (parts.size() > 2 && required != nullptr) *required = !parts[2].empty() && parts[2][0] == 'y' ? 1 : 0;
    return code;
}
