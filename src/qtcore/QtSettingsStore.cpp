#include "qtcore/QtSettingsStore.h"

namespace brixa::qtcore {

namespace {

QString keyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + '/' + QString::fromStdString(key);
}

} // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, "Vestrando Software", "Brixa") {}

int QtSettingsStore::readInt(const std::string& section, const std::string& key,
                             int defaultValue) const {
    bool ok = false;
    const int value = settings_.value(keyPath(section, key)).toInt(&ok);
    return ok ? value : defaultValue;
}

std::string QtSettingsStore::readString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue) const {
    const QVariant value = settings_.value(keyPath(section, key));
    return value.isValid() ? value.toString().toStdString() : defaultValue;
}

void QtSettingsStore::writeInt(const std::string& section, const std::string& key, int value) {
    settings_.setValue(keyPath(section, key), value);
}

void QtSettingsStore::writeString(const std::string& section, const std::string& key,
                                  const std::string& value) {
    settings_.setValue(keyPath(section, key), QString::fromStdString(value));
}

} // namespace brixa::qtcore
