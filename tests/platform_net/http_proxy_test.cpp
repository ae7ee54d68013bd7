// What a proxy server answers in the server's place is told as the proxy's,
// naming the proxy the request reached.

#include <gtest/gtest.h>

#include <map>

#include "platform/net/HttpProxy.h"
#include "platform/net/IdHTTP.h"
#include "tests/support/HttpServer.h"
#include "tests/support/ProxyEnvironment.h"

namespace {

// Two listeners: one plays the proxy, the other the server, and both answer
// every request with 503. Which of them libcurl reached is the truth: a 503
// of the proxy's is told as the proxy's, naming it without its login, and the
// server's own 503 as the server's. Where libcurl's own rules decide the way
// (no_proxy's odd entries), the row asks only that what is told matches where
// the request went.
TEST(HttpProxyTest, TheProxyToldIsTheOneTheRequestReached) {
  using TRoute = TTestHttpServer::TRoute;
  TTestHttpServer proxy, server;
  const std::string proxyName = proxy.BaseUrl();
  const std::string withLogin = "http://ann:secret@" + proxyName.substr(7);
  const std::string serverHost = server.BaseUrl().substr(7);
  const std::string plain = server.BaseUrl() + "/v.xml";
  const std::string secure = "https://" + serverHost + "/v.xml";
  const std::string named =
      "http://localhost:" + serverHost.substr(serverHost.find(':') + 1) + "/v.xml";
  const TRoute busy{.Status = 503, .Body = "busy"};
  server.Set("/v.xml", busy);
  proxy.Set(plain, busy);
  proxy.Set(named, busy);
  proxy.Set(serverHost, busy);  // CONNECT, for the https address
  enum TWay { Proxy, Server, Either };
  const struct {
    const char* What;
    std::map<std::string, std::string> Set;
    const std::string& Url;
    TWay Way;
  } cases[] = {
      {"http_proxy", {{"http_proxy", withLogin}}, plain, Proxy},
      {"no variable", {}, plain, Server},
      {"HTTP_PROXY is never read", {{"HTTP_PROXY", withLogin}}, plain, Server},
      {"https_proxy is not for http", {{"https_proxy", withLogin}}, plain, Server},
      {"HTTPS_PROXY for https", {{"HTTPS_PROXY", withLogin}}, secure, Proxy},
      {"ALL_PROXY for any scheme", {{"ALL_PROXY", withLogin}}, secure, Proxy},
      {"the scheme's before all_proxy",
       {{"all_proxy", "http://127.0.0.1:1"}, {"http_proxy", withLogin}},
       plain,
       Proxy},
      {"http_proxy set but empty", {{"http_proxy", ""}, {"all_proxy", withLogin}}, plain, Proxy},
      {"https_proxy set but empty",
       {{"https_proxy", ""}, {"HTTPS_PROXY", withLogin}},
       secure,
       Proxy},
      {"no_proxy names the host",
       {{"http_proxy", withLogin}, {"no_proxy", "127.0.0.1"}},
       plain,
       Server},
      {"NO_PROXY covers the network",
       {{"http_proxy", withLogin}, {"NO_PROXY", "127.0.0.0/8"}},
       plain,
       Server},
      {"no_proxy names another host",
       {{"http_proxy", withLogin}, {"no_proxy", "example.com,10.0.0.0/8"}},
       plain,
       Proxy},
      {"no_proxy * for https", {{"https_proxy", withLogin}, {"no_proxy", "*"}}, secure, Server},
      {"no_proxy set but empty",
       {{"http_proxy", withLogin}, {"no_proxy", ""}, {"NO_PROXY", "127.0.0.1"}},
       plain,
       Either},
      {"no_proxy 0.0.0.0/0", {{"http_proxy", withLogin}, {"no_proxy", "0.0.0.0/0"}}, plain, Either},
      {"no_proxy bits with trailing bytes",
       {{"http_proxy", withLogin}, {"no_proxy", "127.0.0.1/8x"}},
       plain,
       Either},
      {"no_proxy bits for https",
       {{"https_proxy", withLogin}, {"no_proxy", "127.0.0.1/8x"}},
       secure,
       Either},
      {"no_proxy names the host by name",
       {{"http_proxy", withLogin}, {"no_proxy", "localhost"}},
       named,
       Server},
      {"no_proxy name ending in two dots",
       {{"http_proxy", withLogin}, {"no_proxy", "localhost.."}},
       named,
       Either},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TProxyEnvironment environment;
    for (const auto& [name, value] : c.Set) environment.Set(name.c_str(), value);
    proxy.ClearRequests();
    server.ClearRequests();
    TIdHTTP http;
    http.SetReadTimeout(3000);
    std::string told;
    try {
      http.Get(c.Url);
      ADD_FAILURE() << "the answer was taken";
    } catch (const EIdProxyRefused& e) {
      told = e.Proxy();
      EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);
    } catch (const std::exception&) {
    }
    const bool reachedProxy = !proxy.Requests().empty();
    EXPECT_EQ(told, reachedProxy ? proxyName : "");
    if (c.Way != Either) {
      EXPECT_EQ(reachedProxy, c.Way == Proxy);
    }
    // A plain address reaches exactly one of them.
    if (c.Url != secure) {
      EXPECT_NE(reachedProxy, !server.Requests().empty());
    }
  }
}

