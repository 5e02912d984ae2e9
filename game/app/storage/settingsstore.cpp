#include "game/app/storage/settingsstore.h"

#include <QFile>
#include <QString>
#include <QVariant>

namespace fortwar {

namespace {

bool IsLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int OctalValue(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

// The escapes that stand for one character.
char SimpleEscape(char c) {
  constexpr struct {
    char code, value;
  } escapes[] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'},  {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
                 {'v', '\v'}, {'"', '"'},  {'?', '?'},   {'\'', '\''}, {'\\', '\\'}};
  for (const auto& escape : escapes)
    if (escape.code == c) return escape.value;
  return 0;
}

struct IniLine {
  QByteArrayView text;
  qsizetype equals = -1;  // within text; -1 when the line has no "=" outside quotes
};

// One logical line from pos on, as QSettings reads them: blanks and empty lines
// before it are skipped, a line starting with ";" is a comment, a line may go on
// past a line end inside quotes or after a backslash, and a ";" outside quotes
// ends it.
std::optional<IniLine> NextLine(QByteArrayView data, qsizetype& pos) {
  const qsizetype size = data.size();
  qsizetype start = pos;
  while (start < size && IsLineSpace(data[start])) ++start;
  while (start < size && data[start] == ';') {
    while (start < size && !IsLineEnd(data[start])) ++start;
    while (start < size && IsLineSpace(data[start])) ++start;
  }
  qsizetype equals = -1;
  bool inQuotes = false;
  qsizetype i = start;
  while (i < size) {
    const char c = data[i];
    if (c == '=' && !inQuotes && equals < 0) {
      equals = i - start;
    } else if ((IsLineEnd(c) || c == ';') && !inQuotes) {
      break;
    } else if (c == '\\' && i + 1 < size) {
      ++i;
      if (i + 1 < size && IsLineEnd(data[i]) && IsLineEnd(data[i + 1]) && data[i] != data[i + 1]) ++i;
    } else if (c == '"') {
      inQuotes = !inQuotes;
    }
    ++i;
  }
  pos = i;
  if (i == start) return std::nullopt;
  return IniLine{data.sliced(start, i - start), equals};
}

void ChopTrailingBlanks(QString& text, qsizetype limit) {
  while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t')) text.chop(1);
}

// A value's text with QSettings' quotes and escapes undone, commas kept.
QString UnescapedText(QByteArrayView value) {
  QString text;
  bool inQuotes = false;
  bool quoted = false;
  // An escape that runs into the end of the value leaves its trailing blanks.
  bool cutShort = false;
  qsizetype i = 0;
  const qsizetype size = value.size();
  const auto skipBlanks = [&] {
    while (i < size && IsBlank(value[i])) ++i;
  };
  skipBlanks();
  qsizetype chopLimit = 0;
  while (i < size && !cutShort) {
    const char c = value[i];
    if (c == '"') {
      ++i;
      quoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) {
        skipBlanks();
        chopLimit = text.size();
      }
      continue;
    }
    if (c != '\\') {
      qsizetype end = i + 1;
      while (end < size && value[end] != '\\' && value[end] != '"') ++end;
      text += QString::fromUtf8(value.sliced(i, end - i));
      i = end;
      continue;
    }
    if (++i >= size) {
      cutShort = true;
      break;
    }
    const char code = value[i++];
    if (const char simple = SimpleEscape(code)) {
      text += QChar(simple);
    } else if (code == 'x' || OctalValue(code) >= 0) {
      const bool hex = code == 'x';
      const int base = hex ? 16 : 8;
      char16_t number = hex ? 0 : static_cast<char16_t>(OctalValue(code));
      bool any = !hex;
      for (int digit; i < size && (digit = hex ? HexValue(value[i]) : OctalValue(value[i])) >= 0; ++i) {
        number = static_cast<char16_t>(number * base + digit);
        any = true;
      }
      if (any) text += QChar(number);
      cutShort = i >= size && (any || hex);
    } else if (IsLineEnd(code)) {
      if (i < size && IsLineEnd(value[i]) && value[i] != code) ++i;
    }
    chopLimit = text.size();
  }
  if (!quoted && !cutShort) ChopTrailingBlanks(text, chopLimit);
  if (text.startsWith(QLatin1String("@@"))) text.remove(0, 1);
  return text;
}

bool IsTopLevelSection(QByteArrayView header) {
  const qsizetype close = header.indexOf(']');
  const QByteArrayView name = header.sliced(1, (close < 0 ? header.size() : close) - 1).trimmed();
  return name.compare("general", Qt::CaseInsensitive) == 0;
}

}  // namespace

std::optional<QString> IniTextValue(QByteArrayView file, QByteArrayView key) {
  if (file.startsWith("\xEF\xBB\xBF")) file = file.sliced(3);
  std::optional<QByteArrayView> found;
  bool topLevel = true;  // keys before any section header are top-level too
  qsizetype pos = 0;
  while (const auto line = NextLine(file, pos)) {
    if (line->text.startsWith('[')) {
      topLevel = IsTopLevelSection(line->text);
    } else if (topLevel && line->equals >= 0 && line->text.first(line->equals).trimmed() == key) {
      found = line->text.sliced(line->equals + 1);  // the last of repeated keys counts
    }
  }
  if (!found) return std::nullopt;
  return UnescapedText(*found);
}

QSettingsStore::QSettingsStore()
    : settings_(QSettings::IniFormat, QSettings::UserScope, "Quorvane", "DX-Tankfort") {}

std::optional<std::string> QSettingsStore::Read(const std::string& name) {
  const QVariant value = settings_.value(QString::fromStdString(name));
  if (!value.isValid()) return std::nullopt;
  if (value.typeId() == QMetaType::QString) return value.toString().toStdString();
  if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QVariantList)
    return std::nullopt;
  // The list has lost the blanks around its commas, so the text is taken from
  // the file again.
  QFile file(settings_.fileName());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const auto text = IniTextValue(file.readAll(), QByteArray::fromStdString(name));
  if (!text) return std::nullopt;
  return text->toStdString();
}

void QSettingsStore::Write(const std::string& name, const std::string& value) {
  settings_.setValue(QString::fromStdString(name), QString::fromStdString(value));
  settings_.sync();
  // Nothing is reported: the game goes on with the values it has.
  writeFailed_ = settings_.status() != QSettings::NoError;
}

}  // namespace fortwar
