#include "platform/vcl/DesktopLanguage.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/vcl/Dialogs.h"

namespace {

int& Depth() {
  static int depth = 0;
  return depth;
}

// Makes the translations look again at LANGUAGE: they keep what they found
// until the text domain is set.
void ForgetTranslations() {
  if (const char* domain = textdomain(nullptr)) textdomain(std::string(domain).c_str());
}

// The "C" locale's messages ignore LANGUAGE: they are the untranslated texts.
bool PlainMessages() {
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  return !messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0;
}

}  // namespace

TDesktopLanguage::TDesktopLanguage(const std::string& Language) {
  const std::string language = Language.empty() ? DialogTexts().Language : Language;
  if (Depth()++ > 0 || language.empty()) return;
  FChanged = true;
  if (const char* before = std::getenv("LANGUAGE")) FLanguage = before;
  ::setenv("LANGUAGE", language.c_str(), 1);
  if (PlainMessages() && language != "en") {
    FMessages = std::setlocale(LC_MESSAGES, nullptr) ? std::setlocale(LC_MESSAGES, nullptr) : "C";
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) FMessages.clear();
  }
  ForgetTranslations();
}

TDesktopLanguage::~TDesktopLanguage() {
  --Depth();
  if (!FChanged) return;
  // Empty where it was not set, which the translations take as not set: the
  // variable keeps its place in the environment, so that the next change
  // only replaces its text while the desktop's threads may read it.
  ::setenv("LANGUAGE", FLanguage.c_str(), 1);
  if (!FMessages.empty()) std::setlocale(LC_MESSAGES, FMessages.c_str());
  ForgetTranslations();
}
