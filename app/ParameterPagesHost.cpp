// The window's side of the parameter pages: the window's routines that call
// them, and what they ask of the window.

#include "app/frmInterface.h"
#include "pages/ParameterPages.h"

void TfrmInterface::TakePageValues() { FPages->TakeValues(); }
void TfrmInterface::CollectParameters() { FPages->Collect(); }

bool TfrmInterface::DeviceConnected() const { return FLink.Connected(); }
