#include "platform/host/source_import.h"

#include <filesystem>

#include "platform/host/application_record.h"
#include "platform/qxcmp/qxcmp.h"
#include "platform/qxcmp/source_model.h"
#include "platform/qxvm/class_model.h"
#include "platform/qxvm/library_file.h"
#include "platform/qxvm/qxvm.h"

namespace qxhost {

std::string WithCrLfLineEnds(std::string_view text) {
    std::string lines;
    lines.reserve(text.size() + text.size() / 32);
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r') {
            lines += "\r\n";
            if (at + 1 < text.size() && text[at + 1] == '\n') ++at;
        } else if (text[at] == '\n') {
            lines += "\r\n";
        } else {
            lines += text[at];
        }
    }
    return lines;
}

// Compiles the source into a group of its own in a fresh class table (ancestors are loaded from
// the library; the text's parts are not handed over, the table being dropped), then stores the
// text with CR LF line ends; a text that does not compile, or declares no type of the entry's name and
// kind, is refused with its faults and nothing is written.
bool ImportSource(const std::string& path, const std::string& name, const std::string& source,
                  std::vector<std::string>* faults, std::string* error) {
    const std::string text = WithCrLfLineEnds(source);
    WORD typeCode = qxvm::SourceTypeCode(name);
    if (typeCode == 0 || !qxvm::EntryKind(name)) {
        *error = "'" + name + "' is not the name of a source entry.";
        return false;
    }
    {
        auto file = qxvm::LibraryFile::Open(path, true, *error);
        if (!file) return false;
    }
    ClassTableRecord* table = QXVM_CreateClassTable();
    CompilerRecord* compiler = QXCMP_CreateCompiler(table);
    std::string objectName = name.substr(0, name.rfind('.'));
    WORD group = QXVM_ClassOp2067(table, path.c_str(), objectName.c_str(), typeCode);
    bool stored = false;
    for (const qxcmp::SourceFault& fault : qxcmp::CheckEntryText(table, group, text))
        faults->push_back(std::string("(").append(std::to_string(fault.line)).append("): ").append(fault.text));
    const std::string typeFault = faults->empty() ? qxvm::EntryTypeFault(table, group, name) : "";
    if (!faults->empty()) *error = name + " was not stored: the source does not compile.";
    else if (!typeFault.empty()) *error = name + " was not stored: " + typeFault;
    else if (!(stored = qxvm::StoreObjectSource(path.c_str(), objectName, typeCode, text, nullptr))) *error = QXVM_LibErrorText();
    QXCMP_DestroyCompiler(compiler);
    QXVM_DestroyClassTable(table);
    return stored;
}

// The same text the application painter writes for a record with the default classes.
std::string NewApplicationSource(const std::string& name) {
    ApplicationRecord record = DefaultApplicationRecord();
    struct Global {
        const char* variable;
        const char* className;
    };
    const Global declared[] = {{"sqlca", record.SqlcaClass}, {"sqlda", record.SqldaClass}, {"sqlsa", record.SqlsaClass},
                               {"error", record.ErrorClass}, {"message", record.MessageClass}};
    const Global created[] = {declared[4], declared[0], declared[1], declared[2], declared[3]};
    // The forward declaration of the type ends with the globals; the type follows.
    const std::string type = "global type " + name + " from application\r\nend type\r\n";
    std::string text = type;
    for (const Global& global : declared) text += std::string("global ") + global.className + " " + global.variable + "\r\n";
    text += type + "global " + name + " " + name + "\r\n";
    text += "on " + name + ".create\r\nappname=\"" + name + "\"\r\n";
    for (const Global& global : created) text += std::string(global.variable) + "=create " + global.className + "\r\n";
    text += "end on\r\non " + name + ".destroy\r\n";
    for (const Global& global : declared) text += std::string("destroy(") + global.variable + ")\r\n";
    return text + "end on\r\n";
}

bool NewApplication(const std::string& library, const std::string& name, bool* created, std::string* error) {
    *created = false;
    std::error_code ignored;
    if (!std::filesystem::exists(library, ignored) && QXVM_LibCreate(nullptr, library.c_str(), 0) != 0) {
        *error = QXVM_LibErrorText();
        return false;
    }
    const std::string entry = name + ".sra";
    QXVM_LIBRARY opened = QXVM_LibOpen(nullptr, library.c_str(), QXVM_LIB_READ, 0);
    if (opened == nullptr) {
        *error = QXVM_LibErrorText();
        return false;
    }
    const bool present = QXVM_LibFindEntry(opened, entry.c_str()) == 0;
    QXVM_LibClose(opened);
    if (present) return true;
    std::vector<std::string> faults;
    if (!ImportSource(library, entry, NewApplicationSource(name), &faults, error)) {
        if (!faults.empty()) *error += " " + faults.front();
        return false;
    }
    *created = true;
    return true;
}

}  // namespace qxhost
