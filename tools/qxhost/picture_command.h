// `qxhost picture FILE.png X Y WIDTH HEIGHT`: a part of a picture (a snapshot) written as text,
// a character a pixel by how dark it is, so that a person on a terminal, or a test, can read
// what was drawn there.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace qxhost {

void PrintPictureUsage(FILE* to);
int RunPictureCommand(const std::vector<std::string>& arguments);

}  // namespace qxhost
