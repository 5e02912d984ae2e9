#pragma once
// Whether a window's captions fit their controls in the window's font: a label
// must end before the control beside it (or its parent's edge), and a check
// box, radio button, push button or group box must hold its own text.
#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>

namespace tests {

// Where a label's text must end: at the nearest control to its right on the
// label's line, or at its parent's inner edge.
inline int LabelRoomRight(const QLabel& label) {
  const QWidget& parent = *label.parentWidget();
  const QRect line(label.x(), label.y(), parent.width(), label.fontMetrics().height());
  int right = parent.contentsRect().right() + 1;
  for (const QObject* child : parent.children()) {
    const auto* sibling = qobject_cast<const QWidget*>(child);
    if (sibling == nullptr || sibling == &label || sibling->isHidden()) continue;
    const QRect place = sibling->geometry();
    if (place.left() > label.x() && place.top() < line.bottom() + 1 && place.bottom() >= line.top())
      right = std::min(right, place.left());
  }
  return right;
}

// How many pixels wider than its room the control's text is; 0 when it fits.
inline int Overflow(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    if (label->text().isEmpty() || label->parentWidget() == nullptr) return 0;
    const int end = label->x() + label->contentsMargins().left() + label->margin() +
                    label->fontMetrics().horizontalAdvance(label->text());
    return std::max(0, end - LabelRoomRight(*label));
  }
  if (const auto* box = qobject_cast<const QAbstractButton*>(&control);
      qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control)) {
    // The room beside the indicator, where the style draws the text.
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const bool radio = qobject_cast<const QRadioButton*>(&control) != nullptr;
    const QRect contents = box->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, box);
    return std::max(0, box->fontMetrics().horizontalAdvance(box->text()) - contents.width());
  }
  if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return std::max(0, button->fontMetrics().horizontalAdvance(button->text()) + icon - contents.width());
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = group->alignment();
    const QRect title =
        group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    return std::max(0, title.right() + 1 - group->width());
  }
  return 0;
}

// The text a label, button or group box shows; empty for other controls.
inline QString CaptionOf(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(&control)) return group->title();
  return {};
}

// "name: text (n pixels too wide)" for every caption of the window that does not fit.
inline QStringList CaptionsThatDoNotFit(const QWidget& window) {
  QStringList misfits;
  for (const QWidget* control : window.findChildren<const QWidget*>()) {
    if (const int over = Overflow(*control); over > 0) {
      misfits << QStringLiteral("%1: %2 (%3 pixels too wide)")
                     .arg(control->objectName(), CaptionOf(*control))
                     .arg(over);
    }
  }
  return misfits;
}

// Every control that has a caption, so a test can see the check reached them.
inline int CaptionCount(const QWidget& window) {
  int count = 0;
  for (const QWidget* control : window.findChildren<const QWidget*>())
    if (!CaptionOf(*control).isEmpty()) ++count;
  return count;
}

}  // namespace tests
