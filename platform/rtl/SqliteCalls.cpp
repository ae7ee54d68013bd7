#include "platform/rtl/SqliteCalls.h"

#include <dlfcn.h>

namespace {

template <class F>
bool SqliteBind(void* library, const char* name, F& call) {
  call = reinterpret_cast<F>(dlsym(library, name));
  return call != nullptr;
}

const TSqliteCalls* SqliteOpen() {
  void* library = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  static TSqliteCalls calls;
  TSqliteCalls& c = calls;
  const bool all = SqliteBind(library, "sqlite3_open_v2", c.OpenV2) &&
                   SqliteBind(library, "sqlite3_close", c.Close) &&
                   SqliteBind(library, "sqlite3_prepare_v2", c.PrepareV2) &&
                   SqliteBind(library, "sqlite3_finalize", c.Finalize) &&
                   SqliteBind(library, "sqlite3_bind_text", c.BindText) &&
                   SqliteBind(library, "sqlite3_step", c.Step) &&
                   SqliteBind(library, "sqlite3_column_text", c.ColumnText) &&
                   SqliteBind(library, "sqlite3_column_bytes", c.ColumnBytes) &&
                   SqliteBind(library, "sqlite3_column_blob", c.ColumnBlob);
  return all ? &c : nullptr;
}

}  // namespace

const TSqliteCalls* Sqlite() {
  static const TSqliteCalls* calls = SqliteOpen();
  return calls;
}
