#pragma once
// Byte streams built by hand from their parts.
#include <initializer_list>

#include "game/net/sessionprotocol.h"

namespace fortwar::net::testing {

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

}  // namespace fortwar::net::testing
