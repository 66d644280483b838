/*
 * Counts open connections under one mutex: open admits a connection only under both the total and
 * the per-key limit, and each admitted one must be matched by one close with the same key and
 * bounded flag.
 */
#include "server/connection_counts.h"

namespace lap::server {

ConnectionCounts::ConnectionCounts(size_t most, size_t mostPerAddress) : most_(most), mostPerAddress_(mostPerAddress) {}

ConnectionCounts::Opened ConnectionCounts::open(const std::string& key, bool bounded) {
  const std::lock_guard lock(mutex_);
  // The total is checked first, so a full server refuses before the per-address map is touched.
  if (total_ >= most_) return Opened::TooManyInAll;
  if (bounded) {
    size_t& count = byAddress_[key];
    if (count >= mostPerAddress_) return Opened::TooManyFromAddress;
    ++count;
  }
  ++total_;
  return Opened::Yes;
}

void ConnectionCounts::close(const std::string& key, bool bounded) {
  const std::lock_guard lock(mutex_);
  --total_;
  if (!bounded) return;
  const auto found = byAddress_.find(key);
  // A key is erased once its count reaches zero, so the map holds only keys with open connections.
  if (found != byAddress_.end() && --found->second == 0) byAddress_.erase(found);
}

size_t ConnectionCounts::open() const {
  const std::lock_guard lock(mutex_);
  return total_;
}

}  // namespace lap::server
