// The setup sheet as the user waits for it: File > Print on the main window
// with the demo model of the most groups open, the header dialog confirmed
// and the file named, from the menu command to the written file (the header
// dialog and its picture, each group page shown and drawn off-screen, the
// curve editors opened and drawn, every picture compressed as a JPEG at
// quality 100, the PDF document built and written). The baseline, run
// interleaved with it: libjpeg compressing the same pictures (the pixels of
// the JPEGs the sheet embeds) at the same quality and writing them to a
// file, the least a sheet of these pictures costs. Each time is the median
// of the rounds.
//
// And the sheet whose header note holds ten thousand characters, pasted into
// the shown header dialog as a user pastes them before pressing OK, against
// the same sheet with the note left empty, interleaved.
#include <benchmark/benchmark.h>
#include <glib.h>
#include <jpeglib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgramStart.h"
#include "app/frmInterface.h"
#include "bench/interleaved.h"
#include "controls/zr_buttons.h"
#include "controls/zr_compound.h"
#include "controls/zr_memo.h"
#include "app/frmInput.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_scene.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 7;

std::string ReadFile(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The demo section of the language file whose model has the most groups.
std::string LargestDemo(TMemIniFile& Ini) {
  std::string largest;
  int tabs = 0;
  for (const std::string& section : Ini.ReadSections()) {
    const int n = Ini.ReadInteger(section, "tab", 0);
    if (Ini.ReadInteger(section, "demo", 0) == 1 && n > tabs) largest = section, tabs = n;
  }
  return largest;
}

// A picture's pixels, three bytes a pixel, rows top down.
struct TPicture {
  std::vector<uint8_t> Rgb;
  int Width = 0, Height = 0;
};

TPicture Decode(const uint8_t* Data, size_t Size) {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, Data, static_cast<unsigned long>(Size));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  TPicture p;
  p.Width = int(info.output_width), p.Height = int(info.output_height);
  p.Rgb.resize(size_t(p.Width) * size_t(p.Height) * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = p.Rgb.data() + size_t(info.output_scanline) * size_t(p.Width) * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return p;
}

// The pictures a PDF file embeds: every stream that holds a JPEG file.
std::vector<TPicture> EmbeddedPictures(const std::string& Pdf) {
  std::vector<TPicture> pictures;
  const std::string start = "stream\r\n\xFF\xD8\xFF";
  for (size_t at = Pdf.find(start); at != std::string::npos; at = Pdf.find(start, at + 1)) {
    const size_t begin = at + 8, end = Pdf.find("\xFF\xD9", begin);
    if (end == std::string::npos) break;
    pictures.push_back(
        Decode(reinterpret_cast<const uint8_t*>(Pdf.data() + begin), end + 2 - begin));
  }
  return pictures;
}

std::vector<uint8_t> Compress(const TPicture& P) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(P.Width), info.image_height = JDIMENSION(P.Height);
  info.input_components = 3, info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(P.Rgb.data()) + size_t(info.next_scanline) * P.Width * 3;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  free(buffer);
  return bytes;
}

