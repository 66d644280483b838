/*
 * Serves HTTP/1.1 with Boost.Asio and Beast. State holds the io_context, which kNetworkThreads
 * threads run, the acceptor, the per-address connection counts and a pool of workers. accept asks
 * the counts about each new socket, then starts a Session, refuses it with a 429, or closes it. A
 * Session reads one request at a time under timers, turns it into an HttpRequest, runs the handler
 * on a worker and races that answer against a patience timer that sends a 503; whichever settles
 * first is written. After the write the session waits for the next request, lingers, or closes,
 * and its destructor gives back its count once the last handler holding it is gone.
 */
#include "server/http_server.h"

#include <sys/resource.h>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include "server/connection_counts.h"
#include "server/http_answers.h"
#include "server/rate_limiter.h"

namespace lap::server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

// run() starts one thread fewer than this and runs io on its calling thread too.
constexpr int kNetworkThreads = 2;
constexpr size_t kReadChunk = 4096;
// The write timeout grows a second for each whole 16 KB: a 100 KB answer gets limits.write plus 6
// seconds (102400 / 16384 = 6).
constexpr uint64_t kWriteRate = 16 * 1024;  // bytes a second a slow reader is given
constexpr auto kLinger = std::chrono::seconds(1);
constexpr size_t kDrainChunk = 64 * 1024;
constexpr auto kAcceptPause = std::chrono::milliseconds(100);
constexpr rlim_t kFilesKept = 256;  // for the databases, the site's files and the rest

// As many connections as the process may open files for, less what it needs besides; the limit
// of open files is raised to the most the system allows first.
size_t mostConnections() {
  // If the limit cannot be read, 1024 - 256 = 768 connections are assumed.
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024 - kFilesKept;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  // An unlimited limit is taken as 1 << 20 files. Under 512 files, half go to connections: 300
  // gives 150, while 1024 gives 1024 - 256 = 768.
  const rlim_t files = limit.rlim_cur == RLIM_INFINITY ? 1 << 20 : limit.rlim_cur;
  return static_cast<size_t>(files > 2 * kFilesKept ? files - kFilesKept : files / 2);
}

// An address as text, an IPv4 address mapped into IPv6 as the IPv4 address.
std::string addressText(const net::ip::address& address) {
  // An IPv4 client on a dual-stack socket is thus counted under the same text as on an IPv4
  // socket, and it matches a proxy address written in IPv4 form.
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    return net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6()).to_string();
  return address.to_string();
}

// The address a reverse proxy says it forwards for: the last of X-Forwarded-For.
std::optional<std::string> forwardedFor(std::string_view header) {
  // Takes the text after the last comma, or the whole header when there is no comma, trimmed of
  // blanks. If it does not parse as an address, nullopt is returned and the caller keeps the
  // proxy's own address.
  const size_t comma = header.rfind(',');
  std::string_view last = comma == std::string_view::npos ? header : header.substr(comma + 1);
  while (!last.empty() && last.front() == ' ') last.remove_prefix(1);
  while (!last.empty() && last.back() == ' ') last.remove_suffix(1);
  beast::error_code error;
  const auto address = net::ip::make_address(std::string(last), error);
  if (error) return std::nullopt;
  return addressText(address);
}

bool isParseError(const beast::error_code& error) {
  // Any error in Beast's HTTP error category counts, end_of_stream and partial_message among them,
  // which is why onRequest excludes those two itself.
  return error.category() == beast::error_code(http::error::bad_target).category();
}

}  // namespace

struct HttpServer::State {
  // mostConnections() runs here, so building the State also raises the process's limit of open
  // files.
  State(ConnectionLimits limitsGiven, int workerCount, Handler handlerGiven)
      : limits(std::move(limitsGiven)),
        handler(std::move(handlerGiven)),
        counts(mostConnections(), limits.connectionsPerAddress),
        workers(static_cast<size_t>(workerCount)) {}

  void accept();

  ConnectionLimits limits;
  Handler handler;
  ConnectionCounts counts;
  // Destroyed in the reverse order: the workers first, then the connections the context holds,
  // which give back their counts.
  net::io_context io;
  tcp::acceptor acceptor{io};
  net::steady_timer acceptPause{io};
  net::thread_pool workers;
};

