#include "engagement/krbapprecommendengagementstore.h"

#include "base/vezuzedorudedlog.h"

#include <corvalite/kpluginssettings.h>
#include <corvalite/kpluginssettingslock.h>
#include <corvalite/ksettingsiniformat.h>

#include <QCoreApplication>

// Outermost group of all three record kinds; another value would leave the records already stored
// unread.
const char *const KRbAppRecommendEngagementStore::s_rootGroup = "vezuzedoruded";

namespace {
const char *const kExposureTypeName = "KRbAppRecommendExposureData";
const char *const kAutoSelectTypeName = "KRbAppRecommendAutoSelectData";
// Second name of each record type. Stored data may carry either name, so registerAlias() announces
// both to the settings.
const char *const kExposureAlias = "Variant_KRbAppRecommendExposureData";
const char *const kAutoSelectAlias = "Variant_KRbAppRecommendAutoSelectData";

// Reading a record needs its type known by name, or the settings layer cannot rebuild the
// variant that another process wrote.
template<typename T> void registerAlias(const char *typeName, const char *alias)
{
    qRegisterMetaType<T>(typeName);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 5 streams a type held in a variant only through operators registered for it by hand;
    // Qt 6 takes them from the type and needs only the alias known by name.
    qRegisterMetaTypeStreamOperators<T>(alias);
#else
    qRegisterMetaType<T>(alias);
#endif
    // The settings decode a stored record only by a name registered with its field types.
    KSettingsIniFormat::registerRecord(typeName, T::streamFieldTypes());
    KSettingsIniFormat::registerRecord(alias, T::streamFieldTypes());
}

// The settings' named lock, held from before the object reads the file until after its
// destructor has written it. Without the lock (it could not be set up, which is logged) the
// update still happens, as it did before there was one.
class LockedSettings
{
public:
    LockedSettings()
        : m_lock(QSettings::UserScope)
        , m_settings(QSettings::UserScope)
    { }

    KPluginsSettings &settings() { return m_settings; }

private:
    KPluginsSettingsLock m_lock;
    KPluginsSettings m_settings;
};

// The record itself, or what the value converts to, or an empty record.
template<typename T> T variantToRecord(const QVariant &value)
{
    return value.value<T>();
}

// An empty result tells the callers that there is no application group to work in.
QString applicationName()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
}

// Expects settings to be inside the exposure group already, since the report id alone is the key.
KRbAppRecommendExposureData readExposure(const KPluginsSettings &settings, const QString &reportId)
{
    return variantToRecord<KRbAppRecommendExposureData>(settings.value(reportId, QVariant()));
}

// One show of a command; false when its record stays as it is.
bool advanceShown(KRbAppRecommendExposureData &data, const QString &reportId, bool visible,
                  const QDate &today)
{
    if (data.cmdId.isEmpty()) {
        data.cmdId = reportId;
        data.showCount = 1;
        data.clicked = false;
        data.showDate = today;
        return true;
    }
    if (!visible)
        return false;
    ++data.showCount;
    data.showDate = today;
    return true;
}

// For an application named "demo" the records lie under vezuzedoruded/demo/demo_ExposureData. The
// groups are never ended, because each settings object is dropped after one operation.
void enterExposureGroups(QSettings &settings, const QString &appName)
{
    settings.beginGroup(QLatin1String(KRbAppRecommendEngagementStore::s_rootGroup));
    settings.beginGroup(appName);
    settings.beginGroup(appName + QLatin1String("_ExposureData"));
}

// Runs change on this application's exposure group under the lock; nothing without an
// application name.
template<typename Change> void changeExposures(Change change)
{
    const QString appName = applicationName();
    if (appName.isEmpty())
        return;
    registerAlias<KRbAppRecommendExposureData>(kExposureTypeName, kExposureAlias);
    // Must stay alive until change has returned, as its destructor writes the file and then frees
    // the lock.
    LockedSettings locked;
    enterExposureGroups(locked.settings(), appName);
    change(locked.settings());
}

// No application name enters the path, which is what makes the record common to all hosts. The key
// inside has the group's name too: vezuzedoruded/AutoSelectData/AutoSelectData.
void enterAutoSelectGroups(QSettings &settings)
{
    settings.beginGroup(QLatin1String(KRbAppRecommendEngagementStore::s_rootGroup));
    settings.beginGroup(QStringLiteral("AutoSelectData"));
}

