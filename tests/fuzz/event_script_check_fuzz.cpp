// The check of a generated event script against a button of a window whose ancestor defines
// of_filter(string as_text, long al_row): any text is checked; a text not beginning with "on" is
// left to the object source compile; a checked one gives at most one fault, and nothing is
// stored in the class.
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
    const auto faults = qxcmp::CheckGeneratedEventScript(classes.table, classes.button, text);
    const size_t start = text.find_first_not_of(" \t\r\n");
    const bool on = start != std::string::npos && start + 1 < text.size() && (text[start] | 0x20) == 'o' && (text[start + 1] | 0x20) == 'n';
    if (!on) QX_FUZZ_CHECK(!faults.has_value());
    if (faults) QX_FUZZ_CHECK(faults->size() <= 1);
    QX_FUZZ_CHECK(!QXVM_ClassOp2014(classes.table, classes.button));
    return 0;
}
