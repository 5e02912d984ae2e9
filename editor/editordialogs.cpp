#include "editor/editordialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace editor {
namespace {

const char* const kLevelFilter = "Tankfort Levels (*.tfm)";
const char* const kLevelSuffix = "tfm";

QString BoxTitle() {
  return TitleFromProgramFile(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, BoxTitle(), text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool ExecuteFileDialog(QFileDialog& dialog, QString& fileName) {
  dialog.setNameFilter(kLevelFilter);
  if (!fileName.isEmpty()) dialog.selectFile(fileName);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  fileName = chosen.first();
  return true;
}

}  // namespace

QString TitleFromProgramFile(const QString& fileName) {
  const QString stem = fileName.section(QLatin1Char('.'), 0, 0);
  return stem.left(1).toUpper() + stem.mid(1).toLower();
}

void QtEditorDialogs::ShowMessage(const QString& text) {
  ShowBox(parent_, QMessageBox::NoIcon, text);
}

void QtEditorDialogs::ShowError(const QString& text) {
  ShowBox(parent_, QMessageBox::Critical, text + QLatin1Char('.'));
}

bool QtEditorDialogs::ExecuteOpenDialog(QString& fileName) {
  QFileDialog dialog(parent_);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  return ExecuteFileDialog(dialog, fileName);
}

bool QtEditorDialogs::ExecuteSaveDialog(QString& fileName) {
  QFileDialog dialog(parent_);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(kLevelSuffix);
  return ExecuteFileDialog(dialog, fileName);
}

}  // namespace editor
