/*
 * Holds settings values to their bounds through two base checks, one for numbers and one for list
 * lengths. The readers that take a key first fill out through Required, then check it under the
 * field's full name, so out already holds the value when a check refuses it. Both bounds belong to
 * the range, except the lower one with From::AboveZero.
 */
#include "engine/core/DataChecks.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

void DataChecks::CheckNumber(const DataReader& r, const std::string& field, double value, double least,
                             double most, From from, std::string_view unit) {
    // Comparisons with NaN are false, so the negated form counts NaN as too low, where a plain
    // value < least would let it through.
    const bool low = from == From::AboveZero ? !(value > least) : !(value >= least);
    if (low || !(value <= most) || !std::isfinite(value)) {
        const std::string range = from == From::AboveZero
                                      ? fmt::format("above {} and at most {}", least, most)
                                      : fmt::format("from {} to {}", least, most);
        r.Fail(field, fmt::format("must be {}{}, not {}", range, unit, value));
    }
}

void DataChecks::CheckLength(const DataReader& r, const std::string& field, size_t length, size_t least,
                             size_t most) {
    if (length < least || length > most) {
        // Bounds 3 and 3 read as "3", bounds 2 and 4 as "2 to 4".
        const std::string range =
            least == most ? fmt::format("{}", least) : fmt::format("{} to {}", least, most);
        r.Fail(field, fmt::format("must hold {} entries, not {}", range, length));
    }
}

void DataChecks::CheckVector(const DataReader& r, const std::string& field, const glm::vec3& v, float least,
                             float most, From from) {
    for (int i = 0; i < 3; ++i) {
        // The index goes into the name, so a bad y is reported as field[1].
        CheckNumber(r, fmt::format("{}[{}]", field, i), v[i], least, most, from);
    }
}

void DataChecks::Seconds(const DataReader& r, std::string_view key, float& out, float most, From from) {
    r.Required(key, out);
    CheckNumber(r, r.Field(key), out, 0.0, most, from, " s");
}

void DataChecks::Seconds(const DataReader& r, std::string_view key, int& out, int least, int most) {
    r.Required(key, out);
    CheckNumber(r, r.Field(key), out, least, most, From::Zero, " s");
}

void DataChecks::Number(const DataReader& r, std::string_view key, float& out, float least, float most,
                        From from) {
    r.Required(key, out);
    CheckNumber(r, r.Field(key), out, least, most, from);
}

void DataChecks::OptionalNumber(const DataReader& r, std::string_view key, float& out, float least,
                                float most, From from) {
    // An absent key leaves out untouched and unchecked, so the caller's default must already be
    // valid.
    if (r.Has(key)) {
        Number(r, key, out, least, most, from);
    }
}

void DataChecks::Count(const DataReader& r, std::string_view key, int& out, int least, int most) {
    r.Required(key, out);
    CheckNumber(r, r.Field(key), out, least, most);
}

}  // namespace engine
