/*
 * Runs the panel's life, its choice of drawing canvas, its paint cycle and its window messages. A
 * setter that stores a new value calls Invalidate, which marks the chart canvas stale and queues a
 * window paint; Paint then reuses the kept picture or calls Draw, which prepares the canvas,
 * settles the chart rectangle, lets InternalDraw do the chart and shows the result. AutoRepaint
 * switches that chain off at Invalidate. The panel owns InternalCanvas through a raw pointer
 * unless IsEmbedded is set, so each replacement has to check that flag before deleting.
 */
#include "chart/PlotPanel.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "chart/PlotCPU.h"
#include "chart/PlotCanvas3D.h"
#include "chart/PlotExceptionForm.h"
#include "chart/PlotRoutines.h"
#include "scene/zr_stream.h"

bool PlotClipWhenPrinting = true;
bool PlotClipWhenMetafiling = true;
bool PlotEraseBack = false;
bool PrintPlotPanel = true;

namespace {

constexpr unsigned WM_UPDATEUISTATE = 0x0128;

// The registered class name of a canvas, by the class of what its factory makes.
std::string CanvasClassName(TCanvas3D* Canvas) {
  // A canvas does not know its registered name, so each factory makes a throwaway object whose
  // exact type is compared; a canvas that matches none answers its own class name.
  for (const TPlotRenderClass& c : PlotRenderClasses) {
    std::unique_ptr<TCanvas3D> probe = c.Create();
    if (typeid(*probe) == typeid(*Canvas)) return c.Name;
  }
  return Canvas->ClassName();
}

}  // namespace

TCustomPanelNoCaption::TCustomPanelNoCaption(TComponent* AOwner) : TCustomPanel(AOwner) {}

// ---------------- life ----------------

TCustomPlotPanel::TCustomPlotPanel(TComponent* AOwner) : TCustomPanelNoCaption(AOwner) {
  // This flag is global: creating one panel at design time turns background erasing off for all
  // panels.
  if (PlotEraseBack && IsDesigning()) PlotEraseBack = false;
  SetPanelTabStop(true);
  SetBounds(GetLeft(), GetTop(), 400, 250);
  // Must precede CreateDefaultCanvas, which hands this canvas to the new chart canvas.
  FPlatformCanvas = TCustomPanel::GetCanvas();
  if (!PlotDefaultCanvas.empty() && !IsLoading())
    IDefaultCanvas = PlotReadStringOption("DefaultCanvas", PlotDefaultCanvas);
  CreateDefaultCanvas();
  FView3DOptions = std::make_unique<TView3DOptions>([this] { Invalidate(); });
  OriginalCursor = GetCursor();
  auto changed = [this](TObject* Sender) { CanvasChanged(Sender); };
  FPanning = std::make_unique<TPlotPanning>();
  FShadow = std::make_unique<TPlotShadow>(changed);
  FEmboss = std::make_unique<TPlotEmboss>(changed);
  FBorder = std::make_unique<TPlotHiddenPen>(changed);
}

TCustomPlotPanel::~TCustomPlotPanel() {
  // Marks the panel as being destroyed, after which BroadcastPlotEvent tells no listener.
  Destroying();
  if (!IsEmbedded) delete InternalCanvas;
  InternalCanvas = nullptr;
  delete Theme;
}

// ---------------- canvas ----------------

void TCustomPlotPanel::CreateDefaultCanvas() {
  const TPlotRenderClass* wanted = nullptr;
  if (!IDefaultCanvas.empty()) {
    for (const TPlotRenderClass& c : PlotRenderClasses) {
      if (c.Name != IDefaultCanvas) continue;
      wanted = &c;
      break;
    }
  }
  // An empty or unregistered name leaves wanted null and falls back to TPlotCanvas3D.
  std::unique_ptr<TCanvas3D> fresh =
      wanted ? wanted->Create() : std::unique_ptr<TCanvas3D>(new TPlotCanvas3D());
  // A canvas of exactly this type is kept with its settings, and the fresh one is freed on return.
  if (InternalCanvas && typeid(*InternalCanvas) == typeid(*fresh)) return;
  if (!IsEmbedded) delete InternalCanvas;
  InternalCanvas = fresh.release();
  InternalCanvas->SetCanvas(FPlatformCanvas);
}

