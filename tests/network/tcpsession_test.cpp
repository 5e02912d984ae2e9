// The session layer over 127.0.0.1: creating, finding, joining, packets in
// order, refusals, leaving in every way, and events one at a time.
#include "game/app/session/tcpsession.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTimer>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "game/app/session/sessionfinder.h"
#include "tests/network/sessionharness.h"

namespace fortwar::net::testing {
namespace {

// Keep-alives and silence a few frames long, so that a test waits past the
// silence timeout within a tenth of a second; the keep-alives come often
// enough that a loaded machine's pause does not count as silence.
SessionTimeouts QuickSilence() {
  SessionTimeouts timeouts = ShortTimeouts();
  timeouts.keepAlive = std::chrono::milliseconds(5);
  timeouts.silence = std::chrono::milliseconds(60);
  return timeouts;
}

// A handshake that runs out within a tenth of a second, yet leaves a peer on
// 127.0.0.1 ample time for its own.
SessionTimeouts QuickHandshake() {
  SessionTimeouts timeouts = ShortTimeouts();
  timeouts.handshake = std::chrono::milliseconds(80);
  return timeouts;
}

std::vector<FoundSession> FindAt(quint16 port) {
  std::vector<FoundSession> found;
  SessionFinder finder([&](const FoundSession& s) { found.push_back(s); });
  finder.Search("127.0.0.1", port, false);
  WaitFor([&] { return !found.empty(); });
  return found;
}

TEST(TcpSession, CreatedSessionIsFoundJoinedAndCarriesPacketsInOrder) {
  RecordedSession host, joiner;
  EXPECT_FALSE(host->IsOpen());
  EXPECT_EQ(host->LocalPlayerName(), "");
  ASSERT_TRUE(HostOnFreePort(host));
  EXPECT_TRUE(host->IsOpen());
  EXPECT_TRUE(host->IsHost());
  EXPECT_EQ(host->LocalPlayerName(), "Hosta");

  const std::vector<FoundSession> found = FindAt(host->Port());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "Duel");
  EXPECT_EQ(found[0].port, host->Port());
  EXPECT_FALSE(found[0].full);
  EXPECT_EQ(found[0].address, QHostAddress(QHostAddress::LocalHost));

  ASSERT_EQ(JoinAt(joiner, found[0].port), JoinResult::Joined);
  EXPECT_TRUE(joiner->IsOpen());
  EXPECT_FALSE(joiner->IsHost());
  EXPECT_EQ(joiner->LocalPlayerName(), "Joe");
  EXPECT_EQ(joiner->SessionName(), "Duel");
  EXPECT_EQ(joiner->PeerName(), "Hosta");
  ASSERT_TRUE(WaitFor([&] { return !host.events.empty(); }));
  EXPECT_EQ(host.events, std::vector<std::string>{"join Joe remote"});

  for (int i = 0; i < 200; ++i) host.Send("h" + std::to_string(i));
  for (int i = 0; i < 200; ++i) joiner.Send("j" + std::to_string(i));
  ASSERT_TRUE(WaitFor([&] { return joiner.events.size() == 200 && host.events.size() == 201; }));
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(joiner.events[static_cast<std::size_t>(i)], "message Hosta h" + std::to_string(i));
    EXPECT_EQ(host.events[static_cast<std::size_t>(i) + 1], "message Joe j" + std::to_string(i));
  }
  EXPECT_TRUE(FindAt(host->Port()).at(0).full);
}

TEST(TcpSession, PacketsOfEverySizeUpToTheFrameLimitArriveUnchanged) {
  RecordedSession host, joiner;
  ASSERT_TRUE(HostOnFreePort(host));
  ASSERT_EQ(JoinAt(joiner, host->Port()), JoinResult::Joined);
  const std::string largest(MaxGamePacket, 'L');
  host.Send("");
  host.Send(largest);
  host.Send(std::string(MaxGamePacket + 1, 'X'));  // cannot be framed: dropped, the session stays
  host.Send("after");
  ASSERT_TRUE(WaitFor([&] { return joiner.events.size() >= 3; }));
  EXPECT_EQ(joiner.events, (std::vector<std::string>{"message Hosta ", "message Hosta " + largest,
                                                      "message Hosta after"}));
  EXPECT_EQ(joiner->PeerName(), "Hosta");
}

TEST(TcpSession, AThirdPlayerIsRefusedAsOneTooMany) {
  RecordedSession host, joiner, third;
  ASSERT_TRUE(HostOnFreePort(host));
  ASSERT_EQ(JoinAt(joiner, host->Port()), JoinResult::Joined);
  EXPECT_EQ(JoinAt(third, host->Port(), "Tess"), JoinResult::SessionFull);
  EXPECT_FALSE(third->IsOpen());
  EXPECT_FALSE(third->IsHost());
  QTest::qWait(50);
  EXPECT_EQ(host.events, std::vector<std::string>{"join Joe remote"});
  EXPECT_EQ(host->PeerName(), "Joe");
}

TEST(TcpSession, AWrongIdentifierOrVersionIsRefusedWithItsReason) {
  RecordedSession host;
  ASSERT_TRUE(HostOnFreePort(host));
  ApplicationId other{};
  other[3] = 9;
  const std::pair<Hello, RefusalReason> cases[] = {
      {Hello{other, ProtocolVersion, "X"}, RefusalReason::WrongApplication},
      {Hello{GameApplicationId, ProtocolVersion + 1, "X"}, RefusalReason::WrongVersion},
  };
  for (const auto& [hello, reason] : cases) {
    RawPeer peer(host->Port());
    peer.Write(EncodeHello(hello));
    ASSERT_TRUE(peer.WaitClosed());
    EXPECT_EQ(peer.Received(), EncodeRefusal(Refusal{reason}));
  }
  EXPECT_TRUE(host.events.empty());
}

TEST(TcpSession, JoiningWhereNoSessionIsEndsWithNoAnswer) {
  quint16 port = 0;
  {
    RecordedSession gone;
    ASSERT_TRUE(HostOnFreePort(gone));
    port = gone->Port();
  }
  RecordedSession joiner;
  EXPECT_EQ(JoinAt(joiner, port), JoinResult::NoAnswer);
  EXPECT_FALSE(joiner->IsOpen());
}

