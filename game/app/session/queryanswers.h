#pragma once
// Which session queries a host answers. A query's address is only what the
// datagram claims, so the answers are bounded: to one address, so that the
// host is no amplifier aimed at anyone, and in all. The bound in all keeps
// room for new searchers: an address earns a first answer at most once every
// FirstAnswerSpacing, and a flood's other answers come out of a smaller share,
// so forged queries from a few addresses cannot hide the session.
#include <QHash>
#include <QHostAddress>
#include <chrono>
#include <cstddef>
#include <deque>

namespace fortwar::net {

// Session answers a host sends within any AnswerWindow. A search asks each
// address once a second, a few times when it also broadcasts; its first
// answer is sent while the window holds fewer than AnswersInAll answers, its
// repeats while it holds fewer than RepeatAnswersInAll repeats. So a searcher
// is answered every round while fewer than (AnswersInAll - RepeatAnswersInAll)
// / 2 other addresses flood, however fast. The rest are read and ignored.
inline constexpr std::chrono::seconds AnswerWindow{1};
inline constexpr std::chrono::milliseconds FirstAnswerSpacing{500};
inline constexpr std::size_t AnswersPerAddress = 16;
inline constexpr std::size_t AnswersInAll = 512;
inline constexpr std::size_t RepeatAnswersInAll = 256;

class QueryAnswers {
public:
  using Clock = std::chrono::steady_clock;

  // Whether a query from `address` may be answered at `now`, which never goes
  // back from one call to the next; counts the answer if so.
  bool MayAnswer(const QHostAddress& address, Clock::time_point now);

  // Answers within the last AnswerWindow as of the last query, and the
  // addresses they went to: all that is kept, however many addresses ask.
  std::size_t Counted() const { return answered_.size(); }
  std::size_t AddressesCounted() const { return byAddress_.size(); }

private:
  void Forget(Clock::time_point now);

  struct Answered {
    QHostAddress to;
    Clock::time_point at;
    bool repeat;
  };
  struct Address {
    std::size_t answers = 0;  // within the window
    Clock::time_point lastFirst;
  };
  std::deque<Answered> answered_;  // oldest first
  QHash<QHostAddress, Address> byAddress_;
  std::size_t repeats_ = 0;
};

}  // namespace fortwar::net
