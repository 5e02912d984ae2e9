#include "editor/spinedit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>

#include "platform/intconv.h"

namespace editor {

SpinEdit::SpinEdit(std::int32_t minimum, std::int32_t maximum, QWidget* parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum) {
  setValue(minimum);
}

std::int32_t SpinEdit::value() const {
  return platform::TryStrToInt(lineEdit()->text().toStdString()).value_or(0);
}

void SpinEdit::setValue(std::int64_t value) {
  lineEdit()->setText(QString::number(std::clamp<std::int64_t>(value, minimum_, maximum_)));
}

void SpinEdit::stepBy(int steps) { setValue(std::int64_t{value()} + steps); }

// Typed characters are limited to digits, signs and the decimal separator.
QValidator::State SpinEdit::validate(QString& input, int&) const {
  const QString decimalPoint = locale().decimalPoint();
  const bool typable = std::all_of(input.cbegin(), input.cend(), [&](QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || decimalPoint.contains(c);
  });
  return typable ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

// Opening a menu or a dialog does not take the field's focus away within the
// window, so the typed text is kept then (and saved as typed).
void SpinEdit::focusOutEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusOutEvent(event);
  switch (event->reason()) {
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
    case Qt::ActiveWindowFocusReason: return;
    default: break;
  }
  const std::int32_t current = value();
  if (std::clamp(current, minimum_, maximum_) != current) setValue(current);
}

}  // namespace editor
