#pragma once

// Interactive screen region capture: runs morvale-region-select, which lets the user drag a rectangle
// and writes it to a temporary PNG, then reads the image and removes the file.

#include <QImage>
#include <QString>

namespace morvale::CaptureManager {

// Blocks the calling thread (the main thread) until the user has selected a region or cancelled.
// Returns the image, or a null image when the selection was cancelled, the selector could not be
// started or there is no temporary folder (both logged) or its file is not an image.
QImage captureInteractiveRegion();

// The absolute path of the region selector: beside the running executable in the build tree, else
// under libexec/morvale of the installation.
QString regionSelectorPath();

// Makes regionSelectorPath() answer the given path; an empty path restores the lookup. For tests.
void setRegionSelectorPathForTesting(const QString& path);

} // namespace morvale::CaptureManager
