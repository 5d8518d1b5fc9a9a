#include "engine/store/JsonText.h"

#include "engine/core/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// Builds the document from the parser's events, as nlohmann's own DOM builder does, but stops the
// parse at the first array or object that would sit deeper than the cap.
// With `notes` (a stored record's parse), a value too deep is skipped and left as a discarded value,
// and keys given twice are noted.
class DepthCappedBuilder final : public nlohmann::json_sax<json> {
public:
    DepthCappedBuilder(json& root, int maxDepth, std::vector<std::string>* notes = nullptr)
        : _root(root), _maxDepth(maxDepth), _notes(notes) {}

    bool null() override { return Skipping() || Add(nullptr) != nullptr; }
    bool boolean(bool value) override { return Skipping() || Add(value) != nullptr; }
    bool number_integer(number_integer_t value) override { return Skipping() || Add(value) != nullptr; }
    bool number_unsigned(number_unsigned_t value) override { return Skipping() || Add(value) != nullptr; }
    bool number_float(number_float_t value, const string_t&) override {
        return Skipping() || Add(value) != nullptr;
    }
    bool string(string_t& value) override { return Skipping() || Add(std::move(value)) != nullptr; }
    bool binary(binary_t& value) override { return Skipping() || Add(std::move(value)) != nullptr; }

    bool start_object(std::size_t) override { return Open(json::object()); }
    bool key(string_t& name) override {
        if (Skipping()) {
            return true;
        }
        json& object = *_open.back();
        if (_notes && object.contains(name)) {
            _notes->push_back(fmt::format("{} is given twice; the last one is read", PathTo(name)));
        }
        _slot = &object[name];
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // The reason quotes the text it stopped in, which may hold the very bytes that are not UTF-8.
        _error =
            fmt::format("parse error at byte {}: {}", position, Utf8::Valid(Shortened(Reason(ex.what()))));
        return false;
    }

    bool TooDeep() const { return _tooDeep; }
    const std::string& Error() const { return _error; }

private:
    // Drops nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 7: " lead.
    static std::string_view Reason(std::string_view what) {
        if (auto end = what.find("] "); what.substr(0, 1) == "[" && end != std::string_view::npos) {
            what.remove_prefix(end + 2);
        }
        if (what.substr(0, 20) == "parse error at line ") {
            if (auto colon = what.find(": "); colon != std::string_view::npos) {
                what.remove_prefix(colon + 2);
            }
        }
        return what;
    }

    // nlohmann quotes the whole token it stopped in, which for an unclosed string is the rest of the text.
    static std::string Shortened(std::string_view reason) {
        constexpr std::size_t kMaxLength = 200;
        if (reason.size() <= kMaxLength) {
            return std::string(reason);
        }
        std::size_t cut = kMaxLength;
        while (cut > 0 && (static_cast<unsigned char>(reason[cut]) & 0xC0) == 0x80) {
            --cut;  // not inside a UTF-8 sequence
        }
        return fmt::format("{}...", reason.substr(0, cut));
    }

    template <class Value>
    json* Add(Value&& value) {
        if (_open.empty()) {
            _root = json(std::forward<Value>(value));
            return &_root;
        }
        json& parent = *_open.back();
        if (parent.is_array()) {
            parent.emplace_back(std::forward<Value>(value));
            return &parent.back();
        }
        *_slot = json(std::forward<Value>(value));
        return _slot;
    }

    bool Open(json container) {
        if (Skipping()) {
            ++_skipped;
            return true;
        }
        if (static_cast<int>(_open.size()) >= _maxDepth) {
            if (!_notes) {
                _tooDeep = true;
                return false;
            }
            Add(json(json::value_t::discarded));
            _skipped = 1;
            return true;
        }
        // A child only grows its parent after it is closed, so the pointer stays valid meanwhile.
        _open.push_back(Add(std::move(container)));
        return true;
    }

    bool Close() {
        if (Skipping()) {
            --_skipped;
        } else {
            _open.pop_back();
        }
        return true;
    }

    bool Skipping() const { return _skipped > 0; }

    // "a.b[2].name": the keys and places of the open containers down to `name`.
    std::string PathTo(const std::string& name) const {
        std::string path;
        for (std::size_t i = 1; i < _open.size(); ++i) {
            const json& parent = *_open[i - 1];
            if (parent.is_array()) {
                path += fmt::format("[{}]", parent.size() - 1);
                continue;
            }
            for (auto it = parent.begin(); it != parent.end(); ++it) {
                if (&it.value() == _open[i]) {
                    path += path.empty() ? it.key() : "." + it.key();
                    break;
                }
            }
        }
        return path.empty() ? name : path + "." + name;
    }

    json& _root;
    int _maxDepth;
    std::vector<std::string>* _notes;
    std::vector<json*> _open;
    json* _slot = nullptr;
    int64_t _skipped = 0;  // containers open below the cap, not built
    bool _tooDeep = false;
    std::string _error;
};

// Offset of the bracket that opens level maxDepth + 1. Only called once the parser has accepted
// everything before that bracket, so strings and escapes are well formed up to there.
std::size_t OffsetBeyondDepth(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

std::optional<json> ParseWith(std::string_view text, std::string& error, int maxDepth, std::size_t maxBytes,
                              std::vector<std::string>* notes) {
    error.clear();
    if (text.size() > maxBytes) {
        error = fmt::format("text of {} bytes is larger than the limit of {} bytes", text.size(), maxBytes);
        return std::nullopt;
    }
    // nlohmann takes a NUL byte for the end of the text and would accept "{}\0anything" as {}.
    if (auto nul = text.find('\0'); nul != std::string_view::npos) {
        error = fmt::format("parse error at byte {}: NUL byte in the text", nul + 1);
        return std::nullopt;
    }
    maxDepth = std::max(maxDepth, 0);
    try {
        json root;
        DepthCappedBuilder builder(root, maxDepth, notes);
        const char* begin = text.data();
        if (json::sax_parse(begin, begin + text.size(), &builder)) {
            return root;
        }
        error = builder.TooDeep() ? fmt::format("nesting deeper than {} at offset {}", maxDepth,
                                                OffsetBeyondDepth(text, maxDepth))
                                  : builder.Error();
    } catch (const std::exception& ex) {
        // Only running out of memory is expected here; the parser reports bad text through the builder.
        error = fmt::format("parse failed: {}", ex.what());
    }
    return std::nullopt;
}

}  // namespace

std::optional<json> JsonText::Parse(std::string_view text, std::string& error, int maxDepth,
                                    std::size_t maxBytes) {
    return ParseWith(text, error, maxDepth, maxBytes, nullptr);
}

std::optional<json> JsonText::ParseKeepingWhatItCan(std::string_view text, std::string& error,
                                                    std::vector<std::string>& notes, int maxDepth,
                                                    std::size_t maxBytes) {
    return ParseWith(text, error, maxDepth, maxBytes, &notes);
}

}  // namespace engine
