// The environment's project build service, as far as it can be here: there is no application
// server, so nothing is generated or deployed. The service reads a component project's entry
// "NAME.srt" (a text of ours: the first line "componentproject", then one "key=value" line each
// for generator, liveedit, libraries (separated by ";") and objects (separated by ",")), checks
// that it builds the class from the application's libraries with the component generator asked
// for, switches Live Editing on in the entry when it is off, and writes to the output pane's
// "Build" tab what a build would give the component: its project, each public function of the
// class as the component's interface, and an end line. Its messages are warnings about what a
// component cannot take (a public function's argument passed by reference).
//
// QXDEV_QueryService offers it after the painter's container and the host's provider; each
// query gives a new service object, which keeps the messages of its last build.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/qxvm/key_value_set.h"
#include "platform/qxvm/service_container.h"
#include "platform/qxvm/string_object.h"

// {331E3E91-E5BC-11D1-92C0-00A0247712F1}
QX_DEFINE_IID(IQXWS_ProjectBuildService, 0x331E3E91, 0xE5BC, 0x11D1, 0x92, 0xC0, 0x00, 0xA0, 0x24, 0x77, 0x12, 0xF1);

// The build's failure codes.
enum : LONG {
    QXDEV_BUILD_NOT_COMPONENT_PROJECT = 1,
    QXDEV_BUILD_NO_GENERATOR = 2,
    QXDEV_BUILD_CLASS_NOT_IN_PROJECT = 3,
    QXDEV_BUILD_LIBRARIES_DIFFER = 4,
    QXDEV_BUILD_LIVE_EDIT_OFF = 5,
    QXDEV_BUILD_UNREADABLE = 6,
};
// The message operation's answer while messages are waiting.
constexpr HRESULT QXDEV_E_BUILD_MESSAGES = QX_HRESULT(0x80040220L);

struct IQXWS_ProjectBuildService : IUnknown {
    // Builds the project of the library; a failure answers E_FAIL and its code, except code 5
    // (Live Editing was off: switched on and built), which answers E_FAIL after the build.
    virtual HRESULT Build(IQXVM_String* library, IQXVM_String* project, IQXVM_String* generator,
                          IQXVM_String* className, IQXVM_KeyValueSet* options, LONG* failure) = 0;
    // Up to max of the last build's messages as new string objects for the caller;
    // QXDEV_E_BUILD_MESSAGES when there were any, S_OK with a count of 0 else.
    virtual HRESULT GetMessages(LONG max, IQXVM_String** messages, LONG* count) = 0;
};

extern "C" {
// The service from the painter's container (which asks the host's provider for what it lacks),
// else the environment's own: the project build service.
HRESULT QXDEV_QueryService(IQXWS_ServiceProvider* container, REFGUID id, void** service);
}

namespace qxdev {

// A component project entry as read.
struct ProjectEntry {
    std::vector<std::pair<std::string, std::string>> settings;  // in their order, keys as written

    const std::string* Find(const std::string& key) const;  // keys compare without regard to case
    void Set(const std::string& key, const std::string& value);
    std::string Text() const;
};

enum class ProjectReading { Read, NotComponentProject, Unreadable };
// Empty lines are skipped; any other line needs "=" after a key. Carriage returns are dropped.
ProjectReading ReadProjectEntry(const std::string& text, ProjectEntry* entry);

// The pieces of a list value: trimmed, empty pieces left out.
std::vector<std::string> SplitList(const std::string& value, char separator);

// For tests: whether QXDEV_QueryService offers the build service (it does by default).
void SetProjectBuildServiceOffered(bool offered);

}  // namespace qxdev
