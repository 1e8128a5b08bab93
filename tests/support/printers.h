/*
 * Lets GoogleTest print Qt strings and the program's errors as text, and makes valid test names
 * from case descriptions. GoogleTest finds each PrintTo by argument-dependent lookup, so it must
 * stand in its argument's namespace.
 */
#pragma once

// Readable GoogleTest failure messages for Qt values.

#include "core/result.h"

#include <QString>
#include <QStringList>

#include <cctype>
#include <ostream>
#include <string>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *out << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *out << '}';
}

namespace morvale {
inline void PrintTo(const Error& error, std::ostream* out) {
    *out << error.domain.toStdString() << ' ' << error.code << " \"" << error.description.toStdString()
         << '"';
}
} // namespace morvale

// Names a parameterised case after its description.
template <class Info> std::string caseName(const Info& info) {
    std::string name;
    // GoogleTest names may hold only letters, digits and underscores: "a+b c" becomes "a_b_c".
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}
