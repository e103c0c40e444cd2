#pragma once

#include <QJsonObject>
#include <QString>

class KCommand;
class KListCommand;
class KRbAppRecommendBuiltCommands;
class KRbAppRecommendTabProxy;
class KxMainWindow;
struct KRbAppRecommendBuildResult;
struct KRbAppRecommendTabConfig;

// Turns one configuration entry into a host command: rejects what the host cannot offer, makes
// or reuses the command, puts the entry's properties on it, fills list commands from their
// sub-entries and registers the result with the window. New commands report to the proxy.
class KRbAppRecommendCommandBuilder
{
public:
    KRbAppRecommendCommandBuilder(KRbAppRecommendTabProxy *proxy,
                                  const KRbAppRecommendTabConfig &config,
                                  KRbAppRecommendBuildResult &result,
                                  KRbAppRecommendBuiltCommands &built);

    // The command for the entry (the object under "entry"), or null with a log line.
    KCommand *createCommand(const QJsonObject &entry, KxMainWindow *mainWindow,
                            const QString &itemName);

private:
    void fillSubEntries(KListCommand *listCommand, const QJsonObject &entry,
                        KxMainWindow *mainWindow, const QString &itemName);

    KRbAppRecommendTabProxy *m_proxy;
    const KRbAppRecommendTabConfig &m_config;
    KRbAppRecommendBuildResult &m_result;
    KRbAppRecommendBuiltCommands &m_built;
};
