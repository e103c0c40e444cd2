#include "commands/kapppaneltipstackedwidget.h"

#include "appconfig/kconfigmodel.h"
#include "base/vezuzedorudedutils.h"
#include "commands/kappbuttonaccessible.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedimageengine.h"
#include "images/vezuzedorudedimageloader.h"
#include "images/vezuzedorudedimageloadermgr.h"
#include "look/kaddinlook.h"

#include <corva/kapplication.h>
#include <corva/kappskin.h>
#include <corvalite/kdirs.h>
#include <corvalite/kdrawhelper.h>
#include <corvalite/kproduct.h>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QStackedLayout>
#include <QTime>

#include <functional>
#include <utility>

namespace {

const QString kClassName = QStringLiteral("KAppPanelTipStackedWidget");

// A stack of all pages that gives each the whole rectangle and then lets its owner put the
// smaller overlays back where they belong: the stack lays its pages out again whenever one is
// shown or hidden, through events and directly on show alike.
class OverlayStack : public QStackedLayout
{
public:
    explicit OverlayStack(std::function<void()> placeOverlays)
        : m_placeOverlays(std::move(placeOverlays))
    {
        setStackingMode(QStackedLayout::StackAll);
    }

    void setGeometry(const QRect &rect) override
    {
        QStackedLayout::setGeometry(rect);
        m_placeOverlays();
    }

private:
    std::function<void()> m_placeOverlays;
};

QString badgeStyle(int radius, const char *alpha)
{
    return QStringLiteral("border-radius: %1px; background-color: rgba(0, 0, 0, %2);")
        .arg(radius)
        .arg(QLatin1String(alpha));
}

} // namespace

KAppPanelTipStackedWidget::KAppPanelTipStackedWidget(QWidget *parent)
    : QWidget(parent)
    , m_imageMgr(VEzuZedorudedImageLoaderMgr::instance())
    , m_pictureState(QStringLiteral("placeholder"))
    , m_placeholder(QStringLiteral("loading"))
{
    KAppButtonAccessible::ensureFactoryInstalled();
    initUi();
    if (m_imageMgr) {
        connect(m_imageMgr.data(), &VEzuZedorudedImageLoaderMgr::updateImage, this,
                &KAppPanelTipStackedWidget::onLoadIconFinished);
    }
    if (KApplication *app = KApplication::instance()) {
        if (KAppSkin *skin = app->skin())
            connect(skin, &KAppSkin::skinChanged, this, &KAppPanelTipStackedWidget::refreshTip);
    }
}

KAppPanelTipStackedWidget::~KAppPanelTipStackedWidget()
{
    viewPicture(QString());
}

void KAppPanelTipStackedWidget::viewPicture(const QString &name)
{
    if (name == m_viewedPicture)
        return;
    if (m_imageMgr && !m_viewedPicture.isEmpty())
        m_imageMgr->pictureHidden(m_viewedPicture);
    m_viewedPicture = name;
    if (m_imageMgr && !name.isEmpty())
        m_imageMgr->pictureShown(name);
}

int KAppPanelTipStackedWidget::themeMetric(const char *key) const
{
    return KAddinLook::themeMetric(this, kClassName, key);
}

