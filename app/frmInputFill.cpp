// The report header dialog as the setup sheet fills and reads it: its texts,
// their layout in the dialog's fonts, its choices and its picture.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/frmInput.h"
#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_compound.h"
#include "controls/zr_labels.h"
#include "controls/zr_memo.h"
#include "controls/zr_panels.h"
#include "controls/zr_text_box.h"
#include "platform/vcl/JpegImage.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_canvas.h"
#include "scene/zr_font.h"
#include "scene/zr_position.h"
#include "scene/zr_scene.h"
#include "scene/zr_strings.h"

namespace {

// The radio buttons of each row of choices: RadioButtons[First] and the
// Count - 1 after it.
struct TRadioRow {
  int First, Count;
};
constexpr TRadioRow kRadioRows[kHeaderChoiceRows] = {{0, 2}, {2, 3}, {5, 3}, {8, 3}};

// Puts the entries of a row on its radio buttons (buttons without an entry
// keep an empty text) and checks the one at the stored index.
void FillChoiceRow(TfrmInput& D, const TRadioRow& Row, const THeaderChoiceRow& Choices) {
  for (int k = 0; k < Row.Count; ++k) {
    TzrRadioButton* button = D.RadioButtons[Row.First + k];
    const size_t at = size_t(k);
    button->SetText(at < Choices.Items.size() ? Choices.Items[at] : std::u16string());
    if (k == Choices.Index)
      button->SetIsChecked(true);
    else
      button->Uncheck();
  }
}

// 0 for the first checked button of the row, 1 for the second, else the
// row's last position.
int CheckedPosition(const TfrmInput& D, const TRadioRow& Row) {
  for (int k = 0; k < Row.Count - 1; ++k)
    if (D.RadioButtons[Row.First + k]->GetIsChecked()) return k;
  return Row.Count - 1;
}

void FillList(TzrComboTextBox& Combo, const THeaderList& List) {
  TzrWideStringList entries;
  for (const std::u16string& entry : List.Items) entries.Add(entry);
  Combo.SetItems(&entries);
  Combo.SetItemIndex(List.Index);
}

TzrLabel* ChoiceLabel(TfrmInput& D, int row) {
  TzrLabel* const labels[] = {D.lTrack, D.lTraction, D.lSurface, D.lType};
  return labels[row];
}

// Width of Text in Font, on a canvas of its own: the dialog is not on
// screen yet when its texts are set.
float HeaderTextWidth(TzrFont* Font, const std::u16string& Text) {
  TzrBitmap measure(1, 1);
  TzrCanvas* canvas = measure.GetCanvas();
  if (!canvas || Text.empty()) return 0;
  canvas->GetFont()->Assign(Font);
  return canvas->TextWidth(Text);
}

// Widens a caption to its text; the control after it, when given, moves
// right by as much and narrows, so neither covers the other.
void FitHeaderCaption(TzrLabel* Label, TzrVisualObject* Next) {
  const float need = std::ceil(HeaderTextWidth(Label->GetFont(), Label->GetText()) + 4);
  const float grow = need - Label->GetWidth();
  if (grow <= 0) return;
  Label->SetWidth(need);
  if (!Next) return;
  Next->GetPosition()->SetX(Next->GetPosition()->GetX() + grow);
  Next->SetWidth(Next->GetWidth() - grow);
}

// A captioned box whose caption leaves its text part narrower than Least
// takes the room from the control before it.
void KeepHeaderBoxRoom(TzrCompoundTextBox* Box, TzrVisualObject* Before, float Least) {
  const float room = Box->GetWidth() - Box->GetTextLabel()->GetWidth() -
                     Box->GetTextLabel()->GetPadding()->GetRight();
  if (room >= Least) return;
  const float take = Least - room;
  Before->SetWidth(Before->GetWidth() - take);
  Box->GetPosition()->SetX(Box->GetPosition()->GetX() - take);
  Box->SetWidth(Box->GetWidth() + take);
}

// The radio buttons of a row stand one after the other, each as wide as
// its mark and its text.
void PlaceHeaderRadioRow(TfrmInput& D, int First, int Count, float x) {
  constexpr float kMarkAndGaps = 31;  // the mark's cell, the text's gap, a space to the next
  for (int k = 0; k < Count; ++k) {
    TzrRadioButton* button = D.RadioButtons[First + k];
    const float width =
        std::ceil(HeaderTextWidth(button->GetFont(), button->GetText()) + kMarkAndGaps);
    button->GetPosition()->SetX(x);
    button->SetWidth(width);
    x += width;
  }
}

// Sizes and places the dialog's captions and radio buttons from their texts
// in the dialog's fonts.
void FitHeaderDialog(TfrmInput& D) {
  for (TzrCompoundTextBox* box : {D.eEvent, D.eDriver, D.eDate, D.eNation, D.eEndbell, D.eFinal})
    FitHeaderCaption(box->GetTextLabel(), nullptr);
  FitHeaderCaption(D.eNote->GetTextLabel(), nullptr);
  KeepHeaderBoxRoom(D.eEndbell, D.eMotor, 40);
  KeepHeaderBoxRoom(D.eFinal, D.eChassis, 40);
  FitHeaderCaption(D.lChassis, D.eChassis);
  FitHeaderCaption(D.lTyres, D.eTyres);
  FitHeaderCaption(D.lEcs, D.eEcs);
  for (TzrLabel* label : {D.lMotor, D.lRotor, D.lBattery}) FitHeaderCaption(label, nullptr);
  // The rows of choices start behind the widest of their captions, at the
  // latest where the form puts them.
  float start = 0;
  for (int g = 0; g < 4; ++g) {
    TzrLabel* label = ChoiceLabel(D, g);
    start = std::max(start, label->GetPosition()->GetX() +
                                std::ceil(HeaderTextWidth(label->GetFont(), label->GetText())) + 6);
  }
  start = std::min(start, D.RadioButtons[0]->GetPosition()->GetX());
  for (int g = 0; g < 4; ++g) {
    ChoiceLabel(D, g)->SetWidth(start - ChoiceLabel(D, g)->GetPosition()->GetX());
    PlaceHeaderRadioRow(D, kRadioRows[g].First, kRadioRows[g].Count, start);
  }
}

}  // namespace

