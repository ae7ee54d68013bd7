/*
 * Splits a deciphered container into two images and masks image blocks with a key taken from
 * device data. UnpackFirmwareContainer checks that both lengths fit, then both digests, and only
 * then decodes, so a wrong length or digest leaves the caller's images untouched. The masking is a
 * separate step: BuildTransformKey prepares the key that TransformImage applies.
 */
#include "link/FirmwareContainer.h"

#include <cstring>

#include "link/FirmwareCipher.h"
#include "link/HexBytes.h"
#include "platform/rtl/Clock.h"

namespace {

constexpr size_t kDigestLength = 32;

uint32_t ReadLittleEndian32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The image text without its CR LF pairs; pumps messages once per pair removed.
std::string StripLineBreaks(const uint8_t* text, size_t length) {
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    // Only the pair is dropped; a lone CR or LF stays in the text passed to HexToBytes.
    if (text[i] == '\r' && i + 1 < length && text[i + 1] == '\n') {
      ++i;
      ProcessMessages();
      continue;
    }
    out += static_cast<char>(text[i]);
  }
  return out;
}

bool DecodeImage(const uint8_t* text, size_t length, std::vector<uint8_t>& image) {
  const std::string hex = StripLineBreaks(text, length);
  image.assign(hex.size() / 2, 0);
  return HexToBytes(hex, image) > 0;
}

}  // namespace

protocol::TUpgradeResult UnpackFirmwareContainer(const std::vector<uint8_t>& plain,
                                                 TFirmwareImages& images) {
  constexpr protocol::TUpgradeResult kDamaged = protocol::TUpgradeResult::FileDamaged;
  const uint64_t n = plain.size();
  if (n < 8) return kDamaged;
  const uint32_t stored1 = ReadLittleEndian32(plain.data());
  const uint32_t stored2 = ReadLittleEndian32(plain.data() + 4);
  // Each stored length includes its 32-byte digest, so a smaller value would wrap in the
  // subtractions below. A stored 132 means 100 text bytes: the first digest then starts at offset
  // 108 and the second text at 140.
  if (stored1 < kDigestLength || stored2 < kDigestLength) return kDamaged;
  const uint64_t l1 = stored1 - kDigestLength;
  const uint64_t l2 = stored2 - kDigestLength;
  // 64-bit sums: lengths read from the blob can never wrap past its end.
  if (n < 8 + l1 + kDigestLength + l2 + kDigestLength) return kDamaged;

  const uint8_t* text1 = plain.data() + 8;
  const uint8_t* digest1 = text1 + l1;
  const uint8_t* text2 = digest1 + kDigestLength;
  const uint8_t* digest2 = text2 + l2;
  if (Md5Hex(text1, l1) != std::string(reinterpret_cast<const char*>(digest1), kDigestLength))
    return kDamaged;
  // The second digest is checked as well, so a damaged second image is never flashed.
  if (Md5Hex(text2, l2) != std::string(reinterpret_cast<const char*>(digest2), kDigestLength))
    return kDamaged;

  // When the second decode fails, First already holds the new image, so the result must be checked
  // before either is used.
  if (!DecodeImage(text1, l1, images.First)) return kDamaged;
  if (!DecodeImage(text2, l2, images.Second)) return kDamaged;
  return protocol::TUpgradeResult::Done;
}

void BuildTransformKey(const uint8_t deviceData[32], uint8_t key[16]) {
  // Zero key bytes leave the first two bytes of each block unchanged in TransformImage.
  key[0] = 0;
  key[1] = 0;
  std::memcpy(key + 2, deviceData + 18, 14);
}

// Exclusive-or undoes itself, so a second run with the same key restores the image. In a 40-byte
// image, bytes 32 to 39 are left alone.
void TransformImage(std::vector<uint8_t>& image, const uint8_t key[16]) {
  const size_t blocks = image.size() / 16;
  for (size_t b = 0; b < blocks; ++b)
    for (size_t j = 0; j < 16; ++j) image[b * 16 + j] ^= key[j];
}
