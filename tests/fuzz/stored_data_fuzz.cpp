// libFuzzer target: any text handed to the stored record's parser gives a record or an error, and a
// record that loads saves and loads back to itself.
#include "game/frame/StoredDataJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto record = game::StoredDataJson::Parse(text, error);
    if (record) {
        const std::string saved = game::StoredDataJson::Serialize(*record);
        auto again = game::StoredDataJson::Parse(saved, error);
        if (!again || game::StoredDataJson::Serialize(*again) != saved) {
            std::abort();
        }
    }
    return 0;
}