void TfrmInput::SetStyle(TzrResources* style) { ControlsScene->SetStyle(style); }

void TfrmInput::Fill(const THeaderTexts& t) {
  SetCaption(t.Caption);
  eEvent->GetTextLabel()->SetText(t.Event);
  eDriver->GetTextLabel()->SetText(t.Driver);
  eDate->GetTextLabel()->SetText(t.Date);
  eNation->GetTextLabel()->SetText(t.Nation);
  eEndbell->GetTextLabel()->SetText(t.Endbell);
  eFinal->GetTextLabel()->SetText(t.Final);
  eNote->GetTextLabel()->SetText(t.Note);
  lChassis->SetText(t.Chassis);
  lTyres->SetText(t.Tyres);
  lMotor->SetText(t.Motor);
  lRotor->SetText(t.Rotor);
  lBattery->SetText(t.Battery);
  lEcs->SetText(t.Ecs);
  for (int g = 0; g < kHeaderChoiceRows; ++g) {
    ChoiceLabel(*this, g)->SetText(t.Rows[g].Caption);
    FillChoiceRow(*this, kRadioRows[g], t.Rows[g]);
  }
  FillList(*eEcs, t.EcsList);
  FillList(*eRotor, t.RotorList);
  btnOk->SetText(t.Ok);
  btnCancel->SetText(t.Cancel);
  eDriver->SetText(t.DriverValue);
  eDate->SetText(t.DateValue);
  eVersion->SetText(t.VersionValue);
  eFinal->SetText(t.FinalValue);
  FitHeaderDialog(*this);
}

bool TfrmInput::Confirm() { return ShowModal() == mrOk; }

THeaderChoices TfrmInput::Choices() const {
  THeaderChoices choices;
  choices.Rotor = eRotor->GetItemIndex();
  choices.Ecs = eEcs->GetItemIndex();
  for (int g = 0; g < kHeaderChoiceRows; ++g) choices.Rows[g] = CheckedPosition(*this, kRadioRows[g]);
  return choices;
}

// Confirmed without the OK button's picture: it is taken now.
TJPEGImage& TfrmInput::Picture() {
  if (!FHeaderImage) CaptureHeaderImage();
  return *FHeaderImage;
}

float TfrmInput::PictureWidth() const { return Panel1->GetWidth(); }
float TfrmInput::PictureHeight() const { return Panel1->GetHeight(); }
