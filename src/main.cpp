/*
 * Creates the application object before anything else, then enters the event loop only if the
 * startup succeeds.
 */
#include "app/startup.h"
#include "platform/forms/application.h"
#include "wiring.h"

#include <cstdlib>

int main(int argc, char** argv) {
    const forms::Application application(argc, argv);
    return app::Main(QApplication::applicationDirPath(), programWiring()) ? QApplication::exec()
                                                                          : EXIT_FAILURE;
}