TEST(TcpSession, APeerAbortedMidGameRaisesTheLeaveEventAndAnotherMayJoin) {
  RecordedSession host;
  ASSERT_TRUE(HostOnFreePort(host));
  {
    RawPeer peer(host->Port());
    ASSERT_TRUE(peer.Handshake("Joe"));
    peer.Write(EncodeGamePacket(Bytes{'h', 'i'}));
    ASSERT_TRUE(WaitFor([&] { return host.events.size() == 2; }));
    peer.Socket().abort();
  }
  ASSERT_TRUE(WaitFor([&] { return host.events.size() == 3; }));
  EXPECT_EQ(host.events, (std::vector<std::string>{"join Joe remote", "message Joe hi", "left Joe"}));
  EXPECT_TRUE(host->IsHost());
  EXPECT_FALSE(FindAt(host->Port()).at(0).full);

  RecordedSession next;
  ASSERT_EQ(JoinAt(next, host->Port(), "Nina"), JoinResult::Joined);
  ASSERT_TRUE(WaitFor([&] { return host.Saw("join Nina remote"); }));
  host.Send("welcome back");
  ASSERT_TRUE(WaitFor([&] { return next.Saw("message Hosta welcome back"); }));
}

TEST(TcpSession, APlayerWhoJoinsAndLeavesOverAndOverBringsOneNoticePairPerSpacing) {
  SessionTimeouts timeouts = ShortTimeouts();
  timeouts.joinNotices = std::chrono::milliseconds(1500);
  RecordedSession host(timeouts);
  ASSERT_TRUE(HostOnFreePort(host));
  const auto joinAndLeave = [&](const std::string& name, const QString& from) {
    RawPeer peer(host->Port(), from);
    ASSERT_TRUE(peer.Handshake(name));
    peer.Socket().abort();
    ASSERT_TRUE(WaitFor([&] { return host->PeerName().empty(); }));
  };
  joinAndLeave("First", "127.0.0.1");
  ASSERT_TRUE(WaitFor([&] { return host.Saw("left First"); }));
  for (int i = 0; i < 5; ++i) joinAndLeave("Churn" + std::to_string(i), "127.0.0.1");
  joinAndLeave("Neighbour", "127.0.0.2");
  ASSERT_TRUE(WaitFor([&] { return host.Saw("left Neighbour"); })) << "another address has its own spacing";

  QTest::qWait(static_cast<int>(timeouts.joinNotices.count()));
  QElapsedTimer sinceBack;
  sinceBack.start();  // before Back's notice, so never more than the time since it
  joinAndLeave("Back", "127.0.0.1");
  ASSERT_TRUE(WaitFor([&] { return host.Saw("left Back"); })) << "a player back after the spacing is told at once";
  RawPeer stayer(host->Port(), "127.0.0.1");
  ASSERT_TRUE(stayer.Handshake("Stayer"));
  QTimer keepAlive;
  QObject::connect(&keepAlive, &QTimer::timeout, [&] { stayer.Write(EncodeKeepAlive()); });
  keepAlive.start(50);
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.Saw("join Stayer remote"); }, 2 * WaitMs))
      << "one who stays is told once the spacing is over";
  EXPECT_GE(sinceBack.elapsed(), timeouts.joinNotices.count());
  stayer.Socket().abort();
  ASSERT_TRUE(WaitFor([&] { return host.Saw("left Stayer"); }));
  EXPECT_EQ(host.events, (std::vector<std::string>{"join First remote", "left First", "join Neighbour remote",
                                                   "left Neighbour", "join Back remote", "left Back",
                                                   "join Stayer remote", "left Stayer"}));
}

// The player who stayed after the host "Duel" left holds the session's port:
// a new player finds it there and joins.
void ANewPlayerFindsAndJoins(RecordedSession& stayed, quint16 port) {
  const std::vector<FoundSession> found = FindAt(port);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "Duel");
  RecordedSession newcomer;
  ASSERT_EQ(JoinAt(newcomer, port, "Nina"), JoinResult::Joined);
  EXPECT_EQ(newcomer->PeerName(), "Joe");
  ASSERT_TRUE(WaitFor([&] { return stayed.Saw("join Nina remote"); }));
}

TEST(TcpSession, WhenTheHostLeavesTheJoiningMachineBecomesTheHost) {
  RecordedSession host, joiner;
  ASSERT_TRUE(HostOnFreePort(host));
  const quint16 port = host->Port();
  ASSERT_EQ(JoinAt(joiner, port), JoinResult::Joined);
  ASSERT_FALSE(joiner->IsHost());
  host.session.reset();  // the host's program ends

  ASSERT_TRUE(WaitFor([&] { return !joiner.events.empty(); }));
  EXPECT_EQ(joiner.events, std::vector<std::string>{"left Hosta"});
  EXPECT_TRUE(joiner->IsHost());
  EXPECT_TRUE(joiner->IsOpen());
  joiner.Send("nobody hears this");  // must neither fail nor raise

  // It took over the session's port, so a new player can find it and join.
  ANewPlayerFindsAndJoins(joiner, port);
}

// Tries for a taken port a few frames apart, so that a test sees several fail
// within a tenth of a second.
SessionTimeouts QuickListenRetry() {
  SessionTimeouts timeouts = ShortTimeouts();
  timeouts.listenRetry = std::chrono::milliseconds(20);
  return timeouts;
}

// Something listens at the TCP port just now; a session listens there only
// once it has the UDP port as well.
bool Listened(quint16 port) {
  QTcpServer probe;
  return !probe.listen(QHostAddress::AnyIPv4, port);
}

// The host leaves while another socket of this machine holds the session's
// port (`block` takes it), and gives it up a while after the leave: the
// remaining player keeps trying, gets the port, and a new player joins it.
void TakesOverThePortOnceItIsFree(const std::function<std::unique_ptr<QObject>(quint16)>& block) {
  RecordedSession host, joiner(QuickListenRetry());
  ASSERT_TRUE(HostOnFreePort(host));
  const quint16 port = host->Port();
  ASSERT_EQ(JoinAt(joiner, port), JoinResult::Joined);
  host.session.reset();
  // Nothing has been handled yet: the leave comes with the port taken.
  std::unique_ptr<QObject> blocker = block(port);
  ASSERT_TRUE(blocker);

  ASSERT_TRUE(WaitFor([&] { return joiner.Saw("left Hosta"); }));
  EXPECT_TRUE(joiner->IsHost());
  QTest::qWait(150);  // several tries, each finding the port taken
  EXPECT_EQ(joiner.events, std::vector<std::string>{"left Hosta"});
  blocker.reset();

  ASSERT_TRUE(WaitFor([&] { return Listened(port); })) << "the remaining player never took the port";
  ANewPlayerFindsAndJoins(joiner, port);
}

TEST(TcpSession, TheRemainingPlayerTakesTheTcpPortOnceTheSocketHoldingItLetsGo) {
  TakesOverThePortOnceItIsFree([](quint16 port) {
    auto server = std::make_unique<QTcpServer>();
    return server->listen(QHostAddress::AnyIPv4, port) ? std::move(server) : nullptr;
  });
}

TEST(TcpSession, TheRemainingPlayerTakesTheUdpPortOnceTheSocketHoldingItLetsGo) {
  TakesOverThePortOnceItIsFree([](quint16 port) {
    auto socket = std::make_unique<QUdpSocket>();
    return socket->bind(QHostAddress::AnyIPv4, port, QUdpSocket::DontShareAddress) ? std::move(socket) : nullptr;
  });
}

