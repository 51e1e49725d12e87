/*
 * Shows a number in a display format. ReadSections splits the format into sections of pieces,
 * FormatNumberText picks the section by the value's sign, and SectionText rounds the value to that
 * section's fraction places and cuts the digits at the point. WholePart then fills the whole
 * places from the right and FractionPart the rest from the left. Nothing is kept between calls, so
 * the format is read anew each time.
 */
#include "platform/qxvm/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace qxvm {
namespace {

constexpr size_t kMaxSections = 4;
constexpr std::string_view kLiteralSigns = "$ -+()/:";

enum class Item { Literal, Digit, Zero, Point, Comma, Percent };

struct Piece {
    Item item;
    std::string text;  // of a literal
};

using Section = std::vector<Piece>;

bool IsPlace(const Piece& piece) { return piece.item == Item::Digit || piece.item == Item::Zero; }

// The sections of the format, or none when it cannot be read.
std::optional<std::vector<Section>> ReadSections(std::string_view format) {
    std::vector<Section> sections(1);
    // Counts for one section only: "0.0;0.0" can be read, "0.0.0" cannot.
    bool point = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        Section& section = sections.back();
        switch (c) {
        case ';':
            // The fourth ";" would open a fifth section, so it is refused.
            if (sections.size() == kMaxSections) return std::nullopt;
            sections.emplace_back();
            point = false;
            continue;
        case '"': {
            const size_t end = format.find('"', i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            section.push_back({Item::Literal, std::string(format.substr(i + 1, end - i - 1))});
            // The loop's own step then passes the closing quote. Characters between the quotes are
            // taken as they are, ";" and "#" included.
            i = end;
            continue;
        }
        case '#': section.push_back({Item::Digit, {}}); continue;
        case '0': section.push_back({Item::Zero, {}}); continue;
        case ',': section.push_back({Item::Comma, {}}); continue;
        case '%': section.push_back({Item::Percent, {}}); continue;
        case '.':
            if (point) return std::nullopt;
            point = true;
            section.push_back({Item::Point, {}});
            continue;
        default:
            if (kLiteralSigns.find(c) == std::string_view::npos) return std::nullopt;
            section.push_back({Item::Literal, std::string(1, c)});
        }
    }
    // Only the first section must have a digit place; a later one may be pure text or empty.
    if (std::none_of(sections[0].begin(), sections[0].end(), IsPlace)) return std::nullopt;
    return sections;
}

// The whole places filled right to left: each place takes one digit, the leftmost takes all the
// digits left over, and a "0" place without a digit shows 0; with a comma among them the digits
// are grouped by three.
std::string WholePart(const Section& pieces, std::string_view digits) {
    const bool grouped = std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.item == Item::Comma; });
    const auto leftmost = std::find_if(pieces.begin(), pieces.end(), IsPlace);
    std::string reversed;
    size_t left = digits.size();
    size_t shown = 0;
    auto show = [&](char digit) {
        // The comma goes in before the next digit, not after the third, so 123 gets none in front.
        // With "#,##0" the value 1234 builds up as "432,1" and turns into "1,234".
        if (grouped && shown > 0 && shown % 3 == 0) reversed += ',';
        reversed += digit;
        ++shown;
    };
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        // Literals go in backwards because the whole text is turned round at the end. They keep
        // their place among the digits: "000-0000" shows 5551234 as "555-1234".
        if (piece->item == Item::Literal) reversed.append(piece->text.rbegin(), piece->text.rend());
        if (piece->item == Item::Percent) reversed += '%';
        if (!IsPlace(*piece)) continue;
        // A reverse iterator's base lies one past its element, so base() - 1 is the same piece
        // seen forwards.
        const bool last = piece.base() - 1 == leftmost;
        if (left > 0) {
            do show(digits[--left]);
            while (last && left > 0);
        } else if (piece->item == Item::Zero) {
            show('0');
        }
    }
    while (leftmost == pieces.end() && left > 0) show(digits[--left]);
    return {reversed.rbegin(), reversed.rend()};
}

// The fraction places filled left to right; the trailing zeros of "#" places are not shown, nor
// the point when no digit follows it.
std::string FractionPart(const Section& pieces, std::string_view digits) {
    std::vector<Item> places;
    for (const Piece& piece : pieces)
        if (IsPlace(piece)) places.push_back(piece.item);
    // The digits must be as many as the places, which SectionText ensures through the precision.
    // With "0.0##" the value 1.5 arrives as "500"; the two "#" zeros drop and ".5" stays.
    size_t kept = places.size();
    while (kept > 0 && places[kept - 1] == Item::Digit && digits[kept - 1] == '0') --kept;
    std::string text = kept > 0 ? "." : "";
    size_t place = 0;
    for (const Piece& piece : pieces) {
        if (piece.item == Item::Literal) text += piece.text;
        if (piece.item == Item::Percent) text += '%';
        // The counter moves on for dropped places too, so place - 1 is the index of the current
        // one.
        if (IsPlace(piece) && place++ < kept) text += digits[place - 1];
    }
    return text;
}

// None when the value shown is out of range (a percent of a value near the largest).
std::optional<std::string> SectionText(const Section& section, double value) {
    // Scaling comes before rounding, so "0.0%" shows 0.125 as "12.5%". Several percent signs still
    // scale once.
    if (std::any_of(section.begin(), section.end(), [](const Piece& p) { return p.item == Item::Percent; })) value *= 100;
    if (!std::isfinite(value)) return std::nullopt;
    const auto point = std::find_if(section.begin(), section.end(), [](const Piece& p) { return p.item == Item::Point; });
    const Section whole(section.begin(), point);
    const Section fraction(point == section.end() ? point : point + 1, section.end());
    const int places = static_cast<int>(std::count_if(fraction.begin(), fraction.end(), IsPlace));
    // The first call only measures, since a large double can have over 300 whole digits; the extra
    // character is for the terminator and is popped afterwards.
    std::string digits(static_cast<size_t>(std::snprintf(nullptr, 0, "%.*f", places, value)) + 1, '\0');
    std::snprintf(digits.data(), digits.size(), "%.*f", places, value);
    digits.pop_back();
    const size_t dot = digits.find('.');
    std::string_view wholeDigits = std::string_view(digits).substr(0, dot);
    // A lone 0 counts as no digit, leaving the places to decide: 0.5 is ".50" in "#.00" but "0.50"
    // in "0.00".
    if (wholeDigits == "0") wholeDigits = {};
    const std::string_view fractionDigits = dot == std::string::npos ? std::string_view() : std::string_view(digits).substr(dot + 1);
    return WholePart(whole, wholeDigits) + FractionPart(fraction, fractionDigits);
}

}  // namespace

bool IsNumberFormat(std::string_view format) { return ReadSections(format).has_value(); }

std::optional<std::string> FormatNumberText(std::string_view format, double value) {
    const auto sections = ReadSections(format);
    if (!sections || !std::isfinite(value)) return std::nullopt;
    // The section brings its own sign: "0;(0)" shows -5 as "(5)".
    if (value < 0 && sections->size() >= 2) return SectionText((*sections)[1], -value);
    if (value < 0) {
        std::optional<std::string> text = SectionText((*sections)[0], -value);
        // The sign goes before the literals too: "$0" shows -5 as "-$5".
        if (text) text->insert(text->begin(), '-');
        return text;
    }
    // The section is chosen before rounding, so 0.004 in a format of two decimals shows "0.00"
    // from the first section, not the zero section.
    if (value == 0 && sections->size() >= 3) return SectionText((*sections)[2], 0);
    return SectionText((*sections)[0], value);
}

}  // namespace qxvm
