#include "platform/win32/text_layout.h"

#include <algorithm>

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
TextLine StripPrefix(const std::string& text, UINT flags) {
    TextLine line;
    if (flags & DT_NOPREFIX) {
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

std::string ExpandTabs(const std::string& text, UINT flags) {
    std::string out;
    for (char c : text) {
        if (c == '\t' && (flags & DT_EXPANDTABS))
            out.append(8 - out.size() % 8, ' ');
        else
            out += c;
    }
    return out;
}

std::vector<std::string> SplitLines(const std::string& text, UINT flags) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (!(flags & DT_SINGLELINE) && c == '\n')
            lines.emplace_back();
        else if (c != '\r' && c != '\n')
            lines.back() += c;
    }
    return lines;
}

// Breaks a line between words so that each piece fits in `columns` characters where it can;
// a word longer than a line is broken inside.
std::vector<std::string> WrapLine(const std::string& line, size_t columns) {
    std::vector<std::string> pieces;
    std::string rest = line;
    columns = std::max<size_t>(columns, 1);
    while (rest.size() > columns) {
        size_t cut = rest.rfind(' ', columns);
        size_t next = cut == std::string::npos || cut == 0 ? columns : cut + 1;
        pieces.push_back(rest.substr(0, cut == std::string::npos || cut == 0 ? columns : cut));
        rest = rest.substr(next);
    }
    pieces.push_back(rest);
    return pieces;
}

std::vector<std::string> BreakLines(const FontCell& cell, const std::string& text, const RECT& rect, UINT flags) {
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(text, flags)) {
        if (!(flags & DT_WORDBREAK) || (flags & DT_SINGLELINE)) {
            lines.push_back(line);
            continue;
        }
        auto columns = static_cast<size_t>(std::max<LONG>(0, rect.right - rect.left) / cell.width);
        for (std::string& piece : WrapLine(line, columns)) lines.push_back(std::move(piece));
    }
    return lines;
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
TextLayout LayoutDrawText(const FontCell& cell, const std::string& text, const RECT& rect, UINT flags) {
    TextLayout layout;
    std::vector<TextLine> lines;
    int widest = 0;
    for (const std::string& raw : BreakLines(cell, ExpandTabs(text, flags), rect, flags)) {
        lines.push_back(StripPrefix(raw, flags));
        widest = std::max(widest, static_cast<int>(lines.back().text.size()) * cell.width);
    }
    RECT area = rect;
    if (flags & DT_CALCRECT) area = RECT{rect.left, rect.top, rect.left + widest, rect.top + cell.height * static_cast<int>(lines.size())};
    int top = FirstTop(area, cell.height * static_cast<int>(lines.size()), flags);
    layout.bounds = RECT{area.right, top, area.left, top + cell.height * static_cast<int>(lines.size())};
    for (TextLine& line : lines) {
        int width = static_cast<int>(line.text.size()) * cell.width;
        line.origin = POINT{LineLeft(area, width, flags), top};
        top += cell.height;
        layout.bounds.left = std::min(layout.bounds.left, line.origin.x);
        layout.bounds.right = std::max(layout.bounds.right, line.origin.x + width);
        layout.lines.push_back(std::move(line));
    }
    return layout;
}

}  // namespace qxwin
