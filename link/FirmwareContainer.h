#pragma once
// The deciphered firmware container: two hexadecimal image texts, each
// followed by the MD5 digest of its text, behind their two stored lengths.

#include <cstdint>
#include <vector>

#include "link/Protocol.h"

struct TFirmwareImages {
  std::vector<uint8_t> First;   // sent with protocol::kFirstImageCommand
  std::vector<uint8_t> Second;  // sent with protocol::kSecondImageCommand
};

// Unpacks a deciphered container into the two decoded images: Done, or
// FileDamaged when the lengths do not fit the blob, an image text does not
// match its digest or is not whole hex pairs. Line breaks (CR LF) inside the
// image texts are dropped, pumping messages once per break.
protocol::TUpgradeResult UnpackFirmwareContainer(const std::vector<uint8_t>& plain,
                                                 TFirmwareImages& images);

// The 16-byte transform key: two zero bytes, then device-data bytes 18 to 31.
void BuildTransformKey(const uint8_t deviceData[32], uint8_t key[16]);

// Combines every whole 16-byte block of the image with the key by exclusive-or;
// a shorter final block stays as it is.
void TransformImage(std::vector<uint8_t>& image, const uint8_t key[16]);
