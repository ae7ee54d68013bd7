#pragma once
// The SQLite calls the program makes. SQLite is opened when the first
// database is, not at start: the model databases are read only once a page,
// an update or a firmware transfer needs them.

#include <sqlite3.h>

struct TSqliteCalls {
  int (*OpenV2)(const char* name, sqlite3** db, int flags, const char* vfs) = nullptr;
  int (*Close)(sqlite3* db) = nullptr;
  int (*PrepareV2)(sqlite3* db, const char* sql, int bytes, sqlite3_stmt** stmt,
                   const char** tail) = nullptr;
  int (*Finalize)(sqlite3_stmt* stmt) = nullptr;
  int (*BindText)(sqlite3_stmt* stmt, int index, const char* text, int bytes,
                  void (*destructor)(void*)) = nullptr;
  int (*Step)(sqlite3_stmt* stmt) = nullptr;
  const unsigned char* (*ColumnText)(sqlite3_stmt* stmt, int index) = nullptr;
  int (*ColumnBytes)(sqlite3_stmt* stmt, int index) = nullptr;
  const void* (*ColumnBlob)(sqlite3_stmt* stmt, int index) = nullptr;
};

// Null when SQLite cannot be opened: then no database opens.
const TSqliteCalls* Sqlite();
