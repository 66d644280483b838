/*
 * Tests how paths are shortened for display: the home prefix becomes a tilde, and long paths are
 * cut down to their end.
 */
#include "platform/disk/play_folder.h"

#include <gtest/gtest.h>

namespace lap {
namespace {

// The home must match whole path components, so /home/anna is not under /home/ann. An empty or
// root home changes nothing.
TEST(PlayFolder, TheHomeDirectoryIsWrittenAsTilde) {
  const struct {
    const char* path;
    const char* home;
    const char* shown;
  } cases[] = {
      {"/home/ann/.local/share/lapidora", "/home/ann", "~/.local/share/lapidora"},
      {"/home/ann/.local/share/lapidora", "/home/ann/", "~/.local/share/lapidora"},
      {"/home/ann", "/home/ann", "~"},
      {"/home/anna/games", "/home/ann", "/home/anna/games"},
      {"/srv/games", "/home/ann", "/srv/games"},
      {"/srv/games", "", "/srv/games"},
      {"/srv/games", "/", "/srv/games"},
  };
  for (const auto& c : cases) EXPECT_EQ(withHomeAsTilde(c.path, c.home), c.shown) << c.path << " " << c.home;
}

TEST(PlayFolder, ALongPathKeepsItsEnd) {
  EXPECT_EQ(keepingTheEnd("~/games", 10), "~/games");
  // The result is twelve characters: the ellipsis plus the last nine.
  EXPECT_EQ(keepingTheEnd("/a/very/long/path/lapidora", 12), ".../lapidora");
  EXPECT_EQ(keepingTheEnd("abcdef", 2), "ef");
}

}  // namespace
}  // namespace lap
