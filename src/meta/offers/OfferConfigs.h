// The configuration rows of the endless gift chain and the offer packs: the chain's steps
// (EndlessGiftRewardConfig, or its "_New" twin), the ice-break packs (IceBreakConfig), the dated and
// weekly holiday packs (HolidayPackConfig, or "_New") and the loop-pack ladder (LoopPackConfig).
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

// One step of a segment's chain: the last two digits of ID are its 1-based position in the chain. A step
// with ADNeed is paid by a rewarded video, else one with level by that many won levels, else by buying
// the product purchase.
class EndlessGiftRewardConfig : public SyncBase {
    LEXORA_SYNC_RECORD(EndlessGiftRewardConfig)
public:
    int32_t ID = 0;
    int32_t TagId = 0;
    int32_t ADNeed = 0;
    std::string purchase;
    int32_t level = 0;
    std::string propID;     // item ids, ','
    std::string propCount;  // their counts, ','
};
LEXORA_SYNC_COLUMNS(EndlessGiftRewardConfig, SyncColumn::Of(0, "ID", &EndlessGiftRewardConfig::ID),
                    SyncColumn::Of(1, "TagId", &EndlessGiftRewardConfig::TagId),
                    SyncColumn::Of(2, "ADNeed", &EndlessGiftRewardConfig::ADNeed),
                    SyncColumn::Of(3, "purchase", &EndlessGiftRewardConfig::purchase),
                    SyncColumn::Of(4, "level", &EndlessGiftRewardConfig::level),
                    SyncColumn::Of(5, "propID", &EndlessGiftRewardConfig::propID),
                    SyncColumn::Of(6, "propCount", &EndlessGiftRewardConfig::propCount))

// An ice-break pack offered once at a level number: at its start (Timing 0) or after its win (1), to the
// segments of TagId (',').
class IceBreakConfig : public SyncBase {
    LEXORA_SYNC_RECORD(IceBreakConfig)
public:
    int32_t Id = 0;
    std::string ProductID;
    std::string TagId;
    int32_t Level = 0;
    int32_t Timing = 0;
};
LEXORA_SYNC_COLUMNS(IceBreakConfig, SyncColumn::Of(0, "Id", &IceBreakConfig::Id),
                    SyncColumn::Of(1, "ProductID", &IceBreakConfig::ProductID),
                    SyncColumn::Of(2, "TagId", &IceBreakConfig::TagId), SyncColumn::Of(3, "Level", &IceBreakConfig::Level),
                    SyncColumn::Of(4, "Timing", &IceBreakConfig::Timing))

// A holiday pack: dated (OpenType non-zero, between StartTime and EndTime, once per HolidayType) or the
// weekly pack (OpenType 0, in constant 31's window, once per week number).
class HolidayPackConfig : public SyncBase {
    LEXORA_SYNC_RECORD(HolidayPackConfig)
public:
    int32_t Id = 0;
    std::string ProductID;
    std::string StartTime;  // "yyyy/M/d HH:mm:ss" or "yyyy/M/d", server time (UTC)
    std::string EndTime;
    int32_t HolidayType = 0;
    int32_t StartLevel = 0;
    std::string TagId;
    int32_t OpenType = 0;
};
LEXORA_SYNC_COLUMNS(HolidayPackConfig, SyncColumn::Of(0, "Id", &HolidayPackConfig::Id),
                    SyncColumn::Of(1, "ProductID", &HolidayPackConfig::ProductID),
                    SyncColumn::Of(2, "StartTime", &HolidayPackConfig::StartTime),
                    SyncColumn::Of(3, "EndTime", &HolidayPackConfig::EndTime),
                    SyncColumn::Of(4, "HolidayType", &HolidayPackConfig::HolidayType),
                    SyncColumn::Of(5, "StartLevel", &HolidayPackConfig::StartLevel),
                    SyncColumn::Of(6, "TagId", &HolidayPackConfig::TagId),
                    SyncColumn::Of(7, "OpenType", &HolidayPackConfig::OpenType))

// A rung (Hierarchy, 0 lowest) and grade of the loop-pack ladder, for the segments whose text TagId
// contains; the pack stays current LimitTime_I seconds, then IntervalTime more before the next one. The
// other columns carry the shop catalogue's meanings and are not read here.
class LoopPackConfig : public SyncBase {
    LEXORA_SYNC_RECORD(LoopPackConfig)
public:
    std::string ProductID;
    int32_t Id = 0;
    int32_t OrderID = 0;
    float Price = 0;
    std::string PorpID;
    std::string Count;
    float OriginalPrice = 0;
    int32_t SellRepeat = 0;
    int32_t Type = 0;
    int32_t OnlyOne = 0;
    int32_t GiftName = 0;
    std::string GiftIcon;
    int32_t LimitTime_I = 0;
    int32_t IntervalTime = 0;
    int32_t PurchItemShowInterval_I = 0;
    int32_t StartLevel = 0;
    int32_t Hierarchy = 0;
    int32_t Grade = 0;
    std::string TagId;
};
LEXORA_SYNC_COLUMNS(LoopPackConfig, SyncColumn::Of(0, "ProductID", &LoopPackConfig::ProductID),
                    SyncColumn::Of(1, "Id", &LoopPackConfig::Id), SyncColumn::Of(2, "OrderID", &LoopPackConfig::OrderID),
                    SyncColumn::Of(3, "Price", &LoopPackConfig::Price), SyncColumn::Of(4, "PorpID", &LoopPackConfig::PorpID),
                    SyncColumn::Of(5, "Count", &LoopPackConfig::Count),
                    SyncColumn::Of(6, "OriginalPrice", &LoopPackConfig::OriginalPrice),
                    SyncColumn::Of(7, "SellRepeat", &LoopPackConfig::SellRepeat), SyncColumn::Of(8, "Type", &LoopPackConfig::Type),
                    SyncColumn::Of(9, "OnlyOne", &LoopPackConfig::OnlyOne), SyncColumn::Of(10, "GiftName", &LoopPackConfig::GiftName),
                    SyncColumn::Of(11, "GiftIcon", &LoopPackConfig::GiftIcon),
                    SyncColumn::Of(12, "LimitTime_I", &LoopPackConfig::LimitTime_I),
                    SyncColumn::Of(13, "IntervalTime", &LoopPackConfig::IntervalTime),
                    SyncColumn::Of(14, "PurchItemShowInterval_I", &LoopPackConfig::PurchItemShowInterval_I),
                    SyncColumn::Of(15, "StartLevel", &LoopPackConfig::StartLevel),
                    SyncColumn::Of(16, "Hierarchy", &LoopPackConfig::Hierarchy), SyncColumn::Of(17, "Grade", &LoopPackConfig::Grade),
                    SyncColumn::Of(18, "TagId", &LoopPackConfig::TagId))

}  // namespace lexora
