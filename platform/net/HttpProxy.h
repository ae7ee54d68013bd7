#pragma once
// The proxy server a request is handed. The client gives libcurl the
// environment's proxy for the address (CURLOPT_PROXY), so libcurl reads no
// proxy variable of its own and the proxy the program names is the one the
// request was handed. Whether the request then went through it (an address
// that "no_proxy" or "NO_PROXY" covers goes direct) libcurl alone decides,
// and the client reads it from the request libcurl sent (IdHTTP.cpp).

#include <string>

// The proxy for the address as the environment writes it, login included;
// empty when none is set. For a scheme it reads "<scheme>_proxy" (in lower
// case; for every scheme but http also in upper case, as "HTTP_PROXY" may be
// set by a web server's request), else "all_proxy" or "ALL_PROXY". A variable
// set but empty counts as not set.
std::string ProxyForUrl(const std::string& url);

// The proxy as written, without the login (name and password) before its
// host: what the program tells of it.
std::string ProxyWithoutLogin(const std::string& proxy);
