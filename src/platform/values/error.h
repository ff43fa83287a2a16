#pragma once

#include <QString>

#include <stdexcept>

namespace values {

/// A failure whose text is fit to be shown to the operator.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

/// A rule's refusal of what the operator typed. `Field` is the rule's own enumeration, by which a window
/// finds the box to put the focus in.
template <class Field>
class Refusal : public Error {
public:
    Refusal(Field field, const QString& message) : Error(message), m_field(field) {}
    Field field() const { return m_field; }

private:
    Field m_field;
};

} // namespace values
