#pragma once
// Which session queries a host answers. A query's address is only what the
// datagram claims, so the answers are bounded, to one address and in all: the
// host is no amplifier, aimed at anyone or not. A flood's repeats come out of a
// smaller share of the bound in all, which keeps room for new searchers.
#include <QHash>
#include <QHostAddress>
#include <chrono>
#include <cstddef>
#include <deque>

namespace fortwar::net {

// Session answers a host sends within any AnswerWindow. An answer to an
// address that had no first answer within FirstAnswerSpacing is a first
// answer, sent while the window holds fewer than AnswersInAll answers; any
// other is a repeat, sent only while it also holds fewer than
// RepeatAnswersInAll repeats; and an address gets AnswersPerAddress at most.
// So each flooding address takes at most two first answers of a window, and a
// search asking once a second, a few times when it also broadcasts, is
// answered every round while fewer than (AnswersInAll - RepeatAnswersInAll) / 2
// other addresses flood, as fast as the host reads them. Queries forged in the
// searcher's name, from any port, turn its own into repeats: then it is
// answered only while fewer than 17 flood. The rest are read and ignored.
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
    Clock::time_point lastFirst;  // when its latest first answer went out
  };
  std::deque<Answered> answered_;  // oldest first
  QHash<QHostAddress, Address> byAddress_;
  std::size_t repeats_ = 0;
};

}  // namespace fortwar::net
