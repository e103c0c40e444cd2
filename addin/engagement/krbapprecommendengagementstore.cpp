#include "engagement/krbapprecommendengagementstore.h"

#include <corvalite/kpluginssettings.h>
#include <corvalite/kxloggerlite.h>

#include <QCoreApplication>

const char *const KRbAppRecommendEngagementStore::s_rootGroup = "vezuzedoruded";

namespace {
const char *const kExposureTypeName = "KRbAppRecommendExposureData";
const char *const kAutoSelectTypeName = "KRbAppRecommendAutoSelectData";
const char *const kExposureAlias = "Variant_KRbAppRecommendExposureData";
const char *const kAutoSelectAlias = "Variant_KRbAppRecommendAutoSelectData";

// Reading a record needs its type known by name, or the settings layer cannot rebuild the
// variant that another process wrote.
template<typename T> void registerAlias(const char *typeName, const char *alias)
{
    if (QMetaType::type(typeName) == QMetaType::UnknownType)
        qRegisterMetaType<T>(typeName);
    qRegisterMetaTypeStreamOperators<T>(alias);
}

template<typename T> T variantToRecord(QVariant value)
{
    const int typeId = qMetaTypeId<T>();
    if (value.userType() == typeId)
        return value.value<T>();
    if (value.convert(typeId))
        return value.value<T>();
    return T();
}

QString applicationName()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
}

void enterExposureGroups(QSettings &settings, const QString &appName)
{
    settings.beginGroup(QLatin1String(KRbAppRecommendEngagementStore::s_rootGroup));
    settings.beginGroup(appName);
    settings.beginGroup(appName + QLatin1String("_ExposureData"));
}

void enterAutoSelectGroups(QSettings &settings)
{
    settings.beginGroup(QLatin1String(KRbAppRecommendEngagementStore::s_rootGroup));
    settings.beginGroup(QStringLiteral("AutoSelectData"));
}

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
    return variantToRecord<KRbAppRecommendExposureData>(settings.value(reportId, QVariant()));
}

void KRbAppRecommendEngagementStore::saveExposureData(const QString &reportId,
                                                      const KRbAppRecommendExposureData &data)
{
    const QString appName = applicationName();
    if (appName.isEmpty() || reportId.isEmpty())
        return;
    registerAlias<KRbAppRecommendExposureData>(kExposureTypeName, kExposureAlias);
    KPluginsSettings settings(QSettings::UserScope);
    enterExposureGroups(settings, appName);
    settings.setValue(reportId, QVariant::fromValue(data));
}

void KRbAppRecommendEngagementStore::recordExposureClick(const QString &reportId)
{
    KRbAppRecommendExposureData data = loadExposureData(reportId);
    if (data.cmdId.isEmpty()) {
        data.cmdId = reportId;
        data.showCount = 1;
        data.showDate = QDate::currentDate();
    }
    data.clicked = true;
    saveExposureData(reportId, data);
}

void KRbAppRecommendEngagementStore::recordExposureShow(const QString &reportId, bool visible)
{
    KRbAppRecommendExposureData data = loadExposureData(reportId);
    if (data.cmdId.isEmpty()) {
        data.cmdId = reportId;
        data.showCount = 1;
        data.clicked = false;
        data.showDate = QDate::currentDate();
    } else if (visible) {
        ++data.showCount;
        data.showDate = QDate::currentDate();
    } else {
        return;
    }
    saveExposureData(reportId, data);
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
    KPluginsSettings settings(QSettings::UserScope);
    enterAutoSelectGroups(settings);
    settings.setValue(QStringLiteral("AutoSelectData"), QVariant::fromValue(data));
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
        KxLoggerLite::writeInfo(
            QStringLiteral("VEzuZedoruded"),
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
    return settings.value(reportId).toInt();
}

void KRbAppRecommendEngagementStore::saveLightUpCount(const QString &reportId, int count)
{
    if (!QCoreApplication::instance() || reportId.isEmpty())
        return;
    KPluginsSettings settings(QSettings::UserScope);
    enterLightUpGroups(settings);
    settings.setValue(reportId, count);
}
