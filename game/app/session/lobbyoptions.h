#pragma once
// Connection settings from the command line, standing in for a lobby's: with
// them the game opens its session without the connection wizard.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fortwar {

struct Endpoint {
  std::string host;
  std::uint16_t port = 0;
};

// "ADDRESS" or "ADDRESS:PORT"; nullopt for an empty address or a port outside
// 1 to 65535. An address with more than one ':' is taken whole (IPv6).
std::optional<Endpoint> ParseEndpoint(std::string_view text, std::uint16_t defaultPort);

struct LobbySettings {
  enum class Role { Host, Join };
  Role role = Role::Host;
  std::string sessionName;  // Host
  Endpoint address;         // Join
  std::uint16_t port = 0;   // Host: the port to listen at
  std::string playerName;
};

struct CommandLine {
  std::optional<LobbySettings> lobby;
  bool help = false;
  QString helpText;
  QString error;  // set when the arguments make no sense
};

// The program's arguments, the program name first.
CommandLine ParseCommandLine(const QStringList& arguments);

// Takes the lobby options (and their values) out of argv before the GUI
// application sees it, which would take "--name" for its own window name.
QStringList TakeLobbyArguments(int& argc, char** argv);

}  // namespace fortwar
