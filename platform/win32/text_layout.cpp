#include "platform/win32/text_layout.h"

#include <algorithm>
#include <string_view>

#include "platform/win32/device_context.h"

namespace qxwin {

RECT TextBox(const FontCell& cell, POINT reference, UINT align, int width) {
    int left = reference.x;
    if ((align & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if (align & TA_RIGHT)
        left -= width;
    int top = reference.y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= cell.ascent;
    else if (align & TA_BOTTOM)
        top -= cell.height;
    return RECT{left, top, left + width, top + cell.height};
}

namespace {

// Removes prefix marks: "&x" marks x, "&&" is one '&'.
TextLine StripPrefix(std::string_view text, UINT flags) {
    TextLine line;
    if ((flags & DT_NOPREFIX) || text.find('&') == std::string_view::npos) {
        line.text = text;
        return line;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&') line.underline = static_cast<int>(line.text.size());
        }
        line.text += text[i];
    }
    return line;
}

// A tab goes to the next multiple of 8 characters, counted from the start of the whole text.
std::string ExpandTabs(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\t')
            out.append(8 - out.size() % 8, ' ');
        else
            out += c;
    }
    return out;
}

// Breaks a line between words so that each piece fits in `columns` characters where it can;
// a word longer than a line is broken inside.
template <typename Take>
void WrapLine(std::string_view rest, size_t columns, Take& take) {
    columns = std::max<size_t>(columns, 1);
    while (rest.size() > columns) {
        const size_t cut = rest.rfind(' ', columns);
        const bool inWord = cut == std::string_view::npos || cut == 0;
        take(rest.substr(0, inWord ? columns : cut));
        rest = rest.substr(inWord ? columns : cut + 1);
    }
    take(rest);
}

// Calls `take` with each line of the text in order, before its prefix marks are removed: lines
// end at line feeds (a single line has none), carriage returns are left out, and with
// DT_WORDBREAK a line longer than the rectangle is wrapped. Each piece views text that lasts
// only until `take` returns.
template <typename Take>
void BreakLines(const FontCell& cell, std::string_view text, const RECT& rect, UINT flags, Take take) {
    std::string expanded;
    if ((flags & DT_EXPANDTABS) && text.find('\t') != std::string_view::npos) {
        expanded = ExpandTabs(text);
        text = expanded;
    }
    const bool single = (flags & DT_SINGLELINE) != 0;
    const bool wraps = (flags & DT_WORDBREAK) && !single;
    std::string kept;
    for (size_t start = 0;;) {
        const size_t end = single ? std::string_view::npos : text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (line.find_first_of("\r\n") != std::string_view::npos) {
            kept.clear();
            for (char c : line)
                if (c != '\r' && c != '\n') kept += c;
            line = kept;
        }
        if (wraps) WrapLine(line, static_cast<size_t>(std::max<LONG>(0, rect.right - rect.left) / cell.width), take);
        else take(line);
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

int LineLeft(const RECT& rect, int width, UINT flags) {
    if (flags & DT_CENTER) return rect.left + (rect.right - rect.left - width) / 2;
    if (flags & DT_RIGHT) return rect.right - width;
    return rect.left;
}

int FirstTop(const RECT& rect, int height, UINT flags) {
    if (!(flags & DT_SINGLELINE)) return rect.top;
    if (flags & DT_VCENTER) return rect.top + (rect.bottom - rect.top - height) / 2;
    if (flags & DT_BOTTOM) return rect.bottom - height;
    return rect.top;
}

}  // namespace

// With DT_CALCRECT the lines are laid out from the rectangle's top left, as DrawText then
// grows or shrinks the rectangle round them.
TextLayout LayoutDrawText(const FontCell& cell, std::string_view text, const RECT& rect, UINT flags) {
    TextLayout layout;
    int widest = 0;
    BreakLines(cell, text, rect, flags, [&](std::string_view raw) {
        layout.lines.push_back(StripPrefix(raw, flags));
        widest = std::max(widest, static_cast<int>(layout.lines.back().text.size()) * cell.width);
    });
    const int height = cell.height * static_cast<int>(layout.lines.size());
    RECT area = rect;
    if (flags & DT_CALCRECT) area = RECT{rect.left, rect.top, rect.left + widest, rect.top + height};
    int top = FirstTop(area, height, flags);
    layout.bounds = RECT{area.right, top, area.left, top + height};
    for (TextLine& line : layout.lines) {
        int width = static_cast<int>(line.text.size()) * cell.width;
        line.origin = POINT{LineLeft(area, width, flags), top};
        top += cell.height;
        layout.bounds.left = std::min(layout.bounds.left, line.origin.x);
        layout.bounds.right = std::max(layout.bounds.right, line.origin.x + width);
    }
    return layout;
}

}  // namespace qxwin
