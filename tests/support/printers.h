#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// How Qt's values read in a failed expectation.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QDate& date, std::ostream* out);

/// testing::HasSubstr for a QString.
MATCHER_P(Says, text, "") {
    return arg.contains(text);
}
