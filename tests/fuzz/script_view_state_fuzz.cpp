// The script view's state text, which layouts read from the settings: any text is read within
// its bounds, and a text read once is written back to a text that reads the same.
#include <cstdint>
#include <string>

#include "painters/script/script_view_state.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const std::string text = qxfuzz::UpToZero(input.Rest());
    const std::optional<qxws::ScriptViewState> state = qxws::ParseScriptViewState(text);
    if (!state) return 0;
    QX_FUZZ_CHECK(state->selectorState.size() <= qxws::kStateTokenLimit);
    QX_FUZZ_CHECK(state->selectorMode.value_or(0) <= 9);
    const std::string written = qxws::FormatScriptViewState(*state);
    const std::optional<qxws::ScriptViewState> again = qxws::ParseScriptViewState(written);
    QX_FUZZ_CHECK(again.has_value());
    QX_FUZZ_CHECK(qxws::FormatScriptViewState(*again) == written);
    return 0;
}
