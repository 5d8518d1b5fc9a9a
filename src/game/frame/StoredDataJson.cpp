#include "game/frame/StoredDataJson.h"

#include "engine/core/Utf8.h"
#include "engine/store/JsonText.h"
#include "game/frame/StoredTextLimits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace game {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// These traits pick the list branches in Write and Read. A shared list is stored as a plain list,
// so the JSON shows nothing of the sharing.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<std::vector<T>>> : std::true_type {};

// Floats go out in their shortest exact form ("2.1", not "2.0999999046325684").
double ShortestDouble(float value) {
    // Formatting the value as a float is what finds the short form; widening it to double directly
    // would bring the extra digits along.
    return std::stod(fmt::format("{}", value));
}

template <class T>
OrderedJson Write(const T& value);
// Declared ahead because Write and WriteRecord call each other.
OrderedJson WriteRecord(const StoredData& data);

// Adds each visited field to the object. An ordered_json keeps insertion order, so the keys of a
// nested object come out in the order its VisitFields names them.
struct Writer {
    OrderedJson& out;
    template <class T>
    void operator()(const char* key, const T& value) {
        out[key] = Write(value);
    }
};

// A type that matches none of the named cases must be a struct with VisitFields. StoredData has a
// branch of its own because its keys do not go out in visiting order.
template <class T>
OrderedJson Write(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        // Enumerations are stored as their integers, so renumbering one changes the meaning of
        // records already stored.
        return static_cast<int>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return ShortestDouble(value);
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        return value.ToIsoString();
    } else if constexpr (std::is_same_v<T, Decimal>) {
        return value.Text();
    } else if constexpr (IsVector<T>::value) {
        OrderedJson list = OrderedJson::array();
        for (const auto& e : value) {
            list.push_back(Write(e));
        }
        return list;
    } else if constexpr (IsShared<T>::value) {
        // The pointer is followed without a test: a shared list in the record must never be null.
        return Write(*value);
    } else if constexpr (std::is_same_v<T, StoredData>) {
        return WriteRecord(value);
    } else {
        OrderedJson object = OrderedJson::object();
        Writer w{object};
        // VisitFields is not const, but Writer takes each value by const reference, so nothing is
        // changed through the cast.
        const_cast<T&>(value).VisitFields(w);
        return object;
    }
}

struct KeyCollector {
    std::vector<std::string_view> keys;
    template <class T>
    void operator()(const char* key, const T&) {
        keys.push_back(key);
    }
};

// The place in the written record of each field, by the field's place in the visit of all parts:
// the listed keys keep their place in the key order, the others follow in part order.
const std::vector<size_t>& FieldSlots() {
    // Worked out once, on a default record, because the visit names the same fields in the same
    // order for every record. "coins" is the eighth listed key and gets slot 7 wherever it is
    // visited; the first unlisted field gets slot 35, the next 36.
    static const std::vector<size_t> slots = [] {
        StoredData probe;
        KeyCollector collector;
        probe.VisitFields(collector);
        const auto& order = StoredData::kKeyOrder;
        std::vector<size_t> result;
        size_t next = order.size();
        for (size_t i = 0; i < collector.keys.size(); ++i) {
            const auto key = collector.keys[i];
            assert(std::find(collector.keys.begin(), collector.keys.begin() + static_cast<std::ptrdiff_t>(i),
                             key) == collector.keys.begin() + static_cast<std::ptrdiff_t>(i) &&
                   "two parts of the stored record claim one key");
            const auto it = std::find(order.begin(), order.end(), key);
            result.push_back(it != order.end() ? static_cast<size_t>(it - order.begin()) : next++);
        }
        return result;
    }();
    return slots;
}

// Pairs fields with slots by counting visits, so it must see exactly the sequence of fields that
// FieldSlots saw. A VisitFields that skipped a field depending on its value would shift all those
// after it.
struct SlotWriter {
    const std::vector<size_t>& slots;
    std::vector<std::pair<const char*, OrderedJson>>& fields;
    size_t index = 0;
    template <class T>
    void operator()(const char* key, const T& value) {
        fields[slots[index++]] = {key, Write(value)};
    }
};

