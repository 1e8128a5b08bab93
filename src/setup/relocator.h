#pragma once

// The install guard, run first thing at start-up: a copy started from a mounted volume or from a
// translocated place offers to install itself into the Applications folder and to reopen from there,
// or starts the copy already installed there. Whenever the guard acts, this process ends.
//
// The running bundle is the program's own file (Morvale is one executable); where it lies and the
// Applications folder come from setup::services(), so tests can place both anywhere.

#include "core/result.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace morvale::Relocator {

// The two functions of the system's security library, looked up by name at run time. Their stand-ins
// on this platform take the path of the file in place of a URL object; the path handed back by the
// second one is allocated with malloc and freed by the caller. A missing function counts as "no".
inline constexpr const char* kIsTranslocatedName = "SecTranslocateIsTranslocatedURL";
inline constexpr const char* kCreateOriginalPathName = "SecTranslocateCreateOriginalPathForURL";
using IsTranslocatedFunction = bool (*)(const char* path, bool* isTranslocated, void** error);
using CreateOriginalPathFunction = char* (*)(const char* path, void** error);

// The security library, or failing that the running program itself; null when neither opens.
void* securityHandle();

// The folder an installed copy belongs in.
QUrl applicationsURL();

// Start-up's guard. False: nothing was done. True: the guard has taken over and the application has
// been asked to quit; start-up must do nothing more.
bool runGuardIfNeeded();

// Offers the install (or opens the copy already installed) and ends the process in every case.
void promptAndRelocate();

bool isTranslocated();
// Where the user started the program from: the place before translocation, or the running bundle.
QUrl originalBundleURL();
// The running bundle's file name inside the Applications folder.
QUrl destinationURL();
// The mount point of the volume under /Volumes that holds the item, or none.
std::optional<QString> mountedVolume(const QUrl& url);
// The words that tell the user where the copy runs from.
QString placePhrase(const QString& sourcePath);

// Opens the application at the URL once this process has ended (then detaches the volume, if one is
// given), and asks this process to quit.
void relaunch(const QUrl& url, const std::optional<QString>& ejectVolume);
// The shell script relaunch() runs: $1 is this process's id, $2 the program to open, $3 the mount
// point to detach, when there is one.
QString relaunchScript();

// Removes the download mark from the installed copy.
void stripQuarantine(const QUrl& url);

// Tells the user the install failed and how to do it by hand, then asks this process to quit.
void showInstallFailed(const QUrl& source, const Error& error);

} // namespace morvale::Relocator
