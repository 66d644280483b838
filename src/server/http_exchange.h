#pragma once
#include <unistd.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lap::server {

// A request as the routes read it, whatever HTTP library read it.
struct HttpRequest {
  std::string method;  // GET, HEAD, POST, ...
  std::string path;    // the target up to "?", escapes kept
  std::string query;   // after "?"
  std::string contentType;
  std::string acceptEncoding;
  std::string ifNoneMatch;
  std::string ifModifiedSince;
  std::string body;
  std::string address;  // the client's address, as its requests are counted
};

// An open file, closed with its owner.
class OpenFile {
 public:
  OpenFile() = default;
  explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
  ~OpenFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  OpenFile(OpenFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  OpenFile& operator=(OpenFile&& other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
  }
  int get() const { return descriptor_; }
  int release() { return std::exchange(descriptor_, -1); }
  explicit operator bool() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};

// The answer to a request: a status, headers (the content type among them) and a body, which is
// either the text or, for a file of the site, the file itself.
struct HttpAnswer {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  OpenFile file;
  uint64_t fileSize = 0;

  void header(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }
};

}  // namespace lap::server
