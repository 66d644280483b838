#pragma once
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lap::server {

// The connections open at once: at most so many in all, and so many from one address (its
// rateKey: an IPv6 /64 counts as one), so one client cannot hold every one the server has.
class ConnectionCounts {
 public:
  ConnectionCounts(size_t most, size_t mostPerAddress);

  enum class Opened { Yes, TooManyInAll, TooManyFromAddress };

  // Counts a new connection from the address, unless it is one too many. An address that is not
  // bounded (a reverse proxy) counts toward the total only.
  Opened open(const std::string& key, bool bounded);
  void close(const std::string& key, bool bounded);
  size_t open() const;

 private:
  size_t most_;
  size_t mostPerAddress_;
  mutable std::mutex mutex_;
  size_t total_ = 0;
  std::unordered_map<std::string, size_t> byAddress_;
};

}  // namespace lap::server
