// The HTTP client against a server on 127.0.0.1.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/net/IdHTTP.h"
#include "platform/rtl/Clock.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HttpServer.h"

namespace {

namespace fs = std::filesystem;

class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest()
      : File(fs::temp_directory_path() / ("http_" + std::to_string(getpid()) + ".bin")) {}
  ~HttpClientTest() override { fs::remove(File); }
  TTestHttpServer Server;
  TIdHTTP Http;
  fs::path File;
};

TEST_F(HttpClientTest, GetTextFileAndHead) {
  Server.Set("/a.txt", "版本 V1.3.0\n");
  Http.SetAccept("text/html, */*");
  EXPECT_EQ(Http.Get(Server.BaseUrl() + "/a.txt"), "版本 V1.3.0\n");
  EXPECT_EQ(Http.Response().ResponseCode, 200);
  EXPECT_EQ(Server.Requests().back().Accept, "text/html, */*");

  const std::string body(200000, 'x');
  Server.Set("/big.bin", body);
  std::vector<int64_t> counts;
  Http.OnWork = [&](TObject* sender, TWorkMode mode, int64_t count) {
    EXPECT_EQ(sender, &Http);
    EXPECT_EQ(mode, wmRead);
    counts.push_back(count);
  };
  Http.Get(Server.BaseUrl() + "/big.bin", File.string());
  EXPECT_EQ(ReadFileBytes(File), body);
  ASSERT_FALSE(counts.empty());
  EXPECT_EQ(counts.back(), 200000);
  EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));

  Http.Head(Server.BaseUrl() + "/big.bin");
  EXPECT_EQ(Http.Response().ContentLength, 200000);
  EXPECT_EQ(Server.Requests().back().Method, "HEAD");
}

// A body longer than the limit ends the request before more of it is kept:
// no text comes back and no file stays; a body of exactly the limit arrives.
TEST_F(HttpClientTest, ABodyPastTheLimitIsRefused) {
  Server.Set("/long", std::string(300000, 'x'));
  Server.Set("/exact", std::string(100, 'y'));
  Http.SetMaxBodySize(100);
  EXPECT_THROW(Http.Get(Server.BaseUrl() + "/long"), EIdException);
  EXPECT_THROW(Http.Get(Server.BaseUrl() + "/long", File.string()), EIdException);
  EXPECT_FALSE(fs::exists(File));
  EXPECT_EQ(Http.Get(Server.BaseUrl() + "/exact"), std::string(100, 'y'));
  Http.SetMaxBodySize(0);
  EXPECT_THROW(Http.Get(Server.BaseUrl() + "/exact"), EIdException);
  Http.SetMaxBodySize(-1);
  EXPECT_EQ(Http.Get(Server.BaseUrl() + "/long").size(), 300000u);
}

TEST_F(HttpClientTest, HeadWithoutNumericLength) {
  Server.Set("/odd", TTestHttpServer::TRoute{200, "", "12x", -1});
  Http.Head(Server.BaseUrl() + "/odd");
  EXPECT_EQ(Http.Response().ResponseCode, 200);
  EXPECT_EQ(Http.Response().ContentLength, -1);
}

