#pragma once
// The editor's one window: the field with its tiles, the palette panel, the
// level panel and the File menu. The tiles are controls of the window itself;
// the list below keeps them in creation order, the order in which they are saved.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <vector>

#include "editor/fieldsurface.h"
#include "editor/levelfile.h"
#include "editor/spinedit.h"
#include "editor/tileobject.h"
#include "editor/tiletypes.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace editor {

class EditorDialogs;

inline constexpr int MaxWalls = 400;

class EditorWindow final : public QMainWindow,
                           private FieldMouseHandler,
                           private TileMouseHandler,
                           private LevelReadTarget {
  Q_OBJECT

public:
  // startupFile: the first command-line argument, or empty. It is read before the
  // window is first shown when it names an existing file.
  EditorWindow(EditorDialogs& dialogs, const QString& startupFile, QWidget* parent = nullptr);

  // Every tile object, placed and pending, oldest first.
  const std::vector<TileObject*>& TileObjects() const { return tiles_; }
  std::int32_t WallCount() const { return FWallCount; }
  FieldSurface& Field() const { return *field_; }
  QMenu& TilePopupMenu() const { return *PopupMenu1; }

private:
  void BuildPalettePanel();
  void BuildLevelPanel();
  void BuildMenus();
  void SetTabOrder();
  SpinEdit* NewCountField(QWidget* panel, const char* name, QPoint at);

  // Tile editing.
  void AddTileObject(int source, std::int32_t x, std::int32_t y);
  void BitBtn1Click();
  void Radera1Click();
  void SetStatusText(std::int64_t x, std::int64_t y);
  bool StatusFollowsPointer(QPoint fieldPoint, Qt::MouseButtons buttons) const;
  void RemovePendingLine(const TileObject& tile);
  void KeepPanelsOnTop();

  void FormMouseDown(QPoint point, Qt::MouseButtons buttons) override;
  void FormMouseMove(QPoint point, Qt::MouseButtons buttons) override;
  void Image1MouseDown(TileObject& tile, QPoint local) override;
  void TileDoubleClick(TileObject& tile, QPoint local, Qt::MouseButtons buttons) override;
  void Image1MouseMove(TileObject& tile, QPoint local, Qt::MouseButtons buttons) override;
  void Image1MouseUp(TileObject& tile) override;
  void OpenTilePopup(TileObject& tile, QPoint globalPos) override;

  // Level files.
  void FormCreate(const QString& startupFile);
  void ppna1Click();
  void Spara1Click();
  void LoadLevelFile(const QString& fileName);
  void SaveLevelFile(const QString& fileName);
  LevelContent LevelInWindow() const;
  SpinEdit* CountField(TankCount count) const;

  void SetLevelName(const std::string& name) override;
  void SetDifficulty(const std::string& difficulty) override;
  void SetTankCount(TankCount count, std::int32_t value) override;
  void AddWall(const LevelWall& wall) override;

  EditorDialogs& dialogs_;
  FieldSurface* field_ = nullptr;
  QWidget* Panel1 = nullptr;
  QWidget* Panel2 = nullptr;
  std::array<QLabel*, kTileTypes.size()> paletteImages_{};
  std::array<QPushButton*, kTileTypes.size()> newButtons_{};
  QListWidget* ListBox1 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  SpinEdit* SpinEdit1 = nullptr;  // fast
  SpinEdit* SpinEdit2 = nullptr;  // small
  SpinEdit* SpinEdit3 = nullptr;  // large
  SpinEdit* SpinEdit4 = nullptr;  // Bauta
  SpinEdit* SpinEdit5 = nullptr;  // smart
  QMenu* PopupMenu1 = nullptr;

  std::vector<TileObject*> tiles_;
  QPointer<TileObject> popupTile_;
  QString openDialogFileName_;
  std::int32_t FWallCount = 0;
  std::int32_t FDragOffsetX = 0;
  std::int32_t FDragOffsetY = 0;
  bool lastPressOnField_ = false;
  bool fieldHoldsTheMouse_ = false;  // after a double-click begun on the field
};

}  // namespace editor