void KAppPanelTipStackedWidget::initUi()
{
    auto *box = new QHBoxLayout(this);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    m_stack = new OverlayStack([this] { placeOverlays(); });
    box->addLayout(m_stack);

    m_movieLabel = new QLabel(this);
    m_movieLabel->setObjectName(QStringLiteral("movieLabel"));
    m_movieLabel->setScaledContents(true);
    m_stack->addWidget(m_movieLabel);

    const int radius = themeMetric("picBorderRadius");
    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    m_pictureLabel->setStyleSheet(QStringLiteral("border-radius: %1px;").arg(radius));
    m_pictureLabel->setScaledContents(true);
    m_stack->addWidget(m_pictureLabel);

    m_maskLabel = new QLabel(this);
    m_maskLabel->setObjectName(QStringLiteral("maskLabel"));
    m_maskLabel->setStyleSheet(badgeStyle(radius, "0.3"));
    m_stack->addWidget(m_maskLabel);

    QFont defaultFont(QStringLiteral("Microsoft YaHei"));
    defaultFont.setPointSize(12);
    m_durationLabel = new QLabel(this);
    m_durationLabel->setObjectName(QStringLiteral("durationLabel"));
    m_durationLabel->setFont(KDrawHelper::getFontFromThemeWithDpi(
        kClassName, QStringLiteral("durationLabel"), defaultFont));
    m_durationLabel->setStyleSheet(QStringLiteral("color: #ffffff; ") + badgeStyle(radius, "0.3"));
    m_durationLabel->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_durationLabel);

    m_playLabel = new QLabel(this);
    m_playLabel->setObjectName(QStringLiteral("playLabel"));
    m_playLabel->setAlignment(Qt::AlignCenter);
    const int badge = themeMetric("playLabelWidth");
    const int iconSize = themeMetric("playLabelIconWidth");
    m_playLabel->setFixedSize(badge, badge);
    m_playLabel->setStyleSheet(badgeStyle(badge / 2, "0.6"));
    m_playLabel->setPixmap(KAddinLook::loadIcon(QStringLiteral("kapppaneltooltip_play_key"))
                               .pixmap(QSize(iconSize, iconSize), QIcon::Normal, QIcon::Off));
    m_stack->addWidget(m_playLabel);
}

void KAppPanelTipStackedWidget::setTipInfo(const QString &picName, const QString &link,
                                           int duration)
{
    if (m_picName != picName)
        m_pictureAnnounced = false;
    m_picName = picName;
    if (isVisible())
        viewPicture(picName);
    m_link = link;
    m_duration = duration;
}

void KAppPanelTipStackedWidget::refreshTip()
{
    if (!m_pictureLabel)
        return;
    refreshPicture();
    refreshVideoOverlay();
    const QString text = accessibleText();
    if (accessibleName() != text)
        setAccessibleName(text);
}

void KAppPanelTipStackedWidget::setPicturePixmap(const QPixmap &pixmap, const QString &key)
{
    if (m_pictureKey == key)
        return;
    m_pictureKey = key;
    m_pictureLabel->setPixmap(pixmap);
}

void KAppPanelTipStackedWidget::showPlaceholder(Placeholder kind)
{
    const bool unavailable = kind == Placeholder::Unavailable;
    const QString base = unavailable ? QStringLiteral("kapppaneltooltip_unavailable")
                                     : QStringLiteral("kapppaneltooltip_default");
    const QString name = KAddinLook::isDarkSkin() ? QStringLiteral("dark_") + base : base;
    setPicturePixmap(KAddinLook::loadIcon(name).pixmap(size(), QIcon::Normal, QIcon::Off),
                     QStringLiteral("placeholder:%1:%2x%3").arg(name).arg(width()).arg(height()));
    m_pictureState = QStringLiteral("placeholder");
    m_placeholder = unavailable ? QStringLiteral("unavailable") : QStringLiteral("loading");
}

