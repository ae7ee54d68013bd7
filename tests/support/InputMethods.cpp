#include "tests/support/InputMethods.h"

#include <dlfcn.h>
#include <gtk/gtk.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string FileText(const std::filesystem::path& File) {
  std::ifstream in(File, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The module list GTK reads by default: beside its library, under
// gtk-3.0/<binary version>; the modules it names (XIM among them) are the
// ones a desktop offers.
std::string SystemModuleList() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&gtk_init), &info) || !info.dli_fname) return {};
  const std::filesystem::path library = std::filesystem::canonical(info.dli_fname);
  return FileText(library.parent_path() / "gtk-3.0" / "3.0.0" / "immodules.cache");
}

}  // namespace

// The file GTK is given lists the system's modules and the keeping method;
// it lives in memory as long as the process.
bool ListKeepingInputMethod() {
  const std::filesystem::path keeping = ESCTOOL_BINARY_DIR "/tests/keeping_immodules.cache";
  if (!std::filesystem::exists(keeping)) return false;
  const std::string list = SystemModuleList() + "\n" + FileText(keeping);
  const int file = memfd_create("immodules.cache", MFD_CLOEXEC);
  if (file < 0 || write(file, list.data(), list.size()) != ssize_t(list.size())) return false;
  setenv("GTK_IM_MODULE_FILE", ("/proc/self/fd/" + std::to_string(file)).c_str(), 1);
  return true;
}

void UseInputMethod(const char* Id) {
  g_object_set(gtk_settings_get_default(), "gtk-im-module", Id, nullptr);
}
