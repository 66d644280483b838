/*
 * Tests renderAnsi, which draws ANSI-coded text onto a text-mode Display. Results are read back
 * through shownRowText and shownCell, which cover colour codes, cursor moves, saving and restoring
 * the cursor, erasing, Ctrl-Z as the end of text, and whether text after broken sequences is still
 * drawn.
 */
#include "platform/machine/ansi.h"

#include <gtest/gtest.h>

#include "platform/machine/display.h"

namespace lap {
namespace {

TEST(Ansi, ColoursPositionsAndClearing) {
  Display display;
  display.setDisplayMode(kTextMode, 0, 0);
  display.setTextWindow(1, 25);
  // The clear sequence removes "junk", so "Hi" starts at row 1, column 1. "\x1b[3;10H" puts the
  // two box bytes at column 10, index 9 of the row string, and "\x1b[2C" leaves two blanks before
  // "y".
  renderAnsi("junk\x1b[2J\x1b[1;33mHi\x1b[0m \x1b[5;31;47mX\x1b[3;10H\xC9\xCD\x1b[2Cy", display);
  EXPECT_EQ(display.shownRowText(1).substr(0, 5), "Hi X ");
  EXPECT_EQ(display.shownCell(1, 1).foreground, 14);  // bright yellow
  EXPECT_EQ(display.shownCell(1, 3).foreground, 7);
  EXPECT_EQ(display.shownCell(1, 4).foreground, 4 + 16);  // red, blinking
  EXPECT_EQ(display.shownCell(1, 4).background, 7);
  EXPECT_EQ(display.shownRowText(3).substr(9, 5), "\xC9\xCD  y");
}

TEST(Ansi, LineEndsCursorMovesAndEraseToLineEnd) {
  Display display;
  display.setDisplayMode(kTextMode, 0, 0);
  display.setTextWindow(1, 25);
  // After "line two" the cursor is at row 2, column 9. Up goes to row 1, three left to column 6,
  // and erase blanks "f". The cursor is saved there, "!" goes to row 5, and restoring it puts "?"
  // at column 6.
  renderAnsi("abcdef\r\nline two\x1b[A\x1b[3D\x1b[K\x1b[s\x1b[5;1H!\x1b[u?", display);
  EXPECT_EQ(display.shownRowText(1).substr(0, 7), "abcde? ");
  EXPECT_EQ(display.shownRowText(2).substr(0, 8), "line two");
  EXPECT_EQ(display.shownRowText(5)[0], '!');
}

TEST(Ansi, CtrlZEndsTheTextAndBrokenSequencesAreSafe) {
  Display display;
  display.setDisplayMode(kTextMode, 0, 0);
  renderAnsi("ok\x1a not shown", display);
  EXPECT_EQ(display.shownRowText(1).substr(0, 4), "ok  ");
  renderAnsi("\x1b[99999;99999H\x1b[999A\x1b[", display);
  renderAnsi("\x1b[;;;;m\x1b[?25lZ", display);
  EXPECT_NE(display.shownRowText(1).find('Z'), std::string::npos);
}

}  // namespace
}  // namespace lap
