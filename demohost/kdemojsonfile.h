#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Reads the JSON files a scenario names: the scenario itself, records and app catalogs. A
// failure sets error to "<file>: <problem>".
class KDemoJsonFile
{
public:
    static bool readObject(const QString &path, QJsonObject *object, QString *error);
    static bool readArray(const QString &path, QJsonArray *array, QString *error);
};
