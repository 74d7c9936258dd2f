/*
 * Asks for a dataset name and a source text and lets the dialog close with OK only when both pass
 * Problem(). The file buttons go through FillFrom, which writes a source text into the same edit
 * the user can type in. All checks read the edits through Source(), so the caller gets exactly the
 * pair that was checked. The caller reads Source() after exec() has returned Accepted.
 */
#include "apps/kalvento-designer/DataSourceDialog.h"

#include "apps/kalvento/DataSource.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace klv::desktop {

TDataSourceDialog::TDataSourceDialog(QStringList taken, QWidget* parent)
    : QDialog(parent), FTaken(std::move(taken)) {
    setWindowTitle(QStringLiteral("Add data source"));
    // FillFrom calls this member at each click, so a replacement set after construction takes
    // effect.
    ChooseFile = [this](const QString& caption, const QString& filter) {
        return QFileDialog::getOpenFileName(this, caption, QString(), filter);
    };
    FName = new QLineEdit(this);
    FName->setPlaceholderText(QStringLiteral("the dataset name the report uses, e.g. Sales"));
    FSource = new QLineEdit(this);
    FSource->setPlaceholderText(
        QStringLiteral("sqlite:FILE?sql=SELECT ... | csv:FILE | "
                       "qtsql:DRIVER:DATABASE?sql=SELECT ..."));
    FSource->setMinimumWidth(460);
    auto* sqlite = new QPushButton(QStringLiteral("SQLite file..."), this);
    auto* csv = new QPushButton(QStringLiteral("CSV file..."), this);
    connect(sqlite, &QPushButton::clicked, this, [this] {
        FillFrom(QStringLiteral("sqlite:"), QStringLiteral("SQLite database"),
                 QStringLiteral("SQLite databases (*.db *.sqlite *.sqlite3);;All files (*)"),
                 QStringLiteral("?sql=SELECT * FROM "));
    });
    connect(csv, &QPushButton::clicked, this, [this] {
        FillFrom(QStringLiteral("csv:"), QStringLiteral("CSV file"),
                 QStringLiteral("CSV files (*.csv *.txt);;All files (*)"), QString());
    });
    // Made without a parent: addRow and addLayout below hand the inner layouts to the outer one,
    // which belongs to the dialog.
    auto* files = new QHBoxLayout;
    files->addWidget(sqlite);
    files->addWidget(csv);
    files->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), FName);
    form->addRow(QStringLiteral("Source:"), FSource);
    form->addRow(QString(), files);
    auto* hint = new QLabel(
        QStringLiteral("Any Qt SQL driver: qtsql:QPSQL://user@host:5432/name?sql=SELECT ...\n"
                       "A server password is read from the environment variable %1.")
            .arg(QLatin1String(cli::kPasswordVariable)),
        this);
    FProblem = new QLabel(this);
    FProblem->setStyleSheet(QStringLiteral("color: #b00000"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept() calls the virtual done(), so the check there covers OK as well as the Enter key.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(FProblem);
    layout->addWidget(buttons);
}

// Blanks around the texts are dropped here, so a name made of blanks alone counts as empty.
cli::TNameValue TDataSourceDialog::Source() const {
    return {FName->text().trimmed(), FSource->text().trimmed()};
}

// The tests run in order and the first failure is returned: the form of the name, then a clash
// with a bound name, then the source text.
QString TDataSourceDialog::Problem() const {
    const cli::TNameValue source = Source();
    // The name stands before the "." of field names in expressions.
    static const QRegularExpression kName(QStringLiteral("^[^.\\[\\]]+$"));
    if (!kName.match(source.first).hasMatch())
        return QStringLiteral("Give the dataset a name without \".\", \"[\" or \"]\".");
    // Case is ignored, as in TReportSession::UnboundDatasets: with "Sales" bound, "sales" is
    // refused.
    for (const QString& name : FTaken)
        if (name.compare(source.first, Qt::CaseInsensitive) == 0)
            return QStringLiteral("A source named %1 is bound already.").arg(source.first);
    try {
        // The parsed result is dropped; only the exception for a malformed text matters, and its
        // message becomes the problem shown.
        cli::ParseDataSource(source.second);
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

// Returning before QDialog::done keeps the dialog open with the user's texts in place. Cancel
// skips the check, so a half-filled dialog can be left.
void TDataSourceDialog::done(int result) {
    if (result == QDialog::Accepted) {
        const QString problem = Problem();
        // Set even when empty, which clears the message of an earlier attempt.
        FProblem->setText(problem);
        if (!problem.isEmpty()) return;
    }
    QDialog::done(result);
}

// Builds the source text as prefix, file, suffix. Picking a.db gives "sqlite:a.db?sql=SELECT *
// FROM ", to which the user adds the table; a CSV file needs no suffix. A cancelled chooser
// changes nothing.
void TDataSourceDialog::FillFrom(const QString& prefix, const QString& caption,
                                 const QString& filter, const QString& suffix) {
    const QString file = ChooseFile(caption, filter);
    if (file.isEmpty()) return;
    FSource->setText(prefix + file + suffix);
    // A name already typed is kept. Otherwise sales.csv gives "sales".
    if (FName->text().trimmed().isEmpty()) {
        // A CSV file's name is a good dataset name; a database holds many tables.
        if (prefix == QLatin1String("csv:")) FName->setText(QFileInfo(file).completeBaseName());
    }
    FSource->setFocus();
}

}  // namespace klv::desktop
