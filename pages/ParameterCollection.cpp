// The page's values back into the parameter buffer, at the places the
// display took them from, by model family: the page hands its values to its
// model, which writes them (pages/ParameterModel.cpp). Only the bytes the
// model names are written; the rest of the block keeps what the last read
// left.

#include "pages/ParameterPages.h"

bool TParameterPages::ValueBoxEditable(int n) const {
  if (!FHost.DeviceConnected()) return true;
  const TItemLayout* item = FModel.Layout().Item(n);
  return item && item->BoxWritten;
}

void TParameterPages::Collect() {
  TakeValues();
  FModel.Collect(FHost.SettingsBuffer(), kSettingsBufferSize);
}
