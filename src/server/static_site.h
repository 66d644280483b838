#pragma once
#include <string>

#include "server/http_exchange.h"

namespace lap::server {

// The folder served at / (the web page). Only its regular files are served, found name by name
// from the folder without following a link, so nothing outside it is reached; dotfiles are not
// served. A file kept beside its compressed forms (NAME.br, NAME.gz, no older than NAME) goes out
// in the form the client takes. Every file has an entity tag and its time, and is to be checked
// again before it is used from a cache ("no-cache"): the page's service worker keeps its own
// versioned copies, and a file changed on the server is never taken as it was.
class StaticSite {
 public:
  // Throws std::runtime_error when the folder cannot be opened.
  explicit StaticSite(const std::string& folder);
  ~StaticSite();
  StaticSite(const StaticSite&) = delete;
  StaticSite& operator=(const StaticSite&) = delete;

  // A GET or HEAD of the path.
  HttpAnswer answer(const HttpRequest& request) const;

 private:
  int folder_;
};

}  // namespace lap::server
