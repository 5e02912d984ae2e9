// The built game ended by a termination signal, on an X server of the test's
// own with openbox (tests/support/openbox-session): it ends within 3 seconds
// and stores its high-score list again, whole, as closing its window does.
// TANKFORT_GAME names the program.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/highscores.h"
#include "tests/support/casenames.h"

namespace fortwar {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds EndingLimit = 3s;
// For each step of the start under load, and the sanitizer build's slower start.
constexpr std::chrono::milliseconds StepLimit = 30s;

const char* const SettingNames[] = {"ShowBackground", "RandomLevels", "FixedSize",  "FixedRatio",
                                    "FixedBitCount",  "PlayMode",     "BitCount",   "SimultanTanks"};

QString HighScoreName(int rank) { return QString("HighScore%1").arg(rank); }

QString StoredEntry(const std::string& name, std::int32_t levels, std::int32_t score) {
  const std::string entry = name + std::string(NameSeparator) + std::to_string(levels);
  return QString::fromStdString(StoredHighScore({entry, score}));
}

// Ten places, none empty, so that a list the game read back from nothing
// shows. The last place is below nothing: a game that scored nothing enters.
std::vector<QString> SeededHighScores() {
  std::vector<QString> values;
  for (int rank = 1; rank <= HighScoresShown; ++rank)
    values.push_back(StoredEntry("Player " + std::to_string(rank), 3, 1000 - 110 * rank));
  return values;
}

// The game's first level: one the game cannot read, so that F1 opens an error
// box; or a field without walls, where the player's first shot to the right
// breaks the home base.
const char* const BrokenLevel = "[LevelInfo]\nName=Broken\nSmallTanks=many\n";
const char* const OpenField =
    "[LevelInfo]\nName=Open field\nDifficulty=Wimp\nSmallTanks=1\nLargeTanks=0\n"
    "BautaTanks=0\nSmartTanks=0\nFastTanks=0\n";

// What xdotool printed, trimmed; empty when it failed.
QString Xdotool(const QStringList& arguments) {
  QProcess process;
  process.start("xdotool", arguments);
  if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    return {};
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = StepLimit) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > limit.count()) return false;
    QThread::msleep(50);
  }
  return true;
}

bool HasKeyboard(const QString& window) { return Xdotool({"getactivewindow"}) == window; }

