/*
 * Supplies the main() of a test program: it creates the application and the test object, runs the
 * tests and shuts the Firebird engine down last. The result of qExec becomes the exit code, so
 * CTest sees a failed test as a failed program.
 */
#pragma once
// QTEST_MAIN / QTEST_GUILESS_MAIN that also stop the database engine cleanly.

#include "platform/fb/Fb.h"
#include <QApplication>
#include <QtTest>

// The inner block ends before fb::shutdown(), so connections the test object still holds are
// released while the engine is running. tc is declared after app and so destroyed before it, which
// widgets need. rc stands outside the block to survive it. TestObject must be default
// constructible.
#define KV_TEST_MAIN_IMPL(TestObject, AppClass)                                                    \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        int rc;                                                                                    \
        {                                                                                          \
            AppClass app(argc, argv);                                                              \
            app.setAttribute(Qt::AA_Use96Dpi, true);                                               \
            TestObject tc;                                                                         \
            QTEST_SET_MAIN_SOURCE_PATH                                                             \
            rc = QTest::qExec(&tc, argc, argv);                                                    \
        }                                                                                          \
        fb::shutdown();                                                                            \
        return rc;                                                                                 \
    }

/// A test with widgets (runs under the offscreen platform in CTest).
#define KV_TEST_MAIN(TestObject) KV_TEST_MAIN_IMPL(TestObject, QApplication)
/// A test without widgets.
#define KV_TEST_GUILESS_MAIN(TestObject) KV_TEST_MAIN_IMPL(TestObject, QCoreApplication)
