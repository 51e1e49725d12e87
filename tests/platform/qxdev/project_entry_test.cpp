#include "platform/qxdev/project_build_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// | text | reading |: the first line names the kind; every other line but an empty one is a
// key and a value; carriage returns and blanks around keys and values go.
TEST(ProjectEntry, ReadingByText) {
    struct Row {
        std::string text;
        qxdev::ProjectReading reading;
    };
    const Row rows[] = {
        {"componentproject\nliveedit=TRUE\n", qxdev::ProjectReading::Read},
        {"ComponentProject\r\n\r\n objects = a,b \r\n", qxdev::ProjectReading::Read},
        {"", qxdev::ProjectReading::NotComponentProject},
        {"project\nliveedit=TRUE\n", qxdev::ProjectReading::NotComponentProject},
        {"componentproject\nliveedit\n", qxdev::ProjectReading::Unreadable},
        {"componentproject\n=TRUE\n", qxdev::ProjectReading::Unreadable},
    };
    for (const Row& row : rows) {
        qxdev::ProjectEntry entry;
        EXPECT_EQ(qxdev::ReadProjectEntry(row.text, &entry), row.reading) << row.text;
    }
}

// Setting a key again replaces its value in its place, whatever its case; the text written
// reads back the same.
TEST(ProjectEntry, SettingAKeyKeepsItsPlaceAndTheTextReadsBack) {
    qxdev::ProjectEntry entry;
    ASSERT_EQ(qxdev::ReadProjectEntry("componentproject\r\nLiveEdit = FALSE\r\nobjects=n_a\r\n", &entry),
              qxdev::ProjectReading::Read);
    entry.Set("liveedit", "TRUE");
    EXPECT_EQ(entry.Text(), "componentproject\nLiveEdit=TRUE\nobjects=n_a\n");
    qxdev::ProjectEntry again;
    ASSERT_EQ(qxdev::ReadProjectEntry(entry.Text(), &again), qxdev::ProjectReading::Read);
    EXPECT_EQ(again.settings, entry.settings);
    EXPECT_EQ(qxdev::SplitList(" a ;; b;", ';'), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