// Counters are stored here directly under the report id.
void enterLightUpGroups(QSettings &settings)
{
    settings.beginGroup(QLatin1String(KRbAppRecommendEngagementStore::s_rootGroup));
    settings.beginGroup(QStringLiteral("LightUpData"));
}
} // namespace

void KRbAppRecommendEngagementStore::registerTypes()
{
    qRegisterMetaType<KRbAppRecommendExposureData>(kExposureTypeName);
    qRegisterMetaType<KRbAppRecommendAutoSelectData>(kAutoSelectTypeName);
    // A QSettings write anywhere in the process rewrites the whole file, and a record whose type
    // cannot be streamed at that moment comes back as @Invalid(): the operators must be in place
    // from the start, not only once the first record has been read.
    registerAlias<KRbAppRecommendExposureData>(kExposureTypeName, kExposureAlias);
    registerAlias<KRbAppRecommendAutoSelectData>(kAutoSelectTypeName, kAutoSelectAlias);
}

KRbAppRecommendExposureData
KRbAppRecommendEngagementStore::loadExposureData(const QString &reportId)
{
    const QString appName = applicationName();
    // The settings keep nothing under an empty key.
    if (appName.isEmpty() || reportId.isEmpty())
        return KRbAppRecommendExposureData();
    registerAlias<KRbAppRecommendExposureData>(kExposureTypeName, kExposureAlias);
    KPluginsSettings settings(QSettings::UserScope);
    enterExposureGroups(settings, appName);
    return readExposure(settings, reportId);
}

QHash<QString, KRbAppRecommendExposureData>
KRbAppRecommendEngagementStore::loadExposureData(const QStringList &reportIds)
{
    QHash<QString, KRbAppRecommendExposureData> records;
    records.reserve(reportIds.size());
    const QString appName = applicationName();
    if (appName.isEmpty()) {
        // Callers can look up each id they asked for without checking whether an application name
        // was set.
        for (const QString &reportId : reportIds)
            records.insert(reportId, KRbAppRecommendExposureData());
        return records;
    }
    registerAlias<KRbAppRecommendExposureData>(kExposureTypeName, kExposureAlias);
    KPluginsSettings settings(QSettings::UserScope);
    enterExposureGroups(settings, appName);
    for (const QString &reportId : reportIds) {
        // A repeated id is read only once.
        if (!records.contains(reportId))
            records.insert(reportId,
                           reportId.isEmpty() ? KRbAppRecommendExposureData()
                                              : readExposure(settings, reportId));
    }
    return records;
}

// Replaces the stored record as a whole without looking at it. To add to a record, use the record
// methods below, which read and write under the same lock.
void KRbAppRecommendEngagementStore::saveExposureData(const QString &reportId,
                                                      const KRbAppRecommendExposureData &data)
{
    if (reportId.isEmpty())
        return;
    changeExposures([&](KPluginsSettings &settings) {
        settings.setValue(reportId, QVariant::fromValue(data));
    });
}

void KRbAppRecommendEngagementStore::recordExposureClick(const QString &reportId)
{
    if (reportId.isEmpty())
        return;
    changeExposures([&](KPluginsSettings &settings) {
        KRbAppRecommendExposureData data = readExposure(settings, reportId);
        // Only a new record gets a count and a date here. A record with showCount 4 keeps its 4
        // and its showDate when clicked, and later shows leave clicked set.
        if (data.cmdId.isEmpty()) {
            data.cmdId = reportId;
            data.showCount = 1;
            data.showDate = QDate::currentDate();
        }
        data.clicked = true;
        settings.setValue(reportId, QVariant::fromValue(data));
    });
}

void KRbAppRecommendEngagementStore::recordExposureShow(const QString &reportId, bool visible)
{
    recordExposureShow(QVector<ShownCommand> { { reportId, visible } });
}

void KRbAppRecommendEngagementStore::recordExposureShow(const QVector<ShownCommand> &commands)
{
    if (commands.isEmpty())
        return;
    // One showing, one date: the local date costs the C library a look at the time zone file.
    const QDate today = QDate::currentDate();
    changeExposures([&](KPluginsSettings &settings) {
        // A command listed twice counts twice: the second read sees the first write.
        for (const ShownCommand &command : commands) {
            if (command.reportId.isEmpty())
                continue;
            KRbAppRecommendExposureData data = readExposure(settings, command.reportId);
            if (advanceShown(data, command.reportId, command.visible, today))
                settings.setValue(command.reportId, QVariant::fromValue(data));
        }
    });
}

