// The settings store on QSettings, in the test's own configuration folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include "game/app/settingsstore.h"

namespace fortwar {
namespace {

TEST(QSettingsStore, KeepsTextAcrossInstancesAndReadsOtherTypesAsMissing) {
  // A folder of its own, whatever the environment says.
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
  const std::string text = "Ann$\u00A3@3\u00A3$\u00A44210";
  {
    QSettingsStore store;
    store.Write("StoreTestText", text);
    EXPECT_FALSE(store.WriteFailed());
  }
  {
    QSettings raw(QSettings::IniFormat, QSettings::UserScope, "Quorvane", "DX-Tankfort");
    raw.setValue("StoreTestList", QStringList{"a", "b"});
    raw.sync();
  }
  QSettingsStore store;
  EXPECT_EQ(store.Read("StoreTestText"), text);
  EXPECT_EQ(store.Read("StoreTestList"), std::nullopt);
  EXPECT_EQ(store.Read("StoreTestMissing"), std::nullopt);
  EXPECT_TRUE(store.FileName().startsWith(folder.path()));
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
