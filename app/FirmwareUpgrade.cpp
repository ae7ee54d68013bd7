// The firmware upgrade: the version's enciphered container from the model
// database, deciphered and unpacked into two images, which the link writes
// to the device, with the status message and the progress window.

#include <sqlite3.h>

#include <cstring>
#include <optional>
#include <vector>

#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "link/DemoFirmware.h"
#include "link/FirmwareContainer.h"
#include "link/HardwareClass.h"
#include "pages/ModelDatabase.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FlagHold.h"

namespace {

const char kSoftwareBlobQuery[] =
    "select a.version, a.bootloader from software a left join controller b on "
    "a.controller_key=b.key left join splash c on b.splash_key=c.key where b.name=? and "
    "c.title=?  and a.bootloader_version=? order by a.key desc";

// A data frame carries a 16-bit chunk index: longer images cannot be addressed.
constexpr size_t kMaxImageLength = 65536 * 16 - 1;

}  // namespace

TfrmInterface::TUpgradeOutcome TfrmInterface::UpgradeFirmware(const std::string& version,
                                                              const std::string& channel) {
  using protocol::TUpgradeResult;
  const TFlagHold upgrading(FUpgrading);
  // The progress window and the database go on every way out, an exception
  // included.
  const TProgressScope progress(FProgressForm);
  std::optional<TModelDatabase> opened;
  if (!LinkUpWithIdentity()) return {TUpgradeResult::NoLink};
  const THardwareClass device = DeviceClass();

  FLink.WaitForHandshake();
  if (ReadDeviceInfo(false) != TDeviceLink::TIdentityRead::Accepted)
    return {TUpgradeResult::IdentityFailed};

  ProcessMessages();
  // A database that is empty, damaged, locked or of another kind is named as such.
  TModelDatabase& db = opened.emplace(FModels->DatabasePath());
  const auto databaseFault = [&] {
    return TUpgradeOutcome{TUpgradeResult::DatabaseFailed, db.FaultKey()};
  };
  if (!db.IsOpen() || !db.Prepare(kSoftwareBlobQuery)) return databaseFault();
  db.Bind(1, Identity().Hardware);
  db.Bind(2, Identity().Model);
  db.Bind(3, version);
  if (!db.Step()) {
    if (db.Done()) return {TUpgradeResult::NotFound};
    // An image longer than any container is refused before it is read.
    if (db.Code() == SQLITE_TOOBIG) return {TUpgradeResult::FileDamaged};
    return databaseFault();
  }

  const std::string versionText = db.Column(0);
  size_t n = 0;
  const uint8_t* blob = db.Blob(1, n);
  std::vector<uint8_t> plain(n, 0);

  FStatusKey = "upgrade_drive";
  std::string status =
      LangText(FStatusKey, FStatusKey) + "(Version " + MapFirmwareName(version) + ")...";
  if (!channel.empty()) status = channel + ": " + status;
  ShowMessageText(status, TMessageKind::Area);

  if (n > 0) DecipherFirmware(std::to_string(n) + versionText, blob, n, plain.data());
  db.Finish();

  TFirmwareImages images;
  const TUpgradeResult unpacked = UnpackFirmwareContainer(plain, images);
  if (unpacked != TUpgradeResult::Done) return {unpacked};
  if (images.First.size() > kMaxImageLength || images.Second.size() > kMaxImageLength)
    return {TUpgradeResult::FileDamaged};
  // The invented images of the demo models would ruin a real controller.
  if ((IsDemoFirmwareImage(images.First) || IsDemoFirmwareImage(images.Second)) && !device.Demo)
    return {TUpgradeResult::DemoRefused};
  if (device.ImageTransform) {
    uint8_t key[16];
    BuildTransformKey(Identity().Data, key);
    TransformImage(images.First, key);
    TransformImage(images.Second, key);
    std::memset(key, 0, sizeof(key));
  }
  ShowSettingsProgress(static_cast<int>(images.First.size() + images.Second.size()));
  return {FLink.WriteFirmwareImages(images.First, images.Second)};
}
