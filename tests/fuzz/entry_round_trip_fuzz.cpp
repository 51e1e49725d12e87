// The save side of every kind of entry: any text that compiles as an entry of a kind (window,
// menu, structure, function, application, user object) is written as the save writes it, and
// that text compiles again into a group of its own and is written back byte for byte; every
// text the save writes ends its last line.
//
// Input: a byte choosing the kind, then the entry text.
#include <cstdint>
#include <string>

#include "platform/qxcmp/compiler.h"
#include "platform/qxcmp/qxcmp.h"
#include "platform/qxcmp/source_model.h"
#include "platform/qxvm/class_model.h"
#include "platform/qxvm/qxvm.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

struct Kind {
    WORD typeCode;
    const char* name;
};
constexpr Kind kKinds[] = {{QXVM_CLASS_WINDOW, "w_fuzz"},         {QXVM_CLASS_MENU, "m_fuzz"},
                           {QXVM_CLASS_STRUCTURE, "s_fuzz"},      {QXVM_CLASS_FUNCTION_OBJECT, "f_fuzz"},
                           {QXVM_CLASS_APPLICATION, "a_fuzz"},    {QXVM_CLASS_USEROBJECT, "u_fuzz"}};

// One class table (and its compiler) serves many inputs, each compiled into groups of its own
// that are dropped after it; made afresh before its group words run out.
ClassTableRecord* TableForNextInput() {
    constexpr int kInputsPerTable = 2048;
    static ClassTableRecord* table = nullptr;
    static CompilerRecord* compiler = nullptr;
    static int served = 0;
    if (table == nullptr || ++served == kInputsPerTable) {
        if (table != nullptr) {
            QXCMP_DestroyCompiler(compiler);
            QXVM_DestroyClassTable(table);
        }
        table = QXVM_CreateClassTable();
        compiler = QXCMP_CreateCompiler(table);
        served = 0;
    }
    return table;
}

// The text the save writes after the text was compiled into a new group of the kind, or none.
std::optional<std::string> Saved(ClassTableRecord* table, const Kind& kind, const std::string& text) {
    const WORD group = QXVM_ClassOp2067(table, "", kind.name, kind.typeCode);
    std::optional<std::string> saved;
    if (qxcmp::CompileEntryText(table, group, text).empty()) saved = qxvm::GroupSourceText(table, group);
    qxvm::ModelOf(table).DropGroup(group);
    return saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const Kind& kind = kKinds[input.Byte() % std::size(kKinds)];
    const std::string text = input.Rest();
    ClassTableRecord* table = TableForNextInput();
    const std::optional<std::string> first = Saved(table, kind, text);
    if (!first) return 0;
    QX_FUZZ_CHECK(first->empty() || first->back() == '\n');
    const std::optional<std::string> second = Saved(table, kind, *first);
    QX_FUZZ_CHECK(second.has_value());
    QX_FUZZ_CHECK(*second == *first);
    return 0;
}