quint16 FreePort() {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

// One run of the game with a settings folder of its own, seeded with the list,
// and its windows as the window manager shows them.
class RunningGame {
public:
  explicit RunningGame(const QString& program) : program_(program) {
    ok_ = folder_.isValid() && QDir(folder_.path()).mkpath("config/Quorvane");
    QSettings seed(IniPath(), QSettings::IniFormat);
    const std::vector<QString> scores = SeededHighScores();
    for (int rank = 1; rank <= HighScoresShown; ++rank) seed.setValue(HighScoreName(rank), scores[rank - 1]);
    seed.sync();
    ok_ = ok_ && seed.status() == QSettings::NoError;
  }
  ~RunningGame() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(5000);
  }
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  QString IniPath() const { return folder_.filePath("config/Quorvane/DX-Tankfort.ini"); }

  // The settings dialog opens with "Multiplayer mode" chosen.
  void ChooseMultiplayer() {
    QSettings stored(IniPath(), QSettings::IniFormat);
    stored.setValue("PlayMode", "1");
  }

  // Runs a copy of the game with a first level of the test's own: the game
  // looks for its levels beside the program.
  bool UseLevel(const char* text) {
    const QString copy = folder_.filePath("game/fortwar");
    if (!QDir(folder_.path()).mkpath("game/levels") || !QFile::copy(program_, copy)) return false;
    QFile level(folder_.filePath("game/levels/level1.tfm"));
    if (!level.open(QIODevice::WriteOnly) || level.write(text) < 0) return false;
    program_ = copy;
    return true;
  }

  bool Start(const QStringList& arguments = {}) {
    if (!ok_ || program_.isEmpty()) return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", folder_.filePath("config"));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(program_, arguments);
    return process_.waitForStarted(10000);
  }

  QStringList VisibleWindows() {
    const QString found = Xdotool({"search", "--all", "--onlyvisible", "--pid",
                                   QString::number(process_.processId()), "--name", "."});
    return found.isEmpty() ? QStringList{} : found.split('\n');
  }

  // The one window of the game that is shown, once it has the keyboard.
  QString WaitForOnlyWindowInFront() {
    QString window;
    const bool shown = WaitFor([&] {
      const QStringList windows = VisibleWindows();
      window = windows.size() == 1 ? windows.front() : QString();
      return !window.isEmpty() && HasKeyboard(window);
    });
    return shown ? window : QString();
  }

  // A window of the game shown beside `window` and other than `before`, once
  // it has the keyboard when `inFront`.
  QString WaitForBoxBeside(const QString& window, std::chrono::milliseconds limit = StepLimit,
                           bool inFront = true, const QString& before = {}) {
    QString box;
    const bool shown = WaitFor(
        [&] {
          QStringList windows = VisibleWindows();
          if (windows.size() != 2 || !windows.removeOne(window) || windows.front() == before) return false;
          box = windows.front();
          return !inFront || HasKeyboard(box);
        },
        limit);
    return shown ? box : QString();
  }

  // Past the settings dialog with its OK, to the main window, once that has the
  // keyboard when `inFront`.
  QString PassSettingsDialog(bool inFront = true) {
    const QString dialog = WaitForOnlyWindowInFront();
    if (dialog.isEmpty()) return {};
    Xdotool({"key", "Return"});
    QString window;
    const bool shown = WaitFor([&] {
      const QStringList windows = VisibleWindows();
      window = windows.size() == 1 ? windows.front() : QString();
      return !window.isEmpty() && window != dialog && (!inFront || HasKeyboard(window));
    });
    return shown ? window : QString();
  }

  // From the title screen into the open field, the home base shot, and Enter
  // for the high-score entry. The keys of a try can come before the game takes
  // them (the level starting late under load), so a try that opens no query is
  // made again: F1 starts the game anew from wherever it is.
  QString OpenNameQuery(const QString& window) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      Xdotool({"key", "F1"});
      QThread::msleep(700);
      Xdotool({"key", "Return"});
      QThread::msleep(700);
      Xdotool({"keydown", "Right"});
      QThread::msleep(300);
      Xdotool({"keyup", "Right"});
      Xdotool({"key", "space"});
      QThread::msleep(700);
      Xdotool({"key", "Return"});
      const QString query = WaitForBoxBeside(window, 3s);
      if (!query.isEmpty()) return query;
    }
    return {};
  }

  // After this only the game has the list: it must store it again as it ends.
  bool RemoveHighScores() {
    QSettings stored(IniPath(), QSettings::IniFormat);
    for (int rank = 1; rank <= HighScoresShown; ++rank) stored.remove(HighScoreName(rank));
    stored.sync();
    return !QSettings(IniPath(), QSettings::IniFormat).contains(HighScoreName(1));
  }

  // Sends the signals, again and again while the game runs when `keepSending`;
  // how long the game took to end, or nothing when it still runs.
  std::optional<qint64> EndWith(const std::vector<int>& sent, bool keepSending) {
    QElapsedTimer clock;
    clock.start();
    const auto pid = static_cast<pid_t>(process_.processId());
    const auto send = [&] {
      for (const int number : sent) ::kill(pid, number);
    };
    send();
    bool ended = false;
    if (keepSending) {
      while (!(ended = process_.waitForFinished(1)) && clock.elapsed() <= EndingLimit.count()) send();
    } else {
      ended = process_.waitForFinished(static_cast<int>(EndingLimit.count()));
    }
    if (!ended) return std::nullopt;
    return clock.elapsed();
  }

  bool EndedByItself() const {
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
  }

  // The stored file is whole: alone in its folder, every line of it read, the
  // settings in it. Its high-score values, rank 1 first.
  std::vector<std::string> StoredHighScores() const {
    EXPECT_EQ(QDir(folder_.filePath("config/Quorvane")).entryList(QDir::Files).join(' ').toStdString(),
              "DX-Tankfort.ini");
    QSettings stored(IniPath(), QSettings::IniFormat);
    EXPECT_EQ(stored.status(), QSettings::NoError);
    for (const char* name : SettingNames) EXPECT_TRUE(stored.contains(name)) << name;
    std::vector<std::string> values;
    for (int rank = 1; rank <= HighScoresShown; ++rank)
      values.push_back(stored.value(HighScoreName(rank)).toString().toStdString());
    return values;
  }

