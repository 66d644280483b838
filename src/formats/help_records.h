#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace lap {

constexpr int kHelpRecordLength = 80;
constexpr int kHelpPageRows = 24;
constexpr int kHelpPageStep = 23;

enum class HelpStyle { Normal, Marked2, Marked3 };

struct HelpSegment {
  std::string text;
  HelpStyle style;
};

// How one 80-byte record shows on its row: a first byte 2 or 3 marks a highlighted line (the
// marker is not shown) whose highlight ends at the first byte 1; the rest of the row is normal.
std::vector<HelpSegment> helpRecordSegments(std::string_view record);

// Record n (from 1) of the file; records past the end read as 80 zero bytes.
std::string helpRecord(std::string_view file, long long n);

// The viewer compares key codes only, as the original did: the code of a character or the scan
// code of an extended key, so the letters with the codes of its keys ("H" is 72, the Up key's
// scan code) act as those keys do.
namespace viewerCode {
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPageUp = 73;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPageDown = 81;
}  // namespace viewerCode

// Whether a key code is one of the viewer's paging keys (the page is shown again for it).
bool isPagingCode(int code);

// The top record after a key code, for a file of the given number of records; the top record is
// never below 1. Returns the same top when the key changes nothing.
long long helpTopAfterKey(int code, long long top, long long records);

// The page number the status line shows.
long long helpPageNumber(long long top);

// Turns the readable source of the help text into its records: a line starting with "## " is a
// style-2 heading, "### " a style-3 one; "|" inside a heading ends its highlight; lines are cut
// or padded to 80 bytes. The source is UTF-8; the records are CP437.
std::string helpRecordsFromSource(std::string_view source);

}  // namespace lap
