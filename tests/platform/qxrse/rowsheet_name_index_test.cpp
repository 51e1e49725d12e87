#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/qxrse/rowsheet_object.h"

namespace {

std::unique_ptr<qxrse::FormItem> Text(const std::string& name) {
    auto item = std::make_unique<qxrse::FormItem>();
    item->kind = qxrse::ObjectKindOf("text");
    item->attributes = {{"name", qxrse::Value::Bare(name)}, {"band", qxrse::Value::Bare("detail")}};
    return item;
}

std::string NameOf(int i) { return "t_" + std::to_string(i); }

// Objects come and go in an order that leaves runs of neighbouring slots broken in every
// place: whatever is left is found under its name in any letter case, what is gone is not,
// and a name that is free again can be taken.
TEST(RowsheetNameIndex, ObjectsAreFoundWhateverCameAndWentBeforeThem) {
    constexpr int kCount = 3000;
    qxrse::RowsheetObject* object = qxrse::RowsheetObject::Empty();
    for (int i = 0; i < kCount; ++i) ASSERT_TRUE(object->Add(Text(NameOf(i))));
    EXPECT_FALSE(object->Add(Text("T_17")));
    auto gone = [](int i) { return (i * 7919) % 5 < 2; };
    for (int i = kCount - 1; i >= 0; --i) {
        if (gone(i)) {
            ASSERT_TRUE(object->Destroy(NameOf(i)));
        }
    }
    for (int i = 0; i < kCount; ++i) {
        std::string upper = std::string("T") += NameOf(i).substr(1);
        qxrse::FormItem* found = object->Find(upper);
        EXPECT_EQ(found == nullptr, gone(i)) << i;
        EXPECT_EQ(found != nullptr ? found->Name() : NameOf(i), NameOf(i));
    }
    EXPECT_FALSE(object->Destroy(NameOf(0)));
    EXPECT_TRUE(object->Add(Text(NameOf(0))));
    EXPECT_NE(object->Find(NameOf(0)), nullptr);
    object->Release();
}

}  // namespace
