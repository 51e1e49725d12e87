// A computed field's type worked out from its expression: any text gives "?" or one of the
// rowsheet's type words, a text type with its length, over a rowsheet of typed columns.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/qxrse/compute_type.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool IsTypeWord(const std::string& type) {
    for (std::string_view word : {"?", "char", "number", "long", "date", "time", "datetime", "decimal", "real"})
        if (type == word) return true;
    if (!type.starts_with("char(") || !type.ends_with(")") || type.size() < 7) return false;
    return type.find_first_not_of("0123456789", 5) == type.size() - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string error;
    static qxrse::RowsheetObject* const object = qxrse::RowsheetObject::FromSyntax(
        "release 9;\r\ntable(column=(type=long name=id) column=(type=char(40) name=name) column=(type=date name=born) "
        "column=(type=char name=note))\r\n",
        error);
    QX_FUZZ_CHECK(object != nullptr);
    const std::string type = qxrse::ComputedType(*object, std::string_view(reinterpret_cast<const char*>(data), size));
    QX_FUZZ_CHECK(IsTypeWord(type));
    return 0;
}
