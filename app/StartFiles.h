#pragma once
// The files the program reads at start that it could not read as they are:
// what went wrong with each and what the program does instead. The window
// notes them while it is made and tells them once it shows (a desktop user
// sees no terminal).

#include <cstdint>
#include <functional>
#include <string>

#include "platform/rtl/FileReads.h"

struct TStartFault {
  std::string Path;
  // Message keys of the language file: why the file was not read (a
  // FileReadFaultKey, or "file_not_utf8", "file_damaged", "file_not_picture",
  // "file_no_versions", or for a model database the reader's "db_..." key)
  // and what applies instead ("start_...").
  std::string Reason;
  std::string Instead;
  uintmax_t Limit = 0;  // the largest size of the file's kind, for "file_too_large"
  std::string Detail;   // follows the reason: what the parser said of a damaged file
};

// The message key of a read fault: "file_missing", "file_not_file",
// "file_too_large", "file_unreadable"; "" for none.
const char* FileReadFaultKey(TFileReadFault Fault);

// Why this user's session will not be able to save the language file at
// LangPath, as far as the start can tell (a folder on a read-only mount or
// closed to this user, another user's file in a shared folder, a full disk):
// the reason in the words of Text (a language key's text), "" when nothing
// keeps it from being saved.
std::string LangFileSaveFault(const std::string& LangPath,
                              const std::function<std::string(const char* key)>& Text);
