// The menu painter's Script command.
#pragma once

class CQXWS_MenuPainter;

// Script (1414, 1416): asks the script view for the current item's scripts (else the root's);
// when no view answers, the layout manager shows the script view and it is asked again.
void QXWS_OpenMenuItemScript(CQXWS_MenuPainter* painter);
