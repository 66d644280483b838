#include "platform/devices/picture_fit.h"

#include <gtest/gtest.h>

namespace lap {
namespace {

TEST(PictureFit, ThePictureIsCentredAtItsShapeOrAtWholeMultiplesOfItsPixels) {
  struct Case {
    int width, height;
    bool squarePixels;
    Scaling scaling;
    PixelRect picture;
  };
  const Case cases[] = {
      // Sharp: the 4:3 picture as large as the area allows.
      {920, 690, false, Scaling::Sharp, {0, 0, 920, 690}},
      {1366, 768, false, Scaling::Sharp, {171, 0, 1024, 768}},
      {1920, 1080, false, Scaling::Sharp, {240, 0, 1440, 1080}},
      {1000, 1000, false, Scaling::Sharp, {0, 125, 1000, 750}},
      {1366, 768, true, Scaling::Sharp, {0, 10, 1366, 747}},
      // Whole: each screen pixel 2 x 3 on a 1080-line screen, within a tenth of the 4:3 shape...
      {1920, 1080, false, Scaling::Whole, {320, 15, 1280, 1050}},
      {2560, 1440, false, Scaling::Whole, {320, 20, 1920, 1400}},
      {3840, 2160, false, Scaling::Whole, {640, 30, 2560, 2100}},
      // ...or, where no such multiple fits, the largest with square pixels.
      {1366, 768, false, Scaling::Whole, {43, 34, 1280, 700}},
      {920, 690, false, Scaling::Whole, {140, 170, 640, 350}},
      {1920, 1080, true, Scaling::Whole, {0, 15, 1920, 1050}},
      // An area smaller than the screen has the sharp picture.
      {600, 400, false, Scaling::Whole, {33, 0, 533, 400}},
      {640, 300, false, Scaling::Whole, {120, 0, 400, 300}},
  };
  for (const Case& c : cases) {
    const PixelRect p = fitPicture(c.width, c.height, c.squarePixels, c.scaling);
    EXPECT_TRUE(p.x == c.picture.x && p.y == c.picture.y && p.width == c.picture.width &&
                p.height == c.picture.height)
        << c.width << "x" << c.height << " square " << c.squarePixels << " whole " << (c.scaling == Scaling::Whole)
        << ": " << p.width << "x" << p.height << " at " << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace lap
