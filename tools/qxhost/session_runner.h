// `qxhost run SESSION|-`: replays a session file against the real painters, headless and
// deterministic. The host starts with its settings in a folder of the run's own (unless
// --ini/--keys name files), the module is loaded, each command is echoed ("> LINE") and
// carried out as a person would, and the message loop runs until nothing is pending.
//
// Exit codes: 0 the session ran through; 1 an expectation failed or an action could not be
// done (what was expected and what was found, on standard error as SESSION:LINE: …); 2 a line
// is not a command (nothing is run); 3 the session needs a painter, or a piece of one, that is
// not built (named in the message).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace qxhost {
int RunSessionCommand(const std::vector<std::string>& arguments);
void PrintRunUsage(FILE* to);
}  // namespace qxhost
