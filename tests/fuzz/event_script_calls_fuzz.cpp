// The check of a generated event script against a button of a window whose ancestor defines
// of_filter(string as_text, long al_row), as the compile makes it: any text that has the form's
// head and passes the text's own check is checked against the class; a fault names a line of the
// text, and nothing is stored in the class.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/qxcmp/event_script_check.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/qxvm.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

struct Classes {
    ClassTableRecord* table = QXVM_CreateClassTable();
    TypeId button = QXVM_NONE_ID;
    Classes() {
        qxvm::ClassBuilder base(table, "lib.qxl", "w_base", QXVM_CLASS_WINDOW);
        base.AddFunction(base.Main(), "of_filter", "long", {{"as_text", "string"}, {"al_row", "long"}});
        base.AddFunction(base.Main(), "of_retrieve", "long");
        auto form = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "w_form", base.Main());
        button = form.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    }
    ~Classes() { QXVM_DestroyClassTable(table); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Classes classes;
    qxfuzz::FuzzInput input(data, size);
    const std::string text = input.Rest();
    if (!qxcmp::IsGeneratedEventScript(text) || qxcmp::CheckGeneratedEventScript(text)) return 0;
    const auto fault = qxcmp::CheckGeneratedEventCalls(classes.table, classes.button, text);
    const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    if (fault) QX_FUZZ_CHECK(fault->line >= 0 && fault->line <= lines && !fault->text.empty());
    QX_FUZZ_CHECK(!QXVM_ClassOp2014(classes.table, classes.button));
    return 0;
}
