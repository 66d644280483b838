// What the server makes of what is sent to it: names, bodies, query values, deals, days, the
// rate limit, the connections counted, the failures logged, the site's paths and headers, and
// the command line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "game/game_of_the_day.h"
#include "random_games.h"
#include "server/api_json.h"
#include "server/connection_counts.h"
#include "server/day.h"
#include "server/deal_key.h"
#include "server/failure_log.h"
#include "server/http_target.h"
#include "server/options.h"
#include "server/player_name.h"
#include "server/rate_limiter.h"
#include "server/submission.h"

namespace lap::server {
namespace {

TEST(PlayerName, FollowsTheHallOfFameRules) {
  struct Case {
    const char* sent;
    const char* kept;  // nullptr: refused
  };
  // Names are trimmed, upper-cased and cut to 12 characters; control characters and characters the
  // game cannot show are refused.
  const Case cases[] = {
      {"ann", "ANN"},
      {"  Ann Lee  ", "ANN LEE"},
      {"abcdefghijklmnop", "ABCDEFGHIJKL"},
      {"abcdefghijk mno", "ABCDEFGHIJK"},  // cut to 12, the blank that ends it dropped
      {"J\xC3\xBCrgen", "J\xC3\xBCRGEN"},  // ü has a CP437 form and stays as typed
      {"\xE2\x95\x94\xE2\x95\x97", "\xE2\x95\x94\xE2\x95\x97"},  // box drawing is on the game's screen
      {"", nullptr},
      {"   ", nullptr},
      {"a\tb", nullptr},
      {"a\nb", nullptr},
      {"a\x7F", nullptr},
      {"\xC2\x85", nullptr},                // a C1 control
      {"\xF0\x9F\x98\x80", nullptr},        // an emoji: not on the game's screen
      {"\xE2\x98\xBA", nullptr},            // shown for byte 1, a control byte in the score file
      {"<script>", "<SCRIPT>"},             // kept as text: the page escapes what it shows
  };
  for (const Case& test : cases) {
    // Checked holds either the kept name or a Refused.
    const Checked<std::string> name = hallOfFameName(test.sent);
    if (test.kept == nullptr) {
      EXPECT_TRUE(std::holds_alternative<Refused>(name)) << test.sent;
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(name)) << test.sent << ": " << std::get<Refused>(name).reason;
      EXPECT_EQ(std::get<std::string>(name), test.kept);
    }
  }
}

TEST(Submission, TakesANameAndAProvedGameAndSaysWhyNot) {
  // RandomPlay defaults: seed 1, no passes, 66 moves, no take-backs.
  const std::string game = gameText(183, randomGame(183, RandomPlay{}));
  const auto body = [](const nlohmann::json& json) { return json.dump(); };
  struct Case {
    const char* what;
    std::string body;
    int status;  // 0: taken
  };
  // A malformed request gets 400, and a well-formed one whose values are unacceptable gets 422.
  // The extra "other" field does not stop a good game.
  const Case cases[] = {
      {"a good game", body({{"name", "ann"}, {"game", game}, {"other", 1}}), 0},
      {"not JSON", "{\"name\": ", 400},
      {"not an object", body(nlohmann::json::array({"ann", game})), 400},
      {"no name", body({{"game", game}}), 400},
      {"a name that is a number", body({{"name", 7}, {"game", game}}), 400},
      {"no game", body({{"name", "ann"}}), 400},
      {"bytes that are not UTF-8", "{\"name\": \"\xFF\", \"game\": \"\"}", 400},
      {"an empty name", body({{"name", ""}, {"game", game}}), 422},
      {"a game that is not Latin-1", body({{"name", "ann"}, {"game", game + "\xE2\x82\xAC"}}), 422},
      {"a game that does not prove", body({{"name", "ann"}, {"game", game.substr(0, 500)}}), 422},
  };
  for (const Case& test : cases) {
    const auto read = readSubmission(test.body);
    if (test.status == 0) {
      ASSERT_TRUE(std::holds_alternative<Submission>(read)) << test.what << ": " << std::get<SubmissionError>(read).reason;
      // The name comes back upper-cased, as hallOfFameName keeps it.
      EXPECT_EQ(std::get<Submission>(read).name, "ANN");
      EXPECT_EQ(std::get<Submission>(read).game.gameNumber, 183);
    } else {
      ASSERT_TRUE(std::holds_alternative<SubmissionError>(read)) << test.what;
      EXPECT_EQ(std::get<SubmissionError>(read).status, test.status) << test.what;
    }
  }
}

TEST(Submission, ReadsTheGameAsLatin1) {
  // Latin-1 characters in the text (here in the labels, which the proof does not read) are bytes
  // 128-255, so the game proves as it would from the file.
  std::string game = gameText(183, randomGame(183, RandomPlay{}));
  // "=Timer setting" is 14 characters long. The JSON carries é as UTF-8, and the submission must
  // still be taken.
  game.replace(game.find("=Timer setting"), 14, "=Timer s\xC3\xA9tting");
  const auto read = readSubmission(nlohmann::json{{"name", "ann"}, {"game", game}}.dump());
  EXPECT_TRUE(std::holds_alternative<Submission>(read));
}

TEST(ApiJson, ShowsNumbersAsTheGameShowsThem) {
  // The boolean among the five values does not appear in the output. Keys come out in alphabetical
  // order, as nlohmann::json keeps object keys sorted.
  EXPECT_EQ(storedJson({12, true, 3, 17602, 3}), R"({"id":12,"rank":3,"score":17602,"zavevos":3})");
  // A missing par is written as null, and 1.1f is shown as 1.1.
  EXPECT_EQ(todayJson(1.1f, "2027-01-01", std::nullopt), R"({"date":"2027-01-01","game":1.1,"par":null})");
  // Whole floats such as 183 and 250000 are written without a decimal point.
  EXPECT_EQ(todayJson(183, "2027-01-01", 250000.0f), R"({"date":"2027-01-01","game":183,"par":250000})");
  // The tuple's values land under the keys rank 1, id 9, name, score 500, zavevos 2, game -7 and
  // date.
  EXPECT_EQ(hallJson({{1, 9, "ANN", 500, 2, -7, "2027-01-01"}}),
            R"({"entries":[{"date":"2027-01-01","game":-7,"id":9,"name":"ANN","rank":1,"score":500,"zavevos":2}]})");
  EXPECT_EQ(errorJson("bad \"x\""), R"({"error":"bad \"x\""})");
}

