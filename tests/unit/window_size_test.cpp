#include "platform/devices/window_size.h"

#include <gtest/gtest.h>

namespace lap {
namespace {

TEST(WindowSize, WholeScalesAreMultiplesOfTheFirstSize) {
  EXPECT_EQ(scaledWindowSize(1, false), (PixelSize{640, 480}));
  EXPECT_EQ(scaledWindowSize(3, false), (PixelSize{1920, 1440}));
  EXPECT_EQ(scaledWindowSize(1, true), (PixelSize{640, 350}));
  EXPECT_EQ(scaledWindowSize(2, true), (PixelSize{1280, 700}));
}

TEST(WindowSize, TheFirstWindowTakesAboutNineTenthsOfTheDesktop) {
  struct Case {
    PixelSize usable, frame;
    bool squarePixels;
    PixelSize window;
  };
  const Case cases[] = {
      {{1366, 768}, {0, 0}, false, {920, 690}},
      {{1920, 1080}, {0, 0}, false, {1280, 960}},
      {{1024, 768}, {0, 0}, false, {920, 690}},
      {{2560, 1440}, {0, 0}, false, {1720, 1290}},
      // A panel and a title bar: the window with its frame stays inside the usable area.
      {{1366, 741}, {2, 37}, false, {880, 660}},
      {{1366, 700}, {0, 80}, false, {800, 600}},
      // A narrow desktop limits the width.
      {{980, 1400}, {0, 0}, false, {880, 660}},
      // Never smaller than scale 1, also on a desktop too small for it.
      {{800, 500}, {0, 30}, false, {640, 480}},
      {{0, 0}, {0, 0}, false, {640, 480}},
      {{1366, 768}, {0, 0}, true, {1216, 665}},
      {{600, 300}, {0, 0}, true, {640, 350}},
  };
  for (const Case& c : cases) {
    const PixelSize window = firstWindowSize(c.usable, c.frame, c.squarePixels);
    EXPECT_EQ(window, c.window) << c.usable.width << "x" << c.usable.height << " square " << c.squarePixels
                                << ": " << window.width << "x" << window.height;
    if (!c.squarePixels) {
      EXPECT_EQ(window.width * 3, window.height * 4);
    }
  }
}

TEST(WindowSize, AKeptWindowFitsTheDesktopAndIsPlacedOnlyWhereItCanBeReached) {
  EXPECT_EQ(keptWindowSize({1000, 700}, {1366, 741}), (PixelSize{1000, 700}));
  EXPECT_EQ(keptWindowSize({3000, 2000}, {1366, 741}), (PixelSize{1366, 741}));
  EXPECT_EQ(keptWindowSize({100, 100}, {1366, 741}), kSmallestWindow);
  EXPECT_EQ(keptWindowSize({3000, 2000}, {0, 0}), (PixelSize{3000, 2000}));
  const std::vector<PixelRect> displays = {{0, 0, 1366, 741}, {1366, 0, 1920, 1050}};
  EXPECT_EQ(displayReaching(100, 100, {920, 690}, displays), 0u);
  EXPECT_EQ(displayReaching(2500, 300, {920, 690}, displays), 1u);
  // Across two displays, on the one that has the middle of its top edge.
  EXPECT_EQ(displayReaching(1000, 300, {920, 690}, displays), 1u);
  // Half off the left edge, its title bar's middle still on the screen.
  EXPECT_EQ(displayReaching(-400, 0, {920, 690}, displays), 0u);
  EXPECT_FALSE(displayReaching(-600, 0, {920, 690}, displays));
  EXPECT_FALSE(displayReaching(100, -20, {920, 690}, displays));
  EXPECT_FALSE(displayReaching(4000, 100, {920, 690}, displays));
  EXPECT_FALSE(displayReaching(100, 100, {920, 690}, {}));
}

}  // namespace
}  // namespace lap
