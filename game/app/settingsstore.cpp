#include "game/app/settingsstore.h"

#include <QString>
#include <QVariant>

namespace fortwar {

QSettingsStore::QSettingsStore()
    : settings_(QSettings::IniFormat, QSettings::UserScope, "Quorvane", "DX-Tankfort") {}

std::optional<std::string> QSettingsStore::Read(const std::string& name) {
  const QVariant value = settings_.value(QString::fromStdString(name));
  if (!value.isValid() || value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString().toStdString();
}

void QSettingsStore::Write(const std::string& name, const std::string& value) {
  settings_.setValue(QString::fromStdString(name), QString::fromStdString(value));
  settings_.sync();
  // Nothing is reported: the game goes on with the values it has.
  writeFailed_ = settings_.status() != QSettings::NoError;
}

}  // namespace fortwar
