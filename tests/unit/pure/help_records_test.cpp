/*
 * Checks the help viewer's 80-byte records: how one record splits into styled segments, how keys
 * move the top record, and how source text becomes records. A first byte of 2 or 3 marks the line
 * up to the first byte 1; in a line without that mark, byte 1 is plain text. In both marked cases
 * the segment texts total 80 columns.
 */
#include "formats/help_records.h"

#include <gtest/gtest.h>

namespace lap {
namespace {

TEST(HelpRecords, HighlightEndsAtTheFirstByteOne) {
  std::string record = std::string("\x02 Rules\x01 of the game");
  record.resize(80, ' ');
  const auto segments = helpRecordSegments(record);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].text, " Rules");
  EXPECT_EQ(segments[0].style, HelpStyle::Marked2);
  EXPECT_EQ(segments[1].text.substr(0, 12), " of the game");
  EXPECT_EQ(segments[1].style, HelpStyle::Normal);
  // The marker bytes leave the text, yet the two segments still fill 80 columns.
  EXPECT_EQ(segments[0].text.size() + segments[1].text.size(), 80u);
}

TEST(HelpRecords, MarkedLinesWithoutByteOneAndPlainLines) {
  std::string marked = "\x03Title";
  marked.resize(80, ' ');
  const auto three = helpRecordSegments(marked);
  ASSERT_EQ(three.size(), 2u);
  EXPECT_EQ(three[0].style, HelpStyle::Marked3);
  EXPECT_EQ(three[0].text.size(), 79u);
  // With no byte 1, the marked segment covers the 79 bytes after the mark, and a blank fills the
  // 80th column.
  EXPECT_EQ(three[1].text, " ");
  std::string plain = "a\x01 b";
  plain.resize(80, ' ');
  const auto normal = helpRecordSegments(plain);
  ASSERT_EQ(normal.size(), 1u);
  EXPECT_EQ(normal[0].text, plain);
}

TEST(HelpRecords, PagingOfA47RecordFile) {
  const long long n = 47;
  // With 47 records the top record goes no lower than 24, so PgDn, End and ENTER all stop there.
  EXPECT_EQ(helpTopAfterKey(81, 1, n), 24);   // PgDn
  EXPECT_EQ(helpTopAfterKey(79, 1, n), 24);   // End
  EXPECT_EQ(helpTopAfterKey(81, 24, n), 24);  // PgDn at the end: nothing
  EXPECT_EQ(helpTopAfterKey(13, 1, n), 24);  // ENTER pages forward
  EXPECT_EQ(helpTopAfterKey(73, 24, n), 1);   // PgUp
  EXPECT_EQ(helpTopAfterKey(80, 1, n), 2);    // Down
  EXPECT_EQ(helpTopAfterKey(72, 1, n), 1);    // Up at the top: other key rule, top 1
  EXPECT_EQ(helpTopAfterKey(71, 24, n), 1);   // Home
  // Pages hold 22 records: tops 1 to 22 are page 1, tops 23 to 44 are page 2, and 47 is on page 3.
  for (auto [top, page] : {std::pair{1LL, 1LL}, {22LL, 1LL}, {23LL, 2LL}, {24LL, 2LL}, {47LL, 3LL}})
    EXPECT_EQ(helpPageNumber(top), page) << top;
}

TEST(HelpRecords, OtherKeysJumpAndTopNeverGoesBelowOne) {
  // Where an other key lands depends on the current top, as these three tops in a file of 200
  // records show.
  EXPECT_EQ(helpTopAfterKey('A', 10, 200), 1);
  EXPECT_EQ(helpTopAfterKey('A', 30, 200), 177);
  EXPECT_EQ(helpTopAfterKey('A', 190, 200), 190);
  EXPECT_EQ(helpTopAfterKey(79, 1, 5), 1);  // End in a short file
  EXPECT_EQ(helpTopAfterKey(81, 1, 5), 1);
  // Asking for a record past the end gives 80 zero bytes.
  EXPECT_EQ(helpRecord("abc", 2), std::string(80, '\0'));
  EXPECT_EQ(helpRecord("abc", 0).substr(0, 3), "abc");
}

TEST(HelpRecords, SourceBecomesRecords) {
  const std::string records = helpRecordsFromSource("## Rules| of the game\nplain line\n### Title\n");
  ASSERT_EQ(records.size(), 240u);
  // "## " becomes byte 2, "### " becomes byte 3, and "|" becomes byte 1; each source line is
  // padded to 80 bytes, so three lines make 240.
  EXPECT_EQ(records.substr(0, 8), "\x02Rules\x01 ");
  EXPECT_EQ(records.substr(80, 10), "plain line");
  EXPECT_EQ(records[160], '\x03');
}

}  // namespace
}  // namespace lap
