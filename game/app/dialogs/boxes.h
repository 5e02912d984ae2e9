#pragma once
// Message and input boxes on Qt. They run a nested event loop, so frames, timers
// and network events go on behind them unless the game holds its frames.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "game/core/services.h"

namespace fortwar {

class QtBoxes final : public IBoxes {
public:
  // Whether a text may stand in a query's edit field.
  using TextFits = std::function<bool(const QString& text)>;

  // `onOpen` runs before each box opens (the held keys are dropped then).
  // `queryFits` limits what the player can type into a query; a text given
  // to the query is shown whole even when it would not fit.
  explicit QtBoxes(std::function<void()> onOpen = {}, TextFits queryFits = {})
      : onOpen_(std::move(onOpen)), queryFits_(std::move(queryFits)) {}
  // The window the boxes belong to (the game's), and one that stays above it
  // (the chat window). Window managers keep a box in the layer of the window it
  // belongs to, so while the window on top is shown, boxes belong to it.
  void SetParent(QWidget* parent) { parent_ = parent; }
  void SetWindowOnTop(QWidget* window) { windowOnTop_ = window; }

  void ShowMessage(const std::string& text, const std::string& caption, TBoxIcon icon) override;
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;

  // The least width of a box whose title bar, as common window managers draw
  // it, shows the whole caption beside the window's icon and buttons.
  static int WidthForCaption(const QString& caption);

  // The game is ending: the boxes open now close as their OK closes them (a
  // query with what was typed in it), and each box from here on returns at
  // once (a query as OK with the text it was given).
  void End();

private:
  QWidget* Owner() const;

  QPointer<QWidget> parent_;
  QPointer<QWidget> windowOnTop_;
  std::function<void()> onOpen_;
  TextFits queryFits_;
  bool ending_ = false;
};

}  // namespace fortwar
