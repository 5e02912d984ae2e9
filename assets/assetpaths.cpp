#include "assets/assetpaths.h"

namespace fortwar {

QString PictureResourcePath(int index) {
  return QStringLiteral(":/pictures/%1.bmp").arg(index, 2, 10, QLatin1Char('0'));
}

QString SoundResourcePath(int index) {
  return QStringLiteral(":/sounds/%1.wav").arg(index, 2, 10, QLatin1Char('0'));
}

}  // namespace fortwar