namespace {

// One connection: requests read one after the other, each answered before the next is read.
class Session : public std::enable_shared_from_this<Session> {
 public:
  // The buffer's limit fits a whole request plus one read chunk; filling it yields
  // buffer_overflow, which onRequest answers with 413. Only the proxy's connections are unbounded,
  // and only sessions counted at accept give a count back.
  Session(HttpServer::State& server, tcp::socket socket, std::string peer, bool counted)
      : server_(server),
        limits_(server.limits),
        stream_(std::move(socket)),
        buffer_(limits_.largestHead + limits_.largestBody + kReadChunk),
        patience_(stream_.get_executor()),
        peer_(std::move(peer)),
        bounded_(peer_ != limits_.proxy),
        counted_(counted) {}
  ~Session() {
    if (counted_) server_.counts.close(rateKey(peer_), bounded_);
  }

  void start() { waitForRequest(); }

  // Answers at once and closes: the connection is one too many.
  void refuse(HttpAnswer answer) { refuseWhileReading(std::move(answer)); }

 private:
  void waitForRequest() {
    // Bytes already buffered, such as a pipelined request read with the one before, are parsed at
    // once, with no wait and no idle timer.
    if (buffer_.size() > 0) return readRequest();
    stream_.expires_after(limits_.idle);
    // The idle timer covers the wait for the first byte only; the request timer starts in
    // readRequest once something has arrived.
    stream_.async_read_some(buffer_.prepare(kReadChunk), [self = shared_from_this()](beast::error_code error, size_t read) {
      if (error) return self->close();
      self->buffer_.commit(read);
      self->readRequest();
    });
  }

