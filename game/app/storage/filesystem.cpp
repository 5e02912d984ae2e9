#include "game/app/storage/filesystem.h"

#include <QFileInfo>

namespace fortwar {

bool QtFileSystem::FileExists(const std::string& path) {
  const QFileInfo info(QString::fromStdString(path));
  return info.exists() && info.isFile();
}

}  // namespace fortwar
