#pragma once

class TfrmInterface;

// Closes the main window to input for a scope of background work (a record
// load, a firmware upgrade, a settings read or write, a connection start) and
// gives it back at the end, however the scope is left. The holds are counted
// on the window: the first disables it, the last release enables it again.
class TWindowHold {
 public:
  explicit TWindowHold(TfrmInterface& form);
  ~TWindowHold();
  TWindowHold(const TWindowHold&) = delete;
  TWindowHold& operator=(const TWindowHold&) = delete;

 private:
  TfrmInterface& FForm;
};
