#pragma once
// The game's stored settings and high scores in QSettings (user scope), under the
// organisation and application of the original registry key.
#include <QSettings>

#include "game/core/services.h"

namespace fortwar {

class QSettingsStore final : public ISettingsStore {
public:
  QSettingsStore();

  // A value that is missing or not a string reads as missing.
  std::optional<std::string> Read(const std::string& name) override;
  // Written at once; a store that cannot be written is silently left as it was.
  void Write(const std::string& name, const std::string& value) override;

  // Where the values are kept (for the user and for tests).
  QString FileName() const { return settings_.fileName(); }
  // Whether the last write failed to reach the file.
  bool WriteFailed() const { return writeFailed_; }

private:
  QSettings settings_;
  bool writeFailed_ = false;
};

}  // namespace fortwar
