#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lap::server {

// The value of a query parameter (?game=183&page=2), its escapes undone (one with a broken escape
// as it stands); nothing when it is not there.
std::optional<std::string> queryValue(std::string_view query, std::string_view name);

// A path of the static site as the names to open from its folder, or the status that refuses it:
// 400 for a path with a bad escape or a control byte (NUL included) once unescaped, 404 for one
// that names a dotfile or leaves the folder ("..", "."). A path ending in "/" names its folder's
// index.html.
std::variant<std::vector<std::string>, int> sitePath(std::string_view path);

// The content encodings a client takes (Accept-Encoding), of those the site keeps files for.
struct AcceptedEncodings {
  bool brotli = false;
  bool gzip = false;
};
AcceptedEncodings acceptedEncodings(std::string_view header);

// Whether an If-None-Match header names the entity tag (or is "*"); weak tags compare as strong.
bool namesEntityTag(std::string_view ifNoneMatch, std::string_view tag);

// A time as HTTP writes it ("Sun, 06 Nov 1994 08:49:37 GMT"), and such a date read back.
std::string httpDate(std::time_t time);
std::optional<std::time_t> readHttpDate(std::string_view text);

// The media type of a site file by its name's ending.
std::string siteContentType(std::string_view name);

}  // namespace lap::server
