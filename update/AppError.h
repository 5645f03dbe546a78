#pragma once

#include <stdexcept>
#include <string>

namespace ordax {

// Base of the updater's application errors; its message is a user sentence.
class EAppError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace ordax
