#include "surface/live_edit_build.h"

// Not built yet: finding the project entry in the library list and the environment's project
// build service. No project is built.
int QXWS_LiveEditBuild(CQXWS_ControlPainter*, BOOL) { return 0; }