private:
  QString program_;
  QTemporaryDir folder_;
  QProcess process_;
  bool ok_ = false;
};

std::vector<std::string> AsStrings(const std::vector<QString>& values) {
  std::vector<std::string> strings;
  for (const QString& value : values) strings.push_back(value.toStdString());
  return strings;
}

// Where the game is when the signal comes.
enum class Stage { SettingsDialog, TitleScreen, ErrorBox, NameQuery };

struct SignalCase {
  const char* name;
  Stage stage;
  std::vector<int> sent;     // one after another
  bool keepSending;          // and again and again until the game has ended
  std::string typed = {};    // into the name query
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

const SignalCase SignalCases[] = {
    {"SIGTERM on the title screen", Stage::TitleScreen, {SIGTERM}, false},
    {"SIGINT on the title screen", Stage::TitleScreen, {SIGINT}, false},
    {"SIGHUP on the title screen", Stage::TitleScreen, {SIGHUP}, false},
    {"SIGTERM in the settings dialog", Stage::SettingsDialog, {SIGTERM}, false},
    {"SIGHUP while an error box is open", Stage::ErrorBox, {SIGHUP}, false},
    {"signals all through the ending", Stage::TitleScreen, {SIGTERM, SIGINT, SIGHUP}, true},
    {"signals all through the ending of a box", Stage::ErrorBox, {SIGINT, SIGTERM, SIGHUP}, true},
    {"SIGTERM with a name typed in the query", Stage::NameQuery, {SIGTERM}, false, "Signal"},
    // The query asks again, with its hint, until it gets a name.
    {"SIGINT with the query left empty", Stage::NameQuery, {SIGINT}, false, ""},
    {"signals all through the ending of the query", Stage::NameQuery, {SIGHUP, SIGTERM}, true, "Bo"},
};

class SignalEndTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalEndTest, EndsInTimeAndStoresTheWholeList) {
  const SignalCase& c = GetParam();
  RunningGame game(qEnvironmentVariable("TANKFORT_GAME"));
  if (c.stage == Stage::ErrorBox) {
    ASSERT_TRUE(game.UseLevel(BrokenLevel));
  } else if (c.stage == Stage::NameQuery) {
    ASSERT_TRUE(game.UseLevel(OpenField));
  }
  ASSERT_TRUE(game.Start()) << "TANKFORT_GAME names no program that starts";

  // The list is read before the settings dialog shows.
  if (c.stage == Stage::SettingsDialog) {
    ASSERT_FALSE(game.WaitForOnlyWindowInFront().isEmpty()) << "no settings dialog";
  } else {
    const QString window = game.PassSettingsDialog();
    ASSERT_FALSE(window.isEmpty()) << "no main window after the settings dialog";
    if (c.stage == Stage::ErrorBox) {
      Xdotool({"key", "F1"});
      ASSERT_FALSE(game.WaitForBoxBeside(window).isEmpty()) << "no error box after F1";
    }
    if (c.stage == Stage::NameQuery) {
      ASSERT_FALSE(game.OpenNameQuery(window).isEmpty()) << "no name query";
      // Keys of a late try may have landed in the query.
      Xdotool({"key", "ctrl+a", "BackSpace"});
      if (!c.typed.empty()) Xdotool({"type", "--delay", "20", QString::fromStdString(c.typed)});
      // The keys are the X server's before the signal is sent, but the game may
      // read its signal first: give it time to take them.
      QThread::msleep(1000);
    }
  }
  ASSERT_TRUE(game.RemoveHighScores());

