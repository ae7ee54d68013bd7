#pragma once
// Which proxy server an HTTP request goes through. libcurl takes it from the
// environment; these rules are libcurl's, so the program can name the proxy
// that answered in its place.

#include <string>

// The proxy libcurl uses for the address, as the environment writes it but
// without a login (name and password); empty when the request goes direct.
// For a scheme it reads "<scheme>_proxy" (in lower case; for every scheme but
// http also in upper case, as "HTTP_PROXY" may be set by a web server's
// request), else "all_proxy" or "ALL_PROXY". A variable that is set but empty
// means no proxy. A host that "no_proxy" (or "NO_PROXY") covers goes direct.
std::string ProxyForUrl(const std::string& url);

// Whether a "no_proxy" list covers the host: "*" alone covers every host;
// else the names, separated by commas or spaces, each cover that host (letter
// case aside, a leading or trailing "." ignored) and the hosts below it
// ("example.com" covers "a.example.com"); an IPv4 address covers itself, and
// with "/bits" the addresses of its network.
bool NoProxyCovers(const std::string& list, const std::string& host);

// Whether the proxy speaks HTTP (no scheme, "http://" or "https://"), so
// that an HTTP answer may come from it; a SOCKS proxy only relays bytes.
bool IsHttpProxy(const std::string& proxy);
