// Prints the text on the desktop's clipboard, where Ctrl+C puts what a message of the program says, so that
// a scenario can read it.
#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    const QGuiApplication application(argc, argv);
    std::fputs(QGuiApplication::clipboard()->text().toUtf8().constData(), stdout);
}
