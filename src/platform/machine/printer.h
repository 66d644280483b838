#pragma once
#include <string>
#include <string_view>

#include "platform/disk/files.h"

namespace lap {

// The printer: lines appended to the printer file.
class Printer {
 public:
  Printer(const FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}
  // One line and its line end; 0 or an error number.
  int printLine(std::string_view text) const {
    std::string line(text);
    line += "\r\n";
    return files_.appendFile(path_, line);
  }

 private:
  const FileSystem& files_;
  std::string path_;
};

}  // namespace lap
