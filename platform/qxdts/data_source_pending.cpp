// Data source services that wait for their pieces: each changes nothing and answers failure.
#include "platform/qxdts/database_connection.h"

// Display format samples wait for the display-format tables of the connection.
void* QXDTS_FormatSample(ContextRecord*, const char*, int, HWND, const char*) { return nullptr; }
