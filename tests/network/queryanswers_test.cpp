// Which session queries a host answers, on a clock the test runs: floods
// played out over seconds, with every answer checked against the bounds in
// any window.
#include "game/app/session/queryanswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace fortwar::net {
namespace {

using namespace std::chrono_literals;
using Clock = QueryAnswers::Clock;

const Clock::time_point Start = Clock::time_point() + 1h;

QHostAddress Address(quint32 n) { return QHostAddress(0x0A000000u + n); }

struct Query {
  Clock::duration at;  // after Start
  quint32 from;
  bool forged = false;  // sent in the name of `from` by somebody else
};

struct Answer {
  Clock::duration at;
  quint32 to;
  bool forged;
};

// Asks `answers` each query in time order; what was answered, in order.
std::vector<Answer> Play(QueryAnswers& answers, std::vector<Query> queries) {
  std::stable_sort(queries.begin(), queries.end(), [](const Query& a, const Query& b) { return a.at < b.at; });
  std::vector<Answer> answered;
  for (const Query& query : queries)
    if (answers.MayAnswer(Address(query.from), Start + query.at)) answered.push_back(Answer{query.at, query.from, query.forged});
  return answered;
}

// The most answers within any AnswerWindow, in all and to any one address.
struct Busiest {
  std::size_t inAll = 0;
  std::size_t toOne = 0;
};

Busiest BusiestWindow(const std::vector<Answer>& answered) {
  Busiest busiest;
  std::map<quint32, std::size_t> toAddress;
  for (std::size_t oldest = 0, newest = 0; newest < answered.size(); ++newest) {
    for (; answered[newest].at - answered[oldest].at >= AnswerWindow; ++oldest) --toAddress[answered[oldest].to];
    busiest.inAll = std::max(busiest.inAll, newest - oldest + 1);
    busiest.toOne = std::max(busiest.toOne, ++toAddress[answered[newest].to]);
  }
  return busiest;
}

TEST(QueryAnswers, OneAddressGetsItsShareInEveryWindowAndNoMore) {
  QueryAnswers answers;
  std::vector<Query> queries;
  for (auto at = 0ms; at < 3s; at += 10ms) queries.push_back(Query{at, 1});
  const std::vector<Answer> answered = Play(answers, queries);
  EXPECT_EQ(answered.size(), 3 * AnswersPerAddress) << "its share again as each window passes";
  EXPECT_EQ(BusiestWindow(answered).toOne, AnswersPerAddress);
  EXPECT_TRUE(answers.MayAnswer(Address(2), Start + 3s)) << "another address is answered meanwhile";
}

// Forged queries from `addresses` addresses, `perSecond` in all and spread
// evenly among them, for as long as the rounds last; a searcher at another address asks
// `searcherQueries` times a round, a round every `roundEvery`.
struct Flood {
  const char* name;
  quint32 addresses;
  int perSecond;
  std::size_t searcherQueries;
  Clock::duration roundEvery;
};

void PrintTo(const Flood& flood, std::ostream* out) { *out << flood.name; }

constexpr quint32 Searcher = 100000;
constexpr int Rounds = 10;
constexpr Clock::duration FirstRound = 300ms;  // the flood is well under way by then

// A flood's queries, spread evenly among its addresses, for as long as the
// rounds last.
std::vector<Query> FloodQueries(quint32 addresses, int perSecond) {
  std::vector<Query> queries;
  for (int i = 0; i < perSecond * (Rounds + 2); ++i)
    queries.push_back(Query{std::chrono::duration_cast<Clock::duration>(1s) * i / perSecond,
                            static_cast<quint32>(i) % addresses});
  return queries;
}

// The searcher's `perRound` queries each round, a round every `roundEvery`.
void AddSearcherRounds(std::vector<Query>& queries, std::size_t perRound, Clock::duration roundEvery) {
  for (int round = 0; round < Rounds; ++round)
    queries.insert(queries.end(), perRound, Query{FirstRound + round * roundEvery, Searcher});
}

// How many of the searcher's own rounds got at least one answer.
std::size_t RoundsAnswered(const std::vector<Answer>& answered, Clock::duration roundEvery) {
  std::vector<int> rounds;
  for (const Answer& answer : answered)
    if (answer.to == Searcher && !answer.forged) rounds.push_back(static_cast<int>((answer.at - FirstRound) / roundEvery));
  rounds.erase(std::unique(rounds.begin(), rounds.end()), rounds.end());
  return rounds.size();
}

class QueryFlood : public ::testing::TestWithParam<Flood> {};

TEST_P(QueryFlood, TheSearcherIsAnsweredEveryRoundWithinTheBounds) {
  const Flood& flood = GetParam();
  std::vector<Query> queries = FloodQueries(flood.addresses, flood.perSecond);
  AddSearcherRounds(queries, flood.searcherQueries, flood.roundEvery);
  QueryAnswers answers;
  const std::vector<Answer> answered = Play(answers, queries);

  EXPECT_EQ(RoundsAnswered(answered, flood.roundEvery), static_cast<std::size_t>(Rounds));
  const Busiest busiest = BusiestWindow(answered);
  EXPECT_LE(busiest.inAll, AnswersInAll);
  EXPECT_LE(busiest.toOne, AnswersPerAddress);
  EXPECT_LE(answers.Counted(), AnswersInAll);
}

// 64 addresses at 1,000 a second is the flood a host must withstand, and the
// wizard's rounds come a little early or late with its timer.
INSTANTIATE_TEST_SUITE_P(
    Floods, QueryFlood,
    ::testing::Values(Flood{"TwelveAddressesAt200", 12, 200, 1, 1s},
                      Flood{"SixtyFourAddressesAt1000", 64, 1000, 1, 1s},
                      Flood{"SixtyFourAddressesAt1000RoundsEarly", 64, 1000, 1, 900ms},
                      Flood{"SixtyFourAddressesAt1000RoundsLate", 64, 1000, 1, 1100ms},
                      Flood{"SixtyFourAddressesAt1000WizardAsksFourTimes", 64, 1000, 4, 1s},
                      Flood{"MostAddressesTheBoundAllowsAt8000", (AnswersInAll - RepeatAnswersInAll) / 2 - 1, 8000, 1,
                            1s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QueryAnswers, ASearcherAskingSeveralTimesARoundIsAnsweredEachTimeWithoutAFlood) {
  QueryAnswers answers;
  std::vector<Query> queries;
  for (int round = 0; round < Rounds; ++round)
    for (int i = 0; i < 4; ++i) queries.push_back(Query{round * 1s, Searcher});
  EXPECT_EQ(Play(answers, queries).size(), queries.size());
}

TEST(QueryAnswers, AFloodFromMoreAddressesStaysWithinTheBoundInAll) {
  QueryAnswers answers;
  std::vector<Query> queries;
  for (int i = 0; i < 50000; ++i) queries.push_back(Query{i * 100us, static_cast<quint32>(i) % 2000});
  const std::vector<Answer> answered = Play(answers, queries);
  const Busiest busiest = BusiestWindow(answered);
  EXPECT_EQ(busiest.inAll, AnswersInAll);
  EXPECT_LE(busiest.toOne, AnswersPerAddress);
}

TEST(QueryAnswers, WhatIsKeptStaysBoundedHoweverManyAddressesAsk) {
  QueryAnswers answers;
  std::size_t answered = 0, mostCounted = 0, mostAddresses = 0;
  for (quint32 i = 0; i < 20000; ++i) {
    answered += answers.MayAnswer(Address(i), Start + i * 25us) ? 1 : 0;
    mostCounted = std::max(mostCounted, answers.Counted());
    mostAddresses = std::max(mostAddresses, answers.AddressesCounted());
  }
  EXPECT_EQ(answered, AnswersInAll) << "the first of them, within half a second";
  EXPECT_EQ(mostCounted, AnswersInAll);
  EXPECT_EQ(mostAddresses, AnswersInAll);

  // A window after the first answer, each answer gives way to a new one.
  EXPECT_TRUE(answers.MayAnswer(Address(20000), Start + AnswerWindow));
  EXPECT_EQ(answers.Counted(), AnswersInAll);
  EXPECT_TRUE(answers.MayAnswer(Address(20001), Start + AnswerWindow + 1s));
  EXPECT_EQ(answers.Counted(), 1u);
  EXPECT_EQ(answers.AddressesCounted(), 1u);
}

// Queries forged with the searcher's own address, from whatever port: the
// host cannot tell them from the searcher's. A few a second keep its last
// first answer fresh, so each of its own queries is a repeat and is answered
// only while the flood leaves repeats; more than its share a second leave it
// none at all.
struct Forging {
  const char* name;
  quint32 flooders;  // at 10,000 queries a second in all
  Clock::duration forgedEvery;
  bool everyRound;  // whether each of the searcher's rounds is answered
};

void PrintTo(const Forging& forging, std::ostream* out) { *out << forging.name; }

class QueriesForgedForTheSearcher : public ::testing::TestWithParam<Forging> {};

TEST_P(QueriesForgedForTheSearcher, CostItsRoundsOnlyBeyondTheDocumentedFlood) {
  const Forging& forging = GetParam();
  std::vector<Query> queries = forging.flooders > 0 ? FloodQueries(forging.flooders, 10000) : std::vector<Query>{};
  for (Clock::duration at{}; at < (Rounds + 2) * 1s; at += forging.forgedEvery) queries.push_back(Query{at, Searcher, true});
  AddSearcherRounds(queries, 1, 1s);
  QueryAnswers answers;
  const std::size_t rounds = RoundsAnswered(Play(answers, queries), 1s);
  if (forging.everyRound)
    EXPECT_EQ(rounds, static_cast<std::size_t>(Rounds));
  else
    EXPECT_LT(rounds, static_cast<std::size_t>(Rounds) / 2);
}

// Sixteen flooders take at most 16 * 14 repeats a second, which leaves room
// for the searcher's; seventeen or eighteen may not. Fifteen forged a second
// leave the searcher's own query room among its 16.
INSTANTIATE_TEST_SUITE_P(
    Forgings, QueriesForgedForTheSearcher,
    ::testing::Values(Forging{"TwoASecondBesideSixteenFlooders", 16, 490ms, true},
                      Forging{"FifteenASecondBesideSixteenFlooders", 16, 67ms, true},
                      Forging{"TwoASecondBesideEighteenFlooders", 18, 490ms, false},
                      Forging{"FourASecondBesideSeventeenFlooders", 17, 250ms, false},
                      Forging{"AHundredASecondWithoutAFlood", 0, 10ms, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fortwar::net
