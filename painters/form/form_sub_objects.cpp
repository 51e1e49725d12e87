// The form painter's answer to what the shared layers ask of sub-objects (framework/controls/
// sub_objects.h): its rowsheet controls are the holders, each with its FormRecord; the form
// objects are the sub-objects. Each answer reads the record or hands the call to the form
// painter's own operation.
#include "framework/controls/sub_objects.h"

#include <algorithm>
#include <iterator>

#include "framework/controls/controls_painter.h"
#include "framework/controls/selection.h"
#include "framework/painter/command_ids.h"
#include "painters/form/form_object_places.h"
#include "painters/form/form_objects.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_painter_pending.h"
#include "painters/form/form_record.h"
#include "painters/form/form_rowsheets.h"
#include "platform/qxsql/qxsql.h"
#include "surface/objects/form_object.h"

namespace {

// The tools that place a form object in the current rowsheet control.
constexpr UINT kFormTools[] = {QXWS_CMD_TOOL_LINE,          QXWS_CMD_TOOL_OVAL,      QXWS_CMD_TOOL_RECTANGLE,
                               QXWS_CMD_TOOL_ROUNDRECTANGLE, QXWS_CMD_TOOL_STATICTEXT, QXWS_CMD_TOOL_PICTURE,
                               QXWS_CMD_TOOL_COMPUTED_FIELD, QXWS_CMD_TOOL_COLUMN};

// SampleRows hands this count to the shared layers; nothing else in the form's answers depends on
// it.
constexpr int kFormSampleRows = 15;

// Walks a list up to its last node instead of trusting that node's next pointer to be null; a null
// list counts as empty. The next pointer is read after the visit, so a visitor must not free the
// node it is given. A visitor cannot end the walk early, so callers that want one answer guard
// against later items themselves. Items are cast unchecked: the list must hold CQXWS_Object
// pointers.
template <typename Visit>
void ForEachItem(QXVM_LIST list, Visit visit) {
    if (list == nullptr) return;
    for (QXVM_ListNode* node = list->first; node != nullptr; node = node == list->last ? nullptr : node->next)
        visit(static_cast<CQXWS_Object*>(node->item));
}

// Keeps no data of its own: each answer comes from the holder's FormRecord, from the painter
// passed in, or from the form painter's functions. That is why all methods are const and one
// instance can serve every form painter. A holder is recognised by having a record, so a control
// without one simply has no sub-objects, no layout and no kept syntax.
class CQXWS_FormSubObjects final : public CQXWS_SubObjects {
public:
    bool Registered() const override { return true; }

