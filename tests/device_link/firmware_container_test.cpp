// The firmware container: its digest, unpacking the two images from a
// deciphered container and refusing a damaged one, and the image transform.

#include <gtest/gtest.h>

#include <numeric>

#include "link/FirmwareCipher.h"
#include "link/FirmwareContainer.h"
#include "platform/rtl/Clock.h"
#include "tests/support/FirmwareGenerator.h"

namespace {

using protocol::TUpgradeResult;

// Byte i is seed + 7 * i cut to eight bits, so with seed 200 byte 8 wraps from 256 to 0. As 7 is
// odd, the pattern repeats only after 256 bytes, and the 1000-byte image holds every byte value.
std::vector<uint8_t> SeededPattern(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 7);
  return v;
}

// The key text is the blob's size in decimal followed by the version, so a 200-byte blob of "V2"
// uses "200V2". The size has to be that of the whole blob: a blob cut short gets another key as
// well.
std::vector<uint8_t> Decipher(const std::vector<uint8_t>& blob, const std::string& version) {
  std::vector<uint8_t> plain(blob.size());
  DecipherFirmwareBytes(std::to_string(blob.size()) + version, blob.data(), plain.data(),
                        blob.size());
  return plain;
}

}  // namespace

TEST(FirmwareDigest, Md5OfKnownTexts) {
  EXPECT_EQ(Md5Hex(nullptr, 0), "d41d8cd98f00b204e9800998ecf8427e");
  const std::string abc = "abc";
  EXPECT_EQ(Md5Hex(reinterpret_cast<const uint8_t*>(abc.data()), 3),
            "900150983cd24fb0d6963f7d28e17f72");
}

TEST(FirmwareContainer, GeneratedBlobsDecipherToTheOriginalImages) {
  TScopedVirtualClock clock;
  const auto first = SeededPattern(1000, 3), second = SeededPattern(77, 200);
  for (size_t line : {0, 32, 31}) {
    TFirmwareBlobOptions options;
    options.LineLength = line;
    options.UpperCaseHex = line == 31;
    const auto blob = BuildFirmwareBlob(first, second, "V1.2", options);
    TFirmwareImages images;
    EXPECT_EQ(UnpackFirmwareContainer(Decipher(blob, "V1.2"), images), TUpgradeResult::Done)
        << line;
    EXPECT_EQ(images.First, first);
    EXPECT_EQ(images.Second, second);
  }
}

TEST(FirmwareContainer, WrongVersionKeyDoesNotUnpack) {
  const auto blob = BuildFirmwareBlob(SeededPattern(64, 1), SeededPattern(64, 2), "V1.2");
  TFirmwareImages images;
  // The blob itself is intact; a wrong version has no result of its own and shows up as a damaged
  // file.
  EXPECT_EQ(UnpackFirmwareContainer(Decipher(blob, "V1.3"), images), TUpgradeResult::FileDamaged);
}

// The cipher keeps bit positions, so a flipped byte in the blob damages the
// same byte of the container: each region is caught before any image is accepted.
TEST(FirmwareContainer, FlippedByteInEachRegionIsRefused) {
  const auto first = SeededPattern(40, 9), second = SeededPattern(24, 90);
  const auto blob = BuildFirmwareBlob(first, second, "V2");
  // Images are stored as hex text, two characters a byte, so 40 and 24 bytes take 80 and 48. The
  // offsets below follow the layout: two 4-byte lengths, the first text at 8, its 32-character
  // digest, the second text at 40 + l1, its digest. The last case hits 40 + 80 + 48 + 31 = 199,
  // the final byte of 200.
  const size_t l1 = first.size() * 2, l2 = second.size() * 2;
  const struct {
    const char* region;
    size_t offset;
    TUpgradeResult expected;
  } cases[] = {
      {"first length", 1, TUpgradeResult::FileDamaged},
      {"second length", 6, TUpgradeResult::FileDamaged},
      {"first image", 8 + 5, TUpgradeResult::FileDamaged},
      {"first digest", 8 + l1 + 3, TUpgradeResult::FileDamaged},
      {"second image", 40 + l1 + 7, TUpgradeResult::FileDamaged},
      {"second digest", 40 + l1 + l2 + 31, TUpgradeResult::FileDamaged},
  };
  for (const auto& c : cases) {
    auto damaged = blob;
    // In hex text this flip leaves no valid digit: '0' to '9' become 'p' to 'y', and 'a' to 'f'
    // become 0x21 to 0x26. In a stored length it changes a high byte, far past the blob's size.
    damaged[c.offset] ^= 0x40;
    TFirmwareImages images;
    EXPECT_EQ(UnpackFirmwareContainer(Decipher(damaged, "V2"), images), c.expected) << c.region;
  }
}

