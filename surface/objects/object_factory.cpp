/*
 * Turns a class's type code into a new design-time object. A constant table sorted by code pairs
 * each code with a create function, and a chain of temporary overrides is asked before it.
 * QXWS_CreateObjectForType gets the function from QXWS_FindObjectCreator and calls it with the
 * container. The head of the override chain is the only thing here that changes at run time; the
 * table is fixed when compiling. A new class needs its header here and a row at the place its code
 * sorts to.
 */
#include "surface/objects/object_factory.h"

#include "surface/objects/check_box_object.h"
#include "surface/objects/command_button_object.h"
#include "surface/objects/custom_class_object.h"
#include "surface/objects/draw_objects.h"
#include "surface/objects/drop_down_list_box_objects.h"
#include "surface/objects/edit_mask_object.h"
#include "surface/objects/edit_objects.h"
#include "surface/objects/graph_object.h"
#include "surface/objects/group_box_object.h"
#include "surface/objects/list_box_objects.h"
#include "surface/objects/list_view_object.h"
#include "surface/objects/nonvisual_classes.h"
#include "surface/objects/object_creators.h"
#include "surface/objects/ole_control_objects.h"
#include "surface/objects/picture_objects.h"
#include "surface/objects/range_objects.h"
#include "surface/objects/rich_text_edit_object.h"
#include "surface/objects/rowsheet_control_object.h"
#include "surface/objects/radio_button_object.h"
#include "surface/objects/static_text_objects.h"
#include "surface/objects/system_objects.h"
#include "surface/objects/tab_object.h"
#include "surface/objects/tree_view_object.h"
#include "surface/objects/user_object.h"
#include "surface/objects/window_object.h"

#include <algorithm>
#include <iterator>

