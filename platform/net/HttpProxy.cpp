/*
 * Picks a request's proxy from the environment and strips the login from a proxy address for
 * display. Nothing is cached: each ProxyForUrl call reads the variables afresh and returns its own
 * copy of the value.
 */
#include "platform/net/HttpProxy.h"

#include <cstdlib>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The variable's value, or nullptr when it is not set or empty.
const char* ProxyVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value && *value ? value : nullptr;
}

// The scheme of an address in lower case; "http" when it names none.
std::string SchemeOf(const std::string& url) {
  const size_t mark = url.find("://");
  return mark == std::string::npos ? "http" : AsciiLowerCase(url.substr(0, mark));
}

}  // namespace

std::string ProxyForUrl(const std::string& url) {
  const std::string name = SchemeOf(url) + "_proxy";
  const char* proxy = ProxyVariable(name);
  // An https address tries "https_proxy", "HTTPS_PROXY", "all_proxy", then "ALL_PROXY"; the first
  // non-empty one wins.
  if (!proxy && name != "http_proxy") {
    std::string upper = name;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    proxy = ProxyVariable(upper);
  }
  if (!proxy) proxy = ProxyVariable("all_proxy");
  if (!proxy) proxy = ProxyVariable("ALL_PROXY");
  return proxy ? proxy : std::string();
}

std::string ProxyWithoutLogin(const std::string& proxy) {
  const size_t mark = proxy.find("://");
  const size_t start = mark == std::string::npos ? 0 : mark + 3;
  const size_t end = proxy.find('/', start);
  const size_t at = proxy.rfind('@', end == std::string::npos ? std::string::npos : end);
  if (at == std::string::npos || at < start) return proxy;
  return proxy.substr(0, start) + proxy.substr(at + 1);
}
