#include "platform/net/HttpProxy.h"

#include <arpa/inet.h>

#include <cstdint>
#include <cstdlib>

#include "platform/rtl/NumberText.h"

namespace {

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The variable's value, or nullptr when it is not set at all.
const char* ProxyVariable(const std::string& name) { return std::getenv(name.c_str()); }

// The scheme of an address in lower case ("http" when it names none, as
// libcurl guesses), and its host name without login, port or brackets.
void SplitAddress(const std::string& url, std::string& scheme, std::string& host) {
  const size_t mark = url.find("://");
  scheme = mark == std::string::npos ? "http" : LowerAscii(url.substr(0, mark));
  const size_t start = mark == std::string::npos ? 0 : mark + 3;
  std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  if (!authority.empty() && authority[0] == '[') {
    host = authority.substr(1, authority.find(']') - 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  while (!host.empty() && host.back() == '.') host.pop_back();
  host = LowerAscii(host);
}

// The proxy as written, without the login before its host.
std::string WithoutLogin(const std::string& proxy) {
  const size_t mark = proxy.find("://");
  const size_t start = mark == std::string::npos ? 0 : mark + 3;
  const size_t end = proxy.find('/', start);
  const size_t at = proxy.rfind('@', end == std::string::npos ? std::string::npos : end);
  if (at == std::string::npos || at < start) return proxy;
  return proxy.substr(0, start) + proxy.substr(at + 1);
}

bool ReadIpv4(const std::string& text, uint32_t& address) {
  in_addr parsed{};
  if (inet_pton(AF_INET, text.c_str(), &parsed) != 1) return false;
  address = ntohl(parsed.s_addr);
  return true;
}

// An IPv4 entry of the list: the address itself, or with "/bits" its network.
bool Ipv4EntryCovers(const std::string& entry, uint32_t host) {
  const size_t slash = entry.find('/');
  uint32_t network = 0;
  if (!ReadIpv4(entry.substr(0, slash), network)) return false;
  int bits = 32;
  if (slash != std::string::npos) {
    const std::string count = entry.substr(slash + 1);
    if (count.empty() || count.size() > 2 || !IsAsciiDigit(count[0]) ||
        (count.size() == 2 && !IsAsciiDigit(count[1])))
      return false;
    bits = std::atoi(count.c_str());
    if (bits > 32) return false;
  }
  const uint32_t mask = bits == 0 ? 0 : ~uint32_t(0) << (32 - bits);
  return (network & mask) == (host & mask);
}

bool NameEntryCovers(std::string entry, const std::string& host) {
  if (!entry.empty() && entry.front() == '.') entry.erase(0, 1);
  while (!entry.empty() && entry.back() == '.') entry.pop_back();
  entry = LowerAscii(entry);
  if (entry.empty() || entry.size() > host.size()) return false;
  if (entry.size() == host.size()) return entry == host;
  return host.compare(host.size() - entry.size(), entry.size(), entry) == 0 &&
         host[host.size() - entry.size() - 1] == '.';
}

}  // namespace

bool NoProxyCovers(const std::string& list, const std::string& host) {
  const size_t first = list.find_first_not_of(" \t");
  const size_t last = list.find_last_not_of(" \t");
  if (first == std::string::npos) return false;
  if (list.substr(first, last - first + 1) == "*") return true;
  uint32_t address = 0;
  const bool ipv4 = ReadIpv4(host, address);
  size_t at = 0;
  while (at < list.size()) {
    const size_t start = list.find_first_not_of(", \t", at);
    if (start == std::string::npos) break;
    const size_t end = list.find_first_of(", \t", start);
    const std::string entry = list.substr(start, end - start);
    at = end == std::string::npos ? list.size() : end;
    if (ipv4 ? Ipv4EntryCovers(entry, address) : NameEntryCovers(entry, host)) return true;
  }
  return false;
}

std::string ProxyForUrl(const std::string& url) {
  std::string scheme, host;
  SplitAddress(url, scheme, host);
  const char* noProxy = ProxyVariable("no_proxy");
  if (!noProxy) noProxy = ProxyVariable("NO_PROXY");
  if (noProxy && NoProxyCovers(noProxy, host)) return {};
  const std::string name = scheme + "_proxy";
  const char* proxy = ProxyVariable(name);
  if (!proxy && name != "http_proxy") {
    std::string upper = name;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    proxy = ProxyVariable(upper);
  }
  if (!proxy) proxy = ProxyVariable("all_proxy");
  if (!proxy) proxy = ProxyVariable("ALL_PROXY");
  return proxy ? WithoutLogin(proxy) : std::string();
}

bool IsHttpProxy(const std::string& proxy) {
  const size_t mark = proxy.find("://");
  if (mark == std::string::npos) return true;
  const std::string scheme = LowerAscii(proxy.substr(0, mark));
  return scheme == "http" || scheme == "https";
}
