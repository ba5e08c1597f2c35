#include "core/ondravex_exception.hpp"

#include <utility>

namespace Ondravex::Exceptions {

// Without a message, the log still says what kind of error it was.
OndravexException::OndravexException() : message_("OndravexException") {}

OndravexException::OndravexException(std::string message) : message_(std::move(message)) {}

OndravexException::OndravexException(std::string message, std::exception_ptr innerException)
    : message_(std::move(message)), innerException_(std::move(innerException)) {}

}  // namespace Ondravex::Exceptions
