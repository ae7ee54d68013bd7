/*
 * Runs an editing session on a private bitmap, FBitmap, and keeps the preview in step with it.
 * Loading, pasting, clearing and resizing replace the contents of FBitmap and then go through
 * ShowWholeBitmap. The zoom factor lives in trackScale alone. The crop frame is a child of Preview
 * and is measured in zoomed preview units, so trackScaleChange rescales it and AssignToBitmap
 * divides by the scale to get back to pixels. A bitmap one pixel wide counts as no picture.
 */
#include "controls/zr_bitmap_editor.h"

#include <algorithm>
#include <cmath>

#include "controls/zr_buttons.h"
#include "controls/zr_editor_forms.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_number_box.h"
#include "controls/zr_objects_text.h"
#include "controls/zr_scroll_box.h"
#include "controls/zr_selection.h"
#include "controls/zr_tracks.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_canvas.h"
#include "scene/zr_filter.h"
#include "scene/zr_position.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"

TzrBitmapEditor::TzrBitmapEditor(TComponent* AOwner) : TForm(AOwner) {
  // The order matters: the form is read before its parts are looked up, and BindHandlers writes
  // through the pointers that FindComponents fills.
  ReadEditorForm(this, "TZRBITMAPEDITOR");
  FindComponents();
  BindHandlers();
  // FormCreate
  resizeLayout->SetVisible(false);
  // A 1 x 1 bitmap stands for the empty picture, so the handlers can ask FBitmap for its size
  // without a null check.
  FBitmap = std::make_unique<TzrBitmap>(1, 1);
  FOldScale = 1;
}

// The component tree frees the scene and its controls after the editor is
// gone: a box that loses the focus or a track that moves then must not call
// back into the editor.
TzrBitmapEditor::~TzrBitmapEditor() {
  if (trackScale) trackScale->OnChange = nullptr;
  if (newWidth) newWidth->OnChange = nullptr;
  if (newHeight) newHeight->OnChange = nullptr;
  if (Preview) Preview->OnPaint = nullptr;
}

void TzrBitmapEditor::FindComponents() {
  // Each string is the name of a component in the form read by the constructor, so renaming one
  // there means changing it here too.
  FindSceneComponent(this, "zoRurev1", zoRurev1);
  FindSceneComponent(this, "Root1", Root1);
  FindSceneComponent(this, "Layout1", Layout1);
  FindSceneComponent(this, "Button1", Button1);
  FindSceneComponent(this, "Button2", Button2);
  FindSceneComponent(this, "btnOk", btnOk);
  FindSceneComponent(this, "btnPaste", btnPaste);
  FindSceneComponent(this, "editControl", editControl);
  FindSceneComponent(this, "labelScale", labelScale);
  FindSceneComponent(this, "trackScale", trackScale);
  FindSceneComponent(this, "btnFit", btnFit);
  FindSceneComponent(this, "btnOriginal", btnOriginal);
  FindSceneComponent(this, "cropButton", cropButton);
  FindSceneComponent(this, "Button3", Button3);
  FindSceneComponent(this, "btnResize", btnResize);
  FindSceneComponent(this, "btnSave", btnSave);
  FindSceneComponent(this, "ScrollBox1", ScrollBox1);
  FindSceneComponent(this, "Preview", Preview);
  FindSceneComponent(this, "resizeLayout", resizeLayout);
  FindSceneComponent(this, "newWidth", newWidth);
  FindSceneComponent(this, "newHeight", newHeight);
  FindSceneComponent(this, "Button4", Button4);
  FindSceneComponent(this, "Button5", Button5);
  FindSceneComponent(this, "SaveDialog1", SaveDialog1);
}

