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
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <functional>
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

// Where the game is when the signal comes.
enum class Stage { SettingsDialog, TitleScreen, ErrorBox, NameQuery };

struct SignalCase {
  const char* name;
  Stage stage;
  std::vector<int> sent;     // one after another
  bool keepSending;         // and again and again until the game has ended
  std::string typed = {};   // into the name query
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

class SignalEndTest : public ::testing::TestWithParam<SignalCase> {
protected:
  void SetUp() override {
    ASSERT_FALSE(game_.isEmpty()) << "TANKFORT_GAME names no program";
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(QDir(folder_.path()).mkpath("config/Quorvane"));
    QSettings seed(IniPath(), QSettings::IniFormat);
    const std::vector<QString> scores = SeededHighScores();
    for (int rank = 1; rank <= HighScoresShown; ++rank) seed.setValue(HighScoreName(rank), scores[rank - 1]);
    seed.sync();
    ASSERT_EQ(seed.status(), QSettings::NoError);
  }

  void TearDown() override {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(5000);
  }

  QString IniPath() const { return folder_.filePath("config/Quorvane/DX-Tankfort.ini"); }

  // A copy of the game with a first level of the test's own: the game looks
  // for its levels beside the program.
  QString GameWithLevel(const char* text) {
    const QString copy = folder_.filePath("game/fortwar");
    if (!QDir(folder_.path()).mkpath("game/levels") || !QFile::copy(game_, copy)) return {};
    QFile level(folder_.filePath("game/levels/level1.tfm"));
    if (!level.open(QIODevice::WriteOnly) || level.write(text) < 0) return {};
    return copy;
  }

  void Start(const QString& program) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", folder_.filePath("config"));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(program, {});
  }

  QStringList VisibleWindows() {
    const QString found =
        Xdotool({"search", "--onlyvisible", "--pid", QString::number(process_.processId()), "--name", "."});
    return found.isEmpty() ? QStringList{} : found.split('\n');
  }

  // The one window of the game that is shown, once it has the keyboard.
  QString WaitForOnlyWindowInFront() {
    QString window;
    const bool shown = WaitFor([&] {
      const QStringList windows = VisibleWindows();
      window = windows.size() == 1 ? windows.front() : QString();
      return !window.isEmpty() && Xdotool({"getactivewindow"}) == window;
    });
    return shown ? window : QString();
  }

  // A window of the game shown beside `other`, once it has the keyboard.
  QString WaitForWindowBeside(const QString& other, std::chrono::milliseconds limit = StepLimit) {
    QString window;
    const bool shown = WaitFor(
        [&] {
      const QStringList windows = VisibleWindows();
      window = windows.size() == 2 && windows.contains(other) ? windows.at(windows.front() == other ? 1 : 0)
                                                               : QString();
      return !window.isEmpty() && Xdotool({"getactivewindow"}) == window;
        },
        limit);
    return shown ? window : QString();
  }

  // From the title screen into a level, the home base shot, and Enter for the
  // high-score entry. The keys of a try can come before the game takes them
  // (the level starting late under load), so a try that opens no query is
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
      const QString query = WaitForWindowBeside(window, 3s);
      if (!query.isEmpty()) return query;
    }
    return {};
  }

  // Past the settings dialog with its OK, to the main window.
  QString PassSettingsDialog() {
    const QString dialog = WaitForOnlyWindowInFront();
    if (dialog.isEmpty()) return {};
    Xdotool({"key", "Return"});
    QString window;
    const bool shown = WaitFor([&] {
      const QStringList windows = VisibleWindows();
      window = windows.size() == 1 ? windows.front() : QString();
      return !window.isEmpty() && window != dialog && Xdotool({"getactivewindow"}) == window;
    });
    return shown ? window : QString();
  }

  void RemoveHighScores() {
    QSettings stored(IniPath(), QSettings::IniFormat);
    for (int rank = 1; rank <= HighScoresShown; ++rank) stored.remove(HighScoreName(rank));
    stored.sync();
  }

  QString game_ = qEnvironmentVariable("TANKFORT_GAME");
  QTemporaryDir folder_;
  QProcess process_;
};

