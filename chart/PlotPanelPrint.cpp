// The chart panel on paper: margins, proportional margins, the mapping that
// draws the chart at screen scale into a printer rectangle.

#include <cmath>

#include "chart/PlotClip.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotPanel.h"
#include "platform/gdi/Gdi.h"

namespace {

// Half the margin, in percent of B, left beside a chart side of 70 % of A
// scaled by X.
int ProportionalMargin(int A, int B, double X) {
  // Avoids dividing by an empty side.
  if (B == 0) return 0;
  const float span = static_cast<float>(A - A * 30 * 0.01f);
  // With A and B at 1000 and X at 0.5, span is 700, the chart takes 350 of B, 65 percent is left
  // over, and halving in integers gives 32.
  return PlotRound((B - span * X) * 100 / B) / 2;
}
}  // namespace

TRect TCustomPlotPanel::PrintMarginsRect(int W, int H) const {
  const float w = W * 0.01f;
  const float h = H * 0.01f;
  // Margins are percentages of the page: 15 on a width of 2000 puts Left at 300 and Right at 1700.
  return TRect{PlotRound(PrintMargins.Left * w), PlotRound(PrintMargins.Top * h),
               W - PlotRound(PrintMargins.Right * w), H - PlotRound(PrintMargins.Bottom * h)};
}

TRect TCustomPlotPanel::InternalCalcProportionalMargins(int CW, int CH, int PW, int PH,
                                                        double Ratio) {
  // The longer chart side keeps margins of 15 and the other pair is worked out. An 800x400 chart
  // on a 1000x1000 page gives X = 0.5 and margins 15, 32, 15, 32, in percent.
  if (CH < CW) {
    const int m = ProportionalMargin(PW, PH, static_cast<double>(CH) / CW * Ratio);
    return TRect{15, m, 15, m};
  }
  const int m = ProportionalMargin(PH, PW, CH == 0 ? 0 : static_cast<double>(CW) / CH * Ratio);
  return TRect{m, 15, m, 15};
}

TRect TCustomPlotPanel::CalcProportionalMargins(int PW, int PH, double Ratio) {
  const TRect r = GetRectangle();
  // Without a usable page size the screen's proportions stand in, and the ratio passed for the
  // page is dropped.
  if (PW < 1 || PH < 1) {
    const TPoint screen = PlotGetScreenSize();
    PW = screen.X;
    PH = screen.Y;
    Ratio = 1;
  }
  return InternalCalcProportionalMargins(r.Width(), r.Height(), PW, PH, Ratio);
}

bool TCustomPlotPanel::CalcMetaBounds(TRect& R, const TRect& K, int& WindowWidth, int& WindowHeight,
                                      int& ViewWidth, int& ViewHeight) const {
  if (R.Width() == 0 || R.Height() == 0) return false;
  // The view size must be taken before R is overwritten below with logical units.
  ViewWidth = R.Width();
  ViewHeight = R.Height();
  const int kw = K.Width();
  const int kh = K.Height();
  // With PrintResolution at 0 the window equals the chart's screen size, and -100 doubles it, so
  // the chart is laid out in finer units.
  WindowWidth = kw - PlotRound(kw * PrintResolution * 0.01);
  WindowHeight = kh - PlotRound(kh * PrintResolution * 0.01);
  const double sx = static_cast<double>(WindowWidth) / ViewWidth;
  const double sy = static_cast<double>(WindowHeight) / ViewHeight;
  // For a chart 400 wide and R running from 0 to 2000, sx is 0.2 and Right becomes 400, which the
  // mapping stretches back to 2000 device units.
  R = TRect{PlotRound(R.Left * sx), PlotRound(R.Top * sy), PlotRound(R.Right * sx),
            PlotRound(R.Bottom * sy)};
  return true;
}

