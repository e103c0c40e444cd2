#pragma once

#include <QJsonArray>
#include <QJsonObject>

// The signed-in user's recently used apps, most recent first: one description object per app
// that the host still offers and that effectiveApps lists, under the id it is offered as.
QJsonArray readRecentAppRecords(QJsonObject effectiveApps);
