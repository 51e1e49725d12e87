// SELECT descriptions: any text is either described as at least one column or refused with a
// reason, and never changes the database (the connection is read-only and one read-only
// statement is all that is prepared).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/qxvm/qxvm.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static DbTransaction transaction;
    static const bool connected = [] {
        std::string reason;
        return QXVM_DbConnect(&transaction, ":memory:", reason) == TRUE;
    }();
    QX_FUZZ_CHECK(connected);
    qxfuzz::FuzzInput input(data, size);
    const std::string select = qxfuzz::UpToZero(input.Rest());
    std::vector<SelectColumn> columns;
    std::string reason;
    if (QXVM_DbDescribeSelect(&transaction, select.c_str(), columns, reason)) {
        QX_FUZZ_CHECK(!columns.empty());
    } else {
        QX_FUZZ_CHECK(!reason.empty() && columns.empty());
    }
    return 0;
}
