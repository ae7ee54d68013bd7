/*
 * Binds the dialog's fields to the controls read from its form resource, wires their events and
 * turns the filled-in panel into a JPEG. Both buttons end in CaptureHeaderImage, which renders the
 * scene as it stands, so the controls must hold their final contents before it runs. The picture
 * stays in FHeaderImage until a later capture replaces it or a failed one on OK drops it.
 */
#include "app/frmInput.h"

#include <string>

#include "controls/SceneForms.h"
#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_compound.h"
#include "controls/zr_keys.h"
#include "controls/zr_labels.h"
#include "controls/zr_objects.h"
#include "controls/zr_objects_text.h"
#include "controls/zr_panels.h"
#include "controls/zr_text_box.h"
#include "files/SceneCapture.h"
#include "platform/rtl/FontFailure.h"
#include "platform/vcl/JpegImage.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"

std::function<int(TfrmInput& dialog)> TfrmInput::ModalHandler;

TfrmInput::TfrmInput(TComponent* AOwner) : TForm(AOwner) {
  SetName("frmInput");
  SetBorderStyle(bsDialog);
  // The form must be read before the lookups below, and those must succeed before the handlers are
  // attached, since the pointers are used unchecked.
  ReadSceneForm(this, "frmInput");
  FindSceneComponent(this, "ControlsScene", ControlsScene);
  FindSceneComponent(this, "Root1", Root1);
  FindSceneComponent(this, "Panel1", Panel1);
  FindSceneComponent(this, "Image1", Image1);
  FindSceneComponent(this, "eDriver", eDriver);
  FindSceneComponent(this, "eEvent", eEvent);
  FindSceneComponent(this, "eNation", eNation);
  FindSceneComponent(this, "eDate", eDate);
  FindSceneComponent(this, "eFinal", eFinal);
  FindSceneComponent(this, "eEndbell", eEndbell);
  FindSceneComponent(this, "lChassis", lChassis);
  FindSceneComponent(this, "lTyres", lTyres);
  FindSceneComponent(this, "lTrack", lTrack);
  FindSceneComponent(this, "lTraction", lTraction);
  FindSceneComponent(this, "lSurface", lSurface);
  FindSceneComponent(this, "lType", lType);
  FindSceneComponent(this, "lMotor", lMotor);
  FindSceneComponent(this, "lRotor", lRotor);
  FindSceneComponent(this, "lBattery", lBattery);
  FindSceneComponent(this, "lEcs", lEcs);
  FindSceneComponent(this, "eChassis", eChassis);
  FindSceneComponent(this, "eTyres", eTyres);
  FindSceneComponent(this, "eMotor", eMotor);
  FindSceneComponent(this, "eBattery", eBattery);
  FindSceneComponent(this, "eVersion", eVersion);
  FindSceneComponent(this, "eRotor", eRotor);
  FindSceneComponent(this, "eEcs", eEcs);
  FindSceneComponent(this, "eNote", eNote);
  // Control names count from 1 and the array from 0: RadioButton1 lands in RadioButtons[0],
  // RadioButton11 in RadioButtons[10].
  for (int i = 0; i < 11; ++i)
    FindSceneComponent(this, "RadioButton" + std::to_string(i + 1), RadioButtons[i]);
  FindSceneComponent(this, "btnOk", btnOk);
  FindSceneComponent(this, "btnCancel", btnCancel);
  btnOk->OnClick = [this](TObject* s) { btnOkClick(s); };
  btnCancel->OnClick = [this](TObject* s) { btnCancelClick(s); };
  eRotor->OnChange = [this](TObject* s) { ComboTextBoxChange(s); };
  eEcs->OnChange = [this](TObject* s) { ComboTextBoxChange(s); };
  // Enter in a one-line box confirms the dialog, as OK does; the note keeps
  // Enter for its line breaks.
  const auto confirm = [this](TObject*, uint16_t& Key, char16_t&, TShiftState) {
    if (Key != VkReturn) return;
    // A zeroed key counts as handled, so the box does not process Enter as well.
    Key = 0;
    btnOk->Click();
  };
  // A compound box wraps its editor, so the key handler goes on the inner text box; the plain
  // boxes below take it directly.
  for (TzrCompoundTextBox* box : {eDriver, eEvent, eNation, eDate, eEndbell, eFinal})
    box->GetTextBox()->OnKeyDown = confirm;
  for (TzrTextBox* box : {eVersion, eChassis, eTyres, eMotor, eBattery}) box->OnKeyDown = confirm;
}

// Defined here, where TJPEGImage is a complete type, because the unique_ptr member needs that to
// delete it; the header only declares the class.
TfrmInput::~TfrmInput() = default;

int TfrmInput::ShowModal() {
  if (ModalHandler) return ModalHandler(*this);
  SetPosition(poMainFormCenter);
  return TForm::ShowModal();
}

// A header whose texts cannot be drawn leaves no picture: the sheet takes
// it again and tells why it cannot be made.
void TfrmInput::btnOkClick(TObject*) {
  try {
    CaptureHeaderImage();
  } catch (const EFontUnavailable&) {
    // A failed capture leaves the picture of an earlier one in place; dropping it makes Picture()
    // capture again instead of returning outdated contents.
    FHeaderImage.reset();
  }
}

void TfrmInput::btnCancelClick(TObject*) {
  for (TzrCompoundTextBox* box : {eEvent, eDriver, eNation, eDate, eEndbell, eFinal})
    box->SetText(u"");
  for (TzrTextBox* box : {eVersion, eChassis, eTyres, eMotor, eBattery}) box->SetText(u"");
  eNote->SetText(u"");
  for (TzrRadioButton* button : RadioButtons) button->Uncheck();
  // Taken after the clearing, so the picture shows the emptied boxes.
  CaptureHeaderImage();
}

void TfrmInput::ComboTextBoxChange(TObject* Sender) {
  auto* combo = dynamic_cast<TzrComboTextBox*>(Sender);
  if (!combo) return;
  const std::u16string& text = combo->GetText();
  // The comparison is exact: "Other" unlocks the box, "other" keeps it read-only.
  combo->SetReadOnly(text != u"Other" && text != u"其他");
}

void TfrmInput::CaptureHeaderImage() {
  // The area starts at the scene's origin and only its size comes from Panel1, so the panel has to
  // sit at 0, 0. Fractions are cut off: a width of 500.7 gives 500 pixels.
  std::unique_ptr<TzrBitmap> shot =
      RenderSceneArea(*ControlsScene, 0, 0, int(Panel1->GetWidth()), int(Panel1->GetHeight()));
  FHeaderImage = JpegOfBitmap(*shot);
}
