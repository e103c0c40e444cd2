/*
 * Draws the picture of a tip, still or animated, lays a video overlay over it when the tip has a
 * link, and opens that link on a click. setTipInfo() stores what to show and refreshTip() brings
 * the labels, the overlay and the accessible name in line with it. The image manager's
 * announcements and the end of a picture's load lead back to refreshTip(), so a late picture
 * replaces its placeholder. Refreshes are frequent, so what the picture label holds is remembered
 * by a key and left alone while the key is the same. Showing and hiding the widget tell the
 * manager which picture is in use.
 */
#include "commands/kapppaneltipstackedwidget.h"

#include "appconfig/kconfigmodel.h"
#include "base/vezuzedorudedutils.h"
#include "commands/kappbuttonaccessible.h"
#include "commands/kapptipvideooverlay.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedimageengine.h"
#include "images/vezuzedorudedimageloader.h"
#include "images/vezuzedorudedimageloadermgr.h"
#include "look/kaddinlook.h"

#include <corva/kapplication.h>
#include <corva/kappskin.h>
#include <corvalite/kdirs.h>
#include <corvalite/kproduct.h>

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
        // The base call stretches every page over the whole rectangle, the small overlays
        // included, so they can only be put back after it.
        QStackedLayout::setGeometry(rect);
        m_placeOverlays();
    }

private:
    std::function<void()> m_placeOverlays;
};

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
    // Both the placeholder's name and the corner radius come from the skin, so a change of skin
    // needs a refresh even when the tip stays the same.
    if (KApplication *app = KApplication::instance()) {
        if (KAppSkin *skin = app->skin())
            connect(skin, &KAppSkin::skinChanged, this, &KAppPanelTipStackedWidget::refreshTip);
    }
}

// When the base destructor runs, this class's hideEvent() can no longer be reached, so a picture
// still reported as shown is reported hidden here. After an ordinary hide m_viewedPicture is
// already empty and nothing is sent.
KAppPanelTipStackedWidget::~KAppPanelTipStackedWidget()
{
    viewPicture(QString());
}

// Keeps the manager's shown and hidden reports in pairs: going from A to B sends hidden(A), then
// shown(B), and an empty name sends only hidden(A). The same name again returns early, so repeated
// calls do not report a picture twice.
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
    // The overlay is created at the end of initUi(), so a layout pass before that finds no overlay
    // to place.
    m_stack = new OverlayStack([this] {
        if (m_videoOverlay)
            m_videoOverlay->place();
    });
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

    // Created after the movie and picture labels, because its constructor adds its own pages to
    // the same stack and they belong above the picture.
    m_videoOverlay = std::make_unique<KAppTipVideoOverlay>(this, m_stack, kClassName, radius);
}

// Only stores the tip; refreshTip() has to follow for the labels to change. The announcement
// belongs to one picture, so it is forgotten when the name changes but kept when the same tip is
// set again.
void KAppPanelTipStackedWidget::setTipInfo(const QString &picName, const QString &link,
                                           int duration)
{
    if (m_picName != picName)
        m_pictureAnnounced = false;
    m_picName = picName;
    // While the widget is hidden nothing is reported to the manager; showEvent() does it later
    // with the stored name.
    if (isVisible())
        viewPicture(picName);
    m_link = link;
    m_duration = duration;
}

void KAppPanelTipStackedWidget::refreshTip()
{
    if (!m_pictureLabel)
        return;
    // The picture comes first, since it sets the state that accessibleText() reads below.
    refreshPicture();
    m_videoOverlay->refresh(!m_link.isEmpty(), durationText(m_duration), m_hovered);
    const QString text = accessibleText();
    if (accessibleName() != text)
        setAccessibleName(text);
}

// Does nothing when the key is the one already shown, so whatever changes the pixels has to be
// part of the key: the name and size for a placeholder, the name, image and radius for a still.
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
    // In a dark skin at 320x180 the key of the unavailable picture is
    // "placeholder:dark_kapppaneltooltip_unavailable:320x180", so a new skin, kind or size each
    // gives a new pixmap.
    setPicturePixmap(KAddinLook::loadIcon(name).pixmap(size(), QIcon::Normal, QIcon::Off),
                     QStringLiteral("placeholder:%1:%2x%3").arg(name).arg(width()).arg(height()));
    m_pictureState = QStringLiteral("placeholder");
    m_placeholder = unavailable ? QStringLiteral("unavailable") : QStringLiteral("loading");
}

// Tells a picture that may still come from one that will not. Decoding is checked before the
// announcement, because a picture can be announced while it is still being decoded. This runs
// again on each refresh without a picture, and the unique connection keeps that from adding up to
// several calls per finished load.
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
    // A state of 0 does not count as finished. With Loading cleared and ServerDataArrived set, an
    // empty image path still gives Loading, while a path that is there gives Unavailable.
    const bool finished = state != 0 && !(state & KConfigModel::Loading);
    // Arrived from the server, the picture is announced once its cache write is over.
    const bool awaitingAnnouncement
        = (state & KConfigModel::ServerDataArrived) && engine->imagePath().isEmpty();
    return finished && !awaitingAnnouncement ? Placeholder::Unavailable : Placeholder::Loading;
}

