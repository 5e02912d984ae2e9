// The windows' font and its stand-in face.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "platform/dialogfont.h"
#include "tests/platform/captionfit.h"

namespace {

TEST(DialogFont, IsTheEightPointFaceWithItsOwnCell) {
  const QFont font = platform::DialogFont();
  EXPECT_EQ(QFontInfo(font).family(), "MS Sans Serif");
  const QFontMetrics metrics(font);
  EXPECT_EQ(metrics.height(), 13);
  EXPECT_EQ(metrics.ascent(), 11);
}

TEST(DialogFont, InstallingAgainChangesNothing) {
  platform::InstallDialogFont();
  const QStringList families = QFontDatabase::families();
  platform::InstallDialogFont();
  EXPECT_EQ(QFontDatabase::families(), families);
  EXPECT_EQ(families.count("MS Sans Serif"), 1);
}

// The chat window's captions, at the sizes its layout gives them.
TEST(DialogFont, ChatCaptionsFitTheirControls) {
  QWidget window;
  window.setFont(platform::DialogFont());
  window.resize(84, 13);
  auto* label = new QLabel("Message to send:", &window);
  label->setObjectName("Label1");
  label->setGeometry(0, 0, 84, 13);
  auto* send = new QPushButton("Send --->", &window);
  send->setObjectName("Button1");
  send->setGeometry(0, 20, 75, 25);
  EXPECT_LE(label->fontMetrics().height(), label->height());
  EXPECT_TRUE(tests::CaptionsThatDoNotFit(window).isEmpty())
      << tests::CaptionsThatDoNotFit(window).join("; ").toStdString();
  EXPECT_EQ(tests::CaptionCount(window), 2);

  // The check itself sees a caption that is too wide.
  label->setText("Message to send, long:");
  EXPECT_EQ(tests::CaptionsThatDoNotFit(window).size(), 1);
}

}  // namespace