TEST(ApiJson, ReadsQueryNumbers) {
  EXPECT_EQ(queryGameNumber("183"), 183.0f);
  EXPECT_EQ(queryGameNumber("1.1"), 1.1f);
  EXPECT_EQ(queryGameNumber("-5"), -5.0f);
  // Refused: empty, zero, non-numbers, 1e99 (beyond float range), trailing characters and nan.
  for (const char* bad : {"", "0", "abc", "1e99", "12x", "nan"}) EXPECT_FALSE(queryGameNumber(bad)) << bad;
  EXPECT_EQ(queryWholeNumber("3", 10), 3);
  // With the limit 10, only whole numbers 1 to 10 are taken, and an overflowing number is refused.
  for (const char* bad : {"", "0", "-1", "11", "1.5", "99999999999999999999"})
    EXPECT_FALSE(queryWholeNumber(bad, 10)) << bad;
}

TEST(GameOfTheDay, IsOneNumberADayAndEveryNumberOnceACycle) {
  const Day first = *parseDay("2027-01-01");
  std::set<float> seen;
  for (int day = 0; day < 32000; ++day) {
    const float game = gameOfTheDay(Day{std::chrono::sys_days(first) + std::chrono::days(day)});
    // The game of each day must be a whole number from 1 to 32000.
    EXPECT_TRUE(game >= 1 && game <= 32000 && game == static_cast<int>(game)) << game;
    seen.insert(game);
  }
  // 32000 distinct games over 32000 days means each number appears exactly once.
  EXPECT_EQ(seen.size(), 32000u);
  EXPECT_EQ(gameOfTheDay(first), gameOfTheDay(*parseDay("2027-01-01")));
  EXPECT_NE(gameOfTheDay(first), gameOfTheDay(*parseDay("2027-01-02")));
}

