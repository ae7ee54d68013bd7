// The report header dialog: its form, the editable "Other" entry of the
// combo boxes, Cancel, and the picture of its panel.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_compound.h"
#include "controls/zr_panels.h"
#include "controls/zr_text_box.h"
#include "app/frmInput.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/JpegImage.h"
#include "scene/zr_scene.h"
#include "scene/zr_strings.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

// Builds the header dialog without showing it, calls its button handlers directly and reads the
// controls and the picture back. The canvas and the application are initialized once for the
// suite, before the first dialog is built. Each test constructs its own dialog, so no entry or
// picture carries over between tests.
class InputDialog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
};

void SetItems(TzrComboTextBox& combo, std::initializer_list<std::u16string> items) {
  TzrWideStringList list;
  // The list is local and is gone when this helper returns, so the combo has to take its entries
  // during the SetItems call.
  for (const std::u16string& item : items) list.Add(item);
  combo.SetItems(&list);
}

TEST_F(InputDialog, OtherEntryMakesTheComboEditable) {
  TfrmInput dialog(nullptr);
  for (TzrComboTextBox* combo : {dialog.eRotor, dialog.eEcs}) {
    SCOPED_TRACE(combo->GetName());
    EXPECT_TRUE(combo->GetReadOnly());
    SetItems(*combo, {u"A", u"Other", u"其他"});
    combo->SetItemIndex(1);
    EXPECT_FALSE(combo->GetReadOnly());
    // Going back to "A" locks the combo again, so the next check shows that the Chinese entry at
    // index 2 unlocks it by itself, not as a leftover of "Other".
    combo->SetItemIndex(0);
    EXPECT_TRUE(combo->GetReadOnly());
    combo->SetItemIndex(2);
    EXPECT_FALSE(combo->GetReadOnly());
  }
}

TEST_F(InputDialog, CancelEmptiesBoxesAndRadioButtonsButKeepsCombos) {
  TfrmInput dialog(nullptr);
  for (TzrCompoundTextBox* box : {dialog.eEvent, dialog.eDriver, dialog.eNation, dialog.eDate,
                                  dialog.eEndbell, dialog.eFinal})
    box->SetText(u"x");
  for (TzrTextBox* box :
       {dialog.eVersion, dialog.eChassis, dialog.eTyres, dialog.eMotor, dialog.eBattery})
    box->SetText(u"y");
  dialog.eNote->SetText(u"note");
  for (int i : {0, 3, 6, 10}) dialog.RadioButtons[i]->SetIsChecked(true);
  SetItems(*dialog.eRotor, {u"A", u"B"});
  dialog.eRotor->SetItemIndex(1);
  dialog.btnCancelClick(dialog.btnCancel);
  for (TzrCompoundTextBox* box : {dialog.eEvent, dialog.eDriver, dialog.eNation, dialog.eDate,
                                  dialog.eEndbell, dialog.eFinal})
    EXPECT_EQ(box->GetText(), u"") << box->GetName();
  for (TzrTextBox* box :
       {dialog.eVersion, dialog.eChassis, dialog.eTyres, dialog.eMotor, dialog.eBattery})
    EXPECT_EQ(box->GetText(), u"") << box->GetName();
  EXPECT_EQ(dialog.eNote->GetText(), u"");
  for (TzrRadioButton* button : dialog.RadioButtons) EXPECT_FALSE(button->GetIsChecked());
  EXPECT_EQ(dialog.eRotor->GetItemIndex(), 1);
  EXPECT_EQ(dialog.eRotor->GetText(), u"B");
  // OK is never clicked in this test, so a picture exists after Cancel alone.
  ASSERT_NE(dialog.HeaderImage(), nullptr);
}

TEST_F(InputDialog, PictureHasThePanelSizeAndShowsTheValues) {
  // The dialog draws in the main window's style, as the report gives it.
  TfrmInterface main(nullptr);
  main.OnActivate = nullptr;
  // Declared after the main window it is given, so it is destroyed first.
  TfrmInput dialog(&main);
  dialog.ControlsScene->SetStyle(TPeer::SceneStyle(main));
  EXPECT_EQ(dialog.GetClientWidth(), 749);
  EXPECT_EQ(dialog.GetClientHeight(), 287);
  // Construction makes no picture; the OK handler below does.
  EXPECT_EQ(dialog.HeaderImage(), nullptr);
  dialog.btnOkClick(dialog.btnOk);
  ASSERT_NE(dialog.HeaderImage(), nullptr);
  EXPECT_EQ(dialog.HeaderImage()->GetWidth(), 749);
  // The picture covers the panel only: 287 - 248 leaves 39 pixels of the client height out of it.
  EXPECT_EQ(dialog.HeaderImage()->GetHeight(), 248);
  EXPECT_FALSE(dialog.HeaderImage()->GetGrayscale());
  EXPECT_EQ(dialog.HeaderImage()->GetCompressionQuality(), 100);
  // Kept in a vector of its own, because the second OK is expected to change the picture's data.
  const std::vector<uint8_t> empty = dialog.HeaderImage()->Data();
  dialog.eEvent->SetText(u"Winter Cup 2026");
  dialog.btnOkClick(dialog.btnOk);
  EXPECT_NE(dialog.HeaderImage()->Data(), empty);
}

}  // namespace
