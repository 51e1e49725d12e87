// Object source texts for the report tests: the stored ones of tests/reports/sources/ (w_orders:
// a title bar with its title and menu, a control menu, a vertical scroll bar, two buttons, a
// static text with a border, a tab of two pages, declarations, a prototype, a function, a
// structure and an open script; a_demo: an application with globals, a prototype, a
// subroutine, a structure and an open script), and the pieces to make small windows of a
// test's own.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qxtest {

// The text with each line end made CR LF.
inline std::string WithCrLf(const std::string& text) {
    std::string converted;
    for (char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return converted;
}

// A source text of tests/reports/sources/ (which the e2e sessions import as well), with CR LF
// line ends as the library stores it.
inline std::string ReportSource(const std::string& file) {
    std::ifstream in(std::string(QX_REPORT_SOURCES) + "/" + file, std::ios::binary);
    if (!in) throw std::runtime_error("no report source " + file);
    std::ostringstream text;
    text << in.rdbuf();
    return WithCrLf(text.str());
}

struct SourceControl {
    std::string name;
    std::string type;
    std::string properties;  // lines ended by CR LF
};

// A window of that name with the properties (lines ended by CR LF) and the controls.
inline std::string WindowSource(const std::string& name, const std::string& properties,
                                const std::vector<SourceControl>& controls = {}, const std::string& from = "window") {
    std::string text = "global type " + name + " from " + from + "\r\nend type\r\n";
    for (const SourceControl& c : controls) text += "type " + c.name + " from " + c.type + " within " + name + "\r\nend type\r\n";
    text += "global type " + name + " from " + from + "\r\n" + properties;
    for (const SourceControl& c : controls) text += c.name + " " + c.name + "\r\n";
    text += "end type\r\nglobal " + name + " " + name + "\r\n";
    if (!controls.empty()) {
        text += "on " + name + ".create\r\n";
        for (const SourceControl& c : controls) text += "this." + c.name + "=create " + c.name + "\r\n";
        text += "this.Control[]={";
        for (size_t n = 0; n < controls.size(); ++n)
            text += "this." + controls[n].name + (n + 1 < controls.size() ? ",&\r\n" : "}\r\n");
        text += "end on\r\non " + name + ".destroy\r\n";
        for (const SourceControl& c : controls) text += "destroy(this." + c.name + ")\r\n";
        text += "end on\r\n";
    }
    for (const SourceControl& c : controls)
        text += "type " + c.name + " from " + c.type + " within " + name + "\r\n" + c.properties + "end type\r\n";
    return text;
}

}  // namespace qxtest
