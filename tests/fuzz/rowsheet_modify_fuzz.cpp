// Modify texts applied to a fixed rowsheet: whatever the text, the rowsheet's syntax stays
// readable and Describe answers every key, one value per key.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxrse/rowsheet_testing.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr char kRowsheet[] =
    "table(column=(type=char(10) name=id) column=(type=long name=qty) retrieve=\"SELECT id, qty FROM t\")\r\n"
    "text(name=t_1 band=header text='Id' x=1 y=1 width=20 height=10)\r\n"
    "column(name=id band=detail id=1 x=1 y=1 width=20 height=10)\r\n";
constexpr char kKeys[] =
    "rowsheet.syntax.modified\trowsheet.color\trowsheet.column.count\trowsheet.table.select\trowsheet.detail.height\t"
    "t_1.text\tt_1.x\tid.coltype\tid.values\tqty.key\tnone.x";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));  // a zero byte ends the text as it would in memory
    HWND rowsheet = reinterpret_cast<HWND>(INT_PTR{0x5150});
    qxrse::Reset();
    QX_FUZZ_CHECK(qxrse::SetSyntax(rowsheet, kRowsheet));
    QXRSE_FreeText(rowsheet, QXRSE_Modify(rowsheet, text.c_str()));
    char* syntax = QXRSE_Describe(rowsheet, "rowsheet.syntax");
    QX_FUZZ_CHECK(syntax != nullptr);
    std::string error;
    qxrse::RowsheetObject* again = qxrse::RowsheetObject::FromSyntax(syntax, error);
    QX_FUZZ_CHECK(again != nullptr);
    QX_FUZZ_CHECK(again->Syntax() == syntax);
    again->Release();
    QXRSE_FreeText(rowsheet, syntax);
    char* answers = QXRSE_Describe(rowsheet, kKeys);
    QX_FUZZ_CHECK(answers != nullptr);
    const std::string keys = kKeys;
    const std::string values = answers;
    QXRSE_FreeText(rowsheet, answers);
    // Values may hold new-lines of their own (a quoted text): there are at least as many.
    QX_FUZZ_CHECK(std::count(values.begin(), values.end(), '\n') >= std::count(keys.begin(), keys.end(), '\t'));
    qxrse::Reset();
    return 0;
}
