#pragma once

#include "engine/core/Event.h"

namespace engine {

// One subsystem's part of the stored record, with the store's two calls about it: copy your fields
// in now (raised just before the record is written), and please write the record (raised by the
// subsystem right after a lasting change; written at the end of that frame).
template <class Fields>
struct RecordPart {
    Fields& fields;
    Event<>& prepareDataForSaving;
    Event<>& requestSave;
};

}  // namespace engine
