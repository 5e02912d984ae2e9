// Opening and saving level files in the window.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "editor/editordialogs.h"
#include "editor/editorwindow.h"
#include "platform/intconv.h"

namespace editor {
namespace {

std::filesystem::path LocalPath(const QString& fileName) {
  return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

}  // namespace

void EditorWindow::FormCreate(const QString& startupFile) {
  if (startupFile.isEmpty()) return;
  const QFileInfo file(startupFile);
  if (file.exists() && !file.isDir()) LoadLevelFile(startupFile);
}

void EditorWindow::ppna1Click() {
  QString fileName = openDialogFileName_;
  if (!dialogs_.ExecuteOpenDialog(fileName)) return;
  openDialogFileName_ = fileName;
  BitBtn1->click();
  LoadLevelFile(fileName);
}

void EditorWindow::Spara1Click() {
  QString fileName = openDialogFileName_;
  if (!dialogs_.ExecuteSaveDialog(fileName)) return;
  SaveLevelFile(fileName);
}

void EditorWindow::LoadLevelFile(const QString& fileName) {
  try {
    ReadLevel(platform::IniFile::Load(LocalPath(fileName)), *this);
  } catch (const platform::ConvertError& error) {
    dialogs_.ShowError(QString::fromUtf8(error.what()));
  }
}

void EditorWindow::SaveLevelFile(const QString& fileName) {
  const std::string bytes = WriteLevel(LevelInWindow()).Serialize();
  if (!WriteFileReplacing(fileName, bytes))
    dialogs_.ShowError(QStringLiteral("Unable to write to %1").arg(fileName));
}

LevelContent EditorWindow::LevelInWindow() const {
  LevelContent level;
  level.name = Edit1->text().toStdString();
  level.difficulty = ComboBox1->currentText().toStdString();
  for (const TankCountKey& entry : kTankCountKeys)
    level.tankCounts[static_cast<std::size_t>(entry.count)] = CountField(entry.count)->value();
  for (const TileObject* tile : tiles_) level.walls.push_back({tile->Tag(), tile->Left(), tile->Top()});
  return level;
}

SpinEdit* EditorWindow::CountField(TankCount count) const {
  switch (count) {
    case TankCount::Small: return SpinEdit2;
    case TankCount::Large: return SpinEdit3;
    case TankCount::Bauta: return SpinEdit4;
    case TankCount::Smart: return SpinEdit5;
    case TankCount::Fast: return SpinEdit1;
  }
  return nullptr;
}

void EditorWindow::SetLevelName(const std::string& name) { Edit1->setText(QString::fromStdString(name)); }

void EditorWindow::SetDifficulty(const std::string& difficulty) {
  ComboBox1->setEditText(QString::fromStdString(difficulty));
}

void EditorWindow::SetTankCount(TankCount count, std::int32_t value) { CountField(count)->setValue(value); }

void EditorWindow::AddWall(const LevelWall& wall) { AddTileObject(wall.wallType, wall.left, wall.top); }

}  // namespace editor
