#pragma once
// The dialog that adds a data source to kalvento-designer: the dataset's name as the report's
// expressions use it ("Sales" for Sales.amount) and the source text of `kalvento render --data`,
// which the file buttons fill in for an SQLite database or a CSV file. OK checks the text's form;
// the source opens when the designer binds it.

#include "apps/kalvento/CommandLine.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QLabel;

namespace klv::desktop {

class TDataSourceDialog : public QDialog {
public:
    // `taken`: the names already bound, which a new source may not reuse.
    explicit TDataSourceDialog(QStringList taken, QWidget* parent = nullptr);

    cli::TNameValue Source() const;
    QLineEdit* NameEdit() const { return FName; }
    QLineEdit* SourceEdit() const { return FSource; }
    // The file chooser (replaceable in tests): the file picked, empty when cancelled.
    std::function<QString(const QString& caption, const QString& filter)> ChooseFile;

    // Checks the name and the source text; the message names what is wrong, empty when good.
    QString Problem() const;
    void done(int result) override;

private:
    void FillFrom(const QString& prefix, const QString& caption, const QString& filter,
                  const QString& suffix);

    QStringList FTaken;
    QLineEdit* FName = nullptr;
    QLineEdit* FSource = nullptr;
    QLabel* FProblem = nullptr;
};

}  // namespace klv::desktop
