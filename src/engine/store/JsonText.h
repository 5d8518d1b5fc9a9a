#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Parsing of JSON that comes from outside the program (a stored record, a data file, a reply).
// nlohmann/json has no nesting limit, and a document nested deep enough overflows the stack when it
// is copied, printed or destroyed; so depth is capped while parsing, before any deep value exists.
class JsonText {
public:
    static constexpr int kDefaultMaxDepth = 64;
    static constexpr std::size_t kDefaultMaxBytes = 16 * 1024 * 1024;

    // The document in `text`, or nullopt with `error` saying what was wrong: a text longer than
    // maxBytes, arrays and objects nested deeper than maxDepth, or text that is not strict JSON
    // (one value, no comments, no NaN or Infinity, numbers that fit a double). Never throws.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error,
                                               int maxDepth = kDefaultMaxDepth,
                                               std::size_t maxBytes = kDefaultMaxBytes);

    // Parse for a stored record, which keeps what it can: an array or object that would sit deeper
    // than maxDepth is not built but read as a discarded value (is_discarded(), so the field holding
    // it can take its default), and a key given twice in one object keeps its last value with one
    // line in `notes` naming its path ("lives.livesCount is given twice; the last one is read").
    // Damage to the text itself still returns nullopt.
    static std::optional<nlohmann::json> ParseKeepingWhatItCan(std::string_view text, std::string& error,
                                                               std::vector<std::string>& notes,
                                                               int maxDepth = kDefaultMaxDepth,
                                                               std::size_t maxBytes = kDefaultMaxBytes);
};

}  // namespace engine