// The baseline: every picture compressed and written to the file at Path.
void WriteJpegs(const std::vector<TPicture>& Pictures, const std::string& Path) {
  std::ofstream file(Path, std::ios::binary | std::ios::trunc);
  for (const TPicture& p : Pictures) {
    const std::vector<uint8_t> bytes = Compress(p);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
}

// The main window with a demo model open, its language file a copy in a
// folder of its own (the sheet writes the header's choices back to it),
// the header dialog confirmed and the save dialog answered by that folder.
struct TSheetWindow {
  TSheetWindow() {
    SetProgramFolder(ESCTOOL_BINARY_DIR);
    StartProgramLayers();
    Dir = (fs::temp_directory_path() / ("bench_setup_sheet_" + std::to_string(getpid()))).string();
    fs::create_directories(Dir);
    fs::copy_file(std::string(ESCTOOL_BINARY_DIR) + "/lang.ini", Dir + "/lang.ini",
                  fs::copy_options::overwrite_existing);
    TfrmInput::ModalHandler = [](TfrmInput& dialog) {
      dialog.btnOkClick(dialog.btnOk);
      return int(mrOk);
    };
    MessageBoxHook = [this](const TMessageBoxRequest& r) {
      Messages.push_back(r.Text);
      return 1;
    };
    FileDialogHook = [this](TFileDialog& dialog) {
      dialog.SetFileName(Dir + "/sheet.pdf");
      return true;
    };
    Form = std::make_unique<TfrmInterface>(nullptr);
    Form->OnActivate = nullptr;
    TPeer::LangIni(*Form) = std::make_unique<TMemIniFile>(Dir + "/lang.ini");
    Demo = LargestDemo(*TPeer::LangIni(*Form));
    TPeer::SetChinese(*Form, false);
    TPeer::ESCSpeedController1(*Form)->SetChecked(true);
    TPeer::SetDemo(*Form, true);
    TPeer::LoadModelDefinition(*Form, Demo);
    TPeer::BuildParameterPages(*Form);
    Form->SetModelKey(Demo);
  }
  ~TSheetWindow() {
    Form.reset();
    StopProgramLayers();
    FileDialogHook = nullptr;
    MessageBoxHook = nullptr;
    TfrmInput::ModalHandler = nullptr;
    fs::remove_all(Dir);
  }
  void Print() { TPeer::Print1Click(*Form, TPeer::Print1(*Form)); }
  std::string Sheet() const { return Dir + "/sheet.pdf"; }

  std::string Dir, Demo;
  std::vector<std::string> Messages;
  std::unique_ptr<TfrmInterface> Form;
};

void BM_SetupSheet(benchmark::State& state) {
  TSheetWindow window;
  window.Print();
  const std::string pdf = ReadFile(window.Sheet());
  const std::vector<TPicture> pictures = EmbeddedPictures(pdf);
  if (!window.Messages.empty() || pictures.empty()) {
    state.SkipWithError(window.Messages.empty() ? "the sheet holds no pictures"
                                                : window.Messages.front().c_str());
    return;
  }
  const std::string jpegs = window.Dir + "/pictures.jpgs";
  std::vector<double> medians;
  for (auto _ : state)
    medians = InterleavedMedians(kRounds,
                                 {[&] { window.Print(); }, [&] { WriteJpegs(pictures, jpegs); }});
  const double sheet = medians[0], raw = medians[1];
  state.counters["sheet_ms"] = sheet * 1e3;
  state.counters["jpegs_ms"] = raw * 1e3;
  state.counters["ratio"] = sheet / raw;
  state.counters["pictures"] = double(pictures.size());
  state.counters["file_bytes"] = double(pdf.size());
  std::printf(
      "setup sheet of %s: %.0f ms for %zu pictures = %.2fx libjpeg compressing and writing the "
      "same pictures (%.0f ms)\n",
      window.Demo.c_str(), sheet * 1e3, pictures.size(), sheet / raw, raw * 1e3);
}
BENCHMARK(BM_SetupSheet)->Iterations(1)->Unit(benchmark::kMillisecond);

// Runs the window's messages until the dialog has drawn, or for a second.
void WaitDrawn(TfrmInput& Dialog) {
  for (int i = 0; i < 1000 && Dialog.ControlsScene->DrawCount() == 0; ++i)
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

void BM_SetupSheetLongNote(benchmark::State& state) {
  TSheetWindow window;
  std::u16string note;
  for (int i = 0; i < 10000; ++i) note += char16_t(i % 10 == 9 ? u' ' : u'a' + i % 26);
  bool pasted = false;
  TfrmInput::ModalHandler = [&](TfrmInput& dialog) {
    dialog.Show();
    WaitDrawn(dialog);
    TzrMemo* memo = dialog.eNote->GetMemo();
    memo->SetFocus();
    if (pasted) memo->PasteText(note);
    WaitDrawn(dialog);
    dialog.btnOkClick(dialog.btnOk);
    dialog.Hide();
    return int(mrOk);
  };
  ReportRatio(
      state, "setup sheet of " + window.Demo + " with 10,000 characters pasted into the note",
      "the same sheet with an empty note",
      [&] {
        pasted = true;
        window.Print();
      },
      [&] {
        pasted = false;
        window.Print();
      },
      kRounds, 1.5);
  if (!window.Messages.empty()) state.SkipWithError(window.Messages.front().c_str());
}
BENCHMARK(BM_SetupSheetLongNote)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
