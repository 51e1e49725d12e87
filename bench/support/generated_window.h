// The source text of a generated window for the benchmarks: command buttons, single-line edits
// and static texts on a grid, at absolute positions, each kind named with its prefix and the
// numbers from 1 up, written as the window painter writes it (a window in a library was saved by
// it).
#pragma once

#include <string>

namespace qxbench {

constexpr int kColumns = 40;  // controls to a row

struct ControlKind {
    const char* prefix;
    const char* type;
    const char* text;
};
constexpr ControlKind kKinds[] = {{"cb_", "commandbutton", "OK"}, {"sle_", "singlelineedit", "text"}, {"st_", "statictext", "label"}};

inline std::string ControlName(int index) { return kKinds[index % 3].prefix + std::to_string(index / 3 + 1); }

// The source text of a window of that name with that many controls, 40 to a row, a few pixels
// apart (so that a rubber band can start and end between them).
inline std::string WindowSource(const std::string& window, int controls) {
    const std::string within = " within " + window + "\r\n";
    std::string forward = "global type " + window + " from window\r\nend type\r\n";
    std::string members, creates, list, destroys, types;
    for (int i = 0; i < controls; ++i) {
        const ControlKind& kind = kKinds[i % 3];
        const std::string name = ControlName(i);
        forward += "type " + name + " from " + kind.type + within + "end type\r\n";
        members += name + " " + name + "\r\n";
        creates += "this." + name + "=create " + name + "\r\n";
        if (i > 0) list += ",&\r\n";  // the list as the painter writes it, a control a line
        list += "this." + name;
        destroys += "destroy(this." + name + ")\r\n";
        types += "type " + name + " from " + kind.type + within + "integer X = " + std::to_string(20 + (i % kColumns) * 100) +
                 "\r\ninteger Y = " + std::to_string(20 + (i / kColumns) * 44) + "\r\ninteger Width = 80\r\ninteger Height = 24\r\nstring Text = \"" +
                 kind.text + "\"\r\nend type\r\n";
    }
    return forward + "global type " + window + " from window\r\ninteger Width = 4000\r\ninteger Height = 3000\r\n" + members +
           "end type\r\nglobal " + window + " " + window + "\r\non " + window + ".create\r\n" + creates + "this.Control[]={" + list +
           "}\r\nend on\r\non " + window + ".destroy\r\n" + destroys + "end on\r\n" + types;
}

}  // namespace qxbench