  // The head, then the body, both within the request's time.
  void readRequest() {
    // A fresh parser for each request, with the size limits set before anything is read.
    parser_.emplace();
    parser_->header_limit(static_cast<uint32_t>(limits_.largestHead));
    parser_->body_limit(limits_.largestBody);
    // One expiry covers head, the 100 Continue and body together; sendContinue and readBody do not
    // reset it.
    stream_.expires_after(limits_.request);
    http::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, size_t) {
      if (error) return self->onRequest(error);
      if (beast::iequals(self->parser_->get()[http::field::expect], "100-continue")) return self->sendContinue();
      self->readBody();
    });
  }

  // A client that asks before it sends its body (curl does) is told to go on.
  void sendContinue() {
    // 11 is HTTP/1.1, the version every response here is sent with.
    auto going = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
    http::async_write(stream_, *going, [self = shared_from_this(), going](beast::error_code error, size_t) {
      if (error) return self->close();
      self->readBody();
    });
  }

  void readBody() {
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, size_t) { self->onRequest(error); });
  }

  void onRequest(const beast::error_code& error) {
    // Reset first so that a refused or failed request never keeps the connection alive or is
    // answered as a HEAD.
    keepAlive_ = false;
    head_ = false;
    if (error == http::error::body_limit || error == http::error::buffer_overflow)
      return refuseWhileReading(
          refusalAnswer(413, "the body is larger than " + std::to_string(limits_.largestBody / 1024) + " KB", true));
    if (error == http::error::header_limit)
      return refuseWhileReading(refusalAnswer(
          431, "the request's head is larger than " + std::to_string(limits_.largestHead / 1024) + " KB", true));
    // end_of_stream and partial_message mean the client closed or stopped mid-request, so they are
    // left to the plain close below.
    if (error && isParseError(error) && error != http::error::end_of_stream && error != http::error::partial_message)
      return refuseWhileReading(refusalAnswer(400, "the request is not one of HTTP/1.1", true));
    if (error) return close();  // the client went, or took too long

    http::request<http::string_body>& message = parser_->get();
    HttpRequest request;
    request.method = std::string(message.method_string());
    // The path keeps its %XX escapes; the routes and sitePath undo them.
    const std::string_view target(message.target().data(), message.target().size());
    const size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
    const auto field = [&](http::field name) { return std::string(message[name]); };
    request.contentType = field(http::field::content_type);
    request.acceptEncoding = field(http::field::accept_encoding);
    request.ifNoneMatch = field(http::field::if_none_match);
    request.ifModifiedSince = field(http::field::if_modified_since);
    request.body = std::move(message.body());
    request.address = peer_;
    // X-Forwarded-For is read only on connections from the proxy's address; on any other
    // connection the header is ignored.
    if (!bounded_)
      if (const auto forwarded = forwardedFor(std::string_view(message["X-Forwarded-For"]))) request.address = *forwarded;
    // requests_ counts answered requests: with a limit of 1000, the 1000th request makes
    // ++requests_ equal 1000, so it is answered with the connection set to close.
    keepAlive_ = message.keep_alive() && ++requests_ < limits_.requestsPerConnection;
    head_ = message.method() == http::verb::head;
    answerLater(std::move(request));
  }

  // The request goes to a worker; whichever comes first, its answer or the end of the patience
  // (a 503), is sent.
  void answerLater(HttpRequest request) {
    // The flag is shared by the timer and the worker's answer; exchange(true) lets only the first
    // of them send.
    auto settled = std::make_shared<std::atomic<bool>>(false);
    patience_.expires_after(limits_.answer);
    patience_.async_wait([self = shared_from_this(), settled](beast::error_code error) {
      // A cancelled wait, as after the answer was sent or on close, has an error and sends
      // nothing.
      if (error || settled->exchange(true)) return;
      self->send(unavailableAnswer("the Hall of Fame is busy: try again later"));
    });
    net::post(server_.workers, [self = shared_from_this(), settled, request = std::move(request)]() mutable {
      // If the 503 has already been sent, the handler is not run at all.
      if (settled->load()) return;
      HttpAnswer answer = self->answered(request);
      // The answer goes back to the connection's strand, so send and the stream are used from that
      // strand only and never from a worker thread.
      net::post(self->stream_.get_executor(), [self, settled, answer = std::move(answer)]() mutable {
        if (settled->exchange(true)) return;
        self->patience_.cancel();
        self->send(std::move(answer));
      });
    });
  }

  // An answer to a request not read to its end: the client may still be sending, so the
  // connection reads what comes for a moment after the answer before it closes.
  void refuseWhileReading(HttpAnswer answer) {
    keepAlive_ = false;
    // lingering_ sends the write's completion to closeGently instead of a plain close.
    lingering_ = true;
    send(std::move(answer));
  }

  HttpAnswer answered(const HttpRequest& request) {
    // Any std::exception from the handler becomes a 500, as JSON for /api/ paths and as text
    // otherwise, and is logged to stderr.
    try {
      return server_.handler(request);
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "lapidora-server: %s\n", failure.what());
      return refusalAnswer(500, "the server failed on this request", request.path.starts_with("/api/"));
    }
  }

  void send(HttpAnswer answer) {
    const auto status = static_cast<http::status>(answer.status);
    const auto withHeaders = [&](auto& response) {
      for (const auto& [name, value] : answer.headers) response.set(name, value);
      response.set("X-Content-Type-Options", "nosniff");
      response.keep_alive(keepAlive_);
    };
    // HEAD and 304 answers carry no body; a HEAD still states the Content-Length the GET would
    // have, while a 304 states none.
    if (head_ || answer.status == 304) {
      auto response = std::make_shared<http::response<http::empty_body>>(status, 11);
      withHeaders(*response);
      if (answer.status != 304) response->content_length(answer.file ? answer.fileSize : answer.body.size());
      return write(response, 0);
    }
    if (answer.file) {
      beast::error_code error;
      beast::file file;
      // The descriptor leaves OpenFile here, so the beast::file now owns it and the answer no
      // longer closes it.
      file.native_handle(answer.file.release());
      auto response = std::make_shared<http::response<http::file_body>>(status, 11);
      response->body().reset(std::move(file), error);
      if (error) return close();
      withHeaders(*response);
      response->prepare_payload();
      return write(response, answer.fileSize);
    }
    auto response = std::make_shared<http::response<http::string_body>>(status, 11);
    withHeaders(*response);
    response->body() = std::move(answer.body);
    response->prepare_payload();
    write(response, response->body().size());
  }

  template <class Response>
  void write(std::shared_ptr<Response> response, uint64_t size) {
    // size is the body's length, used only to extend the timeout; header-only answers pass 0 and
    // get limits.write alone.
    stream_.expires_after(limits_.write + std::chrono::seconds(size / kWriteRate));
    http::async_write(stream_, *response, [self = shared_from_this(), response](beast::error_code error, size_t) {
      if (error) return self->close();
      // Kept alive, the session waits for its next request; a refusal lingers; anything else
      // closes.
      if (self->keepAlive_) return self->waitForRequest();
      if (self->lingering_) return self->closeGently();
      self->close();
    });
  }

  // Stops sending, then reads what the client still sends for a moment before closing, so that
  // it reads the answer rather than a reset (which unread data would make the close send).
  void closeGently() {
    beast::error_code ignored;
    // Only the sending side is shut, so the client sees the end of the answer while this side
    // still reads.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.expires_after(kLinger);
    // Reads are thrown away until the client closes or kLinger runs out; either one ends in an
    // error and a close.
    drained_.resize(kDrainChunk);
    drain();
  }

  void drain() {
    stream_.async_read_some(net::buffer(drained_), [self = shared_from_this()](beast::error_code error, size_t) {
      if (error) return self->close();
      self->drain();
    });
  }

  void close() {
    // Cancelling the patience timer lets its pending handler finish and drop its reference to the
    // session.
    patience_.cancel();
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
  }

  HttpServer::State& server_;
  const ConnectionLimits& limits_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  net::steady_timer patience_;
  std::string peer_;
  bool bounded_;
  bool counted_;
  size_t requests_ = 0;
  bool keepAlive_ = false;
  bool head_ = false;
  bool lingering_ = false;
  std::vector<char> drained_;  // what a closing connection still sends, thrown away
};

}  // namespace

