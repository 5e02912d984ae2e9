#include "game/app/session/sessionfinder.h"

#include <QHostInfo>
#include <QNetworkDatagram>
#include <QNetworkInterface>

#include "game/app/session/qtbytes.h"

namespace fortwar::net {

namespace {

// An answer with the longest session name is 101 bytes.
constexpr qint64 MaxAnswerSize = 512;
constexpr int AnswersPerWakeUp = 64;

QList<QHostAddress> BroadcastAddresses() {
  QList<QHostAddress> addresses{QHostAddress(QHostAddress::Broadcast)};
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    if (!(interface.flags() & QNetworkInterface::IsUp) || !(interface.flags() & QNetworkInterface::CanBroadcast))
      continue;
    for (const QNetworkAddressEntry& entry : interface.addressEntries())
      if (!entry.broadcast().isNull() && !addresses.contains(entry.broadcast())) addresses.push_back(entry.broadcast());
  }
  return addresses;
}

}  // namespace

SessionFinder::SessionFinder(std::function<void(const FoundSession&)> found, QObject* parent)
    : QObject(parent), found_(std::move(found)) {
  socket_.bind(QHostAddress::AnyIPv4, 0);
  connect(&socket_, &QUdpSocket::readyRead, this, &SessionFinder::ReadAnswers);
}

void SessionFinder::Search(const QString& address, quint16 port, bool broadcast) {
  if (broadcast)
    for (const QHostAddress& to : BroadcastAddresses()) SendQuery(to, port);
  if (address.isEmpty()) return;
  if (const QHostAddress literal(address); !literal.isNull()) {
    SendQuery(literal, port);
    return;
  }
  QHostInfo::lookupHost(address, this, [this, port](const QHostInfo& info) {
    for (const QHostAddress& found : info.addresses())
      if (found.protocol() == QAbstractSocket::IPv4Protocol) return SendQuery(found, port);
  });
}

void SessionFinder::SendQuery(const QHostAddress& address, quint16 port) {
  socket_.writeDatagram(ToByteArray(EncodeQuery()), address, port);
}

void SessionFinder::ReadAnswers() {
  for (int i = 0; i < AnswersPerWakeUp && socket_.hasPendingDatagrams(); ++i) {
    const QNetworkDatagram datagram = socket_.receiveDatagram(MaxAnswerSize);
    const std::optional<SessionAnswer> answer = ParseAnswer(AsBytes(datagram.data()));
    if (!answer) continue;
    // An IPv4 address that came in as IPv6-mapped still names the same host.
    QHostAddress from = datagram.senderAddress();
    bool isV4 = false;
    if (const quint32 v4 = from.toIPv4Address(&isV4); isV4) from = QHostAddress(v4);
    found_(FoundSession{from, answer->port, answer->sessionName, answer->Full(),
                        answer->version == ProtocolVersion, answer->instance});
  }
}

}  // namespace fortwar::net