KRbAppRecommendAutoSelectData KRbAppRecommendEngagementStore::loadAutoSelectData()
{
    if (!QCoreApplication::instance())
        return KRbAppRecommendAutoSelectData();
    registerAlias<KRbAppRecommendAutoSelectData>(kAutoSelectTypeName, kAutoSelectAlias);
    KPluginsSettings settings(QSettings::UserScope);
    enterAutoSelectGroups(settings);
    return variantToRecord<KRbAppRecommendAutoSelectData>(
        settings.value(QStringLiteral("AutoSelectData"), QVariant()));
}

void KRbAppRecommendEngagementStore::saveAutoSelectData(const KRbAppRecommendAutoSelectData &data)
{
    if (applicationName().isEmpty())
        return;
    registerAlias<KRbAppRecommendAutoSelectData>(kAutoSelectTypeName, kAutoSelectAlias);
    LockedSettings locked;
    enterAutoSelectGroups(locked.settings());
    locked.settings().setValue(QStringLiteral("AutoSelectData"), QVariant::fromValue(data));
}

// Judges a local copy of the record, with the lock held from the read to the write, so two
// processes cannot both take the last selection of a cycle.
bool KRbAppRecommendEngagementStore::takeAutoSelection(int limitTimes, int timeCycle)
{
    if (!QCoreApplication::instance())
        return false;
    registerAlias<KRbAppRecommendAutoSelectData>(kAutoSelectTypeName, kAutoSelectAlias);
    LockedSettings locked;
    enterAutoSelectGroups(locked.settings());
    KRbAppRecommendAutoSelectData data = variantToRecord<KRbAppRecommendAutoSelectData>(
        locked.settings().value(QStringLiteral("AutoSelectData"), QVariant()));
    // A refusal leaves the stored record untouched.
    if (!judgeAutoSelectData(limitTimes, timeCycle, data))
        return false;
    // Without an application name the selection is still granted, but the advanced cycle is not
    // stored; saveAutoSelectData() writes nothing in that case either.
    if (!applicationName().isEmpty())
        locked.settings().setValue(QStringLiteral("AutoSelectData"), QVariant::fromValue(data));
    return true;
}

bool KRbAppRecommendEngagementStore::judgeAutoSelectData(int limitTimes, int timeCycle,
                                                         KRbAppRecommendAutoSelectData &data)
{
    if (timeCycle <= 0 || limitTimes <= 0)
        return false;
    const QDate today = QDate::currentDate();
    // A cycle date in the future keeps the cycle running: daysTo is negative then.
    if (data.cycleDate.isValid() && data.cycleDate.daysTo(today) < timeCycle) {
        if (data.selectCount < limitTimes) {
            ++data.selectCount;
            return true;
        }
        vezuzedoruded::logInfo(
            QStringLiteral("KRbAppRecommendTabProxy::judgeAutoSelectData, hasAutoSelectTimes "
                           "reach the limit, limit times:%1, time cycle:%2.")
                .arg(QString::number(limitTimes, 10), QString::number(timeCycle, 10)));
        return false;
    }
    data.cycleDate = today;
    data.selectCount = 1;
    return true;
}

int KRbAppRecommendEngagementStore::lightUpCount(const QString &reportId)
{
    if (!QCoreApplication::instance() || reportId.isEmpty())
        return 0;
    KPluginsSettings settings(QSettings::UserScope);
    enterLightUpGroups(settings);
    // A missing counter reads as 0.
    return settings.value(reportId).toInt();
}

// Sets the counter outright; takeLightUp() is the call that adds to it.
void KRbAppRecommendEngagementStore::saveLightUpCount(const QString &reportId, int count)
{
    if (!QCoreApplication::instance() || reportId.isEmpty())
        return;
    LockedSettings locked;
    enterLightUpGroups(locked.settings());
    locked.settings().setValue(reportId, count);
}

bool KRbAppRecommendEngagementStore::takeLightUp(const QString &reportId, int limitTimes)
{
    if (!QCoreApplication::instance() || reportId.isEmpty())
        return false;
    LockedSettings locked;
    enterLightUpGroups(locked.settings());
    const int count = locked.settings().value(reportId).toInt();
    // With limitTimes 3, a stored 2 becomes 3 and the call succeeds, while a stored 3 is refused.
    // A limit of zero refuses even the first light-up.
    if (count >= limitTimes)
        return false;
    locked.settings().setValue(reportId, count + 1);
    return true;
}
