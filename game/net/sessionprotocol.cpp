#include "game/net/sessionprotocol.h"

#include <algorithm>

#include "platform/oneline.h"

namespace fortwar::net {

namespace {

constexpr std::array<std::uint8_t, 4> QueryMagic{'F', 'W', 'S', 'Q'};
constexpr std::array<std::uint8_t, 4> AnswerMagic{'F', 'W', 'S', 'A'};
constexpr std::size_t LengthSize = 4;

void PutU16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(Bytes& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutU64(Bytes& out, std::uint64_t v) {
  PutU32(out, static_cast<std::uint32_t>(v));
  PutU32(out, static_cast<std::uint32_t>(v >> 32));
}

void PutBytes(Bytes& out, ByteView bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

// A name as one length byte and its bytes; what we send is cleaned like what we accept.
void PutName(Bytes& out, std::string_view name) {
  const std::string clean = CleanName(name);
  out.push_back(static_cast<std::uint8_t>(clean.size()));
  PutBytes(out, ByteView(reinterpret_cast<const std::uint8_t*>(clean.data()), clean.size()));
}

std::uint32_t ReadU32(ByteView bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  return v;
}

// Reads fields front to back; any read past the end marks the whole parse failed.
class Reader {
public:
  explicit Reader(ByteView bytes) : bytes_(bytes) {}

  bool Has(std::size_t n) const { return ok_ && bytes_.size() - at_ >= n; }

  std::uint8_t U8() { return Take(1) ? bytes_[at_ - 1] : 0; }
  std::uint16_t U16() {
    if (!Take(2)) return 0;
    return static_cast<std::uint16_t>(bytes_[at_ - 2] | (bytes_[at_ - 1] << 8));
  }
  std::uint32_t U32() { return Take(4) ? ReadU32(bytes_, at_ - 4) : 0; }
  std::uint64_t U64() {
    const std::uint64_t low = U32();
    return low | (static_cast<std::uint64_t>(U32()) << 32);
  }
  template <std::size_t N>
  std::array<std::uint8_t, N> Fixed() {
    std::array<std::uint8_t, N> v{};
    if (Take(N)) std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_ - N), N, v.begin());
    return v;
  }
  std::string Name() {
    const std::size_t n = U8();
    if (!Take(n)) return {};
    return CleanName(std::string(reinterpret_cast<const char*>(bytes_.data() + at_ - n), n));
  }
  // True when every field was there and nothing is left over.
  bool Done() const { return ok_ && at_ == bytes_.size(); }

private:
  // Steps over n bytes, or fails the parse when fewer are left.
  bool Take(std::size_t n) {
    if (!Has(n)) {
      ok_ = false;
      return false;
    }
    at_ += n;
    return true;
  }

  ByteView bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

bool IsControl(unsigned char c) { return c < 32 || c == 127; }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string CleanName(std::string_view raw) {
  std::string kept;
  kept.reserve(raw.size());
  for (const char c : raw)
    if (!IsControl(static_cast<unsigned char>(c))) kept.push_back(c);
  // Only after the controls are out: taking one out may join the halves of a separator.
  std::string clean = platform::OnOneLine(kept);
  if (clean.size() > MaxNameBytes) {
    std::size_t cut = MaxNameBytes;
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(clean[cut]))) --cut;
    clean.resize(cut);
  }
  return clean;
}

Bytes EncodeFrame(FrameType type, ByteView payload) {
  Bytes out;
  out.reserve(LengthSize + 1 + payload.size());
  PutU32(out, static_cast<std::uint32_t>(payload.size() + 1));
  out.push_back(static_cast<std::uint8_t>(type));
  PutBytes(out, payload);
  return out;
}

Bytes EncodeHello(const Hello& hello) {
  Bytes payload;
  PutBytes(payload, hello.application);
  PutU32(payload, hello.version);
  PutName(payload, hello.playerName);
  return EncodeFrame(FrameType::Hello, payload);
}

Bytes EncodeWelcome(const Welcome& welcome) {
  Bytes payload;
  PutBytes(payload, welcome.application);
  PutU32(payload, welcome.version);
  PutName(payload, welcome.playerName);
  PutName(payload, welcome.sessionName);
  return EncodeFrame(FrameType::Welcome, payload);
}

Bytes EncodeRefusal(const Refusal& refusal) {
  Bytes payload{static_cast<std::uint8_t>(refusal.reason)};
  PutU32(payload, refusal.version);
  return EncodeFrame(FrameType::Refusal, payload);
}

Bytes EncodeGamePacket(ByteView packet) { return EncodeFrame(FrameType::Game, packet); }

Bytes EncodeKeepAlive() { return EncodeFrame(FrameType::KeepAlive, {}); }

std::optional<Hello> ParseHello(ByteView payload) {
  Reader in(payload);
  Hello hello;
  hello.application = in.Fixed<16>();
  hello.version = in.U32();
  hello.playerName = in.Name();
  if (!in.Done()) return std::nullopt;
  return hello;
}

std::optional<Welcome> ParseWelcome(ByteView payload) {
  Reader in(payload);
  Welcome welcome;
  welcome.application = in.Fixed<16>();
  welcome.version = in.U32();
  welcome.playerName = in.Name();
  welcome.sessionName = in.Name();
  if (!in.Done()) return std::nullopt;
  return welcome;
}

std::optional<Refusal> ParseRefusal(ByteView payload) {
  Reader in(payload);
  const std::uint8_t reason = in.U8();
  Refusal refusal;
  refusal.version = in.U32();
  if (!in.Done()) return std::nullopt;
  if (reason < static_cast<std::uint8_t>(RefusalReason::SessionFull) ||
      reason > static_cast<std::uint8_t>(RefusalReason::WrongVersion))
    return std::nullopt;
  refusal.reason = static_cast<RefusalReason>(reason);
  return refusal;
}

Bytes EncodeQuery() {
  Bytes out;
  PutBytes(out, QueryMagic);
  PutBytes(out, GameApplicationId);
  PutU32(out, ProtocolVersion);
  return out;
}

bool IsQuery(ByteView datagram) {
  Reader in(datagram);
  const bool magic = in.Fixed<4>() == QueryMagic;
  const bool ours = in.Fixed<16>() == GameApplicationId;
  in.U32();
  return in.Done() && magic && ours;
}

Bytes EncodeAnswer(const SessionAnswer& answer) {
  Bytes out;
  PutBytes(out, AnswerMagic);
  PutBytes(out, answer.application);
  PutU32(out, answer.version);
  PutU64(out, answer.instance);
  PutU16(out, answer.port);
  out.push_back(answer.players);
  out.push_back(answer.maxPlayers);
  PutName(out, answer.sessionName);
  return out;
}

std::optional<SessionAnswer> ParseAnswer(ByteView datagram) {
  Reader in(datagram);
  const bool magic = in.Fixed<4>() == AnswerMagic;
  SessionAnswer answer;
  answer.application = in.Fixed<16>();
  answer.version = in.U32();
  answer.instance = in.U64();
  answer.port = in.U16();
  answer.players = in.U8();
  answer.maxPlayers = in.U8();
  answer.sessionName = in.Name();
  if (!in.Done() || !magic || answer.application != GameApplicationId || answer.port == 0)
    return std::nullopt;
  return answer;
}

void FrameDecoder::Feed(ByteView bytes) {
  if (broken_) return;
  // Drop what was already handed out before the buffer grows again.
  if (start_ > 0 && start_ >= buffer_.size() / 2) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  PutBytes(buffer_, bytes);
}

std::optional<Frame> FrameDecoder::Next() {
  if (broken_) return std::nullopt;
  const std::size_t available = buffer_.size() - start_;
  if (available < LengthSize) return std::nullopt;
  const std::uint32_t length = ReadU32(buffer_, start_);
  if (length == 0 || length > MaxFrameLength) {
    broken_ = true;
    buffer_.clear();
    start_ = 0;
    return std::nullopt;
  }
  if (available - LengthSize < length) return std::nullopt;
  const auto body = buffer_.begin() + static_cast<std::ptrdiff_t>(start_ + LengthSize);
  Frame frame{static_cast<FrameType>(*body), Bytes(body + 1, body + length)};
  start_ += LengthSize + length;
  return frame;
}

}  // namespace fortwar::net
