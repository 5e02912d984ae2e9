#include "game/app/session/queryanswers.h"

namespace fortwar::net {

bool QueryAnswers::MayAnswer(const QHostAddress& address, Clock::time_point now) {
  Forget(now);
  const auto known = byAddress_.constFind(address);
  const bool repeat = known != byAddress_.cend() && now - known->lastFirst < FirstAnswerSpacing;
  if (known != byAddress_.cend() && known->answers >= AnswersPerAddress) return false;
  if (answered_.size() >= AnswersInAll || (repeat && repeats_ >= RepeatAnswersInAll)) return false;
  Address& to = byAddress_[address];
  ++to.answers;
  if (repeat)
    ++repeats_;
  else
    to.lastFirst = now;
  answered_.push_back(Answered{address, now, repeat});
  return true;
}

void QueryAnswers::Forget(Clock::time_point now) {
  // An address goes with its last answer: its last first answer is older
  // still, so its next one is a first again.
  while (!answered_.empty() && now - answered_.front().at >= AnswerWindow) {
    const Answered& old = answered_.front();
    if (old.repeat) --repeats_;
    if (const auto to = byAddress_.find(old.to); to != byAddress_.end() && --to->answers == 0) byAddress_.erase(to);
    answered_.pop_front();
  }
}

}  // namespace fortwar::net
