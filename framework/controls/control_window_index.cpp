#include "framework/controls/control_window_index.h"

void CQXWS_ControlWindowIndex::Follow(QXVM_LIST list) {
    const std::uint64_t version = QXVM_ListVersion(list);
    if (list == list_ && version == version_) return;
    list_ = list;
    version_ = version;
    keptEvery_ = false;
    byDefinitions_.clear();
    byOwnWindow_.clear();
}

const CQXWS_ControlWindowIndex::Answer* CQXWS_ControlWindowIndex::Find(QXVM_LIST list, Match match, HWND window) {
    Follow(list);
    ++lookUpsSinceKeptEvery_;
    auto& answers = match == Match::ByDefinitions ? byDefinitions_ : byOwnWindow_;
    auto found = answers.find(window);
    return found != answers.end() ? &found->second : nullptr;
}

void CQXWS_ControlWindowIndex::Keep(QXVM_LIST list, Match match, HWND window, const Answer& answer) {
    Follow(list);
    (match == Match::ByDefinitions ? byDefinitions_ : byOwnWindow_)[window] = answer;
}

bool CQXWS_ControlWindowIndex::WantsEveryAnswer(QXVM_LIST list) {
    Follow(list);
    return !keptEvery_ || lookUpsSinceKeptEvery_ >= QXVM_ListOp5042(list);
}

void CQXWS_ControlWindowIndex::StartKeepingEvery(QXVM_LIST list) {
    Follow(list);
    keptEvery_ = true;
    lookUpsSinceKeptEvery_ = 0;
    byDefinitions_.clear();
    byOwnWindow_.clear();
}

void CQXWS_ControlWindowIndex::KeepFirst(QXVM_LIST list, Match match, HWND window, const Answer& answer) {
    Follow(list);
    (match == Match::ByDefinitions ? byDefinitions_ : byOwnWindow_).try_emplace(window, answer);
}
