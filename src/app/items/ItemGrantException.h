// A grant the caller got wrong (a card pack granted without a gain id).
#pragma once

#include <stdexcept>

namespace lexora {

class ItemGrantException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lexora
