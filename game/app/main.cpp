#include <SDL.h>

#include <QApplication>
#include <QFont>

#include "game/app/gameapp.h"

int main(int argc, char* argv[]) {
  // SDL must leave Ctrl+C to Qt.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QApplication app(argc, argv);
  QApplication::setApplicationName("DX-Tankfort");
  QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
  QFont::insertSubstitution("MS Sans Serif", "DejaVu Sans");

  fortwar::GameApplication game;
  return game.Run();
}
