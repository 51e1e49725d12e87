/*
 * Checks a stored component project against the library, generator and class a caller names, turns
 * on its live editing setting and lists the class's functions in the output pane.
 * QXDEV_QueryService offers the service when the container has none of its own. Build runs Check
 * and, if that allows, WriteBuild; GetMessages then hands out what the latest Build collected. The
 * project is a text of key=value lines, which ReadProjectEntry parses and ProjectEntry::Text
 * writes back.
 */
#include "platform/qxdev/project_build_service.h"
#include "platform/qxdev/library_lookups.h"

#include <algorithm>
#include <cctype>

#include "platform/host/context_record.h"
#include "platform/host/context_services.h"
#include "platform/host/output_pane.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/library_entries.h"
#include "platform/qxvm/library_file.h"
#include "platform/qxvm/class_interface.h"

namespace qxdev {

namespace {

// Read at each query that falls back to this service, so a change does not affect services already
// handed out.
bool g_offered = true;
constexpr char kFirstLine[] = "componentproject";
constexpr char kBuildTab[] = "Build";
constexpr size_t kMaxMessages = 25;

// The lengths are compared first because std::equal walks b without an end test; the BYTE casts
// keep characters above 127 from reaching tolower as negative values.
bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(BYTE(x)) == std::tolower(BYTE(y)); });
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string TextOf(IQXVM_String* string) {
    const char* text = nullptr;
    return string != nullptr && SUCCEEDED(string->GetText(&text)) && text != nullptr ? text : "";
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A library of the project names the library of the list at its place by its path or by its
// file name, without regard to case. The environment's style library, which ends every search
// list, is none of the application's.
bool SameLibraries(const std::vector<std::string>& project, ClassTableRecord* table) {
    DWORD count = 0;
    const char** list = table != nullptr ? QXVM_GetLibraryList(table, &count) : nullptr;
    char styles[MAX_PATH] = {};
    // Left out of the count only when it really is the last of the list; the count test comes
    // first so that list[count - 1] exists.
    if (count > 0 && QXDEV_GetStyleLibrary(styles) && styles[0] != '\0' && SameText(styles, list[count - 1])) --count;
    bool same = project.size() == count;
    // Order matters: each place is compared with the same place. "libs/Base.lib" matches
    // "C:\work\base.lib" through the file name. Differing counts end the loop before it starts.
    for (DWORD at = 0; same && at < count; ++at)
        same = SameText(project[at], list[at]) || SameText(FileNameOf(project[at]), FileNameOf(list[at]));
    if (list != nullptr) QXVM_ContextFree(table, list);
    return same;
}

class ProjectBuildService final : public CQX_ComObject<IQXWS_ProjectBuildService> {
public:
    explicit ProjectBuildService(ContextRecord* context) : context_(context) {}

    HRESULT Build(IQXVM_String* library, IQXVM_String* project, IQXVM_String* generator, IQXVM_String* className,
                  IQXVM_KeyValueSet*, LONG* failure) override {
        if (failure == nullptr) return E_POINTER;
        // Cleared first, so messages of an earlier build do not mix with this one's.
        messages_.clear();
        *failure = Check(TextOf(library), TextOf(project), TextOf(generator), TextOf(className));
        // QXDEV_BUILD_LIVE_EDIT_OFF means Check has just stored the setting as TRUE: the build is
        // still reported, yet the answer is E_FAIL. A repeat that reads the changed entry can get
        // 0.
        if (*failure != 0 && *failure != QXDEV_BUILD_LIVE_EDIT_OFF) return E_FAIL;
        WriteBuild(TextOf(library), TextOf(project), TextOf(className));
        return *failure == 0 ? S_OK : E_FAIL;
    }

    HRESULT GetMessages(LONG max, IQXVM_String** messages, LONG* count) override {
        if (count == nullptr || (messages == nullptr && max > 0)) return E_POINTER;
        *count = 0;
        // The smallest of three limits: 40 messages and max 30 give 25. A negative max becomes 0
        // before the cast, which would otherwise make it huge.
        const size_t given = std::min({messages_.size(), kMaxMessages, size_t(std::max(max, LONG(0)))});
        for (size_t at = 0; at < given; ++at)
            if (SUCCEEDED(QXVM_NewString(messages_[at].c_str(), &messages[*count]))) ++*count;
        return *count > 0 ? QXDEV_E_BUILD_MESSAGES : S_OK;
    }

private:
    ClassTableRecord* Table() const { return context_ != nullptr ? context_->ClassTable : nullptr; }

    // The first test to fail decides the code, so a wrong generator hides differing libraries. The
    // entry is changed only after the other tests have passed; 0 means live editing was already
    // on.
    LONG Check(const std::string& library, const std::string& project, const std::string& generator,
               const std::string& className) {
        std::string error;
        auto file = qxvm::LibraryFile::Open(library, true, error);
        const std::string entryName = project + ".srt";
        std::optional<qxvm::LibraryEntry> stored = file ? file->Find(entryName, error) : std::nullopt;
        if (!stored) return QXDEV_BUILD_UNREADABLE;
        ProjectEntry entry;
        switch (ReadProjectEntry(stored->data, &entry)) {
        case ProjectReading::NotComponentProject: return QXDEV_BUILD_NOT_COMPONENT_PROJECT;
        case ProjectReading::Unreadable: return QXDEV_BUILD_UNREADABLE;
        case ProjectReading::Read: break;
        }
        const std::string* projectGenerator = entry.Find("generator");
        if (projectGenerator == nullptr || !SameText(Trimmed(*projectGenerator), generator)) return QXDEV_BUILD_NO_GENERATOR;
        const std::string* objects = entry.Find("objects");
        const std::vector<std::string> built = SplitList(objects != nullptr ? *objects : "", ',');
        if (std::none_of(built.begin(), built.end(), [&](const std::string& name) { return SameText(name, className); }))
            return QXDEV_BUILD_CLASS_NOT_IN_PROJECT;
        const std::string* libraries = entry.Find("libraries");
        if (!SameLibraries(SplitList(libraries != nullptr ? *libraries : "", ';'), Table())) return QXDEV_BUILD_LIBRARIES_DIFFER;
        const std::string* liveEdit = entry.Find("liveedit");
        if (liveEdit != nullptr && SameText(Trimmed(*liveEdit), "TRUE")) return 0;
        entry.Set("liveedit", "TRUE");
        // The text is built anew from the settings, so blank lines and the spaces around keys and
        // values are not kept.
        stored->data = entry.Text();
        return file->Write({*stored}, {}, error) ? QXDEV_BUILD_LIVE_EDIT_OFF : QXDEV_BUILD_UNREADABLE;
    }

    void WriteBuild(const std::string& library, const std::string& project, const std::string& className) {
        std::vector<std::string> lines{"Project " + project + " (" + library + "), Live Editing on: " + className};
        WORD group = 0;
        // Without a class table, or with a class not found in it, the list stays empty and the
        // report ends with 0 functions.
        const TypeId id = Table() != nullptr ? QXVM_LookupClass(Table(), className.c_str(), &group) : QXVM_NONE_ID;
        const std::vector<qxvm::PublicFunction> functions =
            id != QXVM_NONE_ID ? qxvm::PublicFunctionsOf(Table(), id) : std::vector<qxvm::PublicFunction>{};
        // An argument passed by reference adds a message for GetMessages but does not change the
        // build's result.
        for (const qxvm::PublicFunction& function : functions) {
            lines.push_back("  interface " + className + "." + function.Prototype());
            for (const qxvm::FunctionArgument& argument : function.arguments)
                if (argument.passKind == QXVM_PASS_BY_REFERENCE)
                    messages_.push_back(className + "." + function.name + ": the argument " + argument.name +
                                        " is passed by reference; a component passes arguments by value.");
        }
        lines.push_back("Build of " + project + " done: " + std::to_string(functions.size()) +
                        " function(s) in the component's interface; nothing is generated or deployed here.");
        Show(lines);
    }

    void Show(const std::vector<std::string>& lines) const {
        CQX_IfacePtr<IQXWS_OutputService> output;
        CQX_IfacePtr<IQXWS_OutputPane> pane;
        // Without an output service or pane the lines are dropped silently; the build's result
        // does not depend on them.
        if (context_ == nullptr || context_->ServiceProvider == nullptr ||
            FAILED(context_->ServiceProvider->QueryService(IID_IQXWS_OutputService, reinterpret_cast<void**>(output.Receive()))) ||
            !output || FAILED(output->GetPane(MakeString("Default").Get(), 0, pane.Receive())) || !pane)
            return;
        for (const std::string& line : lines) pane->AddLine(MakeString(kBuildTab).Get(), MakeString(line).Get());
    }

    static CQX_IfacePtr<IQXVM_String> MakeString(const std::string& text) {
        IQXVM_String* string = nullptr;
        QXVM_NewString(text.c_str(), &string);
        return CQX_IfacePtr<IQXVM_String>::Adopt(string);
    }

    ContextRecord* context_;
    std::vector<std::string> messages_;
};

}  // namespace