  const std::optional<qint64> took = game.EndWith(c.sent, c.keepSending);
  ASSERT_TRUE(took) << "still running " << EndingLimit.count() << " ms after the signal";
  EXPECT_TRUE(game.EndedByItself()) << "ended by the signal itself, or failed";

  std::vector<std::string> expected = AsStrings(SeededHighScores());
  std::vector<std::string> stored = game.StoredHighScores();
  if (c.stage == Stage::NameQuery) {
    // The game entered in the query took the last place, whatever it scored.
    const THighScoreLine entered = ParseHighScore(stored.back());
    // Nothing typed: the query's hint, which it asks again with, is the name.
    const std::string name = c.typed.empty() ? "You must enter Your name!" : c.typed;
    EXPECT_EQ(entered.Entry, StorableName(name, 0, entered.Score) + std::string(NameSeparator) + "0");
    EXPECT_GT(entered.Score, ParseHighScore(expected.back()).Score);
    expected.pop_back();
    stored.pop_back();
  }
  EXPECT_EQ(stored, expected);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalEndTest, ::testing::ValuesIn(SignalCases),
                         [](const auto& info) { return casenames::FromText(info.param.name); });

// A network game ended by a signal is left as by Esc: the other player is told
// the player left. The host, ended with that notice open, stores its list too.
TEST(SignalEndNetworkTest, TheOtherPlayerSeesThePlayerLeave) {
  const QString program = qEnvironmentVariable("TANKFORT_GAME");
  const quint16 port = FreePort();
  ASSERT_NE(port, 0);
  RunningGame host(program), joining(program);
  host.ChooseMultiplayer();
  joining.ChooseMultiplayer();

  ASSERT_TRUE(host.Start({"--host", "Duel", "--name", "Anna", "--port", QString::number(port)}));
  const QString hostWindow = host.PassSettingsDialog();
  ASSERT_FALSE(hostWindow.isEmpty()) << "the host's main window";
  ASSERT_TRUE(joining.Start({"--join", QString("127.0.0.1:%1").arg(port), "--name", "Bo"}));
  // The host's notice of the join may come up in front of it.
  ASSERT_FALSE(joining.PassSettingsDialog(false).isEmpty()) << "the joining game's main window";
  const QString ready = host.WaitForBoxBeside(hostWindow, StepLimit, false);
  ASSERT_FALSE(ready.isEmpty()) << "no notice of the join on the host";

  ASSERT_TRUE(joining.RemoveHighScores());
  ASSERT_TRUE(joining.EndWith({SIGTERM}, false)) << "the joining game still runs";
  EXPECT_TRUE(joining.EndedByItself());
  EXPECT_EQ(joining.StoredHighScores(), AsStrings(SeededHighScores()));

  // The notice of the leave waits behind that of the join.
  QString left;
  for (int attempt = 0; attempt < 5 && left.isEmpty(); ++attempt) {
    Xdotool({"windowactivate", "--sync", ready, "key", "Return"});
    left = host.WaitForBoxBeside(hostWindow, 3s, false, ready);
  }
  ASSERT_FALSE(left.isEmpty()) << "no notice of the leave on the host";
  ASSERT_TRUE(host.RemoveHighScores());
  ASSERT_TRUE(host.EndWith({SIGTERM}, false)) << "the host still runs";
  EXPECT_TRUE(host.EndedByItself());
  EXPECT_EQ(host.StoredHighScores(), AsStrings(SeededHighScores()));
}

}  // namespace
}  // namespace fortwar
