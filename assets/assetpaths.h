#pragma once
// Where the game's pictures and sounds lie among the program's Qt resources.
#include <QString>

namespace fortwar {

// ":/pictures/NN.bmp" for picture `index` (0..69); picture 53 has no file.
QString PictureResourcePath(int index);
// ":/sounds/NN.wav" for sound `index` (0..12).
QString SoundResourcePath(int index);

}  // namespace fortwar
