// The settings store on QSettings, in the test's own configuration folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRect>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include "game/app/storage/settingsstore.h"
#include "game/core/highscores.h"

namespace fortwar {
namespace {

// A configuration folder of the test's own, whatever the environment says.
struct StoreFolder {
  QTemporaryDir folder;
  StoreFolder() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path()); }

  // The store's file as a person might have edited it.
  void WriteByHand(const QByteArray& bytes) const {
    ASSERT_TRUE(QDir(folder.path()).mkpath("Quorvane"));
    QFile file(folder.filePath("Quorvane/DX-Tankfort.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
};

TEST(QSettingsStore, KeepsTextAcrossInstancesAndReadsOtherTypesAsMissing) {
  const StoreFolder store;
  ASSERT_TRUE(store.folder.isValid());
  const std::string text = "Ann$\u00A3@3\u00A3$\u00A44210";
  const std::string withCommas = "Smith, J., Jr$\u00A3@1\u00A3$\u00A4900";
  {
    QSettingsStore writer;
    writer.Write("StoreTestText", text);
    writer.Write("StoreTestCommas", withCommas);
    EXPECT_FALSE(writer.WriteFailed());
  }
  {
    QSettings raw(QSettings::IniFormat, QSettings::UserScope, "Quorvane", "DX-Tankfort");
    raw.setValue("StoreTestRect", QRect(1, 2, 3, 4));
    raw.setValue("StoreTestBytes", QByteArray("\x01\x02", 2));
    raw.sync();
  }
  QSettingsStore reader;
  EXPECT_EQ(reader.Read("StoreTestText"), text);
  EXPECT_EQ(reader.Read("StoreTestCommas"), withCommas);
  EXPECT_EQ(reader.Read("StoreTestRect"), std::nullopt);
  EXPECT_EQ(reader.Read("StoreTestBytes"), std::nullopt);
  EXPECT_EQ(reader.Read("StoreTestMissing"), std::nullopt);
  EXPECT_TRUE(reader.FileName().startsWith(store.folder.path()));
}

TEST(QSettingsStore, ValueWithAnUnquotedCommaReadsAsTheTextItHolds) {
  const StoreFolder store;
  store.WriteByHand(
      "[General]\n"
      "HighScore6=@Al, B$\xC2\xA3@1\xC2\xA3$\xC2\xA4" "60\n"
      "HighScore7=Smith, J$\xC2\xA3@1\xC2\xA3$\xC2\xA4" "900\n"
      "HighScore8=Lee,Kim ,  Pat$\xC2\xA3@2\xC2\xA3$\xC2\xA4" "80\n"
      "HighScore9=\"Bo, the Bold\" , Jr$\xC2\xA3@3\xC2\xA3$\xC2\xA4" "70\n");
  {
    // QSettings itself splits these into lists.
    QSettings raw(QSettings::IniFormat, QSettings::UserScope, "Quorvane", "DX-Tankfort");
    ASSERT_EQ(raw.value("HighScore8").typeId(), QMetaType::QStringList);
    ASSERT_EQ(raw.value("HighScore6").typeId(), QMetaType::QVariantList);  // an item starts with "@"
  }
  QSettingsStore reader;
  const std::string levels = "$\u00A3@", score = "\u00A3$\u00A4";
  EXPECT_EQ(reader.Read("HighScore6"), "@Al, B" + levels + "1" + score + "60");
  EXPECT_EQ(reader.Read("HighScore7"), "Smith, J" + levels + "1" + score + "900");
  EXPECT_EQ(reader.Read("HighScore8"), "Lee,Kim ,  Pat" + levels + "2" + score + "80");
  // Blanks after a closing quote belong to the quoting, as in any QSettings text.
  EXPECT_EQ(reader.Read("HighScore9"), "Bo, the Bold, Jr" + levels + "3" + score + "70");

  const THighScoreLine line = ParseHighScore(*reader.Read("HighScore7"));
  EXPECT_EQ(line.Entry, "Smith, J" + levels + "1");
  EXPECT_EQ(line.Score, 900);
}

// Files in which QSettings reads the key as a single text: the store's own
// reading of the file must find the same line and give the same text.
TEST(IniTextValue, ReadsTheFileAsQSettingsReadsAText) {
  const QByteArray files[] = {
      "[General]\nHighScore1=plain\n",
      "HighScore1=before any section\n[Other]\nHighScore1=not this\n",
      "[General]\nHighScore1=first\nHighScore1=the last counts\n",
      "[General]\nHighScore1=a\n[Other]\nHighScore1=o\n[general]\nHighScore1=again top-level\n",
      "[General]\nhighscore1=other case\nHighScore1=this case\n",
      "[%General]\nHighScore1=a group\n[General]\nHighScore1=top\n",
      "[General]\n  HighScore1  =   blanks around  \t\n",
      "[General]\nHighScore1=\"  quoted, blanks kept  \"\n",
      "[General]\nHighScore1=text ; and a comment\n",
      "; a comment\n[General]\n;HighScore1=commented out\nHighScore1=kept\n",
      "[General]\nHighScore1=\"a ; in quotes\"\n",
      "[General]\nHighScore1=tab\\tand\\x41\\101\\\\end\\n\n",
      "[General]\nHighScore1=escaped \\\"quote\\\" and \\q skipped\n",
      "[General]\nHighScore1=goes on\\\nthe next line\n",
      "[General]\nHighScore1=\"over\nlines\"\n",
      "[General]\nHighScore1=@@at\n",
      "\xEF\xBB\xBF[General]\r\nHighScore1=after a mark\r\n",
      "[General]\r\nHighScore1=CR LF\r\nHighScore2=x\r\n",
      "[General]\rHighScore1=CR only\r",
      "[General]\nHighScore1=\xC2\xA3 and \xE2\x82\xAC\n",
      "[General]\nHighScore1=\n",
      "[General]\nHighScore1=trailing escaped blank\\x20\n",
      "[General]\nHighScore1=ends in an escape \\x20",
      "[General]\nHighScore1=cut \\",
      "[General]\nHighScore1=x=y=z\n",
      "[General]\nHighScore1 = \"a\" b  \n",
  };
  for (const QByteArray& bytes : files) {
    const StoreFolder store;
    store.WriteByHand(bytes);
    QSettings raw(QSettings::IniFormat, QSettings::UserScope, "Quorvane", "DX-Tankfort");
    const QVariant value = raw.value("HighScore1");
    ASSERT_EQ(value.typeId(), QMetaType::QString) << bytes.constData();
    EXPECT_EQ(IniTextValue(bytes, "HighScore1"), value.toString()) << bytes.constData();
  }
}

TEST(IniTextValue, MissingKeyIsMissing) {
  for (const QByteArray& bytes : {QByteArray(""), QByteArray("[Other]\nHighScore1=x\n"),
                                 QByteArray("[General]\n;HighScore1=x\nHighScore10=y\n"),
                                 QByteArray("[General]\nHighScore1\n")}) {
    EXPECT_EQ(IniTextValue(bytes, "HighScore1"), std::nullopt) << bytes.constData();
  }
}

TEST(QSettingsStore, FailedWriteIsSilent) {
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // A file where the settings folder should be: nothing can be written below it.
  QFile blocker(folder.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blocker.fileName());
  QSettingsStore store;
  store.Write("PlayMode", "1");
  EXPECT_TRUE(store.WriteFailed());
}

}  // namespace
}  // namespace fortwar
