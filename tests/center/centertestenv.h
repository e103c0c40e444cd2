#pragma once

// Helpers of the recommendation center tests: launch records in the host's settings and the
// API's jsoncpp replies as Qt JSON.

#include <corvalite/kpluginssettings.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <json/writer.h>

namespace centertest {

// Records of the apps an hour apart on the first of January 2026, the first at 09:00.
inline QDateTime recordTime(int index)
{
    return QDateTime(QDate(2026, 1, 1), QTime(9 + index, 0));
}

inline void writeRecords(const QStringList &apps)
{
    KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(QStringLiteral("kappcenter/apprecord/default"));
    for (int i = 0; i < apps.size(); ++i)
        settings.setValue(apps.at(i), recordTime(i));
}

inline QJsonObject toQJson(const Json::Value &value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    const std::string text = Json::writeString(builder, value);
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

inline QStringList names(const char *commaSeparated)
{
    return QString::fromLatin1(commaSeparated).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace centertest
