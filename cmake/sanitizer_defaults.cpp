// Linked into every program of a sanitizer build. Libraries of the system that keep one allocation
// for the life of the process (libdbus's connection tables, fontconfig's caches) are not leaks of
// ours: LeakSanitizer is told to leave them out. Qt's Wayland platform leaves the proxies of the
// compositor's globals to the process's end as well (libwayland-client allocates them).

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n"
           "leak:libwayland-client.so\n";
}
