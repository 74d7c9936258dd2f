#pragma once
// TKvRuler: a measuring scale along one edge of its parent, with shaded margins at both ends and
// a one-pixel position marker. The designer puts one over its band stack and one at the left of
// every band.

#include "designer/RulerGeometry.h"

#include <QColor>
#include <QWidget>

namespace klv {

class TKvRuler : public QWidget {
    Q_OBJECT

public:
    explicit TKvRuler(QWidget* parent = nullptr);

    TKvDirection Direction() const { return FDirection; }
    // Also docks the ruler to the matching edge of its parent.
    void SetDirection(TKvDirection value);
    TKvMeasure Measure() const { return FMeasure; }
    void SetMeasure(TKvMeasure value);
    int MarginStart() const { return FMargins.Start; }
    void SetMarginStart(int value);
    int MarginEnd() const { return FMargins.End; }
    void SetMarginEnd(int value);
    int OffsetStart() const { return FMargins.OffsetStart; }
    void SetOffsetStart(int value);
    int OffsetEnd() const { return FMargins.OffsetEnd; }
    void SetOffsetEnd(int value);
    QColor MarginColor() const { return FMarginColor; }
    void SetMarginColor(const QColor& value);
    QColor PositionColor() const { return FPositionColor; }
    void SetPositionColor(const QColor& value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);
    int Position() const { return FPosition; }
    // Moves the marker only when the new value lies at least PositionStep away; -1 hides it.
    void SetPosition(int value);
    int PositionStep() const { return FPositionStep; }
    void SetPositionStep(int value) { FPositionStep = value; }

    // The edge of the parent the ruler docks to, from its direction.
    Qt::Edge Align() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <typename T>
    void Store(T& field, const T& value);
    void PaintScale(class QPainter& painter) const;

    TKvDirection FDirection = TKvDirection::kvdHorizontalUp;
    TKvMeasure FMeasure = TKvMeasure::kvmCentimetre;
    TRulerMargins FMargins;
    QColor FMarginColor;
    QColor FPositionColor = Qt::white;
    QColor FColor;
    int FPosition = 0;
    int FPositionStep = 1;
};

}  // namespace klv
