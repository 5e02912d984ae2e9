#pragma once
// The boxes and file dialogs the editor window opens. They are modal, so the
// window reaches them through this interface and tests answer them instead.
#include <QString>

class QWidget;

namespace editor {

class EditorDialogs {
public:
  virtual ~EditorDialogs() = default;
  // A box with the text, an OK button and no icon.
  virtual void ShowMessage(const QString& text) = 0;
  // The application's error box: the text with a full stop added, error icon.
  virtual void ShowError(const QString& text) = 0;
  // fileName holds the dialog's current name and, when true is returned, the
  // chosen one. The open dialog accepts a name that does not exist yet.
  virtual bool ExecuteOpenDialog(QString& fileName) = 0;
  virtual bool ExecuteSaveDialog(QString& fileName) = 0;
};

// The captions of the program's boxes: its file name up to the first dot, the
// first letter upper case and the rest lower case.
QString TitleFromProgramFile(const QString& fileName);

class QtEditorDialogs final : public EditorDialogs {
public:
  void SetParentWindow(QWidget* parent) { parent_ = parent; }

  void ShowMessage(const QString& text) override;
  void ShowError(const QString& text) override;
  bool ExecuteOpenDialog(QString& fileName) override;
  bool ExecuteSaveDialog(QString& fileName) override;

private:
  QWidget* parent_ = nullptr;
};

}  // namespace editor
