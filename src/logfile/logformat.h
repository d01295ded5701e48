#pragma once

#include <cstdint>

// Every place of a MoTeC .ld log that Lapwarden reads, in the order of the file.
// Offsets are bytes from the start of the file; integers are little-endian and unsigned.
namespace lw::ld {

struct TextField {
    std::uint32_t offset;
    std::uint32_t width;
};

// The header: the first 1800 bytes, read in one piece.
inline constexpr std::uint32_t HeaderSize = 1800;                 // 0x708
inline constexpr std::uint32_t MarkerOffset = 0;                  // the byte '@' in a log
inline constexpr std::uint8_t HeaderMarker = 0x40;
inline constexpr std::uint32_t LapBlockPointerOffset = 20;        // 0x14, 24-bit; byte 23 is not read
inline constexpr std::uint32_t EventPointerOffset = 36;           // 0x24, 24-bit; byte 39 is not read
inline constexpr TextField DateField{94, 10};                     // 0x5E, AA/BB/CCCC
inline constexpr TextField TimeField{126, 5};                     // 0x7E, hh:mm
inline constexpr TextField NameField{158, 64};                    // 0x9E
inline constexpr TextField CarField{222, 64};                     // 0xDE
inline constexpr TextField VenueField{350, 64};                   // 0x15E
inline constexpr TextField SetupField{1572, 64};                  // 0x624

// The event block, at the event pointer E.
inline constexpr std::uint32_t RoundOffset = 0;                   // E + 0
inline constexpr std::uint32_t SessionOffset = 64;                // E + 0x40
inline constexpr std::uint32_t WeatherOffset = 128;               // E + 0x80
inline constexpr std::uint32_t EventTextMaxLength = 63;
inline constexpr std::uint32_t SetupTextOffset = 6546;            // E + 0x1992, read even when E is 0
inline constexpr std::uint32_t VenuePointerOffset = 1152;         // E + 0x480, 16-bit V (MoTeC's own writers)

// The venue block, at V; its name is the header's venue again.
inline constexpr std::uint32_t VehiclePointerOffset = 1098;       // V + 0x44A, 16-bit H

// The vehicle block, at H: the car, which other writers (ACC) leave out of the header.
inline constexpr std::uint32_t VehicleIdOffset = 0;               // H + 0
inline constexpr std::uint32_t VehicleIdMaxLength = 64;

// The lap block, at the lap block pointer P.
inline constexpr std::uint32_t FirstEntryOffset = 0;              // P + 0, 32-bit F
inline constexpr std::uint32_t LastEntryOffset = 4;               // P + 4, 32-bit L
inline constexpr std::uint32_t PresentLapCountOffset = 8;         // P + 8, one byte
inline constexpr std::uint32_t LapEntrySize = 4;                  // table entries at F, F + 4, ..., L

// The Interpreter's signature near the lap block: its window starts one byte before P.
inline constexpr char InterpreterSignature[] = "MINTWIN.EXE";
inline constexpr std::uint32_t InterpreterSignatureLength = 11;
inline constexpr std::uint32_t LapListingWindow = 901;            // detail panes
inline constexpr std::uint32_t GoodLapCountWindow = 101;          // "Select empty log"

}  // namespace lw::ld