void TCustomPlotPanel::SetInternalCanvas(TCanvas3D* NewCanvas) {
  if (NewCanvas == nullptr) return;
  NewCanvas->SetCanvas(FPlatformCanvas);
  if (InternalCanvas) {
    // Repainting is held off while the settings are copied, so change notices cannot invalidate a
    // canvas that is about to be replaced.
    bool saved = AutoRepaint;
    AutoRepaint = false;
    NewCanvas->Assign(InternalCanvas);
    AutoRepaint = saved;
    if (!IsEmbedded) delete InternalCanvas;
  }
  InternalCanvas = NewCanvas;
  // The name is kept in step with the canvas, because DefineProperties streams it and Loaded
  // recreates the canvas from it.
  IDefaultCanvas = CanvasClassName(NewCanvas);
  if (AutoRepaint) Invalidate();
}

// ---------------- painting ----------------

void TCustomPlotPanel::Paint() {
  if (Printing || InternalCanvas == nullptr) return;
  TCanvas* own = TCustomPanel::GetCanvas();
  TCanvas* previous = nullptr;
  bool switched = false;
  // The chart canvas may still point at another target, so it is moved to the window's own canvas
  // before anything is shown.
  if (FPlatformCanvas != own) {
    previous = FPlatformCanvas;
    FPlatformCanvas = own;
    InternalCanvas->SetCanvas(own);
    switched = true;
  }
  // ReDrawBitmap answers true when the kept picture could be shown, and the full drawing is then
  // skipped.
  if (!InternalCanvas->ReDrawBitmap()) Draw();
  if (switched && previous) InternalCanvas->SetCanvas(previous);
}

void TCustomPlotPanel::Draw(TCanvas* UserCanvas, const TRect& UserRect) {
  // The custom rectangle is taken from ChartRect only while the cache is still empty; later draws
  // start from the cached one.
  if (FCustomChartRect && ICachedChartRect == TRect{}) ICachedChartRect = ChartRect;
  if (InitialSize.X == 0) InitialSize.X = GetWidth();
  if (InitialSize.Y == 0) InitialSize.Y = GetHeight();
  ChartBounds = InternalCanvas->InitWindow(UserCanvas, FView3DOptions.get(), PanelColor(GetColor()),
                                           FView3D, UserRect);
  // The target may be a canvas the chart canvas has not drawn on yet (an
  // export bitmap): it takes the chart canvas's current pen, brush and font.
  InternalCanvas->DoChangedPen();
  InternalCanvas->DoChangedBrush(InternalCanvas->GetBrush());
  InternalCanvas->DoChangedFont();
  InternalCanvas->SetBackMode(cbmOpaque);
  ApplyMargins();
  if (FCustomChartRect) {
    ChartRect = ICachedChartRect;
    // On a printed page the rectangle is moved by the corner of the drawing area: with
    // ChartBounds.Left 100, a cached Left of 10 and Right of 210 become 110 and 310. Starting from
    // the cache each time keeps the shift from adding up over several draws.
    if (Printing) {
      ChartRect.Left += ChartBounds.Left, ChartRect.Right += ChartBounds.Left;
      ChartRect.Top += ChartBounds.Top, ChartRect.Bottom += ChartBounds.Top;
    }
  }
  ReCalcWidthHeight();
  try {
    InternalDraw(ChartBounds);
  } catch (const std::exception& E) {
    // At design time the first failure of a panel is offered as a report once
    // before it travels on.
    if (IsDesigning() && !IExceptionDisplayed) {
      IExceptionDisplayed = true;
      TPlotExceptionForm::Send("DRAW", E);
    }
    throw;
  }
  auto* gdiCanvas = dynamic_cast<TPlotCanvas3D*>(InternalCanvas);
  // Filters work on the finished picture, so they run after InternalDraw and before ShowImage, and
  // only on a canvas that holds a bitmap.
  if (FGlobalPicture && FGlobalPicture->HasFilters() && gdiCanvas && gdiCanvas->GetBitmap())
    FGlobalPicture->GetFilters()->ApplyTo(gdiCanvas->GetBitmap());
  if (!DontShowImage) InternalCanvas->ShowImage(UserCanvas, FPlatformCanvas, UserRect);
}

