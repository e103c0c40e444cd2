#pragma once

#include <QHash>
#include <QString>

class KCommand;

// Usage events of the recommendation tab, as the host's telemetry receives them.
using KRbAppRecommendEvent = QHash<QString, QString>;

// Completes the event with the fields every event carries and hands it to the host telemetry;
// without a telemetry object the event is dropped.
void postRecommendTabEvent(const KRbAppRecommendEvent &fields);

// The key by which a command is reported and its exposure stored: "appId" (with "&action"
// when both are set), else the command's "id"; empty for null.
QString reportId(const KCommand *command);
