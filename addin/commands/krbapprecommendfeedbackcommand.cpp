/*
 * Opens a feedback page in answer to a click. The address is worked out anew for each click: a
 * page set through feedbackUrl wins if it is a web address, otherwise one is built from the
 * configured or default host and the stored product fields. Values that fail their check are
 * logged and replaced by the fallback, so a bad setting does not stop the command.
 */
#include "commands/krbapprecommendfeedbackcommand.h"

#include "base/vezuzedorudedlog.h"
#include "commands/krbappactionbutton.h"
#include "engagement/krbapprecommendusage.h"
#include "look/kaddinlook.h"

#include <corvalite/kcoreapplication.h>
#include <corvalite/kdcinfocdetail.h>
#include <corvalite/kpluginssettings.h>

#include <QUrl>

namespace {

// The host is required besides the scheme: "https:page" parses as a valid URL with the right
// scheme, yet has no host and is refused, as is a "file:" address.
bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

} // namespace

KRbAppRecommendFeedbackCommand::KRbAppRecommendFeedbackCommand(QObject *host, QObject *parent)
    : KTriggerCommand(host, parent)
{
    setText(tr("Feedback"));
    KAddinLook::followSkinIcon(this, QStringLiteral("apprecommendrbtab_feedback"));
    setNeedLogin(false);
}

QString KRbAppRecommendFeedbackCommand::productId() const
{
    return m_productId;
}

void KRbAppRecommendFeedbackCommand::setProductId(const QString &productId)
{
    m_productId = productId;
}

QString KRbAppRecommendFeedbackCommand::productName() const
{
    return m_productName;
}

// Takes the plain name. Encoding happens when the address is built, so a name passed in as "A%20B"
// would go out as "A%2520B".
void KRbAppRecommendFeedbackCommand::setProductName(const QString &productName)
{
    m_productName = productName;
}

QString KRbAppRecommendFeedbackCommand::src() const
{
    return m_src;
}

void KRbAppRecommendFeedbackCommand::setSrc(const QString &src)
{
    m_src = src;
}

bool KRbAppRecommendFeedbackCommand::toFeedback() const
{
    return m_toFeedback;
}

void KRbAppRecommendFeedbackCommand::setToFeedback(bool toFeedback)
{
    m_toFeedback = toFeedback;
}

QString KRbAppRecommendFeedbackCommand::feedbackUrl() const
{
    return m_feedbackUrl;
}

// Stored as given, even if it is no web address; feedbackAddress judges it when the address is
// needed.
void KRbAppRecommendFeedbackCommand::setFeedbackUrl(const QString &feedbackUrl)
{
    m_feedbackUrl = feedbackUrl;
}

QString KRbAppRecommendFeedbackCommand::feedbackHostSettingKey()
{
    return QStringLiteral("vezuzedoruded/feedbackWebHost");
}

QString KRbAppRecommendFeedbackCommand::defaultFeedbackHost()
{
    return QStringLiteral("https://feedback.corva-office.com");
}

QString KRbAppRecommendFeedbackCommand::feedbackEndpoint()
{
    QString host = defaultFeedbackHost();
    const QString configured = KPluginsSettings().value(feedbackHostSettingKey()).toString();
    if (!configured.isEmpty()) {
        // Only a bare web origin is taken: the page path and the query are ours to add.
        const QUrl url(configured, QUrl::StrictMode);
        if (isWebAddress(url) && (url.path().isEmpty() || url.path() == QLatin1String("/"))
            && !url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty()) {
            // Removing the path drops a lone trailing slash, which would otherwise double up with
            // the one that starts the page path below.
            host = url.adjusted(QUrl::RemovePath).toString();
        } else {
            vezuzedoruded::logInfo(QStringLiteral("KRbAppRecommendFeedbackCommand::"
                                                  "feedbackEndpoint, unusable feedback host:%1.")
                                       .arg(configured));
        }
    }
    return host + QStringLiteral("/feedback/pc");
}

// All values go into one arg call, which fills the markers in a single pass. With chained calls,
// the name "A/B", encoded as "A%2FB", would bring in a "%2" that the next call takes for a marker.
QString KRbAppRecommendFeedbackCommand::builtFeedbackAddress() const
{
    return QStringLiteral("%1?product_id=%2&product_name=%3&app_type=%4&app_name=%5"
                          "&app_version=%6&app_dist=%7&&tofeedback=%8")
        .arg(feedbackEndpoint(), m_productId,
             QString::fromLatin1(QUrl::toPercentEncoding(m_productName)), QStringLiteral("client"),
             m_src, KDcInfoCDetail::getVersion(), KDcInfoCDetail::getMC(),
             m_toFeedback ? QStringLiteral("true") : QStringLiteral("false"));
}

QString KRbAppRecommendFeedbackCommand::feedbackAddress() const
{
    if (m_feedbackUrl.isEmpty())
        return builtFeedbackAddress();
    // The page comes with the recommendation record; only a web page is opened from it.
    if (isWebAddress(QUrl(m_feedbackUrl, QUrl::StrictMode)))
        return m_feedbackUrl;
    vezuzedoruded::logInfo(QStringLiteral("KRbAppRecommendFeedbackCommand::feedbackAddress, "
                                          "feedbackUrl is not a web address:%1.")
                               .arg(m_feedbackUrl));
    return builtFeedbackAddress();
}

QWidget *KRbAppRecommendFeedbackCommand::createPocketWidget(QWidget *parent)
{
    return KRbAppActionButton::create(this, tr("Opens the feedback page"), parent);
}

void KRbAppRecommendFeedbackCommand::onTriggered()
{
    KRbAppRecommendEvent event;
    event.insert(QStringLiteral("action"), QStringLiteral("click"));
    event.insert(QStringLiteral("page"), QStringLiteral("component"));
    event.insert(QStringLiteral("module"), QStringLiteral("toconsult"));
    // Posted before the address is opened, so the click is reported even when there is no
    // application object to open it.
    postRecommendTabEvent(event);

    const QString address = feedbackAddress();
    if (KCoreApplication *app = KCoreApplication::instance())
        app->openUrl(address, 0);
}
