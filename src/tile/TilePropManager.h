// The stored counts of the tile activity's props and hearts.
#pragma once

#include <map>

#include "app/core/Singleton.h"

namespace lexora {

class TilePropManager : public Singleton<TilePropManager> {
public:
    // 19001 adds hearts; 19002-19011, 19020-19029 and 19036-19038 add to that prop; other ids change nothing.
    void AddProp(int propId, int addValue) {
        bool prop = (propId >= 19002 && propId <= 19011) || (propId >= 19020 && propId <= 19029) ||
                    (propId >= 19036 && propId <= 19038);
        if (propId == 19001) {
            hearts += addValue;
        } else if (prop) {
            counts[propId] += addValue;
        }
    }
    int GetCount(int propId) const {
        auto it = counts.find(propId);
        return it == counts.end() ? 0 : it->second;
    }
    int hearts = 0;
    std::map<int, int> counts;
};

}  // namespace lexora
