/*
 * Formats text by the Windows wsprintf rules into a buffer of a given capacity. FormatV walks the
 * format once, gathers the flags, width and precision of a conversion in a Conversion, takes the
 * matching argument and passes its text to Pad, for numbers by way of FormatNumber. All characters
 * go out through Output, which drops what does not fit, so the formatting functions need no room
 * checks of their own.
 */
#include "platform/win32/wsprintf.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// A bounded output that silently stops at its capacity (one byte is kept for the terminator).
class Output {
public:
    Output(char* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) {}
    void Put(char c) {
        // The 1 is added on the left because capacity_ - 1 would wrap round for a capacity of 0.
        if (length_ + 1 < capacity_) buffer_[length_++] = c;
    }
    // Stops at the capacity, so a huge width costs no more than the output can hold.
    void Repeat(char c, int64_t count) {
        for (int64_t i = 0; i < count && length_ + 1 < capacity_; ++i) Put(c);
    }
    void Write(const char* text, size_t count) {
        for (size_t i = 0; i < count; ++i) Put(text[i]);
    }
    int Finish() {
        // length_ is at most capacity_ - 1 here, so the terminator fits; a capacity of 0 leaves
        // the buffer untouched.
        if (capacity_ > 0) buffer_[length_] = '\0';
        return static_cast<int>(length_);
    }

private:
    char* buffer_;
    size_t capacity_;
    size_t length_ = 0;
};

struct Conversion {
    bool left = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    // -1 means that no precision was given, which is not the same as a precision of 0.
    int precision = -1;
};

// Widths and precisions are at most INT_MAX and the body is a text's length, so the sums are
// taken in 64 bits.
void Pad(Output& out, const Conversion& conversion, const char* prefix, const char* body, size_t bodyLength) {
    size_t prefixLength = std::strlen(prefix);
    int64_t digits = static_cast<int64_t>(bodyLength);
    // For "%8.3d" and -5 the body is "5", so two zeros are added, the content with its sign is 4
    // long and four blanks fill the rest: "    -005".
    int64_t zeros = conversion.precision > digits ? conversion.precision - digits : 0;
    int64_t content = static_cast<int64_t>(prefixLength) + zeros + digits;
    int64_t fill = conversion.width > content ? conversion.width - content : 0;
    if (!conversion.left && !conversion.zero) out.Repeat(' ', fill);
    out.Write(prefix, prefixLength);
    // Zero fill goes behind the sign or 0x, so "%05d" of -42 gives "-0042". The left flag wins
    // over the zero flag.
    if (!conversion.left && conversion.zero) out.Repeat('0', fill);
    out.Repeat('0', zeros);
    out.Write(body, bodyLength);
    if (conversion.left) out.Repeat(' ', fill);
}

void FormatNumber(Output& out, Conversion conversion, uint32_t magnitude, bool negative, unsigned base, bool upper) {
    // Ten decimal digits are the longest result for a 32-bit value, so both arrays have room to
    // spare.
    char digits[16];
    size_t count = 0;
    bool zero = magnitude == 0;
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // A precision of 0 prints nothing for the value 0, as in C.
    if (!(magnitude == 0 && conversion.precision == 0)) {
        do {
            digits[count++] = alphabet[magnitude % base];
            magnitude /= base;
        } while (magnitude != 0);
    }
    char body[16];
    for (size_t i = 0; i < count; ++i) body[i] = digits[count - 1 - i];
    const char* prefix = negative ? "-" : (conversion.alternate && base == 16 && !zero ? (upper ? "0X" : "0x") : "");
    // As in C, a precision switches the zero flag off: "%08.3d" fills with blanks.
    if (conversion.precision >= 0) conversion.zero = false;
    Pad(out, conversion, prefix, body, count);
}

// Reads the digits of a width or precision at p, saturating at INT_MAX.
int ReadCount(const char*& p) {
    int count = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        int digit = *p - '0';
        // The limit is tested before multiplying, so the product cannot overflow; once at INT_MAX,
        // further digits leave it there.
        count = count > (INT_MAX - digit) / 10 ? INT_MAX : count * 10 + digit;
    }
    return count;
}

}  // namespace

namespace qxwin {

int FormatV(char* buffer, size_t capacity, const char* format, va_list arguments) {
    Output out(buffer, capacity);
    va_list args;
    // Reading from a copy leaves the caller's list where it was.
    va_copy(args, arguments);
    for (const char* p = format; p != nullptr && *p != '\0'; ++p) {
        if (*p != '%') {
            out.Put(*p);
            continue;
        }
        ++p;
        Conversion conversion;
        for (;; ++p) {
            if (*p == '-') conversion.left = true;
            else if (*p == '0') conversion.zero = true;
            else if (*p == '#') conversion.alternate = true;
            else break;
        }
        conversion.width = ReadCount(p);
        if (*p == '.') {
            ++p;
            conversion.precision = ReadCount(p);
        }
        bool shortSize = false;
        if (*p == 'l' || *p == 'L') {
            ++p;  // LONG and DWORD are 32-bit: the same width as int
        } else if (*p == 'h' || *p == 'H') {
            shortSize = true;
            ++p;
        }
        switch (*p) {
        case '\0':
            // Stepping back lets the loop's own ++p land on the terminator and stop there instead
            // of running past it.
            --p;  // a lone '%' at the end prints nothing
            break;
        case 'd':
        case 'i': {
            int32_t value = va_arg(args, int32_t);
            if (shortSize) value = static_cast<int16_t>(value);
            bool negative = value < 0;
            // Negating as unsigned also works for the lowest value, whose magnitude 2147483648
            // does not fit in int32_t.
            uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
            FormatNumber(out, conversion, magnitude, negative, 10, false);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            uint32_t value = va_arg(args, uint32_t);
            if (shortSize) value = static_cast<uint16_t>(value);
            FormatNumber(out, conversion, value, false, *p == 'u' ? 10 : 16, *p == 'X');
            break;
        }
        case 'c':
        case 'C': {
            char c = static_cast<char>(va_arg(args, int));
            conversion.zero = false;
            conversion.precision = -1;
            Pad(out, conversion, "", &c, 1);
            break;
        }
        case 's':
        case 'S': {
            const char* text = va_arg(args, const char*);
            if (text == nullptr) text = "(null)";
            size_t length = std::strlen(text);
            // A precision can only shorten: "%.3s" of "abcdef" writes "abc", "%.9s" all six. It is
            // cleared below because Pad would turn it into leading zeros.
            if (conversion.precision >= 0 && static_cast<size_t>(conversion.precision) < length) length = conversion.precision;
            conversion.zero = false;
            conversion.precision = -1;
            Pad(out, conversion, "", text, length);
            break;
        }
        default:  // '%%' and any other character print the character itself
            out.Put(*p);
            break;
        }
    }
    va_end(args);
    return out.Finish();
}

}  // namespace qxwin

int WINAPI wvsprintfA(LPSTR buffer, LPCSTR format, va_list arguments) {
    // The extra 1 is for the terminator. The size of the buffer is not known here, so the caller
    // must provide room for the whole result, at most 1025 bytes.
    return qxwin::FormatV(buffer, QX_WSPRINTF_MAX + 1, format, arguments);
}

int WINAPI wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int written = wvsprintfA(buffer, format, arguments);
    va_end(arguments);
    return written;
}
