// Display formats: any format text is prepared into a buffer of any size, or refused; a
// prepared format formats any date-time, any number and (a text format) the format text itself
// into a buffer of any size, or refuses to; nothing is written past either buffer, and a
// formatted text is terminated and as long as the answer says. The format text read as a date,
// a time or both is refused or gives a date and time that exist.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/qxvm/qxvm.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr size_t kGuard = 8;

// A buffer of exactly `size` bytes followed by guard bytes that must stay as they are.
class GuardedBuffer {
public:
    explicit GuardedBuffer(size_t size) : size_(size), bytes_(size + kGuard, 'G') {}
    char* Data() { return bytes_.data(); }
    int Size() const { return static_cast<int>(size_); }
    bool GuardKept() const { return std::memcmp(bytes_.data() + size_, std::string(kGuard, 'G').data(), kGuard) == 0; }
    // An answer of a formatter: -1, or the length of a terminated text that fits.
    void CheckAnswer(int answer) const {
        QX_FUZZ_CHECK(GuardKept());
        if (answer < 0) {
            QX_FUZZ_CHECK(answer == -1);
            return;
        }
        QX_FUZZ_CHECK(size_t(answer) < size_ && bytes_[size_t(answer)] == '\0');
        QX_FUZZ_CHECK(std::strlen(bytes_.data()) == size_t(answer));
    }

private:
    size_t size_;
    std::vector<char> bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const size_t preparedSize = input.Byte() % 128 + 1;
    const size_t outSize = input.Byte() % 128 + 1;
    QXVM_DateTime when{};
    when.Microsecond = static_cast<LONG>(static_cast<int32_t>(input.Number(4)));
    when.Year = static_cast<WORD>(input.Number(2));
    when.Month = input.Byte();
    when.Day = input.Byte();
    when.Hour = input.Byte();
    when.Minute = input.Byte();
    when.Second = input.Byte();
    uint64_t bits = input.Number(8);
    double number = 0;
    std::memcpy(&number, &bits, sizeof number);
    const LONGLONG whole = static_cast<LONGLONG>(input.Number(8));
    const std::string format = qxfuzz::UpToZero(input.Rest());

    GuardedBuffer date(preparedSize);
    int dateReady = QXVM_PrepareDateFormat(date.Data(), format.c_str(), date.Size());
    QX_FUZZ_CHECK((dateReady == 0 || dateReady == -1) && date.GuardKept());
    GuardedBuffer numeric(preparedSize);
    int numberReady = QXVM_PrepareNumberFormat(numeric.Data(), format.c_str(), numeric.Size());
    QX_FUZZ_CHECK((numberReady == 0 || numberReady == -1) && numeric.GuardKept());

    if (dateReady == 0) {
        GuardedBuffer out(outSize);
        out.CheckAnswer(QXVM_FormatDateTime(out.Data(), out.Size(), date.Data(), &when, 0));
        GuardedBuffer wrongKind(outSize);
        QX_FUZZ_CHECK(QXVM_FormatNumber(wrongKind.Data(), wrongKind.Size(), date.Data(), number, 0) == -1 ||
                      numberReady == 0);
    }
    GuardedBuffer text(preparedSize);
    int textReady = QXVM_PrepareStringFormat(text.Data(), format.c_str(), text.Size());
    QX_FUZZ_CHECK((textReady == 0 || textReady == -1) && text.GuardKept());
    if (textReady == 0) {
        GuardedBuffer out(outSize);
        out.CheckAnswer(QXVM_FormatString(out.Data(), out.Size(), text.Data(), format.c_str(), 0));
    }
    QXVM_DateTime read{};
    const int kind = int(preparedSize % 4);
    if (QXVM_ParseDateTime(&read, format.c_str(), kind) == 0) {
        // A time alone reads no date: its day stays 0.
        const bool day = kind == QXVM_PARSE_TIME ? read.Day == 0 : read.Day >= 1 && read.Day <= 31;
        QX_FUZZ_CHECK(read.Month < 12 && day && read.Hour < 24 && read.Minute < 60 && read.Second < 60 &&
                      read.Microsecond >= 0 && read.Microsecond <= 999999);
    }
    if (numberReady == 0) {
        GuardedBuffer out(outSize);
        out.CheckAnswer(QXVM_FormatNumber(out.Data(), out.Size(), numeric.Data(), number, 0));
        GuardedBuffer longOut(outSize);
        longOut.CheckAnswer(QXVM_FormatLongLong(longOut.Data(), longOut.Size(), numeric.Data(), whole, 0));
    }
    return 0;
}
