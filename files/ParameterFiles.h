#pragma once
// The export and import commands of the parameter text file: the current
// page's values written to a file the user picks, and a file's values read
// back onto the page. They reach the window only through
// TParameterFilesHost; the window's menu handlers (Export1Click,
// Import1Click), ParameterExportText and ImportParameterFile call them.

#include <exception>
#include <string>
#include <vector>

#include "files/ParameterFile.h"
#include "pages/MessageKind.h"
#include "pages/ParameterModel.h"

class TFileChoice;

// What the parameter file commands need of the window.
class TParameterFilesHost {
 public:
  virtual ~TParameterFilesHost() = default;
  // Section "common", key "chs" or "eng" + Base in the language in force,
  // with the built-in default.
  virtual std::string LangText(const std::string& Base) const = 0;
  // The language file's texts in the language in force, for the file's
  // headings and the import's messages.
  virtual TParameterFileTexts ParameterFileTexts() const = 0;
  // Shown where kind says (pages/MessageKind.h). A failure is titled as one.
  virtual void ShowMessageText(const std::string& text, TMessageKind kind) = 0;
  virtual void ShowFailureText(const std::string& text, TMessageKind kind) = 0;
  // The error box of a failed file write: the text of headlineKey, the
  // file's name and the reason of e.
  virtual void ShowWriteFailure(const std::string& headlineKey, const std::string& fileName,
                                const std::exception& e) = 0;
  // The window's open and save dialogs.
  virtual TFileChoice& OpenFileChoice() = 0;
  virtual TFileChoice& SaveFileChoice() = 0;
  // While a link operation runs it owns the page's values.
  virtual bool LinkBusy() const = 0;
  // Whether the page shown has groups of items (something to export).
  virtual bool PageHasGroups() const = 0;
  // The device the page was built for, as the file names it.
  virtual TParameterFileIdentity PageIdentity() const = 0;
  // The page's model; TakePageValues first brings the user's edits into it.
  virtual TParameterModel& PageModel() = 0;
  virtual void TakePageValues() = 0;
  // Shows the model's values that an import set on the page, in the given
  // order, while the curve editors a custom entry would open stay closed.
  virtual void ShowImportedValues(const std::vector<TPageValue>& Values) = 0;
};

class TParameterFiles {
 public:
  explicit TParameterFiles(TParameterFilesHost& host) : FHost(host) {}
  TParameterFiles(const TParameterFiles&) = delete;
  TParameterFiles& operator=(const TParameterFiles&) = delete;

  // The export (files/ParameterExport.cpp): the file's text of the page's
  // values as the user left them; the command asks for a file name, writes
  // the text there and confirms it, or tells why the write failed.
  std::string ExportText();
  void ExportClick();
  // The import (files/ParameterImport.cpp): reads the file's identity section
  // into the page's model and shows what it set on the page; false with a
  // message saying why when the file holds no values for this device, and
  // false with nothing changed when any value lies outside what its row can
  // hold. The command asks for the file, unless a link operation runs.
  bool ImportFile(const std::string& fileName);
  void ImportClick();

 private:
  TParameterFilesHost& FHost;
};
