/*
 * Turns a file path or an address into a URI and hands it to the hook if one is set, otherwise to
 * the desktop; a failed launch is written to the error output.
 */
#include "platform/vcl/ShellOpen.h"

#include <gio/gio.h>

#include <string>

#include "platform/rtl/ErrorOutput.h"

std::function<bool(const std::string& uri)> ShellOpenHook;

namespace {

// File paths become "file://" URIs; addresses with a scheme stay as they are.
std::string ToUri(const std::string& target) {
  char* scheme = g_uri_parse_scheme(target.c_str());
  const bool hasScheme = scheme != nullptr;
  g_free(scheme);
  if (hasScheme) return target;
  char* uri = g_filename_to_uri(target.c_str(), nullptr, nullptr);
  // A path GLib cannot convert, such as a relative one, is passed on unchanged.
  if (!uri) return target;
  std::string result = uri;
  g_free(uri);
  return result;
}

}  // namespace

bool ShellOpen(const std::string& target) {
  const std::string uri = ToUri(target);
  if (ShellOpenHook) return ShellOpenHook(uri);
  GError* error = nullptr;
  const bool started = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
  if (error) {
    WriteErrorLine("Cannot open " + uri + ": " + error->message);
    g_error_free(error);
  }
  return started;
}
