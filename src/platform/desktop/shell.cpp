#include "platform/desktop/shell.h"

#include <QFileInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace desktop {
namespace {

/// The desktop's own way to the program that the user chose for a kind of file or for web pages.
constexpr auto kOpener = "xdg-open";
/// The opener's status when it knows no program for the target.
constexpr int kNoProgram = 3;

std::function<void(const QString&)> replacementOpener;
std::function<void(const QString&)> failureHandler;

/// Openers that have not ended yet. One that runs on when the program ends is left to run, for the program
/// it started must stay open: so the set is never destroyed.
QSet<QProcess*>& running = *new QSet<QProcess*>;

/// Builds the message for a target that was not shown: with whether any program could have shown it.
using Complaint = QString (*)(const QString& target, bool noProgram);

void complain(const QString& message) {
    if (failureHandler)
        failureHandler(message);
}

/// The opener may wait for the program that it starts to end, so its status is heard and not awaited.
void launch(const QString& target, Complaint complaint) {
    if (replacementOpener)
        return replacementOpener(target);
    auto* opener = new QProcess;
    running.insert(opener);
    const auto end = [opener, target, complaint](bool failed, bool noProgram) {
        running.remove(opener);
        opener->deleteLater();
        if (failed)
            complain(complaint(target, noProgram));
    };
    QObject::connect(opener, &QProcess::finished, [end](int status, QProcess::ExitStatus exit) {
        end(exit != QProcess::NormalExit || status != 0,
            exit == QProcess::NormalExit && status == kNoProgram);
    });
    QObject::connect(opener, &QProcess::errorOccurred, [end](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end(true, true);
    });
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    opener->start(kOpener, {target});
}

QString fileNotShown(const QString& path, bool noProgram) {
    return noProgram ? QStringLiteral("%1 is saved, but no program on this computer can show it.").arg(path)
                     : QStringLiteral("%1 is saved, but the program that shows it failed.").arg(path);
}

QString pageNotShown(const QString& address, bool noProgram) {
    return noProgram ? QStringLiteral("%1 cannot be shown: this computer has no web browser.").arg(address)
                     : QStringLiteral("%1 cannot be shown: the web browser failed.").arg(address);
}

} // namespace

void openFile(const QString& path) {
    launch(QFileInfo(path).absoluteFilePath(), fileNotShown);
}

void openAddress(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty() && (url.scheme() == "http" || url.scheme() == "https"))
        launch(url.toString(QUrl::FullyEncoded), pageNotShown);
}

void setFailureHandler(std::function<void(const QString&)> handler) {
    failureHandler = std::move(handler);
}

bool isOnline() {
    const QList<QNetworkInterface> adapters = QNetworkInterface::allInterfaces();
    return std::any_of(adapters.begin(), adapters.end(), [](const QNetworkInterface& adapter) {
        return adapter.flags().testFlag(QNetworkInterface::IsRunning) &&
               !adapter.flags().testFlag(QNetworkInterface::IsLoopBack) &&
               !adapter.addressEntries().isEmpty();
    });
}

void setOpener(std::function<void(const QString&)> opener) {
    replacementOpener = std::move(opener);
}

} // namespace desktop
