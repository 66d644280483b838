#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace lap {

// Runs `open` with the standard error stream sent to /dev/null: the libraries SDL tries write
// lines of their own there when they find no device or display, and the player needs just one.
template <typename Open>
auto withoutLibraryNoise(Open open) {
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
  if (null >= 0) ::close(null);
  const auto result = open();
  if (saved >= 0) {
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
  }
  return result;
}

}  // namespace lap
