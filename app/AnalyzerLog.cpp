// Reading the motor analyzer's log: kLogCommand, acknowledged first, whose
// 16-byte chunks the block read collects in a ring of 192 bytes and hands to
// the record processing.

#include "app/AnalyzerScreen.h"
#include "controls/zr_controls.h"
#include "controls/zr_grid.h"
#include "controls/zr_plot_grid.h"
#include "controls/zr_tab_control.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_form_components.h"

TAnalyzerScreen::TAnalyzerScreen(TAnalyzerHost& host) : FHost(host) {}

void TAnalyzerScreen::FindComponents(const TComponent& form) {
  FindSceneComponent(&form, "btnStart", btnStart);
  FindSceneComponent(&form, "btnSave", btnSave);
  FindSceneComponent(&form, "btnLoad", btnLoad);
  FindSceneComponent(&form, "btnPrint", btnPrint);
  FindSceneComponent(&form, "tabAnalyzer", tabAnalyzer);
  FindSceneComponent(&form, "tabAnalyzerTable", tabAnalyzerTable);
  FindSceneComponent(&form, "tabAnalyzerChart", tabAnalyzerChart);
  FindSceneComponent(&form, "StringGrid1", StringGrid1);
  FindSceneComponent(&form, "StringGrid2", StringGrid2);
  FindSceneComponent(&form, "PlotGrid1", PlotGrid1);
}

void TAnalyzerScreen::ResetLogStats() {
  FLogStats = TLogStats{};
  FLogStats.SpeedMin = 200000;
  FLogStats.VoltageMin = 30.0f;
  FLogStats.CurrentMin = 100.0f;
  FLogSums = TLogSums{};
}

void TAnalyzerScreen::StartLogTable() {
  ResetLogStats();
  StringGrid1->SetRowCount(2);
  StringGrid1->SetCells(0, 1, u"");
}

// The first text of the language in force names the start, the second the
// stop of a read running.
std::string TAnalyzerScreen::StartCaption(bool reading) const {
  const bool chinese = FHost.IsChinese();
  if (reading) return FHost.ReadCommonText(chinese ? "cStart2" : "eStart2");
  return FHost.ReadCommonText(chinese ? "cStart1" : "eStart1");
}

void TAnalyzerScreen::ShowStartCaption() {
  if (btnStart) btnStart->SetText(UTF8ToUTF16(StartCaption(FReading)));
}

void TAnalyzerScreen::ShowStartEnabled() {
  if (btnStart) btnStart->SetEnabled(FReading || FHost.LogReadPossible());
}

void TAnalyzerScreen::ShowColumnHeaders() {
  const auto header = [this](TzrStringGrid* grid, int column, const char* base) {
    if (TzrColumn* shown = grid ? grid->GetColumn(column) : nullptr)
      shown->SetHeader(UTF8ToUTF16(FHost.LangText(base)));
  };
  header(StringGrid1, 1, "record_speed");
  header(StringGrid1, 2, "record_voltage");
  header(StringGrid1, 3, "record_current");
  header(StringGrid2, 1, "record_average");
  header(StringGrid2, 2, "record_maximum");
  header(StringGrid2, 3, "record_minimum");
}

// Whether a read runs is the page's own state, not the caption's: a click
// during a read stops it, and the caption turns back once it has ended.
void TAnalyzerScreen::StartClick() {
  if (FReading) {
    FHost.StopLogRead();
    return;
  }
  // No analyzer connected, or another operation owns the link (a log read
  // then would mix its frames with that operation's and release the link
  // under it): the tables stay as they are.
  if (!FHost.LogReadPossible()) {
    ShowStartEnabled();
    return;
  }
  FReading = true;
  ShowStartCaption();
  ShowStartEnabled();
  StartLogTable();
  try {
    FHost.ReadLog();
  } catch (const std::exception&) {
    // What arrived before the failure stays in the tables.
  }
  FReading = false;
  ShowStartCaption();
  ShowStartEnabled();
}
