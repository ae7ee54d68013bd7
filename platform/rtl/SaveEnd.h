#pragma once
// Ends a save dialog's save (its EndSave: it lets go of the file the person
// agreed to replace) when the scope ends, however it is left: the save's
// caller makes one before it asks. Serves the dialogs themselves and the file
// commands' view of them alike.

template <class TDialog>
class TSaveEnd {
 public:
  explicit TSaveEnd(TDialog& Dialog) : FDialog(Dialog) {}
  ~TSaveEnd() { FDialog.EndSave(); }
  TSaveEnd(const TSaveEnd&) = delete;
  TSaveEnd& operator=(const TSaveEnd&) = delete;

 private:
  TDialog& FDialog;
};
