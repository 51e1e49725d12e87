// The platform's own sibling modules as loadable modules: LoadLibraryA of a registered file name
// (the folder ignored, case-insensitively) answers a module whose entries GetProcAddress finds
// through the registered look-up, in this process; every other name still goes to the system.
#pragma once

#include "platform/win32/win32_types.h"

namespace qxwin {

// The entry of that name, or null.
using StandInEntryLookup = FARPROC (*)(const char* entryName);

// Registers (or replaces) the module of the file name ("qxrsp90.dll").
void RegisterStandInModule(const char* fileName, StandInEntryLookup lookup);
// Ends the registration of the file name while it is that look-up's (a module that registered
// itself and is unloaded); modules already loaded keep their look-up.
void UnregisterStandInModule(const char* fileName, StandInEntryLookup lookup);

}  // namespace qxwin
