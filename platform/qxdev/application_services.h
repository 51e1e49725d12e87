// The environment's current application: making an application entry current, and what the
// environment keeps for each application beyond its source (its icon, its four default fonts
// and its default colours), kept in the initialization file under a section per library and
// application name. Each answers 0 on success, nonzero when it changed nothing.
#pragma once

#include "platform/host/application_record.h"
#include "platform/win32/windows.h"

struct ContextRecord;

extern "C" {
// The library must hold the application entry (class 16492) of that name: it is loaded, its
// record (with what the environment keeps for it) becomes the current application's, its
// library the current library and its library list the search list. The three further
// arguments are not looked at.
int QXDEV_SetCurrentApplication(ContextRecord* context, const char* name, const char* library, DWORD reserved,
                                DWORD reserved2, DWORD reserved3);
// Fills the record's icon, fonts and colours from what the environment keeps for that
// application; the defaults (Arial 12 points, the window text colour on the button face, no
// icon) for what it keeps nothing of, or keeps in a form it cannot read.
int QXDEV_GetApplicationRecord(ContextRecord* context, const char* name, const char* library, ApplicationRecord* record);
// Keeps the record's icon, fonts and colours for the application of its name and library.
int QXDEV_UpdateApplicationRecord(ContextRecord* context, const ApplicationRecord* record);
}

namespace qxdev {
// The settings texts of a font entry and back ("height,weight,italic,underline,charset,pitch,face");
// false for a text that is not one.
std::string FontSettingText(const ApplicationFont& font);
bool ReadFontSetting(const std::string& text, ApplicationFont* font);
}  // namespace qxdev