namespace {

// One table entry. typeCode is the key for both the order check and the binary search, and several
// rows may name the same create function.
struct FactoryRow {
    WORD typeCode;
    QXWS_ObjectCreator create;
};

// By type code, ascending; the three horizontal/vertical pairs and the two exception codes
// share one create function.
constexpr FactoryRow kFactory[] = {
    {QXVM_CLASS_NONVISUALOBJECT, &QXWS_MakeObject<CQXWS_CustomClassObject>},
    {QXVM_CLASS_USEROBJECT, &QXWS_MakeObject<CQXWS_UserObjectObject>},
    {QXVM_CLASS_APPLICATION, &QXWS_MakeObject<CQXWS_ApplicationObject>},
    {QXVM_CLASS_ROWSHEET, &QXWS_MakeObject<CQXWS_RowSheetControlObject>},
    {QXVM_CLASS_DATASTORE, &QXWS_MakeObject<CQXWS_DataStoreObject>},
    {QXVM_CLASS_WINDOW, &QXWS_MakeObject<CQXWS_WindowObject>},
    {QXVM_CLASS_TRANSACTION, &QXWS_MakeObject<CQXWS_TransactionObject>},
    {QXVM_CLASS_DYNAMICDESCRIPTIONAREA, &QXWS_MakeObject<CQXWS_DynamicDescriptionAreaObject>},
    {QXVM_CLASS_DYNAMICSTAGINGAREA, &QXWS_MakeObject<CQXWS_DynamicStagingAreaObject>},
    {QXVM_CLASS_ERROR, &QXWS_MakeObject<CQXWS_ErrorObject>},
    {QXVM_CLASS_MESSAGE, &QXWS_MakeObject<CQXWS_MessageObject>},
    {QXVM_CLASS_MAILSESSION, &QXWS_MakeObject<CQXWS_MailSessionObject>},
    {QXVM_CLASS_PIPELINE, &QXWS_MakeObject<CQXWS_PipelineObject>},
    {QXVM_CLASS_OLEOBJECT, &QXWS_MakeObject<CQXWS_OleObjectObject>},
    {QXVM_CLASS_OLESTORAGE, &QXWS_MakeObject<CQXWS_OleStorageObject>},
    {QXVM_CLASS_OLESTREAM, &QXWS_MakeObject<CQXWS_OleStreamObject>},
    {QXVM_CLASS_OLETXNOBJECT, &QXWS_MakeObject<CQXWS_OleTxnObjectObject>},
    {QXVM_CLASS_PICTURE, &QXWS_MakeObject<CQXWS_PictureObject>},
    {QXVM_CLASS_STATICTEXT, &QXWS_MakeObject<CQXWS_StaticTextObject>},
    {QXVM_CLASS_CHECKBOX, &QXWS_MakeObject<CQXWS_CheckBoxObject>},
    {QXVM_CLASS_COMMANDBUTTON, &QXWS_MakeObject<CQXWS_CommandButtonObject>},
    {QXVM_CLASS_SYSCLASS16521, &QXWS_MakeObject<CQXWS_Type16521Object>},
    {QXVM_CLASS_DROPDOWNLISTBOX, &QXWS_MakeObject<CQXWS_DropDownListBoxObject>},
    {QXVM_CLASS_DROPDOWNPICTURELISTBOX, &QXWS_MakeObject<CQXWS_DropDownPictureListBoxObject>},
    {QXVM_CLASS_GRAPH, &QXWS_MakeObject<CQXWS_GraphObject>},
    {QXVM_CLASS_GROUPBOX, &QXWS_MakeObject<CQXWS_GroupBoxObject>},
    {QXVM_CLASS_HPROGRESSBAR, &QXWS_MakeObject<CQXWS_ProgressBarObject>},
    {QXVM_CLASS_HSCROLLBAR, &QXWS_MakeObject<CQXWS_ScrollBarObject>},
    {QXVM_CLASS_HTRACKBAR, &QXWS_MakeObject<CQXWS_TrackBarObject>},
    {QXVM_CLASS_LINE, &QXWS_MakeObject<CQXWS_LineObject>},
    {QXVM_CLASS_LISTBOX, &QXWS_MakeObject<CQXWS_ListBoxObject>},
    {QXVM_CLASS_PICTURELISTBOX, &QXWS_MakeObject<CQXWS_PictureListBoxObject>},
    {QXVM_CLASS_LISTVIEW, &QXWS_MakeObject<CQXWS_ListViewObject>},
    {QXVM_CLASS_MENU, &QXWS_MakeObject<CQXWS_MenuObject>},
    {QXVM_CLASS_MULTILINEEDIT, &QXWS_MakeObject<CQXWS_MultiLineEditObject>},
    {QXVM_CLASS_OVAL, &QXWS_MakeObject<CQXWS_OvalObject>},
    {QXVM_CLASS_OLECONTROL, &QXWS_MakeObject<CQXWS_OleControlObject>},
    {QXVM_CLASS_OLECUSTOMCONTROL, &QXWS_MakeObject<CQXWS_OleCustomControlObject>},
    {QXVM_CLASS_RADIOBUTTON, &QXWS_MakeObject<CQXWS_RadioButtonObject>},
    {QXVM_CLASS_RECTANGLE, &QXWS_MakeObject<CQXWS_RectangleObject>},
    {QXVM_CLASS_RICHTEXTEDIT, &QXWS_MakeObject<CQXWS_RichTextEditObject>},
    {QXVM_CLASS_ROUNDRECTANGLE, &QXWS_MakeObject<CQXWS_RoundRectangleObject>},
    {QXVM_CLASS_SINGLELINEEDIT, &QXWS_MakeObject<CQXWS_SingleLineEditObject>},
    {QXVM_CLASS_STATICHYPERLINK, &QXWS_MakeObject<CQXWS_StaticHyperLinkObject>},
    {QXVM_CLASS_TAB, &QXWS_MakeObject<CQXWS_TabObject>},
    {QXVM_CLASS_TREEVIEW, &QXWS_MakeObject<CQXWS_TreeViewObject>},
    {QXVM_CLASS_VPROGRESSBAR, &QXWS_MakeObject<CQXWS_ProgressBarObject>},
    {QXVM_CLASS_VSCROLLBAR, &QXWS_MakeObject<CQXWS_ScrollBarObject>},
    {QXVM_CLASS_VTRACKBAR, &QXWS_MakeObject<CQXWS_TrackBarObject>},
    {QXVM_CLASS_EDITMASK, &QXWS_MakeObject<CQXWS_EditMaskObject>},
    {QXVM_CLASS_PICTUREBUTTON, &QXWS_MakeObject<CQXWS_PictureButtonObject>},
    {QXVM_CLASS_PICTUREHYPERLINK, &QXWS_MakeObject<CQXWS_PictureHyperLinkObject>},
    {QXVM_CLASS_SYSCLASS16570, &QXWS_MakeObject<CQXWS_Type16570Object>},
    {QXVM_CLASS_CONNECTION, &QXWS_MakeObject<CQXWS_ConnectionObject>},
    {QXVM_CLASS_PROXY, &QXWS_MakeObject<CQXWS_ProxyObject>},
    {QXVM_CLASS_PROFILING, &QXWS_MakeObject<CQXWS_ProfilingObject>},
    {QXVM_CLASS_TRACETREE, &QXWS_MakeObject<CQXWS_TraceTreeObject>},
    {QXVM_CLASS_TRACEFILE, &QXWS_MakeObject<CQXWS_TraceFileObject>},
    {QXVM_CLASS_INTERNETRESULT, &QXWS_MakeObject<CQXWS_InternetResultObject>},
    {QXVM_CLASS_SERVICE, &QXWS_MakeObject<CQXWS_ServiceObject>},
    {QXVM_CLASS_CONTEXTKEYWORD, &QXWS_MakeObject<CQXWS_ContextKeywordObject>},
    {QXVM_CLASS_INET, &QXWS_MakeObject<CQXWS_InetObject>},
    {QXVM_CLASS_CONTEXTINFORMATION, &QXWS_MakeObject<CQXWS_ContextInformationObject>},
    {QXVM_CLASS_TRANSACTIONSERVER, &QXWS_MakeObject<CQXWS_TransactionServerObject>},
    {QXVM_CLASS_ERRORLOGGING, &QXWS_MakeObject<CQXWS_ErrorLoggingObject>},
    {QXVM_CLASS_TIMING, &QXWS_MakeObject<CQXWS_TimingObject>},
    {QXVM_CLASS_CORBAUNION, &QXWS_MakeObject<CQXWS_CorbaUnionObject>},
    {QXVM_CLASS_TORVANORB, &QXWS_MakeObject<CQXWS_TorvanOrbObject>},
    {QXVM_CLASS_SSLSERVICEPROVIDER, &QXWS_MakeObject<CQXWS_SSLServiceProviderObject>},
    {QXVM_CLASS_SSLCALLBACK, &QXWS_MakeObject<CQXWS_SSLCallbackObject>},
    {QXVM_CLASS_ADORESULTSET, &QXWS_MakeObject<CQXWS_AdoResultSetObject>},
    {QXVM_CLASS_THROWABLE, &QXWS_MakeObject<CQXWS_ThrowableObject>},
    {QXVM_CLASS_EXCEPTION, &QXWS_MakeObject<CQXWS_ExceptionObject>},
    {QXVM_CLASS_RUNTIMEERROR, &QXWS_MakeObject<CQXWS_RuntimeErrorObject>},
    {QXVM_CLASS_SYSCLASS16635, &QXWS_MakeObject<CQXWS_ExceptionObject>},
};

// The binary search in QXWS_FindObjectCreator relies on this order, so a row put in the wrong
// place stops the build instead of making some codes unfindable. Only the order is checked: two
// neighbouring rows with equal codes pass, and the search then answers the first of them.
static_assert(std::is_sorted(std::begin(kFactory), std::end(kFactory),
                             [](const FactoryRow& a, const FactoryRow& b) { return a.typeCode < b.typeCode; }));

}  // namespace

