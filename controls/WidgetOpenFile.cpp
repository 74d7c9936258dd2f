/*
 * Runs a Qt file dialog set up from a request, after translating the filter string into Qt's form.
 */
#include "controls/WidgetOpenFile.h"

#include <QApplication>
#include <QFileDialog>

namespace klv {

QStringList QtNameFilters(const QString& filter) {
    QStringList filters;
    const QStringList parts = filter.split(u'|');
    // Parts go in pairs of description and patterns: "Text|*.txt;*.csv" gives "Text (*.txt
    // *.csv)". A last part without a partner is dropped, so an empty filter, which splits into one
    // empty part, gives no filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == u"*.*") p = QStringLiteral("*");
        }
        filters << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.join(u' '));
    }
    return filters;
}

bool TWidgetOpenFileDialog::Execute(const TOpenFileRequest& request, QString& fileName) {
    QFileDialog dialog(QApplication::activeWindow(), request.Title);
    dialog.setAcceptMode(request.ForSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = QtNameFilters(request.Filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(request.DefaultExt);
    if (!fileName.isEmpty()) dialog.selectFile(fileName);
    // On cancel the caller's fileName stays as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().constFirst();
    return true;
}

}  // namespace klv
