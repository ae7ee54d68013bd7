#pragma once
// CRC-16 of the link frames and of the Modbus RTU frames that the data link
// carries to its channels. Frames carry the low byte first.

#include <cstdint>

// Fills the shared table for the polynomial: entry i is the register after
// shifting byte i, placed in the high byte of a zero register, through eight
// most-significant-bit-first steps. Crc16Ccitt builds its own table again
// when another polynomial was built last.
void BuildCrc16Table(uint16_t polynomial);
// CRC-16/XMODEM (polynomial 0x1021, start 0): 0x31C3 over "123456789".
uint16_t Crc16Ccitt(const uint8_t* data, uint32_t count);
// CRC-16/MODBUS (reflected polynomial 0xA001, start 0xFFFF): 0x4B37 over "123456789".
uint16_t Crc16Modbus(const uint8_t* data, uint32_t count);
