#include "platform/rtl/SqliteCalls.h"

#include <dlfcn.h>

#include "platform/rtl/LibraryCalls.h"

namespace {

const TSqliteCalls* SqliteOpen() {
  void* library = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  static TSqliteCalls calls;
  TSqliteCalls& c = calls;
  const bool all = BindLibraryCall(library, "sqlite3_open_v2", c.OpenV2) &&
                   BindLibraryCall(library, "sqlite3_close", c.Close) &&
                   BindLibraryCall(library, "sqlite3_prepare_v2", c.PrepareV2) &&
                   BindLibraryCall(library, "sqlite3_finalize", c.Finalize) &&
                   BindLibraryCall(library, "sqlite3_bind_text", c.BindText) &&
                   BindLibraryCall(library, "sqlite3_step", c.Step) &&
                   BindLibraryCall(library, "sqlite3_column_text", c.ColumnText) &&
                   BindLibraryCall(library, "sqlite3_column_bytes", c.ColumnBytes) &&
                   BindLibraryCall(library, "sqlite3_column_blob", c.ColumnBlob);
  return all ? &c : nullptr;
}

}  // namespace

const TSqliteCalls* Sqlite() {
  static const TSqliteCalls* calls = SqliteOpen();
  return calls;
}
