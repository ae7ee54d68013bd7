#include "app/frmInfo.h"

#include <algorithm>
#include <cmath>

#include "controls/SceneForms.h"
#include "controls/zr_buttons.h"
#include "controls/zr_controls.h"
#include "controls/zr_labels.h"
#include "platform/vcl/WorkArea.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_canvas.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"

namespace {

// The form's layout: the text 20 from the left and 30 from the top, at least
// 280 × 60; the button 16 below the text and 24 above the bottom edge.
constexpr float kTextLeft = 20, kTextTop = 30, kTextRight = 14;
constexpr float kMinTextWidth = 280, kMinTextHeight = 60;
constexpr float kButtonGap = 16, kButtonBottom = 24;
// Room kept free around the box on the screen (its frame and the desktop).
constexpr int kScreenRoom = 80;
// The widest a line grows for a long word: a longer run without blanks (a
// file's path of 255 bytes) wraps between its characters instead of making
// the box as wide as the screen.
constexpr float kMaxWordWidth = 560;

// The widest run of the text that has no blank or line break in it.
float WidestWord(TzrCanvas& Canvas, const std::u16string& Text) {
  float widest = 0;
  size_t start = 0;
  while (start <= Text.size()) {
    size_t end = Text.find_first_of(u" \n", start);
    if (end == std::u16string::npos) end = Text.size();
    if (end > start) widest = std::max(widest, Canvas.TextWidth(Text.substr(start, end - start)));
    start = end + 1;
  }
  return widest;
}

float WrappedHeight(TzrCanvas& Canvas, const std::u16string& Text, float Width) {
  TzrRect r{0, 0, Width, 100000};
  Canvas.MeasureText(r, r, Text, true, zrTextAlignCenter, zrTextAlignNear);
  return r.Bottom - r.Top;
}

}  // namespace

std::function<int(TfrmInfo& box)> TfrmInfo::ModalHandler;

TfrmInfo::TfrmInfo(TComponent* AOwner) : TForm(AOwner) {
  SetName("frmInfo");
  SetBorderStyle(bsDialog);
  ReadSceneForm(this, "frmInfo");
  FindSceneComponent(this, "ControlsScene", ControlsScene);
  FindSceneComponent(this, "Root1", Root1);
  FindSceneComponent(this, "Label1", Label1);
  FindSceneComponent(this, "btnOk", btnOk);
  btnOk->OnClick = [this](TObject* sender) { btnOkClick(sender); };
}

void TfrmInfo::btnOkClick(TObject*) {
  SetModalResult(mrOk);
  Close();
}

int TfrmInfo::ShowModal() {
  if (ModalHandler) return ModalHandler(*this);
  return TForm::ShowModal();
}

void TfrmInfo::SetMessage(const std::u16string& Text) {
  Label1->SetText(Text);
  int screenW = 0, screenH = 0;
  ScreenWorkArea(screenW, screenH);
  const float maxW =
      screenW > 0 ? std::max(kMinTextWidth, float(screenW - kScreenRoom) - kTextLeft - kTextRight)
                  : 3 * kMinTextWidth;
  const float below = kButtonGap + btnOk->GetHeight() + kButtonBottom;
  const float maxH = screenH > 0 ? std::max(kMinTextHeight, float(screenH - kScreenRoom) - kTextTop - below)
                                 : 10 * kMinTextHeight;

  TzrBitmap measure(1, 1);
  TzrCanvas* canvas = measure.GetCanvas();
  float width = kMinTextWidth, height = kMinTextHeight;
  if (canvas && !Text.empty()) {
    canvas->GetFont()->Assign(Label1->GetFont());
    // As wide as its longest word (a file's path) up to a readable line,
    // then wider while the wrapped text is taller than the screen allows.
    width = std::clamp(std::min(std::ceil(WidestWord(*canvas, Text)) + 4, kMaxWordWidth),
                       kMinTextWidth, maxW);
    height = WrappedHeight(*canvas, Text, width);
    while (height > maxH && width < maxW) {
      width = std::min(maxW, std::ceil(width * 1.5f));
      height = WrappedHeight(*canvas, Text, width);
    }
    height = std::max(kMinTextHeight, std::ceil(height) + 4);
  }
  // A text taller than the screen starts at its first line, which says what
  // is wrong; the rest is cut at the bottom.
  const bool cut = height > maxH;
  height = std::min(height, maxH);
  Label1->SetVertTextAlign(cut ? zrTextAlignNear : zrTextAlignCenter);

  const float boxW = kTextLeft + width + kTextRight, boxH = kTextTop + height + below;
  Label1->SetBounds(kTextLeft, kTextTop, width, height);
  btnOk->SetBounds(std::floor((boxW - btnOk->GetWidth()) / 2), kTextTop + height + kButtonGap,
                   btnOk->GetWidth(), btnOk->GetHeight());
  Root1->SetBounds(0, 0, boxW, boxH);
  SetClientSize(int(boxW), int(boxH));
}
