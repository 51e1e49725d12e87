// wsprintfA and the formatter behind it over fuzzed formats with safe arguments: every
// argument is a pointer to a short text, which each conversion may read (%s the text, the
// number conversions the pointer's low bits), and a format never asks for more arguments than
// are passed. The output never passes the 1024-character cap or a smaller capacity, and is
// terminated right after the length answered.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/win32/windows.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr char kText[] = "text";
constexpr size_t kGuard = 16;

int FormatInto(char* buffer, size_t capacity, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int written = capacity == 0 ? wvsprintfA(buffer, format, arguments) : qxwin::FormatV(buffer, capacity, format, arguments);
    va_end(arguments);
    return written;
}

// Twelve arguments: a format with more '%' than that is not run.
#define QX_ARGUMENTS kText, kText, kText, kText, kText, kText, kText, kText, kText, kText, kText, kText
constexpr size_t kArgumentCount = 12;

void Check(const std::string& format, size_t capacity) {
    const size_t room = capacity == 0 ? QX_WSPRINTF_MAX + 1 : capacity;
    std::string buffer(room + kGuard, 'Z');
    int written = FormatInto(buffer.data(), capacity, format.c_str(), QX_ARGUMENTS);
    QX_FUZZ_CHECK(written >= 0 && size_t(written) < room);
    QX_FUZZ_CHECK(buffer[size_t(written)] == '\0');  // %c may write a zero byte before it
    QX_FUZZ_CHECK(buffer.compare(room, kGuard, std::string(kGuard, 'Z')) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const size_t capacity = input.Byte() % 40;  // 0: wvsprintfA with its cap
    const std::string format = qxfuzz::UpToZero(input.Rest());
    if (size_t(std::count(format.begin(), format.end(), '%')) > kArgumentCount) return 0;
    Check(format, capacity);
    return 0;
}
