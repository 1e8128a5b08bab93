#pragma once

// Runs the plain Tesseract command line as a user would (`tesseract IMAGE - --psm 6` with one OpenMP
// thread) and measures each run's wall time and peak resident memory.
//
// The runs are started by a small helper process forked before the benchmark loads any engine. Linux
// carries the resident size of the process that calls exec over into the new program's ru_maxrss, so
// spawning tesseract straight from a process that holds Morvale's engines would report their memory.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace morvale::bench {

class CliRunner {
public:
    struct Run {
        QByteArray output;  // standard output; standard error is dropped
        double seconds = 0; // spawn to reap
        qint64 maxRssKb = 0;
        int exitCode = -1; // 128 + signal number when killed by a signal
        QString error;     // set when the run could not be made
    };

    CliRunner() = default;
    CliRunner(const CliRunner&) = delete;
    CliRunner& operator=(const CliRunner&) = delete;
    ~CliRunner();

    // Forks the helper. Call while the process has a single thread and little memory.
    bool start();
    void stop();

    Run run(const QString& imagePath);

    // The helper's own peak resident size: the lowest maxRssKb any run can report.
    qint64 helperMaxRssKb() const { return m_helperMaxRssKb; }

private:
    pid_t m_helper = -1;
    int m_requests = -1;
    int m_replies = -1;
    qint64 m_helperMaxRssKb = 0;
};

} // namespace morvale::bench
