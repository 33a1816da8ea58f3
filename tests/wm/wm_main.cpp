#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QStringList>
#include <cstdio>

#include "wm/x_session.h"

namespace {

// Why the cases that did not run were skipped, each reason once.
QStringList skipReasons() {
    QStringList out;
    const ::testing::UnitTest& u = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < u.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& s = *u.GetTestSuite(i);
        for (int j = 0; j < s.total_test_count(); ++j) {
            const ::testing::TestResult& r = *s.GetTestInfo(j)->result();
            if (!r.Skipped()) continue;
            for (int k = 0; k < r.total_part_count(); ++k) {
                const ::testing::TestPartResult& part = r.GetTestPartResult(k);
                const QString why = QString::fromUtf8(part.message()).trimmed();
                if (part.skipped() && !why.isEmpty() && !out.contains(why)) out << why;
            }
        }
    }
    return out;
}

} // namespace

// The tests run programs and read their output; nothing of their own is shown.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsEmpty("WM_TEST_SCREENSHOTS") && QStandardPaths::findExecutable("import").isEmpty())
        std::fprintf(stderr, "WM_TEST_SCREENSHOTS is set, but ImageMagick's import is not installed: no screenshots\n");
    const int result = RUN_ALL_TESTS();
    // ctest reports a run with a line "wm tests skipped:" as skipped: one in
    // which no case ran and none failed. One with a failure, or with a case
    // that ran and passed, does not print it.
    const QStringList missing = wmtest::skippedFor();
    if (result != 0 || ::testing::UnitTest::GetInstance()->successful_test_count() > 0) {
        if (!missing.isEmpty()) std::printf("some wm tests did not run: not installed: %s\n", qPrintable(missing.join(", ")));
        return result;
    }
    if (!missing.isEmpty())
        std::printf("wm tests skipped: not installed: %s\n", qPrintable(missing.join(", ")));
    else if (const QStringList why = skipReasons(); !why.isEmpty())
        std::printf("wm tests skipped: %s\n", qPrintable(why.join("; ")));
    else
        std::printf("wm tests skipped: no case to run\n");
    return result;
}