KAppPanelTipStackedWidget::Placeholder KAppPanelTipStackedWidget::missingPicture()
{
    VEzuZedorudedImageLoader *loader = m_imageMgr ? m_imageMgr->loader() : nullptr;
    VEzuZedorudedImageEngine *engine = loader ? loader->engine(m_picName) : nullptr;
    // Arrived and announced, but still being decoded off the GUI thread: announced again then.
    if (engine && engine->isDecoding())
        return Placeholder::Loading;
    if (m_pictureAnnounced)
        return Placeholder::Unavailable;
    VEzuZedorudedImageConfig *config = engine ? engine->config() : nullptr;
    if (!config)
        return Placeholder::Loading;
    // A failed load ends without announcing anything: its end is heard from the load itself.
    // Queued, since asking for the picture again repeats a finished load's signals at once.
    connect(config, &KConfigModel::loadFinished, this,
            &KAppPanelTipStackedWidget::onPictureLoadFinished,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    const quint32 state = config->state();
    const bool finished = state != 0 && !(state & KConfigModel::Loading);
    // Arrived from the server, the picture is announced once its cache write is over.
    const bool awaitingAnnouncement
        = (state & KConfigModel::ServerDataArrived) && engine->imagePath().isEmpty();
    return finished && !awaitingAnnouncement ? Placeholder::Unavailable : Placeholder::Loading;
}

void KAppPanelTipStackedWidget::refreshPicture()
{
    m_pictureLabel->setFixedSize(size());
    if (!m_imageMgr || m_picName.isEmpty()) {
        if (m_movieLabel)
            m_movieLabel->hide();
        showPlaceholder(Placeholder::Unavailable);
        m_pictureLabel->show();
        return;
    }
    if (vezuzedoruded::dottedSuffix(m_picName).compare(QLatin1String("gif"), Qt::CaseInsensitive)
        == 0)
        refreshMovie();
    else
        refreshStill();
}

void KAppPanelTipStackedWidget::refreshMovie()
{
    showPlaceholder(Placeholder::Loading);
    if (!m_movieLabel)
        return;
    m_movieLabel->setFixedSize(size());
    const QString path = m_imageMgr->imagePath(m_picName);
    if (path.isEmpty()) {
        // Not arrived yet (the placeholder), or arrived but not stored: its first frame.
        refreshStill();
        return;
    }
    QMovie *movie = m_movieLabel->movie();
    // A file that does not decode keeps its movie (hidden) so that it is not tried again on
    // every refresh.
    if (!movie || movie->fileName() != path || (m_movieLabel->isHidden() && movie->isValid())) {
        if (movie)
            movie->deleteLater();
        movie = new QMovie(path, QByteArray(), m_movieLabel);
        // Every frame decoded at the tip's size: an animation of large frames never lives
        // whole, only as shown.
        movie->setScaledSize(size());
        m_movieLabel->setMovie(movie);
        movie->start();
    } else if (movie->scaledSize() != size()) {
        movie->setScaledSize(size());
    }
    if (!movie->isValid()) {
        showPlaceholder(Placeholder::Unavailable);
        m_movieLabel->hide();
        m_pictureLabel->show();
        return;
    }
    m_pictureLabel->hide();
    m_movieLabel->show();
    m_pictureState = QStringLiteral("animated");
    m_placeholder.clear();
}

void KAppPanelTipStackedWidget::refreshStill()
{
    if (m_movieLabel)
        m_movieLabel->hide();
    // Decoded at the tip's size: a picture of many thousand pixels a side never lives whole.
    const QImage image = m_imageMgr->image(m_picName, size());
    if (image.isNull()) {
        showPlaceholder(missingPicture());
    } else {
        const int radius = themeMetric("picBorderRadius");
        const QString key
            = QStringLiteral("still:%1:%2:%3").arg(m_picName).arg(image.cacheKey()).arg(radius);
        if (key != m_pictureKey) {
            QPixmap rounded(image.size());
            rounded.fill(Qt::transparent);
            QPainter painter(&rounded);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            QPainterPath clip;
            clip.addRoundedRect(QRectF(rounded.rect()), radius, radius);
            painter.setClipPath(clip);
            painter.drawImage(0, 0, image);
            painter.end();
            setPicturePixmap(rounded, key);
        }
        m_pictureState = QStringLiteral("still");
        m_placeholder.clear();
    }
    m_pictureLabel->show();
}

void KAppPanelTipStackedWidget::refreshVideoOverlay()
{
    if (!m_maskLabel || !m_playLabel || !m_durationLabel)
        return;
    if (m_link.isEmpty()) {
        m_maskLabel->hide();
        m_playLabel->hide();
        m_durationLabel->hide();
        m_overlayRaised = false;
        return;
    }
    updatePlayLabel(false);
    m_maskLabel->setFixedSize(size());
    m_maskLabel->show();
    m_playLabel->show();
    // Raising a page of the stack shows it, so the length label's own visibility comes after.
    if (!m_overlayRaised) {
        m_stack->setCurrentWidget(m_maskLabel);
        m_stack->setCurrentWidget(m_durationLabel);
        m_stack->setCurrentWidget(m_playLabel);
        m_overlayRaised = true;
    }
    const QString text = durationText(m_duration);
    if (text.isEmpty()) {
        m_durationLabel->hide();
        return;
    }
    const int textWidth = QFontMetrics(m_durationLabel->font()).horizontalAdvance(text);
    const int margin = themeMetric("durationLabelMargin");
    const int labelHeight = themeMetric("durationLabelHeight");
    m_durationRect = QRect(width() - textWidth - 2 * margin, height() - labelHeight,
                           textWidth + 2 * margin, labelHeight);
    m_durationLabel->setGeometry(m_durationRect);
    m_durationLabel->setText(text);
    m_durationLabel->show();
}

void KAppPanelTipStackedWidget::updatePlayLabel(bool pressed)
{
    if (!m_playLabel)
        return;
    const int badge = themeMetric("playLabelWidth");
    m_playRect = QRect((width() - badge) / 2, (height() - badge) / 2, badge, badge);
    m_playLabel->setGeometry(m_playRect);
    const char *alpha = pressed ? "0.4" : m_hovered ? "0.8" : "0.6";
    const QString style = badgeStyle(badge / 2, alpha);
    if (m_playLabel->styleSheet() != style)
        m_playLabel->setStyleSheet(style);
    m_playLabel->ensurePolished();
}

QString KAppPanelTipStackedWidget::pictureState() const
{
    if (!m_link.isEmpty())
        return QStringLiteral("video");
    return m_pictureState;
}

QString KAppPanelTipStackedWidget::placeholder() const
{
    return m_pictureState == QLatin1String("placeholder") ? m_placeholder : QString();
}

QString KAppPanelTipStackedWidget::accessibleText() const
{
    const QString state = pictureState();
    if (state == QLatin1String("video")) {
        const QString length = durationText(m_duration);
        return length.isEmpty() ? tr("Video") : tr("Video, %1").arg(length);
    }
    if (state == QLatin1String("animated"))
        return tr("Animation");
    if (state == QLatin1String("still"))
        return tr("Still picture");
    return tr("Picture");
}

QString KAppPanelTipStackedWidget::durationText(int seconds)
{
    if (seconds <= 0)
        return QString();
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("mm:ss"));
}