TEST_P(SignalEndTest, EndsInTimeAndStoresTheWholeList) {
  const SignalCase& c = GetParam();
  const QString program = c.stage == Stage::ErrorBox    ? GameWithLevel(BrokenLevel)
                          : c.stage == Stage::NameQuery ? GameWithLevel(OpenField)
                                                        : game_;
  ASSERT_FALSE(program.isEmpty());
  Start(program);
  ASSERT_TRUE(process_.waitForStarted(10000));

  // The list is read before the settings dialog shows.
  if (c.stage == Stage::SettingsDialog) {
    ASSERT_FALSE(WaitForOnlyWindowInFront().isEmpty()) << "no settings dialog";
  } else {
    const QString window = PassSettingsDialog();
    ASSERT_FALSE(window.isEmpty()) << "no main window after the settings dialog";
    if (c.stage == Stage::ErrorBox) {
      Xdotool({"key", "F1"});
      ASSERT_FALSE(WaitForWindowBeside(window).isEmpty()) << "no error box after F1";
    }
    if (c.stage == Stage::NameQuery) {
      ASSERT_FALSE(OpenNameQuery(window).isEmpty()) << "no name query";
      // Keys of a late try may have landed in the query.
      Xdotool({"key", "ctrl+a", "BackSpace"});
      if (!c.typed.empty()) Xdotool({"type", "--delay", "20", QString::fromStdString(c.typed)});
      // The keys are the X server's before the signal is sent, but the game may
      // read its signal first: give it time to take them.
      QThread::msleep(1000);
    }
  }
  // Now only the game has the list: it must store it again as it ends.
  RemoveHighScores();
  ASSERT_FALSE(QSettings(IniPath(), QSettings::IniFormat).contains(HighScoreName(1)));

  QElapsedTimer clock;
  clock.start();
  const auto pid = static_cast<pid_t>(process_.processId());
  const auto send = [&] {
    for (const int number : c.sent) ::kill(pid, number);
  };
  send();
  bool ended = false;
  if (c.keepSending) {
    while (!(ended = process_.waitForFinished(1)) && clock.elapsed() <= EndingLimit.count()) send();
  } else {
    ended = process_.waitForFinished(static_cast<int>(EndingLimit.count()));
  }
  const auto took = clock.elapsed();
  ASSERT_TRUE(ended) << "still running " << took << " ms after the signal";
  EXPECT_LE(took, EndingLimit.count());
  EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
  EXPECT_EQ(process_.exitCode(), 0);

  // The file is whole: one file in its folder, every line of it read.
  EXPECT_EQ(QDir(folder_.filePath("config/Quorvane")).entryList(QDir::Files).join(' ').toStdString(),
            "DX-Tankfort.ini");
  QSettings stored(IniPath(), QSettings::IniFormat);
  EXPECT_EQ(stored.status(), QSettings::NoError);
  const std::vector<QString> scores = SeededHighScores();
  // The game entered in the query took the last place, whatever it scored.
  const int seededRanks = c.stage == Stage::NameQuery ? HighScoresShown - 1 : HighScoresShown;
  for (int rank = 1; rank <= seededRanks; ++rank)
    EXPECT_EQ(stored.value(HighScoreName(rank)).toString().toStdString(), scores[rank - 1].toStdString())
        << "rank " << rank;
  if (c.stage == Stage::NameQuery) {
    const THighScoreLine entered = ParseHighScore(stored.value(HighScoreName(HighScoresShown)).toString().toStdString());
    // Nothing typed: the query's hint, which it asks again with, is the name.
    const std::string name = c.typed.empty() ? "You must enter Your name!" : c.typed;
    EXPECT_EQ(entered.Entry, StorableName(name, 0, entered.Score) + std::string(NameSeparator) + "0");
    EXPECT_GT(entered.Score, ParseHighScore(scores.back().toStdString()).Score);
  }
  for (const char* name : SettingNames) EXPECT_TRUE(stored.contains(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalEndTest, ::testing::ValuesIn(SignalCases),
                         [](const auto& info) { return casenames::FromText(info.param.name); });

}  // namespace
}  // namespace fortwar
