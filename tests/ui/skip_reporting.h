#pragma once

#include <QApplication>
#include <QTest>

// Qt Test reports a skipped function as passed in its exit status, and each
// test program is one CTest entry: a function whose precondition is missing
// would pass silently. A function that cannot run its case skips through
// VANTREL_SKIP instead, and VANTREL_QTEST_MAIN then ends a run in which
// nothing failed with CTest's skip status (the test's SKIP_RETURN_CODE).
namespace vantrel::testing {

inline constexpr int SkippedExitCode = 77;

inline bool &SomethingSkipped()
{
    static bool skipped = false;
    return skipped;
}

}  // namespace vantrel::testing

#define VANTREL_SKIP(reason)                         \
    do {                                             \
        vantrel::testing::SomethingSkipped() = true; \
        QSKIP(reason);                               \
    } while (false)

// QTEST_MAIN for a widgets test, with the skip status above.
#define VANTREL_QTEST_MAIN(TestObject)                                                                 \
    int main(int argc, char **argv)                                                                    \
    {                                                                                                  \
        QApplication app(argc, argv);                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                       \
        TestObject test;                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                     \
        const int failed = QTest::qExec(&test, argc, argv);                                            \
        return failed == 0 && vantrel::testing::SomethingSkipped() ? vantrel::testing::SkippedExitCode \
                                                                   : failed;                           \
    }