TEST(GameOfTheDay, ReadsAndWritesDates) {
  // 2028 is a leap year, so its February 29 reads back unchanged, while 2027-02-29 is refused
  // below.
  EXPECT_EQ(dayText(*parseDay("2028-02-29")), "2028-02-29");
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-01", "27-01-01", "2027/01/01", "2027-01-01x", ""})
    EXPECT_FALSE(parseDay(bad)) << bad;
}

TEST(RateLimiter, LetsAMinutesGamesThroughThenOneAsTheyCome) {
  RateLimiter limiter(30);
  // A fixed time point keeps the test independent of the real clock.
  const auto start = RateLimiter::Clock::time_point{} + std::chrono::hours(1);
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(limiter.wait("192.0.2.1", start)) << i;
  // At 30 games a minute, one game comes free every 60 / 30 = 2 seconds, so the 31st must wait 2.
  EXPECT_EQ(limiter.wait("192.0.2.1", start), 2);
  EXPECT_FALSE(limiter.wait("192.0.2.2", start)) << "another address has its own allowance";
  EXPECT_FALSE(limiter.wait("192.0.2.1", start + std::chrono::seconds(2)));
  // The single game freed after 2 seconds is used, so the next one waits again.
  EXPECT_TRUE(limiter.wait("192.0.2.1", start + std::chrono::seconds(2)));
  // A long idle time gives no more than a minute's games at once.
  const auto later = start + std::chrono::minutes(5);
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(limiter.wait("192.0.2.1", later)) << i;
  // After five idle minutes only 30 pass; the allowance is capped at a minute's games.
  EXPECT_TRUE(limiter.wait("192.0.2.1", later));

  // A limit of 0 lets every game through.
  RateLimiter none(0);
  for (int i = 0; i < 1000; ++i) EXPECT_FALSE(none.wait("192.0.2.1", start));
}

TEST(RateLimiter, CountsAnIpv6BlockAsOne) {
  // IPv6 addresses are keyed by their first four groups as a /64 block, and an IPv4-mapped address
  // by its plain IPv4 form.
  EXPECT_EQ(rateKey("2001:db8:1:2:3:4:5:6"), "2001:db8:1:2::/64");
  EXPECT_EQ(rateKey("2001:db8:1:2::9"), rateKey("2001:db8:1:2:ffff::1"));
  EXPECT_EQ(rateKey("::ffff:192.0.2.7"), "192.0.2.7");
  EXPECT_EQ(rateKey("192.0.2.7"), "192.0.2.7");
}

TEST(DealKey, IsOneForTheNumbersThatDealTheSameStones) {
  // Twins whose single-precision seeds are the same, and numbers whose seeds differ.
  for (const auto& [one, other] : {std::pair{17.0f, 1114111.0f}, std::pair{1438.0f, 178552.0f}}) {
    // The assertion first confirms that both numbers deal the same stones.
    ASSERT_EQ(numberedGame(one).deal(), numberedGame(other).deal());
    EXPECT_EQ(dealKey(one), dealKey(other)) << one << " and " << other;
  }
  EXPECT_GT(dealKey(17), 0);
  EXPECT_NE(dealKey(17), dealKey(18));
  EXPECT_NE(dealKey(17), dealKey(17.5f));
  // 0.5 and 1e30 both deal repeatably, so fractions and very large numbers are accepted.
  EXPECT_TRUE(dealsRepeatably(1) && dealsRepeatably(0.5f) && dealsRepeatably(1e30f));
  for (const float number : {0.0f, -1.0f, -17.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()})
    EXPECT_FALSE(dealsRepeatably(number)) << number;
}