// Answers that break off or give their length in two ways are refused, as
// text and into a file, and leave no file; a body that just ends with the
// connection arrives whole as far as HTTP can tell, and its size is told.
TEST_F(HttpClientTest, BrokenOffOrAmbiguousAnswersAreRefused) {
  const struct {
    const char* what;
    std::string raw;
  } refused[] = {
      {"body shorter than its length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n01234"},
      {"chunked body cut off",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n01234\r\n5\r\n01"},
      {"header cut off", "HTTP/1.1 200 OK\r\nContent-Le"},
      {"header without its blank line", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n"},
      {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 10\r\n\r\n0123456789"},
      {"length beside chunks",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n"
       "5\r\n01234\r\n0\r\n\r\n"},
      {"interim answer only", "HTTP/1.1 100 Continue\r\n\r\n"},
      {"no HTTP at all", "hello"},
      {"status line without a status", "HTTP/200 OK\nConnection: close\r\n\r\n01234"},
      {"status past 599", "HTTP/1.1 600 X\r\n\r\n01234"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    Server.Set("/r", TTestHttpServer::TRoute{.Raw = c.raw, .RawHead = c.raw});
    EXPECT_THROW(Http.Get(Server.BaseUrl() + "/r"), EIdException);
    EXPECT_THROW(Http.Get(Server.BaseUrl() + "/r", File.string()), EIdException);
    EXPECT_FALSE(fs::exists(File));
  }
  // A HEAD answer cut inside its header is no answer either.
  Server.Set("/h", TTestHttpServer::TRoute{.RawHead = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n"});
  EXPECT_THROW(Http.Head(Server.BaseUrl() + "/h"), EIdException);

  Server.Set("/close", TTestHttpServer::TRoute{.Raw = "HTTP/1.1 200 OK\r\n\r\n01234"});
  EXPECT_EQ(Http.Get(Server.BaseUrl() + "/close"), "01234");
  EXPECT_EQ(Http.Response().ContentLength, -1);
  EXPECT_EQ(Http.Response().BodySize, 5);
  Server.Set("/chunks", TTestHttpServer::TRoute{
                            .Raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                   "5\r\n01234\r\n0\r\n\r\n"});
  Http.Get(Server.BaseUrl() + "/chunks", File.string());
  EXPECT_EQ(ReadFileBytes(File), "01234");
  EXPECT_EQ(Http.Response().BodySize, 5);
}

// Every request asks for the plain bytes, and only an answer that is the
// whole plain body is taken: a coded body (as a proxy may send it, with the
// coded size as its length), a part of the file or another status is refused
// as text, into a file (which is not left) and to HEAD alike.
TEST_F(HttpClientTest, OnlyTheWholePlainBodyIsTaken) {
  const std::string body = "0123456789";
  const auto answer = [&](const std::string& status, const std::string& headers) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: 10\r\n" + headers + "\r\n" + body;
  };
  const struct {
    const char* what;
    std::string raw;
  } refused[] = {
      {"gzip content coding", answer("200 OK", "Content-Encoding: gzip\r\n")},
      {"a coding among others", answer("200 OK", "Content-Encoding: identity, br\r\n")},
      {"coding in other letter case", answer("200 OK", "CONTENT-ENCODING:  GZip \r\n")},
      {"gzip transfer coding",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\na\r\n" + body + "\r\n0\r\n\r\n"},
      {"a part of the file", answer("206 Partial Content", "Content-Range: bytes 0-9/20\r\n")},
      {"a range beside 200", answer("200 OK", "Content-Range: bytes 0-9/20\r\n")},
      {"no content", "HTTP/1.1 204 No Content\r\n\r\n"},
      {"altered by a proxy", answer("203 Non-Authoritative Information", "")},
      {"a redirect without an address", answer("302 Found", "")},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    Server.Set("/r", TTestHttpServer::TRoute{.Raw = c.raw, .RawHead = c.raw});
    EXPECT_THROW(Http.Get(Server.BaseUrl() + "/r"), EIdNotPlainBody);
    EXPECT_THROW(Http.Get(Server.BaseUrl() + "/r", File.string()), EIdNotPlainBody);
    EXPECT_FALSE(fs::exists(File));
    EXPECT_THROW(Http.Head(Server.BaseUrl() + "/r"), EIdNotPlainBody);
  }
  const auto requests = Server.Requests();
  ASSERT_FALSE(requests.empty());
  for (const auto& request : requests) {
    ASSERT_EQ(request.Headers.count("accept-encoding"), 1u) << request.Method;
    EXPECT_EQ(request.Headers.at("accept-encoding"), "identity");
    EXPECT_EQ(request.Headers.count("range"), 0u);
  }
  // "identity" names the plain body.
  Server.Set("/plain",
             TTestHttpServer::TRoute{.Raw = answer("200 OK", "Content-Encoding: identity\r\n")});
  EXPECT_EQ(Http.Get(Server.BaseUrl() + "/plain"), body);
}

// Redirects that lead back round are told as such, not as a server that
// cannot be reached.
TEST_F(HttpClientTest, ARedirectLoopIsToldAsOne) {
  Server.Set("/a", TTestHttpServer::TRoute{.Status = 302, .Headers = "Location: /b\r\n"});
  Server.Set("/b", TTestHttpServer::TRoute{.Status = 301, .Headers = "Location: /a\r\n"});
  EXPECT_THROW(Http.Get(Server.BaseUrl() + "/a"), EIdRedirectLoop);
  EXPECT_THROW(Http.Head(Server.BaseUrl() + "/a"), EIdRedirectLoop);
  // A redirect that leads somewhere is followed.
  Server.Set("/b", "arrived");
  EXPECT_EQ(Http.Get(Server.BaseUrl() + "/a"), "arrived");
}

// A body beyond the limit is refused as too large, not taken for a server
// that cannot be reached, as text and into a file (which does not stay): an
// endless chunked body once the limit is passed (the server's log shows it
// stopped sending soon after), and an announced length of 10 GB at the
// header, before any of the body is waited for (a stalled body would end by
// the read time-out, as a server not reached).
TEST_F(HttpClientTest, ABodyTooLargeIsRefusedAsSuch) {
  using TRoute = TTestHttpServer::TRoute;
  Server.Set("/endless", TRoute{.EndlessChunks = true});
  Server.Set("/huge", TRoute{.Body = "x", .ContentLength = "10737418240", .StallAfter = 0});
  Server.Set("/ping", "pong");
  Http.SetMaxBodySize(int64_t(1) << 20);
  Http.SetReadTimeout(2000);
  for (const char* path : {"/endless", "/huge"}) {
    for (const bool toFile : {false, true}) {
      SCOPED_TRACE(std::string(path) + (toFile ? " into a file" : " as text"));
      Server.ClearRequests();
      const std::string url = Server.BaseUrl() + path;
      EXPECT_THROW(toFile ? Http.Get(url, File.string()) : (void)Http.Get(url), EIdTooLarge);
      EXPECT_FALSE(fs::exists(File));
      // The server answers one connection at a time: once the next request
      // is answered, the log holds what it sent for this one.
      TIdHTTP after;
      EXPECT_EQ(after.Get(Server.BaseUrl() + "/ping"), "pong");
      const std::vector<TTestHttpServer::TRequest> log = Server.Requests();
      ASSERT_EQ(log.size(), 2u);
      EXPECT_LT(log[0].BodySent, 16ll << 20);
    }
  }
}

// A redirect to an address that is no http or https one is refused as such
// and names it; the server saw the one request. Such an address given is
// refused too.
TEST_F(HttpClientTest, AddressesOfOtherKindsAreRefusedGivenOrRedirected) {
  using TRoute = TTestHttpServer::TRoute;
  Server.Set("/file", TRoute{.Status = 302, .Headers = "Location: file:///etc/hostname\r\n"});
  Server.Set("/ftp", TRoute{.Status = 301, .Headers = "Location: ftp://127.0.0.1/x\r\n"});
  const struct {
    const char* Path;
    const char* Target;
  } cases[] = {{"/file", "file:///etc/hostname"}, {"/ftp", "ftp://127.0.0.1/x"}};
  for (const auto& c : cases) {
    for (const bool toFile : {false, true}) {
      SCOPED_TRACE(std::string(c.Path) + (toFile ? " into a file" : " as text"));
      Server.ClearRequests();
      try {
        if (toFile)
          Http.Get(Server.BaseUrl() + c.Path, File.string());
        else
          Http.Get(Server.BaseUrl() + c.Path);
        ADD_FAILURE() << "the redirect was taken";
      } catch (const EIdAddressRefused& e) {
        EXPECT_EQ(e.Target(), c.Target);
        EXPECT_TRUE(e.Redirected());
      } catch (const std::exception& e) {
        ADD_FAILURE() << "refused as another failure: " << e.what();
      }
      EXPECT_FALSE(fs::exists(File));
      EXPECT_EQ(Server.Requests().size(), 1u);
    }
  }
  EXPECT_THROW(Http.Head(Server.BaseUrl() + "/file"), EIdAddressRefused);
  // Such an address given is refused as well, and is not taken for a redirect.
  try {
    Http.Get("file:///etc/hostname");
    ADD_FAILURE() << "a local file was read";
  } catch (const EIdAddressRefused& e) {
    EXPECT_EQ(e.Target(), "file:///etc/hostname");
    EXPECT_FALSE(e.Redirected());
  }
}

TEST_F(HttpClientTest, ErrorsRaiseAndLeaveNoFile) {
  const std::string base = Server.BaseUrl();
  try {
    Http.Get(base + "/missing", File.string());
    FAIL() << "no error for 404";
  } catch (const EIdHTTPProtocolException& e) {
    EXPECT_EQ(e.ErrorCode(), 404);
  }
  EXPECT_FALSE(fs::exists(File));
  EXPECT_THROW(Http.Head(base + "/missing"), EIdHTTPProtocolException);
  EXPECT_THROW(Http.Get("file:///etc/hostname"), EIdException);
  Server.Stop();
  EXPECT_THROW(Http.Get(base + "/a.txt"), EIdException);
}

TEST_F(HttpClientTest, ReadTimeoutEndsStalledTransferAndPumps) {
  TScopedVirtualClock clock;
  const uint32_t start = GetTickCount();
  Server.Set("/stall", TTestHttpServer::TRoute{200, std::string(5000, 'y'), "", 100});
  Http.SetReadTimeout(300);
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_THROW(Http.Get(Server.BaseUrl() + "/stall", File.string()), EIdException);
  const auto waited = std::chrono::steady_clock::now() - begin;
  EXPECT_GE(waited, std::chrono::milliseconds(300));
  EXPECT_LT(waited, std::chrono::seconds(3));
  EXPECT_FALSE(fs::exists(File));
  // The wait pumped the messages (each pump moves the virtual clock on).
  EXPECT_GT(GetTickCount(), start + 10);
}

}  // namespace
