/*
 * Runs the static OCR service against a fake recogniser, so the results depend on the service's
 * own handling and not on an engine. A test first installs the fake with a fixed outcome, then
 * starts a request, whose completion appends to a mutex-guarded list from whatever thread it runs
 * on. Where the work is asynchronous, the test waits until the list has the expected length before
 * reading it. The fake's log of requests shows what the service asked for. The last test checks
 * trimming alone and needs neither fixture nor recogniser.
 */
#include "capture/ocr_service.h"
#include "capture/text_recognizer.h"

#include "support/event_loop.h"
#include "support/observations.h"

#include <QMutex>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

using namespace morvale;
using morvale::testing::centred;
using morvale::testing::observation;
using morvale::testing::waitUntil;

namespace {

// Answers every request with a fixed outcome and remembers what it was asked.
class FakeRecognizer : public TextRecognizer {
public:
    explicit FakeRecognizer(Result<QList<TextObservation>> outcome) : m_outcome(std::move(outcome)) {}

    // Runs on the service's thread while the test thread may call requests(), so one lock covers
    // both the log and the copy of the outcome.
    Result<QList<TextObservation>> perform(const QImage&, const RecognitionRequest& request) override {
        QMutexLocker lock(&m_mutex);
        m_requests << request;
        return m_outcome;
    }

    QList<RecognitionRequest> requests() {
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }

private:
    QMutex m_mutex;
    Result<QList<TextObservation>> m_outcome;
    QList<RecognitionRequest> m_requests;
};

// Collects outcomes from any thread.
struct Outcomes {
    QMutex mutex;
    QList<CaptureResult> results;
    std::atomic<bool> onMainThread{false};

    // The returned callback holds a bare pointer to this object, which must therefore outlive the
    // request; tests wait for the expected count before leaving scope.
    OCRService::Completion completion() {
        return [this](CaptureResult result) {
            // Set before the result is appended, so once count() shows a result, the flag already
            // accounts for that call. It is written outside the lock, hence atomic, and is not
            // reset.
            if (QThread::currentThread() == qApp->thread())
                onMainThread = true;
            QMutexLocker lock(&mutex);
            results << std::move(result);
        };
    }
    qsizetype count() {
        QMutexLocker lock(&mutex);
        return results.size();
    }
};

class OCRServiceTest : public ::testing::Test {
protected:
    void install(Result<QList<TextObservation>> outcome) {
        fake = std::make_shared<FakeRecognizer>(std::move(outcome));
        OCRService::setRecognizer(fake);
    }
    // The recogniser is set through a static call, so without this the fake would carry over into
    // the next test.
    void TearDown() override { OCRService::setRecognizer(nullptr); }

    // Its pixels are never filled: the fake ignores them, and the image only has to be non-null to
    // get past the invalid-image check.
    QImage image{8, 8, QImage::Format_RGB32};
    std::shared_ptr<FakeRecognizer> fake;
};

TEST_F(OCRServiceTest, AnImageWithoutPixelsFailsBeforeReturningWithoutAskingTheRecogniser) {
    install(QList<TextObservation>{});
    for (bool table : {false, true}) {
        Outcomes outcomes;
        if (table)
            OCRService::recognizeTable(QImage(), outcomes.completion());
        else
            OCRService::recognizeText(QImage(), false, outcomes.completion());
        // No wait here: the completion must already have run when the call returns.
        ASSERT_EQ(outcomes.count(), 1);
        ASSERT_FALSE(outcomes.results.first().ok());
        EXPECT_EQ(outcomes.results.first().error(), makeError(OCRError::invalidImage));
        EXPECT_EQ(outcomes.results.first().error().description,
                  QStringLiteral("Could not read the captured image."));
    }
    EXPECT_TRUE(fake->requests().isEmpty());
}

TEST_F(OCRServiceTest, TextArrivesOnceOnAWorkerThreadInLineOrder) {
    install(QList<TextObservation>{observation("second", 0.0, 0.2), observation("first", 0.0, 0.8)});
    Outcomes outcomes;
    OCRService::recognizeText(image, false, outcomes.completion());
    ASSERT_TRUE(waitUntil([&] { return outcomes.count() == 1; }));
    // Leaves time for a wrongly repeated completion to show up before the count is checked again.
    QThread::msleep(50);
    EXPECT_EQ(outcomes.count(), 1);
    EXPECT_FALSE(outcomes.onMainThread);
    ASSERT_TRUE(outcomes.results.first().ok());
    // The observation at 0.8 comes before the one at 0.2 although it was given second: a larger
    // vertical value lies higher in the picture.
    EXPECT_EQ(outcomes.results.first().value(), QStringLiteral("first\nsecond"));
}

TEST_F(OCRServiceTest, RecogniserErrorsPassThroughUnchanged) {
    const Error failure{QStringLiteral("engine"), 7, QStringLiteral("broken")};
    install(failure);
    Outcomes outcomes;
    OCRService::recognizeText(image, true, outcomes.completion());
    OCRService::recognizeTable(image, outcomes.completion());
    // The two requests may finish in either order, which does not matter as both must carry the
    // same error.
    ASSERT_TRUE(waitUntil([&] { return outcomes.count() == 2; }));
    for (const CaptureResult& result : outcomes.results) {
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error(), failure);
    }
}

