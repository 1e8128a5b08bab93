// Version comparison over any three strings: it has to be an order whatever the feed announces.

#include "setup/update_checker.h"

#include "fuzz_support.h"

#include <QByteArray>
#include <QList>

using namespace morvale;
using morvale::fuzz::fail;
using UpdateChecker::isNewer;

// Input: three versions, one a line (UTF-8); missing ones are empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> lines =
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n');
    const QString a = QString::fromUtf8(lines.value(0));
    const QString b = QString::fromUtf8(lines.value(1));
    const QString c = QString::fromUtf8(lines.value(2));

    if (isNewer(a, a))
        fail("a version newer than itself");
    const bool ab = isNewer(a, b);
    const bool ba = isNewer(b, a);
    if (ab && ba)
        fail("two versions each newer than the other");
    // Missing parts count as zero.
    if (isNewer(a + QStringLiteral(".0"), b) != ab)
        fail("a trailing zero part changed the answer");
    const bool bc = isNewer(b, c);
    if (ab && bc && !isNewer(a, c))
        fail("newer is not transitive");
    if (!ab && !ba && isNewer(a, c) != isNewer(b, c))
        fail("equal versions compare differently with a third");
    return 0;
}
