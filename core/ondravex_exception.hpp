#pragma once
// The framework's error for misuse of its static services (used while the
// game is not running); it may carry the error that caused it.

#include <exception>
#include <string>

namespace Ondravex::Exceptions {

class OndravexException : public std::exception {
public:
    OndravexException();
    explicit OndravexException(std::string message);
    OndravexException(std::string message, std::exception_ptr innerException);

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }
    // Empty when nothing caused this error.
    const std::exception_ptr& InnerException() const { return innerException_; }

private:
    std::string message_;
    std::exception_ptr innerException_;
};

}  // namespace Ondravex::Exceptions
