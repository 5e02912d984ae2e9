// The command line that stands in for a lobby.
#include "game/app/session/lobbyoptions.h"

#include <gtest/gtest.h>

#include "game/net/sessionprotocol.h"

namespace fortwar {
namespace {

TEST(ParseEndpoint, AddressWithOrWithoutAPort) {
  struct Case {
    const char* text;
    std::optional<std::pair<std::string, int>> endpoint;
  };
  const Case cases[] = {
      {"127.0.0.1", std::pair{"127.0.0.1", 47624}},
      {"127.0.0.1:5000", std::pair{"127.0.0.1", 5000}},
      {"game.example:65535", std::pair{"game.example", 65535}},
      {"host:1", std::pair{"host", 1}},
      {"::1", std::pair{"::1", 47624}},
      {"", std::nullopt},
      {":5000", std::nullopt},
      {"host:", std::nullopt},
      {"host:0", std::nullopt},
      {"host:65536", std::nullopt},
      {"host:99999999999", std::nullopt},
      {"host:12a", std::nullopt},
      {"host:-5", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Endpoint> got = ParseEndpoint(c.text, net::DefaultPort);
    ASSERT_EQ(got.has_value(), c.endpoint.has_value()) << c.text;
    if (!got) continue;
    EXPECT_EQ(got->host, c.endpoint->first) << c.text;
    EXPECT_EQ(got->port, c.endpoint->second) << c.text;
  }
}

CommandLine Parse(QStringList args) {
  args.prepend("fortwar");
  return ParseCommandLine(args);
}

TEST(ParseCommandLine, HostAndJoinSettings) {
  const CommandLine host = Parse({"--host", "Friday fight", "--name", "Anna", "--port", "5000"});
  ASSERT_TRUE(host.error.isEmpty()) << host.error.toStdString();
  ASSERT_TRUE(host.lobby);
  EXPECT_EQ(host.lobby->role, LobbySettings::Role::Host);
  EXPECT_EQ(host.lobby->sessionName, "Friday fight");
  EXPECT_EQ(host.lobby->playerName, "Anna");
  EXPECT_EQ(host.lobby->port, 5000);
  EXPECT_EQ(Parse({"--host", "S", "--name", "A"}).lobby->port, net::DefaultPort);

  const CommandLine join = Parse({"--join", "10.0.0.7:6000", "--name", "Bo"});
  ASSERT_TRUE(join.lobby);
  EXPECT_EQ(join.lobby->role, LobbySettings::Role::Join);
  EXPECT_EQ(join.lobby->address.host, "10.0.0.7");
  EXPECT_EQ(join.lobby->address.port, 6000);
  EXPECT_EQ(join.lobby->playerName, "Bo");
  EXPECT_EQ(Parse({"--join", "10.0.0.7", "--name", "Bo"}).lobby->address.port, net::DefaultPort);

  const CommandLine none = Parse({});
  EXPECT_FALSE(none.lobby);
  EXPECT_TRUE(none.error.isEmpty());
  EXPECT_FALSE(none.help);
}

TEST(ParseCommandLine, SettingsThatMakeNoSenseAreAnError) {
  const QStringList bad[] = {
      {"--host", "S"},
      {"--host", "S", "--name", ""},
      {"--host", "", "--name", "A"},
      {"--join", "h", "--host", "S", "--name", "A"},
      {"--join", "h:0", "--name", "A"},
      {"--host", "S", "--name", "A", "--port", "0"},
      {"--host", "S", "--name", "A", "--port", "http"},
      {"--name", "A"},
      {"--bogus"},
      {"stray"},
  };
  for (const QStringList& args : bad) {
    const CommandLine line = Parse(args);
    EXPECT_FALSE(line.error.isEmpty()) << args.join(' ').toStdString();
    EXPECT_FALSE(line.lobby) << args.join(' ').toStdString();
  }
}

TEST(TakeLobbyArguments, LeavesTheGuiOnlyItsOwnArguments) {
  struct Case {
    std::vector<std::string> argv;
    std::vector<std::string> left;
    QStringList taken;
  };
  const Case cases[] = {
      {{"fortwar", "-platform", "offscreen", "--name", "Anna", "--host", "Duel"},
       {"fortwar", "-platform", "offscreen"},
       {"--name", "Anna", "--host", "Duel"}},
      {{"fortwar", "--join=10.0.0.7:6000", "--name=Bo", "-style", "fusion"},
       {"fortwar", "-style", "fusion"},
       {"--join=10.0.0.7:6000", "--name=Bo"}},
      {{"fortwar", "--port", "5000", "--hostile", "--name"}, {"fortwar", "--hostile"}, {"--port", "5000", "--name"}},
      {{"fortwar"}, {"fortwar"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> storage = c.argv;
    std::vector<char*> argv;
    for (std::string& arg : storage) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(storage.size());
    const QStringList taken = TakeLobbyArguments(argc, argv.data());
    EXPECT_EQ(taken, c.taken) << c.argv.size();
    ASSERT_EQ(argc, static_cast<int>(c.left.size()));
    for (int i = 0; i < argc; ++i) EXPECT_EQ(argv[static_cast<std::size_t>(i)], c.left[static_cast<std::size_t>(i)]);
    EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
  }
  // What was taken parses as the lobby's settings.
  const CommandLine line = ParseCommandLine(QStringList{"fortwar", "--name", "Anna", "--host", "Duel"});
  ASSERT_TRUE(line.lobby);
  EXPECT_EQ(line.lobby->playerName, "Anna");
}

TEST(ParseCommandLine, HelpListsTheOptionsAndTheDefaultPort) {
  const CommandLine line = Parse({"--help"});
  EXPECT_TRUE(line.help);
  for (const char* text : {"--host <session>", "--join <address>", "--name <player>", "--port <port>", "47624"})
    EXPECT_TRUE(line.helpText.contains(text)) << text;
}

}  // namespace
}  // namespace fortwar
