// A record kept as its JSON object, for collections whose typed record is not written yet.
#pragma once

#include "model/json_error.h"

#include <QJsonObject>
#include <QJsonValue>

namespace kelvara {

template <typename Record>
struct RawRecord {
    QJsonObject json;

    static Record fromJson(const QJsonValue& value)
    {
        if (!value.isObject())
            throw JsonError(QStringLiteral("expected an object"));
        Record record;
        record.json = value.toObject();
        return record;
    }
    QJsonObject toJson() const { return json; }
    friend bool operator==(const RawRecord&, const RawRecord&) = default;
};

} // namespace kelvara
