#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The table is put together from several files of texts; an id given twice makes one of the two
// texts unreachable, and the message shown is the other file's.
TEST(StringTableTest, EveryIdNamesOneText) {
    std::map<UINT, const char*> seen;
    for (const qxwin::StringResource& text : QXWS_StringTable()) {
        auto [place, added] = seen.emplace(text.id, text.text);
        EXPECT_TRUE(added) << "string id " << text.id << " is given to \"" << place->second << "\" and to \""
                           << text.text << "\"";
    }
}

}  // namespace