OrderedJson WriteRecord(const StoredData& data) {
    const auto& slots = FieldSlots();
    // Room for every listed key and every unlisted field; a listed key no part has stays empty.
    std::vector<std::pair<const char*, OrderedJson>> fields(StoredData::kKeyOrder.size() + slots.size());
    SlotWriter writer{slots, fields};
    const_cast<StoredData&>(data).VisitFields(writer);
    OrderedJson object = OrderedJson::object();
    for (auto& [key, value] : fields) {
        // A null key marks a slot that no field filled: a listed key without a field, or spare
        // room at the end.
        if (key) {
            object[key] = std::move(value);
        }
    }
    return object;
}

// A value that is wrong for its field: in a lenient read the field takes its default alone.
struct FieldFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How a read goes on after a bad value: strict reads stop at the first (authored data), lenient reads
// note it in `faults` and let the field take its default (stored records).
struct ReadMode {
    std::vector<std::string>* faults = nullptr;
    bool Lenient() const { return faults != nullptr; }
};

template <class T>
void Read(const Json& node, const std::string& path, T& out, ReadMode mode);

// The value a field has when its key is missing; a shared list stays the same object, emptied.
template <class T>
void ResetToDefault(T& value) {
    if constexpr (IsShared<T>::value) {
        value->clear();
    } else {
        value = T{};
    }
}

// Fills the fields of one object from its JSON node. A missing key leaves the field as it is,
// which means the default in Parse, where the record is new, and the current value in Apply. Keys
// that no field claims are ignored.
struct Reader {
    const Json& node;
    const std::string& path;
    ReadMode mode;
    template <class T>
    void operator()(const char* key, T& value) {
        auto it = node.find(key);
        if (it == node.end()) {
            return;
        }
        // The innermost Reader catches the fault, so a bad field inside "purchases" resets that
        // field and not the whole object. Only FieldFault is caught; a RecordError passes through
        // to Parse or Apply.
        try {
            Read(*it, path.empty() ? std::string(key) : path + "." + key, value, mode);
        } catch (const FieldFault& fault) {
            if (!mode.Lenient()) {
                throw;
            }
            ResetToDefault(value);
            mode.faults->push_back(fmt::format("{}; it takes its default", fault.what()));
        }
    }
};

// The message must begin with the field's path, because FaultIsIn later recognizes the field by
// that beginning.
[[noreturn]] void Fail(const std::string& path, const char* problem) {
    throw FieldFault(fmt::format("{} {}", path, problem));
}

// An integer, also when written as a float with nothing after the point ("coins": 3.0).
template <class T>
void ReadInteger(const Json& node, const std::string& path, T& out) {
    static_assert(std::is_signed_v<T>, "stored integers are signed");
    if (node.is_number_float()) {
        const double v = node.get<double>();
        if (!std::isfinite(v) || std::trunc(v) != v) {
            Fail(path, "must be an integer");
        }
        // -2^digits and 2^digits are exact doubles, unlike the type's largest value.
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        // For a 32-bit int the limit is 2147483648: 2147483647.0 and -2147483648.0 are accepted,
        // 2147483648.0 is not. The test must come before the cast, which is undefined for a value
        // that does not fit.
        if (v < -limit || v >= limit) {
            Fail(path, "is out of range");
        }
        out = static_cast<T>(v);
        return;
    }
    // The JSON parser keeps non-negative integers as unsigned. Comparing them as unsigned keeps a
    // number above the int64_t range from wrapping to a negative one and passing.
    if (node.is_number_unsigned()) {
        if (node.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            Fail(path, "is out of range");
        }
        out = static_cast<T>(node.get<uint64_t>());
        return;
    }
    if (!node.is_number_integer()) {
        Fail(path, "must be an integer");
    }
    const int64_t v = node.get<int64_t>();
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        v > static_cast<int64_t>(std::numeric_limits<T>::max())) {
        Fail(path, "is out of range");
    }
    out = static_cast<T>(v);
}

