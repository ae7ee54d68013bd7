#pragma once

// Sets a flag for the length of a scope (to true unless told otherwise) and
// gives it back its earlier value at the end, however the scope is left, so
// that a nested hold of the same flag leaves it as the outer one set it.
class TFlagHold {
 public:
  explicit TFlagHold(bool& flag, bool value = true) : FFlag(flag), FWas(flag) { FFlag = value; }
  ~TFlagHold() { FFlag = FWas; }
  TFlagHold(const TFlagHold&) = delete;
  TFlagHold& operator=(const TFlagHold&) = delete;

 private:
  bool& FFlag;
  bool FWas;
};
