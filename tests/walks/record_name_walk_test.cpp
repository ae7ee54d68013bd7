// A record whose name is not UTF-8: the Data Recorder's Load dialog lists it
// under one of its filters, read as GTK reads them (against the name the
// desktop shows for the file), and once chosen the record loads by its bytes.
// A record whose extension is in upper or mixed case (names copied from a
// FAT stick) is listed under the dialog's "*.txt" filter as "rec.txt" is.

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "controls/zr_grid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/Waits.h"
#include "tests/walks/walk_fixture.h"

namespace {

namespace fs = std::filesystem;

class RecordNameWalk : public walk::TWalk {};

// The file dialog on the screen, or null.
GtkFileChooser* ShownFileChooser() {
  GList* windows = gtk_window_list_toplevels();
  GtkFileChooser* found = nullptr;
  for (GList* w = windows; w; w = w->next)
    if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
      found = GTK_FILE_CHOOSER(w->data);
  g_list_free(windows);
  return found;
}

// The first of the chooser's filters under which the desktop lists the file:
// GTK matches a filter against the file's display name, which for a name
// that is not UTF-8 is not the name itself.
GtkFileFilter* FilterListing(GtkFileChooser* Chooser, const std::string& Path) {
  GFile* file = g_file_new_for_path(Path.c_str());
  GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME,
                                      G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
  gchar* uri = g_file_get_uri(file);
  GtkFileFilter* found = nullptr;
  if (info) {
    GtkFileFilterInfo what{};
    what.contains = GtkFileFilterFlags(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_URI |
                                       GTK_FILE_FILTER_DISPLAY_NAME);
    what.filename = Path.c_str();
    what.uri = uri;
    what.display_name = g_file_info_get_display_name(info);
    GSList* filters = gtk_file_chooser_list_filters(Chooser);
    for (GSList* f = filters; f && !found; f = f->next)
      if (gtk_file_filter_filter(GTK_FILE_FILTER(f->data), &what)) found = GTK_FILE_FILTER(f->data);
    g_slist_free(filters);
    g_object_unref(info);
  }
  g_free(uri);
  g_object_unref(file);
  return found;
}

// What the Load dialog showed, and whether it was answered.
struct TRecordPick {
  std::string Path;
  std::string FilterName;  // the filter that lists the file; empty when none does
  bool Picked = false, Answered = false;
  int TurnsLeft = 300;
};

// Finds the Load dialog, picks the filter that lists the record and the
// record in it, and opens it once GTK holds it as the choice; cancels when no
// filter lists it, or when the choice does not come.
gboolean PickRecord(gpointer Data) {
  auto* pick = static_cast<TRecordPick*>(Data);
  if (--pick->TurnsLeft <= 0) {
    if (GtkFileChooser* chooser = ShownFileChooser())
      gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
    pick->Answered = true;
    return G_SOURCE_REMOVE;
  }
  GtkFileChooser* chooser = ShownFileChooser();
  if (!chooser) return G_SOURCE_CONTINUE;
  if (!pick->Picked) {
    GtkFileFilter* listing = FilterListing(chooser, pick->Path);
    if (!listing) {
      gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
      pick->Answered = true;
      return G_SOURCE_REMOVE;
    }
    pick->FilterName = gtk_file_filter_get_name(listing);
    gtk_file_chooser_set_filter(chooser, listing);
    gtk_file_chooser_set_filename(chooser, pick->Path.c_str());
    pick->Picked = true;
    return G_SOURCE_CONTINUE;
  }
  gchar* chosen = gtk_file_chooser_get_filename(chooser);
  const bool held = chosen && pick->Path == chosen;
  g_free(chosen);
  if (!held) return G_SOURCE_CONTINUE;
  gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
  pick->Answered = true;
  return G_SOURCE_REMOVE;
}

// Writes a record whose first speed is Rpm at Path: the table shows which
// file was read.
void WriteRecord(const std::string& Path, int Rpm) {
  std::ofstream(Path, std::ios::binary)
      << "[setup]\ncount=3\nrpm1=" << Rpm << "\nvoltage1=12.5\ncurrent1=1.25\n"
      << "rpm2=4000\nvoltage2=12.0\ncurrent2=1.0\n"
         "rpmavg=4160\nrpmmax=4321\nrpmmin=4000\nvoltageavg=12.25\nvoltagemax=12.50\n"
         "voltagemin=12.00\ncurrentavg=1.12\ncurrentmax=1.25\ncurrentmin=1.00\n";
}

TEST_P(RecordNameWalk, ARecordNamedInAnotherEncodingIsListedAndLoads) {
  OpenDataRecorder();
  FileDialogHook = nullptr;
  const std::string path = (Folder.Path() / "records" / "caf\xe9.txt").string();
  WriteRecord(path, 4321);
  TRecordPick pick;
  pick.Path = path;
  g_timeout_add(50, PickRecord, &pick);
  Click(Scene, TPeer::Analyzer(*Form).btnLoad);
  ASSERT_TRUE(PumpMessagesUntil([&] { return pick.Answered; }, 30000)) << "no Load dialog";
  EXPECT_EQ(pick.FilterName, Chinese() ? "所有文件" : "All files")
      << "no filter of the Load dialog lists the record";
  EXPECT_TRUE(PumpMessagesUntil(
      [&] { return TPeer::Analyzer(*Form).StringGrid1->GetCells(1, 1) == u"4321"; }, 15000))
      << "the record was not loaded: "
      << UTF16ToUTF8(TPeer::Analyzer(*Form).StringGrid1->GetCells(1, 1));
}

TEST_P(RecordNameWalk, ARecordWithItsExtensionInCapitalsIsListedUnderTheTextFilter) {
  OpenDataRecorder();
  FileDialogHook = nullptr;
  const struct {
    const char* name;
    int rpm;
  } records[] = {{"REC.TXT", 4101}, {"Rec.Txt", 4102}, {"rec.txt", 4103}};
  for (const auto& r : records) {
    SCOPED_TRACE(r.name);
    const std::string path = (Folder.Path() / "records" / r.name).string();
    WriteRecord(path, r.rpm);
    TRecordPick pick;
    pick.Path = path;
    g_timeout_add(50, PickRecord, &pick);
    Click(Scene, TPeer::Analyzer(*Form).btnLoad);
    ASSERT_TRUE(PumpMessagesUntil([&] { return pick.Answered; }, 30000)) << "no Load dialog";
    EXPECT_EQ(pick.FilterName, Chinese() ? "INI 文件 (*.txt)" : "INI File (*.txt)")
        << "the dialog's first filter does not list the record";
    const std::u16string rpm = UTF8ToUTF16(std::to_string(r.rpm));
    EXPECT_TRUE(PumpMessagesUntil(
        [&] { return TPeer::Analyzer(*Form).StringGrid1->GetCells(1, 1) == rpm; }, 15000))
        << "the record was not loaded: "
        << UTF16ToUTF8(TPeer::Analyzer(*Form).StringGrid1->GetCells(1, 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Language, RecordNameWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