// A text longer than its field's limit is cut to it in a lenient read (noted), refused in a strict one.
void KeepWithinLimit(const std::string& path, std::string& text, ReadMode mode) {
    if (mode.Lenient()) {
        if (std::string cut = StoredTextLimits::CutToLimit(path, text); !cut.empty()) {
            mode.faults->push_back(std::move(cut));
        }
    } else if (const std::size_t limit = StoredTextLimits::For(path); engine::Utf8::Length(text) > limit) {
        Fail(path, fmt::format("is longer than its limit of {} characters", limit).c_str());
    }
}

// Reads the integer first and lets the enumeration's own IsStoredValue decide. Without that test
// an unknown number would become an enumerator that no code expects. A new enumerator has to be
// added to IsStoredValue before it can be read back.
template <class T>
void ReadEnum(const Json& node, const std::string& path, T& out) {
    static_assert(
        requires(T e) { IsStoredValue(e); },
        "a stored enumeration says which integers it knows: bool IsStoredValue(E)");
    int v = 0;
    ReadInteger(node, path, v);
    if (!IsStoredValue(static_cast<T>(v))) {
        Fail(path, "is not one of its values");
    }
    out = static_cast<T>(v);
}

template <class T>
void ReadList(const Json& node, const std::string& path, std::vector<T>& out, ReadMode mode) {
    if (!node.is_array()) {
        Fail(path, "must be a list");
    }
    if (node.size() > StoredDataJson::kMaxListLength) {
        Fail(path, fmt::format("is longer than {} entries", StoredDataJson::kMaxListLength).c_str());
    }
    out.clear();
    out.reserve(node.size());
    for (size_t i = 0; i < node.size(); ++i) {
        const std::string entryPath = fmt::format("{}[{}]", path, i);
        T entry{};
        try {
            Read(node[i], entryPath, entry, mode);
            out.push_back(std::move(entry));
        } catch (const FieldFault& fault) {
            // An entry that is not even of the list's kind has no fields to default: it is left out.
            if (!mode.Lenient()) {
                throw;
            }
            mode.faults->push_back(fmt::format("{}; the entry is left out", fault.what()));
        }
    }
}

template <class T>
void Read(const Json& node, const std::string& path, T& out, ReadMode mode) {
    if (node.is_discarded()) {
        Fail(path, fmt::format("is nested deeper than {}", engine::JsonText::kDefaultMaxDepth).c_str());
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (!node.is_boolean()) {
            Fail(path, "must be true or false");
        }
        out = node.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(node, path, out);
    } else if constexpr (std::is_enum_v<T>) {
        ReadEnum(node, path, out);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!node.is_number()) {
            Fail(path, "must be a number");
        }
        const double v = node.get<double>();
        if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
            Fail(path, "is out of range");
        }
        out = static_cast<float>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!node.is_string()) {
            Fail(path, "must be a text");
        }
        out = node.get<std::string>();
        KeepWithinLimit(path, out, mode);
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        if (!node.is_string()) {
            Fail(path, "must be a date text");
        }
        auto parsed = engine::DateTime::ParseIso(node.get<std::string>());
        if (!parsed) {
            Fail(path, "is not a date");
        }
        out = *parsed;
    } else if constexpr (std::is_same_v<T, Decimal>) {
        std::optional<Decimal> parsed;
        if (node.is_string()) {
            parsed = Decimal::Parse(node.get<std::string>());
        } else if (node.is_number()) {
            parsed = Decimal::FromDouble(node.get<double>());
        }
        if (!parsed) {
            Fail(path, "is not a decimal number");
        }
        out = *parsed;
    } else if constexpr (IsVector<T>::value) {
        ReadList(node, path, out, mode);
    } else if constexpr (IsShared<T>::value) {
        Read(node, path, *out, mode);
    } else {
        if (!node.is_object()) {
            Fail(path, "must be an object");
        }
        Reader r{node, path, mode};
        out.VisitFields(r);
    }
}

// True when the fault is about the field `key` or something inside it.
bool FaultIsIn(const std::string& fault, std::string_view key) {
    // A matching beginning is not enough, as one key can begin another: for "hints", a fault at
    // "hints[2]" matches, but one at "hintsUsedAtLevel" does not. The character after the key
    // decides.
    if (fault.compare(0, key.size(), key) != 0 || fault.size() == key.size()) {
        return false;
    }
    const char next = fault[key.size()];
    return next == ' ' || next == '.' || next == '[';
}

