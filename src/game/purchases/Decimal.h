#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// A decimal amount (a localised price) kept as its exact decimal text, so it reads back exactly as
// it was written: "0.99", "-12", "1234.5".
class Decimal {
public:
    Decimal() = default;
    static std::optional<Decimal> Parse(std::string_view text);
    static Decimal FromDouble(double value);

    const std::string& Text() const { return _text; }
    double ToDouble() const;
    bool operator==(const Decimal&) const = default;

private:
    std::string _text = "0";
};

}  // namespace game
