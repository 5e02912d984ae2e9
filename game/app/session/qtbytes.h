#pragma once
// Byte views between Qt's byte arrays and the session protocol's bytes.
#include <QByteArray>

#include "game/net/sessionprotocol.h"

namespace fortwar::net {

inline ByteView AsBytes(const QByteArray& data) {
  return {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())};
}

inline QByteArray ToByteArray(ByteView bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace fortwar::net
