/*
 * Checks, repairs, measures, cuts, decodes and builds UTF-8 text. Checking, repairing and decoding
 * step through the text with NextCharacter, which takes at least one byte each time, so their
 * loops end on any input. Length and Prefix only look for bytes that are not continuations, so
 * their answers hold for well-formed text alone. No state is kept between calls.
 */
#include "engine/core/Utf8.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The bytes of the well-formed character at `at`, or of the longest start of one before it breaks
// (at least 1), with `whole` saying which. The second byte's range rules out overlong forms,
// surrogates and code points past U+10FFFF.
std::size_t NextCharacter(std::string_view text, std::size_t at, bool& whole) {
    const auto lead = static_cast<unsigned char>(text[at]);
    whole = lead < 0x80;
    if (whole) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so they end in
    // the last branch as single broken bytes, as a stray continuation byte does.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would spell a value under U+0800, which fits in two
        // bytes; after ED one above 9F would spell a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1;
    }
    std::size_t taken = 1;
    for (; taken < length && at + taken < text.size(); ++taken) {
        const auto byte = static_cast<unsigned char>(text[at + taken]);
        const bool fits = taken == 1 ? byte >= low && byte <= high : IsContinuation(byte);
        if (!fits) {
            // The byte that does not fit is left for the next call, since it may begin a
            // character: E2 82 41 gives 2 here, and 41 is then read on its own.
            return taken;
        }
    }
    // Text that ends too early leaves taken short of length, so a cut-off character counts as
    // broken.
    whole = taken == length;
    return taken;
}

}  // namespace

bool Utf8::IsValid(std::string_view text) {
    bool whole = true;
    for (std::size_t at = 0; at < text.size() && whole;) {
        at += NextCharacter(text, at, whole);
    }
    return whole;
}

std::string Utf8::Valid(std::string_view text) {
    if (IsValid(text)) {
        return std::string(text);
    }
    std::string valid;
    valid.reserve(text.size() + 8);
    for (std::size_t at = 0; at < text.size();) {
        bool whole = true;
        const std::size_t length = NextCharacter(text, at, whole);
        if (whole) {
            valid.append(text.substr(at, length));
        } else {
            valid.append(kReplacement);
        }
        at += length;
    }
    return valid;
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t characters = 0;
    for (char c : text) {
        characters += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    }
    return characters;
}

std::string_view Utf8::Prefix(std::string_view text, std::size_t maxCharacters) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The count rises at each character's first byte, and the cut falls before the first
        // character too many. For the bytes 61 C3 A9 62 and a limit of 2, the count is 2 at index
        // 3, so three bytes come back.
        if (!IsContinuation(static_cast<unsigned char>(text[at])) && characters++ == maxCharacters) {
            return text.substr(0, at);
        }
    }
    return text;
}

std::vector<char32_t> Utf8::Decode(std::string_view text) {
    std::vector<char32_t> characters;
    characters.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        bool whole = true;
        const std::size_t length = NextCharacter(text, at, whole);
        if (whole) {
            const auto lead = static_cast<unsigned char>(text[at]);
            // The lead byte's own bits, then six bits from each continuation byte.
            char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
            // For E2 82 AC the lead leaves 2, the next byte makes it 0x82 and the last 0x20AC.
            for (std::size_t i = 1; i < length; ++i) {
                c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
            }
            characters.push_back(c);
        }
        at += length;
    }
    return characters;
}

void Utf8::Append(char32_t c, std::string& out) {
    // The limits pick the shortest form, as IsValid demands: two bytes carry 5 + 6 bits, up to
    // 0x7FF, and three carry 4 + 6 + 6, up to 0xFFFF.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace engine
