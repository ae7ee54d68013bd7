// The version history: the web site's page, or the program folder's copy.

#include "files/UpdateChecks.h"
#include "platform/net/IdHTTP.h"
#include "platform/rtl/ProgramFolder.h"

void TUpdateChecks::ShowHistory() {
  std::string address = UpdateAddress("HistoryUrl", "/");
  bool reachable = false;
  if (!address.empty()) {
    try {
      TIdHTTP http;
      http.SetConnectTimeout(3000);
      http.SetReadTimeout(3000);
      http.Head(address);
      // Reached only when Head returns without raising; a failure is swallowed because the local
      // page then takes its place.
      reachable = true;
    } catch (const Exception&) {
    }
  }
  // An empty address also ends here, without a request having been made.
  if (!reachable)
    address = ExtractProgramFolder() + "history/" +
              (FHost.IsChinese() ? "index_cn.html" : "index_en.html");
  FHost.OpenOrTell(address);
}
