#pragma once

#include "engine/core/DataReader.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The bounds every settings reader holds its values to, in one voice, so a data file that passes
// the start check cannot stop or strand play later: every time is finite and within its bound, every
// number within its range, every list within its length. Each reads a required field (or checks one
// already read) and throws DataError naming the file and the field.
class DataChecks {
public:
    // An animation, a flight, a fade, a swing, or a wait before a view or a button shows: nothing a
    // person watches or waits on in the middle of play lasts longer.
    static constexpr float kMostEffectSeconds = 10.0f;
    // A wait of the game's rules (a life's interval, an ad's cooldown, a reload, a countdown, the pause
    // before a prompt comes back): a day.
    static constexpr float kMostWaitSeconds = 24.0f * 60.0f * 60.0f;
    // Scales, speeds, powers and distances of the scene: a generous bound far above any authored value.
    static constexpr float kMostMagnitude = 10000.0f;

    enum class From { Zero, AboveZero };

    // A required time in seconds: from 0 (or above 0) to most.
    static void Seconds(const DataReader& r, std::string_view key, float& out, float most,
                        From from = From::Zero);
    static void Seconds(const DataReader& r, std::string_view key, int& out, int least, int most);
    // A required number from least to most (or above least, with From::AboveZero and least 0).
    static void Number(const DataReader& r, std::string_view key, float& out, float least, float most,
                       From from = From::Zero);
    // An optional one: absent, it keeps the value it has.
    static void OptionalNumber(const DataReader& r, std::string_view key, float& out, float least, float most,
                               From from = From::Zero);
    // A required whole number from least to most.
    static void Count(const DataReader& r, std::string_view key, int& out, int least, int most);
    // A required list of least to most entries (refused before its entries are read).
    template <class T>
    static void List(const DataReader& r, std::string_view key, std::vector<T>& out, size_t least,
                     size_t most) {
        if (r.Has(key) && r.Node().at(std::string(key)).is_array()) {
            CheckLength(r, r.Field(key), r.Node().at(std::string(key)).size(), least, most);
        }
        r.Required(key, out);
        CheckLength(r, r.Field(key), out.size(), least, most);
    }

    // Checks of values already read, naming `field` (a full path, as DataReader::Field gives).
    static void CheckNumber(const DataReader& r, const std::string& field, double value, double least,
                            double most, From from = From::Zero, std::string_view unit = "");
    static void CheckLength(const DataReader& r, const std::string& field, size_t length, size_t least,
                            size_t most);
    // Every component from least to most (or above least).
    static void CheckVector(const DataReader& r, const std::string& field, const glm::vec3& v, float least,
                            float most, From from = From::Zero);
};

}  // namespace engine
