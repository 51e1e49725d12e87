/*
 * Looks up the default name prefix for a control type in a fixed table built at compile time.
 * DefaultNamePrefix walks the table from the top and hands back the text of the first row whose
 * type code matches, or null when no row does. Nothing here changes at run time, so calls share no
 * state and need no order.
 */
#include "platform/qxvm/catalog/name_prefixes.h"

#include "platform/qxvm/type_codes.h"

namespace qxvm::catalog {

namespace {

// One row of the table: a type code and the text put before the name, underscore included.
struct DefaultPrefix {
    WORD typeCode;
    const char* prefix;
};
// Type codes should stay unique, since a second row for the same code would never be reached.
// Prefixes need not be: an OLE control and an OLE custom control both give "ole_", so a prefix
// can't be turned back into one type.
constexpr DefaultPrefix kDefaultPrefixes[] = {
    {QXVM_CLASS_FUNCTION_OBJECT, "cc_"},
    {QXVM_CLASS_USEROBJECT, "uo_"},
    {QXVM_CLASS_ROWSHEET, "rs_"},
    {QXVM_CLASS_DATASTORE, "datastore_"},
    {QXVM_CLASS_TRANSACTION, "transaction_"},
    {QXVM_CLASS_DYNAMICDESCRIPTIONAREA, "dynamicdescriptionarea_"},
    {QXVM_CLASS_DYNAMICSTAGINGAREA, "dynamicstagingarea_"},
    {QXVM_CLASS_ERROR, "error_"},
    {QXVM_CLASS_MESSAGE, "message_"},
    {QXVM_CLASS_MAILSESSION, "mailsession_"},
    {QXVM_CLASS_PIPELINE, "pipeline_"},
    {QXVM_CLASS_OLEOBJECT, "oleobject_"},
    {QXVM_CLASS_OLESTORAGE, "olestorage_"},
    {QXVM_CLASS_OLESTREAM, "olestream_"},
    {QXVM_CLASS_OLETXNOBJECT, "oletxnobject_"},
    {QXVM_CLASS_PICTURE, "p_"},
    {QXVM_CLASS_STATICTEXT, "st_"},
    {QXVM_CLASS_CHECKBOX, "cbx_"},
    {QXVM_CLASS_COMMANDBUTTON, "cb_"},
    {QXVM_CLASS_DROPDOWNLISTBOX, "ddlb_"},
    {QXVM_CLASS_DROPDOWNPICTURELISTBOX, "ddplb_"},
    {QXVM_CLASS_GRAPH, "gr_"},
    {QXVM_CLASS_GROUPBOX, "gb_"},
    {QXVM_CLASS_HPROGRESSBAR, "hpb_"},
    {QXVM_CLASS_HSCROLLBAR, "hsb_"},
    {QXVM_CLASS_HTRACKBAR, "htb_"},
    {QXVM_CLASS_LINE, "ln_"},
    {QXVM_CLASS_LISTBOX, "lb_"},
    {QXVM_CLASS_PICTURELISTBOX, "plb_"},
    {QXVM_CLASS_LISTVIEW, "lv_"},
    {QXVM_CLASS_MULTILINEEDIT, "mle_"},
    {QXVM_CLASS_OVAL, "ov_"},
    {QXVM_CLASS_OLECONTROL, "ole_"},
    {QXVM_CLASS_OLECUSTOMCONTROL, "ole_"},
    {QXVM_CLASS_RADIOBUTTON, "rb_"},
    {QXVM_CLASS_RECTANGLE, "r_"},
    {QXVM_CLASS_RICHTEXTEDIT, "rte_"},
    {QXVM_CLASS_ROUNDRECTANGLE, "rr_"},
    {QXVM_CLASS_SINGLELINEEDIT, "sle_"},
    {QXVM_CLASS_STATICHYPERLINK, "shl_"},
    {QXVM_CLASS_TAB, "tab_"},
    {QXVM_CLASS_TREEVIEW, "tv_"},
    {QXVM_CLASS_VPROGRESSBAR, "vpb_"},
    {QXVM_CLASS_VSCROLLBAR, "vsb_"},
    {QXVM_CLASS_VTRACKBAR, "vtb_"},
    {QXVM_CLASS_EDITMASK, "em_"},
    {QXVM_CLASS_PICTUREBUTTON, "pb_"},
    {QXVM_CLASS_PICTUREHYPERLINK, "phl_"},
    {QXVM_CLASS_CONNECTION, "connection_"},
    {QXVM_CLASS_PROFILING, "profiling_"},
    {QXVM_CLASS_TRACETREE, "tracetree_"},
    {QXVM_CLASS_TRACEFILE, "tracefile_"},
    {QXVM_CLASS_INTERNETRESULT, "internetresult_"},
    {QXVM_CLASS_TIMING, "timing_"},
    {QXVM_CLASS_TORVANORB, "torvanorb_"},
    {QXVM_CLASS_SSLCALLBACK, "sslcallback_"},
    {QXVM_CLASS_ADORESULTSET, "adoresultset_"},
};

}  // namespace

// The returned text is a string literal, so callers may keep the pointer and must not free it.
const char* DefaultNamePrefix(WORD typeCode) {
    for (const DefaultPrefix& entry : kDefaultPrefixes)
        if (entry.typeCode == typeCode) return entry.prefix;
    // Windows and menus, for example, have no row and end here, so callers must test for null
    // before using the result.
    return nullptr;
}

}  // namespace qxvm::catalog
