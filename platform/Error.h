#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qev {

// The ordinary error of every layer: the server's message as the client library
// formats it, a resolver or conversion error, a required field left empty.
// Windows catch it where a run or a handler is meant to report a failure.
class Error : public std::runtime_error {
public:
    enum class Kind {
        Ordinary,
        // The server ended or lost the connection, or could not be reached at all.
        ConnectionLost,
    };

    explicit Error(const QString& message, Kind kind = Kind::Ordinary)
        : std::runtime_error(message.toStdString()), message_(message), kind_(kind) {}
    const QString& message() const noexcept { return message_; }
    Kind kind() const noexcept { return kind_; }
    bool connectionLost() const noexcept { return kind_ == Kind::ConnectionLost; }

    // The server's error codes (the GDS codes of its status, in its order); none for an
    // error that did not come from the server. The data layer tells what they mean.
    const std::vector<std::intptr_t>& serverCodes() const noexcept { return serverCodes_; }
    void setServerCodes(std::vector<std::intptr_t> codes) { serverCodes_ = std::move(codes); }

    // The texts that the server's status gives with its codes (a name it did not find,
    // the place in a trigger), in the status's order, each with the position in
    // serverCodes() of the code it follows.
    struct ServerText {
        std::size_t codeIndex;
        QString text;
    };
    const std::vector<ServerText>& serverTexts() const noexcept { return serverTexts_; }
    void setServerTexts(std::vector<ServerText> texts) { serverTexts_ = std::move(texts); }

private:
    QString message_;
    Kind kind_;
    std::vector<std::intptr_t> serverCodes_;
    std::vector<ServerText> serverTexts_;
};

// The message of any error: an ordinary error's own, or the text of another exception.
inline QString messageOf(const std::exception& e) {
    if (const auto* error = dynamic_cast<const Error*>(&e)) return error->message();
    return QString::fromLocal8Bit(e.what());
}

}  // namespace qev
