// The firmware upgrade's acknowledgements in any mix: a boot loader takes
// both images of a firmware, and each of its replies to an image chunk comes
// as the input says: in time, late, after a stray acknowledgement, twice or
// cut short; the first byte says whether it refuses either image. However
// the replies come, the upgrade counts as done only when the boot loader
// accepted both images byte for byte, and the second image never follows a
// refused first one.
//
// Input: byte 0 bit 0 refuses the first image, bit 1 the second; every
// further byte gives the next chunk reply its fault (the byte modulo 5).

#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/frmInterface.h"
#include "controls/zr_objects.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/link_harness.h"
#include "tests/link/firmware_generator.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SimBootloader.h"

namespace {

const char kModel[] = "ESC_G60";
const char kHardware[] = "G60_HW1";
const char kVersion[] = "GOOD";

// Two images of 7 and 5 chunks: a first, middle and last chunk each.
std::vector<uint8_t> Image(size_t Size, uint8_t Seed) {
  std::vector<uint8_t> image(Size);
  for (size_t i = 0; i < Size; ++i) image[i] = static_cast<uint8_t>(Seed + i * 13 + (i >> 5));
  return image;
}
const std::vector<uint8_t> kFirst = Image(100, 7), kSecond = Image(64, 9);

void Exec(sqlite3* Db, const std::string& Sql) {
  if (sqlite3_exec(Db, Sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(Db));
}

// A model database holding the firmware for the boot loader's model and
// hardware, written once per process into a folder of its own.
std::string Database() {
  static const std::string path = [] {
    char pattern[] = "/tmp/esctool-fuzz-upgrade-XXXXXX";
    const std::string file = std::string(mkdtemp(pattern)) + "/fw_settings.db3";
    std::ifstream schema(ESCTOOL_SOURCE_DIR "/resources/databases/schema.sql");
    const std::string tables(std::istreambuf_iterator<char>(schema), {});
    TFirmwareBlobOptions options;
    options.LineLength = 64;
    const std::vector<uint8_t> blob = BuildFirmwareBlob(kFirst, kSecond, "1", options);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    Exec(db, tables);
    Exec(db, std::string("insert into splash values (1, '") + kModel + "');");
    Exec(db, std::string("insert into controller values (10, '") + kHardware + "', 1);");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "insert into software values (101, '1', ?, ?, 10)", -1, &insert,
                       nullptr);
    sqlite3_bind_blob(insert, 1, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, kVersion, -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return file;
  }();
  return path;
}

// Whether a written frame carries a chunk of either image.
bool IsImageChunk(const std::vector<uint8_t>& Frame) {
  return Frame.size() > 8 && (Frame[1] == 12 || Frame[1] == 4) && Frame[2] == Frame.size() - 8;
}

constexpr TReplyFault kFaults[] = {TReplyFault::None, TReplyFault::Late, TReplyFault::Stray,
                                   TReplyFault::Duplicate, TReplyFault::Short};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  TLinkHarness& link = TLinkHarness::Get();
  link.Reset();
  TfrmInterface& form = *link.Form;
  auto device = std::make_unique<TSimBootloader>(kModel, kHardware, "OLD");
  TSimBootloader& loader = *device;
  loader.FailFirst = (Data[0] & 1) != 0;
  loader.FailSecond = (Data[0] & 2) != 0;
  loader.ExpectFirst = kFirst;
  loader.ExpectSecond = kSecond;
  link.Device = &link.Adapter.Plug(std::move(device));
  link.Arrive();

  // Connected to the boot loader with the link lamp on, as the upgrade
  // button finds the window; put back as they were once the upgrade is over.
  const std::string database = form.FModelDatabase, model = form.FModel, hardware = form.FHardware,
                    firmware = form.FFirmware;
  const bool connected = TPeer::Connected(form);
  form.FModelDatabase = Database();
  form.FModel = kModel;
  form.FHardware = kHardware;
  form.FFirmware = "OLD";
  TPeer::Connected(form) = true;
  TPeer::Busy(form) = true;
  form.Circle1->GetFill()->SetColor("#FF00AA00");
  size_t next = 1;
  bool inTime = true;  // every reply so far came as asked
  link.Device->ReplyFaults = [&](const std::vector<uint8_t>& Answered,
                                 const std::vector<uint8_t>&) {
    if (!IsImageChunk(Answered) || next >= Size) return TReplyFault::None;
    const TReplyFault fault = kFaults[Data[next++] % std::size(kFaults)];
    inTime = inTime && fault == TReplyFault::None;
    return fault;
  };

  const std::string result = form.UpgradeFirmware(kVersion, "0");

  const bool accepted = !loader.FailFirst && !loader.FailSecond && loader.FirstDone &&
                        loader.SecondDone && loader.FirstImage == kFirst &&
                        loader.SecondImage == kSecond;
  FuzzCheck(!result.empty() || accepted,
            "an upgrade counts as done only when both images were accepted");
  FuzzCheck(!inTime || loader.FailFirst || loader.FailSecond || result.empty(),
            "an upgrade whose every reply came as asked is done");
  if (loader.FailFirst) {
    bool second = false;
    for (const auto& frame : loader.ImageFrames) second = second || frame.Command == 4;
    FuzzCheck(!second, "the second image never follows a refused first one");
  }
  link.Device->ReplyFaults = nullptr;
  TPeer::Busy(form) = false;
  TPeer::Connected(form) = connected;
  form.FModelDatabase = database;
  form.FModel = model;
  form.FHardware = hardware;
  form.FFirmware = firmware;
  return 0;
}