namespace qxws {
namespace {
// Head of the chain of living overrides, latest first, linked through outer_; null when there are
// none. It is changed without a lock, so overrides must not begin or end while another thread
// looks a code up.
ObjectCreatorOverride* g_innermostOverride = nullptr;
}

// The initialiser reads the old head into outer_ before the body replaces it; the other way round
// the override would link to itself and Find could loop for ever. The object is its own chain
// node, so nothing is allocated, and it must stay at its address while it lives.
ObjectCreatorOverride::ObjectCreatorOverride(WORD typeCode, QXWS_ObjectCreator create)
    : typeCode_(typeCode), create_(create), outer_(g_innermostOverride) {
    g_innermostOverride = this;
}

// Walks the links rather than the objects, so the head and an inner outer_ are mended in the same
// way. With A, B and C made in that order the chain is C, B, A: ending B first writes A into C's
// outer_, and ending C then makes A the head.
ObjectCreatorOverride::~ObjectCreatorOverride() {
    for (ObjectCreatorOverride** link = &g_innermostOverride; *link != nullptr; link = &(*link)->outer_)
        if (*link == this) {
            *link = outer_;
            // An override is in the chain once, so the walk ends as soon as it is unlinked.
            return;
        }
}

// Starting at the head makes the latest override for a code win over the outer ones. One made with
// a null create function ends the walk with null, which hides outer overrides of that code but
// leaves the table's row in use.
QXWS_ObjectCreator ObjectCreatorOverride::Find(WORD typeCode) {
    for (const ObjectCreatorOverride* entry = g_innermostOverride; entry != nullptr; entry = entry->outer_)
        if (entry->typeCode_ == typeCode) return entry->create_;
    return nullptr;
}
}  // namespace qxws

QXWS_ObjectCreator QXWS_FindObjectCreator(WORD typeCode) {
    // Asked before the table, so an override can replace a row and can also serve a code that has
    // no row.
    if (QXWS_ObjectCreator create = qxws::ObjectCreatorOverride::Find(typeCode)) return create;
    // Finds the first row whose code is not less than the one asked for, which need not be a
    // match. In a table of codes 10, 20 and 30, asking for 25 lands on 30 and asking for 35 lands
    // on the end.
    const FactoryRow* row = std::lower_bound(std::begin(kFactory), std::end(kFactory), typeCode,
                                             [](const FactoryRow& entry, WORD code) { return entry.typeCode < code; });
    // The end test must come first, as there is no row to read there; the equality test then turns
    // away a neighbour with a larger code.
    return row != std::end(kFactory) && row->typeCode == typeCode ? row->create : nullptr;
}

// The container goes to the create function unchecked, and that function's failures come back
// unchanged. With a null out, a QXWS_MakeObject row answers E_POINTER, while a code without a
// create function still answers S_OK because out is never touched.
HRESULT QXWS_CreateObjectForType(WORD typeCode, IQXWS_ServiceContainer* container, CQXWS_Object** out) {
    QXWS_ObjectCreator create = QXWS_FindObjectCreator(typeCode);
    return create != nullptr ? create(container, out) : S_OK;
}