TEST_F(OCRServiceTest, LiteralOnlySwitchesLanguageCorrectionAndTablesNeverUseIt) {
    install(QList<TextObservation>{});
    Outcomes outcomes;
    OCRService::recognizeText(image, false, outcomes.completion());
    // Waiting after each request fixes the order of the fake's log, so that the indices below
    // match the calls.
    ASSERT_TRUE(waitUntil([&] { return outcomes.count() == 1; }));
    OCRService::recognizeText(image, true, outcomes.completion());
    ASSERT_TRUE(waitUntil([&] { return outcomes.count() == 2; }));
    OCRService::recognizeTable(image, outcomes.completion());
    ASSERT_TRUE(waitUntil([&] { return outcomes.count() == 3; }));

    const auto requests = fake->requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_TRUE(requests[0].usesLanguageCorrection);
    EXPECT_FALSE(requests[1].usesLanguageCorrection);
    EXPECT_EQ(requests[0].granularity, requests[1].granularity);
    EXPECT_FALSE(requests[2].usesLanguageCorrection);
    for (const CaptureResult& result : outcomes.results) {
        ASSERT_TRUE(result.ok()); // no observations: an empty text, not an error
        EXPECT_TRUE(result.value().isEmpty());
    }
}

TEST_F(OCRServiceTest, TableModeReconstructsFromTheObservations) {
    install(QList<TextObservation>{centred("a", 0.2, 0.9), centred("b", 0.7, 0.9), centred("c", 0.2, 0.8)});
    Outcomes outcomes;
    OCRService::recognizeTable(image, outcomes.completion());
    ASSERT_TRUE(waitUntil([&] { return outcomes.count() == 1; }));
    // Heights 0.9 and 0.8 give two rows, and 0.2 and 0.7 two columns; nothing lies at 0.7 in the
    // second row, so its cell is written empty.
    EXPECT_EQ(outcomes.results.first().value(), QStringLiteral("| a | b |\n| --- | --- |\n| c |  |"));
}

TEST(TrimmedCapture, RemovesWhiteSpaceAndLineBreaksAtBothEndsOnly) {
    const struct {
        QString in, out;
    } cases[] = {
        {QStringLiteral("  two words\n"), QStringLiteral("two words")},
        {QStringLiteral("\tcode\u2029"), QStringLiteral("code")},
        {QStringLiteral("\u00A0\u2003x\u0085\u2028\r\v\f"), QStringLiteral("x")},
        {QStringLiteral(" \n \t "), QString()},
        {QStringLiteral("a\n\n  b"), QStringLiteral("a\n\n  b")},
    };
    // A null and an empty QString compare equal, so the case of white space alone accepts either.
    for (const auto& c : cases)
        EXPECT_EQ(trimmedCapture(c.in), c.out) << c.in.toStdString();
}

} // namespace
