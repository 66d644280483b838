#pragma once
#include <string>
#include <vector>

namespace lap {

struct ListedFile {
  std::string name;
  long long bytes = 0;
};

// The listing of saved games as the original's "dir *.lpd" wrote it: heading lines, one line per
// file with the name in capitals in columns 1-8 and "LPD" in columns 10-12, and a summary line.
// Only names of the form NAME.lpd (1 to 8 characters, any case) are listed; the date and time
// are those of the listing. Lines end with CR LF.
std::string formatSavedGameListing(const std::vector<ListedFile>& files, const std::string& date,
                                   const std::string& time);

}  // namespace lap
