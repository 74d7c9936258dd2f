#pragma once
// TDesignUndoStack: the designer's undo and redo history, kept as whole report streams (the
// report's own component stream, as SaveReportToBytes writes it). Before every edit the designer
// pushes the stream as it stood; undoing swaps the current stream for the newest pushed one and
// keeps the current one for redo. Streams are a few kilobytes even for large reports, so keeping
// whole states is simpler and safer than recording each kind of edit.
//
// Consecutive pushes under the same non-empty merge key (the steps of one keyboard nudge held
// down) make one entry: only the first state is kept. Any other push, undo or redo ends the run.

#include <QByteArray>
#include <QString>
#include <deque>

namespace klv {

inline constexpr int kDefaultUndoDepth = 100;

class TDesignUndoStack {
public:
    // The most entries kept; the oldest go first. Below 1 keeps one.
    int Depth() const { return FDepth; }
    void SetDepth(int depth);

    // `before` is the state before an edit; a new edit ends every redo.
    void Push(const QByteArray& before, const QString& mergeKey = {});
    bool CanUndo() const { return !FUndo.empty(); }
    bool CanRedo() const { return !FRedo.empty(); }
    int UndoCount() const { return int(FUndo.size()); }
    int RedoCount() const { return int(FRedo.size()); }
    // The state to restore; `current` becomes the newest redo (undo) or undo (redo) entry. Empty
    // when there is nothing to undo or redo.
    QByteArray Undo(const QByteArray& current);
    QByteArray Redo(const QByteArray& current);
    void Clear();

private:
    void Trim();
    // The newest state of `from`, with `current` pushed on `to`.
    QByteArray Swap(std::deque<QByteArray>& from, std::deque<QByteArray>& to,
                    const QByteArray& current);

    std::deque<QByteArray> FUndo;  // oldest first
    std::deque<QByteArray> FRedo;  // oldest first
    QString FMergeKey;
    int FDepth = kDefaultUndoDepth;
};

}  // namespace klv
