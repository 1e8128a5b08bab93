#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace morvale {

// An error as a value: where it came from, a code within that domain and the text a person reads.
struct Error {
    QString domain;
    int code = 0;
    QString description;

    bool operator==(const Error&) const = default;
};

// One outcome of an asynchronous operation: a value or an error, never both.
template <class T> class Result {
public:
    Result(T value) : m_outcome(std::move(value)) {}
    Result(Error error) : m_outcome(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_outcome); }
    const T& value() const { return std::get<T>(m_outcome); }
    T& value() { return std::get<T>(m_outcome); }
    const Error& error() const { return std::get<Error>(m_outcome); }

private:
    std::variant<T, Error> m_outcome;
};

} // namespace morvale
