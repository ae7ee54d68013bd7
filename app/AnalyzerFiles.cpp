// Analyzer record files: the sample and statistics tables in ini form, section
// "setup", UTF-8 without byte-order mark. The tables show numbers with the
// user's decimal separator; the file holds them with "." whatever the locale.

#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "app/AnalyzerRecordFile.h"
#include "app/AnalyzerScreen.h"
#include "app/AnalyzerText.h"
#include "app/DialogChoice.h"
#include "app/frmProgress.h"
#include "controls/zr_controls.h"
#include "controls/zr_grid.h"
#include "files/ChosenFileSave.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FileReads.h"
#include "platform/rtl/FileSave.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Thread.h"
#include "platform/vcl/Cursors.h"
#include "platform/vcl/Dialogs.h"
#include "scene/zr_scene.h"

namespace {

// Files from this size on show the progress window while they load.
constexpr uintmax_t kProgressFileBytes = uintmax_t{1} << 20;
// Rows put into the tables between two turns of the message loop.
constexpr int kRowsPerTurn = 500;

std::string RowKey(const char* base, int row) { return base + IntToStr(row); }

// A cell as the file holds it: a voltage or current shown with the user's
// decimal separator goes back to ".".
std::string InvariantCell(const std::u16string& cell, bool decimal) {
  const std::string text = UTF16ToUTF8(cell);
  double value = 0;
  if (!decimal || !TryUserStrToFloat(text, value)) return text;
  return LogDecimalInvariant(value);
}

std::u16string ShownCell(const std::string& invariant) {
  return UTF8ToUTF16(ToUserNumberText(invariant));
}

// The sample table's four columns, looked up once rather than for each of
// the 400,000 cells of the largest record; looked up again after the
// messages have run.
class TRecordColumns {
 public:
  explicit TRecordColumns(TzrStringGrid& grid) : FGrid(grid) { Find(); }
  void Find() {
    for (size_t col = 0; col < FColumns.size(); ++col)
      FColumns[col] = FGrid.StringColumn(static_cast<int>(col));
  }
  // Nothing when the column or the row does not exist, as SetValue.
  void Put(int col, int row, std::u16string text) {
    TzrStringColumn* column = FColumns[static_cast<size_t>(col)];
    if (!column || row < 0 || static_cast<size_t>(row) >= column->Cells().size()) return;
    column->Cells()[static_cast<size_t>(row)] = std::move(text);
  }

 private:
  TzrStringGrid& FGrid;
  std::array<TzrStringColumn*, 4> FColumns{};
};

// Empties the sample table's row and the statistics' cells, and gives back
// the room the sample table's rows took (its columns keep their largest size
// otherwise).
void EmptyRecordTables(TzrStringGrid& samples, TzrStringGrid& stats) {
  for (int col = 0; col < 4; ++col) {
    samples.SetCells(col, 1, u"");
    if (TzrStringColumn* column = samples.StringColumn(col)) column->Cells().shrink_to_fit();
  }
  for (int row = 1; row <= 3; ++row)
    for (int col = 1; col <= 3; ++col) stats.SetCells(col, row, u"");
}

// The busy sign of a record load: the hourglass over the program's windows
// and the main window closed to input; for a large file also the progress
// window, whose bar follows the rows checked and then the rows shown.
class TLoadBusy {
 public:
  TLoadBusy(TAnalyzerHost& host, bool large) : FHost(host), FCursor(Screen().GetCursor()) {
    FHost.HoldWindow();
    if (large) {
      FProgress = FHost.NewProgressWindow();
      FProgress->Label1->SetText(UTF8ToUTF16(FHost.LangPairText("Process")));
      FProgress->ProgressBar1->SetMax(1);
      FProgress->ProgressBar1->SetValue(0);
      FProgress->Show();
    }
    // Set once every window of the load is there, so that each shows it.
    Screen().SetCursor(crHourGlass);
  }
  ~TLoadBusy() {
    FProgress.reset();
    FHost.ReleaseWindow();
    Screen().SetCursor(FCursor);
  }
  TLoadBusy(const TLoadBusy&) = delete;
  TLoadBusy& operator=(const TLoadBusy&) = delete;

