#include "platform/desktop/shell.h"

#include "platform/values/error.h"

#include <QFileInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QUrl>

#include <algorithm>

namespace desktop {
namespace {

std::function<void(const QString&)> replacementOpener;

bool launch(const QString& target) {
    if (!replacementOpener)
        return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
    replacementOpener(target);
    return true;
}

} // namespace

void openFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!launch(absolute))
        throw values::Error(QStringLiteral("No program could be started to show %1").arg(absolute));
}

void openAddress(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty() && (url.scheme() == "http" || url.scheme() == "https"))
        launch(url.toString(QUrl::FullyEncoded));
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
