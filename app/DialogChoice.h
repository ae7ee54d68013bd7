/*
 * Forwards each call of the file choice interface unchanged to one file dialog, so that code
 * written against the interface can run on either of the window's dialogs.
 */
#pragma once
// The window's open or save dialog as the file commands' file choice
// (files/FileChoice.h).

#include <functional>
#include <string>

#include "files/FileChoice.h"
#include "platform/vcl/Dialogs.h"

class TDialogChoice final : public TFileChoice {
 public:
  explicit TDialogChoice(TFileDialog& dialog) : FDialog(dialog) {}

  // The setters write straight into the dialog and no copy is kept here, so a filter set through
  // this replaces the one ApplyDialogTexts gave.
  void SetFileName(const std::string& value) override { FDialog.SetFileName(value); }
  void SetFilter(const std::string& value) override { FDialog.SetFilter(value); }
  void SetDefaultExt(const std::string& value) override { FDialog.SetDefaultExt(value); }
  bool Execute() override { return FDialog.Execute(); }
  std::string GetFileName() const override { return FDialog.GetFileName(); }
  const TReplace& Replace() const override { return FDialog.Replace(); }
  void EndSave() override { FDialog.EndSave(); }
  bool AskAfterAppeared(const std::function<std::string(const TReplace& seen)>& Describe,
                        const std::string& OtherName) override {
    return FDialog.AskAfterAppeared(Describe, OtherName);
  }

 private:
  // Not owned: the dialog must outlive this object.
  TFileDialog& FDialog;
};
