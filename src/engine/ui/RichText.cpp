/*
 * Splits tagged text into lines of styled runs in a single pass. Parser keeps one stack each for
 * size, colour and boldness, whose tops give the style of the next character. Plain runs the same
 * parser with placeholder styles and joins the run texts, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

std::optional<glm::vec4> ParseColor(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) {
        return std::nullopt;
    }
    // Alpha stays 1 when only six digits are given: "#ff8000" becomes about (1, 0.502, 0, 1).
    glm::vec4 c(1.0f);
    for (size_t i = 1, channel = 0; i < hex.size(); i += 2, ++channel) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // Both digits must be consumed; "1g" would otherwise pass as 1.
        if (ec != std::errc() || end != hex.data() + i + 2) {
            return std::nullopt;
        }
        c[static_cast<int>(channel)] = static_cast<float>(value) / 255.0f;
    }
    return c;
}

std::optional<float> ParseNumber(std::string_view text) {
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number above zero, so "20px", "0" and "-5" are refused; the negated
    // test refuses NaN too.
    if (ec != std::errc() || end != text.data() + text.size() || !(value > 0.0f)) {
        return std::nullopt;
    }
    return value;
}

// Walks the text keeping a stack of styles per tag kind.
class Parser {
public:
    // The caller's style forms the bottom of each stack. Append reads the tops unchecked, so no
    // stack may become empty.
    Parser(float size, glm::vec4 color, bool bold) : _sizes{size}, _colors{color}, _bolds{bold} {}

    std::vector<RichText::Line> Run(std::string_view text) {
        // There is a line from the start, so empty text yields one line without runs.
        _lines.emplace_back();
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                const size_t close = text.find('>', i + 1);
                // A refused tag adds just its '<' as text and scanning resumes at the next
                // character. In "<<b>" the first try sees "<b" and fails, then "<b>" is found.
                if (close != std::string_view::npos && Tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            if (text[i] == '\n') {
                _lines.emplace_back();
            } else {
                Append(text[i]);
            }
            ++i;
        }
        // Moves the result out, so a Parser serves one Run.
        return std::move(_lines);
    }

private:
    bool Tag(std::string_view tag) {
        if (tag.starts_with("size=")) {
            auto value = ParseNumber(tag.substr(5));
            return value && (_sizes.push_back(*value), true);
        }
        if (tag.starts_with("color=")) {
            auto value = ParseColor(tag.substr(6));
            return value && (_colors.push_back(*value), true);
        }
        if (tag == "b") {
            _bolds.push_back(true);
            return true;
        }
        if (tag == "/size") {
            return Pop(_sizes);
        }
        if (tag == "/color") {
            return Pop(_colors);
        }
        if (tag == "/b") {
            return Pop(_bolds);
        }
        return false;
    }

    template <class T>
    static bool Pop(std::vector<T>& stack) {
        // The base style is never popped; a surplus closing tag is swallowed without effect. As
        // each kind has its own stack, tags of different kinds may close in any order.
        if (stack.size() > 1) {
            stack.pop_back();
        }
        return true;
    }

    void Append(char c) {
        TextRun style{"", _sizes.back(), _colors.back(), _bolds.back()};
        auto& line = _lines.back();
        // A new run starts just where the style changes, so "a<b></b>b" stays one run.
        if (line.empty() || !line.back().SameStyle(style)) {
            line.push_back(std::move(style));
        }
        line.back().text += c;
    }

    std::vector<float> _sizes;
    std::vector<glm::vec4> _colors;
    std::vector<bool> _bolds;
    std::vector<RichText::Line> _lines;
};

}  // namespace

std::vector<RichText::Line> RichText::Parse(std::string_view text, float size, glm::vec4 color, bool bold) {
    return Parser(size, color, bold).Run(text);
}

std::string RichText::Plain(std::string_view text) {
    std::string out;
    const auto lines = Parse(text, 1.0f, glm::vec4(1.0f), false);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            out += '\n';
        }
        for (const auto& run : lines[i]) {
            out += run.text;
        }
    }
    return out;
}

}  // namespace engine