void TzrBitmapEditor::BindHandlers() {
  // The lambdas hold a plain pointer to the editor and call the member function through it, so
  // they must not run once the editor is gone.
  auto click = [this](TzrButton* Button, void (TzrBitmapEditor::*Handler)(TObject*)) {
    Button->OnClick = [this, Handler](TObject* Sender) { (this->*Handler)(Sender); };
  };
  click(Button1, &TzrBitmapEditor::Button1Click);
  click(Button2, &TzrBitmapEditor::Button2Click);
  click(btnOk, &TzrBitmapEditor::btnOkClick);
  click(btnPaste, &TzrBitmapEditor::btnPasteClick);
  click(btnFit, &TzrBitmapEditor::btnFitClick);
  click(btnOriginal, &TzrBitmapEditor::btnOriginalClick);
  click(cropButton, &TzrBitmapEditor::cropButtonClick);
  click(Button3, &TzrBitmapEditor::Button3Click);
  click(btnResize, &TzrBitmapEditor::btnResizeClick);
  click(Button4, &TzrBitmapEditor::Button4Click);
  click(Button5, &TzrBitmapEditor::Button5Click);
  click(btnSave, &TzrBitmapEditor::btnSaveClick);
  Preview->OnPaint = [this](TObject* Sender, TzrCanvas* Canvas) { PreviewPaint(Sender, Canvas); };
  trackScale->OnChange = [this](TObject* Sender) { trackScaleChange(Sender); };
  trackScale->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, float X,
                                   float Y) { trackScaleMouseDown(Sender, Button, Shift, X, Y); };
  newWidth->OnChange = [this](TObject* Sender) { newWidthChange(Sender); };
  newHeight->OnChange = [this](TObject* Sender) { newHeightChange(Sender); };
}

float TzrBitmapEditor::GetScale() const { return trackScale->GetValue(); }

void TzrBitmapEditor::ShowWholeBitmap() {
  // The source rectangle is in bitmap pixels, the preview size in zoomed units: a 200 x 100
  // picture at scale 0.5 gets a 100 x 50 preview.
  FSourceRect = {0, 0, float(FBitmap->GetWidth()), float(FBitmap->GetHeight())};
  Preview->SetWidth(FBitmap->GetWidth() * GetScale());
  Preview->SetHeight(FBitmap->GetHeight() * GetScale());
  ScrollBox1->Realign();
  Preview->Repaint();
}

void TzrBitmapEditor::AssignFromBitmap(TzrBitmap* Bitmap) {
  // The new picture no longer stands for the loaded file, so its name is dropped. Button4Click,
  // which wants to keep the name, saves it before the call and puts it back afterwards.
  FFileName.clear();
  if (Bitmap) FBitmap->Assign(Bitmap);
  ShowWholeBitmap();
  // With no bitmap given, or one that is a single pixel wide, the view is refreshed but the
  // editing controls and OK keep their present state.
  if (!Bitmap || FBitmap->GetWidth() <= 1) return;
  editControl->SetEnabled(true);
  btnOk->SetEnabled(true);
}

void TzrBitmapEditor::AssignToBitmap(TzrBitmap* Bitmap) {
  if (!Bitmap) return;
  // Without a crop frame, or with one that has no area, the whole picture is handed over.
  if (!FCropRect || FCropRect->GetWidth() == 0 || FCropRect->GetHeight() == 0) {
    Bitmap->Assign(FBitmap.get());
    return;
  }
  // The frame is in preview units, so dividing by the scale gives pixels. At scale 0.5 a frame at
  // X 10 and 80 wide covers the pixels from 20 to 180, which makes a result 160 wide.
  const float scale = GetScale();
  const float x = FCropRect->GetPosition()->GetX();
  const float y = FCropRect->GetPosition()->GetY();
  const TzrRect r{x / scale, y / scale, (x + FCropRect->GetWidth()) / scale,
                  (y + FCropRect->GetHeight()) / scale};
  // Only pixels of the picture are copied: the rectangle is limited to it.
  const int left = std::clamp(int(std::trunc(r.Left)), 0, FBitmap->GetWidth());
  const int top = std::clamp(int(std::trunc(r.Top)), 0, FBitmap->GetHeight());
  // The size comes from the unrounded edges: 2.6 to 5.4 gives a left of 2 and a width of 2. As
  // left is at most the bitmap's width, the upper limit here cannot be negative, and a frame
  // wholly beyond the right edge yields a width of 0.
  const int width = std::clamp(int(std::trunc(r.Right - r.Left)), 0, FBitmap->GetWidth() - left);
  const int height = std::clamp(int(std::trunc(r.Bottom - r.Top)), 0, FBitmap->GetHeight() - top);
  Bitmap->SetSize(width, height);
  for (int i = 0; i < height; ++i)
    std::copy_n(FBitmap->GetScanline(top + i) + left, width, Bitmap->GetScanline(i));
  // The rows were written straight into the bitmap's memory, so it has to be told that its pixels
  // changed.
  Bitmap->BitmapChanged();
}

void TzrBitmapEditor::btnOkClick(TObject*) { SetModalResult(mrOk); }

void TzrBitmapEditor::Button2Click(TObject*) { SetModalResult(mrCancel); }

