/*
 * Rebuilds the component project that the painted object names in an attribute, so a running
 * component follows the edited class. The project name leads to the first library holding its
 * entry, and library, project and class name go to the project build service. The output pane is
 * brought up before the build and handed back according to how it stood. The answer is 1 when the
 * build counts as done and 0 otherwise, including when the object names no project.
 */
#include "surface/live_edit_build.h"

#include <cstdio>
#include <string>
#include <vector>

#include "framework/controls/captions_status.h"
#include "framework/controls/controls_painter.h"
#include "framework/module/com_helpers.h"
#include "platform/host/context_record.h"
#include "platform/host/output_pane.h"
#include "platform/qxcmp/compiler.h"
#include "platform/qxdev/project_build_service.h"
#include "platform/qxsys/message_list.h"
#include "platform/qxvm/attribute_set.h"
#include "platform/qxvm/library_entries.h"
#include "platform/qxvm/library_operations.h"
#include "surface/objects/object_root.h"

namespace {

constexpr char kProjectAttribute[] = "QL_TorvanProject";
constexpr char kGeneratorId[] = "{DF93F2A2-E504-11D1-B30A-006008925BD4}";
constexpr char kBuildTab[] = "Build";
// Both the size of the message array and the number asked for, so the two must stay equal.
constexpr LONG kMaxMessages = 25;

// Each text holds exactly one "%s", which Exclaim fills with the project name; a second one would
// read an argument that is not passed.
struct FailureText {
    LONG code;
    const char* text;
};
constexpr FailureText kFailureTexts[] = {
    {QXDEV_BUILD_NOT_COMPONENT_PROJECT, "The project \"%s\" is not a Kestrion Component Project."},
    {QXDEV_BUILD_NO_GENERATOR, "Error creating the Component Generator for project \"%s\"."},
    {QXDEV_BUILD_CLASS_NOT_IN_PROJECT, "The project \"%s\" does not build this custom class userobject."},
    {QXDEV_BUILD_LIBRARIES_DIFFER, "The project \"%s\" library list does not match the current application library list."},
    {QXDEV_BUILD_LIVE_EDIT_OFF,
     "The project \"%s\" does not have \"Live Editing\" enabled.\r\nLive Editing will be enabled when the project build executes."},
};
constexpr char kUnreadableText[] = "Error reading project \"%s\".";
constexpr char kNotFoundText[] =
    "The Kestrion Component Project \"%s\" could not be found in any of the libraries on the library list.";

// A missing object, property collection or attribute gives "", which the caller takes as no
// project to build.
std::string ProjectName(CQXWS_ControlPainter* painter) {
    if (painter->PaintedObject == nullptr) return "";
    auto attributes = QueryAs<IQXWS_AttributeSet>(painter->PaintedObject->PropertyCollection());
    IQXVM_String* value = nullptr;
    if (!attributes || FAILED(attributes->GetAttribute(QX_MakeString(kProjectAttribute).Get(), &value))) return "";
    return QX_TextOf(QX_Adopt(value).Get());
}

// The first library of the list that holds the entry, "" when none does.
std::string ProjectLibrary(CQXWS_ControlPainter* painter, const std::string& entry) {
    // Libraries are tried in list order and one that does not open is passed over. If the second
    // of three holds the entry, the third is not opened.
    ClassTableRecord* table = painter->Context->ClassTable;
    DWORD count = 0;
    const char** list = QXVM_GetLibraryList(table, &count);
    std::string found;
    for (DWORD at = 0; at < count && found.empty(); ++at) {
        QXVM_LIBRARY library = QXVM_LibOpen(painter->Heap, list[at], QXVM_LIB_READ, 0);
        if (library == nullptr) continue;
        if (QXVM_LibFindEntry(library, entry.c_str()) == 0) found = list[at];
        QXVM_LibClose(library);
    }
    // The result is a copy, so the list can be freed before it is returned.
    if (list != nullptr) QXVM_ContextFree(table, list);
    return found;
}

// The form's one "%s" filled with the project name.
void Exclaim(CQXWS_ControlPainter* painter, const char* form, const std::string& project) {
    // The first call only measures. With the project p_a the unreadable-project text is 28
    // characters, so 29 bytes are reserved with the terminator.
    std::vector<char> text(std::snprintf(nullptr, 0, form, project.c_str()) + 1);
    std::snprintf(text.data(), text.size(), form, project.c_str());
    char title[260] = {};
    QXWS_UtilPainterTitle(painter, title, sizeof title);
    MessageBoxA(painter->PainterWindow, text.data(), title, MB_ICONEXCLAMATION);
}

// A code outside the table gets the general reading error, so the caller has a text for any
// failure.
const char* FailureTextOf(LONG code) {
    for (const FailureText& failure : kFailureTexts)
        if (failure.code == code) return failure.text;
    return kUnreadableText;
}

// How the output pane stood before the build, which decides what it is told after.
enum class PaneState { None, Hidden, Inactive, Active };

// Shows the build tab unless the pane is already active, and answers the state found, which the
// caller must pass to FinishOutputPane.
PaneState PrepareOutputPane(IQXWS_OutputPane* pane, const std::string& project) {
    if (pane == nullptr) return PaneState::None;
    // Starts as FALSE, so a pane that does not fill it in is treated as hidden.
    BOOL visible = FALSE;
    pane->IsVisible(&visible);
    if (!visible) {
        pane->AddTab(QX_MakeString(kBuildTab).Get(), QX_MakeString("Build of torvan project " + project).Get());
        pane->ShowTab(QX_MakeString(kBuildTab).Get(), nullptr);
        return PaneState::Hidden;
    }
    BOOL active = FALSE;
    pane->IsActive(&active);
    if (active) return PaneState::Active;
    pane->ShowTab(QX_MakeString(kBuildTab).Get(), QX_MakeString("Building torvan project " + project).Get());
    return PaneState::Inactive;
}

// Only a pane that had to be shown is closed again, with different calls for a hidden and an
// inactive one. A null pane has the state None and so is not touched.
void FinishOutputPane(IQXWS_OutputPane* pane, PaneState before) {
    if (before == PaneState::Hidden) {
        pane->CloseP();
        pane->CloseQ();
        pane->CloseP();
    } else if (before == PaneState::Inactive) {
        pane->CloseP();
    }
}

// Empty when there is no output service; the build then runs without a pane.
CQX_IfacePtr<IQXWS_OutputPane> OutputPaneOf(CQXWS_ControlPainter* painter) {
    CQX_IfacePtr<IQXWS_OutputPane> pane;
    IQXWS_ServiceProvider* provider = painter->Context != nullptr ? painter->Context->ServiceProvider : nullptr;
    auto output = QueryServiceAs<IQXWS_OutputService>(provider, IID_IQXWS_OutputService);
    if (output) output->GetPane(QX_MakeString("Default").Get(), 0, pane.Receive());
    return pane;
}

// The build's messages as compiler messages 804, shown; false when there were any.
bool ReportBuildMessages(CQXWS_ControlPainter* painter, IQXWS_ProjectBuildService* service) {
    IQXVM_String* messages[kMaxMessages] = {};
    LONG count = 0;
    // A negative answer is the case with messages to show; any other answer means there is nothing
    // to report.
    if (service->GetMessages(kMaxMessages, messages, &count) >= 0) return true;
    // Bounded by the array as well as the count: a count of 40 still reads only 25 entries.
    for (LONG at = 0; at < count && at < kMaxMessages; ++at) {
        CQX_StringPtr message = QX_Adopt(messages[at]);
        QXCMP_AddMessage(painter->Context->Compiler, QXCMP_MSG_TEXT, QX_TextOf(message.Get()).c_str());
    }
    if (count > 0) QXSYS_ShowMessageList(painter->Context, painter->PainterWindow);
    return false;
}

}  // namespace

