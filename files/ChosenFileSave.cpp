/*
 * Repeats a save until it succeeds, the person cancels, or a failure other than EFileAppeared
 * passes on to the caller. The overload that takes bytes only wraps WriteFileWhole as the write
 * step and hands it to that loop.
 */
#include "files/ChosenFileSave.h"

#include "files/FileChoice.h"

#include "lang/SaveFailures.h"
#include "platform/rtl/FileSave.h"

bool SaveChosenFile(TFileChoice& dialog, std::string_view bytes,
                    const std::function<std::string(const std::string& key)>& text) {
  const auto write = [bytes](const std::string& file, const TReplace& replace) {
    WriteFileWhole(file, bytes, replace);
  };
  return SaveChosenFile(dialog, write, text);
}

bool SaveChosenFile(
    TFileChoice& dialog,
    const std::function<void(const std::string& file, const TReplace& replace)>& Write,
    const std::function<std::string(const std::string& key)>& text) {
  // A link at the chosen name is told by the box below before anything is written.
  bool atChoice = dialog.Replace().ChoseALink();
  for (;;) {
    try {
      Write(dialog.GetFileName(), dialog.Replace());
      return true;
    } catch (const EFileAppeared& e) {
      const bool changed = e.Changed();
      const auto told = [&](const TReplace& seen) {
        return AppearedText(
            seen, dialog.GetFileName(), [&](const char* key) { return text(key); }, changed,
            atChoice);
      };
      if (!dialog.AskAfterAppeared(told, text("btn_other_name"))) return false;
      // The answer may have changed the choice, so the flag is taken afresh; a stale one would
      // describe the earlier choice if the next write raises EFileAppeared too.
      atChoice = dialog.Replace().ChoseALink();
    }
  }
}
