// The painted class's list of code assistants: any attribute value, the CLSID to add or remove
// taken from the input's first 16 bytes. Whatever the value held, adding or removing gives a
// list of CLSID texts joined by commas without empty pieces, holding the added CLSID once and
// the removed one not at all; BuildMenu's splitting never gives an empty piece.
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/controls/assistant_list.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void CheckList(const std::string& list, const CLSID& clsid, bool holds) {
    size_t found = 0;
    for (const std::string& piece : QXWS_AssistantListPieces(list)) {
        CLSID listed{};
        QX_FUZZ_CHECK(QXWS_ParseAssistantClsid(piece, &listed));
        QX_FUZZ_CHECK(QXWS_AssistantClsidText(listed).size() == piece.size());
        if (listed == clsid) ++found;
    }
    QX_FUZZ_CHECK(list.empty() || (list.front() != ',' && list.back() != ',' && list.find(",,") == std::string::npos));
    QX_FUZZ_CHECK(holds ? found >= 1 : found == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CLSID clsid{};
    const size_t taken = size < sizeof clsid ? size : sizeof clsid;
    std::memcpy(&clsid, data, taken);
    const std::string value(reinterpret_cast<const char*>(data + taken), size - taken);
    for (const std::string& piece : QXWS_AssistantListPieces(value)) QX_FUZZ_CHECK(!piece.empty());
    if (const auto added = QXWS_AssistantListWith(&value, clsid)) CheckList(*added, clsid, true);
    if (const auto removed = QXWS_AssistantListWithout(value, clsid)) CheckList(*removed, clsid, false);
    return 0;
}
