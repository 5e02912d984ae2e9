#include "game/app/windowshell.h"

#include "game/app/mainwindow.h"
#include "game/app/qtsurface.h"

namespace fortwar {

void WindowShell::FinalizeSurface() { surface_.Finalize(); }

void WindowShell::InitializeSurface(const TDisplaySettings&) { surface_.Initialize(); }

void WindowShell::SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }

void WindowShell::Close() { window_.close(); }

void WindowShell::ShowChat() {}

void WindowShell::AddChatLine(const std::string&) {}

}  // namespace fortwar