// A player who stays on the host's machine sees its connection drop only once
// the port is free for it: each of the host's connections closes with the
// session's TCP and UDP ports already given up.
TEST(TcpSession, AHostThatEndsFreesItsPortBeforeItsConnectionsClose) {
  SessionTimeouts patient = ShortTimeouts();
  patient.handshake = std::chrono::minutes(1);
  RecordedSession host(patient), joiner;
  ASSERT_TRUE(HostOnFreePort(host));
  const quint16 port = host->Port();
  ASSERT_EQ(JoinAt(joiner, port), JoinResult::Joined);
  RawPeer waiting(port);  // still in its handshake when the host ends
  ASSERT_TRUE(WaitFor([&] { return host.session->findChildren<QTcpSocket*>().size() == 2; }));

  // The host's ends of the two connections, each looked at the moment it closes,
  // as another program of this machine would try the port.
  const auto portState = [port] {
    QTcpServer tcp;
    QUdpSocket udp;
    const bool tcpFree = tcp.listen(QHostAddress::AnyIPv4, port);
    const bool udpFree = udp.bind(QHostAddress::AnyIPv4, port, QUdpSocket::DontShareAddress);
    return std::string(tcpFree ? "tcp free" : "tcp taken") + (udpFree ? ", udp free" : ", udp taken");
  };
  std::vector<std::string> closed;
  for (QTcpSocket* end : host.session->findChildren<QTcpSocket*>())
    QObject::connect(end, &QTcpSocket::disconnected, [&] { closed.push_back(portState()); });
  host.session.reset();
  EXPECT_EQ(closed, (std::vector<std::string>{"tcp free, udp free", "tcp free, udp free"}));

  // And the player who stays takes the port over.
  ASSERT_TRUE(WaitFor([&] { return joiner.Saw("left Hosta"); }));
  EXPECT_TRUE(waiting.WaitClosed());
  EXPECT_TRUE(Listened(port));
}

