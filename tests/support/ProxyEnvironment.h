#pragma once
// The proxy variables of the environment that libcurl reads, all unset for
// the life of the object unless a test sets them, and restored at its end.

#include <cstdlib>
#include <map>
#include <string>

class TProxyEnvironment {
 public:
  TProxyEnvironment() {
    for (const char* name : kNames) {
      if (const char* value = std::getenv(name)) FSaved[name] = value;
      unsetenv(name);
    }
  }
  ~TProxyEnvironment() {
    for (const char* name : kNames) {
      const auto saved = FSaved.find(name);
      if (saved == FSaved.end())
        unsetenv(name);
      else
        setenv(name, saved->second.c_str(), 1);
    }
  }
  TProxyEnvironment(const TProxyEnvironment&) = delete;
  TProxyEnvironment& operator=(const TProxyEnvironment&) = delete;
  void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

 private:
  static constexpr const char* kNames[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                           "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};
  std::map<std::string, std::string> FSaved;
};
