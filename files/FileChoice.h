#pragma once
// The file the person chooses, as the file commands see the window's file
// dialogs: they set what is offered, ask, and read the name chosen. The
// window fills it with its open or save dialog (app/DialogChoice.h); a test
// fills it without a window.

#include <functional>
#include <string>

#include "platform/rtl/SaveEnd.h"

class TReplace;

class TFileChoice {
 public:
  virtual ~TFileChoice() = default;
  // The name the dialog starts with, the files it offers ("text|*.ext"),
  // and the extension it adds to a name given without one.
  virtual void SetFileName(const std::string& value) = 0;
  virtual void SetFilter(const std::string& value) = 0;
  virtual void SetDefaultExt(const std::string& value) = 0;
  // Shows the dialog; true once the person chose a file.
  virtual bool Execute() = 0;
  virtual std::string GetFileName() const = 0;
  // What the person agreed to replace at the chosen name (a save).
  virtual const TReplace& Replace() const = 0;
  // Lets go of what Replace holds once the save it was for has ended, however
  // it ended (TSaveEnd makes sure of it).
  virtual void EndSave() = 0;
  // Where something else came to lie at the chosen name: tells the person
  // what lies there (Describe) and asks again, OtherName naming the button
  // of another name. True once they chose (again); false when they cancelled.
  virtual bool AskAfterAppeared(const std::function<std::string(const TReplace& seen)>& Describe,
                                const std::string& OtherName) = 0;
};
