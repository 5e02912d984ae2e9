#pragma once
// Finding sessions: session queries by UDP to an address the user names and,
// if asked, to every local network's broadcast address; each answer that
// arrives is reported as one found session.
#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>
#include <functional>
#include <string>

namespace fortwar::net {

struct FoundSession {
  QHostAddress address;  // where the answer came from
  quint16 port = 0;      // the session's TCP port
  std::string name;      // cleaned
  bool full = false;
  bool sameVersion = true;
  std::uint64_t instance = 0;  // the same session answering at another of its addresses

  // One entry per session in a list that is refreshed.
  QString Key() const { return QString::number(instance, 16) + ':' + QString::number(port); }
};

class SessionFinder final : public QObject {
  Q_OBJECT

public:
  explicit SessionFinder(std::function<void(const FoundSession&)> found, QObject* parent = nullptr);

  // One round of queries at `port`: to `address` (an IP address or a host name;
  // empty for none) and, with `broadcast`, to the local networks.
  void Search(const QString& address, quint16 port, bool broadcast);

private:
  void SendQuery(const QHostAddress& address, quint16 port);
  void ReadAnswers();

  std::function<void(const FoundSession&)> found_;
  QUdpSocket socket_;
};

}  // namespace fortwar::net
