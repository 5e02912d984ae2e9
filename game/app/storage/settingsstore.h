#pragma once
// The game's stored settings and high scores in QSettings (user scope), under the
// organisation and application of the original registry key.
#include <QByteArrayView>
#include <QSettings>
#include <optional>

#include "game/core/services.h"

namespace fortwar {

class QSettingsStore final : public ISettingsStore {
public:
  QSettingsStore();

  // A value that is missing or not a string reads as missing. A value that
  // QSettings splits into a list (an unquoted comma in a hand-edited file) reads
  // as the text it holds.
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

// The value of a top-level key in the bytes of a QSettings INI file, read by
// QSettings' own text rules (sections, comments, quotes, escapes, the last of
// repeated keys) except that a comma outside quotes is text, not a list
// separator. Missing when the key is not there.
std::optional<QString> IniTextValue(QByteArrayView file, QByteArrayView key);

}  // namespace fortwar