    bool HasRecord(const CQXWS_Object* holder) const override { return holder != nullptr && holder->FormRecord() != nullptr; }
    // The list still belongs to the record. Null means no holder or no record, and ForEachItem
    // accepts it, so callers need not test first.
    QXVM_LIST ObjectsOf(const CQXWS_Object* holder) const override {
        return holder != nullptr && holder->FormRecord() != nullptr ? holder->FormRecord()->objects : nullptr;
    }
    // Only the free and grid bits decide; master and detail bits are ignored. Code 5 (1 | 4, a
    // one-to-many master) gives Free, code 18 (2 | 16, its detail) gives Grid, and a record with
    // code 0 gives None.
    QXWS_SubObjectLayout LayoutOf(const CQXWS_Object* holder) const override {
        const FormRecord* record = holder != nullptr ? holder->FormRecord() : nullptr;
        if (record == nullptr) return QXWS_SubObjectLayout::None;
        if ((record->styleCode & QXWS_FORM_STYLE_FREE) != 0) return QXWS_SubObjectLayout::Free;
        if ((record->styleCode & QXWS_FORM_STYLE_GRID) != 0) return QXWS_SubObjectLayout::Grid;
        return QXWS_SubObjectLayout::None;
    }
    // Both flags are set together because they are answered by different writes: one by storing
    // the rowsheet, the other by writing its temporary entry. Setting only one would let the other
    // copy go stale.
    void MarkModified(CQXWS_Object* holder) const override {
        if (FormRecord* record = holder != nullptr ? holder->FormRecord() : nullptr)
            record->modified = record->tempModified = 1;
    }
    // Null both for a painter that is no form painter and for a form without a current rowsheet
    // control.
    CQXWS_Object* CurrentHolder(CQXWS_ControlPainter* painter) const override {
        CQXWS_FormPainter* form = QXWS_AsFormPainter(painter);
        return form != nullptr ? form->CurrentRowsheet : nullptr;
    }
    void SetCurrentHolder(CQXWS_ControlPainter* painter, CQXWS_Object* control) const override {
        PF_FormRSSetCurrent(painter, control);
    }
    // Looks through the form objects of every control on the painter, so a name counts as taken
    // across all rowsheets of the form, not just within one. The comparison ignores case: "Total"
    // is taken if "total" exists. The controls' own names are not compared. A null name is never
    // taken.
    bool NameTaken(CQXWS_ControlPainter* painter, const char* name) const override {
        if (name == nullptr) return false;
        bool taken = false;
        // Controls that hold no record yield a null list and are passed over. Once a match is
        // found, the short-circuit skips the remaining comparisons, though the walk goes on.
        ForEachItem(painter->ControlList, [&](CQXWS_Object* control) {
            ForEachItem(ObjectsOf(control), [&](CQXWS_Object* object) { taken = taken || lstrcmpiA(object->Name(), name) == 0; });
        });
        return taken;
    }
    // The header text of a column of a grid form: the first text of the form's objects with the
    // column's X that stands in band 1.
    CQXWS_Object* CompanionOf(CQXWS_Object* entry) const override {
        // The cast gives null for a null entry or another class of object, and that is tested
        // first, so entry is only dereferenced for its parent when it is a real form object.
        auto* column = dynamic_cast<CQXWS_FormObject*>(entry);
        if (column == nullptr || column->FormObjectKind != QXWS_FORM_OBJECT_COLUMN || column->Definition == nullptr ||
            LayoutOf(entry->ParentObject) != QXWS_SubObjectLayout::Grid)
            return nullptr;
        CQXWS_Object* header = nullptr;
        // The X values must be equal, with no tolerance: a column at X 100 finds a band 1 text at
        // 100 but not one at 101. Code that moves a column must therefore look up its header
        // before changing X, or the pair no longer matches. The null test on header keeps the
        // first match in list order, the backmost one.
        ForEachItem(ObjectsOf(entry->ParentObject), [&](CQXWS_Object* object) {
            auto* text = dynamic_cast<CQXWS_FormObject*>(object);
            if (header == nullptr && text != nullptr && text->FormObjectKind == QXWS_FORM_OBJECT_TEXT &&
                text->FormObjectBand == 1 && text->Definition != nullptr && text->Definition->X == column->Definition->X)
                header = text;
        });
        return header;
    }

    POINT Origin(CQXWS_ControlPainter* painter, const CQXWS_Object* object) const override {
        return PF_FormObjectOrigin(painter, object);
    }
    RECT SurfaceRect(CQXWS_ControlPainter* painter, const CQXWS_Object* object) const override {
        return PF_FormObjectSurfaceRect(painter, object);
    }
    RECT WindowRect(const CQXWS_Object* object) const override { return PF_FormObjectWindowRect(object); }
    LONG BandTop(const CQXWS_Object* object) const override { return PF_FormObjectBandTop(object); }

    // Position and size are both passed on, in that order, whichever of them changed; the caller
    // need not say which.
    void Placed(CQXWS_ControlPainter* painter, CQXWS_Object* object) const override {
        PF_FormRSObjMove(painter, object);
        PF_FormRSObjResize(painter, object);
    }
    void TextChanged(CQXWS_ControlPainter* painter, CQXWS_Object* object, ControlDefinition* definition) const override {
        PF_FormRSObjSetText(painter, object, definition);
    }
    void Removed(CQXWS_ControlPainter* painter, CQXWS_Object* object) const override { PF_FormRSObjDelete(painter, object); }
    void BroughtToFront(CQXWS_ControlPainter* painter, CQXWS_Object* object) const override {
        PF_FormRSBringToTop(painter, object);
    }
    void SentToBack(CQXWS_ControlPainter* painter, CQXWS_Object* object) const override {
        PF_FormRSSendToBack(painter, object);
    }
    CQXWS_Object* LoadNamed(CQXWS_ControlPainter* painter, CQXWS_Object* holder, const char* name) const override {
        return PF_FormLoadNamedObject(painter, holder, name);
    }

