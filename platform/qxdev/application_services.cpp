/*
 * Keeps an application's icon, four fonts and two default colours as text settings, and makes a
 * chosen application the current one. Reading and writing build the same section name from library
 * and application name, so what the update writes is what the read looks up. A setting that is
 * absent or unreadable falls back to its default on its own, without failing the read. Making an
 * application current looks up its class first, then fills a record and puts it in the context,
 * and last updates the library settings and list.
 */
#include "platform/qxdev/application_services.h"

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/context_record.h"
#include "platform/host/host_environment.h"
#include "platform/qxdev/library_lookups.h"
#include "platform/qxsys/settings.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/class_operations.h"
#include "platform/qxvm/library_entries.h"
#include "platform/qxvm/type_codes.h"

namespace {

constexpr DWORD kSettingCapacity = 512;
constexpr char kIconKey[] = "Icon";
constexpr char kTextColorKey[] = "TextColor";
constexpr char kBackColorKey[] = "BackColor";
constexpr const char* kFontKeys[kApplicationFontCount] = {"TextFont", "ColumnFont", "HeaderFont", "LabelFont"};

// Library and name are joined with a bar, so "main.lib" and "shop" give "Application
// main.lib|shop". A null part counts as empty.
std::string SectionOf(const char* library, const char* name) {
    return std::string("Application ") + (library != nullptr ? library : "") + "|" + (name != nullptr ? name : "");
}

// The kept text of the key, or none.
bool ReadSetting(ContextRecord* context, const std::string& section, const char* key, std::string* text) {
    std::string buffer(kSettingCapacity, '\0');
    // The one-byte default "\x01" marks an absent key, so a key kept with empty text still counts
    // as found.
    QXSYS_GetProfileString(context, section.c_str(), key, "\x01", buffer.data(), kSettingCapacity);
    // Cuts the buffer at the first zero byte; otherwise the comparison below would see all 512
    // bytes and never match the mark.
    buffer.resize(std::strlen(buffer.c_str()));
    if (buffer == "\x01") return false;
    *text = buffer;
    return true;
}

// The whole text must be a decimal number: "12" passes, while "12x", " 12", "+12" and an
// out-of-range number fail.
bool ReadNumber(const std::string& text, long* value) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, *value);
    return error == std::errc() && at == end && !text.empty();
}

// Writes the colour only on success, so the caller can put the default in its place on false.
bool ReadColor(ContextRecord* context, const std::string& section, const char* key, DWORD* color) {
    std::string text;
    long value = 0;
    if (!ReadSetting(context, section, key, &text) || !ReadNumber(text, &value) || value < 0 || value > 0xFFFFFFFFL)
        return false;
    *color = static_cast<DWORD>(value);
    return true;
}

}  // namespace

namespace qxdev {

// Writes six numbers and then the face, as in "-12,400,0,0,0,34,Arial". The face goes last because
// it may itself hold commas.
std::string FontSettingText(const ApplicationFont& font) {
    // One byte longer than the field and zeroed, so a face that fills all of FaceName still ends.
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, font.FaceName, LF_FACESIZE);
    return std::to_string(font.Height) + "," + std::to_string(font.Weight) + "," + std::to_string(font.Italic) + "," +
           std::to_string(font.Underline) + "," + std::to_string(font.CharSet) + "," +
           std::to_string(font.PitchAndFamily) + "," + face;
}

// Takes the text apart in the order FontSettingText writes it. The font is assigned only after
// every part has passed, so a false answer leaves it untouched.
bool ReadFontSetting(const std::string& text, ApplicationFont* font) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (int field = 0; field < 6; ++field) {
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos) return false;
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    // Everything after the sixth comma is the face, further commas included; it may be empty.
    const std::string face = text.substr(start);
    // The face needs room for its terminator, so with LF_FACESIZE at 32 the longest accepted is 31
    // bytes.
    if (face.size() >= LF_FACESIZE) return false;
    struct Range {
        long low, high;
    };
    // In the order of the fields. The limits keep the narrowing casts below from changing a value:
    // a character set of 256 is refused here instead of becoming 0.
    static constexpr Range kRanges[] = {{-32768, 32767}, {0, 1000}, {0, 65535}, {0, 65535}, {0, 255}, {0, 255}};
    long values[6] = {};
    for (int field = 0; field < 6; ++field)
        if (!ReadNumber(parts[field], &values[field]) || values[field] < kRanges[field].low || values[field] > kRanges[field].high)
            return false;
    ApplicationFont read{};
    read.Height = static_cast<SHORT>(values[0]);
    read.Weight = static_cast<SHORT>(values[1]);
    read.Italic = static_cast<WORD>(values[2]);
    read.Underline = static_cast<WORD>(values[3]);
    read.CharSet = static_cast<BYTE>(values[4]);
    read.PitchAndFamily = static_cast<BYTE>(values[5]);
    std::memcpy(read.FaceName, face.c_str(), face.size() + 1);
    *font = read;
    return true;
}

}  // namespace qxdev

