// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Colours and colour groups.
//
// A colour is a 32-bit value: red in bits 16-23, green in 8-15, blue in 0-7 and an alpha
// byte in 24-31, where 0 is opaque and 255 fully transparent.
#include <cstdint>

struct Color {
    std::uint32_t value = 0;

    constexpr Color() = default;
    // #RRGGBB, opaque.
    constexpr explicit Color(std::uint32_t rgb) : value(rgb & 0x00FFFFFFu) {}
    static constexpr Color RGBA(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                std::uint8_t alpha) {
        Color c;
        c.value =
            (std::uint32_t{alpha} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
        return c;
    }

    constexpr std::uint8_t Red() const { return static_cast<std::uint8_t>(value >> 16); }
    constexpr std::uint8_t Green() const { return static_cast<std::uint8_t>(value >> 8); }
    constexpr std::uint8_t Blue() const { return static_cast<std::uint8_t>(value); }
    // 0 opaque, 255 fully transparent.
    constexpr std::uint8_t Alpha() const { return static_cast<std::uint8_t>(value >> 24); }

    friend constexpr bool operator==(Color, Color) = default;
};

// A colour object that may hold a different colour for the light and the dark appearance.
// The program only builds groups that hold one single colour.
class ColorGroup {
  public:
    constexpr ColorGroup() = default;
    constexpr explicit ColorGroup(Color single) : light_(single), dark_(single) {}
    constexpr ColorGroup(Color light, Color dark) : light_(light), dark_(dark) {}

    constexpr Color Light() const { return light_; }
    constexpr Color Dark() const { return dark_; }
    constexpr Color ForAppearance(bool dark) const { return dark ? dark_ : light_; }

    friend constexpr bool operator==(const ColorGroup&, const ColorGroup&) = default;

  private:
    Color light_{};
    Color dark_{};
};
