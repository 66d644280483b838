/*
 * Writes a directory listing of saved games. isListedName filters the given files by name, and
 * formatSavedGameListing prints one line for each file it keeps, counting the files and summing
 * their sizes for the closing summary line.
 */
#include "formats/dir_listing.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace lap {

namespace {

bool isListedName(const std::string& name) {
  // Five to twelve characters leave a stem of 1 to 8 characters before the four-character
  // extension, which is matched in any case.
  if (name.size() < 5 || name.size() > 12) return false;
  std::string extension = name.substr(name.size() - 4);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension != ".lpd") return false;
  const std::string stem = name.substr(0, name.size() - 4);
  // The names a save can make: dots inside, none in front.
  return stem.front() != '.' && std::all_of(stem.begin(), stem.end(), [](unsigned char c) {
    return c > ' ' && c < 127 && c != '/' && c != '\\';
  });
}

}  // namespace

std::string formatSavedGameListing(const std::vector<ListedFile>& files, const std::string& date,
                                   const std::string& time) {
  std::string out = " Volume in drive C is LAPIDORA\r\n Directory of C:\\LAPIDORA\r\n\r\n";
  int count = 0;
  long long total = 0;
  // "mm-dd-yyyy" and "hh:mm:ss" become the listing's "mm-dd-yy" and "hh:mm".
  const std::string shortDate = date.size() >= 10 ? date.substr(0, 6) + date.substr(8, 2) : date;
  const std::string shortTime = time.substr(0, 5);
  for (const auto& file : files) {
    if (!isListedName(file.name)) continue;
    // The stem goes out in capitals, left-aligned in eight columns: "game.lpd" prints as "GAME
    // LPD".
    std::string stem = file.name.substr(0, file.name.size() - 4);
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    char line[96];
    std::snprintf(line, sizeof line, "%-8s LPD %9lld %s  %s\r\n", stem.c_str(), file.bytes,
                  shortDate.c_str(), shortTime.c_str());
    out += line;
    ++count;
    total += file.bytes;
  }
  char summary[96];
  // Count and total cover only the listed files, not every file given.
  std::snprintf(summary, sizeof summary, "%9d file(s) %14lld bytes\r\n", count, total);
  return out + summary;
}

}  // namespace lap
