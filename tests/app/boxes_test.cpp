// The name query of the high-score list: its width, and the names its edit
// field takes, measured with the title screen's own font; and the notices' width.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/app/dialogs/boxes.h"
#include "game/app/dialogs/highscorerow.h"
#include "game/app/window/qtcanvas.h"
#include "game/core/game.h"
#include "platform/intconv.h"
#include "tests/app/apptesting.h"

namespace fortwar {
namespace {

const std::string Caption = "You have made it to the Highscore list!";
const std::string Prompt = "Please enter Your name:";

// Openbox's default theme draws the caption in bold 8-point Sans and shows it
// whole when the window is its width and 115 pixels more (icon, buttons, ends).
int OpenboxNeeds(const std::string& caption) {
  QFont openboxTitle("Sans", 8);
  openboxTitle.setBold(true);
  return QFontMetrics(openboxTitle).horizontalAdvance(QString::fromStdString(caption)) + 115;
}

// How the title screen lays out a high-score row: "Comic Sans MS" at 18 points,
// the rank ending at x = 100 and followed by "   -   " and the name, the score
// ending at x = 500; its style is plain on the first start and bold later.
struct TitleRow {
  TitleRow() {
    canvas.SetFontName("Comic Sans MS");
    canvas.SetFontSize(18);
  }
  // What is left between the name's right end and the left end of the widest
  // score a row can show, in the rank and the style that leave the least.
  int Room(const std::string& name) {
    int room = std::numeric_limits<int>::max();
    for (const unsigned style : {fsNone, fsBold}) {
      canvas.SetFontStyle(style);
      int scoreStart = 500;
      for (const std::int32_t score : {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        scoreStart = std::min(scoreStart, 500 - canvas.TextWidth(platform::IntToStr(score)));
      }
      for (int rank = 1; rank <= 10; ++rank) {
        const std::string rankText = platform::IntToStr(rank);
        const int nameEnd = 100 - canvas.TextWidth(rankText) + canvas.TextWidth(rankText + "   -   " + name);
        room = std::min(room, scoreStart - nameEnd);
      }
    }
    return room;
  }
  QtCanvas canvas;
};

struct NameQueryTest : testing::WithApp, ::testing::Test {
  NameQueryTest() { QFont::insertSubstitution("Comic Sans MS", "Comic Neue"); }

  // Opens the query with `value` and plays `player` on it once it is up.
  bool Query(std::string& value, std::function<void(QInputDialog&, QLineEdit&)> player) {
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      QLineEdit* edit = dialog != nullptr ? dialog->findChild<QLineEdit*>() : nullptr;
      if (edit == nullptr) {
        ADD_FAILURE() << "no query open";
        if (dialog != nullptr) dialog->reject();
        return;
      }
      player(*dialog, *edit);
    });
    return boxes.InputQuery(Caption, Prompt, value);
  }

