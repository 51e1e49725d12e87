// The relationship text a master/detail form keeps as its master's Tag, which a user may type:
// any text reads as at most the rows asked for, each with a detail column and no comma in its
// first three fields; entries written back from what was read read back the same.
#include <cstdint>
#include <string>

#include "painters/form/master_detail.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr size_t kRows = 4;

bool Plain(const std::string& field) { return field.find_first_of(",;") == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    // A Tag is a C text: it ends at its first zero byte.
    const std::string tag = qxfuzz::UpToZero(input.Rest());
    const std::vector<MasterDetailTagEntry> entries = PF_StyleJoinReadTag(tag, kRows);
    QX_FUZZ_CHECK(entries.size() <= kRows);
    bool plain = true;
    std::vector<MasterDetailPair> pairs;
    for (const MasterDetailTagEntry& entry : entries) {
        QX_FUZZ_CHECK(!entry.detailColumn.empty());
        for (const std::string* field : {&entry.masterColumn, &entry.typeText, &entry.detailColumn})
            QX_FUZZ_CHECK(field->find(',') == std::string::npos);
        plain = plain && Plain(entry.masterColumn) && Plain(entry.typeText) && Plain(entry.detailColumn) && Plain(entry.argumentTypeText) &&
                entry.typeText.size() < 15 && entry.argumentTypeText.size() < 15;
        MasterDetailPair pair{};
        pair.masterColumn = entry.masterColumn;
        pair.detailColumn = entry.detailColumn;
        entry.typeText.copy(pair.typeText, sizeof pair.typeText - 1);
        entry.argumentTypeText.copy(pair.argumentTypeText, sizeof pair.argumentTypeText - 1);
        pairs.push_back(pair);
    }
    if (plain && !pairs.empty()) {
        const std::vector<MasterDetailTagEntry> again = PF_StyleJoinReadTag(PF_StyleJoinTagText(pairs), kRows);
        QX_FUZZ_CHECK(again.size() == entries.size());
        for (size_t i = 0; i < again.size(); ++i)
            QX_FUZZ_CHECK(again[i].masterColumn == entries[i].masterColumn && again[i].typeText == entries[i].typeText &&
                          again[i].detailColumn == entries[i].detailColumn && again[i].argumentTypeText == entries[i].argumentTypeText);
    }
    return 0;
}
