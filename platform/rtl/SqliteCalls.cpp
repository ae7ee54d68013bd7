/*
 * Binds the SQLite functions by name from the shared library on the first call of Sqlite(), then
 * hands each later caller the same table, or the same null, since a failed open is not tried
 * again.
 */
#include "platform/rtl/SqliteCalls.h"

#include "platform/rtl/LibraryCalls.h"

namespace {

const TSqliteCalls* SqliteOpen() {
  return OpenLibraryCalls<TSqliteCalls>("libsqlite3.so.0", [](void* library, TSqliteCalls& c) {
    // The chain stops at the first bind that reports failure, so the table counts as filled only
    // when each one succeeded.
    return BindLibraryCall(library, "sqlite3_open_v2", c.OpenV2) &&
           BindLibraryCall(library, "sqlite3_close", c.Close) &&
           BindLibraryCall(library, "sqlite3_prepare_v2", c.PrepareV2) &&
           BindLibraryCall(library, "sqlite3_finalize", c.Finalize) &&
           BindLibraryCall(library, "sqlite3_bind_text", c.BindText) &&
           BindLibraryCall(library, "sqlite3_step", c.Step) &&
           BindLibraryCall(library, "sqlite3_column_text", c.ColumnText) &&
           BindLibraryCall(library, "sqlite3_column_bytes", c.ColumnBytes) &&
           BindLibraryCall(library, "sqlite3_column_blob", c.ColumnBlob);
  });
}

}  // namespace

const TSqliteCalls* Sqlite() {
  static const TSqliteCalls* calls = SqliteOpen();
  return calls;
}
