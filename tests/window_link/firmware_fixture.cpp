/*
 * Sets up what a firmware upgrade test runs against: a temporary folder with a model database and
 * version file, and a simulated boot loader plugged into the adapter. Row enciphers a pair of
 * images, WriteDatabase stores such rows and points the window at the file, and ConnectBootloader
 * writes the connected state straight into the window. Message boxes go to a hook that records
 * each request and takes its reply from a queue the test fills.
 */
#include "tests/window_link/firmware_fixture.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FirmwareGenerator.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

// Copies SQLite's message before freeing it, then throws, so a failed statement ends the test's
// setup with the database's own text.
void Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string text = error ? error : "sqlite error";
    sqlite3_free(error);
    throw std::runtime_error(text);
  }
}

}  // namespace

FirmwareFixture::FirmwareFixture() {
  // mkdtemp overwrites the X characters in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/esctool-firmware-XXXXXX";
  Folder = std::string(mkdtemp(pattern)) + "/";
  MessageBoxHook = [this](const TMessageBoxRequest& request) {
    Questions.push_back(request);
    if (Answers.empty()) return IDYES;
    const int answer = Answers.front();
    Answers.erase(Answers.begin());
    return answer;
  };
}

FirmwareFixture::~FirmwareFixture() {
  // The hook captures this fixture and must not outlive it.
  MessageBoxHook = nullptr;
  std::error_code error;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(Folder, error);
}

FirmwareFixture::TRow FirmwareFixture::Row(int key, const std::string& version,
                                           const std::string& name,
                                           const std::vector<uint8_t>& first,
                                           const std::vector<uint8_t>& second) {
  TFirmwareBlobOptions options;
  options.LineLength = 64;
  return {key, version, name, BuildFirmwareBlob(first, second, version, options)};
}

void FirmwareFixture::WriteDatabase(const std::string& model, const std::string& hardware,
                                    const std::vector<TRow>& rows) {
  const std::string path = Folder + "fw_settings.db3";
  // A test may call this repeatedly; each call starts without the earlier rows.
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  Exec(db, ReadFileBytes(ESCTOOL_SOURCE_DIR "/resources/databases/schema.sql"));
  Exec(db, "insert into splash values (1, '" + model + "');");
  // Key 10 is the value that the software insert below puts in its last column, tying each row to
  // this controller.
  Exec(db, "insert into controller values (10, '" + hardware + "', 1);");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "insert into software values (?, ?, ?, ?, 10)", -1, &insert, nullptr);
  for (const TRow& row : rows) {
    sqlite3_bind_int(insert, 1, row.Key);
    sqlite3_bind_text(insert, 2, row.Version.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 3, row.Blob.data(), static_cast<int>(row.Blob.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, row.Name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    // A stepped statement must be reset before the next row can be bound.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
  TPeer::Models(*Form).SetDatabasePath(path);
}

void FirmwareFixture::WriteVersionFile(const std::string& text) {
  std::ofstream(Folder + "fw_version_control.ini") << text;
}

TSimBootloader& FirmwareFixture::ConnectBootloader(const std::string& model,
                                                   const std::string& hardware,
                                                   const std::string& firmware,
                                                   const std::vector<std::string>& list) {
  auto loader = std::make_unique<TSimBootloader>(model, hardware, firmware);
  // Kept as a plain pointer because ownership moves to the adapter below.
  Bootloader = loader.get();
  Controller = Bootloader;
  Device = &Adapter.Plug(std::move(loader));
  Arrive();
  TPeer::Identity(*Form).Model = model;
  TPeer::Identity(*Form).Hardware = hardware;
  TPeer::Identity(*Form).Firmware = firmware;
  TPeer::Connected(*Form) = true;
  TPeer::Link(*Form).SetLinkUp(true);
  TPeer::cbFirmware(*Form)->Clear();
  for (const std::string& name : list) zrComboAddText(TPeer::cbFirmware(*Form), UTF8ToUTF16(name));
  TPeer::cbFirmware(*Form)->SetItemIndex(0);
  TPeer::btnUpgrade(*Form)->SetEnabled(!list.empty());
  return *Bootloader;
}

std::string FirmwareFixture::TopMessage() const {
  const auto& lines = TPeer::eMessage(*Form)->GetUnwrapLines();
  return lines.empty() ? std::string() : UTF16ToUTF8(lines.front());
}

std::vector<uint8_t> FirmwareFixture::Image(size_t n, uint8_t seed) {
  std::vector<uint8_t> image(n);
  // The shift makes blocks 256 bytes apart differ: with seed 1, byte 0 is 1 and byte 256 is 9, so
  // misplaced chunks show up.
  for (size_t i = 0; i < n; ++i) image[i] = static_cast<uint8_t>(seed + i * 13 + (i >> 5));
  return image;
}