TEST(ConnectionCounts, BoundsEachAddressAndAll) {
  // From the cases below: at most 3 connections in all and 2 from one address.
  ConnectionCounts counts(3, 2);
  using Opened = ConnectionCounts::Opened;
  EXPECT_EQ(counts.open("a", true), Opened::Yes);
  EXPECT_EQ(counts.open("a", true), Opened::Yes);
  EXPECT_EQ(counts.open("a", true), Opened::TooManyFromAddress);
  // The proxy's connection counts toward the total, which makes 3 and refuses "b".
  EXPECT_EQ(counts.open("proxy", false), Opened::Yes) << "a proxy's connections are not bounded by address";
  EXPECT_EQ(counts.open("b", true), Opened::TooManyInAll);
  counts.close("a", true);
  EXPECT_EQ(counts.open("b", true), Opened::Yes);
  // open() with no arguments returns how many are open: two from "a" after one closed, the proxy,
  // and "b".
  EXPECT_EQ(counts.open(), 3u);
}

TEST(FailureLog, WritesAnOutageInAFewLinesWithItsCount) {
  std::vector<std::string> lines;
  FailureLog log(std::chrono::seconds(10), [&](const std::string& line) { lines.push_back(line); });
  const auto start = FailureLog::Clock::time_point{};
  // A success with no failures before it writes nothing.
  log.succeeded();
  EXPECT_TRUE(lines.empty());
  // Failures come at seconds 0 to 24. The first is written at once, failures 1-10 give the line at
  // second 10, failures 11-20 give the line at 20, and the 4 at seconds 21-24 are reported on the
  // next success.
  for (int second = 0; second < 25; ++second) log.failed("no commit", start + std::chrono::seconds(second));
  log.succeeded();
  // The second success writes nothing more.
  log.succeeded();
  EXPECT_EQ(lines, (std::vector<std::string>{"no commit", "no commit (10 failures since the last line)",
                                             "no commit (10 failures since the last line)",
                                             "the database answers again (4 more failures before)"}));
}

TEST(HttpTarget, ReadsQueryValues) {
  EXPECT_EQ(queryValue("game=183&page=2", "page"), "2");
  EXPECT_EQ(queryValue("game=1%2E5", "game"), "1.5");
  // Percent escapes are decoded and + becomes a blank.
  EXPECT_EQ(queryValue("name=a+b", "name"), "a b");
  EXPECT_EQ(queryValue("page=%ZZ", "page"), "%ZZ") << "a broken escape stays, to be refused as a value";
  // Keys must match whole: "pages" does not match "page".
  EXPECT_EQ(queryValue("pages=2", "page"), std::nullopt);
  EXPECT_EQ(queryValue("", "page"), std::nullopt);
}

TEST(HttpTarget, ConfinesSitePathsToTheFolder) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* path;
    // Either the path's segments in the site folder or an HTTP status.
    std::variant<Names, int> found;
  };
  // Empty segments are dropped, and a trailing slash or the root adds index.html. A "..", raw or
  // escaped, and names that start with a dot give 404. NUL, newline, DEL, a cut escape or a path
  // without its leading slash give 400.
  const Case cases[] = {
      {"/", Names{"index.html"}},
      {"/lapidora.wasm", Names{"lapidora.wasm"}},
      {"/a//b/", Names{"a", "b", "index.html"}},
      {"/a%20b.txt", Names{"a b.txt"}},
      {"/../etc/passwd", 404},
      {"/a/%2E%2E/b", 404},
      {"/.git/config", 404},
      {"/.well-known/x", 404},
      {"/index.html%00.wasm", 400},
      {"/a%0Ab", 400},
      {"/a%7F", 400},
      {"/a%2", 400},
      {"relative", 400},
  };
  for (const Case& test : cases) EXPECT_EQ(sitePath(test.path), test.found) << test.path;
}