TEST(FirmwareContainer, ImageTextEdgeCases) {
  TScopedVirtualClock clock;
  const struct {
    std::string text1;
    std::vector<uint8_t> expected;
    TUpgradeResult result;
  } cases[] = {
      {"0a1B\r\n2c", {0x0A, 0x1B, 0x2C}, TUpgradeResult::Done},
      {"0a1B2", {}, TUpgradeResult::FileDamaged},     // odd length
      {"0a1B\n2c", {}, TUpgradeResult::FileDamaged},  // lone line feed is no line break
      {"", {}, TUpgradeResult::FileDamaged},          // empty first image
      {"zz", {}, TUpgradeResult::FileDamaged},
  };
  for (const auto& c : cases) {
    TFirmwareImages images;
    // The second image is "00" in every case, so the result turns on the first text alone.
    EXPECT_EQ(UnpackFirmwareContainer(BuildContainer(c.text1, "00"), images), c.result) << c.text1;
    if (c.result == TUpgradeResult::Done) {
      EXPECT_EQ(images.First, c.expected);
    }
  }
}

// Image text may mix letter cases, as "0a1B" above does, but a digest has to be in the lower case
// that Md5Hex gives.
TEST(FirmwareContainer, UpperCaseDigestIsRefused) {
  TFirmwareImages images;
  EXPECT_EQ(UnpackFirmwareContainer(BuildContainer("0a", "0b", true), images),
            TUpgradeResult::FileDamaged);
}

// Stored lengths near 2^32 must not wrap the bounds check into reading past the blob.
TEST(FirmwareContainer, HugeStoredLengthsAreRefused) {
  auto plain = BuildContainer("0a", "0b");
  // The first length becomes 0xFFFFFFFF. Summed in 32 bits with the 8 header bytes and the second
  // length of 34 it would wrap to 41, which seems to fit the 76-byte container.
  for (int i = 0; i < 4; ++i) plain[i] = 0xFF;
  plain[4] = 0x20 + 2;  // second length normal
  TFirmwareImages images;
  EXPECT_EQ(UnpackFirmwareContainer(plain, images), TUpgradeResult::FileDamaged);
  EXPECT_EQ(UnpackFirmwareContainer({1, 2, 3}, images), TUpgradeResult::FileDamaged);
  std::vector<uint8_t> small(8, 0);  // stored lengths below 32
  EXPECT_EQ(UnpackFirmwareContainer(small, images), TUpgradeResult::FileDamaged);
}

TEST(FirmwareTransform, WholeBlocksOnlyAreCombined) {
  uint8_t data[32] = {};
  for (int i = 0; i < 32; ++i) data[i] = static_cast<uint8_t>(i);
  uint8_t key[16];
  BuildTransformKey(data, key);
  // Since data[i] is i, an expected key byte can be read as a position: 18 and 31 are the values
  // at 16 + 2 and 16 + 15, while the first two key bytes are 0.
  EXPECT_EQ(key[0], 0);
  EXPECT_EQ(key[1], 0);
  EXPECT_EQ(key[2], 18);
  EXPECT_EQ(key[15], 31);
  // Forty bytes are two blocks of 16 and a rest of 8. Bytes 2 and 18 both become 0xFF ^ 18 = 0xED,
  // and the rest must stay 0xFF.
  std::vector<uint8_t> image(40, 0xFF);
  TransformImage(image, key);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(image[i], 0xFF ^ key[i % 16]) << i;
  for (int i = 32; i < 40; ++i) EXPECT_EQ(image[i], 0xFF) << i;
}
