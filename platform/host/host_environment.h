// The host application as far as the module needs one. It owns the context record and all it
// points to: the context heap, the class table, the parent service provider, the frame with
// its MDI client and status line, and the settings location. Start makes them and loads the
// module (which attaches); Stop closes every painter frame, frees the module (which detaches)
// and destroys the rest. One host at a time is the usual case; tests may make several in turn.
// The host also keeps the libraries it works in (LibrarySettings).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/host/context_record.h"
#include "platform/host/host_frame.h"
#include "platform/host/library_settings.h"
#include "platform/host/settings_location.h"
#include "platform/qxvm/control_windows.h"

namespace qxhost {

class HostEnvironment;

// The module's painter factory (its QXWS_Create).
using PainterFactoryProc = HWND (*)(DWORD reserved, WORD kind, DWORD value, PainterRequest* request, ContextRecord* context);

// The started host, for the services that are asked without a context record; null when none is.
HostEnvironment* RunningHost();

class HostEnvironment {
public:
    explicit HostEnvironment(SettingsLocation settings);
    ~HostEnvironment();
    HostEnvironment(const HostEnvironment&) = delete;
    HostEnvironment& operator=(const HostEnvironment&) = delete;

    // The record, the frame and its windows; false (and nothing left made) when any fails.
    bool Start();
    // Loads the module (the platform calls its attach); false when it cannot be loaded.
    bool LoadModule(const std::filesystem::path& path);
    // Closes every painter frame, frees the module and ends what Start made; again does nothing.
    void Stop();

    ContextRecord* Context() { return &context_; }
    const SettingsLocation& Settings() const { return settings_; }
    const LibrarySettings& Libraries() const { return libraries_; }
    // Also gives the class table its library search list (the current library).
    void SetLibraries(LibrarySettings libraries);
    // Each application's library search list ("a.qxl;b.qxl"), by "library|application name"
    // with the library lower-cased; kept for the run of the host.
    std::map<std::string, std::string>& ApplicationLibraryLists() { return applicationLibraryLists_; }
    HMODULE Module() const { return module_; }
    // The loaded module's painter factory, or the one named for a module linked into the program
    // (as in tests); null when there is neither.
    PainterFactoryProc PainterFactory() const;
    void SetPainterFactory(PainterFactoryProc factory) { painterFactory_ = factory; }
    // The database file named by the session or the command line ("" when none is): the data
    // source connects to it first. A new name drops the connection to the old one.
    const std::string& DatabasePath() const { return databasePath_; }
    void SetDatabasePath(std::string path);
    // The text the caption service gives; none: the service is not offered.
    void SetCaptionContext(std::optional<std::string> caption);

private:
    void ClosePainterFrames();
    void ApplyLibraryList();
    void MakeStyleLibrary();
    void MeasurePainterFont();

    SettingsLocation settings_;
    LibrarySettings libraries_;
    std::map<std::string, std::string> applicationLibraryLists_;
    // Until an application is made current: Arial, 12 points, in the window text colour on the
    // button face.
    ApplicationRecord application_ = DefaultApplicationRecord();
    ContextRecord context_{};
    DbTransaction database_;
    std::string databasePath_;
    WindowContextRecord windowContext_{};
    HMODULE module_ = nullptr;
    PainterFactoryProc painterFactory_ = nullptr;
    bool started_ = false;
};

}  // namespace qxhost
