/*
 * Checks that window options written by formatWindowOptions parse back unchanged, and that
 * parseWindowOptions leaves at its default any setting it cannot read. Numbers are pulled into
 * their ranges. A size or place counts only when both of its halves can be read. Over-long lines
 * are skipped, and stray bytes do no harm.
 */
#include "formats/window_options.h"

#include <gtest/gtest.h>

#include <string>

namespace lap {
namespace {

TEST(WindowOptions, WrittenOptionsReadBackAsThemselves) {
  WindowOptions options;
  options.width = 1280;
  options.height = 960;
  options.placed = true;
  options.x = -40;
  options.y = 25;
  options.fullscreen = true;
  options.scaling = Scaling::Whole;
  options.squarePixels = true;
  options.crt = true;
  options.volume = 70;
  options.tones = false;
  options.fanfare = false;
  options.stonesAtOnce = true;
  // Every field here differs from its default, including a negative x, so a field that is dropped
  // or misnamed on either side shows up as a mismatch.
  EXPECT_EQ(parseWindowOptions(formatWindowOptions(options)), options);
  // Defaults must also survive the round trip, so writing a default value must not produce
  // something the parser reads differently.
  EXPECT_EQ(parseWindowOptions(formatWindowOptions(WindowOptions{})), WindowOptions{});
  // Both halves of the written file are pinned: lowercase dashed names, values spelled "whole" and
  // "on", and these three lines adjacent in this order.
  EXPECT_NE(formatWindowOptions(options).find("\nscaling = whole\nsquare-pixels = on\ncrt = on\n"), std::string::npos);
  EXPECT_NE(formatWindowOptions(options).find("\nstones-at-once = on\n"), std::string::npos);
}

TEST(WindowOptions, WhatCannotBeReadKeepsItsDefault) {
  const struct {
    const char* text;
    // A function pointer rather than a value, so that each case can start from a default
    // WindowOptions and set only what it expects; captureless lambdas convert to it.
    WindowOptions (*expected)();
  } cases[] = {
      {"", [] { return WindowOptions{}; }},
      {"volume = 80\r\nfullscreen = YES\r\n", [] {
         // CRLF line ends are accepted, and "YES" counts as on even though it is upper case.
         WindowOptions o;
         o.volume = 80;
         o.fullscreen = true;
         return o;
       }},
      // Blanks, comments, unknown names and lines without "=" are passed over; the last line wins.
      {"  # volume = 10\n\tvolume=20  \nnoise\ncolour = red\nvolume = 30\n", [] {
         WindowOptions o;
         o.volume = 30;
         return o;
       }},
      // Numbers beyond their range are taken to its nearest value.
      {"volume = 250\nwidth = 99999999999999999999\nheight = -5\n", [] {
         // A width too long for any integer still clamps to kLargestWindow rather than being
         // rejected, and -5 for the height becomes 1, the smallest size.
         WindowOptions o;
         o.volume = 100;
         o.width = WindowOptions::kLargestWindow;
         o.height = 1;
         return o;
       }},
      {"x = -99999999\ny = 77\n", [] {
         // Both x and y were read, so the window counts as placed; -99999999 clamps to
         // -kFarthestPlace while 77 is kept.
         WindowOptions o;
         o.placed = true;
         o.x = -WindowOptions::kFarthestPlace;
         o.y = 77;
         return o;
       }},
      // A value that is none of its name's, half a size or place: the defaults.
      {"crt = On\nsquare-pixels = yes\n", [] {
         WindowOptions o;
         o.crt = true;
         o.squarePixels = true;
         return o;
       }},
      {"volume = loud\nvolume = 5x\nvolume = -\nfullscreen = maybe\nscaling = round\ntones = 2\nwidth = 800\nx = 4\n"
       "crt = glowing\nsquare-pixels = 4:3\n",
       [] { return WindowOptions{}; }},
      {"width = 800\nheight = 0x20\n", [] { return WindowOptions{}; }},
  };
  // The text is streamed with a failure so that the failing case can be told apart in the output.
  for (const auto& c : cases) EXPECT_EQ(parseWindowOptions(c.text), c.expected()) << c.text;
}

TEST(WindowOptions, ALineLongerThanAnyOfTheFileIsPassedOver) {
  // The 1000 trailing spaces make the first line too long, so even its readable "volume = 5" is
  // ignored; the line after it is still read.
  const std::string text = "volume = 5" + std::string(1000, ' ') + "\nfanfare = off\n";
  WindowOptions expected;
  expected.fanfare = false;
  EXPECT_EQ(parseWindowOptions(text), expected);
  // Bytes of any kind, a NUL among them, do no harm.
  using namespace std::string_literals;
  // The s suffix keeps the embedded NULs in the std::string, so the parser sees every byte. The
  // last line has no newline after it, yet it still turns tunes off.
  const std::string binary = "\0\xff=\xfe\n=\n\0volume\0= 9\ntunes = off"s;
  EXPECT_FALSE(parseWindowOptions(binary).tunes);
}

}  // namespace
}  // namespace lap