void HttpServer::State::accept() {
  // Each connection gets its own strand, so one session's handlers never run at the same time on
  // the two network threads.
  acceptor.async_accept(net::make_strand(io), [this](beast::error_code error, tcp::socket socket) {
    // Once the acceptor is closed, accepting stops and is not started again.
    if (!acceptor.is_open()) return;
    if (error) {
      // Out of files, or the like: accepting again in a moment rather than at once.
      acceptPause.expires_after(kAcceptPause);
      acceptPause.async_wait([this](beast::error_code waited) {
        if (!waited) accept();
      });
      return;
    }
    beast::error_code ignored;
    const auto endpoint = socket.remote_endpoint(ignored);
    // If the peer's address cannot be read, the socket is dropped unanswered when it goes out of
    // scope.
    if (!ignored) {
      socket.set_option(tcp::no_delay(true), ignored);
      const std::string peer = addressText(endpoint.address());
      // The proxy's connections are opened unbounded, so many clients behind it do not share one
      // address's limit.
      switch (counts.open(rateKey(peer), peer != limits.proxy)) {
        case ConnectionCounts::Opened::Yes:
          std::make_shared<Session>(*this, std::move(socket), peer, true)->start();
          break;
        case ConnectionCounts::Opened::TooManyFromAddress:
          // counted is false here, so this session gives no count back when it ends.
          std::make_shared<Session>(*this, std::move(socket), peer, false)
              ->refuse(refusalAnswer(429, "too many connections from this address", true));
          break;
        case ConnectionCounts::Opened::TooManyInAll:
          // Over the total, the socket is closed without any answer, so no file is spent on a
          // session.
          socket.close(ignored);
          break;
      }
    }
    // The next accept is armed whatever became of this one.
    accept();
  });
}

HttpServer::HttpServer(ConnectionLimits limits, int workers, Handler handler)
    : state_(std::make_shared<State>(std::move(limits), workers, std::move(handler))) {}

HttpServer::~HttpServer() {
  // Stopping io and joining the workers runs before the State is released, so no worker still runs
  // the handler afterwards.
  state_->io.stop();
  state_->workers.stop();
  state_->workers.join();
}

int HttpServer::listen(const std::string& host, int port, std::string& error) {
  beast::error_code failure;
  tcp::resolver resolver(state_->io);
  // passive with a numeric service allows a wildcard host and needs a number for the port; only
  // the first address found is used.
  const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service,
                                      failure);
  if (failure || found.empty()) {
    error = "cannot find the address " + host + (failure ? ": " + failure.message() : "");
    return -1;
  }
  const tcp::endpoint endpoint = found.begin()->endpoint();
  tcp::acceptor& acceptor = state_->acceptor;
  acceptor.open(endpoint.protocol(), failure);
  if (!failure) acceptor.set_option(net::socket_base::reuse_address(true), failure);
  if (!failure) acceptor.bind(endpoint, failure);
  if (!failure) acceptor.listen(1024, failure);
  if (failure) {
    error = "cannot listen on " + host + " port " + std::to_string(port) + ": " + failure.message();
    return -1;
  }
  // The port really bound, which differs from the port asked for when that port is 0.
  return acceptor.local_endpoint().port();
}

void HttpServer::run() {
  state_->accept();
  std::vector<std::thread> threads;
  // io.run returns once stop() is called; the extra threads are joined after the calling thread's
  // run returns.
  for (int i = 1; i < kNetworkThreads; ++i) threads.emplace_back([this] { state_->io.run(); });
  state_->io.run();
  for (std::thread& thread : threads) thread.join();
}

// Stops only the network threads; the workers are stopped and joined in the destructor.
void HttpServer::stop() { state_->io.stop(); }

}  // namespace lap::server