// The departed host's last packets were sent by a host: they are handled as
// such, and this machine is the host only from its leave event on.
TEST(TcpSession, TheJoiningMachineTakesOverOnlyAfterTheHostsLastPackets) {
  RecordedSession host;
  ASSERT_TRUE(HostOnFreePort(host));
  TcpSession joiner(ShortTimeouts());
  std::vector<std::string> seen;
  joiner.SetHandlers({[&](const std::string&, std::span<const std::uint8_t> packet) {
                        seen.push_back(std::string(packet.begin(), packet.end()) +
                                       (joiner.IsHost() ? " as host" : " as joiner"));
                      },
                      {},
                      [&](const std::string& name) {
                        seen.push_back("left " + name + (joiner.IsHost() ? " as host" : " as joiner"));
                      }});
  std::optional<JoinResult> result;
  joiner.Join("127.0.0.1", host->Port(), "Joe", [&](JoinResult r) { result = r; });
  ASSERT_TRUE(WaitFor([&] { return result.has_value(); }));
  ASSERT_EQ(*result, JoinResult::Joined);

  host.Send("last kill");
  host.session.reset();
  // Both the packet and the loss wait in the queue before anything is handled.
  ASSERT_TRUE(WaitFor([&] { return joiner.PeerName().empty(); }));
  joiner.StartDelivery();
  ASSERT_TRUE(WaitFor([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen, (std::vector<std::string>{"last kill as joiner", "left Hosta as host"}));
}

TEST(TcpSession, ASilentPeerTimesOutAndAPeerSendingKeepAlivesStays) {
  RecordedSession host(QuickSilence());
  ASSERT_TRUE(HostOnFreePort(host));
  RawPeer lively(host->Port());
  ASSERT_TRUE(lively.Handshake("Liv"));
  QTimer keepAlive;
  QObject::connect(&keepAlive, &QTimer::timeout, [&] { lively.Write(EncodeKeepAlive()); });
  keepAlive.start(5);
  QTest::qWait(90);  // half as long again as the silence timeout
  EXPECT_EQ(host.events, std::vector<std::string>{"join Liv remote"});
  EXPECT_FALSE(lively.Closed());
  // The host sends keep-alives of its own while it has nothing to say.
  EXPECT_GT(lively.Received().size(), EncodeWelcome(Welcome{.playerName = "Hosta", .sessionName = "Duel"}).size());

  keepAlive.stop();
  ASSERT_TRUE(lively.WaitClosed());
  EXPECT_EQ(host.events, (std::vector<std::string>{"join Liv remote", "left Liv"}));
}

TEST(TcpSession, APeerThatSendsNoHandshakeIsDisconnected) {
  RecordedSession host(QuickHandshake());
  ASSERT_TRUE(HostOnFreePort(host));
  RawPeer quiet(host->Port());
  ASSERT_TRUE(quiet.WaitClosed());
  EXPECT_TRUE(quiet.Received().empty());
  EXPECT_TRUE(host.events.empty());
  // and the place it held is free again
  RecordedSession joiner;
  EXPECT_EQ(JoinAt(joiner, host->Port()), JoinResult::Joined);
}

// The handshake timeout never runs out within a test here, so only the
// waiting room itself can make room for a newcomer.
SessionTimeouts LongHandshake() {
  SessionTimeouts timeouts = ShortTimeouts();
  timeouts.handshake = std::chrono::minutes(1);
  return timeouts;
}

QString Loopback(int n) { return QStringLiteral("127.0.0.%1").arg(n); }

using RawPeers = std::vector<std::unique_ptr<RawPeer>>;

// Connections that connect and then say nothing, oldest first.
RawPeers SilentFrom(quint16 port, const std::vector<QString>& addresses) {
  RawPeers peers;
  for (const QString& address : addresses) peers.push_back(std::make_unique<RawPeer>(port, address));
  return peers;
}

std::vector<QString> Addresses(int first, std::size_t count) {
  std::vector<QString> addresses;
  for (std::size_t i = 0; i < count; ++i) addresses.push_back(Loopback(first + static_cast<int>(i)));
  return addresses;
}

std::size_t OpenCount(const RawPeers& peers) {
  return static_cast<std::size_t>(
      std::count_if(peers.begin(), peers.end(), [](const auto& peer) { return !peer->Closed(); }));
}

TEST(TcpSession, EightSilentConnectionsFromEightAddressesKeepNoJoinerOut) {
  RecordedSession host(LongHandshake());
  ASSERT_TRUE(HostOnFreePort(host));
  const RawPeers silent = SilentFrom(host->Port(), Addresses(2, 8));
  RawPeer honest(host->Port(), Loopback(10));
  ASSERT_TRUE(honest.Handshake("Nina"));
  ASSERT_TRUE(WaitFor([&] { return host.Saw("join Nina remote"); }));
  EXPECT_EQ(host->PeerName(), "Nina");
}

TEST(TcpSession, WhenTheWaitingRoomIsFullTheOldestGivesWayWithARefusal) {
  RecordedSession host(LongHandshake());
  ASSERT_TRUE(HostOnFreePort(host));
  RawPeers silent = SilentFrom(host->Port(), Addresses(2, MaxPendingConnections + 1));
  ASSERT_TRUE(silent.front()->WaitClosed());
  EXPECT_EQ(silent.front()->Received(), EncodeRefusal(Refusal{RefusalReason::SessionFull}));
  QTest::qWait(50);
  EXPECT_EQ(OpenCount(silent), MaxPendingConnections) << "only the oldest gave way";
  EXPECT_TRUE(host.events.empty());
}

TEST(TcpSession, OneAddressHoldsNoMoreThanItsShareOfTheWaitingRoom) {
  RecordedSession host(LongHandshake());
  ASSERT_TRUE(HostOnFreePort(host));
  const std::size_t opened = MaxPendingConnections + 2;
  RawPeers again = SilentFrom(host->Port(), std::vector<QString>(opened, Loopback(2)));
  const std::size_t turnedAway = opened - MaxPendingPerAddress;
  for (std::size_t i = 0; i < turnedAway; ++i) {
    ASSERT_TRUE(again[i]->WaitClosed()) << i;
    EXPECT_EQ(again[i]->Received(), EncodeRefusal(Refusal{RefusalReason::SessionFull})) << i;
  }
  QTest::qWait(50);
  EXPECT_EQ(OpenCount(again), MaxPendingPerAddress) << "the newest stay";

  // A player elsewhere finds room without anyone giving way.
  RawPeer elsewhere(host->Port(), Loopback(3));
  ASSERT_TRUE(elsewhere.Handshake("Nina"));
  EXPECT_EQ(OpenCount(again), MaxPendingPerAddress);
  ASSERT_TRUE(WaitFor([&] { return host.Saw("join Nina remote"); }));
}

TEST(TcpSession, APlayerBehindTheSameAddressAsSilentConnectionsStillGetsIn) {
  RecordedSession host(LongHandshake());
  ASSERT_TRUE(HostOnFreePort(host));
  RawPeers silent = SilentFrom(host->Port(), std::vector<QString>(MaxPendingPerAddress, Loopback(4)));
  RawPeer honest(host->Port(), Loopback(4));
  ASSERT_TRUE(honest.Handshake("Nina"));
  ASSERT_TRUE(silent.front()->WaitClosed());
  EXPECT_EQ(silent.front()->Received(), EncodeRefusal(Refusal{RefusalReason::SessionFull}));
  ASSERT_TRUE(WaitFor([&] { return host.Saw("join Nina remote"); }));
}

// A UDP socket at one loopback address that sends session queries and counts
// the answers that come back.
class QueryAsker {
public:
  explicit QueryAsker(const QString& from) {
    socket_.bind(QHostAddress(from), 0);
    QObject::connect(&socket_, &QUdpSocket::readyRead, [this] {
      while (socket_.hasPendingDatagrams())
        if (ParseAnswer(AsBytes(socket_.receiveDatagram().data()))) ++answers_;
    });
  }
  void Ask(quint16 port, std::size_t times = 1) {
    for (std::size_t i = 0; i < times; ++i)
      socket_.writeDatagram(ToByteArray(EncodeQuery()), QHostAddress(QHostAddress::LocalHost), port);
  }
  std::size_t Answers() const { return answers_; }

private:
  QUdpSocket socket_;
  std::size_t answers_ = 0;
};

TEST(TcpSession, AQueryFloodFromOneAddressGetsAFewAnswersAndOtherAddressesAreStillAnswered) {
  RecordedSession host;
  ASSERT_TRUE(HostOnFreePort(host));
  QueryAsker flood(Loopback(2)), other(Loopback(3));
  flood.Ask(host->Port(), 3 * AnswersPerAddress);
  other.Ask(host->Port());
  // The host reads its queries in order, so the flood's answers are out by now.
  ASSERT_TRUE(WaitFor([&] { return other.Answers() == 1; }));
  QTest::qWait(20);
  EXPECT_EQ(flood.Answers(), AnswersPerAddress);

  QTest::qWait(static_cast<int>(std::chrono::milliseconds(AnswerWindow).count()));
  const std::size_t before = flood.Answers();
  flood.Ask(host->Port());
  EXPECT_TRUE(WaitFor([&] { return flood.Answers() == before + 1; })) << "a window later";
}

TEST(TcpSession, QueriesFromManyAddressesGetABoundedNumberOfAnswersInAll) {
  RecordedSession host;
  ASSERT_TRUE(HostOnFreePort(host));
  // Each address asks for its whole share, one after another: the first ones
  // use up the repeats, and from then on each address gets its first answer
  // only, until the bound in all is reached.
  const std::size_t firsts = AnswersInAll - RepeatAnswersInAll;
  std::vector<std::unique_ptr<QueryAsker>> askers;
  QElapsedTimer asking;
  asking.start();
  for (quint32 i = 0; i < firsts + 64; ++i) {
    askers.push_back(std::make_unique<QueryAsker>(QHostAddress(0x7F020000u + i).toString()));
    askers.back()->Ask(host->Port(), AnswersPerAddress);
    QCoreApplication::processEvents();  // the host reads them before its socket overflows
  }
  ASSERT_LT(asking.elapsed(), std::chrono::milliseconds(AnswerWindow).count()) << "all within one window";
  const auto answered = [&] {
    std::size_t all = 0;
    for (const auto& asker : askers) all += asker->Answers();
    return all;
  };
  ASSERT_TRUE(WaitFor([&] { return answered() >= AnswersInAll; }));
  QTest::qWait(50);
  EXPECT_EQ(answered(), AnswersInAll);
  for (std::size_t i = 0; i < askers.size(); ++i)
    EXPECT_EQ(askers[i]->Answers() > 0, i < firsts) << "address " << i;
}

// Forged queries from `from`, `perSecond` in all, each address in turn.
class ForgedQueries {
public:
  ForgedQueries(quint16 port, const std::vector<QString>& from, int perSecond) {
    for (const QString& address : from) askers_.push_back(std::make_unique<QueryAsker>(address));
    // Sent by the clock, so that a late tick catches up.
    QObject::connect(&pump_, &QTimer::timeout, [this, port, perSecond] {
      for (const qint64 due = since_.elapsed() * perSecond / 1000; sent_ < due; ++sent_)
        askers_[static_cast<std::size_t>(sent_) % askers_.size()]->Ask(port);
    });
    since_.start();
    pump_.setTimerType(Qt::PreciseTimer);
    pump_.start(2);
  }
  qint64 Sent() const { return sent_; }

private:
  std::vector<std::unique_ptr<QueryAsker>> askers_;
  QElapsedTimer since_;
  QTimer pump_;
  qint64 sent_ = 0;
};

struct QueryFloodCase {
  const char* name;
  std::size_t addresses;
  int perSecond;
  std::size_t searcherQueries;  // a round's, from one address
};

void PrintTo(const QueryFloodCase& flood, std::ostream* out) { *out << flood.name; }

class SearchUnderQueryFlood : public ::testing::TestWithParam<QueryFloodCase> {};

TEST_P(SearchUnderQueryFlood, TheSearcherIsAnsweredEveryRound) {
  const QueryFloodCase& flood = GetParam();
  RecordedSession host;
  ASSERT_TRUE(HostOnFreePort(host));
  const ForgedQueries forged(host->Port(), Addresses(10, flood.addresses), flood.perSecond);
  QueryAsker searcher(Loopback(3));
  QTest::qWait(300);  // the flood is under way before the first round
  constexpr int Rounds = 4;
  int answered = 0;
  for (int round = 0; round < Rounds; ++round) {
    const std::size_t before = searcher.Answers();
    searcher.Ask(host->Port(), flood.searcherQueries);
    QTest::qWait(1000);
    if (searcher.Answers() > before) ++answered;
  }
  EXPECT_EQ(answered, Rounds) << forged.Sent() << " forged queries";
  EXPECT_GE(forged.Sent(), Rounds * flood.perSecond) << "the flood kept its pace";
}

INSTANTIATE_TEST_SUITE_P(Floods, SearchUnderQueryFlood,
                         ::testing::Values(QueryFloodCase{"TwelveAddressesAt200", 12, 200, 1},
                                           QueryFloodCase{"SixtyFourAddressesAt1000", 64, 1000, 1},
                                           QueryFloodCase{"SixtyFourAddressesAt1000WizardAsksFourTimes", 64, 1000, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// One socket that sends as any loopback address, for more addresses than a
// process may hold sockets: Linux takes a datagram's source from ipi_spec_dst
// in its IP_PKTINFO (Qt puts the sender elsewhere). Every answer comes back to
// this one socket, whichever address it went to.
class LoopbackForger {
public:
  LoopbackForger() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0)) {}
  ~LoopbackForger() { ::close(fd_); }
  LoopbackForger(const LoopbackForger&) = delete;
  LoopbackForger& operator=(const LoopbackForger&) = delete;

  bool Send(const QHostAddress& from, quint16 port, const Bytes& datagram) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    iovec data{const_cast<std::uint8_t*>(datagram.data()), datagram.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    msghdr message{};
    message.msg_name = &to;
    message.msg_namelen = sizeof to;
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = IPPROTO_IP;
    header->cmsg_type = IP_PKTINFO;
    header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    in_pktinfo info{};
    info.ipi_spec_dst.s_addr = htonl(from.toIPv4Address());
    std::memcpy(CMSG_DATA(header), &info, sizeof info);
    return ::sendmsg(fd_, &message, 0) == static_cast<ssize_t>(datagram.size());
  }
  // Answers that have come back so far.
  std::size_t Answers() {
    std::uint8_t buffer[512];
    for (ssize_t size; (size = ::recv(fd_, buffer, sizeof buffer, 0)) >= 0;)
      if (ParseAnswer(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(size)))) ++answers_;
    return answers_;
  }

private:
  int fd_;
  std::size_t answers_ = 0;
};

TEST(TcpSession, OneQueryEachFromTwentyThousandAddressesGrowsTheHostByAtMost16MB) {
  RecordedSession host;
  ASSERT_TRUE(HostOnFreePort(host));
  LoopbackForger forger;
  constexpr quint32 Askers = 20000, AtOnce = 32;
  const std::size_t before = HeapInUse();
  std::size_t most = before;
  QElapsedTimer asking;
  asking.start();
  for (quint32 i = 0; i < Askers; ++i) {
    ASSERT_TRUE(forger.Send(QHostAddress(0x7F010000u + i), host->Port(), EncodeQuery()));
    if (i % AtOnce == AtOnce - 1) {
      QCoreApplication::processEvents();  // the host reads them before its socket overflows
      forger.Answers();                   // and this one takes in the answers before its own does
      most = std::max(most, HeapInUse());
    }
  }
  ASSERT_LT(asking.elapsed(), std::chrono::milliseconds(AnswerWindow).count()) << "all within one window";
  // The host reads in order: once a newcomer is answered, all before it were
  // read, and the first answers have given way.
  QueryAsker newcomer(Loopback(3));
  ASSERT_TRUE(WaitFor([&] {
    newcomer.Ask(host->Port());
    most = std::max(most, HeapInUse());
    return newcomer.Answers() > 0;
  }));
  EXPECT_EQ(forger.Answers(), AnswersInAll) << "the first of them";
  EXPECT_LE(most - before, std::size_t{16} * 1024 * 1024);
}

TEST(TcpSession, AHostThatNeverWelcomesEndsTheJoinWithNoAnswer) {
  QTcpServer mute;
  ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
  RecordedSession joiner(QuickHandshake());
  EXPECT_EQ(JoinAt(joiner, mute.serverPort()), JoinResult::NoAnswer);
  EXPECT_FALSE(joiner->IsOpen());
}

TEST(TcpSession, AnOversizedOrBrokenFrameDisconnectsThePeer) {
  const Bytes bad[] = {{0x01, 0x00, 0x01, 0x00, 4},
                       {0, 0, 0, 0},
                       EncodeHello(Hello{.playerName = "again"}),
                       EncodeFrame(FrameType::KeepAlive, Bytes(100, 'k'))};
  for (const Bytes& bytes : bad) {
    RecordedSession host;
    ASSERT_TRUE(HostOnFreePort(host));
    RawPeer peer(host->Port());
    ASSERT_TRUE(peer.Handshake("Joe"));
    peer.Write(bytes);
    ASSERT_TRUE(peer.WaitClosed());
    ASSERT_TRUE(WaitFor([&] { return host.events.size() == 2; }));
    EXPECT_EQ(host.events[1], "left Joe");
  }
}

TEST(TcpSession, NamesFromTheWireAreCleanedBeforeTheGameSeesThem) {
  RecordedSession host;
  ASSERT_TRUE(HostOnFreePort(host));
  RawPeer peer(host->Port());
  peer.Write(EncodeFrame(FrameType::Hello, [] {
    Bytes payload(16, 0);
    const std::string name = "\x1B[31mRed\x07" + std::string(80, 'r');
    payload.insert(payload.end(), {1, 0, 0, 0, static_cast<std::uint8_t>(name.size())});
    payload.insert(payload.end(), name.begin(), name.end());
    return payload;
  }()));
  ASSERT_TRUE(WaitFor([&] { return !host.events.empty(); }));
  EXPECT_EQ(host.events[0], "join [31mRed" + std::string(57, 'r') + " remote");
  EXPECT_EQ(host->PeerName().size(), MaxNameBytes);
}

TEST(TcpSession, APeerThatStopsReadingIsDroppedBeforeItsQueueGrowsPastTheBound) {
  RecordedSession host;
  ASSERT_TRUE(HostOnFreePort(host));
  RawPeer reader(host->Port());
  ASSERT_TRUE(reader.Handshake("Slow"));
  // It stays alive (keep-alives go out) but takes in nothing more.
  reader.StopReading();
  QTimer keepAlive, flood;
  QObject::connect(&keepAlive, &QTimer::timeout, [&] { reader.Write(EncodeKeepAlive()); });
  QObject::connect(&flood, &QTimer::timeout, [&] {
    for (int i = 0; i < 4; ++i) host.Send(std::string(16 * 1024, 'f'));
  });
  keepAlive.start(50);
  flood.start(1);
  ASSERT_TRUE(WaitFor([&] { return host.Saw("left Slow"); }));
  EXPECT_EQ(host->PeerName(), "");
}

TEST(TcpSession, AHandlerWithANestedEventLoopGetsNoSecondEventInsideIt) {
  RecordedSession host(QuickSilence()), joiner(QuickSilence());
  ASSERT_TRUE(HostOnFreePort(host));
  ASSERT_EQ(JoinAt(joiner, host->Port()), JoinResult::Joined);
  ASSERT_TRUE(WaitFor([&] { return host.events.size() == 1; }));

  int depth = 0, deepest = 0;
  std::vector<std::string> got;
  host->SetHandlers({[&](const std::string&, std::span<const std::uint8_t> packet) {
                       deepest = std::max(deepest, ++depth);
                       got.emplace_back(packet.begin(), packet.end());
                       if (got.size() == 1) {
                         // A join or leave notice: a modal box while the network goes on,
                         // open longer than the silence timeout.
                         QEventLoop box;
                         QTimer::singleShot(20, [&] {
                           joiner.Send("two");
                           joiner.Send("three");
                         });
                         QTimer::singleShot(90, &box, &QEventLoop::quit);
                         box.exec();
                         got.emplace_back("box closed");
                       }
                       --depth;
                     },
                     {},
                     [&](const std::string&) { got.emplace_back("left"); }});
  joiner.Send("one");
  ASSERT_TRUE(WaitFor([&] { return got.size() == 4; }));
  QTest::qWait(50);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(got, (std::vector<std::string>{"one", "box closed", "two", "three"}))
      << "frames and keep-alives went on behind the box, and nothing was delivered inside it";
  EXPECT_EQ(host->PeerName(), "Joe");
}

TEST(TcpSession, EventsWaitUntilDeliveryStarts) {
  TcpSession host(ShortTimeouts());
  std::vector<std::string> joins;
  host.SetHandlers({{}, [&](const std::string& name, bool) { joins.push_back(name); }, {}});
  ASSERT_TRUE(host.Host("Duel", "Hosta", 0));
  RecordedSession joiner;
  ASSERT_EQ(JoinAt(joiner, host.Port()), JoinResult::Joined);
  QTest::qWait(50);
  EXPECT_TRUE(joins.empty());
  host.StartDelivery();
  ASSERT_TRUE(WaitFor([&] { return !joins.empty(); }));
  EXPECT_EQ(joins, std::vector<std::string>{"Joe"});
}

// The heap a host takes on for `count` packets of `size` bytes from a joined
// peer while its events wait for delivery to start, the peer's own share
// included. A broken frame follows the packets: once the host has dropped the
// peer for it, all of them are held.
std::size_t HeapHolding(std::size_t count, std::size_t size) {
  TcpSession host(ShortTimeouts());
  std::size_t delivered = 0;
  host.SetHandlers({[&](const std::string&, std::span<const std::uint8_t> packet) {
                      if (packet.size() == size) ++delivered;
                    },
                    {},
                    {}});
  EXPECT_TRUE(host.Host("Duel", "Hosta", 0));
  auto peer = std::make_unique<RawPeer>(host.Port());
  EXPECT_TRUE(peer->Handshake("Joe"));
  const Bytes frame = EncodeGamePacket(Bytes(size, 'x'));
  Bytes frames;
  for (std::size_t i = 0; i < count; ++i) frames.insert(frames.end(), frame.begin(), frame.end());
  frames.insert(frames.end(), {0, 0, 0, 0});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const std::size_t before = HeapInUse();
  peer->Write(frames);
  EXPECT_TRUE(peer->WaitClosed());
  peer.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const std::size_t after = HeapInUse();
  host.StartDelivery();
  EXPECT_TRUE(WaitFor([&] { return delivered == count; })) << delivered << " of " << count << " held";
  return after > before ? after - before : 0;
}

TEST(TcpSession, AHeldPacketTakesNoMoreHeapThanItsCost) {
  const std::size_t sizes[] = {0, 1, 100, 1000, MaxGamePacket};
  for (const std::size_t size : sizes) {
    // Held well within the limit, and twice: what the link and the peer take
    // comes in both, and what is left is what the extra packets take.
    const std::size_t most = std::min<std::size_t>(2000, HeldEventLimit / 2 / DeliveryQueue::CostOf(size));
    const std::size_t fewer = most / 4;
    const std::size_t grown = HeapHolding(most, size), grownFewer = HeapHolding(fewer, size);
    const double each =
        (static_cast<double>(grown) - static_cast<double>(grownFewer)) / static_cast<double>(most - fewer);
    EXPECT_LE(each, static_cast<double>(DeliveryQueue::CostOf(size))) << size << "-byte packets";
    EXPECT_GT(each, static_cast<double>(size)) << size << "-byte packets: each is held";
  }
}

// As WaitFor, but waking at each event rather than every 10 ms, for loops of
// many short exchanges.
bool WaitBriskly(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  QTimer wake;  // lets the deadline pass even when nothing else happens
  wake.start(10);
  while (!done()) {
    if (waited.elapsed() > WaitMs) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// Pours `packet` out as fast as the host takes it in, until the host drops the sender.
bool FloodUntilDropped(RawPeer& flood, const Bytes& packet) {
  Bytes frames;
  while (frames.size() < 64 * 1024) {
    const Bytes frame = EncodeGamePacket(packet);
    frames.insert(frames.end(), frame.begin(), frame.end());
  }
  QTimer pump;
  QObject::connect(&pump, &QTimer::timeout, [&] {
    if (!flood.Closed() && flood.Socket().bytesToWrite() < 1024 * 1024) flood.Write(frames);
  });
  pump.start(0);
  return WaitBriskly([&] { return flood.Closed(); });
}

TEST(TcpSession, APeerFloodingBeforeItsJoinIsDeliveredIsDroppedWithoutANotice) {
  TcpSession host(ShortTimeouts());
  std::vector<std::string> events;
  std::size_t packets = 0;
  host.SetHandlers({[&](const std::string&, std::span<const std::uint8_t>) { ++packets; },
                    [&](const std::string& name, bool) { events.push_back("join " + name); },
                    [&](const std::string& name) { events.push_back("left " + name); }});
  ASSERT_TRUE(host.Host("Duel", "Hosta", 0));
  RawPeer flood(host.Port());
  ASSERT_TRUE(flood.Handshake("Joe"));
  ASSERT_TRUE(FloodUntilDropped(flood, Bytes(MaxGamePacket, 'x')));
  EXPECT_EQ(host.PeerName(), "");

  host.StartDelivery();
  ASSERT_TRUE(WaitFor([&] { return packets > 0; }));
  QTest::qWait(50);
  EXPECT_TRUE(events.empty()) << "it was gone before its join's turn";
  EXPECT_LE(packets * DeliveryQueue::CostOf(MaxGamePacket), HeldEventLimit);
}

// A host whose "is ready!" notice stays open, as a modal box does, until the
// test lets it close; the network goes on behind it.
struct HostWithOpenNotice {
  TcpSession session{ShortTimeouts()};
  std::vector<std::string> notices;
  std::size_t packets = 0;
  std::function<void()> whileOpen;  // run inside the first notice

  HostWithOpenNotice() {
    session.SetHandlers({[this](const std::string&, std::span<const std::uint8_t>) { ++packets; },
                         [this](const std::string& name, bool) {
                           notices.push_back("join " + name);
                           if (notices.size() == 1 && whileOpen) {
                             QEventLoop box;
                             QTimer::singleShot(0, [&] {
                               whileOpen();
                               box.quit();
                             });
                             box.exec();
                           }
                         },
                         [this](const std::string& name) { notices.push_back("left " + name); }});
    session.StartDelivery();
  }
};

struct Flood {
  const char* name;
  Bytes packet;
};

void PrintTo(const Flood& flood, std::ostream* out) { *out << flood.packet.size() << "-byte packets"; }

class FloodWhileNoticeOpen : public ::testing::TestWithParam<Flood> {};

TEST_P(FloodWhileNoticeOpen, TheFlooderIsDroppedWithinTheBoundAndItsLeaveComesLast) {
  HostWithOpenNotice host;
  ASSERT_TRUE(host.session.Host("Duel", "Hosta", 0));
  RawPeer flood(host.session.Port());
  std::size_t heapBefore = 0, heapAtDrop = 0;
  bool dropped = false;
  host.whileOpen = [&] {
    heapBefore = HeapInUse();
    dropped = FloodUntilDropped(flood, GetParam().packet);
    heapAtDrop = HeapInUse();
    EXPECT_EQ(host.packets, 0u) << "nothing is delivered while the notice is open";
  };
  ASSERT_TRUE(flood.Handshake("Joe"));
  ASSERT_TRUE(WaitFor([&] { return host.notices.size() == 2; }));
  EXPECT_TRUE(dropped);
  EXPECT_EQ(host.notices, (std::vector<std::string>{"join Joe", "left Joe"}));
  EXPECT_GT(host.packets, 0u) << "the packets that were held are handled before the leave";
  EXPECT_LE(host.packets * DeliveryQueue::CostOf(GetParam().packet.size()), HeldEventLimit);
  // What was held, and the sockets' own buffers: the flooder's 1 MiB to send among them.
  const std::size_t grown = heapAtDrop > heapBefore ? heapAtDrop - heapBefore : 0;
  EXPECT_LE(grown, HeldEventLimit + 4 * 1024 * 1024)
      << host.packets << " packets held cost " << grown / std::max<std::size_t>(host.packets, 1) << " bytes each";
}

INSTANTIATE_TEST_SUITE_P(Packets, FloodWhileNoticeOpen,
                         ::testing::Values(Flood{"Empty", {}}, Flood{"OneByte", Bytes{7}},
                                           Flood{"Largest", Bytes(MaxGamePacket, 'x')}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flood's packets still wait and cost nearly the whole bound: a newcomer
// sending like an honest game would soon be dropped as a flooder itself.
TEST(TcpSession, ANewcomerIsRefusedWhileAFloodsPacketsWaitAndJoinsOnceTheyDrain) {
  HostWithOpenNotice host;
  ASSERT_TRUE(host.session.Host("Duel", "Hosta", 0));
  RawPeer flood(host.session.Port());
  bool dropped = false;
  JoinResult whileWaiting = JoinResult::NoAnswer;
  host.whileOpen = [&] {
    dropped = FloodUntilDropped(flood, Bytes(MaxGamePacket, 'x'));
    RecordedSession early;
    whileWaiting = JoinAt(early, host.session.Port(), "Early");
  };
  ASSERT_TRUE(flood.Handshake("Joe"));
  ASSERT_TRUE(WaitFor([&] { return host.notices.size() == 2; }));
  EXPECT_TRUE(dropped);
  EXPECT_EQ(whileWaiting, JoinResult::SessionFull);

  RecordedSession late;
  ASSERT_EQ(JoinAt(late, host.session.Port(), "Late"), JoinResult::Joined);
  ASSERT_TRUE(WaitFor([&] { return host.notices.size() == 3; }));
  EXPECT_EQ(host.notices, (std::vector<std::string>{"join Joe", "left Joe", "join Late"}));
}

struct HeldBeforeNewcomer {
  const char* name;
  std::size_t packets;  // of the largest size, held with the leave of the player who sent them
  JoinResult result;
};

void PrintTo(const HeldBeforeNewcomer& held, std::ostream* out) { *out << held.packets << " packets held"; }

constexpr std::size_t LargestHeldUpTo(std::size_t cost) {
  return (cost - DeliveryQueue::CostOf(0)) / DeliveryQueue::CostOf(MaxGamePacket);
}

class NewcomerWhileHeld : public ::testing::TestWithParam<HeldBeforeNewcomer> {};

TEST_P(NewcomerWhileHeld, IsLetInOnlyWhileTheHeldEventsCostAtMostTheNewcomersLimit) {
  HostWithOpenNotice host;
  ASSERT_TRUE(host.session.Host("Duel", "Hosta", 0));
  RawPeer first(host.session.Port());
  std::optional<JoinResult> newcomer;
  host.whileOpen = [&] {
    ASSERT_TRUE(WaitFor([&] { return first.Received().size() >= 5; })) << "the welcome";
    for (std::size_t i = 0; i < GetParam().packets; ++i) first.Write(EncodeGamePacket(Bytes(MaxGamePacket, 'x')));
    // A second hello has the host drop it once every packet before it is held,
    // where a close from this end might lose the last ones to a reset.
    first.Write(EncodeHello(Hello{.playerName = "again"}));
    ASSERT_TRUE(WaitBriskly([&] { return host.session.PeerName().empty(); }));
    RecordedSession next;
    newcomer = JoinAt(next, host.session.Port(), "Nina");
  };
  first.Write(EncodeHello(Hello{.playerName = "First"}));
  ASSERT_TRUE(WaitFor([&] { return newcomer.has_value(); }));
  EXPECT_EQ(*newcomer, GetParam().result);
  EXPECT_EQ(host.packets, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Packets, NewcomerWhileHeld,
    ::testing::Values(HeldBeforeNewcomer{"UpToTheLimit", LargestHeldUpTo(NewcomerHeldLimit), JoinResult::Joined},
                      HeldBeforeNewcomer{"PastTheLimit", LargestHeldUpTo(NewcomerHeldLimit) + 1,
                                         JoinResult::SessionFull}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TcpSession, PlayersWhoJoinAndLeaveWhileANoticeIsOpenBringNoNotices) {
  HostWithOpenNotice host;
  ASSERT_TRUE(host.session.Host("Duel", "Hosta", 0));
  RawPeer first(host.session.Port());
  int churned = 0;
  host.whileOpen = [&] {
    ASSERT_TRUE(WaitFor([&] { return first.Received().size() >= 5; })) << "the welcome";
    first.Socket().abort();
    for (int i = 0; i < 200; ++i) {
      ASSERT_TRUE(WaitBriskly([&] { return host.session.PeerName().empty(); }));
      RawPeer churner(host.session.Port());
      churner.Write(EncodeHello(Hello{.playerName = "Churn" + std::to_string(i)}));
      ASSERT_TRUE(WaitBriskly([&] { return churner.Received().size() >= 5 || churner.Closed(); }));
      ASSERT_EQ(churner.Received().at(4), static_cast<std::uint8_t>(FrameType::Welcome));
      churner.Socket().abort();
      ++churned;
    }
    ASSERT_TRUE(WaitFor([&] { return host.session.PeerName().empty(); }));
  };
  first.Write(EncodeHello(Hello{.playerName = "First"}));
  // The churn inside the notice takes a while on a busy machine.
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.notices.size() >= 2; }, 60 * WaitMs));
  EXPECT_EQ(churned, 200);

  RawPeer last(host.session.Port());
  ASSERT_TRUE(last.Handshake("Last"));
  ASSERT_TRUE(WaitFor([&] { return host.notices.size() >= 3; }));
  QTest::qWait(50);
  EXPECT_EQ(host.notices, (std::vector<std::string>{"join First", "left First", "join Last"}))
      << "players gone before their join's turn are worth no notice";
}

// A join whose player has gone by its turn is not told, even when another player
// has taken the place by then: that one's own join tells of it, once.
TEST(TcpSession, AJoinWhosePlayerIsGoneIsNotToldForTheNextPlayer) {
  HostWithOpenNotice host;
  ASSERT_TRUE(host.session.Host("Duel", "Hosta", 0));
  RawPeer first(host.session.Port(), Loopback(2));
  std::unique_ptr<RawPeer> second;
  host.whileOpen = [&] {
    ASSERT_TRUE(WaitFor([&] { return first.Received().size() >= 5; })) << "the welcome";
    first.Socket().abort();
    ASSERT_TRUE(WaitFor([&] { return host.session.PeerName().empty(); }));
    {
      RawPeer ghost(host.session.Port(), Loopback(3));
      ASSERT_TRUE(ghost.Handshake("Ghost"));
      ghost.Socket().abort();
      ASSERT_TRUE(WaitFor([&] { return host.session.PeerName().empty(); }));
    }
    second = std::make_unique<RawPeer>(host.session.Port(), Loopback(4));
    ASSERT_TRUE(second->Handshake("Second"));
  };
  first.Write(EncodeHello(Hello{.playerName = "First"}));
  ASSERT_TRUE(WaitFor([&] { return host.notices.size() >= 3; }));
  QTest::qWait(50);
  EXPECT_EQ(host.notices, (std::vector<std::string>{"join First", "left First", "join Second"}));
  EXPECT_EQ(host.session.PeerName(), "Second");
}

// A coarse timer runs out at a round time of the clock, up to 5% early or late
// by when it started (at 300 ms, to the nearest tenth of a second within 15 ms).
// Connections started one after another across such a tenth are sure to hold
// some that one would cut short. Each is timed from when the host took it in.
TEST(TcpSession, AHandshakeIsNeverCutShort) {
  SessionTimeouts timeouts = ShortTimeouts();
  timeouts.handshake = std::chrono::milliseconds(300);
  RecordedSession host(timeouts);
  ASSERT_TRUE(HostOnFreePort(host));
  auto* server = host->findChild<QTcpServer*>();
  ASSERT_NE(server, nullptr);
  QElapsedTimer clock;
  clock.start();
  std::vector<qint64> acceptedAt;
  std::vector<qint64> closedAt(MaxPendingConnections, -1);
  // Called after the session's own slot, which has just started the connection's time.
  QObject::connect(server, &QTcpServer::newConnection, [&] { acceptedAt.push_back(clock.nsecsElapsed()); });
  RawPeers quiet;
  for (const QString& address : Addresses(2, MaxPendingConnections)) {
    const std::size_t i = quiet.size();
    quiet.push_back(std::make_unique<RawPeer>(host->Port(), address));
    QObject::connect(&quiet[i]->Socket(), &QTcpSocket::disconnected,
                     [&, i] { closedAt[i] = clock.nsecsElapsed(); });
    ASSERT_TRUE(WaitBriskly([&] { return acceptedAt.size() == quiet.size(); }));
    QTest::qWait(12);
  }
  ASSERT_TRUE(WaitBriskly(
      [&] { return std::all_of(closedAt.begin(), closedAt.end(), [](qint64 t) { return t >= 0; }); }));
  // The host took a connection in a moment before the slot above saw it.
  const qint64 atLeast = std::chrono::nanoseconds(timeouts.handshake - std::chrono::milliseconds(1)).count();
  for (std::size_t i = 0; i < quiet.size(); ++i)
    EXPECT_GE(closedAt[i] - acceptedAt[i], atLeast) << "connection " << i << " closed after "
                                                     << (closedAt[i] - acceptedAt[i]) / 1000 << " us";
}

TEST(TcpSession, ASecondHostOnTheSamePortFails) {
  RecordedSession first, second;
  ASSERT_TRUE(HostOnFreePort(first));
  EXPECT_FALSE(second->Host("Other", "P", first->Port()));
  EXPECT_FALSE(second->IsOpen());
}

}  // namespace
}  // namespace fortwar::net::testing