void TCustomPlotPanel::PrintPartialCanvas(TCanvas* C, const TRect& P) {
  TRect r = OrientRectangle(P);
  // Keeps the rectangle in printer units, since r is about to be converted.
  ICustomPrinterRect = P;
  int windowWidth = 0, windowHeight = 0, viewWidth = 0, viewHeight = 0;
  // An empty printer rectangle has nothing to print into.
  if (!CalcMetaBounds(r, GetRectangle(), windowWidth, windowHeight, viewWidth, viewHeight)) return;
  gdi::HDC dc = C->GetHandle();
  // This mode lets both axes scale independently, and it must be set first because GDI ignores the
  // extents in the fixed mapping modes.
  const int oldMode = gdi::SetMapMode(dc, gdi::MM_ANISOTROPIC);
  gdi::SetWindowOrgEx(dc, 0, 0, nullptr);
  gdi::SetWindowExtEx(dc, windowWidth, windowHeight, nullptr);
  gdi::SetViewportExtEx(dc, viewWidth, viewHeight, nullptr);
  gdi::SetViewportOrgEx(dc, 0, 0, nullptr);
  // Set ahead of CanClip, which reads it to choose the printing rule.
  Printing = true;
  IsPrinterCanvas = true;
  const bool clipped = CanClip();
  auto restore = [&] {
    if (clipped) UnClipCanvas(C);
    Printing = false;
    IsPrinterCanvas = false;
    gdi::SetMapMode(dc, oldMode);
  };
  try {
    if (clipped) ClipCanvas(C, r);
    // The handler receives r in logical units and draws beneath the chart.
    if (OnBeforePrint) OnBeforePrint(this, C, r);
    DrawToMetaCanvas(C, r);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

void TCustomPlotPanel::Print() { PrintRect(ChartPrintRect()); }

void TCustomPlotPanel::PrintLandscape() { PrintOrientation(poLandscape); }

void TCustomPlotPanel::PrintPortrait() { PrintOrientation(poPortrait); }

void TCustomPlotPanel::PrintOrientation(TPrinterOrientation Orientation) {
  TPrinter* printer = Printer();
  const TPrinterOrientation old = printer->GetOrientation();
  // Must precede Print, which reads the page size for its margins.
  printer->SetOrientation(Orientation);
  try {
    Print();
  } catch (...) {
    printer->SetOrientation(old);
    throw;
  }
  printer->SetOrientation(old);
}

TRect TCustomPlotPanel::ChartPrintRect() {
  TPrinter* printer = Printer();
  const int w = printer->GetPageWidth();
  const int h = printer->GetPageHeight();
  // Proportional printing overwrites PrintMargins itself, so the computed values remain after the
  // job.
  if (PrintProportional) PrintMargins = CalcProportionalMargins(w, h, 1.0);
  return PrintMarginsRect(w, h);
}

void TCustomPlotPanel::PrintPartial(const TRect& R) {
  PrintPartialCanvas(Printer()->GetCanvas(), R);
}

void TCustomPlotPanel::PrintRect(const TRect& R) {
  TPrinter* printer = Printer();
  AutoRepaint = false;
  auto restore = [&] {
    AutoRepaint = true;
    Invalidate();
  };
  try {
    if (!GetName().empty()) printer->Title = GetName();
    printer->BeginDoc();
    // The inner block covers an opened document, so a failing BeginDoc does not lead to an abort.
    try {
      PrintPartial(R);
      printer->EndDoc();
    } catch (...) {
      if (printer->GetPrinting()) printer->Abort();
      // Ends the job if it is still open after Abort.
      if (printer->GetPrinting()) printer->EndDoc();
      throw;
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

TBitmap* PlotAntiAlias(TCustomPlotPanel* Panel, bool Smooth) {
  (void)Smooth;
  // The caller owns the bitmap, which is always requested at 24 bits.
  return Panel->PlotCreateBitmap(Panel->GetColor(), Panel->GetRectangle(), pf24bit, 0);
}
