// The editor window opening and saving a level of 400 tiles through its File
// menu, as a user runs it: the menu action, the dialog's answer, the tiles made
// or written, and the window repainted. Opening should take at most 100 ms.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <optional>

#include "editor/editordialogs.h"
#include "editor/editorwindow.h"
#include "platform/dialogfont.h"
#include "tests/bench/levelfiles.h"

namespace editor {
namespace {

// The file dialogs answer with the benchmark's file; a box would be a failure.
class AnsweringDialogs final : public EditorDialogs {
public:
  QString fileName;
  QStringList boxes;
  void ShowMessage(const QString& text) override { boxes << text; }
  void ShowError(const QString& text) override { boxes << text; }
  bool ExecuteOpenDialog(QString& name) override { return Answer(name); }
  bool ExecuteSaveDialog(QString& name) override { return Answer(name); }

private:
  bool Answer(QString& name) {
    name = fileName;
    return true;
  }
};

struct ShownEditor {
  AnsweringDialogs dialogs;
  EditorWindow window{dialogs, QString()};

  ShownEditor() {
    window.show();
    QCoreApplication::processEvents();
  }
  void Trigger(const char* action, const QString& fileName) {
    dialogs.fileName = fileName;
    window.findChild<QAction*>(action)->trigger();
    QCoreApplication::processEvents();
  }
};

QString FileName(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

QByteArray ReadBytes(const QString& fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool HoldsTheLevel(benchmark::State& state, const ShownEditor& editor) {
  if (!editor.dialogs.boxes.isEmpty()) {
    state.SkipWithError(("a box came up: " + editor.dialogs.boxes.front().toStdString()).c_str());
    return false;
  }
  if (editor.window.TileObjects().size() != 400) {
    state.SkipWithError("the window does not hold the 400 tiles");
    return false;
  }
  return true;
}

// Into a window just started, with no tiles yet.
void BM_EditorOpen400Tiles(benchmark::State& state) {
  const fortwar::bench::TempFolder folder("fortplan-bench-open");
  const QString level = FileName(folder.Write("level.tfm", fortwar::bench::LevelOf400Walls()));
  std::optional<ShownEditor> editor;
  for (auto _ : state) {
    state.PauseTiming();
    editor.reset();
    editor.emplace();
    state.ResumeTiming();
    editor->Trigger("ppna1", level);
  }
  if (editor) HoldsTheLevel(state, *editor);
}
BENCHMARK(BM_EditorOpen400Tiles)->Unit(benchmark::kMillisecond);

// Into a window that holds the same 400 tiles already: they are emptied first.
void BM_EditorReopen400Tiles(benchmark::State& state) {
  const fortwar::bench::TempFolder folder("fortplan-bench-reopen");
  const QString level = FileName(folder.Write("level.tfm", fortwar::bench::LevelOf400Walls()));
  ShownEditor editor;
  editor.Trigger("ppna1", level);
  if (!HoldsTheLevel(state, editor)) return;
  for (auto _ : state) editor.Trigger("ppna1", level);
  HoldsTheLevel(state, editor);
}
BENCHMARK(BM_EditorReopen400Tiles)->Unit(benchmark::kMillisecond);

void BM_EditorSave400Tiles(benchmark::State& state) {
  const fortwar::bench::TempFolder folder("fortplan-bench-save");
  const std::string bytes = fortwar::bench::LevelOf400Walls();
  const QString level = FileName(folder.Write("level.tfm", bytes));
  const QString saved = FileName(folder.Path() / "saved.tfm");
  ShownEditor editor;
  editor.Trigger("ppna1", level);
  if (!HoldsTheLevel(state, editor)) return;
  for (auto _ : state) editor.Trigger("Spara1", saved);
  // The level goes out exactly as it came in.
  if (HoldsTheLevel(state, editor) && ReadBytes(saved) != QByteArray::fromStdString(bytes))
    state.SkipWithError("the saved file differs from the opened one");
}
BENCHMARK(BM_EditorSave400Tiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace editor

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  platform::InstallDialogFont();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
