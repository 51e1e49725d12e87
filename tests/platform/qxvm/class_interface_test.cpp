#include "platform/qxvm/class_interface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// | declarations | public names |: public unless the line or the label before it hides it;
// write and read restrictions and "constant" leave a variable public; comments are no names.
TEST(ClassInterface, PublicInstanceVariablesByDeclaration) {
    struct Row {
        std::string text;
        std::vector<std::string> names;
    };
    const Row rows[] = {
        {"type variables\ninteger ii_count\nend variables\n", {"ii_count"}},
        {"private integer ii_a\nprotected long il_b\npublic string is_c = \"x\"\n", {"is_c"}},
        {"private:\ninteger ii_a\npublic:\npublic privatewrite long il_b, il_c\n", {"il_b"}},
        {"constant integer ci_d = 1 // kept\n// integer ii_not\n", {"ci_d"}},
        {"integer ii_e[10]\nPrivate integer ii_f\n\ninteger\n", {"ii_e"}},
    };
    for (const Row& row : rows) EXPECT_EQ(qxvm::PublicInstanceVariablesIn(row.text), row.names) << row.text;
}

}  // namespace
