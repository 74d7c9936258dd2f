/*
 * Keeps two bounded stacks of state streams that Undo and Redo trade entries between through Swap,
 * while Push feeds the undo side and empties the redo side.
 */
#include "designer/UndoStack.h"

#include <algorithm>

namespace klv {

void TDesignUndoStack::SetDepth(int depth) {
    FDepth = std::max(1, depth);
    Trim();
}

void TDesignUndoStack::Trim() {
    while (int(FUndo.size()) > FDepth) FUndo.pop_front();
    while (int(FRedo.size()) > FDepth) FRedo.pop_front();
}

void TDesignUndoStack::Push(const QByteArray& before, const QString& mergeKey) {
    const bool merged = !mergeKey.isEmpty() && mergeKey == FMergeKey && !FUndo.empty();
    FMergeKey = mergeKey;
    // Cleared for merged pushes too: the edit has happened even if it adds no entry.
    FRedo.clear();
    if (merged) return;
    FUndo.push_back(before);
    Trim();
}

QByteArray TDesignUndoStack::Swap(std::deque<QByteArray>& from, std::deque<QByteArray>& to,
                                  const QByteArray& current) {
    // Forgetting the key makes a push after undo start a new entry even under the same key.
    FMergeKey.clear();
    if (from.empty()) return {};
    QByteArray state = from.back();
    from.pop_back();
    to.push_back(current);
    Trim();
    return state;
}

QByteArray TDesignUndoStack::Undo(const QByteArray& current) { return Swap(FUndo, FRedo, current); }

QByteArray TDesignUndoStack::Redo(const QByteArray& current) { return Swap(FRedo, FUndo, current); }

void TDesignUndoStack::Clear() {
    FUndo.clear();
    FRedo.clear();
    FMergeKey.clear();
}

}  // namespace klv
