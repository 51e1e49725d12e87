#include "resources/user_object_types.h"

namespace {

constexpr QXWS_StandardType kTypes[] = {
    {4331, "checkbox", 16519},
    {4332, "commandbutton", 16520},
    {4333, "rowsheet", 16498},
    {4334, "dropdownlistbox", 16523},
    {4335, "editmask", 16557},
    {4336, "graph", 16525},
    {4337, "groupbox", 16526},
    {4338, "hscrollbar", 16528},
    {4339, "listbox", 16531},
    {4340, "multilineedit", 16538},
    {4341, "picture", 16517},
    {4342, "picturebutton", 16558},
    {4343, "radiobutton", 16545},
    {4344, "singlelineedit", 16549},
    {4345, "statictext", 16518},
    {4346, "vscrollbar", 16555},
    {4347, "olecontrol", 16543},
    {4348, "treeview", 16553},
    {4349, "picturelistbox", 16532},
    {4350, "richtextedit", 16547},
    {4351, "dropdownpicturelistbox", 16524},
    {4352, "listview", 16534},
    {4353, "tab", 16551},
    {4354, "statichyperlink", 16550},
    {4355, "picturehyperlink", 16559},
    {4356, "hprogressbar", 16527},
    {4357, "vprogressbar", 16554},
    {4358, "htrackbar", 16529},
    {4359, "vtrackbar", 16556},
    {4361, "adoresultset", 16627},
    {4362, "connection", 16573},
    {4363, "contextinformation", 16616},
    {4364, "contextkeyword", 16614},
    {4365, "datastore", 16499},
    {4366, "dynamicdescriptionarea", 16502},
    {4367, "dynamicstagingarea", 16503},
    {4368, "error", 16504},
    {4369, "errorlogging", 16618},
    {4370, "inet", 16615},
    {4371, "internetresult", 16612},
    {4372, "torvanorb", 16624},
    {4373, "mailsession", 16507},
    {4374, "message", 16506},
    {4375, "oleobject", 16512},
    {4376, "olestorage", 16513},
    {4377, "olestream", 16514},
    {4378, "oletxnobject", 16515},
    {4379, "pipeline", 16511},
    {4380, "profiling", 16580},
    {4381, "service", 16613},
    {4382, "sslcallback", 16626},
    {4383, "sslserviceprovider", 16625},
    {4384, "timing", 16619},
    {4385, "tracefile", 16591},
    {4386, "tracetree", 16589},
    {4387, "transaction", 16501},
    {4388, "transactionserver", 16617},
    {4389, "exception", 16630},
    {4390, "runtimeerror", 16631},
    {4391, "throwable", 16629},
    {4392, "corbaunion", 16621},
};

}  // namespace

std::span<const QXWS_StandardType> QXWS_StandardTypes() { return kTypes; }

const QXWS_StandardType* QXWS_FindStandardType(UINT stringId) {
    for (const QXWS_StandardType& type : kTypes)
        if (type.stringId == stringId) return &type;
    return nullptr;
}
