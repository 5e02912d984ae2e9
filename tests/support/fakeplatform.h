#pragma once
// Fakes of every platform service, recording what the core asked of them, and a
// fixture that builds a game on them.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/game.h"
#include "game/core/random.h"

namespace fortwar::testing {

// One recorded drawing or canvas call, as text: "Draw 51 168 30", "TextOut 0 0 Press…".
class FakeSurface final : public ISurface, public ICanvas {
public:
  bool canDraw = true;
  int width = FieldWidth, height = FieldHeight;
  int textCharWidth = 10;  // TextWidth = characters × this
  std::vector<std::string> calls;

  // The canvas state the texts were written with.
  std::string fontName;
  TColor fontColor{};
  int fontSize = 0;
  unsigned fontStyle = 0;
  TColor penColor{};
  int penWidth = 1;
  bool brushClear = false;
  bool canvasAcquired = false;

  // Every text with the font state it was written in.
  struct Text {
    int x, y;
    std::string text;
    TColor color;
    int size;
    unsigned style;
  };
  std::vector<Text> texts;
  std::string failFillWith;  // when set, Fill raises this error

  bool CanDraw() override { return canDraw; }
  int Width() const override { return width; }
  int Height() const override { return height; }
  void Fill(std::uint32_t pixel) override {
    if (!failFillWith.empty()) throw std::runtime_error(failFillWith);
    Log("Fill " + std::to_string(pixel));
  }
  void Draw(int index, int x, int y) override { Log(Join("Draw", {index, x, y})); }
  void WaveDraw(int index, int x, int y, int w, int h, int a, int l, int p) override {
    Log(Join("WaveDraw", {index, x, y, w, h, a, l, p}));
  }
  int PictureWidth(int) const override { return 40; }
  int PictureHeight(int) const override { return 40; }
  ICanvas& AcquireCanvas() override {
    canvasAcquired = true;
    Log("Acquire");
    return *this;
  }
  void ReleaseCanvas() override {
    canvasAcquired = false;
    Log("Release");
  }
  void Flip() override { Log("Flip"); }

  void SetBrushClear() override { brushClear = true; }
  void SetFontName(const std::string& name) override { fontName = name; }
  void SetFontColor(TColor c) override { fontColor = c; }
  void SetFontSize(int points) override { fontSize = points; }
  void SetFontStyle(unsigned s) override { fontStyle = s; }
  void SetPenColor(TColor c) override { penColor = c; }
  void SetPenWidth(int w) override { penWidth = w; }
  void TextOut(int x, int y, const std::string& text) override {
    Log(Join("TextOut", {x, y}) + " " + text);
    texts.push_back({x, y, text, fontColor, fontSize, fontStyle});
  }
  int TextWidth(const std::string& text) override {
    return static_cast<int>(text.size()) * textCharWidth;
  }
  void Rectangle(int l, int t, int r, int b) override { Log(Join("Rectangle", {l, t, r, b})); }
  void MoveTo(int x, int y) override { Log(Join("MoveTo", {x, y})); }
  void LineTo(int x, int y) override { Log(Join("LineTo", {x, y})); }

private:
  void Log(std::string s) { calls.push_back(std::move(s)); }
  static std::string Join(const char* name, std::initializer_list<int> values) {
    std::string s = name;
    for (int v : values) s += " " + std::to_string(v);
    return s;
  }
};

struct SoundCall {
  std::string op;
  int sound;
  int value;
  friend bool operator==(const SoundCall&, const SoundCall&) = default;
};

class FakeSoundBank final : public ISoundBank {
public:
  std::vector<SoundCall> calls;
  void SetFrequency(int s, int hz) override { calls.push_back({"SetFrequency", s, hz}); }
  void SetPan(int s, int pan) override { calls.push_back({"SetPan", s, pan}); }
  void SetVolume(int s, int v) override { calls.push_back({"SetVolume", s, v}); }
  void SetLooped(int s, bool l) override { calls.push_back({"SetLooped", s, l ? 1 : 0}); }
  void Play(int s) override { calls.push_back({"Play", s, 0}); }
  void Stop(int s) override { calls.push_back({"Stop", s, 0}); }
};

class FakeInputSource final : public IInputSource {
public:
  TInputMask pressed = 0;
  TInputMask Poll() override { return pressed; }
};

// The kind and the text of a game packet as the session carries it.
inline std::int32_t PacketKind(std::span<const std::uint8_t> packet) {
  return static_cast<std::int32_t>(packet[0] | packet[1] << 8 | packet[2] << 16 |
                                   static_cast<std::uint32_t>(packet[3]) << 24);
}
inline std::string PacketText(std::span<const std::uint8_t> packet) {
  return std::string(packet.begin() + 8, packet.end() - 4);
}

class FakeSession final : public ISession {
public:
  bool open = false;
  bool host = false;
  bool failSends = false;  // the transport raises on every send
  std::string localName = "Local";
  std::vector<std::vector<std::uint8_t>> sent;
  bool IsOpen() const override { return open; }
  bool IsHost() const override { return host; }
  std::string LocalPlayerName() const override { return open ? localName : std::string(); }
  void Send(std::span<const std::uint8_t> packet) override {
    if (failSends) throw std::runtime_error("send failed");
    if (open) sent.emplace_back(packet.begin(), packet.end());
  }
};

class FakeTimer : public IFrameTimer {
public:
  bool enabled = false;
  int interval = 0;
  int frameRate = 0;
  void SetEnabled(bool e) override { enabled = e; }
  bool Enabled() const override { return enabled; }
  void SetInterval(int ms) override { interval = ms; }
  int Interval() const override { return interval; }
  int FrameRate() const override { return frameRate; }
};

class FakeSettingsStore final : public ISettingsStore {
public:
  std::map<std::string, std::string> values;
  std::vector<std::string> writes;  // names, in order
  std::optional<std::string> Read(const std::string& name) override {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void Write(const std::string& name, const std::string& value) override {
    values[name] = value;
    writes.push_back(name);
  }
};

class FakeFileSystem final : public IFileSystem {
public:
  std::set<std::string> files;
  bool FileExists(const std::string& path) override { return files.count(path) != 0; }
};

struct BoxCall {
  std::string text, caption;
  TBoxIcon icon;
  bool framesHeld;  // whether the game held its frames while the box was open
};

class FakeBoxes final : public IBoxes {
public:
  std::vector<BoxCall> messages;
  // Scripted answers of the input box: the text typed and whether OK was pressed.
  std::deque<std::pair<std::string, bool>> answers;
  std::vector<std::string> queryTextsShown;  // the edit text each time the box opened
  const Game* game = nullptr;

