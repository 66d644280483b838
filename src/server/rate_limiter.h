#pragma once
#include <array>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace lap::server {

// Games an address may send: a bucket per address that holds a minute's allowance and fills at
// that rate, so a burst of a minute's games passes and more wait. An IPv6 address counts with
// the others of its /64, the block one subscriber usually has.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // perMinute 0: no limit.
  explicit RateLimiter(int perMinute);

  // Counts one game from the address at time now; nothing when it may be sent, else the whole
  // seconds until it may.
  std::optional<int> wait(const std::string& address, Clock::time_point now);

 private:
  struct Bucket {
    double games = 0;
    Clock::time_point filled;
  };
  // What the bucket holds at time now.
  double gamesAt(const Bucket& bucket, Clock::time_point now) const;
  void forgetFullBuckets(Clock::time_point now);

  int perMinute_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  size_t nextCleaning_;
};

// The key an address counts under: an IPv4 address as it is, an IPv6 one as its /64 prefix.
std::string rateKey(const std::string& address);

}  // namespace lap::server