// Resets the fields whose keys are listed and passes over the part's other fields.
struct FieldsReset {
    const std::vector<std::string_view>& keys;
    template <class T>
    void operator()(const char* key, T& value) {
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
            ResetToDefault(value);
        }
    }
};

// A part may name fields that only make sense together (`kReadTogether`): a fault in one of them
// gives every one of them its default.
template <class Part>
void ResetFieldsReadTogether(Part& part, std::vector<std::string>& faults) {
    // Parts that do not declare kReadTogether compile to an empty function.
    if constexpr (requires { Part::kReadTogether; }) {
        const std::vector<std::string_view> keys(Part::kReadTogether.begin(), Part::kReadTogether.end());
        const auto inTheseFields = [&keys](const std::string& fault) {
            return std::any_of(keys.begin(), keys.end(),
                               [&fault](auto key) { return FaultIsIn(fault, key); });
        };
        if (std::any_of(faults.begin(), faults.end(), inTheseFields)) {
            FieldsReset reset{keys};
            part.VisitFields(reset);
            // Noted as a fault too, so the caller learns that values which were good in themselves
            // were also dropped.
            faults.push_back(
                fmt::format("{} belong together; each takes its default", fmt::join(keys, ", ")));
        }
    }
}

}  // namespace

OrderedJson StoredDataJson::ToJson(const StoredData& data) {
    return Write(data);
}

std::string StoredDataJson::Serialize(const StoredData& data) {
    // A text that is not UTF-8 (typed, or from a reply) is saved with U+FFFD in place of its bad bytes:
    // the save goes through with everything else.
    return ToJson(data).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::optional<StoredData> StoredDataJson::Parse(std::string_view text, std::string& error,
                                                std::vector<std::string>* faults) {
    std::vector<std::string> found;
    // Bytes that are not UTF-8 can only stand inside a text (elsewhere the JSON is broken anyway), so
    // they cost that text a character each, not the whole record.
    std::string valid;
    if (!engine::Utf8::IsValid(text)) {
        valid = engine::Utf8::Valid(text);
        text = valid;
        found.push_back("the record holds bytes that are not UTF-8; they are read as U+FFFD");
    }
    std::vector<std::string> notes;
    auto json = engine::JsonText::ParseKeepingWhatItCan(text, error, notes);
    if (!json) {
        return std::nullopt;
    }
    if (!json->is_object()) {
        error = "the record must be a JSON object";
        return std::nullopt;
    }
    StoredData data;
    try {
        Read(*json, "", data, ReadMode{&found});
    } catch (const std::exception& e) {
        // Every fault of a lenient read is a field's; only running out of memory gets here.
        error = e.what();
        return std::nullopt;
    }
    data.VisitParts([&found](auto& part) { ResetFieldsReadTogether(part, found); });
    if (faults) {
        // A key given twice damaged no value (the last one is read), but the text is not the record
        // a save writes, so it counts among the faults.
        *faults = std::move(notes);
        faults->insert(faults->end(), found.begin(), found.end());
    }
    return data;
}

// Lays the object's fields over the given record: keys it lacks keep their present values, and the
// first bad value rejects the whole object with its reason in error.
bool StoredDataJson::Apply(const nlohmann::json& object, StoredData& data, std::string& error) {
    if (!object.is_object()) {
        error = "the record must be a JSON object";
        return false;
    }
    try {
        // Read into a copy of fresh lists, so a rejected text leaves the caller's record untouched.
        StoredData result = data;
        result.itemPairsToGenerate =
            std::make_shared<std::vector<ItemPairLocalData>>(*data.itemPairsToGenerate);
        result.itemsGroupsIdsAtPlaces = std::make_shared<std::vector<int>>(*data.itemsGroupsIdsAtPlaces);
        result.purchases.products = std::make_shared<std::vector<ProductLocalData>>(*data.purchases.products);
        Read(object, "", result, ReadMode{});
        // Reached only when every field was read. The record now points to the new lists, so a
        // holder of an earlier list pointer keeps the old content.
        data = std::move(result);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace game