    // This is the record's own pointer, not a copy, so the caller must not free it or keep it
    // beyond the record.
    char* KeptSyntax(const CQXWS_Object* holder) const override {
        return holder != nullptr && holder->FormRecord() != nullptr ? holder->FormRecord()->keptSyntax : nullptr;
    }
    void PointerChanged(CQXWS_ControlPainter* painter, CQXWS_Object* holder, ControlDefinition* definition) const override {
        PF_FormRSSetPointer(painter, holder, definition);
    }
    // Flag 0 attaches the record without reading the rowsheet's objects; that takes flag 1.
    bool Load(CQXWS_ControlPainter* painter, CQXWS_Object* control) const override {
        return PF_FormRSLoad(painter, control, 0) != FALSE;
    }
    // The holder must not be null here, unlike in the queries above; a holder without a record is
    // left alone.
    void Free(CQXWS_ControlPainter* painter, CQXWS_Object* holder) const override {
        if (FormRecord* record = holder->FormRecord()) PF_FormRSFree(painter, record);
    }
    void Fit(CQXWS_ControlPainter* painter, CQXWS_Object* holder) const override { PF_FormRSResize(painter, holder, 1); }
    int SampleRows() const override { return kFormSampleRows; }

    void ApplyTabOrder(CQXWS_ControlPainter* painter) const override { PF_FormRSSetTabOrder(painter); }

    // False means the tool is none of the form's and nothing was touched, so the caller can still
    // handle the click. For a form tool the old selection is dropped before the object is created.
    // The tool is not passed to PF_FormRSControlCreate, and true reports that the click was taken,
    // not that an object was made.
    bool PlaceWithTool(CQXWS_ControlPainter* painter, UINT tool, UINT keyFlags, LPARAM point) const override {
        if (std::find(std::begin(kFormTools), std::end(kFormTools), tool) == std::end(kFormTools)) return false;
        QXWS_UtilDeselectAll(painter, FALSE);
        PF_FormRSControlCreate(painter, keyFlags, point);
        return true;
    }
    void ShowHolderAttributes(CQXWS_ControlPainter* painter) const override { PF_FormRSSetStyle(painter); }
    void SelectAction(CQXWS_ControlPainter* painter) const override { PF_FormRSSetAction(painter); }
    // A form takes only the SELECT the SQL painter answers, into its current rowsheet control.
    bool TakeSelect(CQXWS_ControlPainter* painter, QXVM_SharedTextData* data) const override {
        // The type must be checked before the cast, since only a SELECT result has a Poke to
        // reach. Other data is ignored yet still answered with true. PF_FormDDEPoke frees the
        // poke's SELECT and query, so they must not be used afterwards.
        if (data->Type == QXSQL_SHARED_SELECT) PF_FormDDEPoke(painter, &reinterpret_cast<QXSQL_SelectResult*>(data)->Poke);
        return true;
    }

    void Opened(CQXWS_ControlPainter* painter) const override { PF_FormAttachPropertyCollections(painter); }
    // First half of a save: it gathers the entries, and Stored must follow only once they are in
    // the library, because it marks the rowsheets as unchanged. On false the user has already seen
    // a message box.
    bool StoredEntries(CQXWS_ControlPainter* painter, const char* library, bool all,
                       std::vector<qxvm::LibraryEntry>& entries) const override {
        return PF_FormRSEntries(painter, library, all ? TRUE : FALSE, entries) != FALSE;
    }
    void Stored(CQXWS_ControlPainter* painter) const override { PF_FormRSStored(painter); }
};

}  // namespace

// Built on the first call and shared from then on; callers keep the reference and never delete it.
const CQXWS_SubObjects& QXWS_FormSubObjects() {
    static const CQXWS_FormSubObjects kForm;
    return kForm;
}
