#pragma once
// An editor window shown on the offscreen platform, driven through real mouse
// events, with its boxes and file dialogs answered by a recorder.
#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "editor/editordialogs.h"
#include "editor/editorwindow.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QPoint& point, std::ostream* out) { *out << "(" << point.x() << "," << point.y() << ")"; }

namespace editor::test {

class FakeDialogs final : public EditorDialogs {
public:
  void ShowMessage(const QString& text) override { messages << text; }
  void ShowError(const QString& text) override { errors << text; }
  bool ExecuteOpenDialog(QString& fileName) override { return Answer(fileName, openProposals, openAnswer); }
  bool ExecuteSaveDialog(QString& fileName) override { return Answer(fileName, saveProposals, saveAnswer); }

  QStringList messages;
  QStringList errors;
  QStringList openProposals;
  QStringList saveProposals;
  std::optional<QString> openAnswer;  // nullopt: the dialog is cancelled
  std::optional<QString> saveAnswer;

private:
  static bool Answer(QString& fileName, QStringList& proposals, const std::optional<QString>& answer) {
    proposals << fileName;
    if (!answer) return false;
    fileName = *answer;
    return true;
  }
};

class EditorHarness {
public:
  explicit EditorHarness(const QString& startupFile = {}) : window(dialogs, startupFile) {
    window.show();
    QCoreApplication::processEvents();
  }

  template <class Control>
  Control& Find(const QString& name) {
    auto* control = window.findChild<Control*>(name);
    if (control == nullptr) throw std::runtime_error("no control " + name.toStdString());
    return *control;
  }

  void ClickNew(int code) { Find<QPushButton>(QStringLiteral("Button%1").arg(code)).click(); }
  void Trigger(const char* action) { Find<QAction>(action).trigger(); }

  QStringList PendingLines() {
    QStringList lines;
    auto& list = Find<QListWidget>("ListBox1");
    for (int row = 0; row < list.count(); ++row) lines << list.item(row)->text();
    return lines;
  }

  // Points are field pixels.
  void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(window.windowHandle(), button, {}, ToWindow(at));
  }
  void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(window.windowHandle(), button, {}, ToWindow(at));
  }
  void Move(QPoint to) { QTest::mouseMove(window.windowHandle(), ToWindow(to)); }
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Press(at, button);
    Release(at, button);
  }
  void Drag(QPoint from, QPoint to) {
    Press(from);
    Move(to);
    Release(to);
  }

  // A placed tile: created with its New button and placed by a press.
  TileObject& PlaceNew(int code, QPoint at) {
    ClickNew(code);
    Click(at);
    return *window.TileObjects().back();
  }

  QPoint ToWindow(QPoint fieldPoint) const { return window.Field().mapTo(&window, fieldPoint); }

  FakeDialogs dialogs;
  EditorWindow window;
};

}  // namespace editor::test
