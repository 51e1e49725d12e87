// What tests see of the rowsheet painter stand-in: the requests it was asked to open, as they
// were when handed over.
#pragma once

#include <string>
#include <vector>

namespace qxrsp {

struct OpenedRequest {
    std::string entryName;
    std::string libraryPath;
};

std::vector<OpenedRequest> OpenRequests();  // in call order
void Reset();

}  // namespace qxrsp
