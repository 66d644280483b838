// Build-time tool: turns the readable help text into "help.ran", its 80-byte records.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "formats/help_records.h"

// Exits 2 on wrong arguments, and 1 when the source cannot be read or help.ran cannot be written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_help_records SOURCE.txt help.ran\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "make_help_records: cannot read " << argv[1] << "\n";
    return 1;
  }
  // Reads the whole source as raw bytes; binary mode keeps line ends as they are for the
  // conversion.
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream out(argv[2], std::ios::binary);
  out << lap::helpRecordsFromSource(source);
  return out ? 0 : 1;
}
