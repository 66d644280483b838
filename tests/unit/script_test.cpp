/*
 * Checks parseScript, which turns headless script text into one line record per command. Each
 * record holds its command and the fields that command uses, such as keys, text, position, colour,
 * seconds or a fault. Alternatively the result holds an error with a line number and a message.
 * The tests cover every command, malformed lines, and the limits on waits and typed text.
 */
#include "platform/headless/script.h"

#include <gtest/gtest.h>

namespace lap {
namespace {

TEST(Script, ReadsEveryCommand) {
  // Twenty text lines, but the comment line yields no record, which leaves 19.
  const auto script = parseScript(
      "# a comment\n"
      "key 3 ENTER F10 ctrl+q UP , SPACE\n"
      "type \"  Ab \"\n"
      "click 10 20 right\n"
      "move 5 6\n"
      "wait 2.5\n"
      "wait-for 23 1 \"Game Save. \" 30\n"
      "wait-for 5 60 Score=\n"
      "expect 1 60 Time:\n"
      "expect-pixel 1 2 15\n"
      "wait-for-pixel 281 168 15 2\n"
      "screenshot shot.png\n"
      "dump-text t.txt\n"
      "sound-log s.txt\n"
      "fault write 61 31\n"
      "fault any 53\n"
      "final-text f.txt\n"
      "final-screenshot f.png\n"
      "expect-pointer hidden\n"
      "quit\n");
  ASSERT_FALSE(script.error) << script.error->message;
  ASSERT_EQ(script.lines.size(), 19u);
  const auto& keys = script.lines[0].keys;
  // The key line splits on spaces into seven keys; a comma stands for itself.
  ASSERT_EQ(keys.size(), 7u);
  EXPECT_EQ(keys[0].code, '3');
  EXPECT_EQ(keys[1].code, 13);
  // F10 is marked extended and carries code 68; ENTER, ctrl+q and UP give 13, 17 and 72.
  EXPECT_TRUE(keys[2].extended);
  EXPECT_EQ(keys[2].code, 68);
  EXPECT_EQ(keys[3].code, 17);
  EXPECT_EQ(keys[4].code, 72);
  EXPECT_EQ(keys[6].code, ' ');
  // The quotes keep the leading and trailing spaces, so "  Ab " types five keys.
  EXPECT_EQ(script.lines[1].keys.size(), 5u);
  // Record 2 comes from the click line, and "right" leaves leftButton false.
  EXPECT_FALSE(script.lines[2].leftButton);
  EXPECT_DOUBLE_EQ(script.lines[4].seconds, 2.5);
  EXPECT_EQ(script.lines[5].text, "Game Save. ");
  EXPECT_DOUBLE_EQ(script.lines[5].seconds, 30);
  EXPECT_EQ(script.lines[6].text, "Score=");
  // The wait-for without a final number waits 3600 seconds; the quoted one before it took 30.
  EXPECT_DOUBLE_EQ(script.lines[6].seconds, 3600);
  EXPECT_EQ(script.lines[9].command, ScriptCommand::WaitForPixel);
  EXPECT_EQ(script.lines[9].x, 281);
  EXPECT_EQ(script.lines[9].colour, 15);
  EXPECT_DOUBLE_EQ(script.lines[9].seconds, 2);
  EXPECT_EQ(script.lines[13].errorNumber, 61);
  EXPECT_EQ(script.lines[13].count, 31);
  // "any" leaves faultOp empty, so the fault is not limited to one kind of operation.
  EXPECT_FALSE(script.lines[14].faultOp.has_value());
  EXPECT_EQ(script.lines[17].command, ScriptCommand::ExpectPointer);
  EXPECT_FALSE(script.lines[17].leftButton);
}

TEST(Script, BadLinesNameTheirLineNumber) {
  const struct {
    const char* text;
    int line;
  } cases[] = {
      {"key NOPE", 1},           {"\n\nkey", 3},          {"jump 3", 1},
      {"wait soon", 1},          {"click 1", 1},          {"click 1 2 middle", 1},
      {"expect 0 1 x", 1},       {"expect 1 81 x", 1},    {"expect 1 1", 1},
      {"expect-pixel 1 2 16", 1}, {"fault eat 61", 1},    {"fault write 0", 1},
      {"fault write 61 0", 1},   {"screenshot", 1},       {"quit now", 1},
      {"key F11", 1},            {"wait -1", 1},          {"type", 1},
      {"expect-pointer", 1},     {"expect-pointer up", 1},
      {"wait-for-pixel 1 2", 1}, {"wait-for-pixel 1 2 16", 1}, {"wait-for-pixel 1 2 3 soon", 1},
  };
  for (const auto& c : cases) {
    const auto script = parseScript(c.text);
    ASSERT_TRUE(script.error) << c.text;
    EXPECT_EQ(script.error->lineNumber, c.line) << c.text;
  }
}

// A wait may last up to 86400 seconds and a type line may hold up to 1 << 20 characters; anything
// beyond, including inf and 1e300, is refused.
TEST(Script, WaitsLastADayAtMostAndTypedLinesAMegabyte) {
  const std::string megabyte(1 << 20, 'x');
  const struct {
    std::string text;
    bool taken;
  } cases[] = {
      {"wait 86400", true},
      {"wait 86400.5", false},
      {"wait 999999999", false},
      {"wait inf", false},
      {"wait-for 1 1 x 86400", true},
      {"wait-for 1 1 x 86401", false},
      {"wait-for 1 1 \"x\" 1e300", false},
      {"type " + megabyte, true},
      {"type " + megabyte + "x", false},
  };
  for (const auto& c : cases) {
    const auto script = parseScript(c.text);
    // Only the first 30 characters are streamed, so a failing megabyte case does not flood the
    // output.
    EXPECT_EQ(!script.error, c.taken) << c.text.substr(0, 30);
    if (script.error) {
      // Each refusal here names its limit with the words "at most".
      EXPECT_NE(script.error->message.find("at most"), std::string::npos) << script.error->message;
    }
  }
}

}  // namespace
}  // namespace lap
