#pragma once

namespace lexora {

class FestivalApi {
public:
    virtual ~FestivalApi() = default;
};

}  // namespace lexora