// Fills only the icon, fonts and colours; the other fields stay as the caller set them. Answers 0
// even when no setting was found, and 1 only for a null context or record.
int QXDEV_GetApplicationRecord(ContextRecord* context, const char* name, const char* library, ApplicationRecord* record) {
    if (context == nullptr || record == nullptr) return 1;
    const ApplicationRecord defaults = DefaultApplicationRecord();
    const std::string section = SectionOf(library, name);
    std::string icon;
    // An icon text that would not fit with its terminator is dropped whole, not cut short.
    if (!ReadSetting(context, section, kIconKey, &icon) || icon.size() >= sizeof record->IconFile) icon.clear();
    std::memcpy(record->IconFile, icon.c_str(), icon.size() + 1);
    for (size_t index = 0; index < kApplicationFontCount; ++index) {
        std::string text;
        if (!ReadSetting(context, section, kFontKeys[index], &text) || !qxdev::ReadFontSetting(text, &record->Fonts[index]))
            record->Fonts[index] = defaults.Fonts[index];
    }
    if (!ReadColor(context, section, kTextColorKey, &record->DefaultTextColor)) record->DefaultTextColor = defaults.DefaultTextColor;
    if (!ReadColor(context, section, kBackColorKey, &record->DefaultBackColor)) record->DefaultBackColor = defaults.DefaultBackColor;
    return 0;
}

// Stops at the first setting that cannot be written and answers 1; those written before it are not
// undone.
int QXDEV_UpdateApplicationRecord(ContextRecord* context, const ApplicationRecord* record) {
    if (context == nullptr || record == nullptr || record->Name[0] == '\0') return 1;
    const std::string section = SectionOf(record->LibraryPath, record->Name);
    bool kept = QXSYS_SetProfileString(context, section.c_str(), kIconKey, record->IconFile) != 0;
    for (size_t index = 0; index < kApplicationFontCount && kept; ++index)
        kept = QXSYS_SetProfileString(context, section.c_str(), kFontKeys[index],
                                      qxdev::FontSettingText(record->Fonts[index]).c_str()) != 0;
    kept = kept && QXSYS_SetProfileString(context, section.c_str(), kTextColorKey,
                                          std::to_string(record->DefaultTextColor).c_str()) != 0;
    kept = kept && QXSYS_SetProfileString(context, section.c_str(), kBackColorKey,
                                          std::to_string(record->DefaultBackColor).c_str()) != 0;
    return kept ? 0 : 1;
}

int QXDEV_SetCurrentApplication(ContextRecord* context, const char* name, const char* library, DWORD, DWORD, DWORD) {
    if (context == nullptr || context->Host == nullptr || context->Application == nullptr || name == nullptr ||
        library == nullptr || std::strlen(name) >= kApplicationNameSize || std::strlen(library) >= MAX_PATH)
        return 1;
    // The lookup comes before any change, so an unknown application answers 1 and leaves the
    // current one as it was.
    WORD group = QXVM_NO_GROUP;
    const TypeId application = QXVM_ClassOp2069(context->ClassTable, name, library, &group, QXVM_CLASS_APPLICATION);
    if (QXVM_IsNoneClass(application)) return 1;
    ApplicationRecord record = DefaultApplicationRecord();
    std::memcpy(record.Name, name, std::strlen(name) + 1);
    std::memcpy(record.LibraryPath, library, std::strlen(library) + 1);
    record.ClassId = application;
    ReadApplicationGlobals(context->ClassTable, application, &record);
    // Leaves the name, library path and class set above alone. The section comes from the
    // arguments, not from the record.
    QXDEV_GetApplicationRecord(context, name, library, &record);
    *context->Application = record;
    // Changes one member of the host's settings and hands the whole back, so the others keep their
    // values.
    qxhost::LibrarySettings libraries = context->Host->Libraries();
    libraries.currentLibrary = library;
    context->Host->SetLibraries(libraries);
    QXVM_ClassOp2203(context->ClassTable, library, name);
    // The list is heap text owned here, so it is freed once it has been set; with no list, this
    // step is skipped.
    if (char* list = QXDEV_GetLibraryList(context, library, name)) {
        QXDEV_SetLibraryList(context, library, name, list);
        QXVM_HeapFree(context->Heap, list);
    }
    return 0;
}
