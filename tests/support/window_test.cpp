/*
 * Runs tests against the whole program, started afresh on new books for each test.
 */
#include "support/window_test.h"

namespace support {

WindowTest::WindowTest() {
    addCompanyDetails(books());
    m_program.emplace(folder(), TestBooks::password());
}

void WindowTest::TearDown() {
    EXPECT_THAT(takeMessages(), testing::IsEmpty());
}

} // namespace support

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Qt settles its platform when the application object is built, so the hidden screen comes
    // first.
    support::Operator::useHiddenScreen();
    const forms::Application application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
