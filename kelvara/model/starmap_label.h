// Placeholder: the record is carried as its JSON object until its typed form exists.
#pragma once

#include "model/raw_record.h"

namespace kelvara {

struct StarmapLabel : RawRecord<StarmapLabel> {};

} // namespace kelvara
