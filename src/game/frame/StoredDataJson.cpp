#include "game/frame/StoredDataJson.h"

#include "engine/store/JsonText.h"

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

struct RecordError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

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
    return std::stod(fmt::format("{}", value));
}

template <class T>
OrderedJson Write(const T& value);
OrderedJson WriteRecord(const StoredData& data);

struct Writer {
    OrderedJson& out;
    template <class T>
    void operator()(const char* key, const T& value) {
        out[key] = Write(value);
    }
};

template <class T>
OrderedJson Write(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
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
        return Write(*value);
    } else if constexpr (std::is_same_v<T, StoredData>) {
        return WriteRecord(value);
    } else {
        OrderedJson object = OrderedJson::object();
        Writer w{object};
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
        if (key) {
            object[key] = std::move(value);
        }
    }
    return object;
}

template <class T>
void Read(const Json& node, const std::string& path, T& out);

struct Reader {
    const Json& node;
    const std::string& path;
    template <class T>
    void operator()(const char* key, T& value) {
        auto it = node.find(key);
        if (it != node.end()) {
            Read(*it, path.empty() ? std::string(key) : path + "." + key, value);
        }
    }
};

[[noreturn]] void Fail(const std::string& path, const char* problem) {
    throw RecordError(fmt::format("{} {}", path, problem));
}

template <class T>
void ReadInteger(const Json& node, const std::string& path, T& out) {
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

template <class T>
void Read(const Json& node, const std::string& path, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!node.is_boolean()) {
            Fail(path, "must be true or false");
        }
        out = node.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(node, path, out);
    } else if constexpr (std::is_enum_v<T>) {
        int v = 0;
        ReadInteger(node, path, v);
        out = static_cast<T>(v);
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
        if (!node.is_array()) {
            Fail(path, "must be a list");
        }
        if (node.size() > StoredDataJson::kMaxListLength) {
            Fail(path, "is too long");
        }
        out.clear();
        out.resize(node.size());
        for (size_t i = 0; i < node.size(); ++i) {
            Read(node[i], fmt::format("{}[{}]", path, i), out[i]);
        }
    } else if constexpr (IsShared<T>::value) {
        Read(node, path, *out);
    } else {
        if (!node.is_object()) {
            Fail(path, "must be an object");
        }
        Reader r{node, path};
        out.VisitFields(r);
    }
}

}  // namespace

OrderedJson StoredDataJson::ToJson(const StoredData& data) {
    return Write(data);
}

std::string StoredDataJson::Serialize(const StoredData& data) {
    return ToJson(data).dump();
}

std::optional<StoredData> StoredDataJson::Parse(std::string_view text, std::string& error) {
    auto json = engine::JsonText::Parse(text, error);
    if (!json) {
        return std::nullopt;
    }
    StoredData data;
    if (!Apply(*json, data, error)) {
        return std::nullopt;
    }
    return data;
}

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
        Read(object, "", result);
        data = std::move(result);
        return true;
    } catch (const RecordError& e) {
        error = e.what();
        return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace game
