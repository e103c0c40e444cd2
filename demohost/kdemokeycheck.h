#pragma once

#include <QJsonObject>
#include <QString>

// Checks the keys of a JSON object against a list of the form "name:type,name:type!": type s
// (string), o (object), O (object or null), b (bool), n (number), a (array) or v (any value),
// a trailing '!' marking a required key. Every check names the first offending key.
class KDemoKeyCheck
{
public:
    // The keys of a step or of a scenario's root: required keys present (a required string not
    // empty), no unknown key; a step may also carry "do" and a boolean "optional".
    static bool checkArguments(const QJsonObject &object, const char *specText, QString *problem);
    // One level of a nested structure: every key optional, no other keys (a misspelt "groups"
    // would otherwise leave a tab silently empty). where prefixes the problem.
    static bool checkLevel(const QJsonObject &object, const char *specText, const QString &where,
                           QString *problem);
    // A screenshot's clip: {x, y, width, height} in the window's coordinates, all whole numbers.
    static bool checkClip(const QJsonObject &clip, QString *problem);
};