  QtBoxes boxes{{}, NameFitsHighScoreRow};
};

TEST_F(NameQueryTest, TheTitleRowsFontIsTheRealOne) {
  EXPECT_EQ(QFontInfo(QFont("Comic Sans MS")).family(), "Comic Neue");
}

TEST_F(NameQueryTest, TheBoxIsWideEnoughForItsWholeCaptionOnOpenbox) {
  const int needed = OpenboxNeeds(Caption);
  int width = 0;
  std::string value;
  Query(value, [&](QInputDialog& dialog, QLineEdit&) {
    width = dialog.width();
    EXPECT_EQ(dialog.windowTitle().toStdString(), Caption);
    EXPECT_EQ(dialog.labelText().toStdString(), Prompt);
    dialog.accept();
  });
  EXPECT_GE(width, needed);
}

struct TypedCase {
  const char* what;
  std::string typed;
  bool whole;  // taken whole
};

TEST_F(NameQueryTest, TypedNamesEndBeforeTheScoreColumnOfTheTitleRows) {
  TitleRow row;
  const std::vector<TypedCase> cases = {
      {"widest letters", std::string(300, 'W'), false},
      {"capital M", std::string(300, 'M'), false},
      {"narrow letters", std::string(300, 'i'), false},
      {"an ordinary name", "Anna-Lena Svensson", true},
  };
  for (const TypedCase& c : cases) {
    std::string value;
    const bool ok = Query(value, [&](QInputDialog& dialog, QLineEdit& edit) {
      QTest::keyClicks(&edit, QString::fromStdString(c.typed));
      dialog.accept();
    });
    EXPECT_TRUE(ok) << c.what;
    ASSERT_FALSE(value.empty()) << c.what;
    EXPECT_EQ(c.typed.substr(0, value.size()), value) << c.what << ": the first letters typed";
    EXPECT_EQ(value.size() == c.typed.size(), c.whole) << c.what << ": " << value.size() << " taken";
    EXPECT_GT(row.Room(value), 0) << c.what << ": " << value;
    if (value.size() < c.typed.size()) {
      // Not narrower than it must be: the next letter would have reached the score.
      EXPECT_LE(row.Room(c.typed.substr(0, value.size() + 1)), 0) << c.what;
    }
  }
}

TEST_F(NameQueryTest, AGivenTextTooWideIsShownWholeTakesNoMoreLettersAndCanBeShortened) {
  const std::string given(40, 'W');
  std::string value = given;
  std::string shown;
  const bool ok = Query(value, [&](QInputDialog& dialog, QLineEdit& edit) {
    shown = edit.text().toStdString();
    edit.end(false);
    QTest::keyClicks(&edit, "Wx");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    dialog.accept();
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(shown, given);
  EXPECT_EQ(value, std::string(38, 'W'));
}

TEST_F(NameQueryTest, TheGivenTextIsTakenAsItIsWithOk) {
  // The hint put in the field when a blank name was refused.
  std::string value = "You must enter Your name!";
  const bool ok = Query(value, [](QInputDialog&, QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_Return); });
  EXPECT_TRUE(ok);
  EXPECT_EQ(value, "You must enter Your name!");
}

struct NoticeCase {
  const char* what;
  std::string text;
  std::string caption;
  TBoxIcon icon;
  bool textIsWider;  // the text alone makes the box wider than its caption needs
};

// The notice as shown, beside a message box Qt makes of the same text on its own.
struct NoticeWidthTest : testing::WithApp, ::testing::Test {
  struct Sizes {
    QSize shown;
    QSize restyled;  // after the desktop's style changed, which lays a box out anew
    QSize plain;
  };

  Sizes Show(const NoticeCase& c) {
    Sizes sizes;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        ADD_FAILURE() << c.what << ": no box open";
        return;
      }
      // A layout request still on its way would set the size once more.
      QCoreApplication::processEvents();
      sizes.shown = box->size();
      QEvent styleChange(QEvent::StyleChange);
      QApplication::sendEvent(box, &styleChange);
      QCoreApplication::processEvents();
      sizes.restyled = box->size();
      QMessageBox plain(box->icon(), box->windowTitle(), box->text(), QMessageBox::Ok);
      plain.setTextFormat(box->textFormat());
      plain.show();
      sizes.plain = plain.size();
      plain.hide();
      box->accept();
    });
    boxes.ShowMessage(c.text, c.caption, c.icon);
    return sizes;
  }

  QtBoxes boxes;
};

TEST_F(NoticeWidthTest, ANoticeIsAsWideAsItsCaptionNeedsAndALongerTextKeepsItsWidth) {
  const std::vector<NoticeCase> cases = {
      {"a player is ready", "Bo is ready!", ApplicationTitle, TBoxIcon::None, false},
      {"a player left", "Bo left the game...", ApplicationTitle, TBoxIcon::None, false},
      {"a short error", "Level not found.", ApplicationTitle, TBoxIcon::Error, false},
      {"a long caption", "Bo", "You have made it to the Highscore list!", TBoxIcon::Information, false},
      {"the cheater's notice", "You cheating bastard!\rWe will have no such thing in our highscorelist!",
       "CHEATER - CHEATER", TBoxIcon::Error, true},
      {"a text that wraps",
       "A text wider than half the screen breaks into lines, and the box keeps the width that Qt gives it for "
       "such a text, whatever its caption.",
       ApplicationTitle, TBoxIcon::Warning, true},
  };
  for (const NoticeCase& c : cases) {
    const Sizes sizes = Show(c);
    ASSERT_FALSE(sizes.shown.isEmpty()) << c.what;
    const int needed = QtBoxes::WidthForCaption(QString::fromStdString(c.caption));
    EXPECT_EQ(sizes.plain.width() >= needed, c.textIsWider) << c.what << ": " << sizes.plain.width();
    EXPECT_GE(sizes.shown.width(), needed) << c.what;
    EXPECT_GE(sizes.shown.width(), OpenboxNeeds(c.caption)) << c.what;
    if (c.textIsWider) {
      EXPECT_EQ(sizes.shown.width(), sizes.plain.width()) << c.what;
    }
    EXPECT_EQ(sizes.shown.height(), sizes.plain.height()) << c.what << ": only the width changes";
    EXPECT_EQ(sizes.restyled.width(), sizes.shown.width()) << c.what << ": after a change of style";
  }
}

}  // namespace
}  // namespace fortwar
