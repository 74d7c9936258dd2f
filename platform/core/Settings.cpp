/*
 * Keeps the values of one key path in a group of an INI file through QSettings. The constructor
 * splits the path into folder, file and group; after that the readers and writers address a value
 * by the full name that Key builds. Writers only change the QSettings object, while Flush forces
 * the file to be written and reports a failure.
 */
#include "platform/core/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace klv {

// Segments are taken off the front: "\Software\A\B\C\D" drops Software, takes A as the folder and
// B as the file, and leaves the group "C/D". "\A" gives A/A.conf with an empty group.
TSettings::TSettings(const QString& keyPath, const QString& configRoot) {
    QStringList segments = keyPath.split(u'\\', Qt::SkipEmptyParts);
    if (!segments.isEmpty() &&
        segments.first().compare(QLatin1String("SOFTWARE"), Qt::CaseInsensitive) == 0)
        segments.removeFirst();
    if (segments.isEmpty())
        throw EInvalidOperation(QStringLiteral("Invalid settings key \"%1\"").arg(keyPath));
    const QString folder = segments.takeFirst();
    const QString file = segments.isEmpty() ? folder : segments.takeFirst();
    FGroup = segments.join(u'/');
    const QString root =
        configRoot.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            : configRoot;
    FSettings = std::make_unique<QSettings>(
        QDir(root).filePath(folder + u'/' + file + QLatin1String(".conf")), QSettings::IniFormat);
}

TSettings::~TSettings() = default;

QString TSettings::FileName() const { return FSettings->fileName(); }
QString TSettings::Group() const { return FGroup; }

QString TSettings::Key(const QString& name) const {
    return FGroup.isEmpty() ? name : FGroup + u'/' + name;
}

bool TSettings::ValueExists(const QString& name) const { return FSettings->contains(Key(name)); }

QStringList TSettings::ValueNames() const {
    // childKeys lists the current group, so the group is entered just for that call. It must be
    // left again, because Key already puts the group in front and it would otherwise apply twice.
    FSettings->beginGroup(FGroup);
    const QStringList keys = FSettings->childKeys();
    FSettings->endGroup();
    return keys;
}

QString TSettings::ReadString(const QString& name, const QString& defaultValue) const {
    return FSettings->value(Key(name), defaultValue).toString();
}

int TSettings::ReadInteger(const QString& name, int defaultValue) const {
    bool ok = false;
    const int value = FSettings->value(Key(name)).toInt(&ok);
    return ok ? value : defaultValue;
}

bool TSettings::ReadBool(const QString& name, bool defaultValue) const {
    const QVariant value = FSettings->value(Key(name));
    if (!value.isValid()) return defaultValue;
    // Compared as text because INI values come back as strings. " TRUE " counts as true, while
    // "yes" or "2" gives the default.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
    if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
    return defaultValue;
}

QByteArray TSettings::ReadBinary(const QString& name) const {
    return FSettings->value(Key(name)).toByteArray();
}

void TSettings::WriteString(const QString& name, const QString& value) {
    FSettings->setValue(Key(name), value);
}
void TSettings::WriteInteger(const QString& name, int value) {
    FSettings->setValue(Key(name), value);
}
void TSettings::WriteBool(const QString& name, bool value) {
    FSettings->setValue(Key(name), value);
}
void TSettings::WriteBinary(const QString& name, const QByteArray& value) {
    FSettings->setValue(Key(name), value);
}
// QSettings also removes settings stored below this key, such as "name/sub".
void TSettings::DeleteValue(const QString& name) { FSettings->remove(Key(name)); }

void TSettings::Flush() {
    FSettings->sync();
    // QSettings keeps the first error it met, so one from an earlier operation raises here too.
    if (FSettings->status() != QSettings::NoError)
        throw EFCreateError(
            QStringLiteral("Cannot write settings file %1").arg(FSettings->fileName()));
}

}  // namespace klv
