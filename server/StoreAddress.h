#pragma once

#include <memory>
#include <string_view>

#include "server/ScoreStore.h"

namespace server {

/// Where a server keeps its entries, as the operator writes it.
class StoreAddress {
public:
    /// "sqlite:PATH" or "redis://HOST:PORT". Throws std::invalid_argument on another form and
    /// StoreError when the store cannot be opened.
    static std::unique_ptr<ScoreStore> Open(std::string_view address);
};

}  // namespace server
