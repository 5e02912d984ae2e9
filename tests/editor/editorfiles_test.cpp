// Opening and saving level files through the editor window's File menu.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTemporaryDir>
#include <QUrl>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "editorharness.h"
#include "platform/inifile.h"

namespace editor::test {
namespace {

QByteArray ReadBytes(const QString& fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteBytes(const QString& fileName, const QByteArray& bytes) {
  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QString Text(EditorHarness& editor, const char* field) {
  if (QString(field) == "ComboBox1") return editor.Find<QComboBox>(field).currentText();
  return editor.Find<QLineEdit>(field).text();
}

int Count(EditorHarness& editor, int number) {
  return editor.Find<SpinEdit>(QStringLiteral("SpinEdit%1").arg(number)).value();
}

std::vector<QPoint> Positions(const EditorWindow& window) {
  std::vector<QPoint> positions;
  for (const TileObject* tile : window.TileObjects()) positions.push_back({tile->Left(), tile->Top()});
  return positions;
}

class EditorFiles : public ::testing::Test {
protected:
  QString PathOf(const char* name) const { return folder_.filePath(name); }
  QString Fixture(const char* name, const QByteArray& bytes) {
    const QString fileName = PathOf(name);
    WriteBytes(fileName, bytes);
    return fileName;
  }
  void Open(EditorHarness& editor, const QString& fileName) {
    editor.dialogs.openAnswer = fileName;
    editor.Trigger("ppna1");
  }
  void Save(EditorHarness& editor, const QString& fileName) {
    editor.dialogs.saveAnswer = fileName;
    editor.Trigger("Spara1");
  }

  QTemporaryDir folder_;
};

TEST_F(EditorFiles, SaveWritesTheLevelInTheWindowPendingTilesIncluded) {
  EditorHarness editor;
  editor.Find<QLineEdit>("Edit1").setText("Castle");
  editor.Find<QComboBox>("ComboBox1").setEditText("Hard");
  const int counts[] = {5, 3, 2, 1, 4};  // SpinEdit1 (fast) .. SpinEdit5 (smart)
  for (int i = 1; i <= 5; ++i) editor.Find<SpinEdit>(QStringLiteral("SpinEdit%1").arg(i)).setValue(counts[i - 1]);
  // A count field whose text is no whole number counts as 0.
  editor.Find<SpinEdit>("SpinEdit1").findChild<QLineEdit*>()->clear();
  editor.PlaceNew(1, {125, 85});
  editor.ClickNew(3);

  Save(editor, PathOf("castle.tfm"));
  EXPECT_EQ(editor.dialogs.saveProposals, QStringList{""});
  EXPECT_EQ(ReadBytes(PathOf("castle.tfm")),
            "[LevelInfo]\r\nName=Castle\r\nDifficulty=Hard\r\nSmallTanks=3\r\nLargeTanks=2\r\n"
            "BautaTanks=1\r\nSmartTanks=4\r\nFastTanks=0\r\n"
            "[Wall0]\r\nWallType=1\r\nLeft=120\r\nTop=80\r\n"
            "[Wall1]\r\nWallType=3\r\nLeft=0\r\nTop=0\r\n");
  EXPECT_EQ(editor.PendingLines(), QStringList{"Vatten"});
  EXPECT_TRUE(editor.dialogs.errors.isEmpty());
}

TEST_F(EditorFiles, CountIsSavedAsTypedUntilFocusMovesToAnotherControl) {
  struct Case {
    const char* typed;
    const char* shown;        // after the field has lost the focus within the window
    const char* savedBefore;  // saved while the field still has the focus
    const char* savedAfter;
  };
  const Case cases[] = {{"75", "50", "75", "50"},
                        {"-3", "0", "-3", "0"},
                        {"4x2", "42", "42", "42"},  // letters are not taken
                        {"1.5", "1.5", "0", "0"}};
  for (const Case& c : cases) {
    EditorHarness editor;
    SpinEdit& small = editor.Find<SpinEdit>("SpinEdit2");
    small.findChild<QLineEdit*>()->clear();
    QTest::keyClicks(&small, c.typed);
    for (Qt::FocusReason kept : {Qt::PopupFocusReason, Qt::MenuBarFocusReason, Qt::ActiveWindowFocusReason}) {
      QFocusEvent out(QEvent::FocusOut, kept);
      QCoreApplication::sendEvent(&small, &out);
    }
    Save(editor, PathOf("typed.tfm"));
    EXPECT_TRUE(ReadBytes(PathOf("typed.tfm")).contains(QByteArray("SmallTanks=") + c.savedBefore)) << c.typed;

    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&small, &out);
    EXPECT_EQ(small.text(), c.shown) << c.typed;
    Save(editor, PathOf("typed.tfm"));
    EXPECT_TRUE(ReadBytes(PathOf("typed.tfm")).contains(QByteArray("SmallTanks=") + c.savedAfter)) << c.typed;
  }
}

TEST_F(EditorFiles, CountArrowsStepByOneWithinTheRange) {
  EditorHarness editor;
  SpinEdit& fast = editor.Find<SpinEdit>("SpinEdit1");
  QTest::keyClick(&fast, Qt::Key_Down);
  EXPECT_EQ(fast.text(), "0");
  QTest::keyClick(&fast, Qt::Key_Up);
  EXPECT_EQ(fast.text(), "1");
  fast.findChild<QLineEdit*>()->setText("75");
  QTest::keyClick(&fast, Qt::Key_Up);
  EXPECT_EQ(fast.text(), "50");
}

TEST_F(EditorFiles, OpenEmptiesTheWindowAndAppliesTheEditorsReadingRules) {
  const QString fileName = Fixture(
      "odd.tfm",
      "[LevelInfo]\nName=New\nDifficulty=Not on the list\nSmallTanks=75\nLargeTanks=-3\n"
      "[Wall0]\nWallType=2\nLeft=-1\nTop=300\n[Wall1]\nWallType=7\n"
      "[Wall2]\nWallType=6\nLeft=13\nTop=700\n");
  EditorHarness editor;
  editor.Find<SpinEdit>("SpinEdit5").setValue(7);
  editor.PlaceNew(4, {100, 100});

  Open(editor, fileName);
  EXPECT_EQ(Text(editor, "Edit1"), "New");
  EXPECT_EQ(Text(editor, "ComboBox1"), "Not on the list");
  EXPECT_EQ(Count(editor, 2), 50);
  EXPECT_EQ(Count(editor, 3), 0);
  EXPECT_EQ(Count(editor, 5), 0);
  EXPECT_EQ(Positions(editor.window), (std::vector<QPoint>{{0, 0}, {13, 700}}));
  EXPECT_EQ(editor.PendingLines(), QStringList{"Skog"});
  EXPECT_EQ(editor.window.WallCount(), 2);

  Save(editor, PathOf("back.tfm"));
  const QByteArray saved = ReadBytes(PathOf("back.tfm"));
  EXPECT_TRUE(saved.contains("SmallTanks=50\r\nLargeTanks=0\r\n")) << saved.constData();
  EXPECT_TRUE(saved.endsWith("[Wall0]\r\nWallType=2\r\nLeft=0\r\nTop=0\r\n"
                             "[Wall1]\r\nWallType=6\r\nLeft=13\r\nTop=700\r\n"))
      << saved.constData();
}

TEST_F(EditorFiles, FileWithAByteOrderMarkOpensWithItsOwnInfo) {
  const QString fileName = Fixture(
      "notepad.tfm",
      "\xEF\xBB\xBF[LevelInfo]\r\nName=Notepad\r\nDifficulty=Hard\r\nSmallTanks=7\r\n"
      "LargeTanks=1\r\nBautaTanks=2\r\nSmartTanks=3\r\nFastTanks=4\r\n"
      "[Wall0]\r\nWallType=3\r\nLeft=200\r\nTop=120\r\n");
  for (const bool atStartUp : {false, true}) {
    EditorHarness editor(atStartUp ? fileName : QString());
    if (!atStartUp) Open(editor, fileName);
    EXPECT_EQ(Text(editor, "Edit1"), "Notepad");
    EXPECT_EQ(Text(editor, "ComboBox1"), "Hard");
    EXPECT_EQ(Count(editor, 2), 7);
    EXPECT_EQ(Count(editor, 3), 1);
    EXPECT_EQ(Count(editor, 4), 2);
    EXPECT_EQ(Count(editor, 5), 3);
    EXPECT_EQ(Count(editor, 1), 4);
    EXPECT_EQ(Positions(editor.window), (std::vector<QPoint>{{200, 120}}));
    EXPECT_TRUE(editor.dialogs.errors.isEmpty());
  }
}

TEST_F(EditorFiles, ConversionErrorShowsTheValueAndKeepsWhatWasRead) {
  struct Case {
    const char* file;
    const char* error;
    int smartCount;
    std::size_t tiles;
  };
  const Case cases[] = {
      {"[LevelInfo]\nName=Half\nSmallTanks=4\nLargeTanks=abc\nSmartTanks=9\n",
       "'abc' is not a valid integer value", 7, 0},
      {"[LevelInfo]\nName=Half\nSmallTanks=4\n[Wall0]\nWallType=1\n[Wall1]\nWallType=error\n",
       "'error' is not a valid integer value", 0, 1},
  };
  for (const Case& c : cases) {
    EditorHarness editor;
    editor.Find<SpinEdit>("SpinEdit5").setValue(7);
    editor.PlaceNew(5, {300, 300});
    Open(editor, Fixture("broken.tfm", c.file));
    EXPECT_EQ(editor.dialogs.errors, QStringList{c.error});
    EXPECT_EQ(Text(editor, "Edit1"), "Half");
    EXPECT_EQ(Count(editor, 2), 4);
    EXPECT_EQ(Count(editor, 5), c.smartCount);
    EXPECT_EQ(editor.window.TileObjects().size(), c.tiles);
  }
}

TEST_F(EditorFiles, FourHundredFiftyTilesGiveFourHundredAndFiftyMessages) {
  QByteArray file = "[LevelInfo]\r\nName=Crowded\r\n";
  for (int n = 0; n < 450; ++n)
    file += QStringLiteral("[Wall%1]\r\nWallType=%2\r\nLeft=%3\r\nTop=%4\r\n")
                .arg(n).arg(n % 6 + 1).arg(n % 32 * 20).arg(n / 32 * 20).toLatin1();
  EditorHarness editor;
  Open(editor, Fixture("crowded.tfm", file));
  EXPECT_EQ(editor.window.TileObjects().size(), 400u);
  EXPECT_EQ(editor.dialogs.messages,
            QStringList(50, "A maximum of 400 walls can be created in a level!"));
  EXPECT_TRUE(editor.PendingLines().isEmpty());

  Save(editor, PathOf("saved.tfm"));
  const auto saved = platform::IniFile::Parse(ReadBytes(PathOf("saved.tfm")).toStdString());
  EXPECT_EQ(saved.ReadString("Wall399", "WallType", "ERROR"), "4");
  EXPECT_EQ(saved.ReadString("Wall400", "WallType", "ERROR"), "ERROR");
}

// Fails each write beyond a few bytes, even for root, at the flush that
// commits the file.
class FileSizeLimit {
public:
  FileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST(EditorBoxes, CaptionIsTheProgramFileNameUpToItsFirstDot) {
  const std::pair<const char*, const char*> names[] = {
      {"fortplan", "Fortplan"}, {"FORTPLAN.EXE", "Fortplan"}, {"fort.plan.x", "Fort"}};
  for (const auto& [file, caption] : names) EXPECT_EQ(TitleFromProgramFile(file), caption);
}

TEST(EditorBoxes, ErrorBoxAddsAFullStopAndShowsTheErrorIcon) {
  struct Shown {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
  };
  QtEditorDialogs dialogs;
  const auto showAndRead = [&](const auto& show) {
    Shown shown;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      shown = {box->windowTitle(), box->text(), box->icon()};
      box->accept();
    });
    show();
    return shown;
  };
  const QString caption =
      TitleFromProgramFile(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  const Shown error = showAndRead([&] { dialogs.ShowError("'abc' is not a valid integer value"); });
  EXPECT_EQ(error.title, caption);
  EXPECT_EQ(error.text, "'abc' is not a valid integer value.");
  EXPECT_EQ(error.icon, QMessageBox::Critical);
  const Shown message = showAndRead([&] { dialogs.ShowMessage("A maximum of 400 walls can be created in a level!"); });
  EXPECT_EQ(message.title, caption);
  EXPECT_EQ(message.text, "A maximum of 400 walls can be created in a level!");
  EXPECT_EQ(message.icon, QMessageBox::NoIcon);
}

TEST(EditorBoxes, FileDialogsStartInTheCurrentFolderOrAtTheProposedFile) {
  QTemporaryDir settings, here, elsewhere;
  // Where another Qt program's last file dialog was, as Qt keeps it in its own settings.
  const QString userSettings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QSettings(QSettings::UserScope, "QtProject")
      .setValue("FileDialog/lastVisited", QUrl::fromLocalFile(elsewhere.path()));
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(here.path()));

  // Each dialog in turn: save or open, the name proposed, the folder shown first.
  const std::tuple<bool, QString, QString> steps[] = {
      {false, "", here.path()},
      {true, "", here.path()},
      {false, elsewhere.filePath("level1.tfm"), elsewhere.path()},
      {true, elsewhere.filePath("level1.tfm"), elsewhere.path()},
  };
  QtEditorDialogs dialogs;
  for (const auto& [save, proposed, folder] : steps) {
    QString shown = "(no dialog)";
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      shown = dialog->directory().absolutePath();
      dialog->reject();
    });
    QString name = proposed;
    save ? dialogs.ExecuteSaveDialog(name) : dialogs.ExecuteOpenDialog(name);
    EXPECT_EQ(shown, folder) << (save ? "save " : "open ") << proposed.toStdString();
  }
  QDir::setCurrent(previous);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings);
}

