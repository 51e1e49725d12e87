// The action and call read from a button's clicked script: any text is read; a name found is a
// part of the text without edge blanks or "(" outside its comments and strings, a call found
// starts with that name and ends with ")", and the call read again names the same action.
#include <cstdint>
#include <string>

#include "painters/form/action_scripts.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const std::string script = input.Rest();
    const PF_ScriptAction found = PF_ActionOfScript(script);
    QX_FUZZ_CHECK(PF_ActionFindOutside(found.name.c_str(), '(') == nullptr);
    QX_FUZZ_CHECK(found.name.empty() || (found.name.front() != ' ' && found.name.back() != ' '));
    QX_FUZZ_CHECK(found.name.empty() || script.find(found.name) != std::string::npos);
    if (!found.call.empty()) {
        QX_FUZZ_CHECK(found.call.back() == ')');
        QX_FUZZ_CHECK(found.call.compare(0, found.name.size(), found.name) == 0);
        QX_FUZZ_CHECK(PF_ActionOfScript(";" + found.call).name == found.name);
    }
    return 0;
}
