#include "game/app/session/lobbyoptions.h"

#include <QCommandLineParser>
#include <algorithm>

#include "game/net/sessionprotocol.h"

namespace fortwar {

namespace {

std::optional<std::uint16_t> ParsePort(std::string_view text) {
  if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int port = 0;
  for (const char c : text) port = port * 10 + (c - '0');
  if (port < 1 || port > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(port);
}

constexpr std::string_view LobbyOptions[] = {"--host", "--join", "--name", "--port"};

// "--name" takes the next argument as its value; "--name=Anna" holds it.
enum class LobbyArgument { None, WithValue, Alone };

LobbyArgument Classify(std::string_view arg) {
  for (const std::string_view option : LobbyOptions) {
    if (arg == option) return LobbyArgument::WithValue;
    if (arg.size() > option.size() && arg.substr(0, option.size()) == option && arg[option.size()] == '=')
      return LobbyArgument::Alone;
  }
  return LobbyArgument::None;
}

}  // namespace

QStringList TakeLobbyArguments(int& argc, char** argv) {
  QStringList taken;
  int kept = argc > 0 ? 1 : 0;
  for (int i = kept; i < argc; ++i) {
    const LobbyArgument kind = Classify(argv[i]);
    if (kind == LobbyArgument::None) {
      argv[kept++] = argv[i];
      continue;
    }
    taken.push_back(QString::fromLocal8Bit(argv[i]));
    if (kind == LobbyArgument::WithValue && i + 1 < argc) taken.push_back(QString::fromLocal8Bit(argv[++i]));
  }
  argc = kept;
  if (argv) argv[argc] = nullptr;
  return taken;
}

std::optional<Endpoint> ParseEndpoint(std::string_view text, std::uint16_t defaultPort) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos) {
    if (text.empty()) return std::nullopt;
    return Endpoint{std::string(text), defaultPort};
  }
  const std::optional<std::uint16_t> port = ParsePort(text.substr(colon + 1));
  if (colon == 0 || !port) return std::nullopt;
  return Endpoint{std::string(text.substr(0, colon)), *port};
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "DX-Tankfort. Without options, choosing \"Multiplayer mode\" in the settings dialog shows the "
      "connection wizard; with --host or --join the network game opens with these settings instead.");
  const QCommandLineOption helpOption = parser.addHelpOption();
  const QCommandLineOption host("host", "Create a network game called <session>.", "session");
  const QCommandLineOption join("join", "Join the network game at <address>[:<port>].", "address");
  const QCommandLineOption name("name", "Your player name in the network game.", "player");
  const QCommandLineOption port(
      "port",
      QString("The port to create the game at, or to join at when the address has none (default %1).")
          .arg(net::DefaultPort),
      "port");
  parser.addOptions({host, join, name, port});

  CommandLine result;
  result.helpText = parser.helpText();
  const bool parsed = parser.parse(arguments);
  if (parser.isSet(helpOption) || parser.isSet("help-all")) {
    result.help = true;
    return result;
  }
  if (!parsed) {
    result.error = parser.errorText();
    return result;
  }
  if (!parser.positionalArguments().isEmpty()) {
    result.error = "Unexpected argument: " + parser.positionalArguments().first();
    return result;
  }
  const bool hosting = parser.isSet(host), joining = parser.isSet(join);
  if (!hosting && !joining) {
    if (parser.isSet(name) || parser.isSet(port)) result.error = "--name and --port go with --host or --join.";
    return result;
  }
  if (hosting && joining) {
    result.error = "Give either --host or --join, not both.";
    return result;
  }
  LobbySettings lobby;
  lobby.playerName = parser.value(name).toStdString();
  if (lobby.playerName.empty()) {
    result.error = "A network game needs --name with your player name.";
    return result;
  }
  std::uint16_t defaultPort = net::DefaultPort;
  if (parser.isSet(port)) {
    const std::optional<std::uint16_t> given = ParsePort(parser.value(port).toStdString());
    if (!given) {
      result.error = "--port needs a number from 1 to 65535.";
      return result;
    }
    defaultPort = *given;
  }
  if (hosting) {
    lobby.role = LobbySettings::Role::Host;
    lobby.sessionName = parser.value(host).toStdString();
    lobby.port = defaultPort;
    if (lobby.sessionName.empty()) {
      result.error = "--host needs a session name.";
      return result;
    }
  } else {
    lobby.role = LobbySettings::Role::Join;
    const std::optional<Endpoint> address = ParseEndpoint(parser.value(join).toStdString(), defaultPort);
    if (!address) {
      result.error = "--join needs an address, optionally followed by :port (1 to 65535).";
      return result;
    }
    lobby.address = *address;
  }
  result.lobby = lobby;
  return result;
}

}  // namespace fortwar