  // rows: the sample rows of the record; done: the steps made of twice as
  // many (each row is checked, then shown).
  void Show(int rows, int done) {
    if (!FProgress || rows <= 0) return;
    FProgress->ProgressBar1->SetMax(static_cast<float>(2 * rows));
    FProgress->ProgressBar1->SetValue(static_cast<float>(done));
  }

 private:
  TAnalyzerHost& FHost;
  TCursor FCursor;
  std::unique_ptr<TfrmProgress> FProgress;
};

// Reads a record file on a worker of its own and sets Done when it has.
class TRecordReadThread : public TThread {
 public:
  TRecordReadThread(std::string FileName, TEvent& Done)
      : FFileName(std::move(FileName)), FDone(Done) {}
  ~TRecordReadThread() override { StopAndWaitInFree(); }
  TRecordProgress Progress;
  TRecordFileRead Result;

 protected:
  void Execute() override {
    NameThreadForDebugging("record reader");
    try {
      Result = ReadRecordFile(FFileName, &Progress);
    } catch (...) {
      FDone.SetEvent();
      throw;
    }
    FDone.SetEvent();
  }

 private:
  std::string FFileName;
  TEvent& FDone;
};

// Reads the file on a thread of its own while the window's messages run; the
// window's thread waits on the clock in force, a turn at a time.
TRecordFileRead ReadRecordFileLive(const std::string& fileName, TLoadBusy& busy) {
  TEvent done(true);
  TRecordReadThread reader(fileName, done);
  reader.Start();
  while (!WaitForEvent(done, 20)) {
    ProcessMessages();
    busy.Show(reader.Progress.Rows.load(), reader.Progress.Checked.load());
  }
  reader.WaitFor();
  if (reader.FatalException()) std::rethrow_exception(reader.FatalException());
  return std::move(reader.Result);
}

// What the user is told of a file the tables refuse, in the language in force.
std::string FaultText(const TAnalyzerHost& host, const TRecordFileRead& read) {
  switch (read.Fault) {
    case TRecordFault::Unreadable:
      return host.LangText("record_unreadable");
    case TRecordFault::NotFile:
      return host.LangText("record_not_file");
    case TRecordFault::TooLarge:
      return host.LangText("record_too_large") + "\n" + host.LangText("file_size_limit") + " " +
             FileSizeLimitText(kMaxRecordFileBytes);
    case TRecordFault::NotRecord:
      return host.LangText("record_not_record");
    case TRecordFault::Incomplete:
      if (read.LastLineCut)
        return host.LangText("record_incomplete") + "\n" + host.LangText("record_cut_line") + " " +
               read.Key + "=" + read.Value;
      if (read.Row > 0)
        return host.LangText("record_incomplete") + "\n" + host.LangText("record_missing_row") +
               " " + IntToStr(read.Row) + " (" + read.Key + ")";
      return host.LangText("record_incomplete") + "\n" + host.LangText("record_missing_key") + " " +
             read.Key;
    case TRecordFault::NotNumber:
      return host.LangText("record_not_number") + "\n" + read.Key + "=" + read.Value;
    case TRecordFault::OutOfRange:
      return host.LangText("record_out_of_range") + "\n" + read.Key + "=" + read.Value + "\n" +
             host.LangText("record_allowed") + " " + ToUserNumberText(read.Range);
    case TRecordFault::None:
      break;
  }
  return "";
}

}  // namespace

std::string TAnalyzerScreen::SaveLogRecordFile(const std::string& FileName,
                                               const TReplace& Replace) {
  try {
    TMemIniFile ini(FileName, kMaxRecordFileBytes);
    // Rows of an older, longer record must not linger behind the new count.
    ini.EraseSection(kRecordSection);
    const int count = StringGrid1->GetRowCount();
    ini.WriteInteger(kRecordSection, "count", count);
    for (int i = 1; i < count; ++i) {
      ini.WriteString(kRecordSection, RowKey("rpm", i),
                      InvariantCell(StringGrid1->GetCells(1, i), false));
      ini.WriteString(kRecordSection, RowKey("voltage", i),
                      InvariantCell(StringGrid1->GetCells(2, i), true));
      ini.WriteString(kRecordSection, RowKey("current", i),
                      InvariantCell(StringGrid1->GetCells(3, i), true));
    }
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        ini.WriteString(kRecordSection, kRecordStatKeys[row][col],
                        InvariantCell(StringGrid2->GetCells(col + 1, row + 1), row > 0));
    ini.UpdateFile(Replace);
  } catch (const EFileAppeared&) {
    throw;
  } catch (const std::exception& e) {
    return FHost.WriteFailureText("file_save_fail", FileName, e);
  }
  return "";
}