TEST(HttpTarget, ReadsTheHeadersOfCaching) {
  struct Case {
    const char* header;
    bool brotli;
    bool gzip;
  };
  // q=0 removes an encoding, names are case-insensitive, and * grants both unless a later entry
  // takes one back. An empty header or identity alone grants neither.
  const Case encodings[] = {{"gzip, deflate, br", true, true}, {"gzip;q=0.5", false, true}, {"br;q=0, gzip", false, true},
                            {"GZIP", false, true},              {"*", true, true},           {"*, br;q=0", false, true},
                            {"", false, false},                 {"identity", false, false}};
  for (const Case& test : encodings) {
    const AcceptedEncodings accepted = acceptedEncodings(test.header);
    EXPECT_EQ(accepted.brotli, test.brotli) << test.header;
    EXPECT_EQ(accepted.gzip, test.gzip) << test.header;
  }
  EXPECT_TRUE(namesEntityTag("\"a\", \"b-gzip\"", "\"b-gzip\""));
  EXPECT_TRUE(namesEntityTag("W/\"b\"", "\"b\""));
  EXPECT_TRUE(namesEntityTag("*", "\"b\""));
  // The tag must match in full, so "b" does not match "b-gzip".
  EXPECT_FALSE(namesEntityTag("\"b\"", "\"b-gzip\""));
  // 784111777 seconds after the Unix epoch is this date; reading it back must give the same
  // number.
  EXPECT_EQ(httpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(readHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), 784111777);
  // Only the comma-and-space form is read; the older dashed form and an unknown month are refused.
  EXPECT_EQ(readHttpDate("Sunday, 06-Nov-94 08:49:37 GMT"), std::nullopt);
  EXPECT_EQ(readHttpDate("Sun, 06 Foo 1994 08:49:37 GMT"), std::nullopt);
  EXPECT_EQ(siteContentType("lapidora.wasm"), "application/wasm");
  // An unknown extension is served as generic bytes.
  EXPECT_EQ(siteContentType("x.unknown"), "application/octet-stream");
}

TEST(ServerOptions, ReadsTheCommandLine) {
  // The bracketed IPv6 host splits from port 0. --rate-limit, --par-nodes and --read-limit set
  // gamesPerMinute, parPositions and readsPerMinute.
  const auto options = std::get<ServerOptions>(parseServerOptions(
      {"--db", "x.db", "--listen", "[::1]:0", "--site", "site", "--threads", "8", "--rate-limit", "0", "--par-nodes",
       "5000", "--date", "2027-03-04", "--read-limit", "60", "--proxy", "::1"}));
  EXPECT_EQ(options.database, "x.db");
  EXPECT_EQ(options.host, "::1");
  EXPECT_EQ(options.port, 0);
  EXPECT_EQ(options.threads, 8);
  EXPECT_EQ(options.gamesPerMinute, 0);
  EXPECT_EQ(options.parPositions, 5000u);
  EXPECT_EQ(options.readsPerMinute, 60);
  EXPECT_EQ(options.proxy, "::1");
  EXPECT_EQ(dayText(*options.date), "2027-03-04");
  // Only --db is required; the host and port default as checked below.
  const auto defaults = std::get<ServerOptions>(parseServerOptions({"--db", "postgresql://h/db"}));
  EXPECT_EQ(defaults.host, "127.0.0.1") << "only this machine unless told";
  EXPECT_EQ(defaults.port, 8080);
  // --help is taken alone, without --db.
  EXPECT_TRUE(std::get<ServerOptions>(parseServerOptions({"--help"})).help);
  // Refused: no arguments, a missing or empty database, a listen value without a host, port 70000,
  // zero threads, a negative read limit, a proxy that is no address, an impossible date and an
  // unknown option.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--db"},
      {"--db", ""},
      {"--db", "x", "--listen", "8080"},
      {"--db", "x", "--listen", "h:70000"},
      {"--db", "x", "--threads", "0"},
      {"--db", "x", "--read-limit", "-1"},
      {"--db", "x", "--proxy", "proxy.example"},
      {"--db", "x", "--date", "2027-02-30"},
      {"--db", "x", "--verbose", "1"},
  };
  for (const auto& arguments : bad)
    EXPECT_TRUE(std::holds_alternative<Refused>(parseServerOptions(arguments))) << ::testing::PrintToString(arguments);
}

}  // namespace
}  // namespace lap::server