// The test's server plays the proxy: a plain address is asked of it whole, an
// https address by CONNECT to its host and port.
TEST(HttpProxyTest, WhatTheProxyAnsweredIsToldAsTheProxys) {
  using TRoute = TTestHttpServer::TRoute;
  TTestHttpServer proxy;
  const std::string proxyName = proxy.BaseUrl();
  const std::string withLogin = "http://ann:secret@" + proxyName.substr(7);
  const struct {
    const char* What;
    const char* Variable;
    const char* Url;
    const char* Asked;  // what the proxy is asked for
    int Status;
    bool Proxys;
  } cases[] = {
      {"a login asked for", "http_proxy", "http://update.example/v.xml",
       "http://update.example/v.xml", 407, true},
      {"no way to the server", "http_proxy", "http://update.example/v.xml",
       "http://update.example/v.xml", 502, true},
      {"the server unreachable", "http_proxy", "http://update.example/v.xml",
       "http://update.example/v.xml", 503, true},
      {"no answer in time", "http_proxy", "http://update.example/v.xml",
       "http://update.example/v.xml", 504, true},
      {"the server's own refusal passed on", "http_proxy", "http://update.example/v.xml",
       "http://update.example/v.xml", 404, false},
      {"a login asked for the tunnel", "https_proxy", "https://update.example/v.xml",
       "update.example:443", 407, true},
      {"the tunnel forbidden", "https_proxy", "https://update.example/v.xml", "update.example:443",
       403, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TProxyEnvironment environment;
    environment.Set(c.Variable, withLogin);
    proxy.Set(c.Asked, TRoute{.Status = c.Status, .Body = "proxy page"});
    proxy.ClearRequests();
    TIdHTTP http;
    http.SetReadTimeout(3000);
    try {
      http.Get(c.Url);
      ADD_FAILURE() << "the answer was taken";
    } catch (const EIdProxyRefused& e) {
      EXPECT_TRUE(c.Proxys);
      EXPECT_EQ(e.ErrorCode(), c.Status);
      EXPECT_EQ(e.Proxy(), proxyName);
      EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);
    } catch (const EIdHTTPProtocolException& e) {
      EXPECT_FALSE(c.Proxys);
      EXPECT_EQ(e.ErrorCode(), c.Status);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "told as another failure: " << e.what();
    }
    ASSERT_EQ(proxy.Requests().size(), 1u);
    EXPECT_EQ(proxy.Requests()[0].Path, c.Asked);
  }
  // An address no_proxy covers goes direct, past the proxy.
  TTestHttpServer server;
  server.Set("/v.xml", "direct");
  TProxyEnvironment environment;
  environment.Set("http_proxy", proxyName);
  environment.Set("no_proxy", "127.0.0.1");
  proxy.ClearRequests();
  EXPECT_EQ(TIdHTTP().Get(server.BaseUrl() + "/v.xml"), "direct");
  EXPECT_TRUE(proxy.Requests().empty());
}

}  // namespace
