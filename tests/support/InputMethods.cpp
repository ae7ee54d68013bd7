#include "tests/support/InputMethods.h"

#include <gtk/gtk.h>
#include <stdlib.h>

#include <filesystem>

bool ListKeepingInputMethod() {
  const char* file = ESCTOOL_BINARY_DIR "/tests/keeping_immodules.cache";
  setenv("GTK_IM_MODULE_FILE", file, 1);
  return std::filesystem::exists(file);
}

void UseInputMethod(const char* Id) {
  g_object_set(gtk_settings_get_default(), "gtk-im-module", Id, nullptr);
}
