/*
 * Keeps integers and strings in QSettings under a path of the form section/key. Strings are
 * written as text or as raw bytes, depending on whether they survive a round trip through UTF-8,
 * and readString looks at the stored type to give back the same bytes.
 */
#include "qtcore/QtSettingsStore.h"

namespace brixa::qtcore {

namespace {

QString keyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + '/' + QString::fromStdString(key);
}

// Decoding puts U+FFFD in place of invalid bytes, so a lone 0xE9 comes back as EF BF BD and the
// comparison fails.
bool isUtf8(const std::string& text) {
    const QByteArray bytes = QByteArray::fromStdString(text);
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

} // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, "Vestrando Software", "Brixa") {}

int QtSettingsStore::readInt(const std::string& section, const std::string& key,
                             int defaultValue) const {
    bool ok = false;
    const int value = settings_.value(keyPath(section, key)).toInt(&ok);
    // A missing key gives an invalid QVariant, which fails to convert just as the text "abc" does.
    return ok ? value : defaultValue;
}

std::string QtSettingsStore::readString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue) const {
    const QVariant value = settings_.value(keyPath(section, key));
    if (!value.isValid())
        return defaultValue;
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    return value.toString().toStdString();
}

void QtSettingsStore::writeInt(const std::string& section, const std::string& key, int value) {
    settings_.setValue(keyPath(section, key), value);
}

void QtSettingsStore::writeString(const std::string& section, const std::string& key,
                                  const std::string& value) {
    // File names are bytes: one that is not UTF-8 is kept as bytes, not as text.
    if (isUtf8(value))
        settings_.setValue(keyPath(section, key), QString::fromStdString(value));
    else
        settings_.setValue(keyPath(section, key), QByteArray::fromStdString(value));
}

} // namespace brixa::qtcore
