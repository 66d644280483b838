/*
 * Serves a GET or HEAD from the site folder opened once at construction. Each path is walked name
 * by name with openat and O_NOFOLLOW, and a folder is served as its index.html. A .br or .gz form
 * no older than the file is sent when the client accepts it. The entity tag is built from the
 * file's size and time; a matching If-None-Match, or failing it If-Modified-Since, gives 304 with
 * no body.
 */
#include "server/static_site.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <variant>

#include "server/http_answers.h"
#include "server/http_target.h"

namespace lap::server {

namespace {

constexpr const char* kCacheControl = "no-cache";

// Opens a name in a folder without following a link; nothing when it is not there or is one.
OpenFile openBeneath(int folder, const std::string& name, int flags) {
  // O_NOFOLLOW fails the open on a link; O_NONBLOCK, passed for files, keeps a FIFO from blocking
  // before fstat turns it away.
  return OpenFile(::openat(folder, name.c_str(), flags | O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
}

struct Found {
  OpenFile file;
  struct stat status {};
};

// A regular file of the folder, opened, with its status; a folder's index.html for a folder.
std::optional<Found> openRegular(int folder, const std::string& name, bool folderTakesIndex) {
  Found found{openBeneath(folder, name, O_NONBLOCK), {}};
  if (!found.file || ::fstat(found.file.get(), &found.status) != 0) return std::nullopt;
  // One level only: index.html is sought with folderTakesIndex false, so an index.html that is a
  // folder is refused.
  if (S_ISDIR(found.status.st_mode) && folderTakesIndex) return openRegular(found.file.get(), "index.html", false);
  if (!S_ISREG(found.status.st_mode)) return std::nullopt;
  return found;
}

std::string entityTag(const struct stat& status, const char* encoding) {
  char tag[96];
  // Size, then modification time in nanoseconds, both in hex, then the encoding: 0x1a2b bytes at 1
  // s 5 ns in brotli give "1a2b-3b9aca05-br", so each form has its own tag.
  std::snprintf(tag, sizeof tag, "\"%llx-%llx%s%s\"", static_cast<unsigned long long>(status.st_size),
                static_cast<unsigned long long>(status.st_mtim.tv_sec) * 1000000000ull +
                    static_cast<unsigned long long>(status.st_mtim.tv_nsec),
                encoding[0] != '\0' ? "-" : "", encoding);
  return tag;
}

bool notOlder(const struct stat& form, const struct stat& original) {
  return form.st_mtim.tv_sec > original.st_mtim.tv_sec ||
         (form.st_mtim.tv_sec == original.st_mtim.tv_sec && form.st_mtim.tv_nsec >= original.st_mtim.tv_nsec);
}

}  // namespace

StaticSite::StaticSite(const std::string& folder)
    : folder_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (folder_ < 0) throw std::runtime_error("--site " + folder + " is not a folder that can be read");
}

StaticSite::~StaticSite() { ::close(folder_); }

HttpAnswer StaticSite::answer(const HttpRequest& request) const {
  const auto path = sitePath(request.path);
  if (const int* status = std::get_if<int>(&path))
    return refusalAnswer(*status, *status == 400 ? "the path is not one a file can have" : "no such page", false);
  const auto& names = std::get<std::vector<std::string>>(path);
  // The folders on the way, each opened from the one before without following a link.
  OpenFile folder(::dup(folder_));
  for (size_t i = 0; i + 1 < names.size() && folder; ++i) folder = openBeneath(folder.get(), names[i], O_DIRECTORY);
  std::optional<Found> original = folder ? openRegular(folder.get(), names.back(), true) : std::nullopt;
  if (!original) return refusalAnswer(404, "no such page", false);
  // An index.html found for a folder is in that folder, where its compressed forms are too.
  std::string name = names.back();
  // Reopened as a folder only when the last name is one, so index.html's compressed forms are
  // sought beside it and its type comes from index.html.
  if (OpenFile inner = openBeneath(folder.get(), name, O_DIRECTORY)) {
    folder = std::move(inner);
    name = "index.html";
  }

  HttpAnswer answer;
  answer.header("Content-Type", siteContentType(name));
  answer.header("Cache-Control", kCacheControl);
  answer.header("Last-Modified", httpDate(original->status.st_mtim.tv_sec));
  const AcceptedEncodings accepted = acceptedEncodings(request.acceptEncoding);
  const char* encoding = "";
  std::optional<Found> chosen;
  bool compressedForms = false;
  // .br is tried before .gz, so brotli wins when both are accepted; a form older than the file is
  // skipped.
  for (const auto& [suffix, coding, taken] : {std::tuple{".br", "br", accepted.brotli}, std::tuple{".gz", "gzip", accepted.gzip}}) {
    std::optional<Found> form = openRegular(folder.get(), name + suffix, false);
    if (!form || !notOlder(form->status, original->status)) continue;
    compressedForms = true;
    if (taken && !chosen) {
      chosen = std::move(form);
      encoding = coding;
    }
  }
  // Set when any usable form exists, even one this client refuses, since another Accept-Encoding
  // gets another body.
  if (compressedForms) answer.header("Vary", "Accept-Encoding");
  const std::string tag = entityTag(original->status, encoding);
  answer.header("ETag", tag);
  const auto since = readHttpDate(request.ifModifiedSince);
  // If-None-Match, when present, decides alone; dates compare in whole seconds, as HTTP dates
  // carry no more.
  const bool unchanged = !request.ifNoneMatch.empty() ? namesEntityTag(request.ifNoneMatch, tag)
                                                      : since && original->status.st_mtim.tv_sec <= *since;
  if (unchanged) {
    answer.status = 304;
    return answer;
  }
  Found& sent = chosen ? *chosen : *original;
  if (chosen) answer.header("Content-Encoding", encoding);
  answer.fileSize = static_cast<uint64_t>(sent.status.st_size);
  answer.file = std::move(sent.file);
  return answer;
}

}  // namespace lap::server