// Null means no such key, unlike a key with an empty value. The pointer leads into settings, so do
// not keep it across a Set.
const std::string* ProjectEntry::Find(const std::string& key) const {
    for (const auto& [name, value] : settings)
        if (SameText(name, key)) return &value;
    return nullptr;
}

// Replaces in place, keeping the first spelling of the key and its position, so of duplicate keys
// in a text the last value wins.
void ProjectEntry::Set(const std::string& key, const std::string& value) {
    for (auto& [name, held] : settings)
        if (SameText(name, key)) {
            held = value;
            return;
        }
    settings.emplace_back(key, value);
}

std::string ProjectEntry::Text() const {
    std::string text = kFirstLine;
    text += "\n";
    for (const auto& [name, value] : settings) ((text += name) += "=") += value + "\n";
    return text;
}

ProjectReading ReadProjectEntry(const std::string& text, ProjectEntry* entry) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= gives at least one line even for an empty text, which lines.front() below needs.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        lines.push_back(std::move(line));
        start = end + 1;
    }
    if (!SameText(Trimmed(lines.front()), kFirstLine)) return ProjectReading::NotComponentProject;
    ProjectEntry read;
    for (size_t at = 1; at < lines.size(); ++at) {
        if (Trimmed(lines[at]).empty()) continue;
        // Only the first '=' splits: "a=b=c" is key a with value b=c. A line without '=' or with
        // an empty key makes the whole entry unreadable, and *entry is then left as it was.
        const size_t equals = lines[at].find('=');
        if (equals == std::string::npos || Trimmed(lines[at].substr(0, equals)).empty()) return ProjectReading::Unreadable;
        read.Set(Trimmed(lines[at].substr(0, equals)), Trimmed(lines[at].substr(equals + 1)));
    }
    *entry = std::move(read);
    return ProjectReading::Read;
}