TRect TCustomPlotPanel::GetRectangle() { return ClientRect(); }

void TCustomPlotPanel::Invalidate() {
  // With AutoRepaint off the kept picture is not marked stale either, so changes made meanwhile
  // show only after a later Invalidate or a direct Draw.
  if (!AutoRepaint) return;
  if (InternalCanvas) InternalCanvas->Invalidate();
  TCustomPanel::Invalidate();
}

void TCustomPlotPanel::CanvasChanged(TObject*) { Invalidate(); }

TColor TCustomPlotPanel::PanelColor(TColor AColor) { return TPlotCanvas::SystemColor(AColor); }

TColor TCustomPlotPanel::GetBackColor() { return PanelColor(GetColor()); }

// ---------------- messages ----------------

void TCustomPlotPanel::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_UPDATEUISTATE:
      // With its number cleared, the message reaches the base class as one it has no UI-state
      // handling for.
      Message.Msg = 0;
      break;
    case WM_ERASEBKGND:
      WMEraseBkgnd(Message);
      return;
    case CM_MOUSELEAVE:
      CMMouseLeave(Message);
      return;
    case WM_GETDLGCODE:
      TCustomPanelNoCaption::WndProc(Message);
      // The base class sets its own answer first; the flag is added to it so that arrow keys come
      // to the panel instead of moving the focus.
      Message.Result |= DLGC_WANTARROWS;
      return;
    default:
      break;
  }
  TCustomPanelNoCaption::WndProc(Message);
}

void TCustomPlotPanel::WMEraseBkgnd(TMessage& Message) {
  if (PlotEraseBack) {
    TCustomPanelNoCaption::WndProc(Message);
    return;
  }
  // A nonzero result reports the background as erased, which avoids flicker because the chart
  // covers it anyway.
  Message.Result = 1;
}

void TCustomPlotPanel::CMMouseLeave(TMessage& Message) {
  SetCursor(OriginalCursor);
  // Panning ends when the pointer leaves, since the panel may not see the button being released
  // outside.
  if (FPanning && FPanning->GetInsideBounds()) FPanning->SetActive(false);
  BroadcastPlotEventClass(&PlotEventOf<TMouseLeaveEvent>);
  TCustomPanelNoCaption::WndProc(Message);
}

// ---------------- change-notification setters ----------------

void TCustomPlotPanel::SetBooleanProperty(bool& Variable, bool Value) {
  // An equal value returns before Invalidate, so assigning the same value again costs no redraw.
  if (Variable == Value) return;
  Variable = Value;
  Invalidate();
}

void TCustomPlotPanel::SetIntegerProperty(int& Variable, int Value) {
  if (Variable == Value) return;
  Variable = Value;
  Invalidate();
}

void TCustomPlotPanel::SetColorProperty(TColor& Variable, TColor Value) {
  if (Variable == Value) return;
  Variable = Value;
  Invalidate();
}

void TCustomPlotPanel::SetDoubleProperty(double& Variable, double Value) {
  // NaN compares unequal even to itself and would otherwise repaint on every assignment; a NaN on
  // either side makes the call do nothing.
  if (std::isunordered(Variable, Value) || Variable == Value) return;
  Variable = Value;
  Invalidate();
}

void TCustomPlotPanel::SetSingleProperty(float& Variable, float Value) {
  if (std::isunordered(Variable, Value) || Variable == Value) return;
  Variable = Value;
  Invalidate();
}

void TCustomPlotPanel::SetStringProperty(std::string& Variable, const std::string& Value) {
  if (Variable == Value) return;
  Variable = Value;
  Invalidate();
}
