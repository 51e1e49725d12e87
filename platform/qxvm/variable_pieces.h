// Variable records handed a piece at a time from a small array instead of one block of them
// all: the walks of a class's members and of an instance's.
#pragma once

#include "platform/qxvm/variable_record.h"

#include <array>
#include <type_traits>

namespace qxvm {
// A piece of a list of variables as records: records[0] is variable number `first` of the
// `total` the list holds.
struct VariablePiece {
    const VariableRecord* records;
    DWORD count;
    DWORD first;
    DWORD total;
};

using PieceVisit = void (*)(const void* context, const VariablePiece& piece);

// The visit of a callable of type Visit passed as the context (called as const).
template <typename Visit>
PieceVisit PieceVisitOf() {
    return [](const void* context, const VariablePiece& piece) {
        (*static_cast<const std::remove_reference_t<Visit>*>(context))(piece);
    };
}

// Gathers the records of a list of known size and hands each full piece to the visit; Finish
// hands the rest (one empty piece for an empty list).
class VariablePieces {
public:
    VariablePieces(DWORD total, PieceVisit visit, const void* context)
        : piece_{records_.data(), 0, 0, total}, visit_(visit), context_(context) {}
    void Add(const VariableRecord& record) {
        records_[piece_.count++] = record;
        if (piece_.count < records_.size()) return;
        visit_(context_, piece_);
        piece_.first += piece_.count;
        piece_.count = 0;
    }
    void Finish() {
        if (piece_.count != 0 || piece_.total == 0) visit_(context_, piece_);
    }

private:
    std::array<VariableRecord, 64> records_;  // a few KB of the stack
    VariablePiece piece_;
    PieceVisit visit_;
    const void* context_;
};
}  // namespace qxvm
