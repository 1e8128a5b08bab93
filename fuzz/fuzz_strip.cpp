// The cleanup's reply handling: the tool's output bytes decoded as the runner decodes them, then
// stripped of end markers, white space and a code fence.

#include "ai/code_ai.h"

#include "fuzz_support.h"

#include <QStringDecoder>

using namespace morvale;
using morvale::fuzz::fail;

namespace {

void check(const QString& reply) {
    const QString cleaned = CodeAI::strip(reply);
    if (cleaned != cleaned.trimmed())
        fail("white space around the cleaned reply");
    if (cleaned.size() > reply.size())
        fail("the cleaned reply grew");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray output(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder.decode(output);
    check(text);
    // Also as UTF-16 code units, for lone surrogates and what UTF-8 cannot be decoded into.
    check(QString(reinterpret_cast<const QChar*>(output.constData()), output.size() / 2));
    return 0;
}
