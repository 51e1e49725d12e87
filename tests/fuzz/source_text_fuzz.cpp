// Object source texts: the parser either reads a text into parts whose texts put together give
// the text back byte for byte, or names a fault on a line of the text. A text that parses but
// does not compile leaves the group it was compiled into as it was.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/qxcmp/class_compiler.h"
#include "platform/qxcmp/source_parser.h"
#include "platform/qxvm/class_model.h"
#include "platform/qxvm/qxvm.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::string Classes(ClassTableRecord* table, WORD group) {
    std::string names;
    for (qxvm::ClassRecord* record : qxvm::ModelOf(table).FindGroup(group)->classes) {
        names += record->name + ":";
        for (const auto& [name, value] : record->overrides) names.append(name).append("=").append(value).append(",");
        names += ";";
    }
    return names;
}

// One class table serves many inputs (making one loads every system class, which would cost
// more than the compile itself); each input compiles into a group of its own, dropped after it.
// Group words are not reused, so the table is made afresh before they run out.
ClassTableRecord* TableForNextInput() {
    constexpr int kInputsPerTable = 4096;
    static ClassTableRecord* table = nullptr;
    static int served = 0;
    if (table == nullptr || ++served == kInputsPerTable) {
        if (table != nullptr) QXVM_DestroyClassTable(table);
        table = QXVM_CreateClassTable();
        served = 0;
    }
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    qxcmp::SourceFault fault;
    auto source = qxcmp::ParseSource(text, 1, fault);
    if (!source) {
        size_t lines = 1;
        for (char c : text) lines += c == '\n';
        QX_FUZZ_CHECK(fault.line >= 1 && size_t(fault.line) <= lines);
        QX_FUZZ_CHECK(!fault.text.empty());
        return 0;
    }
    std::string joined;
    for (const auto& unit : source->units) joined += source->Text(unit.text);
    QX_FUZZ_CHECK(joined == text || (source->units.empty() && joined.empty()));

    ClassTableRecord* table = TableForNextInput();
    qxvm::ClassBuilder window(table, "", "w_main", QXVM_CLASS_WINDOW);
    window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    window.Set(window.Main(), "Title", "before");
    std::string before = Classes(table, window.Group());
    qxcmp::CompileRequest request{table, window.Group(), 0, true, {}};
    auto faults = qxcmp::CompileSource(request, std::move(*source));
    if (!faults.empty()) QX_FUZZ_CHECK(Classes(table, window.Group()) == before);
    qxvm::ModelOf(table).DropGroup(window.Group());
    return 0;
}