void TzrBitmapEditor::Button1Click(TObject*) {
  TOpenDialog dialog(nullptr);
  dialog.SetFilter("Images|" + zrFilterFileTypes(DefaultFilterClass));
  if (!dialog.Execute()) return;
  // A file the codec cannot read is told and leaves the picture as it was.
  TzrBitmap loaded;
  // Reading goes into a separate bitmap, and FBitmap and FFileName are touched after the check
  // below has passed.
  std::unique_ptr<TzrFilter> filter = zrCreateFilter();
  if (!filter || !filter->LoadFromFile(dialog.GetFileName(), 0, loaded) || loaded.IsEmpty())
    throw Exception("Cannot load the picture " + dialog.GetFileName());
  FFileName = dialog.GetFileName();
  FBitmap->Assign(&loaded);
  ShowWholeBitmap();
  editControl->SetEnabled(true);
  btnOk->SetEnabled(true);
}

void TzrBitmapEditor::btnPasteClick(TObject*) {
  TBitmap picture;
  picture.SetPixelFormat(pf32bit);
  // Nothing changes when the clipboard yields no bitmap.
  if (!Clipboard()->GetAsBitmap(&picture)) return;
  FBitmap->Assign(&picture);
  // The preview shows the pasted picture whole, and it can be edited.
  ShowWholeBitmap();
  if (FBitmap->GetWidth() <= 1) return;
  editControl->SetEnabled(true);
  btnOk->SetEnabled(true);
}

void TzrBitmapEditor::PreviewPaint(TObject*, TzrCanvas* Canvas) {
  const float scale = GetScale();
  const TzrRect target{0, 0, (FSourceRect.Right - FSourceRect.Left) * scale,
                       (FSourceRect.Bottom - FSourceRect.Top) * scale};
  Canvas->DrawBitmap(*FBitmap, FSourceRect, target, 1);
}

void TzrBitmapEditor::trackScaleChange(TObject*) {
  const float scale = GetScale();
  Preview->SetWidth(FBitmap->GetWidth() * scale);
  Preview->SetHeight(FBitmap->GetHeight() * scale);
  ScrollBox1->Realign();
  if (FCropRect) {
    // The frame has to stay over the same pixels. Going from scale 0.5 to 1 gives a factor of 2,
    // so an X of 10 becomes 20, and both mean pixel 20. FOldScale must therefore be the scale the
    // frame was last laid out in, and is updated after this step.
    const float factor = scale / FOldScale;
    FCropRect->GetPosition()->SetX(FCropRect->GetPosition()->GetX() * factor);
    FCropRect->GetPosition()->SetY(FCropRect->GetPosition()->GetY() * factor);
    FCropRect->SetWidth(FCropRect->GetWidth() * factor);
    FCropRect->SetHeight(FCropRect->GetHeight() * factor);
  }
  FOldScale = scale;
  const int percent = int(std::nearbyint(scale * 100));
  labelScale->SetText(u"Scale: " + UTF8ToUTF16(std::to_string(percent)) + u"%");
  Preview->Repaint();
}

void TzrBitmapEditor::trackScaleMouseDown(TObject*, TMouseButton, TShiftState Shift, float, float) {
  if (Shift & ssDouble) trackScale->SetValue(1);
}

void TzrBitmapEditor::btnFitClick(TObject*) {
  TzrRect r{0, 0, float(FBitmap->GetWidth()), float(FBitmap->GetHeight())};
  // The answer of zrFitRect is used as picture size over box size, so its reciprocal is the zoom:
  // an answer of 2 sets the scale to 0.5.
  trackScale->SetValue(1 / zrFitRect(r, ScrollBox1->GetLocalRect()));
}

void TzrBitmapEditor::btnOriginalClick(TObject*) { trackScale->SetValue(1); }

void TzrBitmapEditor::RemoveCropRect() {
  if (!FCropRect) return;
  delete FCropRect;
  // A null pointer is how the other methods know that no crop is active, so it must not be left
  // pointing at the deleted frame.
  FCropRect = nullptr;
  Preview->Repaint();
  cropButton->SetText(u"Crop");
}

void TzrBitmapEditor::cropButtonClick(TObject*) {
  if (FCropRect) {
    RemoveCropRect();
    return;
  }
  // Fitting comes before the frame exists, so the frame is laid out in the final scale and
  // trackScaleChange has nothing to rescale.
  btnFitClick(btnFit);
  const float scale = GetScale();
  const float w = float(FBitmap->GetWidth());
  const float h = float(FBitmap->GetHeight());
  FCropRect = new TzrSelection(this);
  FCropRect->SetParent(Preview);
  // The frame leaves a tenth of the picture free at each side. For a 1000 x 500 picture at scale
  // 0.5 it sits at 50, 25 and is 400 x 200.
  FCropRect->GetPosition()->SetX(std::trunc(0.1f * w * scale));
  FCropRect->GetPosition()->SetY(std::trunc(0.1f * h * scale));
  FCropRect->SetWidth(0.8f * w * scale);
  FCropRect->SetHeight(std::trunc(0.8f * h * scale));
  FOldScale = scale;
  cropButton->SetText(u"Full");
}

