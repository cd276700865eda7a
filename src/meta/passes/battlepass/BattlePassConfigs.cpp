#include "meta/passes/battlepass/BattlePassConfigs.h"

namespace lexora {

namespace {

// "Cls : name = value, name = value" over the record's columns in column order.
template <class T>
std::string RowText(const T& row) {
    std::string text = std::string(T::SyncClassName()) + " : ";
    bool first = true;
    for (const SyncColumn& column : T::SyncColumns()) {
        if (!first) text += ", ";
        first = false;
        text += column.info.Name + " = " + ValueText(column.info.Get(row));
    }
    return text;
}

}  // namespace

std::string BattlePassConfig::ToString() const { return RowText(*this); }

std::string BattlePassRewardConfig::ToString() const { return RowText(*this); }

}  // namespace lexora
