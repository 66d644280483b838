/*
 * Keeps the help text as fixed 80-byte CP437 records and pages through them. helpRecordsFromSource
 * builds the record string, helpRecord cuts one record out by its number, helpRecordSegments
 * splits a record into styled pieces, and helpTopAfterKey and helpPageNumber move and number the
 * view.
 */
#include "formats/help_records.h"

#include <algorithm>

#include "formats/cp437.h"
#include "formats/lines.h"

namespace lap {

std::vector<HelpSegment> helpRecordSegments(std::string_view record) {
  std::string bytes(record.substr(0, kHelpRecordLength));
  bytes.resize(kHelpRecordLength, '\0');
  const unsigned char marker = static_cast<unsigned char>(bytes[0]);
  // An unmarked record is shown whole, all 80 bytes, as one normal segment.
  if (marker != 2 && marker != 3) return {{bytes, HelpStyle::Normal}};
  const HelpStyle style = marker == 2 ? HelpStyle::Marked2 : HelpStyle::Marked3;
  const std::string rest = bytes.substr(1);
  const size_t end = rest.find('\x01');
  if (end == std::string::npos) return {{rest, style}, {" ", HelpStyle::Normal}};
  std::string after = rest.substr(end + 1);
  // The marker and byte 1 are not shown, so the normal part is padded to keep the row 80 wide:
  // with a 4-byte highlight, the rest is padded to 76.
  after.resize(kHelpRecordLength - end, ' ');
  return {{rest.substr(0, end), style}, {after, HelpStyle::Normal}};
}

std::string helpRecord(std::string_view file, long long n) {
  if (n < 1) n = 1;
  const long long start = (n - 1) * kHelpRecordLength;
  std::string record(kHelpRecordLength, '\0');
  if (start < static_cast<long long>(file.size())) {
    // A short last record is filled out with zero bytes: in a 100-byte file, record 2 is the last
    // 20 bytes and then 60 zeros.
    const auto available = std::min<long long>(kHelpRecordLength, static_cast<long long>(file.size()) - start);
    std::copy_n(file.data() + start, available, record.begin());
  }
  return record;
}

bool isPagingCode(int code) {
  using namespace viewerCode;
  return code == kPageUp || code == kPageDown || code == kEnter || code == kHome || code == kEnd || code == kUp ||
         code == kDown;
}

long long helpTopAfterKey(int code, long long top, long long records) {
  using namespace viewerCode;
  const long long lastTop = std::max(1LL, records - kHelpPageStep);
  if (code == kPageUp && top > kHelpPageStep) return top - kHelpPageStep;
  // With 100 records, PageDown and Enter move the top from 1 to 24, and they move it only while it
  // is below 77.
  if ((code == kPageDown || code == kEnter) && top < records - kHelpPageStep) return top + kHelpPageStep;
  if (code == kHome) return 1;
  if (code == kEnd) return lastTop;
  if (code == kUp && top > 1) return top - 1;
  if (code == kDown && top < records - 1) return top + 1;
  // A key that moved nothing puts a top below 23 back at 1, as PageUp does from top 10.
  if (top < kHelpPageStep) return 1;
  if (top < records - kHelpPageStep) return lastTop;
  return top;
}

// Top 1 shows page 1, and top 24 shows page 2.
long long helpPageNumber(long long top) { return (top + kHelpPageStep) / kHelpPageStep; }

std::string helpRecordsFromSource(std::string_view source) {
  std::string records;
  for (const std::string& line : splitLines(source)) {
    std::string record;
    if (line.rfind("### ", 0) == 0 || line.rfind("## ", 0) == 0) {
      const bool three = line.rfind("### ", 0) == 0;
      std::string text = utf8ToCp437(line.substr(three ? 4 : 3));
      std::replace(text.begin(), text.end(), '|', '\x01');
      record = std::string(1, three ? '\x03' : '\x02') + text;
    } else {
      record = utf8ToCp437(line);
    }
    // Records are joined with no separator, so record n starts at byte (n - 1) * 80, which is
    // where helpRecord reads it.
    record.resize(kHelpRecordLength, ' ');
    records += record;
  }
  return records;
}

}  // namespace lap
