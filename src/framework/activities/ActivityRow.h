// One open-configuration row of a timed activity as the scheduler reads it. A kind's row class (a
// configuration record of its feature) says how it reads through `ActivityRow ToActivityRow() const`, and
// names the table's id column with `static constexpr const char* kIdColumn`.
#pragma once

#include <cstdint>
#include <memory>

#include "data/records/SyncBase.h"
#include "framework/activities/TimeComponent.h"

namespace lexora {

struct ActivityRow {
    int32_t id = 0;
    // The id the kind's close listeners get (the butterflies: the row's scene id).
    int32_t closeId = 0;
    // Hours after the end that bound the settling of a kind with ActivityRule::SettleToGiftLimit (-1 on
    // a row that is not the last: until the next row starts).
    int32_t giftLimitTime = 0;
    TimeComponent window;
    // The record read, handed to the kind's create function when the row opens.
    std::shared_ptr<SyncBase> record;
};

}  // namespace lexora
