// The update feed's body, as fetched, against a running version: an announcement only of a newer
// version, whatever the body holds.

#include "setup/update_checker.h"

#include "fuzz_support.h"

#include <QByteArray>

using namespace morvale;
using morvale::fuzz::fail;

// Input: the running version, a line feed, then the body. An empty first line stands for no running
// version; without a line feed the whole input is the body, against the build's own version.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf('\n');
    std::optional<QString> running = UpdateChecker::runningVersion();
    QByteArray body = input;
    if (lineEnd >= 0) {
        running = lineEnd == 0 ? std::nullopt : std::optional(QString::fromUtf8(input.left(lineEnd)));
        body = input.mid(lineEnd + 1);
    }

    const std::optional<UpdateInfo> update = UpdateChecker::announcedUpdate(body, running);
    if (!update)
        return 0;
    if (!running)
        fail("an update announced without a running version");
    if (!UpdateChecker::isNewer(update->version, *running))
        fail("an update announced that is not newer");
    return 0;
}