void TzrBitmapEditor::Button3Click(TObject*) {
  editControl->SetEnabled(false);
  // OK is enabled so that an emptied picture can be accepted too; the caller then receives the 1 x
  // 1 bitmap.
  btnOk->SetEnabled(true);
  RemoveCropRect();
  trackScale->SetValue(1);
  FBitmap->SetSize(1, 1);
  ShowWholeBitmap();
}

void TzrBitmapEditor::btnResizeClick(TObject*) {
  // The flag stops newWidthChange and newHeightChange from recomputing one box while both are
  // filled with the real size.
  FSettingSize = true;
  newWidth->SetValue(float(FBitmap->GetWidth()));
  newHeight->SetValue(float(FBitmap->GetHeight()));
  FSettingSize = false;
  resizeLayout->SetVisible(true);
  // The panel starts just above its place and slides down to 0.
  resizeLayout->GetPosition()->SetY(-resizeLayout->GetHeight());
  resizeLayout->AnimateFloat("Position.Y", 0, 0.3f);
}

void TzrBitmapEditor::newWidthChange(TObject*) {
  if (FSettingSize || !resizeLayout->GetVisible() || FBitmap->GetWidth() == 0) return;
  FSettingSize = true;
  // The ratio is taken from the bitmap, not from the boxes, so rounding does not build up while
  // typing. For a 300 x 200 picture a width of 101 gives a height of 67. Without the flag the
  // height handler would answer with 100.5, rounded to 100, and overwrite the typed 101.
  const float ratio = float(FBitmap->GetHeight()) / float(FBitmap->GetWidth());
  newHeight->SetValue(std::nearbyint(ratio * newWidth->GetValue()));
  FSettingSize = false;
}

void TzrBitmapEditor::newHeightChange(TObject*) {
  if (FSettingSize || !resizeLayout->GetVisible() || FBitmap->GetHeight() == 0) return;
  FSettingSize = true;
  const float ratio = float(FBitmap->GetWidth()) / float(FBitmap->GetHeight());
  newWidth->SetValue(std::nearbyint(ratio * newHeight->GetValue()));
  FSettingSize = false;
}

void TzrBitmapEditor::HideResizeLayout() {
  // The waiting form of the animation is needed, as the panel would otherwise be hidden before it
  // had slid out.
  resizeLayout->AnimateFloatWait("Position.Y", -resizeLayout->GetHeight(), 0.3f);
  resizeLayout->SetVisible(false);
}

void TzrBitmapEditor::Button4Click(TObject*) {
  const int w = int(std::trunc(newWidth->GetValue()));
  const int h = int(std::trunc(newHeight->GetValue()));
  // The scaled picture is drawn into a second bitmap, because FBitmap is the source of the
  // drawing.
  TzrBitmap resized(w, h);
  TzrCanvas* canvas = resized.GetCanvas();
  if (canvas && canvas->BeginScene()) {
    canvas->DrawBitmap(*FBitmap, {0, 0, float(FBitmap->GetWidth()), float(FBitmap->GetHeight())},
                       {0, 0, float(w), float(h)}, 1);
    canvas->EndScene();
  }
  const std::string fileName = FFileName;
  AssignFromBitmap(&resized);
  FFileName = fileName;
  HideResizeLayout();
}

void TzrBitmapEditor::Button5Click(TObject*) { HideResizeLayout(); }

void TzrBitmapEditor::btnSaveClick(TObject*) {
  SaveDialog1->SetFileName(FFileName);
  const TSaveEnd saveEnds(*SaveDialog1);
  if (!SaveDialog1->Execute()) return;
  // A file the codec could not write is told, not passed over.
  std::unique_ptr<TzrFilter> filter = zrCreateFilter();
  // The whole of FBitmap is written, and a crop frame has no effect on the file.
  if (!filter || !filter->SaveToFile(SaveDialog1->GetFileName(), *FBitmap, ""))
    throw Exception("Cannot save the picture as " + SaveDialog1->GetFileName());
}
