#include "platform/qxrse/rowsheet_state.h"

#include "platform/qxrse/rowsheet_testing.h"

namespace qxrse {

std::map<HWND, Rowsheet>& Rowsheets() {
    static std::map<HWND, Rowsheet> rowsheets;
    return rowsheets;
}

void AddObject(HWND rowsheet, const std::string& name) { Rowsheets()[rowsheet].objects.push_back(name); }

std::vector<std::string> Objects(HWND rowsheet) {
    auto found = Rowsheets().find(rowsheet);
    return found != Rowsheets().end() ? found->second.objects : std::vector<std::string>{};
}

std::vector<std::string> ModifyTexts(HWND rowsheet) {
    auto found = Rowsheets().find(rowsheet);
    return found != Rowsheets().end() ? found->second.modifyTexts : std::vector<std::string>{};
}

void SetSyntax(HWND rowsheet, const std::string& syntax) { Rowsheets()[rowsheet].syntax = syntax; }

void Reset() { Rowsheets().clear(); }

}  // namespace qxrse
