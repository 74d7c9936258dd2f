#pragma once
// TSettings: the settings store that stands in for the registry.
//
// A registry-style key path such as "\SOFTWARE\Dulcarin\Kalvento\Designer" maps to an INI file
// under the user's configuration folder ($XDG_CONFIG_HOME, default ~/.config): the first
// segment after SOFTWARE names the folder, the second the file, and the rest the group inside it:
//
//   \SOFTWARE\Dulcarin\Kalvento\Designer  ->  ~/.config/Dulcarin/Kalvento.conf, group [Designer]
//
// Segments are matched as given (the registry is case-insensitive, so callers use one spelling).
// A key path with a single segment below SOFTWARE uses that segment for folder and file. Values
// are written when the object is destroyed or on Flush (QSettings writes through a temporary
// file and renames it into place).

#include "platform/core/Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace klv {

class TSettings {
public:
    // `configRoot`: the configuration folder; empty means the user's ($XDG_CONFIG_HOME).
    // EInvalidOperation for an empty key path.
    explicit TSettings(const QString& keyPath, const QString& configRoot = {});
    ~TSettings();
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;

    QString FileName() const;  // the INI file this key lives in
    QString Group() const;     // the group inside it ("" for the file's top level)

    bool ValueExists(const QString& name) const;
    QStringList ValueNames() const;
    QString ReadString(const QString& name, const QString& defaultValue = {}) const;
    int ReadInteger(const QString& name,
                    int defaultValue = 0) const;  // non-numbers give the default
    bool ReadBool(const QString& name, bool defaultValue = false) const;
    QByteArray ReadBinary(const QString& name) const;
    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value);
    void WriteBinary(const QString& name, const QByteArray& value);
    void DeleteValue(const QString& name);
    // Writes pending changes; EFCreateError when the file cannot be written.
    void Flush();

private:
    QString Key(const QString& name) const;
    std::unique_ptr<QSettings> FSettings;
    QString FGroup;
};

}  // namespace klv