std::vector<std::string> SplitList(const std::string& value, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // "a; b;;" split at ';' gives a and b: pieces are trimmed and empty ones dropped.
    while (start <= value.size()) {
        size_t end = value.find(separator, start);
        if (end == std::string::npos) end = value.size();
        std::string piece = Trimmed(value.substr(start, end - start));
        if (!piece.empty()) pieces.push_back(std::move(piece));
        start = end + 1;
    }
    return pieces;
}

void SetProjectBuildServiceOffered(bool offered) { g_offered = offered; }

}  // namespace qxdev

HRESULT QXDEV_QueryService(IQXWS_ServiceProvider* container, REFGUID id, void** service) {
    if (service == nullptr) return E_POINTER;
    *service = nullptr;
    if (container == nullptr) return E_INVALIDARG;
    if (SUCCEEDED(container->QueryService(id, service)) && *service != nullptr) return S_OK;
    if (!IsEqualGUID(id, IID_IQXWS_ProjectBuildService) || !qxdev::g_offered) return E_NOINTERFACE;
    // A container without a context still gets a service. It has no class table then, so its
    // library check accepts only projects that list no libraries.
    void* context = nullptr;
    if (FAILED(container->QueryService(IID_IQXWS_Context, &context))) context = nullptr;
    *service = static_cast<IQXWS_ProjectBuildService*>(new qxdev::ProjectBuildService(static_cast<ContextRecord*>(context)));
    return *service != nullptr ? S_OK : E_OUTOFMEMORY;
}
