// The master/detail script Run follows: any script text is read; a call found names a detail
// of name characters and master columns without quotes, and the call written again in the
// generated shape reads back the same.
//
// Input: the master's name up to a byte 1 (any other character than a name's ends the case),
// then the script.
#include <cctype>
#include <cstdint>
#include <string>

#include "platform/qxsys/run_detail_link.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const std::string master = input.Text('\x01');
    const std::string script = input.Rest();
    // A control's name: letters, digits and underscores.
    for (char c : master)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') return 0;
    const std::optional<qxsys::DetailRetrieve> call = qxsys::ReadDetailRetrieve(script, master);
    if (!call) return 0;
    QX_FUZZ_CHECK(!call->detail.empty() && !call->masterColumns.empty());
    QX_FUZZ_CHECK(call->detail.find_first_of(" \t\r\n.(),\"") == std::string::npos);
    std::string again = call->detail + ".Retrieve(&\r\n";
    for (size_t i = 0; i < call->masterColumns.size(); ++i) {
        QX_FUZZ_CHECK(call->masterColumns[i].find('"') == std::string::npos);
        again += (i ? ", & \r\n" : "") + master + ".GetItemString( lRow, \"" + call->masterColumns[i] + "\" )";
    }
    const std::optional<qxsys::DetailRetrieve> back = qxsys::ReadDetailRetrieve(again + " )\r\n", master);
    QX_FUZZ_CHECK(back && back->detail == call->detail && back->masterColumns == call->masterColumns);
    return 0;
}
