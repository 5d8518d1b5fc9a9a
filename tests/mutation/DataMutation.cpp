/*
 * Lists the ways a JSON document can be damaged and applies them one at a time. MutationsOf walks
 * the document from the root, and Walk records for each value the changes that fit its type,
 * without building a changed document yet. Apply later copies the document and alters the one
 * value at the recorded path, so a mutation must be applied to the document it was listed from.
 * Describe and FieldOf turn a mutation into text, and Pick draws a repeatable sample of indices.
 * Nothing is shared between calls.
 */
#include "mutation/DataMutation.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace mutation {
namespace {

using json = nlohmann::json;
using Pointer = json::json_pointer;

// The longest list a mutation writes: a hundred thousand entries, or fewer of a large entry so the
// file stays near 8 MB (but never under 2,000, past any list's cap; such a file may pass the
// reader's size limit).
json LongList(const json& entry) {
    const size_t entrySize = std::max<size_t>(1, entry.dump().size());
    // An entry of 400 bytes gives 8,000,000 / 400 = 20,000 copies; one of 10 bytes would give
    // 800,000 and is held to 100,000.
    const size_t count = std::clamp<size_t>(8'000'000 / entrySize, 2000, 100000);
    return json(json::array_t(count, entry));
}

std::vector<Change> NumberChanges(const json& v) {
    const double d = v.get<double>();
    std::vector<Change> out = {Change::Zero, Change::MinusOne};
    // Negating 0 or 1 would only repeat the Zero or MinusOne change already listed.
    if (d != 0.0 && d != -1.0 && d != 1.0) {
        out.push_back(Change::Negated);
    }
    out.insert(out.end(), {Change::MaxInteger, Change::Huge, Change::Tiny, Change::Odd});
    // A fraction tests a field that expects a whole number, so values that are already floating
    // point don't get it.
    if (v.is_number_integer()) {
        out.push_back(Change::Half);
    }
    out.push_back(Change::NumberAsText);
    return out;
}

std::vector<Change> ListChanges(const json& v) {
    std::vector<Change> out = {Change::EmptyList, Change::ListAsObject};
    // On a list of one entry, keeping the first would change nothing and dropping it would equal
    // EmptyList.
    if (v.size() > 1) {
        out.insert(out.end(), {Change::FirstEntryOnly, Change::WithoutFirstEntry});
    }
    // Both changes need an entry: LongList copies v.front(), which must not be called on an empty
    // list, and an empty list doubled is still empty.
    if (!v.empty()) {
        out.insert(out.end(), {Change::Doubled, Change::LongList});
    }
    return out;
}

std::vector<Change> ChangesOf(const json& v, bool inObject) {
    std::vector<Change> out;
    // Apply removes a value by its key in the parent object. A list entry has no key and the root
    // has no parent, so neither is offered Removed.
    if (inObject) {
        out.push_back(Change::Removed);
    }
    out.push_back(Change::Null);
    std::vector<Change> more;
    if (v.is_number()) {
        more = NumberChanges(v);
    } else if (v.is_string()) {
        more = {Change::EmptyText, Change::UnknownText, Change::TextAsNumber};
    } else if (v.is_boolean()) {
        more = {Change::Flipped, Change::TrueAsNumber};
    } else if (v.is_array()) {
        more = ListChanges(v);
    } else if (v.is_object()) {
        more = {Change::EmptyObject, Change::ObjectAsList};
    }
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// Expects a change that ChangesOf listed for this value: get<bool>() throws on a value of another
// type, and front() needs a list that isn't empty.
json Changed(const json& v, Change change) {
    switch (change) {
        case Change::Removed:
        case Change::Null:
            return json(nullptr);
        case Change::Zero:
            return json(0);
        case Change::MinusOne:
            return json(-1);
        case Change::Negated:
            // Whole numbers are negated as integers, so that only the sign changes and not the
            // number's type.
            return v.is_number_integer() ? json(-v.get<int64_t>()) : json(-v.get<double>());
        case Change::MaxInteger:
            return json(INT64_MAX);
        case Change::Huge:
            return json(1e30);
        case Change::Tiny:
            return json(1e-9);
        case Change::Odd:
        case Change::TextAsNumber:
            return json(12345);
        case Change::Half:
            return json(0.5);
        case Change::NumberAsText:
            return json("7");
        case Change::EmptyText:
            return json("");
        case Change::UnknownText:
            return json("Nope");
        case Change::Flipped:
            return json(!v.get<bool>());
        case Change::TrueAsNumber:
            return json(1);
        case Change::EmptyList:
        case Change::ObjectAsList:
            return json::array();
        case Change::ListAsObject:
        case Change::EmptyObject:
            return json::object();
        case Change::FirstEntryOnly:
            return json::array({v.front()});
        case Change::WithoutFirstEntry: {
            json rest = v;
            rest.erase(rest.begin());
            return rest;
        }
        case Change::Doubled: {
            json doubled = v;
            // The range comes from v and not from the copy, because the library rejects iterators
            // into the list being inserted into. [1,2] becomes [1,2,1,2].
            doubled.insert(doubled.end(), v.begin(), v.end());
            return doubled;
        }
        case Change::LongList:
            return LongList(v.front());
    }
    return json(nullptr);
}

const char* TextOf(Change change) {
    switch (change) {
        case Change::Removed:
            return "removed";
        case Change::Null:
            return "set to null";
        case Change::Zero:
            return "set to 0";
        case Change::MinusOne:
            return "set to -1";
        case Change::Negated:
            return "negated";
        case Change::MaxInteger:
            return "set to 2^63-1";
        case Change::Huge:
            return "set to 1e30";
        case Change::Tiny:
            return "set to 1e-9";
        case Change::Odd:
            return "set to 12345";
        case Change::Half:
            return "set to 0.5";
        case Change::NumberAsText:
            return "set to the text \"7\"";
        case Change::EmptyText:
            return "set to \"\"";
        case Change::UnknownText:
            return "set to \"Nope\"";
        case Change::TextAsNumber:
            return "set to the number 12345";
        case Change::Flipped:
            return "flipped";
        case Change::TrueAsNumber:
            return "set to the number 1";
        case Change::EmptyList:
            return "emptied";
        case Change::ListAsObject:
            return "set to an object";
        case Change::FirstEntryOnly:
            return "cut to its first entry";
        case Change::WithoutFirstEntry:
            return "without its first entry";
        case Change::Doubled:
            return "doubled";
        case Change::LongList:
            return "made 2,000 to 100,000 entries long";
        case Change::EmptyObject:
            return "emptied";
        case Change::ObjectAsList:
            return "set to a list";
    }
    return "?";
}

// Records a node's own changes before going into its children, which gives document order.
// `around` holds the names gathered so far: a node named "Board" inside "Canvas" gets
// "Canvas/Board", and values inside it without a name of their own inherit that path.
void Walk(const std::string& file, const json& node, const Pointer& path, bool inObject,
          const std::string& around, std::vector<DataMutation>& out) {
    std::string nodePath = around;
    if (node.is_object() && node.contains("name") && node["name"].is_string()) {
        nodePath += (nodePath.empty() ? "" : "/") + node["name"].get<std::string>();
    }
    // Kept because Apply overwrites the text, while NamesFileAndField still looks for it in errors
    // reported against another file.
    const std::string original = node.is_string() ? node.get<std::string>() : "";
    for (const Change c : ChangesOf(node, inObject)) {
        out.push_back({file, path, c, nodePath, original});
    }
    if (node.is_object()) {
        for (const auto& [key, child] : node.items()) {
            Walk(file, child, path / key, true, nodePath, out);
        }
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) {
            Walk(file, node[i], path / i, false, nodePath, out);
        }
    }
}

}  // namespace

