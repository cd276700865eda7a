// The error of the event bus: a listener or a raise whose argument types do not match the slot's.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace lexora {

class EventException : public std::runtime_error {
public:
    explicit EventException(const std::string& message) : std::runtime_error(message) {}
    EventException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), inner_(std::move(inner)) {}
    const std::exception_ptr& InnerException() const { return inner_; }

private:
    std::exception_ptr inner_;
};

}  // namespace lexora