  void ShowMessage(const std::string& text, const std::string& caption, TBoxIcon icon) override {
    messages.push_back({text, caption, icon, game && game->FramesAreHeld()});
  }
  bool InputQuery(const std::string&, const std::string&, std::string& value) override {
    queryTextsShown.push_back(value);
    if (answers.empty()) return false;
    auto [text, ok] = answers.front();
    answers.pop_front();
    value = text;
    return ok;
  }
};

class FakeShell final : public IStartupShell {
public:
  bool multiplayer = false;
  bool sessionOpens = false;
  int dialogRuns = 0;
  bool RunSettingsDialog() override {
    ++dialogRuns;
    return multiplayer;
  }
  bool OpenSession() override { return sessionOpens; }
};

// The main window: records surface switches, closes and chat lines.
class FakeMainWindow final : public IMainWindow {
public:
  bool fullScreen = false;
  bool closed = false;
  bool failInitialize = false;  // no display mode fits
  int chatShows = 0;
  std::vector<std::string> calls;  // "Finalize", "Initialize", "FullScreen 1", "Close"
  std::vector<std::string> chatLines;

  void FinalizeSurface() override { calls.push_back("Finalize"); }
  void InitializeSurface(const TDisplaySettings&) override {
    calls.push_back("Initialize");
    if (failInitialize) throw std::runtime_error("No display mode fits");
  }
  bool FullScreen() const override { return fullScreen; }
  void SetFullScreen(bool on) override {
    fullScreen = on;
    calls.push_back(std::string("FullScreen ") + (on ? "1" : "0"));
  }
  void Close() override {
    closed = true;
    calls.push_back("Close");
  }
  void ShowChat() override { ++chatShows; }
  void AddChatLine(const std::string& line) override { chatLines.push_back(line); }
};

// Seeded draws, or scripted ones while `script` holds any; Randomize only counts.
class FakeRandom final : public IRandom {
public:
  TRandom engine{12345};
  std::deque<std::int32_t> script;
  std::vector<std::int32_t> ranges;  // the n of every draw
  int randomizeCalls = 0;
  std::int32_t Random(std::int32_t n) override {
    ranges.push_back(n);
    if (!script.empty()) {
      const std::int32_t v = script.front();
      script.pop_front();
      return v;
    }
    return engine.Random(n);
  }
  void Randomize() override { ++randomizeCalls; }
};

// A game on fakes. Seeded, so every run draws the same numbers.
struct FakePlatform {
  FakeSurface surface;
  FakeSoundBank sound;
  FakeInputSource input;
  FakeSession session;
  FakeTimer dxTimer, timer1, timer2;
  FakeSettingsStore settings;
  FakeFileSystem files;
  FakeBoxes boxes;
  FakeRandom random;
  FakeShell shell;
  FakeMainWindow window;

  GamePlatform Platform() {
    return GamePlatform{surface, sound, input, session, dxTimer, timer1, timer2,
                        settings, files, boxes, random, shell, window};
  }
};

struct GameOnFakes : FakePlatform {
  Game game{Platform()};
  GameOnFakes() { boxes.game = &game; }
};

}  // namespace fortwar::testing
