#pragma once

// What the fuzz targets share: a reader that turns the fuzzer's bytes into values front to back, so
// that seed inputs can be written by hand (each target describes its input), and keeping Qt's
// warnings about malformed input out of the fuzzer's output.

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

namespace morvale::fuzz {

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    size_t remaining() const { return m_size - m_at; }

    // 0 once the input is used up.
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }

    uint16_t u16() {
        const uint16_t low = byte();
        return uint16_t(low | byte() << 8);
    }

    // Two bytes, little endian: below 0xfff0 a coordinate in [-0.5, 1.5) in steps of 1/32768, fine
    // enough for the tolerances of line order and table reconstruction; from 0xfff0 on an edge value.
    double coordinate() {
        static constexpr double edges[] = {0.0,
                                           -0.0,
                                           1.0,
                                           0.5,
                                           0.01,
                                           0.0007,
                                           1e-300,
                                           std::numeric_limits<double>::denorm_min(),
                                           1e300,
                                           -1e300,
                                           std::numeric_limits<double>::max(),
                                           std::numeric_limits<double>::lowest(),
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(),
                                           std::numeric_limits<double>::quiet_NaN(),
                                           -std::numeric_limits<double>::quiet_NaN()};
        static_assert(std::size(edges) == 16);
        const uint16_t value = u16();
        if (value >= 0xfff0)
            return edges[value - 0xfff0];
        return value / 32768.0 - 0.5;
    }

    // A length byte, then that many bytes: with the high bit clear up to 127 bytes of UTF-8 (malformed
    // sequences become replacement characters), with it set up to 63 raw UTF-16 code units, little
    // endian, lone surrogates included.
    QString text() {
        const uint8_t head = byte();
        const bool utf16 = head & 0x80;
        const size_t length = std::min<size_t>(head & 0x7f, remaining());
        const char* bytes = reinterpret_cast<const char*>(m_data + m_at);
        m_at += length;
        if (!utf16)
            return QString::fromUtf8(bytes, qsizetype(length));
        QString text(qsizetype(length / 2), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(char16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8));
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Malformed input makes Qt warn on every run; only critical and fatal messages are printed.
inline void quietQtWarnings() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtCriticalMsg && type != QtFatalMsg)
            return;
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        if (type == QtFatalMsg)
            std::abort();
    });
}

// A broken invariant: reported like a crash, and the fuzzer keeps the input.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

} // namespace morvale::fuzz
