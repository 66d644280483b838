/*
 * Limits requests per client key with token buckets: each holds at most perMinute_ tokens,
 * refilling at perMinute_ a minute, and wait spends one or returns the seconds until one is due. A
 * mutex guards the map; full buckets are dropped once it reaches a size that then becomes twice
 * what remains, at least kFirstCleaning.
 */
#include "server/rate_limiter.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cmath>

namespace lap::server {

namespace {

constexpr size_t kFirstCleaning = 4096;  // addresses kept before full buckets are dropped

}  // namespace

RateLimiter::RateLimiter(int perMinute) : perMinute_(perMinute), nextCleaning_(kFirstCleaning) {}

double RateLimiter::gamesAt(const Bucket& bucket, Clock::time_point now) const {
  const double minutes = std::chrono::duration<double, std::ratio<60>>(now - bucket.filled).count();
  // Tokens grow linearly with the time since the bucket was last touched, capped at perMinute_; a
  // clock going back adds nothing.
  return std::min<double>(perMinute_, bucket.games + std::max(0.0, minutes) * perMinute_);
}

void RateLimiter::forgetFullBuckets(Clock::time_point now) {
  std::erase_if(buckets_, [&](const auto& entry) { return gamesAt(entry.second, now) >= perMinute_; });
  nextCleaning_ = std::max(kFirstCleaning, 2 * buckets_.size());
}

std::optional<int> RateLimiter::wait(const std::string& address, Clock::time_point now) {
  if (perMinute_ <= 0) return std::nullopt;
  const std::lock_guard lock(mutex_);
  if (buckets_.size() >= nextCleaning_) forgetFullBuckets(now);
  const auto [entry, added] = buckets_.try_emplace(rateKey(address), Bucket{static_cast<double>(perMinute_), now});
  Bucket& bucket = entry->second;
  bucket.games = gamesAt(bucket, now);
  bucket.filled = std::max(bucket.filled, now);
  if (bucket.games >= 1) {
    bucket.games -= 1;
    return std::nullopt;
  }
  // Seconds until the missing fraction refills, at least 1: with 30 a minute and 0.25 tokens left,
  // ceil(0.75 * 60 / 30) = 2.
  return std::max(1, static_cast<int>(std::ceil((1 - bucket.games) * 60 / perMinute_)));
}

std::string rateKey(const std::string& address) {
  std::array<unsigned char, 16> bytes{};
  if (inet_pton(AF_INET6, address.c_str(), bytes.data()) != 1) return address;
  // An IPv4 address mapped into IPv6 counts as itself.
  static constexpr std::array<unsigned char, 12> kMapped = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
  if (std::equal(kMapped.begin(), kMapped.end(), bytes.begin()))
    return std::to_string(bytes[12]) + "." + std::to_string(bytes[13]) + "." + std::to_string(bytes[14]) + "." +
           std::to_string(bytes[15]);
  char text[INET6_ADDRSTRLEN];
  // Other IPv6 addresses count by their /64 prefix: the last eight bytes are zeroed.
  std::fill(bytes.begin() + 8, bytes.end(), 0);
  inet_ntop(AF_INET6, bytes.data(), text, sizeof text);
  return std::string(text) + "/64";
}

}  // namespace lap::server