// The whole file is checked before the tables change, so a file that is no
// record, is cut short or holds a value its column cannot show leaves them as
// they were. The window stays live and shows that it is busy meanwhile.
// Memory that runs out during a load: the file's read is freed as the load
// unwinds, and rows already put into the table are freed here, before the
// user is told; the box that tells it needs memory too. A read that fails
// leaves the tables as they were, as a file they refuse does; once the table
// has started to change, both tables are emptied, so that no part of the
// file nor of the earlier record stands there as if whole.
std::string TAnalyzerScreen::LoadLogRecordFile(const std::string& FileName) {
  bool tableChanged = false;
  try {
    return LoadRecordIntoTables(FileName, tableChanged);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  if (tableChanged) {
    StartLogTable();
    EmptyRecordTables(*StringGrid1, *StringGrid2);
  }
  return FHost.LangText("fail_no_memory") + "\n" + FileName;
}

std::string TAnalyzerScreen::LoadRecordIntoTables(const std::string& FileName,
                                                  bool& tableChanged) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(FileName, error);
  TLoadBusy busy(FHost, !error && size >= kProgressFileBytes);
  const TRecordFileRead record = ReadRecordFileLive(FileName, busy);
  if (record.Fault != TRecordFault::None) return FaultText(FHost, record) + "\n" + FileName;

  const int rows = record.Count - 1;
  tableChanged = true;
  StringGrid1->SetRowCount(record.Count);
  // The cells take their texts without a refresh each (a refresh looks for
  // the cell's control among all the visible ones); the visible rows are
  // refreshed once, when every text is in.
  TRecordColumns columns(*StringGrid1);
  for (int i = 1; i <= rows; ++i) {
    const std::array<std::string, 3>& row = record.Rows[static_cast<size_t>(i - 1)];
    // A row without a value (as an empty table saves) stays unnumbered, as
    // the table had it.
    const bool blank = row[0].empty() && row[1].empty() && row[2].empty();
    columns.Put(0, i, blank ? u"" : UTF8ToUTF16(IntToStr(i)));
    for (int col = 0; col < 3; ++col)
      columns.Put(col + 1, i, ShownCell(row[static_cast<size_t>(col)]));
    if (i % kRowsPerTurn == 0) {
      busy.Show(rows, rows + i);
      ProcessMessages();
      columns.Find();
    }
  }
  StringGrid1->UpdateColumns();
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      StringGrid2->SetCells(
          col + 1, row + 1,
          ShownCell(record.Stats[static_cast<size_t>(row)][static_cast<size_t>(col)]));
  return "";
}

// A log read fills the tables a ring at a time and pumps the messages between
// its records: a record loaded or saved meanwhile would mix the file's rows
// with the log's, or write rows whose statistics are not yet shown.
bool TAnalyzerScreen::RefusedWhileReading() {
  if (!FReading) return false;
  FHost.ShowFailureText(FHost.LangText("record_while_reading"), TMessageKind::Box);
  return true;
}

void TAnalyzerScreen::SaveClick() {
  if (RefusedWhileReading()) return;
  TSaveDialog& dialog = FHost.SaveFileDialog();
  const TSaveEnd saveEnds(dialog);
  if (!dialog.Execute()) return;
  // Only the file the person agreed to replace is replaced, or a free name.
  std::string failure;
  const auto write = [&](const std::string& file, const TReplace& replace) {
    failure = SaveLogRecordFile(file, replace);
  };
  TDialogChoice choice(dialog);
  if (!SaveChosenFile(choice, write, [this](const std::string& key) { return FHost.LangText(key); }))
    return;
  if (!failure.empty()) FHost.ShowSaveFailure(failure);
}

void TAnalyzerScreen::LoadClick() {
  if (RefusedWhileReading()) return;
  TOpenDialog& dialog = FHost.OpenFileDialog();
  if (!dialog.Execute()) return;
  const std::string failure = LoadLogRecordFile(dialog.GetFileName());
  if (!failure.empty()) FHost.ShowFailureText(failure, TMessageKind::Box);
}
