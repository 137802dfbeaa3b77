// Helpers for tests of record JSON forms: an object from literal text, and whether a record reads.
#pragma once

#include "model/json/json_error.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

namespace kelvara::test {

// The object of a JSON text; a text that does not parse fails the test.
inline QJsonObject object(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    return document.object();
}

// Whether T::fromJson accepts the value.
template <typename T>
bool reads(const QJsonValue& value)
{
    try {
        fromQJson<T>(value);
        return true;
    } catch (const JsonError&) {
        return false;
    }
}

} // namespace kelvara::test