void KAppPanelTipStackedWidget::refreshPicture()
{
    m_pictureLabel->setFixedSize(size());
    // With no manager or no name there is nothing to wait for, so the tip goes straight to the
    // unavailable placeholder. The refresh methods below rely on this check and use the manager
    // without testing it.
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

// Starts from the loading placeholder, which also sets the state to "placeholder"; only a movie
// that proves valid changes it to "animated" at the end.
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
    // A new movie is made when there is none, when the path differs, or when a valid one was
    // hidden. So after animation A, still B and A again, A starts anew from its first frame
    // although its path is the same.
    QMovie *movie = m_movieLabel->movie();
    // A file that does not decode keeps its movie (hidden) so that it is not tried again on
    // every refresh.
    if (!movie || movie->fileName() != path || (m_movieLabel->isHidden() && movie->isValid())) {
        // Deleted later rather than at once, because the label still points to the old movie until
        // setMovie() below.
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
    // The stack shows all its pages together, so the still label has to be hidden for the movie
    // alone to be seen.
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
        // The image's cache key tells apart two images under one name, such as one decoded again
        // at another size.
        const QString key
            = QStringLiteral("still:%1:%2:%3").arg(m_picName).arg(image.cacheKey()).arg(radius);
        if (key != m_pictureKey) {
            // A style sheet's border radius does not clip a label's pixmap, so the corners are cut
            // into the pixmap itself. It is filled with transparency first, as a new pixmap's
            // content is undefined and the corners outside the clip are not painted.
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

// A link outranks the picture, so a video tip says "video" even while m_pictureState is still
// "placeholder".
QString KAppPanelTipStackedWidget::pictureState() const
{
    if (!m_link.isEmpty())
        return QStringLiteral("video");
    return m_pictureState;
}

// Reads m_pictureState rather than pictureState(), so a video tip whose picture is missing still
// tells which placeholder it shows.
QString KAppPanelTipStackedWidget::placeholder() const
{
    return m_pictureState == QLatin1String("placeholder") ? m_placeholder : QString();
}

// A link with 125 seconds gives "Video, 02:05" and one with 0 seconds gives "Video". A placeholder
// falls through to the plain "Picture".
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
    // 125 gives "02:05"; 3725, which is 01:02:05, gives "02:05" as well.
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("mm:ss"));
}

QStringList KAppPanelTipStackedWidget::pageBrowserArguments(const QString &link,
                                                            bool independentMode,
                                                            const QString &shortAppName)
{
    // Base64 of the UTF-8 bytes is plain ASCII whatever the link holds, so fromLatin1() loses
    // nothing: a link "abc" is appended as "YWJj".
    const QString pageBrowserUrl
        = QStringLiteral("plugin://pageBrowser?") + QString::fromLatin1(link.toUtf8().toBase64());
    QStringList arguments;
    // The application switch goes first, which makes four arguments in independent mode and three
    // otherwise.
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
    // Set before the refresh, since missingPicture() reads it to decide that a picture still
    // missing now is unavailable.
    m_pictureAnnounced = true;
    refreshTip();
}

// Refreshes only on the step from loading to unavailable. Once the unavailable placeholder shows,
// further load ends change nothing.
void KAppPanelTipStackedWidget::onPictureLoadFinished()
{
    // Only the load of the picture on display: the others' ends change nothing here.
    if (missingPicture() == Placeholder::Unavailable && m_placeholder == QLatin1String("loading"))
        refreshTip();
}

// Any mouse button counts as a click. Listeners of widgetClicked() run before the page browser is
// started, and the badge keeps its pressed look until the next refresh, enter or leave.
void KAppPanelTipStackedWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    m_videoOverlay->updatePlayBadge(true, m_hovered);
    emit widgetClicked(m_link.isEmpty());
    if (!m_link.isEmpty())
        onLearningTipBtnClicked();
}

void KAppPanelTipStackedWidget::enterEvent(KEnterEvent *event)
{
    QWidget::enterEvent(event);
    // Kept as a member because refreshTip() restyles the badge too and would otherwise lose the
    // hover look.
    m_hovered = true;
    m_videoOverlay->updatePlayBadge(false, m_hovered);
}

void KAppPanelTipStackedWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    viewPicture(m_picName);
}

void KAppPanelTipStackedWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Only the report is withdrawn; m_picName stays, so showEvent() can report the same picture
    // again.
    viewPicture(QString());
    // The picture may be released while hidden: shown again, it is asked for anew and its
    // announcement awaited rather than taken as heard.
    m_pictureAnnounced = false;
}

void KAppPanelTipStackedWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    m_videoOverlay->updatePlayBadge(false, m_hovered);
}
