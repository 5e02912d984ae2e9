#pragma once
// The chat window: a small window above the game in which the two players of a
// network game exchange lines. Created hidden, it lives as long as the program;
// Esc and the close box only hide it.
#include <QDialog>
#include <QMargins>
#include <QPointer>
#include <functional>
#include <string>

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace fortwar {

class ISession;

class TChatform final : public QDialog {
  Q_OBJECT

public:
  // `onSend` takes each line sent with Send (the game sends it as gmChat).
  using SendHandler = std::function<void(const std::string& text)>;
  TChatform(const ISession& session, SendHandler onSend, QWidget* parent = nullptr);

  // A line at the end of the conversation, shown as plain text.
  void AddLine(const std::string& line);
  // The game's window: the chat window first shows in the middle of its screen,
  // and its frame is the best guess of this window's own until that is known.
  // The chat window belongs to it, so that it stays above it in full screen too.
  void SetGameWindow(const QWidget* game) { game_ = game; }

  // Where the inside of a window goes so that the whole window, its frame of
  // the given margins included, stands in the middle of the screen.
  static QPoint CentredPosition(const QRect& screen, QSize inside, const QMargins& frame);

  // Sizes from the window's design; the outer size includes the border and caption.
  static constexpr int OuterWidth = 401, OuterHeight = 361;
  static constexpr int ClientWidth = 393, ClientHeight = 334;
  static constexpr int PanelHeight = 57;

  // The conversation keeps this many of its latest lines.
  static constexpr int KeptLines = 500;

public slots:
  // Send: the local player's line into the memo and out to the other machine.
  void Button1Click();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void BuildControls();
  // Puts the window in the middle of the game's screen, given its frame.
  void PlaceInTheMiddle(const QMargins& frame);
  QMargins FrameGuess() const;
  void BelongToGameWindow();
  // Sees every key before the focused control does; true when it took the key.
  bool FormKeyDown(const QKeyEvent& event);

  const ISession& session_;
  SendHandler onSend_;
  bool shownBefore_ = false;
  QPointer<const QWidget> game_;
  // The frame the window was placed with; the real one is known once the
  // window manager has framed and shown the window.
  QMargins placedWith_;
  bool awaitingFrame_ = false;

  QFrame* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
};

}  // namespace fortwar
