#pragma once
// The page's values kept across a rebuild of the page (a language switch):
// the user's unwritten edits are the user's data and outlive the page's
// controls. The page's model holds them (TfrmInterface::TakePageValues); the
// rebuilt page takes back those of the rows it has again.

class TfrmInterface;
class TParameterModel;

// Puts the values of Kept into the rebuilt page's model for the rows and the
// mode row that both pages have, and shows them through the controls'
// setters, lists first (so the link rules and the value boxes follow), as the
// device's values are shown; the caller holds the busy flag, so that no curve
// editor opens and the mode list reads nothing from the device.
void RestorePageValues(TfrmInterface& F, const TParameterModel& Kept);
