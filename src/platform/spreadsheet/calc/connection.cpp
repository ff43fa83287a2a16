#include "connection.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <unistd.h>

#include <csignal>

namespace spreadsheet {
namespace {

/// This process's side of UNO. It is never taken down, since the bridges' threads may outlive main().
const Reference<css::uno::XComponentContext>& localContext() {
    static const auto* const context = [] {
        // Else a word to an engine that has just died would end this process too.
        std::signal(SIGPIPE, SIG_IGN);
        rtl::Bootstrap::set("URE_BOOTSTRAP", fileUrl(LIBREOFFICE_DIR "/program/fundamentalrc"));
        return new Reference<css::uno::XComponentContext>(cppu::defaultBootstrap_InitialComponentContext());
    }();
    return *context;
}

} // namespace

Connection::~Connection() {
    m_desktop.clear();
    try {
        if (m_bridge.is())
            as<css::lang::XComponent>(m_bridge)->dispose();
    } catch (const css::uno::Exception&) {
        // The other end went first.
    }
}

bool Connection::open(const QString& pipeName) {
    Reference<css::connection::XConnection> pipe;
    try {
        pipe = css::connection::Connector::create(localContext())->connect(toUno("pipe,name=" + pipeName));
    } catch (const css::connection::NoConnectException&) {
        return false;
    }
    // With its name gone nobody else can connect, and a killed engine leaves nothing behind.
    QFile::remove(QString("/tmp/OSL_PIPE_%1_%2").arg(getuid()).arg(pipeName));

    m_bridge = css::bridge::BridgeFactory::create(localContext())->createBridge("", "urp", pipe, nullptr);
    const auto services =
        as<css::lang::XMultiServiceFactory>(m_bridge->getInstance("StarOffice.ServiceManager"));
    m_desktop = as<css::frame::XComponentLoader>(services->createInstance("com.sun.star.frame.Desktop"));
    return true;
}

rtl::OUString toUno(const QString& text) {
    return {reinterpret_cast<const sal_Unicode*>(text.utf16()), static_cast<sal_Int32>(text.size())};
}

QString fromUno(const rtl::OUString& text) {
    return QStringView(text.getStr(), text.getLength()).toString();
}

rtl::OUString fileUrl(const QString& path) {
    return toUno(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
}

Sequence<css::beans::PropertyValue> named(std::initializer_list<std::pair<const char*, Any>> arguments) {
    Sequence<css::beans::PropertyValue> sequence(static_cast<sal_Int32>(arguments.size()));
    css::beans::PropertyValue* next = sequence.getArray();
    for (const auto& [name, value] : arguments) {
        next->Name = toUno(name);
        next++->Value = value;
    }
    return sequence;
}

} // namespace spreadsheet