std::vector<DataMutation> MutationsOf(const std::string& file, const json& doc) {
    std::vector<DataMutation> out;
    Walk(file, doc, Pointer(), false, "", out);
    return out;
}

json Apply(const json& doc, const DataMutation& m) {
    json result = doc;
    if (m.change == Change::Removed) {
        // The parent of a top-level key is the empty pointer, which is the document itself, so
        // this works at any depth.
        result[m.path.parent_pointer()].erase(m.path.back());
    } else {
        // With an empty path this replaces the whole document.
        result[m.path] = Changed(doc[m.path], m.change);
    }
    return result;
}

// Cuts the pointer's text at each slash: "/startLevels/0/count" becomes "startLevels[0].count".
// The root's empty pointer gives an empty string, which Describe prints as the whole file.
std::string FieldOf(const Pointer& path) {
    std::string field;
    std::string text = path.to_string();
    size_t at = 0;
    while (at < text.size()) {
        const size_t next = text.find('/', at + 1);
        std::string token =
            text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        // A pointer doesn't say whether a token was a key or an index, so one made only of digits
        // is written as an index.
        const bool index = !token.empty() && std::all_of(token.begin(), token.end(), ::isdigit);
        field += index ? "[" + token + "]" : (field.empty() ? "" : ".") + token;
        at = next == std::string::npos ? text.size() : next;
    }
    return field;
}

std::string Describe(const DataMutation& m) {
    const std::string field = FieldOf(m.path);
    return m.file + " " + (field.empty() ? "(the whole file)" : field) + " " + TextOf(m.change);
}

std::vector<size_t> Pick(size_t items, size_t count, uint64_t seed) {
    std::vector<size_t> all(items);
    for (size_t i = 0; i < items; ++i) {
        all[i] = i;
    }
    // Asking for more than there are returns every index, and the cap keeps items - i at 1 or more
    // in the modulo below.
    count = std::min(count, items);
    std::mt19937_64 random(seed);
    for (size_t i = 0; i < count; ++i) {
        // Draws from the slots not yet fixed: with 5 items, the first draw picks from 0 to 4 and
        // the second from 1 to 4, so no index comes twice. A plain modulo is used because the
        // results of std::uniform_int_distribution may differ between standard libraries.
        const size_t j = i + static_cast<size_t>(random() % (items - i));
        std::swap(all[i], all[j]);
    }
    all.resize(count);
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace mutation
