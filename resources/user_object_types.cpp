/*
 * Maps the string id of a standard type to its class name and run-time type code. One constant
 * table serves both functions: the view gives the entries in id order, and the lookup scans the
 * same entries for a single id. Since the table is static, views and entry pointers stay valid
 * while the module is loaded, and callers must not free them.
 */
#include "resources/user_object_types.h"
#include "platform/qxvm/type_codes.h"

namespace {

// The ids rise by one but skip 4360, so an id cannot simply be turned into an index: 4348
// (treeview) is at 4348 - 4331 = 17, while 4361 (adoresultset) is at 29, not 30.
constexpr QXWS_StandardType kTypes[] = {
    {4331, "checkbox", QXVM_CLASS_CHECKBOX},
    {4332, "commandbutton", QXVM_CLASS_COMMANDBUTTON},
    {4333, "rowsheet", QXVM_CLASS_ROWSHEET},
    {4334, "dropdownlistbox", QXVM_CLASS_DROPDOWNLISTBOX},
    {4335, "editmask", QXVM_CLASS_EDITMASK},
    {4336, "graph", QXVM_CLASS_GRAPH},
    {4337, "groupbox", QXVM_CLASS_GROUPBOX},
    {4338, "hscrollbar", QXVM_CLASS_HSCROLLBAR},
    {4339, "listbox", QXVM_CLASS_LISTBOX},
    {4340, "multilineedit", QXVM_CLASS_MULTILINEEDIT},
    {4341, "picture", QXVM_CLASS_PICTURE},
    {4342, "picturebutton", QXVM_CLASS_PICTUREBUTTON},
    {4343, "radiobutton", QXVM_CLASS_RADIOBUTTON},
    {4344, "singlelineedit", QXVM_CLASS_SINGLELINEEDIT},
    {4345, "statictext", QXVM_CLASS_STATICTEXT},
    {4346, "vscrollbar", QXVM_CLASS_VSCROLLBAR},
    {4347, "olecontrol", QXVM_CLASS_OLECONTROL},
    {4348, "treeview", QXVM_CLASS_TREEVIEW},
    {4349, "picturelistbox", QXVM_CLASS_PICTURELISTBOX},
    {4350, "richtextedit", QXVM_CLASS_RICHTEXTEDIT},
    {4351, "dropdownpicturelistbox", QXVM_CLASS_DROPDOWNPICTURELISTBOX},
    {4352, "listview", QXVM_CLASS_LISTVIEW},
    {4353, "tab", QXVM_CLASS_TAB},
    {4354, "statichyperlink", QXVM_CLASS_STATICHYPERLINK},
    {4355, "picturehyperlink", QXVM_CLASS_PICTUREHYPERLINK},
    {4356, "hprogressbar", QXVM_CLASS_HPROGRESSBAR},
    {4357, "vprogressbar", QXVM_CLASS_VPROGRESSBAR},
    {4358, "htrackbar", QXVM_CLASS_HTRACKBAR},
    {4359, "vtrackbar", QXVM_CLASS_VTRACKBAR},
    {4361, "adoresultset", QXVM_CLASS_ADORESULTSET},
    {4362, "connection", QXVM_CLASS_CONNECTION},
    {4363, "contextinformation", QXVM_CLASS_CONTEXTINFORMATION},
    {4364, "contextkeyword", QXVM_CLASS_CONTEXTKEYWORD},
    {4365, "datastore", QXVM_CLASS_DATASTORE},
    {4366, "dynamicdescriptionarea", QXVM_CLASS_DYNAMICDESCRIPTIONAREA},
    {4367, "dynamicstagingarea", QXVM_CLASS_DYNAMICSTAGINGAREA},
    {4368, "error", QXVM_CLASS_ERROR},
    {4369, "errorlogging", QXVM_CLASS_ERRORLOGGING},
    {4370, "inet", QXVM_CLASS_INET},
    {4371, "internetresult", QXVM_CLASS_INTERNETRESULT},
    {4372, "torvanorb", QXVM_CLASS_TORVANORB},
    {4373, "mailsession", QXVM_CLASS_MAILSESSION},
    {4374, "message", QXVM_CLASS_MESSAGE},
    {4375, "oleobject", QXVM_CLASS_OLEOBJECT},
    {4376, "olestorage", QXVM_CLASS_OLESTORAGE},
    {4377, "olestream", QXVM_CLASS_OLESTREAM},
    {4378, "oletxnobject", QXVM_CLASS_OLETXNOBJECT},
    {4379, "pipeline", QXVM_CLASS_PIPELINE},
    {4380, "profiling", QXVM_CLASS_PROFILING},
    {4381, "service", QXVM_CLASS_SERVICE},
    {4382, "sslcallback", QXVM_CLASS_SSLCALLBACK},
    {4383, "sslserviceprovider", QXVM_CLASS_SSLSERVICEPROVIDER},
    {4384, "timing", QXVM_CLASS_TIMING},
    {4385, "tracefile", QXVM_CLASS_TRACEFILE},
    {4386, "tracetree", QXVM_CLASS_TRACETREE},
    {4387, "transaction", QXVM_CLASS_TRANSACTION},
    {4388, "transactionserver", QXVM_CLASS_TRANSACTIONSERVER},
    {4389, "exception", QXVM_CLASS_EXCEPTION},
    {4390, "runtimeerror", QXVM_CLASS_RUNTIMEERROR},
    {4391, "throwable", QXVM_CLASS_THROWABLE},
    {4392, "corbaunion", QXVM_CLASS_CORBAUNION},
};

}  // namespace

// Visual controls come first and non-visual classes follow in the same view; a caller wanting one
// kind must filter by the id ranges.
std::span<const QXWS_StandardType> QXWS_StandardTypes() { return kTypes; }

// Returns a pointer into the table itself, so the result can be kept without copying the entry.
const QXWS_StandardType* QXWS_FindStandardType(UINT stringId) {
    // Comparing ids instead of computing an index keeps the lookup right across the gap at 4360.
    for (const QXWS_StandardType& type : kTypes)
        if (type.stringId == stringId) return &type;
    // The unused id 4360 ends here as well, so callers must test for null before reading the type
    // code.
    return nullptr;
}
