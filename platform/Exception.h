#pragma once

#include <stdexcept>
#include <string>

namespace ordax {

// The general error of the program: its message is a whole sentence meant for
// the user. Modules derive their own classes from it.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace ordax
