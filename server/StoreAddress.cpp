#include "server/StoreAddress.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "server/redis/RedisStore.h"
#include "server/sqlite/SqliteStore.h"

namespace server {

std::unique_ptr<ScoreStore> StoreAddress::Open(std::string_view address) {
    if (address.starts_with("sqlite:") && address.size() > 7) {
        return std::make_unique<SqliteStore>(std::string(address.substr(7)));
    }
    if (address.starts_with("redis://")) {
        const std::string_view hostPort = address.substr(8);
        const auto colon = hostPort.rfind(':');
        int port = 0;
        if (colon != std::string_view::npos && colon > 0) {
            const auto digits = hostPort.substr(colon + 1);
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), port);
            if (error == std::errc() && end == digits.data() + digits.size() && port > 0 &&
                port < 65536) {
                return std::make_unique<RedisStore>(std::string(hostPort.substr(0, colon)), port);
            }
        }
    }
    throw std::invalid_argument("a store is sqlite:PATH or redis://HOST:PORT");
}

}  // namespace server
