#pragma once

#include <QString>
#include <stdexcept>

namespace qev {

// The ordinary error of every layer: the server's message as the client library
// formats it, a resolver or conversion error, a required field left empty.
// Windows catch it where a run or a handler is meant to report a failure.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

}  // namespace qev
