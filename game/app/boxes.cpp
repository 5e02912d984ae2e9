#include "game/app/boxes.h"

#include <QInputDialog>
#include <QMessageBox>

namespace fortwar {

namespace {
QMessageBox::Icon ToQtIcon(TBoxIcon icon) {
  switch (icon) {
    case TBoxIcon::Error: return QMessageBox::Critical;
    case TBoxIcon::Information: return QMessageBox::Information;
    case TBoxIcon::Warning: return QMessageBox::Warning;
    case TBoxIcon::None: break;
  }
  return QMessageBox::NoIcon;
}
}  // namespace

void QtBoxes::ShowMessage(const std::string& text, const std::string& caption, TBoxIcon icon) {
  if (onOpen_) onOpen_();
  // A lone carriage return breaks the line in the system's boxes.
  QString shown = QString::fromStdString(text);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QMessageBox box(ToQtIcon(icon), QString::fromStdString(caption), shown, QMessageBox::Ok, parent_);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool QtBoxes::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  if (onOpen_) onOpen_();
  // A dialog object, so the text given is shown again each time it opens.
  QInputDialog dialog(parent_);
  dialog.setWindowTitle(QString::fromStdString(caption));
  dialog.setLabelText(QString::fromStdString(prompt));
  dialog.setTextValue(QString::fromStdString(value));
  if (dialog.exec() != QDialog::Accepted) return false;
  value = dialog.textValue().toStdString();
  return true;
}

}  // namespace fortwar
