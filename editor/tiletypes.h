#pragma once
// The six tile types of the palette: type code (the file's "WallType"), picture,
// the text of a pending line and the palette row.
#include <array>

namespace editor {

struct TileType {
  int code;                   // TWallType ordinal + 1
  const char* picture;        // Qt resource path
  const char* hint;           // UTF-8; the pending list's line text
  const char* buttonCaption;
  int paletteTop;             // y of the palette image and its button in Panel1
};

inline constexpr std::array<TileType, 6> kTileTypes{{
    {1, ":/editor/pictures/00.bmp", "Stenv\u00e4gg", "New Stone", 8},
    {2, ":/editor/pictures/01.bmp", "Skog", "New wood", 37},
    {3, ":/editor/pictures/02.bmp", "Vatten", "New water", 66},
    {4, ":/editor/pictures/03.bmp", "Tegelv\u00e4gg", "New brick", 95},
    {5, ":/editor/pictures/52.bmp", "Bro", "New bridge", 125},
    {6, ":/editor/pictures/59.bmp", "Sand", "New sand", 157},
}};

inline constexpr int kFirstTileCode = 1;
inline constexpr int kLastTileCode = 6;

inline const TileType& TileTypeOf(int code) { return kTileTypes[code - kFirstTileCode]; }

}  // namespace editor