TEST_F(EditorFiles, RefusedWriteIsReportedAndKeepsTheOldFile) {
  const QByteArray old = "[LevelInfo]\r\nName=Old\r\n";
  const QString fileName = Fixture("kept.tfm", old);
  EditorHarness editor;
  editor.Find<QLineEdit>("Edit1").setText("New");
  editor.ClickNew(2);
  {
    const FileSizeLimit limit;
    Save(editor, fileName);
  }
  EXPECT_EQ(editor.dialogs.errors, QStringList{"Unable to write to " + fileName});
  EXPECT_EQ(ReadBytes(fileName), old);
  EXPECT_EQ(editor.PendingLines(), QStringList{"Skog"});

  // A name in a folder that does not exist.
  const QString nowhere = PathOf("missing/level.tfm");
  Save(editor, nowhere);
  EXPECT_EQ(editor.dialogs.errors.value(1), "Unable to write to " + nowhere);

  Save(editor, fileName);
  EXPECT_EQ(editor.dialogs.errors.size(), 2);
  EXPECT_TRUE(ReadBytes(fileName).startsWith("[LevelInfo]\r\nName=New\r\n"));
}

TEST_F(EditorFiles, SaveIntoAReadOnlyFolderIsReported) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  QDir(folder_.path()).mkdir("locked");
  const QString fileName = Fixture("locked/level.tfm", "old");
  QFile::setPermissions(PathOf("locked"), QFile::ReadOwner | QFile::ExeOwner);
  EditorHarness editor;
  Save(editor, fileName);
  QFile::setPermissions(PathOf("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(editor.dialogs.errors, QStringList{"Unable to write to " + fileName});
  EXPECT_EQ(ReadBytes(fileName), "old");
}

TEST_F(EditorFiles, SaveProposesTheNameLastChosenInTheOpenDialog) {
  const QString opened = Fixture("opened.tfm", "[Wall0]\nWallType=1\n");
  EditorHarness editor;
  Save(editor, PathOf("first.tfm"));
  Open(editor, opened);
  Save(editor, PathOf("other.tfm"));
  Save(editor, PathOf("other.tfm"));

  editor.dialogs.openAnswer.reset();
  editor.Trigger("ppna1");  // cancelled: the level stays
  EXPECT_EQ(editor.window.TileObjects().size(), 1u);

  const QString fresh = PathOf("fresh.tfm");
  Open(editor, fresh);
  EXPECT_TRUE(editor.window.TileObjects().empty());
  Save(editor, fresh);
  EXPECT_EQ(editor.dialogs.saveProposals, (QStringList{"", opened, opened, fresh}));
  EXPECT_EQ(editor.dialogs.openProposals, (QStringList{"", opened, opened}));
  EXPECT_TRUE(editor.dialogs.errors.isEmpty());
  EXPECT_TRUE(editor.dialogs.messages.isEmpty());
}

TEST_F(EditorFiles, StartupFileIsReadRelativeToTheCurrentFolder) {
  Fixture("start.tfm", "[LevelInfo]\nSmartTanks=12\n[Wall0]\nWallType=6\nLeft=40\nTop=60\n"
                       "[Wall1]\nWallType=6\nLeft=-1\n");
  QDir(folder_.path()).mkdir("folder.tfm");
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder_.path()));
  {
    EditorHarness editor("start.tfm");
    EXPECT_EQ(Count(editor, 5), 12);
    EXPECT_EQ(Positions(editor.window), (std::vector<QPoint>{{40, 60}, {0, 0}}));
    EXPECT_EQ(editor.PendingLines(), QStringList{"Sand"});
    Save(editor, "copy.tfm");
    EXPECT_EQ(editor.dialogs.saveProposals, QStringList{""});
  }
  for (const char* nothing : {"absent.tfm", "folder.tfm"}) {
    EditorHarness editor(nothing);
    EXPECT_TRUE(editor.window.TileObjects().empty()) << nothing;
    EXPECT_TRUE(editor.dialogs.errors.isEmpty()) << nothing;
  }
  QDir::setCurrent(previous);
  EXPECT_TRUE(QFile::exists(PathOf("copy.tfm")));
}

TEST_F(EditorFiles, ShippedLevelOpensAndSavesBackToTheSameBytes) {
  const QString shipped = QStringLiteral(EDITOR_FIXTURES_DIR "/shipped.tfm");
  EditorHarness editor;
  Open(editor, shipped);
  EXPECT_EQ(Text(editor, "Edit1"), QString::fromUtf8("Fästningen"));
  EXPECT_EQ(editor.window.TileObjects().size(), 22u);
  Save(editor, PathOf("resaved.tfm"));
  EXPECT_EQ(ReadBytes(PathOf("resaved.tfm")), ReadBytes(shipped));
}

}  // namespace
}  // namespace editor::test