int QXWS_LiveEditBuild(CQXWS_ControlPainter* painter, BOOL showMessages) {
    if (painter == nullptr || painter->Context == nullptr) return 0;
    const std::string project = ProjectName(painter);
    // A name of a single character counts as no project, just like an empty one.
    if (project.size() <= 1) return 0;
    const std::string library = ProjectLibrary(painter, project + ".srt");
    if (library.empty()) {
        Exclaim(painter, kNotFoundText, project);
        return 0;
    }
    CQX_IfacePtr<IQXWS_OutputPane> pane = OutputPaneOf(painter);
    const PaneState before = PrepareOutputPane(pane.Get(), project);
    int answer = 0;
    void* found = nullptr;
    if (SUCCEEDED(QXDEV_QueryService(painter->serviceContainer.Get(), IID_IQXWS_ProjectBuildService, &found)) && found != nullptr) {
        auto service = CQX_IfacePtr<IQXWS_ProjectBuildService>::Adopt(static_cast<IQXWS_ProjectBuildService*>(found));
        IQXVM_KeyValueSet* made = nullptr;
        QXVM_NewEnumHelper(&made);
        auto options = CQX_IfacePtr<IQXVM_KeyValueSet>::Adopt(made);
        // The options are left out when the set could not be made, and the build is still asked
        // for.
        if (options) options->Set("LiveEdit", "TRUE");
        LONG failure = 0;
        // The painted object is known to exist here, because without one the project name would
        // have been empty.
        const HRESULT built = service->Build(QX_MakeString(library).Get(), QX_MakeString(project).Get(),
                                             QX_MakeString(kGeneratorId).Get(),
                                             QX_MakeString(painter->PaintedObject->Name()).Get(), options.Get(), &failure);
        answer = built >= 0 ? 1 : 0;
        if (built < 0) Exclaim(painter, FailureTextOf(failure), project);
        // A project without live editing is still warned about above but counts as built, so its
        // messages are reported below as well.
        if (built < 0 && failure == QXDEV_BUILD_LIVE_EDIT_OFF) answer = 1;
        // Messages turn a successful build into 0, but only when the caller wants them shown;
        // otherwise they are not fetched.
        if (showMessages && answer == 1 && !ReportBuildMessages(painter, service.Get())) answer = 0;
    }
    // Also reached when no build service was found, so the pane shown above is handed back in that
    // case too.
    FinishOutputPane(pane.Get(), before);
    return answer;
}
