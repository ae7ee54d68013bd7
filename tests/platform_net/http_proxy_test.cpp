// What a proxy server answers in the server's place is told as the proxy's,
// naming the proxy libcurl took from the environment.

#include <gtest/gtest.h>

#include <map>

#include "platform/net/HttpProxy.h"
#include "platform/net/IdHTTP.h"
#include "tests/support/HttpServer.h"
#include "tests/support/ProxyEnvironment.h"

namespace {

TEST(HttpProxyTest, TheProxyIsTheOneLibcurlTakesFromTheEnvironment) {
  const struct {
    const char* What;
    std::map<std::string, std::string> Set;
    const char* Url;
    const char* Proxy;
  } cases[] = {
      {"http_proxy, its login left out",
       {{"http_proxy", "http://ann:secret@proxy.lan:3128"}},
       "http://update.example/v.xml",
       "http://proxy.lan:3128"},
      {"HTTP_PROXY is never read",
       {{"HTTP_PROXY", "proxy.lan:3128"}},
       "http://update.example/",
       ""},
      {"HTTPS_PROXY for https",
       {{"HTTPS_PROXY", "proxy.lan:8080"}},
       "https://update.example/",
       "proxy.lan:8080"},
      {"https_proxy is not for http",
       {{"https_proxy", "proxy.lan:8080"}},
       "http://update.example/",
       ""},
      {"all_proxy for any scheme",
       {{"ALL_PROXY", "http://all.lan:1"}},
       "https://update.example/",
       "http://all.lan:1"},
      {"the scheme's before all_proxy",
       {{"all_proxy", "http://all.lan:1"}, {"https_proxy", "http://tls.lan:2"}},
       "https://update.example/",
       "http://tls.lan:2"},
      {"set but empty: no proxy",
       {{"http_proxy", ""}, {"all_proxy", "http://all.lan:1"}},
       "http://update.example/",
       ""},
      {"no_proxy covers the host below a name",
       {{"http_proxy", "proxy.lan:3128"}, {"no_proxy", "localhost, .Example"}},
       "http://user@update.EXAMPLE:81/v.xml",
       ""},
      {"NO_PROXY covers a network",
       {{"http_proxy", "proxy.lan:3128"}, {"NO_PROXY", "10.0.0.0/8"}},
       "http://10.2.3.4/v.xml",
       ""},
      {"no_proxy names another host",
       {{"http_proxy", "proxy.lan:3128"}, {"no_proxy", "example.com,10.0.0.0/8"}},
       "http://badexample.com/v.xml",
       "proxy.lan:3128"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TProxyEnvironment environment;
    for (const auto& [name, value] : c.Set) environment.Set(name.c_str(), value);
    EXPECT_EQ(ProxyForUrl(c.Url), c.Proxy);
  }
  EXPECT_TRUE(NoProxyCovers(" * ", "any.where"));
  EXPECT_FALSE(NoProxyCovers("", "any.where"));
  EXPECT_FALSE(NoProxyCovers("10.0.0.0/8", "11.0.0.1"));
  EXPECT_TRUE(NoProxyCovers("192.168.1.7", "192.168.1.7"));
  EXPECT_FALSE(IsHttpProxy("socks5h://127.0.0.1:1080"));
  EXPECT_TRUE(IsHttpProxy("proxy.lan:3128"));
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
