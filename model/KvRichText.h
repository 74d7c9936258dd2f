#pragma once
// TKvRichText: formatted text from a file, from an expression (a field holding RTF) or stored
// with the report. The stored text is the RTF document itself (RichText), streamed as the binary
// value "RichText"; laying it out is the renderer's work.

#include "model/KlvControl.h"

#include <QByteArray>

namespace klv {

class TKvRichText : public TKlvControl {
public:
    explicit TKvRichText(TComponent* owner = nullptr);
    // Published: FileName, Stretch (true, always stored), Expression.
    KLV_CLASSINFO()
    void DefineProperties(TFiler& filer) override;

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& value) { FFileName = value; }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value) { FStretch = value; }
    const QString& Expression() const { return FExpression; }
    void SetExpression(const QString& value) { FExpression = value; }
    // The RTF document held by the control (empty: none).
    const QByteArray& RichText() const { return FRichText; }
    void SetRichText(const QByteArray& value) { FRichText = value; }
    int Draw(TCanvas& canvas, TRect& rect, int bandHeight,
             unsigned flags) override;  // RichTextDrawing.cpp

private:
    QString FExpression;
    QByteArray FRichText;
    QString FFileName;
    bool FStretch = true;
};

}  // namespace klv
