// The style library: the four standard form styles (their window source texts in
// platform/host/styles/, built into the host) compiled into a library of the host's settings
// folder, made when it is missing (copied from the one this program built last, kept in the
// user's cache folder) and brought up to date when a text changed. It is the last
// library of every search list, so that a form finds the style window it inherits from.
#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace qxhost {

struct StyleText {
    const char* name;  // the window's name, its entry "NAME.srw"
    const char* text;
};
// The texts of platform/host/styles/ (generated at build time).
std::span<const StyleText> StyleTexts();

// Makes or updates the library; false with the reason when a text cannot be stored.
bool EnsureStyleLibrary(const std::filesystem::path& path, std::string* error);

}  // namespace qxhost
