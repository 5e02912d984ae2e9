// The boxes when the game ends around them: the ones open return as their OK
// would return them, a query with what was typed, and later ones at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "game/app/dialogs/boxes.h"
#include "tests/app/apptesting.h"

namespace fortwar {
namespace {

const std::string Caption = "You have made it to the Highscore list!";
const std::string Prompt = "Please enter Your name:";
const std::string Hint = "You must enter Your name!";

struct BoxesEndingTest : testing::WithApp, ::testing::Test {
  // A box the ending left open is closed, so that the test fails instead of
  // waiting for ever.
  BoxesEndingTest() {
    QObject::connect(&safetyNet, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "a box stayed open";
        modal->close();
      }
    });
    safetyNet.start(5000);
  }

  // Runs `step` once the box or query it waits for is in front, inside its loop.
  template <typename Box, typename Step>
  void WhenOpen(Step step) {
    QTimer::singleShot(0, [this, step] {
      if (auto* box = qobject_cast<Box*>(QApplication::activeModalWidget())) {
        step(*box);
        return;
      }
      ADD_FAILURE() << "no box open";
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
  }

  // Whether a box showed while `body` ran: a box shown is closed and counted.
  template <typename Body>
  bool ShowsABox(Body body) {
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        shown = true;
        modal->close();
      }
    });
    watch.start(0);
    body();
    return shown;
  }

  QtBoxes boxes;
  QTimer safetyNet;
};

TEST_F(BoxesEndingTest, TheOpenQueryTakesWhatWasTyped) {
  WhenOpen<QInputDialog>([this](QInputDialog& query) {
    QTest::keyClicks(query.findChild<QLineEdit*>(), "Anna");
    boxes.End();
  });
  std::string name;
  EXPECT_TRUE(boxes.InputQuery(Caption, Prompt, name));
  EXPECT_EQ(name, "Anna");
}

TEST_F(BoxesEndingTest, AnEmptyQueryIsTakenEmptyAndTheQueryAskedAgainReturnsAtOnce) {
  WhenOpen<QInputDialog>([this](QInputDialog&) { boxes.End(); });
  std::string name;
  EXPECT_TRUE(boxes.InputQuery(Caption, Prompt, name));
  EXPECT_EQ(name, "");

  // The high-score entry asks again with its hint: that is taken as it stands.
  name = Hint;
  bool ok = false;
  EXPECT_FALSE(ShowsABox([&] { ok = boxes.InputQuery(Caption, Prompt, name); }));
  EXPECT_TRUE(ok);
  EXPECT_EQ(name, Hint);
}

TEST_F(BoxesEndingTest, BoxesInsideOneAnotherAllReturnAndLaterBoxesDoNotShow) {
  std::vector<std::string> returned;
  // A notice comes while the query is open, and the game ends while both are.
  WhenOpen<QInputDialog>([&](QInputDialog& query) {
    QTest::keyClicks(query.findChild<QLineEdit*>(), "Bo");
    WhenOpen<QMessageBox>([this](QMessageBox&) { boxes.End(); });
    boxes.ShowMessage("Anna left the game...", "DX-Tankfort", TBoxIcon::None);
    returned.push_back("notice");
  });
  std::string name;
  EXPECT_TRUE(boxes.InputQuery(Caption, Prompt, name));
  returned.push_back("query");
  EXPECT_EQ(returned, (std::vector<std::string>{"notice", "query"}));
  EXPECT_EQ(name, "Bo");

  EXPECT_FALSE(ShowsABox([&] { boxes.ShowMessage("Joe is ready!", "DX-Tankfort", TBoxIcon::None); }));
}

}  // namespace
}  // namespace fortwar
