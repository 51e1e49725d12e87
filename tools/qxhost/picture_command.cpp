/*
 * Shows a rectangle of a PNG as characters on standard output. The arguments are checked first,
 * then the file is read whole and decoded, and each pixel of the rectangle is reduced to one
 * shade. The result is 2 for wrong arguments, 1 for a picture that cannot be read and 0 once the
 * rows are printed.
 */
#include "tools/qxhost/picture_command.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/win32/png_reader.h"

namespace qxhost {
namespace {

constexpr LONG kLargestSide = 16384;

// '#' ink (dark), '+' a mid tone (the grays of edges and of smoothed strokes), '.' light.
char ShadeOf(const BYTE* pixel) {
    // Bytes are weighted in the order blue, green, red, and the weights add up to 1000, so the
    // result stays within 0 to 255. Pure red gives 76 ('#'), pure green 149 ('+').
    const int lightness = (pixel[0] * 114 + pixel[1] * 587 + pixel[2] * 299) / 1000;
    return lightness < 96 ? '#' : lightness < 160 ? '+' : '.';
}

std::optional<long> Number(const std::string& text) {
    size_t used = 0;
    try {
        const long value = std::stol(text, &used);
        // stol stops at the first character that is no digit, so "12px" is refused here; text
        // without digits and numbers out of range throw instead.
        if (used == text.size()) return value;
    } catch (...) {
    }
    return std::nullopt;
}

}  // namespace

void PrintPictureUsage(FILE* to) {
    std::fprintf(to,
                 "       qxhost picture FILE.png X Y WIDTH HEIGHT\n"
                 "              print that part of the picture, a line a row and a character a pixel:\n"
                 "              '#' dark, '+' mid tone, '.' light (the gray of a button's face too) (outside the picture: blank)\n");
}

int RunPictureCommand(const std::vector<std::string>& arguments) {
    std::vector<long> place;
    for (size_t i = 1; i < arguments.size(); ++i)
        if (std::optional<long> number = Number(arguments[i])) place.push_back(*number);
    // Words that are no numbers were dropped above, so the count of place reveals them; it must be
    // tested before place is indexed. X and Y may be negative.
    if (arguments.size() != 5 || place.size() != 4 || place[2] < 0 || place[3] < 0 || place[2] > kLargestSide || place[3] > kLargestSide) {
        PrintPictureUsage(stderr);
        return 2;
    }
    std::ifstream in(arguments[0], std::ios::binary);
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<qxwin::DecodedPicture> picture =
        in || in.eof() ? qxwin::ReadPng(bytes.data(), bytes.size(), kLargestSide) : std::nullopt;
    if (!picture) {
        std::fprintf(stderr, "qxhost picture: %s is no PNG picture that can be read\n", arguments[0].c_str());
        return 1;
    }
    for (long y = place[1]; y < place[1] + place[3]; ++y) {
        std::string row;
        for (long x = place[0]; x < place[0] + place[2]; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < picture->width && y < picture->height;
            // Four bytes a pixel, row after row: with a width of 10, x 3 and y 2 start at byte 92.
            // Blanks outside the picture keep the columns aligned.
            row += inside ? ShadeOf(&picture->pixels[(static_cast<size_t>(y) * picture->width + x) * 4]) : ' ';
        }
        std::printf("%s\n", row.c_str());
    }
    return 0;
}

}  // namespace qxhost
