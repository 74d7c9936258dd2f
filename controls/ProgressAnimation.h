#pragma once
// The moving picture at the top of the progress dialog: sheets flying from one folder to another,
// redrawn by a timer while the dialog exists, so the user sees the work is alive.

#include <QBasicTimer>
#include <QWidget>

namespace klv {

class TProgressAnimation : public QWidget {
public:
    explicit TProgressAnimation(QWidget* parent = nullptr);

    void Start();
    void Stop();
    bool Running() const { return FTimer.isActive(); }
    int Frame() const { return FFrame; }

    static constexpr int kWidth = 427;  // pixels
    static constexpr int kHeight = 45;
    static constexpr int kFrames = 24;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer FTimer;
    int FFrame = 0;
};

}  // namespace klv
