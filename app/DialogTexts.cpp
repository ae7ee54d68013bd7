#include "app/DialogTexts.h"

#include "app/frmInterface.h"

TDialogTexts LanguageDialogTexts(const std::function<std::string(const char* key)>& Text) {
  TDialogTexts texts;
  texts.Ok = Text("dlg_btn_ok");
  texts.Cancel = Text("dlg_btn_cancel");
  texts.Yes = Text("dlg_btn_yes");
  texts.No = Text("dlg_btn_no");
  texts.Open = Text("dlg_btn_open");
  texts.Save = Text("dlg_btn_save");
  texts.OpenTitle = Text("dlg_open");
  texts.SaveTitle = Text("dlg_save");
  texts.ColorTitle = Text("dlg_color");
  texts.FontTitle = Text("dlg_font");
  texts.Warning = Text("WarningTitle");
  texts.Error = Text("ErrorTitle");
  texts.Information = Text("InfoTitle");
  texts.Confirm = Text("ConfirmTitle");
  texts.Language = Text("dlg_language");
  texts.Undo = Text("edit_undo");
  texts.Cut = Text("edit_cut");
  texts.Copy = Text("edit_copy");
  texts.Paste = Text("edit_paste");
  texts.Delete = Text("edit_delete");
  texts.SelectAll = Text("edit_select_all");
  return texts;
}

// Texts of a language file that is not UTF-8 are the built-in ones, as in
// every box about it. The window's file dialogs keep their filters in the
// language too; the export and the sheet set their own before each use. The
// open dialog offers every file beside its own filter: the desktop's filter
// matches the name it shows, so a file whose name is not UTF-8 ("caf\xe9.txt")
// is listed there alone, and is then opened by its bytes.
void TfrmInterface::ApplyDialogTexts() {
  const auto text = [this](const char* key) { return LangFileBoxText(key); };
  SetDialogTexts(LanguageDialogTexts(text));
  OpenDialog1->SetTitle(text("dlg_open"));
  SaveDialog1->SetTitle(text("dlg_save"));
  OpenDialog1->SetFilter(text("filter_ini") + "|*.txt|" + text("filter_every_file") + "|*");
  SaveDialog1->SetFilter(text("filter_all") + "|*.pdf;*.txt|" + text("filter_pdf") + "|*.pdf|" +
                         text("filter_txt") + "|*.txt");
}

TFileChoice& TfrmInterface::OpenFileChoice() {
  if (!FOpenChoice) FOpenChoice = std::make_unique<TDialogChoice>(*OpenDialog1);
  return *FOpenChoice;
}

TFileChoice& TfrmInterface::SaveFileChoice() {
  if (!FSaveChoice) FSaveChoice = std::make_unique<TDialogChoice>(*SaveDialog1);
  return *FSaveChoice;
}
