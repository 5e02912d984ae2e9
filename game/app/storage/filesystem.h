#pragma once
#include "game/core/services.h"

namespace fortwar {

class QtFileSystem final : public IFileSystem {
public:
  bool FileExists(const std::string& path) override;
};

}  // namespace fortwar
