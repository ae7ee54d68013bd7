#pragma once
// The motor analyzer's page: its sample and statistics tables, the log read
// of kLogCommand into them, the record files that save and load them and the
// chart tab's plot grid. The page reaches the window only through
// TAnalyzerHost; the window's handlers of its buttons (btnStartClick ...)
// call it.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "pages/MessageKind.h"

class TComponent;
class TObject;
class TOpenDialog;
class TReplace;
class TSaveDialog;
class TfrmProgress;
class TzrButton;
class TzrCanvas;
class TzrPlotGrid;
class TzrStringGrid;
class TzrTabControl;
class TzrTabItem;
struct TzrRect;

// What the analyzer's page needs of the window.
class TAnalyzerHost {
 public:
  virtual ~TAnalyzerHost() = default;
  // Texts of section "common": a plain key, a text in the language in
  // force, a language pair; and whether that language is Chinese.
  virtual std::string ReadCommonText(const std::string& key) const = 0;
  virtual std::string LangText(const std::string& Base) const = 0;
  virtual std::string LangPairText(const std::string& Base) const = 0;
  virtual bool IsChinese() const = 0;
  // Whether a log read may start: an analyzer is connected (the link up in
  // its mode, no demo shown) and no operation owns the link.
  virtual bool LogReadPossible() const = 0;
  // The block read of kLogCommand, acknowledgement first, with the link held
  // for it; its rings reach ProcessLogRecords. Raises what the read raises.
  virtual void ReadLog() = 0;
  // Asks the running log read to end at its next step; the rings that have
  // arrived stay in the tables.
  virtual void StopLogRead() = 0;
  // The window closed to input while a record loads, and given back.
  virtual void HoldWindow() = 0;
  virtual void ReleaseWindow() = 0;
  // A progress window in the window's style, owned by the caller.
  virtual std::unique_ptr<TfrmProgress> NewProgressWindow() = 0;
  // The window's file dialogs.
  virtual TOpenDialog& OpenFileDialog() = 0;
  virtual TSaveDialog& SaveFileDialog() = 0;
  // Shown where kind says (pages/MessageKind.h). A failure is titled as one.
  virtual void ShowMessageText(const std::string& text, TMessageKind kind) = 0;
  virtual void ShowFailureText(const std::string& text, TMessageKind kind) = 0;
  // The error box of a failed save, titled as one.
  virtual void ShowSaveFailure(const std::string& text) = 0;
  // The message of a failed file write, in the language in force.
  virtual std::string WriteFailureText(const std::string& headlineKey, const std::string& fileName,
                                       const std::exception& e) const = 0;
};

class TAnalyzerScreen {
 public:
  explicit TAnalyzerScreen(TAnalyzerHost& host);
  TAnalyzerScreen(const TAnalyzerScreen&) = delete;
  TAnalyzerScreen& operator=(const TAnalyzerScreen&) = delete;

  // The page's components of the main window's form; raises when one is
  // missing or of another class.
  void FindComponents(const TComponent& form);

  TzrButton* btnStart = nullptr;
  TzrButton* btnSave = nullptr;
  TzrButton* btnLoad = nullptr;
  TzrButton* btnPrint = nullptr;
  // The page: a tab with the two tables and a tab with the plot.
  TzrTabControl* tabAnalyzer = nullptr;
  TzrTabItem* tabAnalyzerTable = nullptr;
  TzrTabItem* tabAnalyzerChart = nullptr;
  TzrStringGrid* StringGrid1 = nullptr;  // samples: number, speed, voltage, current
  TzrStringGrid* StringGrid2 = nullptr;  // statistics: average, maximum, minimum
  TzrPlotGrid* PlotGrid1 = nullptr;      // chart page, repainted after every sample

  // The buttons: the log read, started by the start button and stopped by
  // it while it runs (its caption says which), the record save and load,
  // and the print button, which does nothing.
  void StartClick();
  // The start button's caption in the language in force.
  void ShowStartCaption();
  // The start button usable exactly when a log read may start, or while one
  // runs (it stops it then).
  void ShowStartEnabled();
  // The tables' column headers in the language in force.
  void ShowColumnHeaders();
  void SaveClick();
  void LoadClick();
  // Paint of the plot grid (bound to nothing): two black rules.
  void PaintPlotGrid(TzrCanvas* Canvas);

  // One log record: 12 bytes, big-endian speed (signed), voltage and current (singles).
  struct TLogRecord {
    int32_t Speed = 0;
    float Voltage = 0;
    float Current = 0;
  };
  static constexpr int kLogRecordSize = 12;
  static TLogRecord DecodeLogRecord(const uint8_t* bytes);

  // The statistics of the current log read.
  struct TLogStats {
    int32_t SpeedAvg = 0, SpeedMax = 0, SpeedMin = 0;
    float VoltageAvg = 0, VoltageMax = 0, VoltageMin = 0;
    float CurrentAvg = 0, CurrentMax = 0, CurrentMin = 0;
  };
  const TLogStats& LogStats() const { return FLogStats; }
  void ResetLogStats();
  // Empties the sample table (the header row and one empty row stay) and
  // the statistics, as a log read starts.
  void StartLogTable();
  // Appends the whole records of the collected ring to the sample table and
  // updates the statistics.
  void ProcessLogRecords(const uint8_t* ring, int count);
  void ShowLogStats();
  // Result text: empty for success, otherwise what went wrong.
  // EFileAppeared passes: a file the person did not agree to lies there.
  std::string SaveLogRecordFile(const std::string& FileName, const TReplace& Replace);
  std::string LoadLogRecordFile(const std::string& FileName);

 private:
  // LoadLogRecordFile's load; tableChanged is set once the sample table
  // starts to take the file's rows.
  std::string LoadRecordIntoTables(const std::string& FileName, bool& tableChanged);
  // Exact sums of the samples of the current log read, so that averages over
  // several rings are the true means.
  struct TLogSums {
    int64_t Speed = 0;
    double Voltage = 0, Current = 0;
    int32_t Count = 0;
  };

  // The start button's caption: Start, or Stop while a read runs.
  std::string StartCaption(bool reading) const;
  // A record load or save while a log read runs is refused, and told.
  bool RefusedWhileReading();

  TAnalyzerHost& FHost;
  bool FReading = false;  // a log read runs
  TLogStats FLogStats;
  TLogSums FLogSums;
};
