#pragma once

#include <QString>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>

#include <initializer_list>
#include <utility>

namespace spreadsheet {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;

/// A UNO bridge to a LibreOffice that listens on a pipe.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// False while nobody listens on the pipe.
    bool open(const QString& pipeName);
    const Reference<css::frame::XComponentLoader>& desktop() const { return m_desktop; }

private:
    Reference<css::bridge::XBridge> m_bridge;
    Reference<css::frame::XComponentLoader> m_desktop;
};

rtl::OUString toUno(const QString& text);
QString fromUno(const rtl::OUString& text);
rtl::OUString fileUrl(const QString& path);

/// Named arguments, as most of UNO's calls take them.
Sequence<css::beans::PropertyValue> named(std::initializer_list<std::pair<const char*, Any>> arguments);

/// Another interface of the same object; throws when it has none.
template <class Interface, class Object>
Reference<Interface> as(const Object& object) {
    return Reference<Interface>(object, css::uno::UNO_QUERY_THROW);
}

template <class Value, class Object>
Value property(const Object& object, const char* name) {
    Value value{};
    as<css::beans::XPropertySet>(object)->getPropertyValue(toUno(name)) >>= value;
    return value;
}

template <class Object, class Value>
void setProperty(const Object& object, const char* name, const Value& value) {
    as<css::beans::XPropertySet>(object)->setPropertyValue(toUno(name), Any(value));
}

} // namespace spreadsheet