QStringList KAppPanelTipStackedWidget::pageBrowserArguments(const QString &link,
                                                            bool independentMode,
                                                            const QString &shortAppName)
{
    const QString pageBrowserUrl
        = QStringLiteral("plugin://pageBrowser?") + QString::fromLatin1(link.toUtf8().toBase64());
    QStringList arguments;
    if (independentMode)
        arguments << QStringLiteral("/%1").arg(shortAppName);
    arguments << QStringLiteral("/pyrander") << pageBrowserUrl << QStringLiteral("/:showtofront");
    return arguments;
}

void KAppPanelTipStackedWidget::onLearningTipBtnClicked()
{
    if (m_link.isEmpty())
        return;
    QProcess::startDetached(dirs::compactLaunchExePath(),
                            pageBrowserArguments(m_link, product::isIndependentMode(false),
                                                 vezuzedoruded::resourceAppName()));
}

void KAppPanelTipStackedWidget::onLoadIconFinished(const QString &iconName)
{
    if (iconName != m_picName)
        return;
    m_pictureAnnounced = true;
    refreshTip();
}

void KAppPanelTipStackedWidget::onPictureLoadFinished()
{
    // Only the load of the picture on display: the others' ends change nothing here.
    if (missingPicture() == Placeholder::Unavailable && m_placeholder == QLatin1String("loading"))
        refreshTip();
}

void KAppPanelTipStackedWidget::placeOverlays()
{
    if (m_playLabel && m_playRect.isValid())
        m_playLabel->setGeometry(m_playRect);
    if (m_durationLabel && m_durationRect.isValid())
        m_durationLabel->setGeometry(m_durationRect);
}

void KAppPanelTipStackedWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    updatePlayLabel(true);
    emit widgetClicked(m_link.isEmpty());
    if (!m_link.isEmpty())
        onLearningTipBtnClicked();
}

void KAppPanelTipStackedWidget::enterEvent(KEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    updatePlayLabel(false);
}

void KAppPanelTipStackedWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    viewPicture(m_picName);
}

void KAppPanelTipStackedWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    viewPicture(QString());
    // The picture may be released while hidden: shown again, it is asked for anew and its
    // announcement awaited rather than taken as heard.
    m_pictureAnnounced = false;
}

void KAppPanelTipStackedWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    updatePlayLabel(false);
}
