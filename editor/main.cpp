// fortplan: the level editor.
#include <QApplication>
#include <QScreen>
#include <QStringList>

#include "editor/editordialogs.h"
#include "editor/editorwindow.h"
#include "platform/dialogfont.h"

namespace {

int EditorEntryPoint(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::InstallDialogFont();
  editor::QtEditorDialogs dialogs;
  const QStringList arguments = QApplication::arguments();
  editor::EditorWindow Form1(dialogs, arguments.value(1));
  dialogs.SetParentWindow(&Form1);

  Form1.adjustSize();
  if (const QScreen* screen = Form1.screen()) {
    QRect frame = Form1.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    Form1.move(frame.topLeft());
  }
  Form1.show();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) { return EditorEntryPoint(argc, argv); }
