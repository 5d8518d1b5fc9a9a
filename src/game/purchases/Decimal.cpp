/*
 * Checks, makes and converts amounts held as text. Equality compares that text, so "1.0" and
 * "1.00" differ.
 */
#include "game/purchases/Decimal.h"

#include <fmt/format.h>

#include <cctype>
#include <cstdlib>

namespace game {

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    // Plain decimal notation only: optional sign, digits, optional fraction.
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++digits;
        }
    }
    // Needs 1 to 29 digits, leading zeros included, and nothing left over: ".5" and "5." pass, "."
    // and "1e5" do not.
    if (digits == 0 || digits > 29 || i != text.size()) {
        return std::nullopt;
    }
    Decimal d;
    d._text = std::string(text);
    return d;
}

Decimal Decimal::FromDouble(double value) {
    Decimal d;
    d._text = fmt::format("{}", value);
    // The shortest form may use an exponent, which Parse refuses: 0.00001 prints as "1e-05" and is
    // stored as "0.000010" instead.
    if (!Parse(d._text)) {
        d._text = fmt::format("{:.6f}", value);
    }
    return d;
}

double Decimal::ToDouble() const {
    return std::strtod(_text.c_str(), nullptr);
}

}  // namespace game
