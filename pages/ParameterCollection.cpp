// The page's values back into the parameter buffer, at the places the
// display took them from, by model family: the page hands its values to its
// model, which writes them (pages/ParameterModel.cpp). Only the bytes the
// model names are written; the rest of the block keeps what the last read
// left.

#include "app/frmInterface.h"

bool TfrmInterface::ValueBoxEditable(int n) const {
  if (!FLink.Connected()) return true;
  const TItemLayout* item = FPageModel.Layout().Item(n);
  return item && item->BoxWritten;
}

void TfrmInterface::CollectParameters() {
  TakePageValues();
  FPageModel.Collect(Params(), kParamsSize);
}
