#pragma once

// The clipboard through QClipboard's Clipboard mode. On X11 the running process owns the CLIPBOARD
// selection and answers other programs' requests from its event loop.

#include "clipboard.h"

namespace morvale::platform {

class QtClipboard final : public Clipboard {
public:
    void setText(const QString& text) override;
    void clear() override;
    QString text() const override;
};

} // namespace morvale::platform
