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
  // `onOpen` runs before each box opens (the held keys are dropped then).
  explicit QtBoxes(std::function<void()> onOpen = {}) : onOpen_(std::move(onOpen)) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  void ShowMessage(const std::string& text, const std::string& caption, TBoxIcon icon) override;
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;

private:
  QPointer<QWidget> parent_;
  std::function<void()> onOpen_;
};

}  // namespace fortwar
