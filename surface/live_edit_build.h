// QXWS_LiveEditBuild: rebuilds the application server's component project that the painted
// custom class names, with Live Editing on, so that the server component follows the class.
#pragma once

#include "platform/win32/windows.h"

class CQXWS_ControlPainter;

// 1 when the project was built, else 0; with showMessages failures are reported to the user.
int QXWS_LiveEditBuild(CQXWS_ControlPainter* painter, BOOL showMessages);
