// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settingsstore.h"

#include <QSettings>

// The store holds one application's values; the application name keeps the
// file name, the section is the INI group.
SettingsStore::SettingsStore(QString fileName)
    : m_fileName(fileName.isEmpty() ? defaultFileName() : std::move(fileName)) {}

// Builds a QSettings only to ask where Qt would keep a user-scope INI file for the organization
// and application "KestrunAds"; nothing is read or written through it.
QString SettingsStore::defaultFileName() {
    const QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KestrunAds"),
                      QStringLiteral("KestrunAds"));
    return s.fileName();
}

// The app argument is ignored: every call reads the one file in m_fileName, with the section as
// INI group. Only an absent key gives defaultValue, so a key saved with an empty value returns "",
// not the default.
QString SettingsStore::GetSetting(const QString&, const QString& section, const QString& key,
                                  const QString& defaultValue) const {
    QSettings s(m_fileName, QSettings::IniFormat);
    s.beginGroup(section);
    const QVariant v = s.value(key);
    if (!v.isValid())
        return defaultValue;
    return v.toString();
}

// True for a key that is present even with an empty value, which matches when GetSetting stops
// using its default.
bool SettingsStore::hasSetting(const QString&, const QString& section, const QString& key) const {
    QSettings s(m_fileName, QSettings::IniFormat);
    s.beginGroup(section);
    return s.contains(key);
}

// Each call opens its own QSettings on the file, so no state is kept between calls besides the
// file name.
void SettingsStore::SaveSetting(const QString&, const QString& section, const QString& key,
                                const QString& value) {
    QSettings s(m_fileName, QSettings::IniFormat);
    s.beginGroup(section);
    s.setValue(key, value);
    s.endGroup();
    s.sync();
}
