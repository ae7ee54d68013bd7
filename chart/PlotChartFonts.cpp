// The chart's display fonts: compiled-in resources registered with the
// device-context layer as fonts private to the program.

#include <memory>
#include <vector>

#include "chart/PlotChartFontData.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotModules.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

namespace {
// InstallChartFonts asks for the same literal name, so the two spellings must agree; with a
// mismatch the lookup can't reach this font data.
const TResourceRegistration PlotChartFontsLcdResource("PLOTLCDFONT", PlotLcdFontData,
                                                      PlotLcdFontSize);
const TResourceRegistration PlotChartFontsLedResource("PLOTLEDFONT", PlotLedFontData,
                                                      PlotLedFontSize);

TPlotFontHandle PlotChartFontsAdd(const void* Data, uint32_t Size, void* Reserved,
                                  uint32_t* Count) {
  return gdi::AddFontMemResourceEx(Data, Size, Reserved, Count);
}

int PlotChartFontsRemove(TPlotFontHandle Handle) { return gdi::RemoveFontMemResourceEx(Handle); }
}  // namespace

TPlotAddFontNames PlotAddFontNames = nullptr;
TPlotFontHandle LcdFontHandle = nullptr;
TPlotFontHandle LedFontHandle = nullptr;

// The device-context layer is part of the program, so its memory-font entries
// are always there.
void LoadCustomFonts() {
  PlotAddFontNames = nullptr;
  InstallChartFonts(PlotChartFontsAdd);
}

// Withdraws the name callback before the fonts go, so that font lists stop offering names whose
// fonts are about to be removed.
void UnloadCustomFonts() {
  PlotAddFontNames = nullptr;
  ReleaseChartFonts(PlotChartFontsRemove);
}

void InstallChartFonts(TPlotAddFontMem AddFontMemResourceEx) {
  LcdFontHandle = InstallResourceFont("PLOTLCDFONT", AddFontMemResourceEx);
  LedFontHandle = InstallResourceFont("PLOTLEDFONT", AddFontMemResourceEx);
  PlotAddFontNames = AddChartFontNames;
}

void ReleaseChartFonts(TPlotRemoveFontMem RemoveFontMemResourceEx) {
  // A handle is null when its install failed or after an earlier release. This test and the resets
  // below make a second call do nothing.
  if (LcdFontHandle) RemoveFontMemResourceEx(LcdFontHandle);
  if (LedFontHandle) RemoveFontMemResourceEx(LedFontHandle);
  LcdFontHandle = nullptr;
  LedFontHandle = nullptr;
}

// Gives null when the resource is missing, empty or cut short, and in those cases the add function
// isn't called.
TPlotFontHandle InstallResourceFont(const std::string& Name, TPlotAddFontMem AddFontMemResourceEx) {
  std::unique_ptr<TResourceStream> stream(PlotResourceStream(Name));
  if (!stream) return nullptr;
  int64_t size = stream->GetSize();
  if (size <= 0) return nullptr;
  std::vector<uint8_t> buffer(static_cast<size_t>(size));
  // A partial font file is rejected here rather than registered.
  if (stream->Read(buffer.data(), int32_t(size)) != size) return nullptr;
  // The add call wants a pointer to a count, and this local serves for it; the value written back
  // isn't used.
  uint32_t count = 1;
  return AddFontMemResourceEx(buffer.data(), uint32_t(size), nullptr, &count);
}

void AddChartFontNames(TStrings* Items) {
  Items->Add("Elektra");
  Items->Add("DS-Digital");
}
