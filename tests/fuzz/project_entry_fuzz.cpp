// Component project entries as the project build service reads them: every text is read, or
// answered as no component project or as unreadable; a text read writes back a text that reads
// into the same settings, and its list values split into trimmed pieces, none empty.
#include <cstdint>
#include <string>

#include "platform/qxdev/project_build_service.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    qxdev::ProjectEntry entry;
    if (qxdev::ReadProjectEntry(text, &entry) != qxdev::ProjectReading::Read) return 0;
    qxdev::ProjectEntry again;
    QX_FUZZ_CHECK(qxdev::ReadProjectEntry(entry.Text(), &again) == qxdev::ProjectReading::Read);
    QX_FUZZ_CHECK(again.settings == entry.settings);
    for (const auto& [key, value] : entry.settings)
        for (char separator : {',', ';'})
            for (const std::string& piece : qxdev::SplitList(value, separator))
                QX_FUZZ_CHECK(!piece.empty() && piece.find(separator) == std::string::npos && piece.front() != ' ' &&
                              piece.back() != ' ');
    return 0;
}
