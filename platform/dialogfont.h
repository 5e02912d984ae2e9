#pragma once
// The face of the windows' text: "MS Sans Serif" at 8 points, the face every
// window's pixel layout was drawn for (label places, control sizes). Both
// programs' windows take it from here. Qt only and header only, so that the
// game core, which links the rest of this layer, stays free of Qt.
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace platform {

inline constexpr const char* DialogFontFamily = "MS Sans Serif";

// Wine's redrawing of the 8-point raster face (Debian's fonts-wine): the same
// cell and glyph widths, so every caption fits where the layouts put it. It lies
// outside fontconfig's folders, and fontconfig hides bitmap faces anyway, so it
// is added to the application itself.
inline constexpr const char* DialogFontFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// Makes DialogFontFamily resolve to its stand-in, for the whole application.
// Needs the application object; calling it again does nothing more.
inline void InstallDialogFont() {
  // hasFamily() would follow fontconfig's aliases to some other face.
  if (QFontDatabase::families().contains(DialogFontFamily, Qt::CaseInsensitive)) return;
  if (QFontDatabase::addApplicationFont(DialogFontFile) >= 0) return;
  // Without it, narrow outline faces come nearest.
  QFont::insertSubstitutions(DialogFontFamily, {"Liberation Sans Narrow", "Liberation Sans"});
}

// The windows' font, its stand-in installed: 8 points at 96 dots per inch.
inline QFont DialogFont() {
  InstallDialogFont();
  QFont font(DialogFontFamily);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

}  // namespace platform
