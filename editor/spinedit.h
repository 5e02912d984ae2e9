#pragma once
// A count field of the level panel. Unlike QSpinBox it lets the designer type a
// number outside its range: the text stays as typed until the field loses the
// focus to another control of the window, and only then is clamped. Its value
// is always its text read as a whole number.
#include <QAbstractSpinBox>
#include <cstdint>

namespace editor {

class SpinEdit final : public QAbstractSpinBox {
public:
  SpinEdit(std::int32_t minimum, std::int32_t maximum, QWidget* parent);

  // The text read as a whole number; text that is none reads as 0.
  std::int32_t value() const;
  // Any value set is clamped into the range first.
  void setValue(std::int64_t value);

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;

protected:
  StepEnabled stepEnabled() const override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  std::int32_t minimum_;
  std::int32_t maximum_;
};

}  // namespace editor
